/*
 * Drives the upgrade shop through the files it reads and writes. A test picks the game mode, puts
 * a record or raw bytes into that mode's folder, calls Enter, steps Update until the slide-in is
 * over, sends events, and calls Leave, which saves the record for the test to load back. The mode
 * has to be set before Enter, because it selects the folder. The scene shares mode, sound, cursor
 * and input with the tests through m_pData. Loops that visit the shop repeatedly empty
 * m_strNextScene themselves, so that a name from one pass is not taken for the result of the next.
 */
#include "scenes/UpgradeOptionScene.h"

#include "tests/scenes/SceneTestHost.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/PackedFileReader.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "game/GameApp.h"
#include "game/GameMode.h"
#include "game/play/StageBounds.h"
#include "gui/GuiEventCode.h"
#include "gui/Label.h"

#include <initializer_list>
#include <string>


namespace
{
namespace fs = std::filesystem;

// Seconds of scene time per Update, so twenty steps make one second.
const float kStep = 0.05f;

// The record's values as the shop sells them.
struct Stock
{
    // Counts from 0, while the button names the next level: 0 is offered as "Upgrade Board1", and
    // 7 is the largest.
    int nBoard;
    int nAngels;
    int bCombo;
    // One flag per egg. An egg can be bought only when the one before it is owned, so {1, 1, 0, 0}
    // puts egg 2 on sale and keeps egg 3 locked.
    int aEggs[4];
    int nMoney;
};

class UpgradeOptionSceneTest : public SceneTestHost
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a missing data file is
        // reported here and not as a null pointer later on.
        ASSERT_TRUE(fs::exists(fs::path(VZ_RUN_DIR) / "Data" / "UpgradeOption.kvp"))
            << "no generated shop in " << VZ_RUN_DIR;
        m_pScene = AddScene<UpgradeOptionScene>("SCENE_UPGRADEOPTION");
        MakePlayer("ALICE");
    }

    // The folder comes back with its separator at the end, which is why file names are appended to
    // it directly.
    std::string ModeFolder(int nMode) { return m_pData->GetModeDirectory(nMode).GetBuffer(); }
    std::string SavedGamePath(int nMode) { return ModeFolder(nMode) + "Current.Opt"; }
    // The path as the disk has it.
    static std::string OnDisk(std::string s)
    {
        // The game builds its paths with backslashes. Its own file classes are given them as they
        // are, but the ScratchFolder helpers need the slashes of the real path.
        for (char& c : s)
        {
            if (c == '\\')
                c = '/';
        }
        return s;
    }

    // Replaces the mode's saved game with a sound record. It has to run before Enter, which reads
    // the file, and after the Leave of an earlier visit, which would write over it. The ASSERT
    // ends only this helper, so after a failed save the calling test still goes on.
    void SaveRecord(int nMode, const Stock& s, int nStage = 0, int nScore = 0)
    {
        GameProgress record;
        record.SetMode(nMode);
        record.SetBoardLevel(s.nBoard);
        record.SetAngelCount(s.nAngels);
        record.SetComboShot(s.bCombo);
        for (int i = 0; i < 4; ++i)
            record.SetEggUpgrade(i, s.aEggs[i]);
        record.SetMoney(s.nMoney);
        record.SetStage(nStage);
        record.SetSummaryScore(nScore);
        ASSERT_EQ(record.SaveToFile(SavedGamePath(nMode).c_str()), 1);
    }

    // The unpacked size of the saved game; -1 when it does not open.
    int SavedGameSize(int nMode)
    {
        PackedFileReader reader;
        if (!reader.Open(SavedGamePath(nMode).c_str(), 1048576))
            return -1;
        return static_cast<int>(reader.GetSize());
    }

    // Hands the event straight to the scene, past the pointer and the enabled state of the button.
    // That lets a test click a disabled button and see whether the handler checks the limit and
    // the money on its own.
    void Click(int nID) { m_pScene->OnEvent(nID, EVENT_BUTTON_CLICK, 0, 0); }

    void RunIn()
    {
        // The bound of 40 steps, two seconds, keeps a slide-in that never ends from hanging the
        // test; the check below then fails instead.
        for (int i = 0; i < 40 && m_pScene->m_fSlideIn < 1.0f; ++i)
            m_pScene->Update(kStep, 0);
        // One more step with the slide at its end, so that the scene has had a frame in which to
        // enable itself.
        m_pScene->Update(kStep, 0);
        ASSERT_TRUE(m_pScene->IsEnabled());
    }

    // Steps until the scene names its next scene; "" when it never does.
    std::string RunOut() { return RunUntilNextScene(m_pScene, kStep, 100); }

    std::string TextOf(int nID)
    {
        Window* p = FindControl(m_pScene, nID);
        // The marker differs from an empty text, so a control that is not there cannot pass for
        // one that is blank.
        return p ? p->m_strText.GetBuffer() : "<missing>";
    }
    int EnabledOf(int nID)
    {
        // Its own state: the whole shop is disabled while it slides.
        Window* p = FindControl(m_pScene, nID);
        // A missing control gives -1, which matches neither 0 nor 1 in the tables.
        return p ? p->m_bEnabled : -1;
    }

    UpgradeOptionScene* m_pScene = nullptr;
};
}

