/*
 * Keeps the state shared by every control and does its hit testing, event sending and text
 * drawing. Process maps the frame's pointer point down through the parents' offsets and reports
 * what happened to the nearest listener up the parent chain. Render brackets RenderContent between
 * PreRender and PostRender, so content draws in coordinates that start at the window's own corner.
 * Position, visibility and enabling are all resolved through m_pParent, so a change to a parent
 * acts on its whole subtree at once.
 */
#include "gui/Window.h"

#include "engine/graphics/BitmapFont.h"
#include "engine/frame/InputState.h"
#include "engine/graphics/Rv2D.h"
#include "gui/DrawFrame.h"
#include "gui/GuiMath.h"
#include "gui/GuiResources.h"
#include "gui/WindowContainerVZ.h"

// There is one point for the whole frame: with a press at (10, 10) and a release at (14, 12) in
// the same frame, both are reported at (14, 12) plus the origin.
PointerEvents PeekPointerEvents(const InputState* input, const Vector2& vOrigin)
{
    PointerEvents ev;
    ev.bDown = 0;
    ev.bMove = 0;
    ev.bUp = 0;
    Point pt;
    if (input != nullptr)
    {
        const MouseEvent& down = input->m_aMouse[MOUSE_LBUTTON_DOWN];
        const MouseEvent& move = input->m_aMouse[MOUSE_MOVE];
        const MouseEvent& up = input->m_aMouse[MOUSE_LBUTTON_UP];
        ev.bDown = down.bSet != 0;
        ev.bMove = move.bSet != 0;
        ev.bUp = up.bSet != 0;
        if (ev.bDown)
            pt = down.pt;
        if (ev.bMove)
            pt = move.pt;
        if (ev.bUp)
            pt = up.pt;
    }
    ev.v = Vector2(static_cast<float>(pt.x) + vOrigin.x, static_cast<float>(pt.y) + vOrigin.y);
    return ev;
}

Window::Window()
    : m_nID(0), m_fAnimTime(0.0f), m_bEnabled(1), m_bVisible(1), m_bMouseOver(0), m_nX(0), m_nY(0), m_nWidth(1000),
      m_nHeight(1000), m_pParent(nullptr), m_nAlign(ALIGN_LEFT | ALIGN_RIGHT | ALIGN_TOP | ALIGN_BOTTOM),
      m_pListener(nullptr)
{
}

Window::~Window() {}

// Each level takes off its own offset and hands the rest up. For a window at (10, 5) in a parent
// at (100, 50), the point (115, 60) becomes (105, 55), then (5, 5).
void Window::ScreenToLocal(Vector2& out, const Vector2& pt)
{
    const Vector2 v(pt.x - static_cast<float>(m_nX), pt.y - static_cast<float>(m_nY));
    if (m_pParent != nullptr)
        m_pParent->ScreenToLocal(out, v);
    else
        out = v;
}

void Window::LocalToScreen(Vector2& out, const Vector2& pt)
{
    const Vector2 v(pt.x + static_cast<float>(m_nX), pt.y + static_cast<float>(m_nY));
    if (m_pParent != nullptr)
        m_pParent->LocalToScreen(out, v);
    else
        out = v;
}

int Window::SetPosition(const Vector2& v)
{
    m_nX = TruncToInt(v.x);
    m_nY = TruncToInt(v.y);
    return 1;
}

int Window::SetSize(const Vector2& v)
{
    m_nWidth = TruncToInt(v.x);
    m_nHeight = TruncToInt(v.y);
    return 1;
}

void Window::GetPosition(Vector2& out) { out = Vector2(static_cast<float>(m_nX), static_cast<float>(m_nY)); }

void Window::GetSize(Vector2& out) { out = Vector2(static_cast<float>(m_nWidth), static_cast<float>(m_nHeight)); }

void Window::GetRect(Rect& out) { out.SetXYWH(m_nX, m_nY, m_nWidth, m_nHeight); }

