// Journeys through the real game, headless, as a player makes them: a new
// player's Classic game from the title to the high-score entry and back to
// the main menu; a cleared stage going on through the result and the shop to
// the next stage, with its replay saved and listed; the main menu's High
// scores and Replays choices and back.

#include "tests/support/GameJourney.h"

#include "engine/core/FileWriter.h"
#include "engine/core/StreamString.h"
#include "engine/core/StreamValues.h"
#include "engine/frame/KeySlot.h"
#include "game/Board.h"
#include "game/GameMode.h"
#include "game/GameProgress.h"
#include "game/play/PlayScene.h"
#include "gui/ImageDialog.h"
#include "gui/ImageDialogEx.h"
#include "gui/ImageEditBox.h"
#include "gui/ListBox.h"
#include "scenes/HighScoreScene.h"
#include "scenes/LoadReplayScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SelectProfileScene.h"
#include "scenes/ShowResultScene.h"
#include "scenes/UpgradeOptionScene.h"
#include "tests/support/MediaTestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// A stage and its closing, with room for the pop-ups a new player meets.
const float STAGE_SECONDS = 400.0f;

// The high-score file with five Classic rows of the given scores and the
// default ShortGame rows.
void WriteScores(const std::vector<int>& aClassic)
{
    FileWriter writer;
    ASSERT_EQ(writer.Open("data\\hscore.dat", 0x100000, 0), 1);
    const char* const apNames[] = {"AAA", "BBB", "CCC", "DDD", "EEE"};
    const int aShort[] = {5000000, 2500000, 1000000, 500000, 200000};
    WriteInt32(writer, 5);
    for (int i = 0; i < 5; ++i)
    {
        WriteString(writer, apNames[i]);
        WriteInt32(writer, aClassic[static_cast<size_t>(i)]);
    }
    WriteInt32(writer, 5);
    for (int i = 0; i < 5; ++i)
    {
        WriteString(writer, apNames[i]);
        WriteInt32(writer, aShort[i]);
    }
    ASSERT_EQ(writer.Close(), 1);
}

// A screen point on the pop-up's picture as it stands now.
bool FindPopupPoint(ImageDialogEx* pPopup, Point* pPt)
{
    for (int y = 0; y < 480; y += 4)
        for (int x = 0; x < 640; x += 4)
        {
            Vector2 local;
            pPopup->ScreenToLocal(local, Vector2(static_cast<float>(x), static_cast<float>(y)));
            if (pPopup->IsInside(local))
            {
                *pPt = Point(x, y);
                return true;
            }
        }
    return false;
}

// The player at the board: presses every pop-up that holds the stage, and
// clicks a group now and then until nClicks groups are gone.
class BoardPlayer
{
public:
    explicit BoardPlayer(int nClicks) : m_nClicksLeft(nClicks) {}

    void operator()(GameJourney& j)
    {
        PlayScene* pPlay = dynamic_cast<PlayScene*>(j.GetScene());
        if (!pPlay || !pPlay->GetBoard() || --m_nWait > 0)
            return;
        m_nWait = 10;
        if (pPlay->IsPausing())
        {
            ImageDialogEx* pOpen = nullptr;
            if (pPlay->m_nOpenTutorialPopup >= 0)
                pOpen = pPlay->m_pTutorialPopupIn[pPlay->m_nOpenTutorialPopup];
            else if (pPlay->m_nOpenAchievementPopup >= 0)
                pOpen = pPlay->m_pAchievementPopupIn[pPlay->m_nOpenAchievementPopup];
            Point pt;
            if (pOpen && pOpen->m_bVisible && pOpen->m_bEnabled && FindPopupPoint(pOpen, &pt))
                j.Click(pt);
            return;
        }
        // The play window opens after the ready phase.
        if (m_nClicksLeft <= 0 || pPlay->m_fClock < pPlay->m_fReadyTime + 1.0f)
            return;
        Board* pBoard = pPlay->GetBoard();
        for (int x = 0; x < pBoard->GetColumns(); ++x)
            for (int y = 0; y < pBoard->GetRows(); ++y)
            {
                const BoardCell* pCell = pBoard->CellAt(x, y);
                if (pBoard->GroupSizeAt(x, y) >= 2 && pCell && !pCell->bRemoved)
                {
                    const int w = pBoard->GetCellWidth();
                    const int h = pBoard->GetCellHeight();
                    j.Click(Point(static_cast<int>(pPlay->m_vBoardOrigin.x) + x * w + w / 2,
                                  static_cast<int>(pPlay->m_vBoardOrigin.y) + y * h + h / 2));
                    --m_nClicksLeft;
                    m_nWait = 40;
                    return;
                }
            }
    }

private:
    int m_nClicksLeft;
    int m_nWait = 0;
};

