#pragma once

#include "engine/core/Array.h"
#include "engine/core/Rect.h"
#include "gui/TextList.h"

class SpriteAction;

// The list part of the list box: a text list whose rows lie in a text area
// inside its image, each with an optional image in front of its text.
// Row i's band starts at m_rcTextArea.top + i * m_nRowHeight + m_vScroll.y.
class ListView : public TextList
{
public:
    ListView();
    ~ListView() override;

    // The image (action 0 of the normal skin) or the rectangle.
    int IsInside(const Vector2& ptLocal) override;
    // A press in the text area selects the row under it and sends
    // EVENT_LIST_SELECT; a press elsewhere on the list selects nothing.
    int Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin) override;
    int RenderContent(Rv2D* pDevice) override;
    // Only the list-area layer (layer 4) of the list box's layout sprite,
    // or layer 0 of a smaller image.
    int DrawImage(Rv2D* pDevice, Sprite* pImage, int left, int top, int right, int bottom, float fTime,
                  int bInside) override;
    // Never so far that the rows' bottom rises above the text area's bottom.
    void ScrollDown(int d) override;

    // Normalised.
    void SetTextArea(const Rect& r);
    void GetTextArea(Rect& out) const { out = m_rcTextArea; }
    void SetFonts(int nEnabled, int nDisabled, int nSpare);

    // How far the rows can scroll: their height beyond the text area's, or 0.
    int GetScrollLimit() const;
    // The offset for a scroll position, kept inside the limit.
    void ScrollTo(int nPosition);

    Rect m_rcTextArea;
    int m_nFontEnabled;
    int m_nFontDisabled;
    int m_nFontSpare;
    // One entry per row, null for none; not owned.
    Array<SpriteAction*> m_arrImages;
    Vector2 m_vLargestImage;
    int m_nRowAlign;
};
