#include "gui/ScrollBar.h"

#include "gui/GuiMath.h"
#include "gui/ImageButton.h"
#include "gui/ScrollTrack.h"

namespace
{
// Steps are reported at most this often while an arrow or the track is held.
const float kRepeatInterval = 0.1f;

void SetupChild(ScrollBar* pBar, Window* pChild, int nID, int x, int y, int w, int h)
{
    pChild->m_nID = nID;
    pChild->SetPosition(Vector2(static_cast<float>(x), static_cast<float>(y)));
    pChild->SetSize(Vector2(static_cast<float>(w), static_cast<float>(h)));
    pChild->SetEnabled(1);
    pChild->SetListener(pBar);
    pBar->AddChild(pChild);
}
} // namespace

ScrollBar::ScrollBar()
    : m_pTrack(new ScrollTrack), m_pUpArrow(new ImageButton), m_pDownArrow(new ImageButton),
      m_pThumb(new ImageButton), m_nRange(0), m_nPosition(0), m_bHolding(0), m_bDragging(0), m_nDragY(0),
      m_fRepeatTime(0.0f)
{
    // Also the drawing order; the pointer reaches them in reverse.
    SetupChild(this, m_pUpArrow, 0x20001, 0, 0, 20, 20);
    SetupChild(this, m_pTrack, 0x10001, 0, 20, 20, 100);
    SetupChild(this, m_pThumb, 0x20003, 0, 20, 20, 10);
    SetupChild(this, m_pDownArrow, 0x20002, 0, 120, 20, 20);
}

ScrollBar::~ScrollBar() {}

int ScrollBar::GetTravel() const { return m_pTrack->m_nHeight - m_pThumb->m_nHeight; }

void ScrollBar::PlaceThumb()
{
    // Exact integer placement: position 0 puts the thumb's top at the track's
    // top and the full range puts its bottom at the track's bottom. Without a
    // range, or without room to move, it stays at the top.
    long long y = m_pTrack->m_nY;
    const int nTravel = GetTravel();
    if (m_nRange > 0 && nTravel > 0)
        y += static_cast<long long>(m_nPosition) * nTravel / m_nRange;
    m_pThumb->SetPosition(Vector2(static_cast<float>(m_pTrack->m_nX), static_cast<float>(y)));
}

void ScrollBar::SetRange(const int& nRange)
{
    m_nRange = nRange;
    if (m_nRange > 0)
    {
        if (m_nPosition > m_nRange)
            m_nPosition = m_nRange;
        if (m_nPosition < 0)
            m_nPosition = 0;
    }
    else
    {
        m_nPosition = 0;
    }
    PlaceThumb();
}

int ScrollBar::SetSize(const Vector2& v)
{
    Window::SetSize(v);
    PlaceThumb();
    return 1;
}

void ScrollBar::SetEnabled(int b)
{
    Window::SetEnabled(b);
    m_pThumb->SetVisible(m_nRange >= 1 ? b : 0);
}

int ScrollBar::PreRender(Rv2D* pDevice) { return Window::PreRender(pDevice); }

int ScrollBar::PostRender(Rv2D* pDevice) { return Window::PostRender(pDevice); }

int ScrollBar::RenderContent(Rv2D* pDevice)
{
    if (!IsVisible())
        return 1;
    return WindowContainerVZ::RenderContent(pDevice);
}

int ScrollBar::OnEvent(int, int nCode, intptr_t, intptr_t)
{
    if (nCode == EVENT_LBUTTONUP)
    {
        m_bHolding = 0;
        m_bDragging = 0;
    }
    else if (nCode == EVENT_MOUSELEAVE)
    {
        m_bHolding = 0;
    }
    return 1;
}

void ScrollBar::Step(int nDelta, int nCode, const Vector2& v, int* bAcceptAction)
{
    if (m_nRange > 0)
    {
        long long nNew = static_cast<long long>(m_nPosition) + nDelta;
        if (nNew < 0)
            nNew = 0;
        if (nNew > m_nRange)
            nNew = m_nRange;
        m_nPosition = static_cast<int>(nNew);
        PlaceThumb();
    }
    *bAcceptAction = 1;
    if (m_fRepeatTime > kRepeatInterval)
    {
        SendEvent(nCode, v);
        m_fRepeatTime = 0.0f;
    }
}