// From the start to the main menu: the title is skipped with Return, and a
// new player (no profile yet) types a name first.
void ReachMainMenu(GameJourney& j, const char* pszNewPlayer)
{
    ASSERT_EQ(j.Start(), 1);
    ASSERT_TRUE(j.RunUntilScene("SCENE_TITLE", 30.0f)) << j.GetSceneName();
    j.RunFor(1.5f);
    j.ReleaseKey(KEY_SLOT_RETURN);
    ASSERT_TRUE(j.RunUntil([&] { return j.GetSceneName() != "SCENE_TITLE"; }, 30.0f));
    if (pszNewPlayer)
    {
        ASSERT_EQ(j.GetSceneName(), "SCENE_SELECT_PROFILE");
        j.RunFor(0.2f);
        j.Type(pszNewPlayer);
        j.RunFor(1.0f);
        ASSERT_EQ(j.ClickControlWhenReady(SelectProfileScene::ID_NAME_OK, 5.0f), 1);
    }
    ASSERT_TRUE(j.RunUntilScene("SCENE_MAIN_MENU", 10.0f)) << j.GetSceneName();
}

// The main menu's Play Game, then the button of a mode or of the replays;
// on to the screen it leads to.
void ChooseMode(GameJourney& j, int nChoice, const char* pszScreen = "SCENE_UPGRADEOPTION")
{
    ASSERT_EQ(j.ClickControlWhenReady(MainMenuScene::ID_PLAY, 10.0f), 1);
    const int nButton = static_cast<int>(MainMenuScene::ID_MODE_BASE + static_cast<uint32_t>(nChoice + 1));
    ASSERT_EQ(j.ClickControlWhenReady(nButton, 10.0f), 1);
    ASSERT_TRUE(j.RunUntilScene(pszScreen, 10.0f)) << j.GetSceneName();
}

// A player who has played before: a folder and the last player's name.
void AddKnownPlayer(const char* pszName)
{
    fs::create_directories(std::string("profile/") + pszName);
    FileWriter writer;
    ASSERT_EQ(writer.Open("profile\\nplay.dat", 256, 0), 1);
    WriteString(writer, pszName);
    ASSERT_EQ(writer.Close(), 1);
}

std::string ModeFolder(GameJourney& j, int nMode)
{
    std::string s = j.GetData()->GetModeDirectory(nMode).GetBuffer();
    for (char& c : s)
        if (c == '\\')
            c = '/';
    return s;
}
}

