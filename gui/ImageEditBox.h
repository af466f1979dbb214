#pragma once

#include "gui/EditBox.h"

class SpriteLayer;

// An edit box drawn on an image of the scene, with a text area of its own
// (placed from a second layer) and three fonts: the shadow, the normal text
// and the disabled text. It keeps the edit box's keys and mouse handling.
class ImageEditBox : public EditBox
{
public:
    ImageEditBox();
    ~ImageEditBox() override;

    int IsInside(const Vector2& ptLocal) override;
    int RenderContent(Rv2D* pDevice) override;
    // Action 0 of pImage at (left, top); the rest of the rectangle is ignored.
    int DrawImage(Rv2D* pDevice, Sprite* pImage, int left, int top, int right, int bottom, float fTime,
                  int bInside) override;
    // m_rcTextArea.
    void GetTextArea(Rect& out) override;

    // The size of layer 0 of the normal image at time 0.
    virtual int SizeToImage();
    // The box at pBox's corner; the text area where pTextArea lies relative
    // to it, one wider and one higher than its picture. 0 when either is null.
    virtual int SetPlacement(SpriteLayer* pBox, SpriteLayer* pTextArea);

    void SetFonts(int nShadow, int nNormal, int nDisabled);

    Rect m_rcTextArea;
    // The text's shadow, the caret and the selected text's shadow.
    int m_nFontShadow;
    // The text while enabled; the selected text while disabled.
    int m_nFontNormal;
    // The text while disabled; the selected text while enabled; the caret
    // over a selection.
    int m_nFontDisabled;

protected:
    // The shadow's font, then the part's font.
    void DrawEditText(Rv2D* pDevice, const String& s, int nPart, int nAlign, const Rect& area) override;

private:
    // s in font nFont moved by (dx, dy), aligned by nAlign in the text area.
    void DrawAreaText(Rv2D* pDevice, const String& s, int nFont, int nAlign, float dx, float dy);
};