// A first visit in Classic or Relax creates the record and shows it.
TEST_F(UpgradeOptionSceneTest, ANewGameCreatesItsRecordAndShowsTheShop)
{
    // The modes keep their records in separate folders, so the second pass is a first visit as
    // well.
    for (const int nMode : {GAME_MODE_CLASSIC, GAME_MODE_RELAX})
    {
        SCOPED_TRACE(nMode);
        m_pData->m_nGameMode = nMode;
        // The fractions are there to be lost: Enter cuts 100.7 to 100 and 200.2 to 200, and Leave
        // hands the whole numbers back to m_vCursor.
        m_pData->m_vCursor = Vector2(100.7f, 200.2f);
        ASSERT_EQ(m_pScene->Enter(), 1);
        EXPECT_EQ(m_pScene->m_bNewGame, 1);
        EXPECT_EQ(m_pScene->m_bResumed, 0);
        EXPECT_TRUE(m_pScene->m_strNextScene.IsEmpty());
        EXPECT_EQ(m_pScene->m_ptCursor.x, 100);
        EXPECT_EQ(m_pScene->m_ptCursor.y, 200);
        // 92 bytes is the size by which the shop tells its own record from a stage left early. A
        // change to the record's layout has to be followed in the tests below that use 91, 92 and
        // 93.
        EXPECT_EQ(SavedGameSize(nMode), 92);
        GameProgress saved;
        ASSERT_EQ(saved.LoadFromFile(SavedGamePath(nMode).c_str()), 1);
        EXPECT_EQ(saved.GetMode(), nMode);
        EXPECT_EQ(saved.GetMoney(), 7000);
        EXPECT_EQ(saved.GetBoardLevel(), 0);

        // The enabled column does not depend on the money: with 7,000 the angel at 15,000 can
        // still be clicked. What disables a button here is a missing requirement, such as the egg
        // before it, an angel for the auto play or a replay to show.
        const struct
        {
            int nID;
            const char* pszText;
            int bEnabled;
        } expected[] = {
            {UpgradeOptionScene::ID_MONEY, "7,000", 0},
            {UpgradeOptionScene::ID_SUMMARY_SCORE, "0", 0},
            {UpgradeOptionScene::ID_BOARD, "Upgrade Board1 ( 7,000 ) ", 1},
            {UpgradeOptionScene::ID_ANGEL, "Buy Angelegg1 ( 15,000 ) ", 1},
            {UpgradeOptionScene::ID_COMBO, "Buy Combo Shot ( 200,000 ) ", 1},
            {UpgradeOptionScene::ID_EGG_BASE + 0, "Upgrade Egg  ( 500,000 ) ", 1},
            {UpgradeOptionScene::ID_EGG_BASE + 1, "Cannot Upgrade Egg", 0},
            {UpgradeOptionScene::ID_EGG_BASE + 2, "Cannot Upgrade Egg", 0},
            {UpgradeOptionScene::ID_EGG_BASE + 3, "Cannot Upgrade Egg", 0},
            {UpgradeOptionScene::ID_AUTO_PLAY, "Angelegg Work For Me", 0},
            {UpgradeOptionScene::ID_LAST_REPLAY, "Show Me Lastgame", 0},
            {UpgradeOptionScene::ID_PLAY, "Play Game Now", 1},
            {UpgradeOptionScene::ID_EXIT, "Exit", 1},
            {UpgradeOptionScene::ID_HELP, "Welcome to Glimmet", 1},
        };
        for (const auto& e : expected)
        {
            EXPECT_EQ(TextOf(e.nID), e.pszText) << std::hex << e.nID;
            EXPECT_EQ(EnabledOf(e.nID), e.bEnabled) << std::hex << e.nID;
        }
        // The stage box comes first among the dialog's texts.
        Window* pDialog = m_pScene->GetChild(0);
        // The cast in the next line is unchecked, so the dialog has to prove itself a container
        // first.
        ASSERT_TRUE(pDialog->IsContainer());
        // The record counts stages from 0 and the shop shows one more, so a new game reads as
        // stage 1.
        EXPECT_STREQ(static_cast<WindowContainerVZ*>(pDialog)->GetChild(1)->m_strText.GetBuffer(), "Stage 1   ");
        EXPECT_FALSE(m_pScene->IsEnabled()) << "nothing reacts during the slide-in";

        // Every button has its picture and place in the generated data.
        for (const int nID : std::initializer_list<int>{UpgradeOptionScene::ID_EXIT, UpgradeOptionScene::ID_PLAY,
                              UpgradeOptionScene::ID_AUTO_PLAY, UpgradeOptionScene::ID_LAST_REPLAY,
                              UpgradeOptionScene::ID_BOARD, UpgradeOptionScene::ID_ANGEL, UpgradeOptionScene::ID_COMBO,
                              UpgradeOptionScene::ID_EGG_BASE, UpgradeOptionScene::ID_EGG_BASE + 3})
        {
            Window* p = FindControl(m_pScene, nID);
            ASSERT_NE(p, nullptr);
            EXPECT_GT(p->m_nWidth, 0) << std::hex << nID;
            EXPECT_GT(p->m_nHeight, 0) << std::hex << nID;
            EXPECT_TRUE(p->m_nX != 0 || p->m_nY != 0) << std::hex << nID << " left unplaced";
        }

        ASSERT_EQ(m_pScene->Render(), 1);
        // Render has to restore each device state it saved; one left on the stack would carry over
        // into whatever is drawn next.
        EXPECT_TRUE(m_pData->m_Device.IsStateStackEmpty());
        m_pScene->Leave();
        // Leave takes the controls out of the scene and Enter builds them again, so a pointer from
        // FindControl or GetChild must not be used beyond this point.
        EXPECT_EQ(m_pScene->GetChildCount(), 0);
        EXPECT_EQ(m_pData->m_vCursor.x, 100.0f);
        EXPECT_EQ(m_pData->m_vCursor.y, 200.0f);
        m_pScene->m_strNextScene.Empty();

        // The next visit shows the saved record, no longer a new game.
        ASSERT_EQ(m_pScene->Enter(), 1);
        EXPECT_EQ(m_pScene->m_bNewGame, 0);
        // The start money is still there, so the second visit loaded the record and did not hand
        // out a new one.
        EXPECT_EQ(m_pScene->m_Progress.GetMoney(), 7000);
        m_pScene->Leave();
    }
}

