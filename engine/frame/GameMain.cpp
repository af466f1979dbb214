#include "engine/frame/GameMain.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/frame/Application.h"
#include "engine/audio/AudioManager.h"
#include "engine/frame/GameHooks.h"
#include "engine/core/Log.h"
#include "engine/core/String.h"
#include "platform/Display.h"
#include "platform/PlatformLog.h"
#include "platform/Process.h"
#include "platform/Time.h"

Application* g_pApplication = nullptr;

namespace
{
void LogFromPlatform(const char* pszLine) { Log(String(pszLine)); }

// How long an inactive loop waits for an event before it looks at the
// quit signal again.
const int kInactiveWaitMs = 50;

void MainLoop(Application* pApp)
{
    int bFirstTurn = 1;
    uint32_t dwLastTick = 0;
    for (;;)
    {
        PlatformEvent event;
        const int bHaveEvent =
            g_bActive ? Platform_PeekEvent(&event) : Platform_WaitEvent(&event, kInactiveWaitMs);
        if (bHaveEvent)
        {
            if (!DispatchPlatformEvent(pApp, event))
            {
                // Ended from outside the scenes: the log says how, as it
                // says which screen asked when a scene ends the game.
                Log(String(Platform_QuitSignalled() ? "The game ends: a quit signal came"
                                                    : "The game ends: the window was closed"));
                return;
            }
            continue;
        }
        if (bFirstTurn)
        {
            dwLastTick = Platform_GetTickCount();
            bFirstTurn = 0;
        }
        const uint32_t dwNow = Platform_GetTickCount();
        if (g_bActive && g_bFocused)
        {
            const float fElapsed = static_cast<float>(dwNow - dwLastTick) * 0.001f;
            if (!pApp->Update(fElapsed, 0, 0))
                return;
            if (!pApp->Render(0))
                return;
        }
        // The tick base moves on every turn, so no time piles up while away.
        dwLastTick = dwNow;
        // Without this cap a turn that shows nothing would spin: each turn is
        // a replay record, so the rate must stay near the display's.
        Display_PaceFrame();
    }
}
}

int RunGame(const GameHooks& hooks)
{
    Platform_SetLogHook(LogFromPlatform);
    Platform_InstallQuitSignals();

    // One game per user and working folder; a second start ends at once,
    // and says why, so that a player who started it from a shell knows.
    if (!Platform_AcquireInstanceLock())
    {
        std::fprintf(stderr, "%s: the game already runs in this folder\n", hooks.pGetGameTitle());
        return 0;
    }

    g_pApplication = hooks.pCreateApplication();
    if (!g_pApplication)
    {
        Platform_ReleaseInstanceLock();
        return 1;
    }
    Application* pApp = g_pApplication;

    const WindowHandle hWnd =
        Display_Open(hooks.pGetGameTitle(), hooks.pGetScreenWidth(), hooks.pGetScreenHeight(), pApp->m_bDoubleSize);
    if (!hWnd)
    {
        // The reason is in the log, which may not be kept: say it where the
        // player started the game, and report the failure to the caller.
        std::fprintf(stderr, "%s: cannot open the game's window\n", hooks.pGetGameTitle());
        hooks.pDestroyApplication(pApp);
        g_pApplication = nullptr;
        Platform_Shutdown();
        Platform_ReleaseInstanceLock();
        return 1;
    }

    // Without an audio device the game runs on silently.
    InitSound(hWnd);
    std::srand(Platform_GetTickCount());

    if (!pApp->CreateShareData())
    {
        Log(String("Failed to create share data"));
        std::fprintf(stderr, "%s: Failed to create share data\n", hooks.pGetGameTitle());
        hooks.pDestroyApplication(pApp);
        g_pApplication = nullptr;
        ShutdownSound();
        Platform_Shutdown();
        Platform_ReleaseInstanceLock();
        return 1;
    }

    pApp->Init(hWnd, 0);
    pApp->CreateScenes(0);
    pApp->InitDevices(0);
    pApp->Update(0.0f, 0, 0);

    Display_Show();

    MainLoop(pApp);

    pApp->Quit();
    pApp->Shutdown(0);
    hooks.pDestroyApplication(pApp);
    g_pApplication = nullptr;
    ShutdownSound();
    Platform_Shutdown();
    g_bActive = 0;
    g_bFocused = 0;
    Platform_ReleaseInstanceLock();
    return 0;
}
