// Whole frames through the real game application: the game starts as it
// does for a player (dummy video and audio drivers, a 1280 x 960 window on
// SDL's software renderer, every sound loaded into the mixer), passes the
// loading and title screens, and is then timed frame by frame at a fixed
// step of 1/60 s with no pacing: the main menu, and the play scene in Relax
// on the largest board with three angels and the combo shot, a click on a
// group every eight frames (explosions, flying eggs, falling eggs, combos).
// Update and render (drawing plus the present of every frame) are reported
// apart, and the memory the play scene holds beside what its pictures and
// sounds take.

#include <benchmark/benchmark.h>
#include <SDL.h>

#include <chrono>
#include <malloc.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "bench/BenchTable.h"
#include "bench/game/GameRig.h"
#include "engine/audio/AudioManager.h"
#include "engine/frame/GameHooks.h"
#include "engine/frame/Scene.h"
#include "engine/frame/ShareData.h"
#include "engine/graphics/Surface.h"
#include "game/AchievementTable.h"
#include "game/Board.h"
#include "game/GameApp.h"
#include "game/GameMode.h"
#include "game/GameProgress.h"
#include "game/GameShareData.h"
#include "game/HallOfFame.h"
#include "game/SceneNames.h"
#include "game/TutorialRecord.h"
#include "game/play/PlayScene.h"
#include "platform/Audio.h"
#include "platform/Display.h"
#include "platform/DisplayInternal.h"
#include "platform/PictureTexture.h"

namespace
{
const float kStep = 1.0f / 60.0f;
const int kClickEvery = 8;

// The display shows at most one frame per refresh; here every frame is shown,
// so that each frame's render pays for its present.
PictureTexture g_Texture;
double g_fPresentSeconds = 0.0;

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

int PresentEveryFrame(const uint16_t* pPixels, int w, int h, int nPitch)
{
    const auto t0 = std::chrono::steady_clock::now();
    SDL_Renderer* pRenderer = SDL_GetRenderer(Display_GetSdlWindow());
    if (!pRenderer || !g_Texture.Prepare(pRenderer, w, h) || !g_Texture.Upload(pPixels, w, h, nPitch))
        return 0;
    int nOutW = 0, nOutH = 0;
    SDL_GetRendererOutputSize(pRenderer, &nOutW, &nOutH);
    const SDL_Rect rc = {0, 0, nOutW, nOutH};
    SDL_SetRenderDrawColor(pRenderer, 0, 0, 0, 255);
    SDL_RenderClear(pRenderer);
    SDL_RenderCopy(pRenderer, g_Texture.GetTexture(), nullptr, &rc);
    SDL_RenderPresent(pRenderer);
    g_fPresentSeconds += Seconds(t0, std::chrono::steady_clock::now());
    return 1;
}

class Game
{
public:
    Application* m_pApp = nullptr;
    GameShareData* m_pShare = nullptr;
    int m_bReady = 0;
    long m_nClicks = 0;
    long m_nPausedFrames = 0;

    Game()
    {
        benchrig::UseDummyDrivers();
        if (!benchrig::EnterRunFolder("frames", 1))
            return;
        WriteRecords();
        const GameHooks hooks = GetGameHooks();
        m_pApp = hooks.pCreateApplication();
        const WindowHandle hWnd = Display_Open(hooks.pGetGameTitle(), 640, 480, m_pApp->m_bDoubleSize);
        InitSound(hWnd);
        if (!hWnd || !m_pApp->CreateShareData())
            return;
        m_pApp->Init(hWnd, 0);
        m_pApp->CreateScenes(0);
        m_pApp->InitDevices(0);
        m_pApp->Update(0.0f, 0, 0);
        Display_Show();
        m_pApp->GetShareData()->m_Device.SetPresentFunc(PresentEveryFrame);
        m_pShare = dynamic_cast<GameShareData*>(m_pApp->GetShareData());
        // Through the loading screen (its preload and waits) to the title.
        m_bReady = m_pShare && RunUntil(SCENE_NAME_TITLE, 0.05f, 2000);
    }

    ~Game()
    {
        if (!m_pApp)
            return;
        m_pApp->Quit();
        m_pApp->Shutdown(0);
        GetGameHooks().pDestroyApplication(m_pApp);
        g_Texture.Release();
        ShutdownSound();
        Platform_Shutdown();
    }