// A new short game never shows the shop: its record is made and play starts.
TEST_F(UpgradeOptionSceneTest, ANewShortGameGoesStraightToPlay)
{
    m_pData->m_nGameMode = GAME_MODE_SHORTGAME;
    ASSERT_EQ(m_pScene->Enter(), 1);
    EXPECT_STREQ(m_pScene->m_strNextScene.GetBuffer(), "SCENE_PLAY_ZELVORA");
    // A stage left early leads to the same scene, so only this flag tells a fresh short game from
    // a resumed one.
    EXPECT_EQ(m_pScene->m_bResumed, 0);
    m_pScene->Leave();
    GameProgress saved;
    ASSERT_EQ(saved.LoadFromFile(SavedGamePath(GAME_MODE_SHORTGAME).c_str()), 1);
    EXPECT_EQ(saved.GetMode(), GAME_MODE_SHORTGAME);
    // The short game starts with the largest board and, below, the four eggs upgraded, but with no
    // money and no angels.
    EXPECT_EQ(saved.GetBoardLevel(), 7);
    EXPECT_EQ(saved.GetMoney(), 0);
    EXPECT_EQ(saved.GetAngelCount(), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(saved.GetEggUpgrade(i), 1) << i;
}

// A saved game of any size but the record's is a stage left early: play
// takes it at once and the shop leaves the file as it was.
TEST_F(UpgradeOptionSceneTest, ASavedMidStageGameHandsOverAtOnceAndStaysUntouched)
{
    m_pData->m_nGameMode = GAME_MODE_CLASSIC;
    // 91 and 93 sit on either side of the record's 92 bytes, so a test for "at least" or "at most"
    // would fail on one of them. Size 0 covers a file that exists but is empty.
    for (const size_t nBytes : {size_t(0), size_t(5), size_t(91), size_t(93), size_t(4000)})
    {
        SCOPED_TRACE(nBytes);
        std::string strBytes(nBytes, '\0');
        // Gives the bytes 3, 10, 17 and so on, so that a file which was cleared, shifted or
        // rewritten no longer compares equal.
        for (size_t i = 0; i < nBytes; ++i)
            strBytes[i] = static_cast<char>(i * 7 + 3);
        ScratchFolder::WriteBytes(OnDisk(SavedGamePath(GAME_MODE_CLASSIC)), strBytes);
        ASSERT_EQ(m_pScene->Enter(), 1);
        EXPECT_STREQ(m_pScene->m_strNextScene.GetBuffer(), "SCENE_PLAY_ZELVORA");
        EXPECT_EQ(m_pScene->m_bResumed, 1);
        EXPECT_EQ(m_pScene->m_bNewGame, 0);
        // The scene has already named its successor, but a frame may still be stepped and drawn
        // before it is left, and that has to work without a shop on show.
        m_pScene->Update(kStep, 0);
        ASSERT_EQ(m_pScene->Render(), 1);
        m_pScene->Leave();
        m_pScene->m_strNextScene.Empty();
        // Compared after Leave, which normally saves the record: for a resumed game it must write
        // nothing, or the player's stage would be lost.
        EXPECT_EQ(ScratchFolder::ReadBytes(OnDisk(SavedGamePath(GAME_MODE_CLASSIC))), strBytes);
    }
}

// A record of the right size that fails its check reads as zeros with its
// mode, and is shown and saved as it reads: never a crash, never negative.
TEST_F(UpgradeOptionSceneTest, ADamagedRecordIsShownAsZeros)
{
    m_pData->m_nGameMode = GAME_MODE_RELAX;
    // The values are well away from zero, so zeros on the screen can only come from the failed
    // check and not from what was stored.
    SaveRecord(GAME_MODE_RELAX, Stock{3, 2, 1, {1, 1, 0, 0}, 123456}, 4, 999);
    PackedFileReader reader;
    ASSERT_EQ(reader.Open(SavedGamePath(GAME_MODE_RELAX).c_str(), 1048576), 1);
    std::string strRecord(92, '\0');
    ASSERT_EQ(reader.Read(&strRecord[0], 92), 92u);
    reader.Close();
    // XOR with a value other than zero is sure to change the byte, whatever it held. The length
    // stays 92, so the file is still taken for a record and not for a stage left early.
    strRecord[20] = static_cast<char>(strRecord[20] ^ 0x5A);
    ScratchFolder::WriteBytes(OnDisk(SavedGamePath(GAME_MODE_RELAX)), strRecord);

    ASSERT_EQ(m_pScene->Enter(), 1);
    EXPECT_TRUE(m_pScene->m_strNextScene.IsEmpty());
    EXPECT_EQ(m_pScene->m_bResumed, 0);
    EXPECT_EQ(TextOf(UpgradeOptionScene::ID_MONEY), "0");
    EXPECT_EQ(TextOf(UpgradeOptionScene::ID_BOARD), "Upgrade Board1 ( 7,000 ) ");
    RunIn();
    // The board costs 7,000 and the damaged record reads as no money, so the click must leave both
    // money and level at zero.
    Click(UpgradeOptionScene::ID_BOARD);
    EXPECT_EQ(m_pScene->m_Progress.GetMoney(), 0);
    EXPECT_EQ(m_pScene->m_Progress.GetBoardLevel(), 0);
    m_pScene->Leave();
    GameProgress saved;
    ASSERT_EQ(saved.LoadFromFile(SavedGamePath(GAME_MODE_RELAX).c_str()), 1);
    EXPECT_EQ(saved.IsValid(), 1) << "Leave writes a sound record";
    EXPECT_EQ(saved.GetMode(), GAME_MODE_RELAX);
    EXPECT_EQ(saved.GetMoney(), 0);
}

// A stage the game never reaches makes the record a damaged one: the next
// stage would be no number.
TEST_F(UpgradeOptionSceneTest, AStageBeyondTheLastIsADamagedRecord)
{
    // Adding one to 2147483647 would overflow an int, and -1 lies below the first stage.
    // STAGE_MAX_STAGE itself is still valid and is shown as 2000000001, so the limit is inclusive.
    const struct
    {
        int nStage;
        int bDamaged;
        const char* pszShown;
    } cases[] = {{2147483647, 1, "Stage 1   "}, {-1, 1, "Stage 1   "}, {STAGE_MAX_STAGE, 0, "Stage 2000000001   "}};
    m_pData->m_nGameMode = GAME_MODE_RELAX;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nStage);
        // The log keeps growing over the passes, so only the difference counts: one new line for a
        // damaged record, none for a good one.
        const int nLinesBefore = testlog::CountOccurrences(mediatest::ReadLog(), "Error : game record");
        SaveRecord(GAME_MODE_RELAX, Stock{3, 2, 1, {1, 1, 0, 0}, 123456}, c.nStage, 999);
        ASSERT_EQ(m_pScene->Enter(), 1);
        EXPECT_EQ(nLinesBefore + c.bDamaged,
                  testlog::CountOccurrences(mediatest::ReadLog(), "Error : game record"));
        Window* pDialog = m_pScene->GetChild(0);
        EXPECT_STREQ(static_cast<WindowContainerVZ*>(pDialog)->GetChild(1)->m_strText.GetBuffer(), c.pszShown);
        // The mode survives the damage while money and board level fall back to zero.
        EXPECT_EQ(m_pScene->m_Progress.GetMode(), GAME_MODE_RELAX);
        EXPECT_EQ(m_pScene->m_Progress.GetMoney(), c.bDamaged ? 0 : 123456);
        EXPECT_EQ(m_pScene->m_Progress.GetBoardLevel(), c.bDamaged ? 0 : 3);
        m_pScene->Leave();
        m_pScene->m_strNextScene.Empty();
    }
}

