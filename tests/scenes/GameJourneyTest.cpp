// Journeys through the real game, headless, as a player makes them: a new
// player's Classic game from the title to the high-score entry and back to
// the main menu; a cleared stage going on through the result and the shop to
// the next stage, with its replay saved and listed; the main menu's High
// scores and Replays choices and back.

#include "tools/screens/GameJourney.h"

#include "engine/core/FileWriter.h"
#include "engine/core/StreamString.h"
#include "engine/core/StreamValues.h"
#include "engine/frame/Application.h"
#include "engine/frame/ShareData.h"
#include "game/Board.h"
#include "game/GameShareData.h"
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
#include "platform/VirtualKeys.h"
#include "tests/support/MediaTestUtil.h"
#include "tests/support/ScratchFolder.h"
#include "tools/screens/GameDataLinks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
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

// The real game as the screen sheet drives it (tools/screens/GameJourney.h),
// in a scratch working folder of its own that sees the generated data, with
// the screens entered kept in order and a player's hand at the board.
class GameJourneyTest : public ::testing::Test
{
protected:
    GameJourneyTest()
        : m_Scratch("journey_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        mediatest::EnableLog();
        m_bLinked = LinkGameData(VZ_RUN_DIR, ".");
    }
    void SetUp() override { ASSERT_TRUE(m_bLinked) << "no generated data in " << VZ_RUN_DIR; }

    // One frame of the game, the screen noted, then the player's hand.
    int Frame()
    {
        if (!m_Game.RunFrame())
            return 0;
        Note();
        if (m_Hand)
            m_Hand(*this);
        return 1;
    }
    int RunUntil(const std::function<int()>& bDone, float fSeconds)
    {
        for (float t = 0.0f; t < fSeconds; t += GameJourney::FRAME_STEP)
        {
            if (bDone())
                return 1;
            if (!Frame())
                break;
        }
        return bDone();
    }
    int RunUntilScene(const std::string& strName, float fSeconds)
    {
        return RunUntil([&] { return m_Game.GetSceneName() == strName; }, fSeconds);
    }
    void RunFor(float fSeconds)
    {
        for (float t = 0.0f; t < fSeconds && Frame(); t += GameJourney::FRAME_STEP)
        {
        }
    }
    // Frames until the control is shown and enabled, then a click on it.
    int ClickWhenReady(int nID, float fSeconds)
    {
        int x = 0;
        int y = 0;
        if (!RunUntil([&] { return m_Game.ControlCentre(nID, &x, &y); }, fSeconds))
            return 0;
        m_Game.Click(x, y);
        Note();
        return m_Game.IsRunning();
    }
    void Click(const Point& pt)
    {
        m_Game.Click(pt.x, pt.y);
        Note();
    }
    void Type(const char* pszText)
    {
        m_Game.Type(pszText);
        Note();
    }
    void Note()
    {
        const std::string strName = m_Game.GetSceneName();
        if (!strName.empty() && (m_aVisited.empty() || m_aVisited.back() != strName))
            m_aVisited.push_back(strName);
    }
    GameShareData* Data() const
    {
        return m_Game.GetApplication() ? dynamic_cast<GameShareData*>(m_Game.GetApplication()->GetShareData()) : nullptr;
    }
    // The screens the daily log says were entered, in order.
    static std::vector<std::string> LoggedVisits()
    {
        std::vector<std::string> aVisits;
        const std::string strLog = mediatest::ReadLog();
        const std::regex line("Scene ([A-Z_]+) entered");
        for (std::sregex_iterator it(strLog.begin(), strLog.end(), line), end; it != end; ++it)
            aVisits.push_back((*it)[1].str());
        return aVisits;
    }
    std::string ModeFolder(int nMode)
    {
        std::string s = Data()->GetModeDirectory(nMode).GetBuffer();
        for (char& c : s)
            if (c == '\\')
                c = '/';
        return s;
    }

