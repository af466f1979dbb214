/*
 * Checks what a stage pays and which records it leaves on disk, both when its time or gauge runs
 * out and when the player quits early. The tests write a progress record, enter a scene built on
 * it and drive that scene frame by frame. Totals are compared while the scene is still entered,
 * files after Leave has written them. Setting the clock and the board's score directly spares the
 * cases a full stage of play. Keys go through the fixture's shared input state, so one pressed in
 * a case has to be let go before the next case starts.
 */
#include "gui/GuiEventCode.h"
#include "tests/game/play/PlaySceneFixture.h"

namespace
{
const int ID_YES = 0x8001;

class PlaySceneStageEndTest : public PlaySceneTest
{
protected:
    // Escape, then Yes in the quit dialog: the player leaves for the main menu.
    void QuitThroughTheDialog(PlayScene& scene)
    {
        // The scene takes the key in during a frame, so a Frame has to run between the press and
        // the check of the quit request. A failed ASSERT returns from this helper alone, and the
        // calling test runs on.
        m_Share->m_InputState.SetKeyDown(KEY_SLOT_RAW_ESCAPE);
        Frame(scene, 0.05f);
        m_Share->m_InputState.SetKeyUp(KEY_SLOT_RAW_ESCAPE);
        ASSERT_EQ(1, scene.m_bQuitRequested);
        scene.OnEvent(ID_YES, EVENT_BUTTON_CLICK, 0, 0);
        ASSERT_STREQ("SCENE_MAIN_MENU", scene.m_strNextScene.GetBuffer());
    }
    GameProgress ReadRecord(int nMode, const char* pszFile)
    {
        // Read takes the progress record from the front of the bytes, so this serves the bare
        // 92-byte files as well as the longer ones. A function that returns a value can't use
        // ASSERT, hence the EXPECT.
        const std::vector<unsigned char> bytes = ReadUnpacked(nMode, pszFile);
        GameProgress progress;
        MemoryInputStream in(bytes);
        EXPECT_EQ(1, progress.Read(in)) << pszFile;
        return progress;
    }
};

// End held past the stage's end delays the result screen, never the pay:
// leaving meanwhile keeps what the stage earned.
TEST_F(PlaySceneStageEndTest, AStageEndedWithEndHeldIsPaidOnceAndLeavingKeepsThePay)
{
    const struct
    {
        const char* pszName;
        int nMode;
        int nStage;
        float fHoldUntil;
        int bQuit;        // left through the quit dialog, else End let go
        int bGameOver;    // the gauge ran out
        // A stage that ends on time moves the record on, 3 to 4; a game over leaves it at 70.
        int nPaidStage;   // the record's stage afterwards
    } cases[] = {
        {"time over, then quit", GAME_MODE_RELAX, 3, 311.0f, 1, 0, 4},
        {"time over, then End let go", GAME_MODE_CLASSIC, 3, 311.0f, 0, 0, 4},
        {"game over, then quit", GAME_MODE_CLASSIC, 70, 20.0f, 1, 1, 70},
        {"game over, End held past the time, then let go", GAME_MODE_CLASSIC, 70, 311.0f, 0, 1, 70},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Three of the cases play Classic in the same folder. A "LastGame.Opt" or "Replay.Opt"
        // left by one of them would upset the Exists checks of the next.
        std::filesystem::remove_all(DiskFolder(c.nMode));
        ProgressSetup setup;
        setup.nMode = c.nMode;
        setup.nStage = c.nStage; // stage 70: a full gauge lasts 10 s
        setup.nMoney = 1000;
        setup.nSummary = 1000;
        WriteProgress(setup);
        TestPlayScene scene;
        EnterScene(scene, c.nMode);
        RunUntil(scene, 6.0f);
        SetBoardScore(*scene.GetBoard(), 5000);
        // End has to be down before the stage can end, or the result screen would already be
        // chosen when the checks below run.
        m_Share->m_InputState.SetKeyDown(KEY_SLOT_RAW_END);
        if (c.bGameOver)
            RunUntil(scene, 20.0f, 0.1f);
        else
        {
            // Straight to the last seconds of the play time.
            scene.m_fClock = 300.0f;
            RunWithGauge(scene, 305.0f);
        }
        RunUntil(scene, c.fHoldUntil, 0.1f);
        EXPECT_EQ(c.bGameOver, scene.m_fGauge <= 0.0f ? 1 : 0);
        EXPECT_TRUE(scene.m_strNextScene.IsEmpty()) << "End held: no result screen yet";
        // The pay is in while End is still held: 1000 + 5000. Waiting for the result screen to add
        // it would lose it when the player quits here.
        EXPECT_EQ(6000, scene.m_Progress.GetMoney());
        EXPECT_EQ(c.nPaidStage, scene.m_Progress.GetStage());
        // The played stage counts, not the one moved on to. Stage 3 gives 1000 + 8 × 5000 / 5 =
        // 9000, stage 70 gives 1000 + 75 × 5000 / 5 = 76000.
        EXPECT_EQ(1000 + (c.nStage + 5) * 5000 / 5, m_Share->m_nLastSummaryScore);

        if (c.bQuit)
            QuitThroughTheDialog(scene);
        else
        {
            m_Share->m_InputState.SetKeyUp(KEY_SLOT_RAW_END);
            Frame(scene, 0.05f);
            EXPECT_STREQ("SCENE_SHOW_RESULT", scene.m_strNextScene.GetBuffer());
        }
        // In the quit cases End is still down at this point; left so, it would hold up the end of
        // the next case's stage.
        m_Share->m_InputState.SetKeyUp(KEY_SLOT_RAW_END);
        // Paid once, however long the stage waited.
        EXPECT_EQ(6000, scene.m_Progress.GetMoney());
        scene.Leave();

        if (c.bGameOver)
        {
            // The game is over whatever the clock says: only its last stage stays.
            EXPECT_FALSE(Exists(c.nMode, "Current.Opt"));
            EXPECT_FALSE(Exists(c.nMode, "Replay.Opt"));
            EXPECT_GT(ReadUnpacked(c.nMode, "LastGame.Opt").size(), 92u);
            EXPECT_EQ(6000, ReadRecord(c.nMode, "LastGame.Opt").GetMoney());
        }
        else
        {
            // 92 bytes are the progress record alone. The stage is finished, so nothing of it is
            // kept to resume, and the next entry begins the following stage.
            const std::vector<unsigned char> current = ReadUnpacked(c.nMode, "Current.Opt");
            ASSERT_EQ(92u, current.size());
            const GameProgress saved = ReadRecord(c.nMode, "Current.Opt");
            EXPECT_EQ(6000, saved.GetMoney());
            EXPECT_EQ(c.nPaidStage, saved.GetStage());
            EXPECT_GT(ReadUnpacked(c.nMode, "Replay.Opt").size(), 92u);
            EXPECT_FALSE(Exists(c.nMode, "LastGame.Opt"));
        }
    }
}

// (stage + 5) × score overflows 32 bits long before the capped summary does.
TEST_F(PlaySceneStageEndTest, StageEndSumsMoneyAndSummaryInWideArithmetic)
{
    // In the first row 5 × 1000000000 passes 2^32; wrapped, it would leave 705032704 and a summary
    // of 141006540. In the fourth, 1500000000 + 1000000000 is too large for a signed 32-bit int
    // before the cap brings it to 2000000000.
    const struct
    {
        int nStage;
        unsigned int nScore;
        int nMoney;
        int nSummary;
        int nExpectedMoney;
        int nExpectedSummary;
    } cases[] = {
        {0, 1000000000u, 0, 0, 1000000000, 1000000000},
        {4, 500000000u, 0, 0, 500000000, 900000000},
        {5, 300000000u, 0, 7, 300000000, 600000007},
        {0, 1000000000u, 1500000000, 1500000000, 2000000000, 2000000000},
        {10, 2000000000u, 2000000000, 2000000000, 2000000000, 2000000000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "stage " << c.nStage << ", score " << c.nScore);
        ProgressSetup setup;
        setup.nMode = GAME_MODE_RELAX;
        setup.nStage = c.nStage;
        setup.nMoney = c.nMoney;
        setup.nSummary = c.nSummary;
        WriteProgress(setup);
        TestPlayScene scene;
        EnterScene(scene, GAME_MODE_RELAX);
        RunUntil(scene, 6.0f);
        SetBoardScore(*scene.GetBoard(), c.nScore);
        scene.m_fClock = 309.0f;
        RunUntil(scene, 311.0f, 0.1f);
        ASSERT_STREQ("SCENE_SHOW_RESULT", scene.m_strNextScene.GetBuffer());
        EXPECT_EQ(c.nExpectedMoney, scene.m_Progress.GetMoney());
        EXPECT_EQ(c.nExpectedSummary, scene.m_Progress.GetSummaryScore());
        EXPECT_EQ(c.nExpectedSummary, m_Share->m_nLastSummaryScore);
        scene.Leave();
    }
}

// A ShortGame left early resumes from "Current.Opt" but keeps no replay of
// the stage: "Replay.Opt" is the last stage of Classic and Relax only.
TEST_F(PlaySceneStageEndTest, LeavingEarlyWritesTheReplayOnlyInClassicAndRelax)
{
    const struct
    {
        int nMode;
        int bReplayWritten;
    } cases[] = {{GAME_MODE_CLASSIC, 1}, {GAME_MODE_RELAX, 1}, {GAME_MODE_SHORTGAME, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nMode);
        for (int bOldReplay : {0, 1})
        {
            std::filesystem::remove_all(DiskFolder(c.nMode));
            ProgressSetup setup;
            setup.nMode = c.nMode;
            WriteProgress(setup);
            if (bOldReplay)
                WriteProgress(setup, "Replay.Opt");
            // A missing file reads as empty bytes, so the comparison after Leave holds for both
            // values of bOldReplay; Exists is checked besides to tell a missing file from an empty
            // one.
            const std::vector<unsigned char> oldReplay = ReadUnpacked(c.nMode, "Replay.Opt");
            TestPlayScene scene;
            EnterScene(scene, c.nMode);
            RunUntil(scene, 7.0f);
            QuitThroughTheDialog(scene);
            // Taken before Leave, as the files must hold the stage exactly as it stood when the
            // player quit.
            const std::vector<unsigned char> state = SaveStateBytes(scene);
            scene.Leave();

            EXPECT_EQ(state, ReadUnpacked(c.nMode, "Current.Opt"));
            if (c.bReplayWritten)
                EXPECT_EQ(state, ReadUnpacked(c.nMode, "Replay.Opt"));
            else
            {
                EXPECT_EQ(bOldReplay, static_cast<int>(Exists(c.nMode, "Replay.Opt")));
                EXPECT_EQ(oldReplay, ReadUnpacked(c.nMode, "Replay.Opt"));
            }
            EXPECT_FALSE(Exists(c.nMode, "LastGame.Opt"));
        }
    }
}
}