// Each purchase: its price and its effect on the record, with enough money,
// without, and at the top.
TEST_F(UpgradeOptionSceneTest, PurchasesChargeTheirPriceOnlyBelowTheLimitAndWithTheMoney)
{
    const int B = UpgradeOptionScene::ID_BOARD;
    const int A = UpgradeOptionScene::ID_ANGEL;
    const int C = UpgradeOptionScene::ID_COMBO;
    const int E = UpgradeOptionScene::ID_EGG_BASE;
    // Each row gives the whole stock before and after one click, so a purchase that touches some
    // other value fails too. Having exactly the price is enough: 7000 buys the first board and
    // leaves 0, while 6999 buys nothing. 20001 less the 20,000 for the second board leaves 1. The
    // rows at and beyond the top have plenty of money, so only the limit can stop them.
    const struct
    {
        const char* pszName;
        Stock before;
        int nID;
        Stock after;
    } cases[] = {
        {"board 0 to 1", {0, 0, 0, {0, 0, 0, 0}, 7000}, B, {1, 0, 0, {0, 0, 0, 0}, 0}},
        {"board short by one", {0, 0, 0, {0, 0, 0, 0}, 6999}, B, {0, 0, 0, {0, 0, 0, 0}, 6999}},
        {"board 1 to 2", {1, 0, 0, {0, 0, 0, 0}, 20001}, B, {2, 0, 0, {0, 0, 0, 0}, 1}},
        {"board 2 to 3", {2, 0, 0, {0, 0, 0, 0}, 45000}, B, {3, 0, 0, {0, 0, 0, 0}, 0}},
        {"board 3 to 4", {3, 0, 0, {0, 0, 0, 0}, 90000}, B, {4, 0, 0, {0, 0, 0, 0}, 0}},
        {"board 4 to 5", {4, 0, 0, {0, 0, 0, 0}, 125000}, B, {5, 0, 0, {0, 0, 0, 0}, 0}},
        {"board 5 to 6", {5, 0, 0, {0, 0, 0, 0}, 900000}, B, {6, 0, 0, {0, 0, 0, 0}, 0}},
        {"board 6 to 7", {6, 0, 0, {0, 0, 0, 0}, 2500000}, B, {7, 0, 0, {0, 0, 0, 0}, 0}},
        {"board at the largest", {7, 0, 0, {0, 0, 0, 0}, 99000000}, B, {7, 0, 0, {0, 0, 0, 0}, 99000000}},
        {"board beyond the largest", {9, 0, 0, {0, 0, 0, 0}, 99000000}, B, {9, 0, 0, {0, 0, 0, 0}, 99000000}},
        {"first angel", {0, 0, 0, {0, 0, 0, 0}, 15000}, A, {0, 1, 0, {0, 0, 0, 0}, 0}},
        {"second angel", {0, 1, 0, {0, 0, 0, 0}, 60005}, A, {0, 2, 0, {0, 0, 0, 0}, 5}},
        {"third angel", {0, 2, 0, {0, 0, 0, 0}, 100000}, A, {0, 3, 0, {0, 0, 0, 0}, 0}},
        {"angel short", {0, 2, 0, {0, 0, 0, 0}, 99999}, A, {0, 2, 0, {0, 0, 0, 0}, 99999}},
        {"angels at the most", {0, 3, 0, {0, 0, 0, 0}, 99000000}, A, {0, 3, 0, {0, 0, 0, 0}, 99000000}},
        {"combo", {0, 0, 0, {0, 0, 0, 0}, 250000}, C, {0, 0, 1, {0, 0, 0, 0}, 50000}},
        {"combo short", {0, 0, 0, {0, 0, 0, 0}, 199999}, C, {0, 0, 0, {0, 0, 0, 0}, 199999}},
        {"combo owned", {0, 0, 1, {0, 0, 0, 0}, 99000000}, C, {0, 0, 1, {0, 0, 0, 0}, 99000000}},
        {"egg 0", {0, 0, 0, {0, 0, 0, 0}, 500000}, E + 0, {0, 0, 0, {1, 0, 0, 0}, 0}},
        {"egg 1", {0, 0, 0, {1, 0, 0, 0}, 2000000}, E + 1, {0, 0, 0, {1, 1, 0, 0}, 0}},
        {"egg 2", {0, 0, 0, {1, 1, 0, 0}, 4000000}, E + 2, {0, 0, 0, {1, 1, 1, 0}, 0}},
        {"egg 3", {0, 0, 0, {1, 1, 1, 0}, 6500000}, E + 3, {0, 0, 0, {1, 1, 1, 1}, 0}},
        {"egg 3 short", {0, 0, 0, {1, 1, 1, 0}, 6499999}, E + 3, {0, 0, 0, {1, 1, 1, 0}, 6499999}},
        {"egg upgraded", {0, 0, 0, {1, 0, 0, 0}, 99000000}, E + 0, {0, 0, 0, {1, 0, 0, 0}, 99000000}},
        {"negative money buys nothing", {0, 0, 0, {0, 0, 0, 0}, -5}, B, {0, 0, 0, {0, 0, 0, 0}, -5}},
        {"Play buys nothing", {0, 0, 0, {0, 0, 0, 0}, 99000000}, UpgradeOptionScene::ID_PLAY,
         {0, 0, 0, {0, 0, 0, 0}, 99000000}},
    };
    m_pData->m_nGameMode = GAME_MODE_CLASSIC;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Overwrites what the Leave of the previous row saved, so that the rows do not depend on
        // one another.
        SaveRecord(GAME_MODE_CLASSIC, c.before);
        ASSERT_EQ(m_pScene->Enter(), 1);
        RunIn();
        Click(c.nID);
        // Refers to the scene's live record, so it shows the purchase before anything is saved.
        const GameProgress& p = m_pScene->m_Progress;
        EXPECT_EQ(p.GetMoney(), c.after.nMoney);
        EXPECT_EQ(p.GetBoardLevel(), c.after.nBoard);
        EXPECT_EQ(p.GetAngelCount(), c.after.nAngels);
        EXPECT_EQ(p.GetComboShot(), c.after.bCombo);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(p.GetEggUpgrade(i), c.after.aEggs[i]) << "egg " << i;
        m_pScene->Leave();
        m_pScene->m_strNextScene.Empty();
        // Leave carries the purchase to the disk.
        GameProgress saved;
        // Loaded into a separate object, so the values can only come from the file and not from
        // the scene's memory.
        ASSERT_EQ(saved.LoadFromFile(SavedGamePath(GAME_MODE_CLASSIC).c_str()), 1);
        EXPECT_EQ(saved.GetMoney(), c.after.nMoney);
        EXPECT_EQ(saved.GetBoardLevel(), c.after.nBoard);
        EXPECT_EQ(saved.GetAngelCount(), c.after.nAngels);
    }
}