int Window::HitTest(const Vector2& pt)
{
    Vector2 local;
    ScreenToLocal(local, pt);
    return IsInside(local);
}

int Window::IsInside(const Vector2& ptLocal)
{
    const long long x = TruncToInt(ptLocal.x);
    const long long y = TruncToInt(ptLocal.y);
    return x >= 0 && x <= m_nWidth && y >= 0 && y <= m_nHeight;
}

// The listener gets the point as the caller passes it; Process passes the screen point plus the
// origin, not a local one.
void Window::SendEvent(int nCode, const Vector2& v)
{
    WindowContainerVZ* pListener = GetListener();
    if (pListener != nullptr)
        pListener->OnEvent(m_nID, nCode, TruncToInt(v.x), TruncToInt(v.y));
}

int Window::Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin)
{
    if (!IsVisible())
        return 1;
    // The clock runs before the accept check, so a visible control keeps animating when another
    // one has taken the action.
    m_fAnimTime += fElapsedTime;
    // Leaving here keeps m_bMouseOver as it was: a control the pointer has left sends its leave
    // event only in a later frame whose events reach it.
    if (*bAcceptAction)
        return 1;

    const PointerEvents ev = PeekPointerEvents(input, vOrigin);
    Vector2 local;
    if (!IsEnabled())
    {
        // A disabled control still swallows the clicks on its area.
        if (ev.Any())
        {
            ScreenToLocal(local, ev.v);
            if (IsInside(local))
                *bAcceptAction = 1;
        }
        return 1;
    }
    // Without an event ev.v is no pointer position, so the hover state must stay as it is.
    if (!ev.Any())
        return 1;

    ScreenToLocal(local, ev.v);
    if (IsInside(local))
    {
        // Enter goes out ahead of the other events, and while the flag is still 0: a listener
        // asking IsMouseOver during it gets 0.
        if (!m_bMouseOver)
            SendEvent(EVENT_MOUSEENTER, ev.v);
        m_bMouseOver = 1;
        if (ev.bMove)
            SendEvent(EVENT_MOUSEMOVE, ev.v);
        if (ev.bDown)
            SendEvent(EVENT_LBUTTONDOWN, ev.v);
        if (ev.bUp)
            SendEvent(EVENT_LBUTTONUP, ev.v);
    }
    else
    {
        if (m_bMouseOver)
            SendEvent(EVENT_MOUSELEAVE, ev.v);
        m_bMouseOver = 0;
    }
    return 1;
}

int Window::PreRender(Rv2D* pDevice)
{
    // The push comes first so that PostRender can undo both the offset and the clip. The
    // translation precedes the clip because the clip edges are given in the window's own
    // coordinates.
    pDevice->PushState();
    pDevice->Translate(Vector2(static_cast<float>(m_nX), static_cast<float>(m_nY)), 1);
    pDevice->IntersectClipLeft(0);
    pDevice->IntersectClipRight(m_nWidth);
    pDevice->IntersectClipTop(0);
    pDevice->IntersectClipBottom(m_nHeight);
    return 1;
}

// Must undo exactly what PreRender pushed; a class that overrides one to push nothing has to
// override the other as well.
int Window::PostRender(Rv2D* pDevice)
{
    pDevice->PopState();
    return 1;
}

int Window::RenderContent(Rv2D*) { return 1; }

int Window::Render(Rv2D* pDevice)
{
    // A PreRender that returns 0 gets no PostRender, so it must leave nothing pushed.
    if (!PreRender(pDevice))
        return 0;
    // Whatever the content does, what PreRender pushed is popped again: an
    // unbalanced device stack would end the game at the next present.
    const int bContent = RenderContent(pDevice);
    const int bPost = PostRender(pDevice);
    return bContent && bPost;
}

void Window::GetText(String& out) { out = m_strText; }

int Window::SetText(const String& s)
{
    m_strText = s;
    return 1;
}

int Window::GetFontIndex() { return GUI_FONT_BLACK; }

