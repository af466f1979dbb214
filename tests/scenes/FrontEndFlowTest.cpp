// The game's own factory and scene manager carry the player from the loading
// screen through the title to the main menu, and from there to each of the
// menu's screens and back: every name a screen asks for is one the factory
// registered.
#include "game/GameApp.h"

#include "engine/frame/Scene.h"
#include "engine/frame/ShareData.h"
#include "game/GameShareData.h"
#include "gui/WindowContainerVZ.h"
#include "tests/scenes/RealGameHost.h"
#include "scenes/HallOfFameScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/OptionScene.h"
#include "tests/support/MediaTestUtil.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
}

TEST(FrontEndFlowTest, LoadingTitleAndMainMenuFollowEachOther)
{
    const fs::path run(VZ_RUN_DIR);
    ASSERT_TRUE(fs::exists(run / "Data" / "mainmenu.kvp")) << "no generated main menu in " << run;
    ScratchFolder scratch("frontend_flow");
    mediatest::EnableLog();
    fs::create_directory_symlink(run / "Data", "Data");
    fs::create_directory_symlink(run / "KTZ", "KTZ");
    fs::create_directories("profile/ALICE");

    GameApp app;
    ASSERT_EQ(app.CreateShareData(), 1);
    app.Init(nullptr, 0);
    ASSERT_EQ(app.CreateScenes(0), 1);
    ShareData* pData = app.GetShareData();

    std::vector<std::string> aVisited;
    // Frames of 50 ms; Return once the title has shown a while, so it need not play out.
    for (int nFrame = 0; nFrame < 2000; ++nFrame)
    {
        ASSERT_EQ(app.Update(0.05f, 0, 0), 1) << "the loop ended in " << (aVisited.empty() ? std::string("the first frame") : aVisited.back());
        ASSERT_EQ(app.Render(0), 1);
        const std::string strName = pData->GetCurrent()->GetName().GetBuffer();
        if (aVisited.empty() || aVisited.back() != strName)
            aVisited.push_back(strName);
        if (strName == "SCENE_TITLE" && pData->GetCurrent()->m_fSceneTime > 2.0f)
            pData->m_InputState.m_bReleased[10] = 1; // Return
        if (strName == "SCENE_MAIN_MENU")
            break;
    }
    const std::vector<std::string> aExpected = {"SCENE_LOAD", "SCENE_TITLE", "SCENE_MAIN_MENU"};
    EXPECT_EQ(aVisited, aExpected);
    // The loading screen hands the menu its cursor at the bottom-right corner.
    app.Quit();
    EXPECT_EQ(static_cast<GameShareData*>(pData)->m_vCursor.x, 640.0f);
    EXPECT_EQ(static_cast<GameShareData*>(pData)->m_vCursor.y, 480.0f);
    EXPECT_TRUE(mediatest::LogContains("Scene SCENE_MAIN_MENU left"));
}

namespace
{
// The real game run frame by frame (50 ms each) in the host's scratch run
// folder, its input given as a player gives it: pointer moves, presses and
// releases on the controls of the screen.
class FrontEndJourneyTest : public RealGameHost
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(fs::path(VZ_RUN_DIR) / "Data" / "Option.kvp")) << "no generated data in " << VZ_RUN_DIR;
        ASSERT_NO_FATAL_FAILURE(StartGame());
    }

    // One frame; 0 when the game has ended.
    int Frame()
    {
        if (!m_App.Update(0.05f, 0, 0))
            return 0;
        m_App.Render(0);
        const std::string strName = Current();
        if (m_aVisited.empty() || m_aVisited.back() != strName)
            m_aVisited.push_back(strName);
        return 1;
    }
    int Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            if (!Frame())
                return 0;
        return 1;
    }
    // Frames until the screen is strName, at most nFrames of them.
    int RunUntil(const std::string& strName, int nFrames)
    {
        for (int i = 0; i < nFrames && Current() != strName; ++i)
            if (!Frame())
                return 0;
        return Current() == strName;
    }
    void Send(int nKind, const Point& pt)
    {
        MouseEvent& e = m_pGame->m_InputState.m_aMouse[nKind];
        e.bSet = 1;
        e.pt = pt;
    }
    // Moves to the middle of the control of the current screen, presses and releases.
    int Click(int nID)
    {
        WindowContainerVZ* pRoot = dynamic_cast<WindowContainerVZ*>(m_pGame->GetCurrent());
        Window* pControl = pRoot ? FindControl(pRoot, nID) : nullptr;
        if (!pControl || !pControl->IsVisible())
            return 0;
        const Point pt = Centre(pControl);
        Send(MOUSE_MOVE, pt);
        Frame();
        Send(MOUSE_LBUTTON_DOWN, pt);
        Frame();
        Send(MOUSE_LBUTTON_UP, pt);
        return Frame();
    }

    std::vector<std::string> m_aVisited;
};
}