// The texts follow the record: the next price, the tops, the egg order.
TEST_F(UpgradeOptionSceneTest, ButtonTextsFollowTheRecord)
{
    m_pData->m_nGameMode = GAME_MODE_CLASSIC;
    SaveRecord(GAME_MODE_CLASSIC, Stock{0, 0, 0, {0, 0, 0, 0}, 7000}, 0, 0);
    ASSERT_EQ(m_pScene->Enter(), 1);
    RunIn();
    // Spends the whole 7,000. The button must then offer the second board at its own price at
    // once, without a new Enter.
    Click(UpgradeOptionScene::ID_BOARD);
    EXPECT_EQ(TextOf(UpgradeOptionScene::ID_BOARD), "Upgrade Board2 ( 20,000 ) ");
    EXPECT_EQ(TextOf(UpgradeOptionScene::ID_MONEY), "0");
    m_pScene->Leave();

    // Written only after Leave, which has just saved the first visit's record to the same file.
    SaveRecord(GAME_MODE_CLASSIC, Stock{7, 3, 1, {1, 1, 0, 0}, 1234567}, 11, 9876543);
    ASSERT_EQ(m_pScene->Enter(), 1);
    // Eggs 0 and 1 are owned, so egg 2 is on sale for 4,000,000 and egg 3 still waits for it. The
    // auto play is enabled now that there are angels to do the work.
    const struct
    {
        int nID;
        const char* pszText;
        int bEnabled;
    } expected[] = {
        {UpgradeOptionScene::ID_BOARD, "Maximum Board Size", 0},
        {UpgradeOptionScene::ID_ANGEL, "Maximum Angelegg", 0},
        {UpgradeOptionScene::ID_COMBO, "You Have Combo Shot", 0},
        {UpgradeOptionScene::ID_EGG_BASE + 0, "Upgraded Egg", 0},
        {UpgradeOptionScene::ID_EGG_BASE + 1, "Upgraded Egg", 0},
        {UpgradeOptionScene::ID_EGG_BASE + 2, "Upgrade Egg  ( 4,000,000 ) ", 1},
        {UpgradeOptionScene::ID_EGG_BASE + 3, "Cannot Upgrade Egg", 0},
        {UpgradeOptionScene::ID_AUTO_PLAY, "Angelegg Work For Me", 1},
        {UpgradeOptionScene::ID_MONEY, "1,234,567", 0},
        {UpgradeOptionScene::ID_SUMMARY_SCORE, "9,876,543", 0},
    };
    for (const auto& e : expected)
    {
        EXPECT_EQ(TextOf(e.nID), e.pszText) << std::hex << e.nID;
        EXPECT_EQ(EnabledOf(e.nID), e.bEnabled) << std::hex << e.nID;
    }
    Window* pDialog = m_pScene->GetChild(0);
    EXPECT_STREQ(static_cast<WindowContainerVZ*>(pDialog)->GetChild(1)->m_strText.GetBuffer(), "Stage 12   ");
    // Three angels owned: three figures, drawn without upsetting the device.
    const Sprite* pAngels = m_pScene->m_ShopSet.FindSprite("BOTSHOW");
    ASSERT_NE(pAngels, nullptr);
    ASSERT_NE(pAngels->GetAction(0), nullptr);
    EXPECT_EQ(pAngels->GetAction(0)->GetLayerCount(), 3);
    ASSERT_EQ(m_pScene->Render(), 1);
    EXPECT_TRUE(m_pData->m_Device.IsStateStackEmpty());
    m_pScene->Leave();
}