TEST(GameJourneyTest, ANewPlayersClassicGameEndsInTheHighScoresWithTheNameEntered)
{
    ASSERT_TRUE(GameJourney::HaveGameData()) << "no generated data in " << VZ_RUN_DIR;
    GameJourney j("classic");
    mediatest::EnableLog();
    WriteScores({50, 40, 3, 2, 1});
    ReachMainMenu(j, "Journey");
    ChooseMode(j, GAME_MODE_CLASSIC);

    ASSERT_EQ(j.ClickControlWhenReady(UpgradeOptionScene::ID_PLAY, 10.0f), 1);
    ASSERT_TRUE(j.RunUntilScene("SCENE_PLAY_ZELVORA", 5.0f));
    j.SetFrameHook(BoardPlayer(3));
    // Three groups, then the gauge runs dry.
    ASSERT_TRUE(j.RunUntilScene("SCENE_SHOW_RESULT", STAGE_SECONDS)) << j.GetSceneName();
    j.SetFrameHook(nullptr);
    const int nScore = j.GetData()->m_nLastSummaryScore;
    EXPECT_GE(nScore, 12) << "three groups of two or more";
    const std::string strFolder = ModeFolder(j, GAME_MODE_CLASSIC);
    EXPECT_TRUE(fs::exists(strFolder + "LastGame.Opt"));
    EXPECT_FALSE(fs::exists(strFolder + "Replay.Opt")) << "a game over is never taken for a cleared stage";
    EXPECT_FALSE(fs::exists(strFolder + "Current.Opt"));

    // The result shows what the stage earned and leads to the high scores.
    ShowResultScene* pResult = dynamic_cast<ShowResultScene*>(j.GetScene());
    ASSERT_NE(pResult, nullptr);
    ASSERT_NE(pResult->m_pResultText, nullptr);
    EXPECT_EQ(pResult->m_pResultText->m_strText,
              String("Stage Score : ") + String(nScore, 10) + "\nMoney : " + String(pResult->m_Gain.GetMoney(), 10) +
                  "\nSummary : " + String(nScore, 10));
    EXPECT_EQ(j.GetData()->m_bHighScoreEntry, 1);
    ASSERT_EQ(j.ClickControlWhenReady(ShowResultScene::ID_OK, 5.0f), 1);
    ASSERT_TRUE(j.RunUntilScene("SCENE_HIGH_SCORE", 5.0f)) << j.GetSceneName();

    // The name entry is offered; the name typed takes the row the score earns.
    HighScoreScene* pHigh = dynamic_cast<HighScoreScene*>(j.GetScene());
    ASSERT_NE(pHigh, nullptr);
    ASSERT_NE(pHigh->m_pNameDialog, nullptr);
    EXPECT_TRUE(pHigh->m_pNameDialog->IsVisible());
    j.RunFor(0.3f);
    j.Type("Winner");
    j.RunFor(1.0f);
    ASSERT_EQ(j.ClickControlWhenReady(HighScoreScene::ID_OK, 5.0f), 1);
    j.RunFor(0.3f);
    EXPECT_FALSE(pHigh->m_pNameDialog->IsVisible());
    const int nRow = nScore > 50 ? 0 : nScore > 40 ? 1 : 2;
    ASSERT_EQ(pHigh->m_aClassicNames.GetCount(), 5);
    EXPECT_EQ(pHigh->m_aClassicNames[nRow], "Winner");
    EXPECT_EQ(pHigh->m_aClassicScores[nRow], nScore);
    EXPECT_EQ(pHigh->m_aClassicNames[4], "DDD") << "the last row drops out";
    ASSERT_EQ(j.ClickControlWhenReady(HighScoreScene::ID_BACK, 5.0f), 1);
    ASSERT_TRUE(j.RunUntilScene("SCENE_MAIN_MENU", 5.0f)) << j.GetSceneName();
    j.RunFor(0.5f);

    const std::vector<std::string> aExpected = {"SCENE_LOAD",        "SCENE_TITLE",       "SCENE_SELECT_PROFILE",
                                                "SCENE_MAIN_MENU",   "SCENE_UPGRADEOPTION", "SCENE_PLAY_ZELVORA",
                                                "SCENE_SHOW_RESULT", "SCENE_HIGH_SCORE",  "SCENE_MAIN_MENU"};
    EXPECT_EQ(j.GetVisited(), aExpected);
    // The table went to the file with the new row.
    const std::string strScores = ScratchFolder::ReadBytes("Data/hscore.dat");
    EXPECT_NE(strScores.find("Winner"), std::string::npos);
    EXPECT_FALSE(mediatest::LogContains("Error : no scene is named"));
}

TEST(GameJourneyTest, AClearedStageGoesThroughTheResultAndTheShopToTheNextStage)
{
    ASSERT_TRUE(GameJourney::HaveGameData()) << "no generated data in " << VZ_RUN_DIR;
    GameJourney j("cleared");
    mediatest::EnableLog();
    AddKnownPlayer("Again");
    ReachMainMenu(j, nullptr);
    ChooseMode(j, GAME_MODE_RELAX);
    ASSERT_EQ(j.ClickControlWhenReady(UpgradeOptionScene::ID_PLAY, 10.0f), 1);
    ASSERT_TRUE(j.RunUntilScene("SCENE_PLAY_ZELVORA", 5.0f));
    j.SetFrameHook(BoardPlayer(2));
    ASSERT_TRUE(j.RunUntilScene("SCENE_SHOW_RESULT", STAGE_SECONDS)) << j.GetSceneName();
    j.SetFrameHook(nullptr);
    const std::string strFolder = ModeFolder(j, GAME_MODE_RELAX);
    ASSERT_TRUE(fs::exists(strFolder + "Replay.Opt"));

    // Saved as a replay under a typed name; the save leaves for the shop.
    ASSERT_EQ(j.ClickControlWhenReady(ShowResultScene::ID_SAVE_REPLAY, 5.0f), 1);
    j.RunFor(0.2f);
    j.Type("First");
    j.RunFor(0.6f);
    ASSERT_EQ(j.ClickControlWhenReady(ShowResultScene::ID_SAVE, 5.0f), 1);
    ASSERT_TRUE(j.RunUntilScene("SCENE_UPGRADEOPTION", 5.0f)) << j.GetSceneName();
    EXPECT_EQ(ScratchFolder::ReadBytes("Replay/First.RP"), ScratchFolder::ReadBytes(strFolder + "Replay.Opt"));

    UpgradeOptionScene* pShop = dynamic_cast<UpgradeOptionScene*>(j.GetScene());
    ASSERT_NE(pShop, nullptr);
    EXPECT_EQ(pShop->m_Progress.GetStage(), 1) << "the next stage";
    ASSERT_EQ(j.ClickControlWhenReady(UpgradeOptionScene::ID_PLAY, 10.0f), 1);
    ASSERT_TRUE(j.RunUntilScene("SCENE_PLAY_ZELVORA", 5.0f));
    j.RunFor(1.0f);
    PlayScene* pPlay = dynamic_cast<PlayScene*>(j.GetScene());
    ASSERT_NE(pPlay, nullptr);
    EXPECT_EQ(pPlay->m_Progress.GetStage(), 1);

    const std::vector<std::string> aExpected = {"SCENE_LOAD",         "SCENE_TITLE",         "SCENE_MAIN_MENU",
                                                "SCENE_UPGRADEOPTION", "SCENE_PLAY_ZELVORA",  "SCENE_SHOW_RESULT",
                                                "SCENE_UPGRADEOPTION", "SCENE_PLAY_ZELVORA"};
    EXPECT_EQ(j.GetVisited(), aExpected);
    GameProgress saved;
    ASSERT_EQ(saved.LoadFromFile(String((strFolder + "Current.Opt").c_str())), 1);
    EXPECT_EQ(saved.GetStage(), 1);
}

