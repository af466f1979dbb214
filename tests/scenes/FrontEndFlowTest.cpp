// The game's own factory and scene manager carry the player from the loading
// screen through the title to the main menu: every name a screen asks for is
// one the factory registered.
#include "game/GameApp.h"

#include "engine/frame/Scene.h"
#include "engine/frame/ShareData.h"
#include "game/GameShareData.h"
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
    if (!fs::exists(run / "Data" / "mainmenu.kvp"))
        GTEST_SKIP() << "no generated main menu in " << run;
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