// Each leaving button names its scene once the slide-out has run a little
// over a second; the first click disables the shop, so a second is impossible.
TEST_F(UpgradeOptionSceneTest, LeavingButtonsNameTheirScenesAfterTheSlideOut)
{
    // No record is saved beforehand: the first pass creates it and the others load it. It has
    // neither an angel nor a replay, so two of these buttons are disabled in the shop, and the
    // direct Click reaches the handler all the same.
    const struct
    {
        int nID;
        const char* pszScene;
    } cases[] = {
        {UpgradeOptionScene::ID_PLAY, "SCENE_PLAY_ZELVORA"},
        {UpgradeOptionScene::ID_AUTO_PLAY, "SCENE_PLAY_ZELVORA_SCREENSAVER"},
        {UpgradeOptionScene::ID_LAST_REPLAY, "SCENE_PLAY_ZELVORA_REPLAY"},
        {UpgradeOptionScene::ID_EXIT, "SCENE_MAIN_MENU"},
    };
    m_pData->m_nGameMode = GAME_MODE_CLASSIC;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszScene);
        ASSERT_EQ(m_pScene->Enter(), 1);
        RunIn();
        Click(c.nID);
        // The click itself starts the slide-out, before any further Update.
        EXPECT_GT(m_pScene->m_fSlideOut, 0.0f);
        float fRun = 0.0f;
        // 19 steps of 0.05 s make 0.95 s, just short of the end of the slide-out, so the scene
        // must not have named its successor yet.
        for (int i = 0; i < 19; ++i)
        {
            m_pScene->Update(kStep, 0);
            fRun += kStep;
        }
        EXPECT_FALSE(m_pScene->IsEnabled());
        EXPECT_TRUE(m_pScene->m_strNextScene.IsEmpty()) << "still sliding after " << fRun << " s";
        // Draws the shop in the middle of the slide-out, a different path from the open shop drawn
        // in the other tests.
        ASSERT_EQ(m_pScene->Render(), 1);
        EXPECT_TRUE(m_pData->m_Device.IsStateStackEmpty());
        EXPECT_EQ(RunOut(), c.pszScene);
        m_pScene->Leave();
        m_pScene->m_strNextScene.Empty();
    }
}

