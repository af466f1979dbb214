/*
 * Routes each platform event to the matching handler of the application and records whether the
 * window is active and focused. Mouse positions pass through MousePoint first, so handlers receive
 * picture pixels whatever the window size. Only a quit event returns 0; other types, unknown ones
 * included, return 1.
 */
#include "engine/frame/GameMain.h"

#include "engine/frame/Application.h"

int g_bActive = 0;
int g_bFocused = 0;

namespace
{
Point MousePoint(const Application* pApp, const PlatformEvent& event)
{
    // Positions arrive as unsigned 16-bit values; the double-size window's are halved.
    unsigned int nX = static_cast<unsigned int>(event.nX) & 0xFFFFu;
    // The mask keeps the low 16 bits, so a position of -1 becomes 65535 and no coordinate is
    // negative.
    unsigned int nY = static_cast<unsigned int>(event.nY) & 0xFFFFu;
    if (pApp->m_bDoubleSize)
    {
        // The shift rounds down: window columns 640 and 641 both become picture column 320.
        nX >>= 1;
        nY >>= 1;
    }
    return Point(static_cast<int>(nX), static_cast<int>(nY));
}
}

int DispatchPlatformEvent(Application* pApp, const PlatformEvent& event)
{
    switch (event.nType)
    {
    case PLATFORM_EVENT_QUIT:
        return 0;
    case PLATFORM_EVENT_ACTIVE:
        g_bActive = event.nValue ? 1 : 0;
        break;
    case PLATFORM_EVENT_FOCUS:
        g_bFocused = event.nValue ? 1 : 0;
        break;
    case PLATFORM_EVENT_PAINT:
        // Painting happens at once, inside the dispatch, with no scene update before it.
        pApp->Render(0);
        break;
    case PLATFORM_EVENT_KEY_DOWN:
        pApp->OnKeyDown(event.nKey, 0, 0);
        break;
    case PLATFORM_EVENT_KEY_UP:
        pApp->OnKeyUp(event.nKey, 0, 0);
        break;
    case PLATFORM_EVENT_CHAR:
        pApp->OnChar(event.nValue);
        break;
    case PLATFORM_EVENT_MOUSE_MOVE:
        pApp->OnMouseMove(event.nFlags, MousePoint(pApp, event), 0);
        break;
    case PLATFORM_EVENT_LBUTTON_DOWN:
        pApp->OnLButtonDown(event.nFlags, MousePoint(pApp, event), 0);
        break;
    case PLATFORM_EVENT_LBUTTON_UP:
        pApp->OnLButtonUp(event.nFlags, MousePoint(pApp, event), 0);
        break;
    case PLATFORM_EVENT_RBUTTON_DOWN:
        pApp->OnRButtonDown(event.nFlags, MousePoint(pApp, event), 0);
        break;
    case PLATFORM_EVENT_RBUTTON_UP:
        pApp->OnRButtonUp(event.nFlags, MousePoint(pApp, event), 0);
        break;
    default:
        break;
    }
    return 1;
}

