/*
 * Keeps a hover row and a selected row for a list of texts, and draws and scrolls those rows.
 * Process turns a pointer position into a row through TakeRowPointer and RowAt, and RenderContent
 * fills the bands of the rows stored there. Both must use the same top, 3 + m_vScroll.y, or a
 * press would select a different row from the one under the pointer.
 */
#include "gui/TextList.h"

#include <cmath>

#include "engine/graphics/Rv2D.h"
#include "engine/graphics/SpriteCollection.h"
#include "gui/GuiMath.h"
#include "gui/GuiResources.h"

TextList::TextList()
    : m_pNormalSkin(nullptr), m_pDisabledSkin(nullptr), m_nHoverRow(-1), m_nRowHeight(15), m_nSelectedRow(-1),
      m_clrHover(128, 128, 128), m_clrSelection(0, 255, 0)
{
}

TextList::~TextList() {}

// The result has no upper limit; TakeRowPointer compares it with the row count. With fTop 3 and 15
// pixel rows, y 20 gives 17 / 15 = 1.13, row 1, while y 2 gives -0.07, which truncation would turn
// into row 0.
int TextList::RowAt(float fLocalY, float fTop) const
{
    if (m_nRowHeight <= 0)
        return -1;
    // Floor, not truncation: a point just above the first band is no row.
    const float fRow = std::floor((fLocalY - fTop) / static_cast<float>(m_nRowHeight));
    if (fRow < 0.0f)
        return -1;
    return TruncToInt(fRow);
}

int TextList::Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin)
{
    if (!IsVisible())
        return 1;
    Window::Process(fElapsedTime, input, bAcceptAction, vOrigin);
    if (*bAcceptAction)
        return 1;
    const PointerEvents ev = PeekPointerEvents(input, vOrigin);
    if (!ev.bDown && !ev.bMove)
        return 1;
    Vector2 p;
    ScreenToLocal(p, ev.v);
    if (!IsInside(p))
    {
        m_nHoverRow = -1;
        return 1;
    }
    TakeRowPointer(ev, p.y, 3.0f + m_vScroll.y, bAcceptAction);
    return 1;
}

// fTop is the top of row 0 with the scroll already added, which lets a derived list with another
// row area share this code. The selection is stored before the event is sent, so the listener
// reads the new row. A press and a move in the same frame are both handled.
void TextList::TakeRowPointer(const PointerEvents& ev, float fLocalY, float fTop, int* bAcceptAction)
{
    const int nRow = RowAt(fLocalY, fTop);
    const int bRow = nRow >= 0 && nRow < GetRowCount();
    if (ev.bDown)
    {
        // A press below the last row is reported but keeps the selection.
        if (bRow)
            m_nSelectedRow = nRow;
        *bAcceptAction = 1;
        SendEvent(EVENT_LIST_SELECT, ev.v);
    }
    if (ev.bMove)
    {
        m_nHoverRow = bRow ? nRow : -1;
        *bAcceptAction = 1;
    }
}

int TextList::RenderContent(Rv2D* pDevice)
{
    if (!IsVisible())
        return 1;
    SpriteCollection* pSprites = GuiResources::GetSprites();
    Sprite* pSkin = nullptr;
    if (IsEnabled())
        pSkin = m_pNormalSkin != nullptr ? m_pNormalSkin : pSprites->FindSprite("LIST_001_N");
    else
        pSkin = m_pDisabledSkin != nullptr ? m_pDisabledSkin : pSprites->FindSprite("LIST_001_D");
    if (pSkin != nullptr)
    {
        pDevice->PushState();
        DrawImage(pDevice, pSkin, 0, 0, m_nWidth, m_nHeight, 0.0f, 1);
        pDevice->PopState();
    }
    // Replaced, not intersected; the window's PostRender restores it.
    pDevice->SetClip(3, 3, m_nWidth - 3, m_nHeight - 3);

    const float fTop = 3.0f + m_vScroll.y;
    if (m_nHoverRow != -1)
    {
        pDevice->PushState();
        pDevice->FillRect(0, TruncToInt(fTop + static_cast<float>(m_nHoverRow) * m_nRowHeight), m_nWidth, m_nRowHeight,
                          &m_clrHover);
        pDevice->PopState();
    }
    if (m_nSelectedRow != -1)
    {
        pDevice->PushState();
        pDevice->FillRect(0, TruncToInt(fTop + static_cast<float>(m_nSelectedRow) * m_nRowHeight), m_nWidth,
                          m_nRowHeight, &m_clrSelection);
        pDevice->PopState();
    }

    pDevice->PushState();
    const int nFont = IsEnabled() ? GUI_FONT_BLACK : GUI_FONT_BROWN;
    const int nAlign = ALIGN_LEFT | ALIGN_RIGHT | ALIGN_TOP | ALIGN_BOTTOM;
    for (int i = 0; i < GetRowCount(); ++i)
    {
        Rect r;
        r.SetXYWH(TruncToInt(m_vScroll.x + 3.0f), TruncToInt(fTop + static_cast<float>(i) * m_nRowHeight),
                  m_nWidth - 6, m_nRowHeight);
        DrawText(pDevice, m_arrRows[i], nFont, &nAlign, &r);
    }
    pDevice->PopState();
    return 1;
}

int TextList::SetNormalSkin(Sprite* p)
{
    m_pNormalSkin = p;
    return 1;
}

int TextList::SetDisabledSkin(Sprite* p)
{
    m_pDisabledSkin = p;
    return 1;
}

Sprite* TextList::GetNormalSkin() { return m_pNormalSkin; }

Sprite* TextList::GetDisabledSkin() { return m_pDisabledSkin; }

// 0 is the top, and a step past it is undone whole: from -10 a step of 15 would give 5, so the
// scroll returns to -10.
void TextList::ScrollUp(int d)
{
    m_vScroll.y += static_cast<float>(d);
    if (m_vScroll.y > 0.0f)
        m_vScroll.y -= static_cast<float>(d);
}

void TextList::ScrollDown(int d)
{
    m_vScroll.y -= static_cast<float>(d);
    const float fRowsBottom = static_cast<float>(GetRowCount()) * static_cast<float>(m_nRowHeight) + m_vScroll.y;
    // The 6 is the 3 pixel inset at top and bottom, the same as in the clip of RenderContent. Rows
    // shorter than that inner height never scroll down.
    if (static_cast<float>(m_nHeight - 6) > fRowsBottom)
        m_vScroll.y += static_cast<float>(d);
}

// Clears x as well, since RenderContent adds it to the texts' left edge; hover and selection stay.
void TextList::ResetScroll() { m_vScroll = Vector2(0.0f, 0.0f); }