    Scene* Current() const { return m_pShare->GetCurrent(); }

    void Frame(float dt, double* pUpdate, double* pRender)
    {
        const auto t0 = std::chrono::steady_clock::now();
        m_pApp->Update(dt, 0, 0);
        const auto t1 = std::chrono::steady_clock::now();
        m_pApp->Render(0);
        const auto t2 = std::chrono::steady_clock::now();
        *pUpdate += Seconds(t0, t1);
        *pRender += Seconds(t1, t2);
    }

    int RunUntil(const char* pszScene, float dt, int nMaxFrames)
    {
        double u = 0, r = 0;
        for (int i = 0; i < nMaxFrames; ++i)
        {
            if (Current() && Current()->m_strName == pszScene && m_pShare->HasNoPendingSwitch())
                return 1;
            Frame(dt, &u, &r);
        }
        return 0;
    }

    // Straight to a scene, as its caller would ask for it.
    int GoTo(const char* pszScene)
    {
        if (!Current())
            return 0;
        Current()->m_strNextScene = pszScene;
        return RunUntil(pszScene, kStep, 10);
    }

    // A click on the first group of the play scene's board that can be taken.
    void ClickGroup(PlayScene* pPlay)
    {
        Board* pBoard = pPlay->GetBoard();
        if (!pBoard)
            return;
        for (int x = 0; x < pBoard->GetColumns(); ++x)
            for (int y = 0; y < pBoard->GetRows(); ++y)
                if (pBoard->CellAt(x, y) && !pBoard->CellAt(x, y)->bRemoved && pBoard->GroupSizeAt(x, y) >= 2)
                {
                    const Point pt(static_cast<int>(pPlay->m_vBoardOrigin.x) + x * pBoard->GetCellWidth() +
                                       pBoard->GetCellWidth() / 2,
                                   static_cast<int>(pPlay->m_vBoardOrigin.y) + y * pBoard->GetCellHeight() +
                                       pBoard->GetCellHeight() / 2);
                    // The application halves positions in the double-size window.
                    const Point ptWindow(pt.x * 2, pt.y * 2);
                    m_pApp->OnMouseMove(0, ptWindow, 0);
                    m_pApp->OnLButtonDown(0, ptWindow, 0);
                    m_pApp->OnLButtonUp(0, ptWindow, 0);
                    ++m_nClicks;
                    return;
                }
    }

private:
    // A player's Relax game on the largest board with every upgrade the shop
    // sells, every achievement already won and every tutorial page seen, so
    // that no pop-up holds the stage.
    static void WriteRecords()
    {
        std::filesystem::create_directories("profile/BENCH");
        GameShareData folders;
        folders.m_strPlayerName = "BENCH";
        folders.SaveLastPlayer();
        GameProgress progress;
        progress.Reset();
        progress.SetMode(GAME_MODE_RELAX);
        progress.SetBoardLevel(7);
        progress.SetAngelCount(3);
        progress.SetComboShot(1);
        progress.SaveToFile(folders.GetModeDirectory(GAME_MODE_RELAX) + "Current.Opt");
        HallOfFame hof;
        for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
            hof.SetValue(GetAchievementThreshold(i), i);
        hof.SaveToFile(folders.GetModeDirectory(MODE_DIRECTORY_HOF) + "HOF.dat");
        TutorialRecord tutorials;
        for (int i = 0; i < TUTORIAL_PAGE_COUNT; ++i)
            tutorials.Set(1, i);
        tutorials.SaveToFile(folders.GetModeDirectory(MODE_DIRECTORY_HOF) + "TTR.dat");
    }
};

Game& Get()
{
    static Game game;
    return game;
}

// Per frame: update, render, and of the render the present and the drawing.
void ReportFrames(benchmark::State& state, double fUpdate, double fRender, double fPresent)
{
    const double n = static_cast<double>(state.iterations());
    state.counters["update_us"] = benchmark::Counter(fUpdate * 1e6 / n);
    state.counters["render_us"] = benchmark::Counter(fRender * 1e6 / n);
    state.counters["present_us"] = benchmark::Counter(fPresent * 1e6 / n);
    state.counters["draw_us"] = benchmark::Counter((fRender - fPresent) * 1e6 / n);
}

void MainMenu(benchmark::State& state)
{
    Game& game = Get();
    if (!game.m_bReady || !(game.Current()->m_strName == SCENE_NAME_MAIN_MENU || game.GoTo(SCENE_NAME_MAIN_MENU)))
    {
        state.SkipWithError("the main menu was not reached");
        return;
    }
    double u = 0, r = 0;
    const double fPresentBefore = g_fPresentSeconds;
    for (auto _ : state)
        game.Frame(kStep, &u, &r);
    ReportFrames(state, u, r, g_fPresentSeconds - fPresentBefore);
}

void Play(benchmark::State& state)
{
    Game& game = Get();
    if (!game.m_bReady)
    {
        state.SkipWithError("the title was not reached");
        return;
    }
    PlayScene* pPlay = dynamic_cast<PlayScene*>(game.Current());
    if (!pPlay)
    {
        game.m_pShare->m_nGameMode = GAME_MODE_RELAX;
        if (!game.GoTo(SCENE_NAME_PLAY))
        {
            state.SkipWithError("the play scene was not reached");
            return;
        }
        pPlay = dynamic_cast<PlayScene*>(game.Current());
        // Past the stage's ready phase.
        double u = 0, r = 0;
        for (int i = 0; pPlay && i < 6 * 60; ++i)
            game.Frame(kStep, &u, &r);
    }
    if (!pPlay)
    {
        state.SkipWithError("no play scene");
        return;
    }
    double u = 0, r = 0;
    long nFrame = 0;
    const double fPresentBefore = g_fPresentSeconds;
    for (auto _ : state)
    {
        if (++nFrame % kClickEvery == 0)
            game.ClickGroup(pPlay);
        game.Frame(kStep, &u, &r);
        game.m_nPausedFrames += pPlay->IsPausing();
        if (game.Current() != pPlay || !game.m_pShare->HasNoPendingSwitch())
        {
            state.SkipWithError("the stage ended");
            break;
        }
    }
    ReportFrames(state, u, r, g_fPresentSeconds - fPresentBefore);
    state.counters["clicks"] = benchmark::Counter(static_cast<double>(game.m_nClicks));
    state.counters["paused_frames"] = benchmark::Counter(static_cast<double>(game.m_nPausedFrames));
}
} // namespace