    // From the start to the main menu: the title is skipped with Return, and
    // a new player (no profile yet) types a name first.
    void ReachMainMenu(const char* pszNewPlayer)
    {
        ASSERT_EQ(m_Game.Start(), 1);
        Note();
        ASSERT_TRUE(RunUntilScene("SCENE_TITLE", 30.0f)) << m_Game.GetSceneName();
        RunFor(1.5f);
        m_Game.PressKey(VKEY_RETURN);
        ASSERT_TRUE(RunUntil([&] { return m_Game.GetSceneName() != "SCENE_TITLE"; }, 30.0f));
        if (pszNewPlayer)
        {
            ASSERT_EQ(m_Game.GetSceneName(), "SCENE_SELECT_PROFILE");
            RunFor(0.3f);
            Type(pszNewPlayer);
            ASSERT_EQ(ClickWhenReady(SelectProfileScene::ID_NAME_OK, 5.0f), 1);
        }
        ASSERT_TRUE(RunUntilScene("SCENE_MAIN_MENU", 10.0f)) << m_Game.GetSceneName();
    }
    // The main menu's Play Game, then the button of a mode or of the replays;
    // on to the screen it leads to.
    void ChooseMode(int nChoice, const char* pszScreen = "SCENE_UPGRADEOPTION")
    {
        ASSERT_EQ(ClickWhenReady(MainMenuScene::ID_PLAY, 10.0f), 1);
        const int nButton = static_cast<int>(MainMenuScene::ID_MODE_BASE + static_cast<uint32_t>(nChoice + 1));
        ASSERT_EQ(ClickWhenReady(nButton, 10.0f), 1);
        ASSERT_TRUE(RunUntilScene(pszScreen, 10.0f)) << m_Game.GetSceneName();
    }

    ScratchFolder m_Scratch;
    int m_bLinked = 0;
    // Stopped before the folder goes: the game writes its files on the way out.
    GameJourney m_Game;
    std::vector<std::string> m_aVisited;
    std::function<void(GameJourneyTest&)> m_Hand;

    friend class BoardPlayer;
};

// The player at the board: presses every pop-up that holds the stage, and
// clicks a group now and then until nClicks groups are gone.
class BoardPlayer
{
public:
    explicit BoardPlayer(int nClicks) : m_nClicksLeft(nClicks) {}

    void operator()(GameJourneyTest& j)
    {
        PlayScene* pPlay = dynamic_cast<PlayScene*>(j.m_Game.GetScene());
        if (!pPlay || !pPlay->GetBoard() || --m_nWait > 0)
            return;
        m_nWait = 10;
        if (pPlay->IsPausing())
        {
            ImageDialogEx* pOpen = nullptr;
            if (pPlay->m_nOpenTutorialPopup >= 0 && pPlay->m_nOpenTutorialPopup < PlayScene::TUTORIAL_COUNT)
                pOpen = pPlay->m_pTutorialPopupIn[pPlay->m_nOpenTutorialPopup];
            else if (pPlay->m_nOpenAchievementPopup >= 0 &&
                     pPlay->m_nOpenAchievementPopup < PlayScene::POPUP_ACHIEVEMENTS)
                pOpen = pPlay->m_pAchievementPopupIn[pPlay->m_nOpenAchievementPopup];
            if (pOpen && pOpen->IsEnabled())
                j.m_Game.ClickWindow(pOpen);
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
                    m_nWait = 120;
                    return;
                }
            }
    }

private:
    int m_nClicksLeft;
    int m_nWait = 0;
};

// A player who has played before: a folder and the last player's name.
void AddKnownPlayer(const char* pszName)
{
    fs::create_directories(std::string("profile/") + pszName);
    FileWriter writer;
    ASSERT_EQ(writer.Open("profile\\nplay.dat", 256, 0), 1);
    WriteString(writer, pszName);
    ASSERT_EQ(writer.Close(), 1);
}
}

