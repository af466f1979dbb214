/*
 * Turns presses and moves inside the text area into row selection and hover, draws the skin, row
 * bands, images and texts, and limits the scrolling. Pointer input goes through the window's own
 * handling first, then the hit and text area tests, and ends in the base list's TakeRowPointer,
 * which sets the row indexes that RenderContent fills. Both paths share m_vScroll.y: 0 puts the
 * first row at the text area's top, and negative values move the rows up.
 */
#include "gui/ListView.h"

#include "engine/graphics/Rv2D.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteLayer.h"
#include "gui/GuiMath.h"
#include "gui/SkinImage.h"

ListView::ListView()
    : m_nFontEnabled(GUI_FONT_BLACK), m_nFontDisabled(GUI_FONT_WHITE), m_nFontSpare(GUI_FONT_BROWN),
      m_nRowAlign(ALIGN_LEFT | ALIGN_RIGHT | ALIGN_TOP | ALIGN_BOTTOM)
{
}

ListView::~ListView() {}

int ListView::IsInside(const Vector2& ptLocal)
{
    if (SkinImageHit(m_pNormalSkin, ptLocal, m_fAnimTime))
        return 1;
    return Window::IsInside(ptLocal);
}

int ListView::DrawImage(Rv2D* pDevice, Sprite* pImage, int left, int top, int, int, float fTime, int)
{
    if (!IsVisible() || pImage == nullptr)
        return 1;
    const SpriteAction* pAction = pImage->GetAction(0);
    if (pAction == nullptr)
        return 1;
    // With five or more layers the others serve the list box's layout, so drawing the whole action
    // would paint them into the list too.
    const SpriteLayer* pLayer = pAction->GetLayer(pAction->GetLayerCount() > 4 ? 4 : 0);
    if (pLayer != nullptr)
        pLayer->Draw(pDevice, Vector2(static_cast<float>(left), static_cast<float>(top)), fTime);
    return 1;
}

int ListView::Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin)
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
    // Outside the list the hover row stays as it was.
    if (!IsInside(p))
        return 1;
    if (!m_rcTextArea.Contains(Point(TruncToInt(p.x), TruncToInt(p.y))))
    {
        m_nHoverRow = -1;
        return 1;
    }
    // The same row origin as in RenderContent, so the row picked is the row seen. With the area's
    // top at 20, a scroll of -30 and 15 pixel rows, y 25 gives (25 + 10) / 15 = 2.33, row 2.
    TakeRowPointer(ev, p.y, static_cast<float>(m_rcTextArea.top) + m_vScroll.y, bAcceptAction);
    return 1;
}

int ListView::RenderContent(Rv2D* pDevice)
{
    if (!IsVisible())
        return 1;
    const int bEnabled = IsEnabled();
    // No framework default: the list box always brings its own images.
    Sprite* pImage = bEnabled ? m_pNormalSkin : m_pDisabledSkin;
    if (pImage != nullptr)
    {
        pDevice->PushState();
        DrawImage(pDevice, pImage, 0, 0, m_nWidth, m_nHeight, 0.0f, 1);
        pDevice->PopState();
    }
    // Replaced, not intersected; the window's PostRender restores it.
    pDevice->SetClip(m_rcTextArea.left, m_rcTextArea.top, m_rcTextArea.right, m_rcTextArea.bottom);

    const float fTop = static_cast<float>(m_rcTextArea.top) + m_vScroll.y;
    const int nAreaWidth = m_rcTextArea.Width();
    // Only -1 skips a band; neither index is checked against the row count here. Code that removes
    // rows has to adjust both, or a band is filled where no row is. The selection is filled second
    // and so lands over the hover band.
    if (m_nHoverRow != -1)
    {
        pDevice->PushState();
        pDevice->FillRect(m_rcTextArea.left, TruncToInt(fTop + static_cast<float>(m_nHoverRow) * m_nRowHeight),
                          nAreaWidth, m_nRowHeight, &m_clrHover);
        pDevice->PopState();
    }
    if (m_nSelectedRow != -1)
    {
        pDevice->PushState();
        pDevice->FillRect(m_rcTextArea.left, TruncToInt(fTop + static_cast<float>(m_nSelectedRow) * m_nRowHeight),
                          nAreaWidth, m_nRowHeight, &m_clrSelection);
        pDevice->PopState();
    }

    pDevice->PushState();
    const int nFont = bEnabled ? m_nFontEnabled : m_nFontDisabled;
    // Every row is drawn, scrolled out or not; the clip set above cuts them to the text area.
    for (int i = 0; i < GetRowCount(); ++i)
    {
        const float fRowTop = fTop + static_cast<float>(i) * m_nRowHeight;
        const SpriteAction* pRowImage = i < m_arrImages.GetCount() ? m_arrImages[i] : nullptr;
        if (pRowImage != nullptr)
            pRowImage->Draw(pDevice, Vector2(static_cast<float>(m_rcTextArea.left), fRowTop), m_fAnimTime);
        Rect r;
        // Shifted by the widest image, not the row's own, so the texts line up even in rows
        // without an image.
        r.SetXYWH(TruncToInt(static_cast<float>(m_rcTextArea.left) + m_vLargestImage.x), TruncToInt(fRowTop),
                  nAreaWidth, m_nRowHeight);
        // A dark copy two pixels down and right under the row's text.
        pDevice->PushOrigin();
        pDevice->Translate(Vector2(2.0f, 2.0f), 0);
        DrawText(pDevice, m_arrRows[i], GUI_FONT_BLACK, &m_nRowAlign, &r);
        pDevice->PopOrigin();
        DrawText(pDevice, m_arrRows[i], nFont, &m_nRowAlign, &r);
    }
    pDevice->PopState();
    return 1;
}

int ListView::GetScrollLimit() const
{
    // Multiplied in 64 bits because count times height can exceed an int; the result is capped on
    // return. Ten rows of 15 in an area 100 high give 150 - 100 = 50.
    const long long nRows = static_cast<long long>(GetRowCount()) * m_nRowHeight;
    const long long nLimit = nRows - m_rcTextArea.Height();
    if (nLimit <= 0)
        return 0;
    return nLimit > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(nLimit);
}

// A step that goes too far is undone whole, not shortened: with 150 pixels of rows in an area of
// 100, a step of 20 from -40 leaves 90 and returns to -40.
void ListView::ScrollDown(int d)
{
    m_vScroll.y -= static_cast<float>(d);
    const float fRowsBottom = static_cast<float>(GetRowCount()) * static_cast<float>(m_nRowHeight) + m_vScroll.y;
    if (fRowsBottom < static_cast<float>(m_rcTextArea.Height()))
        m_vScroll.y += static_cast<float>(d);
}

void ListView::ScrollTo(int nPosition)
{
    // As ScrollDown repeated from the top: never past either end.
    const int nLimit = GetScrollLimit();
    if (nPosition > nLimit)
        nPosition = nLimit;
    if (nPosition < 0)
        nPosition = 0;
    m_vScroll.y = -static_cast<float>(nPosition);
}

void ListView::SetTextArea(const Rect& r) { m_rcTextArea.Set(r.left, r.top, r.right, r.bottom); }

void ListView::SetFonts(int nEnabled, int nDisabled, int nSpare)
{
    m_nFontEnabled = nEnabled;
    m_nFontDisabled = nDisabled;
    m_nFontSpare = nSpare;
}
