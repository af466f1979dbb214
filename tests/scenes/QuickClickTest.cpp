// The real game clicked as xdotool clicks: the pointer moved onto a control
// and pressed in the same frame, released in that frame or the next, the
// events handed to the frame's dispatch as the main loop hands them over.
// Every dialog takes such a click on its first frame under the pointer.
#include "game/GameApp.h"

#include "engine/frame/GameMain.h"
#include "game/GameMode.h"
#include "game/GameProgress.h"
#include "game/TutorialPages.h"
#include "game/TutorialRecord.h"
#include "platform/Events.h"
#include "platform/VirtualKeys.h"
#include "scenes/MainMenuScene.h"
#include "scenes/UpgradeOptionScene.h"
#include "tests/scenes/RealGameHost.h"

#include <string>

namespace
{
namespace fs = std::filesystem;

const int ID_QUIT_DIALOG = 0x8000;
const int ID_QUIT_YES = 0x8001;
const int ID_QUIT_NO = 0x8002;

class QuickClickTest : public RealGameHost
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(HaveGameData()) << "no generated data in " << VZ_RUN_DIR;
        ASSERT_NO_FATAL_FAILURE(StartGame());
        m_pGame->m_nGameMode = GAME_MODE_CLASSIC;
        // A saved first stage, and every tutorial page seen, so none holds the stage.
        GameProgress progress;
        progress.Reset();
        progress.SetMode(GAME_MODE_CLASSIC);
        ASSERT_EQ(progress.SaveToFile((m_pGame->GetModeDirectory(GAME_MODE_CLASSIC) + "Current.Opt").GetBuffer()), 1);
        TutorialRecord seen;
        for (int i = 0; i < TUTORIAL_PAGE_COUNT; ++i)
            seen.Set(1, i);
        ASSERT_EQ(seen.SaveToFile((m_pGame->GetModeDirectory(MODE_DIRECTORY_HOF) + "TTR.dat").GetBuffer()), 1);
    }
    void TearDown() override { m_App.Quit(); }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            ASSERT_EQ(m_App.Update(1.0f / 60.0f, 0, 0), 1);
            m_App.Render(0);
        }
    }
    void Send(int nType, const Point& pt, unsigned int nKey = 0)
    {
        PlatformEvent event = {};
        event.nType = nType;
        event.nX = pt.x;
        event.nY = pt.y;
        event.nKey = nKey;
        DispatchPlatformEvent(&m_App, event);
    }
    void Escape()
    {
        Send(PLATFORM_EVENT_KEY_DOWN, Point(), VKEY_ESCAPE);
        Send(PLATFORM_EVENT_KEY_UP, Point(), VKEY_ESCAPE);
        Frames(2);
    }
    Window* Control(int nID) { return FindControl(dynamic_cast<WindowContainerVZ*>(m_pGame->GetCurrent()), nID); }
    int IsShown(int nID)
    {
        Window* pControl = Control(nID);
        return pControl && pControl->IsVisible();
    }
    // Moved onto the control's middle and pressed in one frame; released in
    // the same frame or, bReleaseLater, in the next, as xdotool's click may be.
    void QuickClick(int nID, int bReleaseLater)
    {
        Window* pControl = Control(nID);
        ASSERT_NE(pControl, nullptr) << std::hex << nID;
        Vector2 v;
        pControl->LocalToScreen(v, Vector2(pControl->m_nWidth / 2.0f, pControl->m_nHeight / 2.0f));
        const Point pt(static_cast<int>(v.x), static_cast<int>(v.y));
        Send(PLATFORM_EVENT_MOUSE_MOVE, pt);
        Send(PLATFORM_EVENT_LBUTTON_DOWN, pt);
        if (bReleaseLater)
            Frames(1);
        Send(PLATFORM_EVENT_LBUTTON_UP, pt);
        Frames(2);
    }
    void RunUntil(const char* pszScene, int nFrames)
    {
        for (int i = 0; i < nFrames && Current() != pszScene; ++i)
            Frames(1);
        ASSERT_EQ(Current(), pszScene);
    }
};
}

TEST_F(QuickClickTest, EveryDialogTakesAClickMadeAsThePointerArrives)
{
    Frames(2);
    m_pGame->GetCurrent()->m_strNextScene = "SCENE_MAIN_MENU";
    RunUntil("SCENE_MAIN_MENU", 10);
    for (const int bReleaseLater : {0, 1})
    {
        SCOPED_TRACE(bReleaseLater ? "released in the next frame" : "released in the same frame");
        Frames(60);
        // The exit dialog's No, then the mode dialog and the saved-game question.
        QuickClick(MainMenuScene::ID_EXIT, bReleaseLater);
        ASSERT_TRUE(IsShown(MainMenuScene::ID_EXIT_DIALOG));
        QuickClick(MainMenuScene::ID_EXIT_NO, bReleaseLater);
        EXPECT_FALSE(IsShown(MainMenuScene::ID_EXIT_DIALOG)) << "No in the exit dialog was lost";
        QuickClick(MainMenuScene::ID_PLAY, bReleaseLater);
        QuickClick(static_cast<int>(MainMenuScene::ID_MODE_BASE + 1), bReleaseLater);
        ASSERT_TRUE(IsShown(MainMenuScene::ID_CONTINUE_DIALOG)) << "Classic in the mode dialog was lost";
        QuickClick(MainMenuScene::ID_CONTINUE, bReleaseLater);
        // A stage left early goes on at once; a stage not begun waits in the
        // shop, which is played from once it has slid in.
        for (int i = 0; i < 200 && Current() == "SCENE_MAIN_MENU"; ++i)
            Frames(1);
        Frames(90);
        if (Current() == "SCENE_UPGRADEOPTION")
            QuickClick(UpgradeOptionScene::ID_PLAY, bReleaseLater);
        RunUntil("SCENE_PLAY_ZELVORA", 200);
        Frames(6 * 60);

        // The quit dialog: No resumes, Yes leaves for the menu.
        Escape();
        ASSERT_TRUE(IsShown(ID_QUIT_DIALOG)) << "Escape opened no quit dialog";
        QuickClick(ID_QUIT_NO, bReleaseLater);
        EXPECT_FALSE(IsShown(ID_QUIT_DIALOG)) << "No in the quit dialog was lost";
        Escape();
        ASSERT_TRUE(IsShown(ID_QUIT_DIALOG));
        QuickClick(ID_QUIT_YES, bReleaseLater);
        RunUntil("SCENE_MAIN_MENU", 10);
    }
}
