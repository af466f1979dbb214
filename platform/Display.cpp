#include "platform/Display.h"
#include "platform/DisplayInternal.h"

#include <SDL.h>
#include <cerrno>
#include <ctime>

#include "platform/EventQueue.h"
#include "platform/EventTranslator.h"
#include "platform/Events.h"
#include "platform/PictureTexture.h"
#include "platform/PlatformLog.h"
#include "platform/Process.h"

struct PlatformWindow
{
    SDL_Window* pWindow;
    SDL_Renderer* pRenderer;
    PictureTexture texture;
    int nPictureW;
    int nPictureH;
    int bDoubleSize;
    int bVsync;
    // The display's refresh interval, and when the last frame shown was done.
    long long nRefreshNs;
    long long nLastShownNs;
    // A main-loop turn ended since the last present.
    int bTurnSincePresent;
};

namespace
{
PlatformWindow* g_pDisplay = nullptr;
// The next time a loop turn may start, on the monotonic clock in nanoseconds.
long long g_nNextTurnNs = 0;

// The monotonic clock does not jump when the system time is set, so the pacing cannot stall or
// race on it.
long long NowNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000ll + ts.tv_nsec;
}

// Passes the size in window coordinates, the units SDL reports mouse positions in, while
// Display_Present fits the picture to the renderer's output size in pixels. g_pDisplay must be
// set.
void UpdateGeometry()
{
    int nW = 0;
    int nH = 0;
    SDL_GetWindowSize(g_pDisplay->pWindow, &nW, &nH);
    EventQueue_GetTranslator()->SetGeometry(nW, nH, g_pDisplay->nPictureW, g_pDisplay->nPictureH,
                                            g_pDisplay->bDoubleSize);
}

// The window's display refresh interval; 60 Hz where the display does not say.
long long RefreshIntervalNs(SDL_Window* pWindow)
{
    SDL_DisplayMode mode;
    const int nDisplay = SDL_GetWindowDisplayIndex(pWindow);
    if (nDisplay >= 0 && SDL_GetCurrentDisplayMode(nDisplay, &mode) == 0 && mode.refresh_rate > 0)
        return 1000000000ll / mode.refresh_rate;
    return 16666667ll;
}

SDL_Renderer* CreateRenderer(SDL_Window* pWindow, int* pbVsync)
{
    SDL_Renderer* pRenderer = SDL_CreateRenderer(pWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!pRenderer)
        pRenderer = SDL_CreateRenderer(pWindow, -1, 0);
    if (!pRenderer)
        pRenderer = SDL_CreateRenderer(pWindow, -1, SDL_RENDERER_SOFTWARE);
    *pbVsync = 0;
    SDL_RendererInfo info;
    // A fallback renderer may come without vsync, so the flag is read back from what was really
    // created; Display_PaceFrame picks its period by it.
    if (pRenderer && SDL_GetRendererInfo(pRenderer, &info) == 0)
        *pbVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return pRenderer;
}
}

