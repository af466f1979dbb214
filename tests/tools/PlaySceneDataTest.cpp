// The play scene's own files in the generated data: Enter finds every sprite
// collection and font it asks for, by the names it spells.

#include "engine/core/Log.h"
#include "engine/graphics/Sprite.h"
#include "game/GameMode.h"
#include "game/GameProgress.h"
#include "game/GameShareData.h"
#include "game/play/PlayScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>

namespace
{
namespace fs = std::filesystem;

// A scratch working folder that sees the run folder's data through links, so
// the stage's mode folders and logs land here and not in the run folder.
class PlaySceneDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::is_directory(VZ_RUN_DIR)) << "the data tree was not generated";
        m_Home = fs::current_path();
        m_Scratch = m_Home / "scratch_play_scene_data";
        fs::remove_all(m_Scratch);
        fs::create_directories(m_Scratch / "Log");
        for (const char* pszTop : {"Data", "KTZ"})
            fs::create_directory_symlink(fs::path(VZ_RUN_DIR) / pszTop, m_Scratch / pszTop);
        fs::current_path(m_Scratch);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::current_path(m_Home, ec);
        fs::remove_all(m_Scratch, ec);
    }

    fs::path m_Home;
    fs::path m_Scratch;
};

TEST_F(PlaySceneDataTest, EnterFindsEverySpriteAndFontOfThePlayScreen)
{
    std::unique_ptr<GameShareData> pShare = std::make_unique<GameShareData>();
    pShare->m_bSoundOn = 0;
    pShare->m_nGameMode = GAME_MODE_CLASSIC;
    std::filesystem::create_directories("profile/TESTER");
    pShare->m_strPlayerName = "TESTER";
    GameProgress progress;
    progress.Reset();
    progress.SetAngelCount(3);
    ASSERT_EQ(1, progress.SaveToFile(pShare->GetModeDirectory(GAME_MODE_CLASSIC) + "Current.Opt"));

    PlayScene scene;
    scene.m_pShareData = pShare.get();
    scene.Enter();
    EXPECT_NE(nullptr, scene.m_pBackgroundSprite);
    EXPECT_NE(nullptr, scene.m_pGemSprite);
    EXPECT_NE(nullptr, scene.m_pCursorSprite);
    EXPECT_NE(nullptr, scene.m_pSpecialSprite);
    EXPECT_NE(nullptr, scene.m_pTextSprite);
    // Eggs of four colours, plain and upgraded; one sprite per angel.
    EXPECT_GE(scene.m_Gems.GetSpriteCount(), 8);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(nullptr, scene.GetAngels()[i].m_pSprite) << i;
    for (const SpriteCollection* pCollection :
         {&scene.m_GaugeSkins, &scene.m_QuitSkins, &scene.m_TrophySkins, &scene.m_TutorialSkins})
        EXPECT_GT(pCollection->GetSpriteCount(), 0);
    for (const BitmapFont* pFont : {&scene.m_FontText, &scene.m_FontTextShadow, &scene.m_FontScore,
                                    &scene.m_FontScoreShadow, &scene.m_FontTime, &scene.m_FontTimeShadow})
        EXPECT_GT(pFont->GetTextWidth("0123"), 0);
    scene.Update(0.0f, 0);
    scene.Leave();

    // Nothing was missing on the way: the log holds the visit and nothing else.
    int date[3];
    GetDate(date);
    const std::string strLog = LogFileName(date).GetBuffer();
    std::string strDiskLog = strLog;
    for (char& c : strDiskLog)
        if (c == '\\')
            c = '/';
    std::ifstream in(strDiskLog, std::ios::binary);
    const std::string strEntries((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string strOthers =
        std::regex_replace(strEntries, std::regex("\r\n[0-9:]+\tScene [A-Z_]* (entered|left) "), "");
    EXPECT_EQ(strOthers, "") << "the log has entries: something was not found";
}
}