int main(int argc, char** argv)
{
    // 3000 frames a run (50 s of game time): five runs stay inside one stage.
    benchmark::RegisterBenchmark("frame/main_menu", MainMenu)->Unit(benchmark::kMicrosecond)->Iterations(600);
    benchmark::RegisterBenchmark("frame/play_full_board_angels", Play)->Unit(benchmark::kMicrosecond)->Iterations(3000);
    TableReporter reporter;
    if (RunBenchmarks(&argc, argv, &reporter))
        return 1;

    Game& game = Get();
    if (game.m_bReady)
    {
        const double fMiB = 1024.0 * 1024.0;
        const long nPeak = benchrig::PeakResidentBytes();
        const long nPictures = DDrawSurface::GetLiveBytes();
        const long nCached = game.m_pShare->m_ImageCache.GetSurfaceBytes();
        const long nSounds = static_cast<long>(Audio_GetLoadedBytes());
        const struct mallinfo2 heap = mallinfo2();
        std::printf("\nframes: main menu %.0f us, play %.0f us (update and render apart in the counters)\n",
                    reporter.GetNs("frame/main_menu") / 1e3, reporter.GetNs("frame/play_full_board_angels") / 1e3);
        std::printf("memory at the play scene: peak resident %.1f MiB; decoded pictures %.1f MiB (%.1f MiB of them "
                    "in the image cache), sounds in the mixer %.1f MiB; the rest %.1f MiB\n",
                    nPeak / fMiB, nPictures / fMiB, nCached / fMiB, nSounds / fMiB,
                    (nPeak - nPictures - nSounds) / fMiB);
        std::printf("resident now %.1f MiB: anonymous %.1f MiB, files (code and libraries) %.1f MiB; heap in use "
                    "%.1f MiB (%.1f MiB of it in blocks of its own), %.1f MiB free inside it\n",
                    benchrig::StatusBytes("VmRSS") / fMiB, benchrig::StatusBytes("RssAnon") / fMiB,
                    benchrig::StatusBytes("RssFile") / fMiB, (heap.uordblks + heap.hblkhd) / fMiB,
                    heap.hblkhd / fMiB, heap.fordblks / fMiB);
    }
    return 0;
}