WindowHandle Display_Open(const char* pszTitle, int nWidth, int nHeight, int bDoubleSize)
{
    if (g_pDisplay)
        return g_pDisplay;
    if (nWidth <= 0 || nHeight <= 0)
        return nullptr;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without a window manager the window never hears of focus; keep it
    // from minimising itself when it does lose it.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The click that brings the focus back to the window is the player's
    // click, as on Windows: SDL would drop a press that comes within a few
    // milliseconds of the focus, so a quick move-and-click after switching
    // back to the game would be lost.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        Platform_LogF("Error : cannot start the display (%s)", SDL_GetError());
        return nullptr;
    }
    Uint32 nFlags = SDL_WINDOW_HIDDEN;
    int nWindowX = SDL_WINDOWPOS_CENTERED;
    int nWindowY = SDL_WINDOWPOS_CENTERED;
    int nWindowW = 2 * nWidth;
    int nWindowH = 2 * nHeight;
    SDL_Rect rcDesktop;
    if (!bDoubleSize && SDL_GetDisplayBounds(0, &rcDesktop) == 0 && rcDesktop.w > 0 && rcDesktop.h > 0)
    {
        // Already the desktop's size and place: without a window manager the
        // fullscreen request goes unanswered, and the window must cover the
        // screen all the same.
        nFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
        nWindowX = rcDesktop.x;
        nWindowY = rcDesktop.y;
        nWindowW = rcDesktop.w;
        nWindowH = rcDesktop.h;
    }
    else if (!bDoubleSize)
    {
        nFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        nWindowW = nWidth;
        nWindowH = nHeight;
    }
    SDL_Window* pWindow =
        SDL_CreateWindow(pszTitle ? pszTitle : "", nWindowX, nWindowY, nWindowW, nWindowH, nFlags);
    if (!pWindow)
    {
        Platform_LogF("Error : cannot create the window (%s)", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    int bVsync = 0;
    SDL_Renderer* pRenderer = CreateRenderer(pWindow, &bVsync);
    if (!pRenderer)
    {
        Platform_LogF("Error : cannot draw into the window (%s)", SDL_GetError());
        SDL_DestroyWindow(pWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    g_pDisplay = new PlatformWindow;
    g_pDisplay->pWindow = pWindow;
    g_pDisplay->pRenderer = pRenderer;
    g_pDisplay->nPictureW = nWidth;
    g_pDisplay->nPictureH = nHeight;
    g_pDisplay->bDoubleSize = bDoubleSize ? 1 : 0;
    g_pDisplay->bVsync = bVsync;
    g_pDisplay->nRefreshNs = RefreshIntervalNs(pWindow);
    g_pDisplay->nLastShownNs = 0;
    g_pDisplay->bTurnSincePresent = 1;
    UpdateGeometry();
    SDL_StartTextInput();
    g_nNextTurnNs = 0;
    return g_pDisplay;
}

void Display_Show()
{
    if (!g_pDisplay)
        return;
    SDL_ShowWindow(g_pDisplay->pWindow);
    SDL_RaiseWindow(g_pDisplay->pWindow);
    SDL_ShowCursor(SDL_DISABLE);
    // Showing may have changed the window's size, so the mouse mapping is refreshed before the
    // shown events are queued.
    UpdateGeometry();
    EventQueue_NotifyShown();
}

void Display_Close()
{
    if (!g_pDisplay)
        return;
    SDL_StopTextInput();
    SDL_ShowCursor(SDL_ENABLE);
    g_pDisplay->texture.Release();
    SDL_DestroyRenderer(g_pDisplay->pRenderer);
    SDL_DestroyWindow(g_pDisplay->pWindow);
    delete g_pDisplay;
    g_pDisplay = nullptr;
    Platform_ClearEvents();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Platform_Shutdown()
{
    Display_Close();
    SDL_Quit();
}

WindowHandle Display_GetWindow() { return g_pDisplay; }

SDL_Window* Display_GetSdlWindow() { return g_pDisplay ? g_pDisplay->pWindow : nullptr; }

int Display_Present(const uint16_t* pPixels, int nWidth, int nHeight, int nPitch)
{
    if (!g_pDisplay)
        return 1;
    Platform_PumpEvents();
    if (!pPixels || nWidth <= 0 || nHeight <= 0 || nPitch < nWidth)
        return 0;
    // The main loop shows one frame per turn, and its turns are paced to the
    // display. Frames that come faster, from inside one long update (the
    // loading screen shows one per picture), are shown one a refresh after
    // the last frame shown was done (a little sooner, so that with vsync it
    // waits for the refresh just ahead rather than for the next): at most one
    // wait for a refresh per refresh interval, where a wait for each would take
    // longer than the loading itself. The others are left out altogether: the
    // next frame shown replaces the texture before anything draws it.
    const int bTurn = g_pDisplay->bTurnSincePresent;
    g_pDisplay->bTurnSincePresent = 0;
    const long long nEarly = g_pDisplay->nRefreshNs / 8;
    if (!bTurn && g_pDisplay->nLastShownNs != 0 && NowNs() - g_pDisplay->nLastShownNs < g_pDisplay->nRefreshNs - nEarly)
        return 1;
    if (!g_pDisplay->texture.Prepare(g_pDisplay->pRenderer, nWidth, nHeight) ||
        !g_pDisplay->texture.Upload(pPixels, nWidth, nHeight, nPitch))
        return 0;
    int nOutW = 0;
    int nOutH = 0;
    if (SDL_GetRendererOutputSize(g_pDisplay->pRenderer, &nOutW, &nOutH) != 0)
        return 0;
    SDL_Rect rcDest;
    Platform_FitPicture(nOutW, nOutH, nWidth, nHeight, &rcDest.x, &rcDest.y, &rcDest.w, &rcDest.h);
    SDL_SetRenderDrawColor(g_pDisplay->pRenderer, 0, 0, 0, 255);
    SDL_RenderClear(g_pDisplay->pRenderer);
    SDL_RenderCopy(g_pDisplay->pRenderer, g_pDisplay->texture.GetTexture(), nullptr, &rcDest);
    SDL_RenderPresent(g_pDisplay->pRenderer);
    g_pDisplay->nLastShownNs = NowNs();
    return 1;
}

void Display_PaceFrame()
{
    if (g_pDisplay)
        g_pDisplay->bTurnSincePresent = 1;
    // With vsync the present already waits; the cap then only guards
    // against a vsync that does not really wait (virtual displays).
    const long long nPeriodNs = (g_pDisplay && g_pDisplay->bVsync) ? 16000000ll : 16666667ll;
    const long long nNow = NowNs();
    if (g_nNextTurnNs == 0 || nNow - g_nNextTurnNs > nPeriodNs)
        g_nNextTurnNs = nNow; // first turn, or far behind: no burst of catch-up turns
    g_nNextTurnNs += nPeriodNs;
    while (!Platform_QuitSignalled())
    {
        const long long nLeft = g_nNextTurnNs - NowNs();
        if (nLeft <= 0)
            break;
        timespec ts;
        ts.tv_sec = static_cast<time_t>(nLeft / 1000000000ll);
        ts.tv_nsec = static_cast<long>(nLeft % 1000000000ll);
        if (nanosleep(&ts, nullptr) != 0 && errno != EINTR)
            break;
    }
}