void ScrollBar::Drag(const Vector2& v)
{
    // Nothing to scroll, or a thumb that fills the track: no step to divide by.
    const int nTravel = GetTravel();
    if (m_nRange <= 0 || nTravel <= 0)
        return;
    const int nOld = m_nPosition;
    // The thumb's centre follows the pointer, inside the track.
    long long y = static_cast<long long>(m_nDragY) - m_pThumb->m_nHeight / 2;
    const long long yTop = m_pTrack->m_nY;
    const long long yBottom = yTop + nTravel;
    if (y > yBottom)
        y = yBottom;
    if (y < yTop)
        y = yTop;
    m_pThumb->SetPosition(Vector2(static_cast<float>(m_pTrack->m_nX), static_cast<float>(y)));
    // Measured from the track's top, which the thumb's top travels from.
    if (y >= yBottom)
        m_nPosition = m_nRange;
    else
        m_nPosition = static_cast<int>((y - yTop) * m_nRange / nTravel);
    if (m_nPosition != nOld)
        SendEvent(EVENT_SCROLL_DRAG, v);
}

int ScrollBar::Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin)
{
    if (!IsVisible())
        return 1;
    m_fRepeatTime += fElapsedTime;
    const PointerEvents ev = PeekPointerEvents(input, vOrigin);
    if (!WindowContainerVZ::Process(fElapsedTime, input, bAcceptAction, vOrigin))
        return 0;

    // A child that another control's action kept from this frame's events
    // still believes the pointer is over it; with both arrows "under" the
    // pointer their steps would cancel out.
    if (ev.Any())
    {
        Window* aParts[4] = {m_pUpArrow, m_pTrack, m_pThumb, m_pDownArrow};
        for (Window* pPart : aParts)
            if (pPart->m_bMouseOver && !pPart->HitTest(ev.v))
                pPart->m_bMouseOver = 0;
    }

    const int bOverThumb = m_pThumb->IsMouseOver();
    const int bOverTrack = m_pTrack->IsMouseOver();
    const int bOverUp = m_pUpArrow->IsMouseOver();
    const int bOverDown = m_pDownArrow->IsMouseOver();
    int bPressedNow = 0;
    if (bOverThumb || bOverTrack || bOverUp || bOverDown)
    {
        if (ev.bDown)
        {
            m_bHolding = 1;
            bPressedNow = 1;
            if (bOverThumb)
                m_bDragging = 1;
        }
    }
    // The button is no longer held, wherever it was released: otherwise a
    // release taken by another control would leave the bar stepping. A press
    // released within this frame (a quick click) still makes its one step.
    if (ev.bUp && !bPressedNow)
        m_bHolding = 0;
    if (m_bDragging && ev.bUp)
    {
        m_bDragging = 0;
        *bAcceptAction = 1;
    }

    // A frame without pointer events has no pointer position: the last one stays.
    Vector2 p;
    ScreenToLocal(p, ev.v);
    if (m_bHolding)
    {
        int bTrackUp = 0;
        int bTrackDown = 0;
        if (bOverTrack)
        {
            if (ev.Any() && p.y >= 0.0f)
                m_nDragY = TruncToInt(p.y);
            if (!m_bDragging)
            {
                Rect rcThumb;
                m_pThumb->GetRect(rcThumb);
                if (!rcThumb.Contains(Point(m_pThumb->m_nX, m_nDragY)))
                {
                    if (static_cast<float>(m_nDragY) < m_pThumb->m_nY + m_pThumb->m_nHeight * 0.5f)
                        bTrackUp = 1;
                    else
                        bTrackDown = 1;
                }
            }
        }
        if (bOverUp || bTrackUp)
            Step(-1, EVENT_SCROLL_UP, ev.v, bAcceptAction);
        if (bOverDown || bTrackDown)
            Step(1, EVENT_SCROLL_DOWN, ev.v, bAcceptAction);
        if (ev.bUp)
            m_bHolding = 0;
    }
    if (m_bDragging)
    {
        if (ev.Any())
            m_nDragY = TruncToInt(p.y);
        Drag(ev.v);
    }
    return 1;
}
