// Start-up of the real game: each run starts the game as a process of its own
// (this program again, with --once, in a fresh run folder; dummy video and
// audio drivers unless the caller chose others), through the engine's own
// main loop with its pacing, and times the road from the moment the process
// is started to the first frame of the title screen, and the loading
// screen's preload of every picture alone. The loading screen's own waits
// (0.75 s before the preload, the bar's fill at 0.2 a second from where the
// preload left it, the 2 s hold) are reported beside them: start-up beyond
// those waits is the game's own cost.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/BenchTable.h"
#include "bench/game/GameRig.h"
#include "engine/frame/GameHooks.h"
#include "engine/frame/GameMain.h"
#include "engine/frame/Scene.h"
#include "engine/frame/ShareData.h"
#include "game/GameApp.h"
#include "game/SceneNames.h"
#include "platform/Display.h"

extern char** environ;

namespace
{
// 1/373, the loading bar's step per picture.
const float kProgressStep = 0.0026809652f;

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// What one run measured, in seconds (the clock is the system's monotonic one,
// the same in every process).
double g_fTitleAt = 0.0;
double g_fPreload = 0.0;
double g_fPreloadPresents = 0.0;
int g_nPreloadPresentCalls = 0;
int g_nImages = 0;
int g_bInPreload = 0;

int TimedPresent(const uint16_t* pPixels, int w, int h, int nPitch)
{
    const double t0 = Now();
    const int nResult = Display_Present(pPixels, w, h, nPitch);
    if (g_bInPreload)
    {
        g_fPreloadPresents += Now() - t0;
        ++g_nPreloadPresentCalls;
    }
    return nResult;
}

// The game's application, watched: the long update in which the loading
// screen preloads, and the first title frame, which ends the main loop.
class TimedGameApp : public GameApp
{
public:
    int Init(WindowHandle hWnd, int n) override
    {
        const int nResult = GameApp::Init(hWnd, n);
        if (m_pShareData && hWnd)
            m_pShareData->m_Device.SetPresentFunc(TimedPresent);
        return nResult;
    }

    int Update(float fElapsedTime, int bPaused, int n) override
    {
        const int nBefore = m_pShareData ? m_pShareData->m_ImageCache.GetCount() : 0;
        const double t0 = Now();
        g_bInPreload = 1;
        const int nResult = GameApp::Update(fElapsedTime, bPaused, n);
        g_bInPreload = 0;
        const int nAfter = m_pShareData ? m_pShareData->m_ImageCache.GetCount() : 0;
        if (nAfter - nBefore > 100)
        {
            g_fPreload = Now() - t0;
            g_nImages = nAfter;
        }
        else if (g_fPreload == 0.0)
        {
            // Not the preload: its presents are not counted.
            g_fPreloadPresents = 0.0;
            g_nPreloadPresentCalls = 0;
        }
        return nResult;
    }

    int Render(int n) override
    {
        const int nResult = GameApp::Render(n);
        Scene* pScene = m_pShareData ? m_pShareData->GetCurrent() : nullptr;
        if (pScene && pScene->m_strName == SCENE_NAME_TITLE && m_pShareData->HasNoPendingSwitch())
        {
            g_fTitleAt = Now();
            return 0;
        }
        return nResult;
    }
};

Application* CreateTimedApp() { return new TimedGameApp; }

// One start of the game; prints what it measured.
int RunOnce()
{
    benchrig::UseDummyDrivers();
    if (!benchrig::EnterRunFolder("startup", 1))
        return 1;
    GameHooks hooks = GetGameHooks();
    hooks.pCreateApplication = CreateTimedApp;
    RunGame(hooks);
    if (g_fTitleAt == 0.0)
        return 1;
    std::printf("%.6f %.6f %.6f %d %d\n", g_fTitleAt, g_fPreload, g_fPreloadPresents, g_nPreloadPresentCalls, g_nImages);
    return 0;
}

std::string g_strSelf;

// Starts this program with --once and reads its line.
int RunChild(double* pTitleAt, double* pPreload, double* pPresents, int* pPresentCalls, int* pImages)
{
    int fds[2];
    if (pipe(fds) != 0)
        return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    char* argv[] = {const_cast<char*>(g_strSelf.c_str()), const_cast<char*>("--once"), nullptr};
    pid_t pid = 0;
    const int nSpawn = posix_spawn(&pid, g_strSelf.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (nSpawn != 0)
    {
        close(fds[0]);
        return 0;
    }
    std::string strOut;
    char buf[256];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof(buf))) > 0)
        strOut.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
    return WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0 &&
           std::sscanf(strOut.c_str(), "%lf %lf %lf %d %d", pTitleAt, pPreload, pPresents, pPresentCalls, pImages) == 5;
}

void StartToTitle(benchmark::State& state)
{
    for (auto _ : state)
    {
        double fTitleAt = 0, fPreload = 0, fPresents = 0;
        int nPresentCalls = 0, nImages = 0;
        const double fStart = Now();
        if (!RunChild(&fTitleAt, &fPreload, &fPresents, &nPresentCalls, &nImages))
        {
            state.SkipWithError("the game did not reach its title");
            return;
        }
        const double fTotal = fTitleAt - fStart;
        float fProgress = static_cast<float>(nImages) * kProgressStep;
        if (fProgress > 1.0f)
            fProgress = 1.0f;
        const double fWaits = 0.75 + (1.0 - fProgress) / 0.2 + 2.0;
        state.SetIterationTime(fTotal);
        state.counters["preload_s"] = fPreload;
        state.counters["preload_presents_s"] = fPresents;
        state.counters["preload_present_calls"] = nPresentCalls;
        state.counters["pictures"] = nImages;
        state.counters["own_waits_s"] = fWaits;
        state.counters["beyond_waits_s"] = fTotal - fWaits;
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--once") == 0)
        return RunOnce();
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0)
        return 1;
    path[n] = 0;
    g_strSelf = path;
    benchmark::RegisterBenchmark("startup/process_start_to_title_frame", StartToTitle)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
    TableReporter reporter;
    if (RunBenchmarks(&argc, argv, &reporter))
        return 1;
    const std::string strRun = "startup/process_start_to_title_frame";
    const double fTotal = reporter.GetNs(strRun) / 1e9;
    if (fTotal > 0)
        std::printf("\nstart to the first title frame %.3f s (median): the loading screen's own waits %.3f s, beyond "
                    "them %.3f s; the preload of %.0f pictures %.3f s, of which %.0f presents %.3f s\n",
                    fTotal, reporter.GetCounter(strRun, "own_waits_s"), reporter.GetCounter(strRun, "beyond_waits_s"),
                    reporter.GetCounter(strRun, "pictures"), reporter.GetCounter(strRun, "preload_s"),
                    reporter.GetCounter(strRun, "preload_present_calls"),
                    reporter.GetCounter(strRun, "preload_presents_s"));
    return 0;
}