TEST_F(GameJourneyTest, ANewPlayersClassicGameEndsInTheHighScoresWithTheNameEntered)
{
    WriteScores({50, 40, 3, 2, 1});
    ReachMainMenu("Journey");
    ChooseMode(GAME_MODE_CLASSIC);

    ASSERT_EQ(ClickWhenReady(UpgradeOptionScene::ID_PLAY, 10.0f), 1);
    ASSERT_TRUE(RunUntilScene("SCENE_PLAY_ZELVORA", 5.0f));
    m_Hand = (BoardPlayer(3));
    // Three groups, then the gauge runs dry.
    ASSERT_TRUE(RunUntilScene("SCENE_SHOW_RESULT", STAGE_SECONDS)) << m_Game.GetSceneName();
    m_Hand = nullptr;
    const int nScore = Data()->m_nLastSummaryScore;
    EXPECT_GE(nScore, 12) << "three groups of two or more";
    const std::string strFolder = ModeFolder(GAME_MODE_CLASSIC);
    EXPECT_TRUE(fs::exists(strFolder + "LastGame.Opt"));
    EXPECT_FALSE(fs::exists(strFolder + "Replay.Opt")) << "a game over is never taken for a cleared stage";
    EXPECT_FALSE(fs::exists(strFolder + "Current.Opt"));

    // The result shows what the stage earned and leads to the high scores.
    ShowResultScene* pResult = dynamic_cast<ShowResultScene*>(m_Game.GetScene());
    ASSERT_NE(pResult, nullptr);
    ASSERT_NE(pResult->m_pResultText, nullptr);
    EXPECT_EQ(pResult->m_pResultText->m_strText,
              String("Stage Score : ") + String(nScore, 10) + "\nMoney : " + String(pResult->m_Gain.GetMoney(), 10) +
                  "\nSummary : " + String(nScore, 10));
    EXPECT_EQ(Data()->m_bHighScoreEntry, 1);
    ASSERT_EQ(ClickWhenReady(ShowResultScene::ID_OK, 5.0f), 1);
    ASSERT_TRUE(RunUntilScene("SCENE_HIGH_SCORE", 5.0f)) << m_Game.GetSceneName();

    // The name entry is offered; the name typed takes the row the score earns.
    HighScoreScene* pHigh = dynamic_cast<HighScoreScene*>(m_Game.GetScene());
    ASSERT_NE(pHigh, nullptr);
    ASSERT_NE(pHigh->m_pNameDialog, nullptr);
    EXPECT_TRUE(pHigh->m_pNameDialog->IsVisible());
    RunFor(0.3f);
    Type("Winner");
    RunFor(1.0f);
    ASSERT_EQ(ClickWhenReady(HighScoreScene::ID_OK, 5.0f), 1);
    RunFor(0.3f);
    EXPECT_FALSE(pHigh->m_pNameDialog->IsVisible());
    const int nRow = nScore > 50 ? 0 : nScore > 40 ? 1 : 2;
    ASSERT_EQ(pHigh->m_aClassicNames.GetCount(), 5);
    EXPECT_EQ(pHigh->m_aClassicNames[nRow], "Winner");
    EXPECT_EQ(pHigh->m_aClassicScores[nRow], nScore);
    EXPECT_EQ(pHigh->m_aClassicNames[4], "DDD") << "the last row drops out";
    ASSERT_EQ(ClickWhenReady(HighScoreScene::ID_BACK, 5.0f), 1);
    ASSERT_TRUE(RunUntilScene("SCENE_MAIN_MENU", 5.0f)) << m_Game.GetSceneName();
    RunFor(0.5f);

    const std::vector<std::string> aExpected = {"SCENE_LOAD",        "SCENE_TITLE",       "SCENE_SELECT_PROFILE",
                                                "SCENE_MAIN_MENU",   "SCENE_UPGRADEOPTION", "SCENE_PLAY_ZELVORA",
                                                "SCENE_SHOW_RESULT", "SCENE_HIGH_SCORE",  "SCENE_MAIN_MENU"};
    EXPECT_EQ(m_aVisited, aExpected);
    // The log keeps the same way, the stage's play screen included.
    EXPECT_EQ(LoggedVisits(), aExpected);
    // The table went to the file with the new row.
    const std::string strScores = ScratchFolder::ReadBytes("Data/hscore.dat");
    EXPECT_NE(strScores.find("Winner"), std::string::npos);
    EXPECT_FALSE(mediatest::LogContains("Error : no scene is named"));
}

