#pragma once

#include "gui/Window.h"

class Sprite;

// The single-line text entry: a focus, a caret and a selection (character
// indices), the frame's typed characters and editing keys, copy, cut and
// paste through the system clipboard, and a width limit that keeps the text
// inside its text area. Every change by the user is reported with
// EVENT_EDIT_CHANGE, whose text the listener may rewrite.
class EditBox : public Window
{
public:
    EditBox();
    ~EditBox() override;

    int Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin) override;
    int RenderContent(Rv2D* pDevice) override;
    // Clamps the caret and the anchor to the new length.
    int SetText(const String& s) override;

    // The horizontal shift from the text centred in the text area to the
    // box's alignment; (0, 0) when centred.
    virtual void GetTextOffset(Vector2& out);
    // In the box's coordinates; its width is the width limit.
    virtual void GetTextArea(Rect& out);
    // Null skins: the framework's "EDIT_001_N" and "EDIT_001_D".
    virtual int SetNormalSkin(Sprite* p);
    virtual int SetDisabledSkin(Sprite* p);
    virtual Sprite* GetNormalSkin();
    virtual Sprite* GetDisabledSkin();

    // Giving one box the focus takes it from the box that held it.
    int SetFocus(int b);
    int SelectAll();

    Sprite* m_pNormalSkin;
    Sprite* m_pDisabledSkin;
    // Takes the typed characters while also enabled; set it through SetFocus,
    // so that no other box keeps it.
    int m_bFocus;
    // A drag that started with a press in the box moves the caret.
    int m_bMouseSelecting;
    // The selection runs between the anchor and the caret (0..length); the
    // caret stands before character m_nCaret.
    int m_nAnchor;
    int m_nCaret;
    // Flashing clock: shown for the first half of every second.
    float m_fCaretTime;

protected:
    // What DrawEditText is asked to draw.
    enum
    {
        EDIT_TEXT,
        EDIT_SELECTION,
        EDIT_CARET,
        EDIT_CARET_ON_SELECTION
    };

    // The text, the selection's block and text and the flashing caret,
    // clipped to the text area and moved by the text offset.
    void DrawTextArea(Rv2D* pDevice, int bEnabled);
    // One of the text area's strings, aligned by nAlign in area: the text,
    // the selected characters over their block, or the caret bar.
    virtual void DrawEditText(Rv2D* pDevice, const String& s, int nPart, int nAlign, const Rect& area);

    // Characters the box never takes: control characters and line breaks,
    // which have no glyph and must not reach names that become file names.
    static int IsRefusedChar(unsigned char c);
    // pText without its refused characters.
    static String WithoutRefusedChars(const char* pText);

    int TextWidth(const String& s) const;
    void ClampCaret();
    // One queued code, typed character or editing key.
    void HandleCode(int nCode, const InputState* input);
    // Replaces the text, moves caret and anchor to nPos and reports it; with
    // bWidthTest a text as wide as the text area or wider is refused (0).
    int Commit(const String& strNew, int bWidthTest, int nPos);
    // Sends nCode with a copy of the text, then takes the copy back.
    void SendTextEvent(int nCode);
    void CutSelection();
    void CopySelection();
    void Paste();
    // The caret index for the event point v.
    int CharAt(const Vector2& v);
};