TEST(GameJourneyTest, TheMainMenusHighScoresAndReplaysOpenTheirScreensAndComeBack)
{
    ASSERT_TRUE(GameJourney::HaveGameData()) << "no generated data in " << VZ_RUN_DIR;
    GameJourney j("menu");
    mediatest::EnableLog();
    AddKnownPlayer("Looker");
    fs::create_directories("Replay");
    // A replay saved earlier: two records (ended, began), then the rest.
    {
        FileWriter writer;
        ASSERT_EQ(writer.Open("Replay\\Old.RP", 4096, 0), 1);
        GameProgress ended;
        ended.SetMode(GAME_MODE_CLASSIC);
        ended.SetSummaryScore(1234);
        ended.Write(writer);
        GameProgress began;
        began.SetMode(GAME_MODE_CLASSIC);
        began.Write(writer);
        ASSERT_EQ(writer.Close(), 1);
    }
    ReachMainMenu(j, nullptr);

    ASSERT_EQ(j.ClickControlWhenReady(MainMenuScene::ID_HIGH_SCORE, 10.0f), 1);
    ASSERT_TRUE(j.RunUntilScene("SCENE_HIGH_SCORE", 5.0f)) << j.GetSceneName();
    HighScoreScene* pHigh = dynamic_cast<HighScoreScene*>(j.GetScene());
    ASSERT_NE(pHigh, nullptr);
    EXPECT_FALSE(pHigh->m_pNameDialog->IsVisible()) << "looking only";
    ASSERT_EQ(j.ClickControlWhenReady(HighScoreScene::ID_BACK, 5.0f), 1);
    ASSERT_TRUE(j.RunUntilScene("SCENE_MAIN_MENU", 5.0f)) << j.GetSceneName();
    EXPECT_EQ(ScratchFolder::ReadBytes("Data/hscore.dat").size(), 118u) << "the default tables";

    ChooseMode(j, MainMenuScene::CHOICE_REPLAY_LIST, "SCENE_LOAD_REPLAY");
    LoadReplayScene* pReplays = dynamic_cast<LoadReplayScene*>(j.GetScene());
    ASSERT_NE(pReplays, nullptr);
    ASSERT_NE(pReplays->m_pReplayList, nullptr);
    ASSERT_EQ(pReplays->m_pReplayList->GetItemCount(), 1);
    EXPECT_EQ(pReplays->m_pReplayList->GetItemText(0), "Old");
    EXPECT_EQ(pReplays->m_pNameEdit->m_strText, "Old");
    // A replay with no frames plays nothing and comes back to the list.
    ASSERT_EQ(j.ClickControlWhenReady(LoadReplayScene::ID_VIEW, 5.0f), 1);
    ASSERT_TRUE(j.RunUntilScene("SCENE_PLAY_ZELVORA_REPLAYANYFILE", 5.0f)) << j.GetSceneName();
    ASSERT_TRUE(j.RunUntilScene("SCENE_LOAD_REPLAY", 10.0f)) << j.GetSceneName();
    ASSERT_EQ(j.ClickControlWhenReady(LoadReplayScene::ID_CANCEL, 5.0f), 1);
    ASSERT_TRUE(j.RunUntilScene("SCENE_MAIN_MENU", 5.0f)) << j.GetSceneName();

    const std::vector<std::string> aExpected = {
        "SCENE_LOAD",        "SCENE_TITLE",     "SCENE_MAIN_MENU", "SCENE_HIGH_SCORE",
        "SCENE_MAIN_MENU",   "SCENE_LOAD_REPLAY", "SCENE_PLAY_ZELVORA_REPLAYANYFILE", "SCENE_LOAD_REPLAY",
        "SCENE_MAIN_MENU"};
    EXPECT_EQ(j.GetVisited(), aExpected);
}