TEST_F(GameJourneyTest, AClearedStageGoesThroughTheResultAndTheShopToTheNextStage)
{
    AddKnownPlayer("Again");
    ReachMainMenu(nullptr);
    ChooseMode(GAME_MODE_RELAX);
    ASSERT_EQ(ClickWhenReady(UpgradeOptionScene::ID_PLAY, 10.0f), 1);
    ASSERT_TRUE(RunUntilScene("SCENE_PLAY_ZELVORA", 5.0f));
    m_Hand = (BoardPlayer(2));
    ASSERT_TRUE(RunUntilScene("SCENE_SHOW_RESULT", STAGE_SECONDS)) << m_Game.GetSceneName();
    m_Hand = nullptr;
    const std::string strFolder = ModeFolder(GAME_MODE_RELAX);
    ASSERT_TRUE(fs::exists(strFolder + "Replay.Opt"));

    // Saved as a replay under a typed name; the save leaves for the shop.
    ASSERT_EQ(ClickWhenReady(ShowResultScene::ID_SAVE_REPLAY, 5.0f), 1);
    RunFor(0.2f);
    Type("First");
    RunFor(0.6f);
    ASSERT_EQ(ClickWhenReady(ShowResultScene::ID_SAVE, 5.0f), 1);
    ASSERT_TRUE(RunUntilScene("SCENE_UPGRADEOPTION", 5.0f)) << m_Game.GetSceneName();
    EXPECT_EQ(ScratchFolder::ReadBytes("Replay/First.RP"), ScratchFolder::ReadBytes(strFolder + "Replay.Opt"));

    UpgradeOptionScene* pShop = dynamic_cast<UpgradeOptionScene*>(m_Game.GetScene());
    ASSERT_NE(pShop, nullptr);
    EXPECT_EQ(pShop->m_Progress.GetStage(), 1) << "the next stage";
    ASSERT_EQ(ClickWhenReady(UpgradeOptionScene::ID_PLAY, 10.0f), 1);
    ASSERT_TRUE(RunUntilScene("SCENE_PLAY_ZELVORA", 5.0f));
    RunFor(1.0f);
    PlayScene* pPlay = dynamic_cast<PlayScene*>(m_Game.GetScene());
    ASSERT_NE(pPlay, nullptr);
    EXPECT_EQ(pPlay->m_Progress.GetStage(), 1);

    const std::vector<std::string> aExpected = {"SCENE_LOAD",         "SCENE_TITLE",         "SCENE_MAIN_MENU",
                                                "SCENE_UPGRADEOPTION", "SCENE_PLAY_ZELVORA",  "SCENE_SHOW_RESULT",
                                                "SCENE_UPGRADEOPTION", "SCENE_PLAY_ZELVORA"};
    EXPECT_EQ(m_aVisited, aExpected);
    GameProgress saved;
    ASSERT_EQ(saved.LoadFromFile(String((strFolder + "Current.Opt").c_str())), 1);
    EXPECT_EQ(saved.GetStage(), 1);
}

TEST_F(GameJourneyTest, TheMainMenusHighScoresAndReplaysOpenTheirScreensAndComeBack)
{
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
    ReachMainMenu(nullptr);

    ASSERT_EQ(ClickWhenReady(MainMenuScene::ID_HIGH_SCORE, 10.0f), 1);
    ASSERT_TRUE(RunUntilScene("SCENE_HIGH_SCORE", 5.0f)) << m_Game.GetSceneName();
    HighScoreScene* pHigh = dynamic_cast<HighScoreScene*>(m_Game.GetScene());
    ASSERT_NE(pHigh, nullptr);
    EXPECT_FALSE(pHigh->m_pNameDialog->IsVisible()) << "looking only";
    ASSERT_EQ(ClickWhenReady(HighScoreScene::ID_BACK, 5.0f), 1);
    ASSERT_TRUE(RunUntilScene("SCENE_MAIN_MENU", 5.0f)) << m_Game.GetSceneName();
    EXPECT_EQ(ScratchFolder::ReadBytes("Data/hscore.dat").size(), 118u) << "the default tables";

    ChooseMode(MainMenuScene::CHOICE_REPLAY_LIST, "SCENE_LOAD_REPLAY");
    LoadReplayScene* pReplays = dynamic_cast<LoadReplayScene*>(m_Game.GetScene());
    ASSERT_NE(pReplays, nullptr);
    ASSERT_NE(pReplays->m_pReplayList, nullptr);
    ASSERT_EQ(pReplays->m_pReplayList->GetItemCount(), 1);
    EXPECT_EQ(pReplays->m_pReplayList->GetItemText(0), "Old");
    EXPECT_EQ(pReplays->m_pNameEdit->m_strText, "Old");
    // A replay with no frames plays nothing and comes back to the list.
    ASSERT_EQ(ClickWhenReady(LoadReplayScene::ID_VIEW, 5.0f), 1);
    ASSERT_TRUE(RunUntilScene("SCENE_PLAY_ZELVORA_REPLAYANYFILE", 5.0f)) << m_Game.GetSceneName();
    ASSERT_TRUE(RunUntilScene("SCENE_LOAD_REPLAY", 10.0f)) << m_Game.GetSceneName();
    ASSERT_EQ(ClickWhenReady(LoadReplayScene::ID_CANCEL, 5.0f), 1);
    ASSERT_TRUE(RunUntilScene("SCENE_MAIN_MENU", 5.0f)) << m_Game.GetSceneName();

    const std::vector<std::string> aExpected = {
        "SCENE_LOAD",        "SCENE_TITLE",     "SCENE_MAIN_MENU", "SCENE_HIGH_SCORE",
        "SCENE_MAIN_MENU",   "SCENE_LOAD_REPLAY", "SCENE_PLAY_ZELVORA_REPLAYANYFILE", "SCENE_LOAD_REPLAY",
        "SCENE_MAIN_MENU"};
    EXPECT_EQ(m_aVisited, aExpected);
    EXPECT_EQ(LoggedVisits(), aExpected) << "the viewed replay too";
}