// A real pointer click reaches the Play button only once the slide-in is over.
TEST_F(UpgradeOptionSceneTest, APointerClickDuringTheSlideInDoesNothing)
{
    m_pData->m_nGameMode = GAME_MODE_CLASSIC;
    ASSERT_EQ(m_pScene->Enter(), 1);
    Window* pPlay = FindControl(m_pScene, UpgradeOptionScene::ID_PLAY);
    ASSERT_NE(pPlay, nullptr);
    // Taken once, before the slide-in has run, and used for both clicks. That works because the
    // slide does not change the position by which the button is hit.
    const Point centre = Centre(pPlay);
    InputState& input = m_pData->m_InputState;
    // Sends the move, the press and the release in separate steps, as a real click arrives. Each
    // event is cleared after its step, or the next Update would see it a second time.
    auto ClickThere = [&]() {
        input.m_aMouse[MOUSE_MOVE] = SetEvent(centre);
        m_pScene->Update(kStep, 0);
        input.m_aMouse[MOUSE_MOVE].bSet = 0;
        input.m_aMouse[MOUSE_LBUTTON_DOWN] = SetEvent(centre);
        m_pScene->Update(kStep, 0);
        input.m_aMouse[MOUSE_LBUTTON_DOWN].bSet = 0;
        input.m_aMouse[MOUSE_LBUTTON_UP] = SetEvent(centre);
        m_pScene->Update(kStep, 0);
        input.m_aMouse[MOUSE_LBUTTON_UP].bSet = 0;
    };
    ClickThere();
    // The three steps cover only 0.15 s, so the shop is still sliding in and disabled; a slide-out
    // of zero means that the click was not taken.
    EXPECT_EQ(m_pScene->m_fSlideOut, 0.0f);
    EXPECT_EQ(m_pScene->m_ptCursor.x, centre.x) << "the cursor follows the pointer all the same";
    RunIn();
    ClickThere();
    EXPECT_GT(m_pScene->m_fSlideOut, 0.0f);
    EXPECT_EQ(RunOut(), "SCENE_PLAY_ZELVORA");
    m_pScene->Leave();
}

// The last-game button is there only with a replay record in the mode folder.
TEST_F(UpgradeOptionSceneTest, TheLastGameButtonNeedsAReplayRecord)
{
    m_pData->m_nGameMode = GAME_MODE_CLASSIC;
    ASSERT_EQ(m_pScene->Enter(), 1);
    EXPECT_EQ(EnabledOf(UpgradeOptionScene::ID_LAST_REPLAY), 0);
    m_pScene->Leave();
    GameProgress replay;
    replay.SetMode(GAME_MODE_CLASSIC);
    // A plain record under the replay's name is enough for the button. Enter looks for the file on
    // each visit, so it has to be in place before the next one.
    ASSERT_EQ(replay.SaveToFile((ModeFolder(GAME_MODE_CLASSIC) + "Replay.Opt").c_str()), 1);
    ASSERT_EQ(m_pScene->Enter(), 1);
    EXPECT_EQ(EnabledOf(UpgradeOptionScene::ID_LAST_REPLAY), 1);
    m_pScene->Leave();
}

// Hovering writes the help line and plays the hover effect; every click on a
// shop button plays the click, bought or not.
TEST_F(UpgradeOptionSceneTest, HelpTextsAndSounds)
{
    ASSERT_EQ(InitSound(nullptr), 1);
    // Effect 0 is played on hovering and effect 1 on clicking; the checks below rely on these
    // indexes.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(m_pData->m_aSounds[i].Load(GameApp::GetSoundFile(i)), 1);
    ASSERT_EQ(m_pData->m_aMusic[2].Load(GameApp::GetMusicFile(2)), 1);
    m_pData->m_nGameMode = GAME_MODE_CLASSIC;
    ASSERT_EQ(m_pScene->Enter(), 1);
    EXPECT_EQ(m_pData->m_aMusic[2].IsPlaying(), 1);
    RunIn();
    const struct
    {
        int nID;
        const char* pszHelp;
    } helps[] = {
        {UpgradeOptionScene::ID_PLAY, "Play Game"},
        {UpgradeOptionScene::ID_AUTO_PLAY, "Angelegg Auto Play"},
        {UpgradeOptionScene::ID_LAST_REPLAY, "Show your replay last game"},
        {UpgradeOptionScene::ID_EXIT, "Back to Main Menu"},
        {UpgradeOptionScene::ID_BOARD, "Increase table size"},
        {UpgradeOptionScene::ID_ANGEL, "Help you to collect egg"},
        {UpgradeOptionScene::ID_COMBO, "Use combo get more score"},
        {UpgradeOptionScene::ID_EGG_BASE + 0, "Increase Glimmet Level 1"},
        {UpgradeOptionScene::ID_EGG_BASE + 3, "Increase Glimmet Level 4"},
    };
    for (const auto& h : helps)
    {
        // Silences the effect of the row before, so that IsPlaying can only be true because of
        // this event.
        m_pData->m_aSounds[0].Stop();
        m_pScene->OnEvent(h.nID, EVENT_MOUSEENTER, 0, 0);
        EXPECT_EQ(TextOf(UpgradeOptionScene::ID_HELP), h.pszHelp);
        EXPECT_EQ(m_pData->m_aSounds[0].IsPlaying(), 1) << h.pszHelp;
    }
    // Leaving a control keeps the text; other ids change nothing.
    m_pScene->OnEvent(UpgradeOptionScene::ID_BOARD, EVENT_MOUSELEAVE, 0, 0);
    // The money label is no button, so entering it must not replace the help text that the last
    // row left.
    m_pScene->OnEvent(UpgradeOptionScene::ID_MONEY, EVENT_MOUSEENTER, 0, 0);
    EXPECT_EQ(TextOf(UpgradeOptionScene::ID_HELP), "Increase Glimmet Level 4");

    // A purchase, then the same click without the money: both click.
    for (const int nExpectMoney : {0, 0})
    {
        m_pData->m_aSounds[1].Stop();
        Click(UpgradeOptionScene::ID_BOARD);
        EXPECT_EQ(m_pData->m_aSounds[1].IsPlaying(), 1);
        EXPECT_EQ(m_pScene->m_Progress.GetMoney(), nExpectMoney);
    }
    EXPECT_EQ(m_pScene->m_Progress.GetBoardLevel(), 1);
    m_pData->m_aSounds[1].Stop();
    m_pScene->OnEvent(UpgradeOptionScene::ID_MONEY, EVENT_BUTTON_CLICK, 0, 0);
    EXPECT_EQ(m_pData->m_aSounds[1].IsPlaying(), 0) << "not a shop button";
    m_pScene->Leave();
    EXPECT_EQ(m_pData->m_aMusic[2].IsPlaying(), 0);

    // The switch is read both on Enter, for the music, and on each hover, for the effect.
    m_pData->m_bSoundOn = 0;
    ASSERT_EQ(m_pScene->Enter(), 1);
    EXPECT_EQ(m_pData->m_aMusic[2].IsPlaying(), 0);
    // The last hover's effect may still sound: only a new one counts.
    m_pData->m_aSounds[0].Stop();
    m_pScene->OnEvent(UpgradeOptionScene::ID_PLAY, EVENT_MOUSEENTER, 0, 0);
    EXPECT_EQ(m_pData->m_aSounds[0].IsPlaying(), 0);
    m_pScene->Leave();
    // The sounds and the music belong to m_pData, so they are released before the sound system is
    // shut down. Nothing after this line may use m_pData.
    m_pData.reset();
    ShutdownSound();
}