// Every choice of the main menu opens its screen, and each screen leads back.
TEST_F(FrontEndJourneyTest, EveryMainMenuChoiceOpensItsScreenAndComesBack)
{
    ASSERT_TRUE(RunUntil("SCENE_TITLE", 400));
    ASSERT_TRUE(Frames(50));
    m_pGame->m_InputState.m_bReleased[10] = 1; // Return
    ASSERT_TRUE(RunUntil("SCENE_MAIN_MENU", 400));
    ASSERT_TRUE(Frames(30)) << "the menu fades in";

    // Options: Sound Off, Accept.
    ASSERT_TRUE(Click(MainMenuScene::ID_OPTION));
    ASSERT_TRUE(RunUntil("SCENE_OPTION", 100));
    ASSERT_TRUE(Frames(30));
    ASSERT_TRUE(Click(OptionScene::ID_SOUND_OFF));
    ASSERT_TRUE(Click(OptionScene::ID_ACCEPT));
    ASSERT_TRUE(RunUntil("SCENE_MAIN_MENU", 100));
    EXPECT_EQ(m_pGame->m_bSoundOn, 0);
    EXPECT_EQ(ScratchFolder::ReadBytes("Sound.dat"), std::string(4, '\0'));
    ASSERT_TRUE(Frames(30));

    // The credits, until a click.
    ASSERT_TRUE(Click(MainMenuScene::ID_CREDIT));
    ASSERT_TRUE(RunUntil("SCENE_CREDIT", 100));
    ASSERT_TRUE(Frames(40));
    Send(MOUSE_LBUTTON_DOWN, Point(320, 240));
    ASSERT_TRUE(RunUntil("SCENE_MAIN_MENU", 5));
    ASSERT_TRUE(Frames(30));

    // The hall of fame, through the play dialog, and Back.
    ASSERT_TRUE(Click(MainMenuScene::ID_PLAY));
    ASSERT_TRUE(Click(static_cast<int>(MainMenuScene::ID_MODE_BASE + 5)));
    ASSERT_TRUE(RunUntil("SCENE_HALL_OF_FAME", 100));
    ASSERT_TRUE(Frames(30));
    ASSERT_TRUE(Click(HallOfFameScene::ID_BACK));
    ASSERT_TRUE(RunUntil("SCENE_MAIN_MENU", 30));
    EXPECT_TRUE(fs::exists("profile/ALICE/HOF/HOF.dat")) << "a missing record is written on leaving";
    ASSERT_TRUE(Frames(30));

    // Exit, Yes: the game ends.
    ASSERT_TRUE(Click(MainMenuScene::ID_EXIT));
    Click(MainMenuScene::ID_EXIT_YES);
    int bEnded = 0;
    for (int i = 0; i < 100 && !bEnded; ++i)
        bEnded = !Frame();
    EXPECT_TRUE(bEnded) << "the game runs on after Exit";

    const std::vector<std::string> aExpected = {"SCENE_LOAD",      "SCENE_TITLE",        "SCENE_MAIN_MENU",
                                                "SCENE_OPTION",    "SCENE_MAIN_MENU",    "SCENE_CREDIT",
                                                "SCENE_MAIN_MENU", "SCENE_HALL_OF_FAME", "SCENE_MAIN_MENU"};
    EXPECT_EQ(m_aVisited, aExpected);
    m_App.Quit();
}