// Starts at 0, 0 rather than m_nX, m_nY, as PreRender has already moved the device to the window.
int Window::GetTextRect(int* x, int* y, int* w, int* h)
{
    *x = 0;
    *y = 0;
    *w = m_nWidth;
    *h = m_nHeight;
    return 1;
}

int Window::DrawText(Rv2D* pDevice, const String& text, int nFont, const int* pAlign, const Rect* pRect)
{
    const String strCopy = text;
    const int nAlignCopy = *pAlign;
    return DrawTextEx(pDevice, nFont, &strCopy, &nAlignCopy, pRect);
}

int Window::DrawTextEx(Rv2D* pDevice, int nFont, const String* pText, const int* pAlign, const Rect* pRect)
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    if (pRect != nullptr)
    {
        x = pRect->left;
        y = pRect->top;
        w = pRect->Width();
        h = pRect->Height();
    }
    else
    {
        GetTextRect(&x, &y, &w, &h);
    }
    const int nAlign = pAlign != nullptr ? *pAlign : m_nAlign;
    // An index without a font falls back to the black one, which therefore has to be available
    // before any text is drawn.
    BitmapFont* pFont = GuiResources::GetFont(nFont == -1 ? GetFontIndex() : nFont);
    if (pFont == nullptr)
        pFont = GuiResources::GetFont(GUI_FONT_BLACK);
    const String& text = pText != nullptr ? *pText : m_strText;
    const int tw = pFont->GetTextWidth(text);
    const int th = pFont->GetTextHeight(text);

    // Both opposite bits together mean centred, and neither means left or top. In a width of 100,
    // a text 40 wide moves by 30 when centred and by 60 when right-aligned; one 120 wide moves by
    // -10 when centred and sticks out equally on both sides.
    if ((nAlign & ALIGN_LEFT) && (nAlign & ALIGN_RIGHT))
        x += (w - tw) / 2;
    else if (nAlign & ALIGN_RIGHT)
        x += w - tw;
    if ((nAlign & ALIGN_TOP) && (nAlign & ALIGN_BOTTOM))
        y += (h - th) / 2;
    else if (nAlign & ALIGN_BOTTOM)
        y += h - th;

    const Color white(255, 255, 255);
    pFont->DrawText(pDevice, x, y, text, &white, 1, 1.0f);
    return 1;
}

int Window::DrawImage(Rv2D* pDevice, Sprite* pSkin, int left, int top, int right, int bottom, float fTime,
                      int bInside)
{
    return DrawFrame(pDevice, pSkin, left, top, right, bottom, fTime, bInside);
}

int Window::GetAlign() { return m_nAlign; }

int Window::SetAlign(int nAlign)
{
    m_nAlign = nAlign;
    return 1;
}

void Window::SetEnabled(int b) { m_bEnabled = b; }

// The parent's answer only masks m_bEnabled and never changes it, so enabling the parent again
// brings back each child's own setting.
int Window::IsEnabled()
{
    if (m_pParent != nullptr && !m_pParent->IsEnabled())
        return 0;
    return m_bEnabled != 0;
}

void Window::SetVisible(int b) { m_bVisible = b; }

int Window::IsVisible()
{
    if (m_pParent != nullptr && !m_pParent->IsVisible())
        return 0;
    return m_bVisible != 0;
}

int Window::IsMouseOver() { return m_bMouseOver; }

int Window::IsContainer() { return 0; }

// The walk ends at the first listener found, so a container with its own listener keeps its
// children's events from the listeners above it.
WindowContainerVZ* Window::GetListener()
{
    if (m_pListener != nullptr)
        return m_pListener;
    if (m_pParent != nullptr)
        return m_pParent->GetListener();
    return nullptr;
}

int Window::SetListener(WindowContainerVZ* p)
{
    m_pListener = p;
    return 1;
}

WindowContainerVZ* Window::GetOwnListener() { return m_pListener; }