// A mode folder that cannot hold the new record ends the game. A plain file
// in the folder's place stops the write whatever the rights of the user.
TEST_F(UpgradeOptionSceneTest, ANewRecordThatCannotBeWrittenEndsTheGame)
{
    m_pData->m_nGameMode = GAME_MODE_RELAX;
    // The folder's name is taken by a file, so the game can neither create the folder nor write a
    // record into it.
    ScratchFolder::WriteBytes("profile/ALICE/Relax_Mode", "not a folder");
    ASSERT_EQ(m_pScene->Enter(), 1);
    EXPECT_STREQ(m_pScene->m_strNextScene.GetBuffer(), "Exit");
    // The scene has to bear a frame between the failed Enter and Leave, although it has no record
    // to show.
    m_pScene->Update(kStep, 0);
    ASSERT_EQ(m_pScene->Render(), 1);
    m_pScene->Leave();
    // Neither the failed save nor Leave may replace the file that stands in the way.
    EXPECT_EQ(ScratchFolder::ReadBytes("profile/ALICE/Relax_Mode"), "not a folder");
}

// The generated data holds every sprite the shop asks for: its background
// with the three phases, the cursor, the board with its place, each button
// image and the optional greeting and angel figures.
TEST_F(UpgradeOptionSceneTest, TheGeneratedDataHoldsEverySpriteTheShopNames)
{
    m_pData->m_nGameMode = GAME_MODE_CLASSIC;
    ASSERT_EQ(m_pScene->Enter(), 1);
    ASSERT_NE(m_pScene->m_pBackground, nullptr);
    EXPECT_GE(m_pScene->m_pBackground->GetActionCount(), 3) << "slide-in, open and slide-out";
    ASSERT_NE(m_pScene->m_pCursor, nullptr);
    EXPECT_NE(m_pScene->m_pCursor->GetAction(0), nullptr);
    // FindSprite gives null for a name the set does not hold, so each missing sprite is reported
    // by name and the loop goes on to the rest.
    for (const char* pszName :
         {"DLG", "POSITION", "BTN_EXIT_NORMAL", "BTN_EXIT_OVER", "BTN_EXIT_CLICK", "BTN_PLAY_NORMAL", "BTN_PLAY_OVER",
          "BTN_PLAY_CLICK", "BTN_UPGRADE_NORMAL", "BTN_UPGRADE_OVER", "BTN_UPGRADE_CLICK", "INTRO", "BOTSHOW"})
        EXPECT_NE(m_pScene->m_ShopSet.FindSprite(pszName), nullptr) << pszName;
    const Sprite* pPlaces = m_pScene->m_ShopSet.FindSprite("POSITION");
    ASSERT_NE(pPlaces, nullptr);
    ASSERT_NE(pPlaces->FindAction("POSITION"), nullptr);
    // Eleven is also the number of the shop's buttons: exit, play, auto play and last replay, then
    // board, angel and combo, then four eggs.
    EXPECT_EQ(pPlaces->FindAction("POSITION")->GetLayerCount(), 11);
    // The board is placed on the screen and big enough for the help line.
    Window* pDialog = m_pScene->GetChild(0);
    // A sum above zero rules out a dialog left at the origin.
    EXPECT_GT(pDialog->m_nX + pDialog->m_nY, 0);
    // The board must be at least 614 wide. Together with the right edge of 640 checked next, this
    // leaves m_nX at most 26.
    EXPECT_GE(pDialog->m_nWidth, 334 + 280);
    EXPECT_LE(pDialog->m_nX + pDialog->m_nWidth, 640);
    EXPECT_LE(pDialog->m_nY + pDialog->m_nHeight, 480);
    m_pScene->Leave();
}
