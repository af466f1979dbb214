/*
 * Drives a stage frame by frame and checks how its update treats the clock, input, gauge, score,
 * angels, sound cues and frame records. The stage clock ties the tests together: input counts from
 * 2.5 s, play begins at 5 s and ends at 305 s under the basic 300 s limit, and the stage is over
 * past 310 s. A progress record is written first because the scene starts from it; Leave then
 * writes the files that some tests read back. Two scene subclasses add a cue log and an Exit
 * button where a test needs them.
 */
#include "gui/Button.h"
#include "gui/GuiEventCode.h"
#include "tests/game/BoardFixture.h"
#include "tests/game/play/PlaySceneFixture.h"

#include <utility>

namespace
{
// Records each cue with the stage clock it was asked for at.
class CueScene : public TestPlayScene
{
public:
    int PlaySound(int nSoundId) override
    {
        // The time comes from the current frame's record, or is -1 before there is one, which lies
        // outside each window the cue test checks.
        m_Cues.push_back(std::make_pair(nSoundId, GetFrame() ? GetFrame()->GetTime() : -1.0f));
        return TestPlayScene::PlaySound(nSoundId);
    }
    std::vector<std::pair<int, float>> m_Cues;
};

TEST_F(PlaySceneTest, InputIsRecordedFromHalfTheReadyTimeAndTheBoardSlidesIn)
{
    // Relax has no gauge drain, so the stage can run past 300 s without being refilled.
    ProgressSetup setup;
    setup.nMode = GAME_MODE_RELAX;
    WriteProgress(setup);
    TestPlayScene scene;
    EnterScene(scene, GAME_MODE_RELAX);
    // Columns × cell width = 276 on the smallest board.
    const struct
    {
        float t;
        int nOriginX;
        float fSlide; // the decorations' slide: one limit's width per second
    } origins[] = {{0.5f, -539, 150.0f},  {1.0f, -539, 0.0f},   {2.9f, -539, 0.0f},   {4.0f, 66, 0.0f},
                   {5.5f, 107, 0.0f},     {300.0f, 107, 0.0f},  {306.0f, 66, 0.0f},   {308.0f, -539, 0.0f},
                   {309.5f, -539, 150.0f}};
    // A scene that was never entered has to answer as well, with no slide.
    EXPECT_EQ(0.0f, TestPlayScene().GetFieldSlideOffset().x);
    for (const auto& o : origins)
    {
        SCOPED_TRACE(o.t);
        // Stopping short of t leaves the last step to the Frame below. If that step comes out
        // smaller than the least one allowed, the clock lands slightly past t, which the 0.003
        // tolerance covers.
        RunUntil(scene, o.t - 0.1f, 0.1f);
        // Step onto t (a step is never below 0.002 s).
        Frame(scene, o.t - scene.m_fClock);
        EXPECT_NEAR(o.t, scene.m_fClock, 0.003f);
        EXPECT_NEAR(static_cast<float>(o.nOriginX), scene.m_vBoardOrigin.x, 2.0f);
        EXPECT_EQ(92.0f, scene.m_vBoardOrigin.y);
        EXPECT_NEAR(o.fSlide, scene.GetFieldSlideOffset().x, 1.0f);
        EXPECT_EQ(0.0f, scene.GetFieldSlideOffset().y);
    }
    scene.Leave();
}

TEST_F(PlaySceneTest, ClicksOutsideTheInputPhaseCarryNoFlagsAndEarlyClicksMissTheBoard)
{
    WriteProgress(ProgressSetup());
    TestPlayScene scene;
    EnterScene(scene, GAME_MODE_RELAX);
    // Input counts from half the ready time, 2.5 s. This click falls just before it, and the
    // ASSERT on the frame's time keeps a change of step size from moving it across.
    RunUntil(scene, 2.35f);
    MouseEvent(MOUSE_LBUTTON_DOWN, 200, 200);
    Frame(scene, 0.05f);
    ASSERT_LT(scene.GetFrame()->GetTime(), 2.5f);
    EXPECT_EQ(0u, scene.GetFrame()->GetPacked() & FrameRecord::FLAG_BITS);
    // The cursor is recorded even while the button flags are held back.
    EXPECT_EQ(200, scene.GetFrame()->GetCursorX());

    RunUntil(scene, 2.6f);
    MouseEvent(MOUSE_LBUTTON_DOWN, 200, 200);
    Frame(scene, 0.05f);
    EXPECT_EQ(1, scene.GetFrame()->IsButtonDown());
    EXPECT_EQ(1, scene.GetFrame()->IsButtonHeld());
    // The flags are set now, but the board still waits outside the screen: from x -539 and 276
    // wide it ends at -263, far from a click at 200.
    EXPECT_EQ(0, scene.GetBoard()->GetScore());
    EXPECT_EQ(0, scene.m_nClickEggCount);

    // Once the board is in, a click on a group scores.
    RunUntil(scene, 6.0f);
    int cx = 0, cy = 0;
    ASSERT_TRUE(FindGroup(scene, &cx, &cy));
    // Read before the click, which takes the group off the board.
    const int nGroup = scene.GetBoard()->GroupSizeAt(cx, cy);
    ClickCell(scene, cx, cy);
    Frame(scene, 0.05f);
    EXPECT_EQ(nGroup, scene.m_nClickEggCount);
    EXPECT_GT(scene.GetBoard()->GetScore(), 0);
    EXPECT_EQ(0.0f, scene.m_fPopupTimer);
    EXPECT_FALSE(scene.m_strPointsText.IsEmpty());
    scene.Leave();
}

TEST_F(PlaySceneTest, GaugeDrainsOnlyInClassicPlayTime)
{
    // A full gauge lasts 800 / (stage + 10) seconds: 80 s at stage 0, 20 s at stage 30. Ten
    // seconds of play therefore leave 0.875 and 0.5. The other rows use stage 30 too, where a
    // drain would show most.
    const struct
    {
        const char* pszName;
        int nMode;
        int nStage;
        int bScreensaver;
        float fExpected; // after 10 s of play time
    } cases[] = {
        {"classic stage 0", GAME_MODE_CLASSIC, 0, 0, 1.0f - 10.0f / 80.0f},
        {"classic stage 30", GAME_MODE_CLASSIC, 30, 0, 1.0f - 10.0f / 20.0f},
        {"relax", GAME_MODE_RELAX, 30, 0, 1.0f},
        {"short game", GAME_MODE_SHORTGAME, 30, 0, 1.0f},
        {"auto-play", GAME_MODE_CLASSIC, 30, 1, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        ProgressSetup setup;
        setup.nMode = c.nMode;
        setup.nStage = c.nStage;
        WriteProgress(setup);
        TestPlayScene scene;
        scene.m_bScreensaver = c.bScreensaver;
        EnterScene(scene, c.nMode);
        // Small steps up to 4.99 keep the step that crosses 5 s from starting much too early, as
        // its whole length is drained.
        RunUntil(scene, 4.99f, 0.01f);
        EXPECT_EQ(1.0f, scene.m_fGauge);
        RunUntil(scene, 15.0f, 0.1f);
        // When the run has already passed 15 s the difference is negative and the least step is
        // taken instead. At stage 30 an extra 0.1 s costs 0.1 / 20 = 0.005, which the tolerance of
        // 0.006 allows for.
        Frame(scene, 15.0f - scene.m_fClock);
        // The step that crosses the ready time drains whole.
        EXPECT_NEAR(c.fExpected, scene.m_fGauge, 0.006f);
        scene.Leave();
    }
}

TEST_F(PlaySceneTest, ClicksRefillTheGaugeByTheShareOfTheBoard)
{
    // Out of 36 cells, 28 is under four fifths and earns no multiplier, 29 is over it and earns 2,
    // 33 is over nine tenths and earns 3. Clearing the board earns 7 and counts as perfect.
    const struct
    {
        int nGroup;
        const char* pszSuffix;
        int bPerfect;
    } cases[] = {{2, "", 0}, {28, "", 0}, {29, " x 2", 0}, {33, " x 3", 0}, {36, " x 7", 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nGroup);
        WriteProgress(ProgressSetup());
        TestPlayScene scene;
        EnterScene(scene, GAME_MODE_CLASSIC);
        RunUntil(scene, 6.0f);
        FillWithGroup(*scene.GetBoard(), 6, 6, c.nGroup);
        scene.m_fGauge = 0.2f;
        ClickCell(scene, 0, 0);
        Frame(scene, 0.05f);
        EXPECT_EQ(c.nGroup, scene.m_nClickEggCount);
        const float r = static_cast<float>(c.nGroup) / 36.0f;
        // The click's own frame drains 0.05 / 80 before the refill is added. For 2 eggs r is
        // 0.0556, so the gauge goes from 0.2 to about 0.2339. For 33 eggs the sum is about 1.085
        // and is capped; draining after the cap would leave 0.999375 and fail.
        const float fExpected = c.bPerfect ? 1.0f : 0.2f - 0.05f / 80.0f + 0.6f * r + 0.4f * r * r;
        EXPECT_NEAR(fExpected > 1.0f ? 1.0f : fExpected, scene.m_fGauge, 1e-5f);
        const std::string strText = scene.m_strPointsText.GetBuffer();
        const std::string strSuffix = c.pszSuffix;
        EXPECT_EQ(strSuffix, strText.substr(strText.size() - strSuffix.size()));
        // Needs at least one character in front of the suffix, as the index is unsigned and would
        // wrap on a shorter text.
        EXPECT_NE('x', strText[strText.size() - strSuffix.size() - 1]);
        EXPECT_EQ(c.bPerfect, scene.m_bPerfectThisClick);
        EXPECT_EQ(c.bPerfect, scene.m_nPerfectCount);
        // 0 is a colour like the others, so -1 is what marks a click that was not perfect.
        EXPECT_EQ(c.bPerfect ? 0 : -1, scene.m_nPerfectColour);
        // The next frame forgets the click.
        Frame(scene, 0.05f);
        EXPECT_EQ(0, scene.m_nClickEggCount);
        EXPECT_EQ(0, scene.m_bPerfectThisClick);
        scene.Leave();
    }
}

// A full gauge lasts 800 / (stage + 10) seconds, a share that integer
// division would round at these stages.
TEST_F(PlaySceneTest, GaugeDrainsAtItsStagesExactRate)
{
    // At each of these stages stage + 10 does not divide 800. The narrowest case is stage 7:
    // 0.2125 drained exactly against 0.2128 with 47 s for a full gauge, a difference the tolerance
    // of 1e-4 still tells apart.
    for (int nStage : {1, 2, 7})
    {
        SCOPED_TRACE(nStage);
        ProgressSetup setup;
        setup.nStage = nStage;
        WriteProgress(setup);
        TestPlayScene scene;
        EnterScene(scene, GAME_MODE_CLASSIC);
        RunUntil(scene, 6.0f);
        // Read a second into the play time, so that the step across the ready time, which drains
        // whole, is left out of the measured ten seconds.
        const float fStart = scene.m_fGauge;
        for (int i = 0; i < 200; ++i)
            Frame(scene, 0.05f);
        // 10 s: 0.1375 at stage 1, where 800 / 11 rounded down would drain 0.1389.
        const float fDrained = 10.0f * static_cast<float>(nStage + 10) / 800.0f;
        EXPECT_NEAR(fStart - fDrained, scene.m_fGauge, 1e-4f);
        scene.Leave();
    }
}

// An angel's hit frees the egg it takes at once: a click on that cell in the
// next frame, before the refill, finds no egg and removes nothing.
TEST_F(PlaySceneTest, AClickOnACellAnAngelHasJustEmptiedRemovesNothing)
{
    WriteProgress(ProgressSetup());
    TestPlayScene scene;
    EnterScene(scene, GAME_MODE_CLASSIC);
    RunUntil(scene, 6.0f);
    FillWithGroup(*scene.GetBoard(), 6, 6, 5);
    // The pointer rests on the group, so the board's selection holds it.
    const int x = static_cast<int>(scene.m_vBoardOrigin.x) + 23;
    const int y = static_cast<int>(scene.m_vBoardOrigin.y) + 23;
    MouseEvent(MOUSE_MOVE, x, y);
    Frame(scene, 0.05f);
    ASSERT_EQ(5, scene.GetBoard()->GetLastSelection(nullptr, nullptr));
    // The angel takes the egg under the pointer, as its own flight ends.
    String strText;
    // Hit empties the cell at once, while the selection made by the hover may still hold it. The
    // click that follows has to look at the cell again rather than trust that selection.
    ASSERT_NE(0, scene.GetBoard()->Hit(0, 0, &strText));
    ASSERT_EQ(nullptr, scene.GetBoard()->CellAt(0, 0));
    const int nScore = scene.GetBoard()->GetScore();
    MouseEvent(MOUSE_LBUTTON_DOWN, x, y);
    MouseEvent(MOUSE_LBUTTON_UP, x, y);
    Frame(scene, 0.05f);
    // The press is still recorded in the frame although it removes nothing, so the checks below
    // are about a click that did arrive.
    EXPECT_EQ(1, scene.GetFrame()->IsButtonDown());
    EXPECT_EQ(0, scene.m_nClickEggCount);
    EXPECT_EQ(nScore, scene.GetBoard()->GetScore());
    EXPECT_EQ(-1, scene.m_nPerfectColour);
    scene.Leave();
}

TEST_F(PlaySceneTest, ShortGameEarnsTimeAnglesAndTheComboShot)
{
    // Scores sit on and just under the steps. From 3500000 the limit is 660 s and grows by 60 s
    // for each further 1500000: 4999999 stays at 660, 5000000 gives 720, and 47000000 is 29 steps
    // on, 660 + 60 × 29 = 2400. Beyond that nothing is added, as the last row shows.
    const struct
    {
        unsigned int nScore;
        float fLimit;
        int nAngels;
        int bComboShot;
    } cases[] = {
        {999999, 300.0f, 0, 0},       {1000000, 480.0f, 0, 0},   {2000000, 600.0f, 0, 1},
        {2500000, 600.0f, 1, 1},      {3000000, 600.0f, 2, 1},   {3500000, 660.0f, 2, 1},
        {4999999, 660.0f, 2, 1},      {5000000, 720.0f, 2, 1},   {46999999, 2340.0f, 2, 1},
        {47000000, 2400.0f, 2, 1},    {2000000000, 2400.0f, 2, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nScore);
        ProgressSetup setup;
        setup.nMode = GAME_MODE_SHORTGAME;
        WriteProgress(setup);
        TestPlayScene scene;
        EnterScene(scene, GAME_MODE_SHORTGAME);
        RunUntil(scene, 6.0f);
        SetBoardScore(*scene.GetBoard(), c.nScore);
        Frame(scene, 0.05f);
        // One angel is earned per frame.
        EXPECT_EQ(c.nAngels > 0 ? 1 : 0, scene.m_nAngelCount);
        // The second frame is what earns the second angel of the rows with two, so the final
        // totals are read after it.
        Frame(scene, 0.05f);
        EXPECT_EQ(c.fLimit, scene.m_fTimeLimit);
        EXPECT_EQ(c.nAngels, scene.m_nAngelCount);
        EXPECT_EQ(c.nAngels, scene.m_Progress.GetAngelCount());
        EXPECT_EQ(c.bComboShot, scene.GetBoard()->m_bComboShot);
        EXPECT_EQ(c.bComboShot, scene.m_Progress.GetComboShot());
        if (c.nAngels)
        {
            ASSERT_NE(nullptr, scene.GetAngels());
            // Earned angels start awake and play at once.
            for (int i = 0; i < c.nAngels; ++i)
            {
                EXPECT_FALSE(scene.GetAngels()[i].IsSleeping());
                // Angels earned earlier have to learn of later ones: with two earned, both hold a
                // count of 2.
                EXPECT_EQ(c.nAngels, scene.GetAngels()[i].m_nCount);
            }
        }
        scene.Leave();
    }
}

TEST_F(PlaySceneTest, ShortGameLimitRisesInStepsAndNotAfterThePlayTime)
{
    ProgressSetup setup;
    setup.nMode = GAME_MODE_SHORTGAME;
    WriteProgress(setup);
    TestPlayScene scene;
    EnterScene(scene, GAME_MODE_SHORTGAME);
    RunUntil(scene, 6.0f);
    // One jump in score takes the limit from 300 past 480 to 600 in a single frame.
    SetBoardScore(*scene.GetBoard(), 2000000);
    Frame(scene, 0.05f);
    EXPECT_EQ(600.0f, scene.m_fTimeLimit);
    // An award restarts its own timer. The second timer has run on since the stage began, over 5
    // s, which shows that this award left it alone.
    EXPECT_LT(scene.m_fBonusTimers[0], 0.1f);
    EXPECT_GT(scene.m_fBonusTimers[1], 5.0f);
    // The highest limit: 660 + 60 × 29.
    SetBoardScore(*scene.GetBoard(), 47000000);
    Frame(scene, 0.05f);
    EXPECT_EQ(2400.0f, scene.m_fTimeLimit);
    EXPECT_LT(scene.m_fBonusTimers[2], 0.1f);
    scene.Leave();

    // Past the play time the score earns nothing more.
    WriteProgress(setup);
    TestPlayScene late;
    EnterScene(late, GAME_MODE_SHORTGAME);
    // 305.5 s is past the ready time plus the basic limit, 5 + 300. The score set next would be
    // worth a limit of 720 s during play.
    RunUntil(late, 305.5f, 0.1f);
    SetBoardScore(*late.GetBoard(), 5000000);
    Frame(late, 0.05f);
    EXPECT_EQ(300.0f, late.m_fTimeLimit);
    late.Leave();
}

TEST_F(PlaySceneTest, AStageEndsOnTimeWithMoneySummaryAndTheNextStage)
{
    // The capped row would reach 1999999000 + 5000 = 2000004000 and stops at 2000000000. A
    // finished ShortGame leaves just "LastGame.Opt", while Classic and Relax go on from
    // "Current.Opt" and keep a replay.
    const struct
    {
        const char* pszName;
        int nMode;
        int nMoney;
        int nExpectedMoney;
        int bCurrentRecord; // "Current.Opt" holds the 92-byte record afterwards
        int bReplay;
        int bLastGame;
    } cases[] = {
        {"classic", GAME_MODE_CLASSIC, 100, 100 + 5000, 1, 1, 0},
        {"relax", GAME_MODE_RELAX, 100, 100 + 5000, 1, 1, 0},
        {"money capped", GAME_MODE_RELAX, 1999999000, 2000000000, 1, 1, 0},
        {"short game", GAME_MODE_SHORTGAME, 100, 100 + 5000, 0, 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        ProgressSetup setup;
        setup.nMode = c.nMode;
        setup.nStage = 5;
        setup.nMoney = c.nMoney;
        setup.nSummary = 1000;
        WriteProgress(setup);
        TestPlayScene scene;
        EnterScene(scene, c.nMode);
        RunUntil(scene, 6.0f);
        // The ShortGame stays below its first time bonus.
        SetBoardScore(*scene.GetBoard(), 5000);
        RunWithGauge(scene, 309.9f);
        ASSERT_TRUE(scene.m_strNextScene.IsEmpty());
        // The End key held postpones the end; the stage records nothing
        // past the frame that ended it.
        m_Share->m_InputState.SetKeyDown(KEY_SLOT_RAW_END);
        RunUntil(scene, 310.0f, 0.1f);
        ASSERT_GT(scene.m_fClock, 310.0f);
        const int nFrames = scene.m_Frames.GetCount();
        const float fEndClock = scene.m_fClock;
        // Three more seconds of frames, during which neither the clock nor the record count may
        // move.
        for (int i = 0; i < 30; ++i)
            Frame(scene, 0.1f);
        EXPECT_TRUE(scene.m_strNextScene.IsEmpty());
        EXPECT_EQ(nFrames, scene.m_Frames.GetCount());
        EXPECT_EQ(fEndClock, scene.m_fClock);
        m_Share->m_InputState.SetKeyUp(KEY_SLOT_RAW_END);
        Frame(scene, 0.05f);
        EXPECT_STREQ("SCENE_SHOW_RESULT", scene.m_strNextScene.GetBuffer());
        EXPECT_EQ(c.nExpectedMoney, scene.m_Progress.GetMoney());
        // Summary: 1000 + (stage + 5) × score / 5.
        EXPECT_EQ(1000 + 10 * 5000 / 5, scene.m_Progress.GetSummaryScore());
        EXPECT_EQ(6, scene.m_Progress.GetStage());
        EXPECT_EQ(11000, m_Share->m_nLastSummaryScore);
        // Nothing is added twice while the scene waits for the switch.
        Frame(scene, 0.05f);
        EXPECT_EQ(c.nExpectedMoney, scene.m_Progress.GetMoney());
        scene.Leave();

        // A file that doesn't exist reads as 0 bytes, which is what the ShortGame row expects.
        EXPECT_EQ(c.bCurrentRecord ? 92u : 0u, ReadUnpacked(c.nMode, "Current.Opt").size());
        EXPECT_EQ(c.bCurrentRecord, static_cast<int>(Exists(c.nMode, "Current.Opt")));
        EXPECT_EQ(c.bReplay, static_cast<int>(Exists(c.nMode, "Replay.Opt")));
        EXPECT_EQ(c.bLastGame, static_cast<int>(Exists(c.nMode, "LastGame.Opt")));
        if (c.bCurrentRecord)
        {
            GameProgress saved;
            ASSERT_EQ(1, saved.LoadFromFile((Folder(c.nMode) + "Current.Opt").c_str()));
            EXPECT_EQ(6, saved.GetStage());
            EXPECT_EQ(c.nExpectedMoney, saved.GetMoney());
        }
        if (c.bLastGame)
        {
            const std::vector<unsigned char> bytes = ReadUnpacked(c.nMode, "LastGame.Opt");
            GameProgress last;
            MemoryInputStream in(bytes);
            ASSERT_EQ(1, last.Read(in));
            EXPECT_EQ(c.nExpectedMoney, last.GetMoney());
        }
        // Relax is played in two rows, and the later one must not find the files of the earlier.
        std::filesystem::remove_all(DiskFolder(c.nMode));
    }
}

// The stage count stops at the last stage the shop counts to, so the next
// stage it shows is still a number.
TEST_F(PlaySceneTest, TheStageCountStopsAtTheLastStage)
{
    // One row steps onto the last stage, the other starts there and must stay.
    const struct
    {
        int nStage;
        int nNext;
    } cases[] = {{STAGE_MAX_STAGE - 1, STAGE_MAX_STAGE}, {STAGE_MAX_STAGE, STAGE_MAX_STAGE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nStage);
        ProgressSetup setup;
        setup.nMode = GAME_MODE_RELAX;
        setup.nStage = c.nStage;
        WriteProgress(setup);
        TestPlayScene scene;
        EnterScene(scene, GAME_MODE_RELAX);
        RunUntil(scene, 6.0f);
        // Nearly all of the play time is skipped. This works here because Relax has no gauge that
        // would have to last.
        scene.m_fClock = 309.9f;
        RunUntil(scene, 320.0f);
        EXPECT_STREQ("SCENE_SHOW_RESULT", scene.m_strNextScene.GetBuffer());
        EXPECT_EQ(c.nNext, scene.m_Progress.GetStage());
        scene.Leave();
        GameProgress saved;
        ASSERT_EQ(1, saved.LoadFromFile((Folder(GAME_MODE_RELAX) + "Current.Opt").c_str()));
        EXPECT_EQ(c.nNext, saved.GetStage());
    }
}

TEST_F(PlaySceneTest, AnEmptyGaugeEndsAClassicGameAndLeavesOnlyTheLastGame)
{
    ProgressSetup setup;
    setup.nStage = 70; // a full gauge lasts 10 s
    setup.nMoney = 10;
    WriteProgress(setup);
    // An earlier stage's replay is dropped with the game.
    WriteProgress(setup, "Replay.Opt");
    TestPlayScene scene;
    EnterScene(scene, GAME_MODE_CLASSIC);
    RunUntil(scene, 6.0f);
    SetBoardScore(*scene.GetBoard(), 500);
    // The clock stops where the stage ended, near 5 + 10 = 15 s, so running towards 20 gives it
    // room without moving the value checked below.
    RunUntil(scene, 20.0f, 0.1f);
    EXPECT_STREQ("SCENE_SHOW_RESULT", scene.m_strNextScene.GetBuffer());
    EXPECT_EQ(0.0f, scene.m_fGauge);
    EXPECT_NEAR(15.0f, scene.m_fClock, 0.2f);
    // The game over still pays the stage: 10 + 500 money and 75 × 500 / 5 = 7500 summary. Only the
    // stage number stays, as this stage was not completed.
    EXPECT_EQ(510, scene.m_Progress.GetMoney());
    EXPECT_EQ(75 * 500 / 5, scene.m_Progress.GetSummaryScore());
    EXPECT_EQ(70, scene.m_Progress.GetStage());
    // Input stops with the gauge.
    MouseEvent(MOUSE_LBUTTON_DOWN, 200, 200);
    Frame(scene, 0.05f);
    EXPECT_EQ(0u, scene.GetFrame()->GetPacked() & FrameRecord::FLAG_BITS);
    scene.Leave();

    EXPECT_FALSE(Exists(GAME_MODE_CLASSIC, "Current.Opt"));
    EXPECT_FALSE(Exists(GAME_MODE_CLASSIC, "Replay.Opt"));
    const std::vector<unsigned char> bytes = ReadUnpacked(GAME_MODE_CLASSIC, "LastGame.Opt");
    // "LastGame.Opt" holds the stage behind the 92-byte progress record, so it must be longer than
    // the record alone.
    ASSERT_GT(bytes.size(), 92u);
    GameProgress last;
    MemoryInputStream in(bytes);
    ASSERT_EQ(1, last.Read(in));
    EXPECT_EQ(510, last.GetMoney());
}

TEST_F(PlaySceneTest, TimeCuesAreAskedForOnlyInsideTheirWindows)
{
    ProgressSetup setup;
    setup.nMode = GAME_MODE_RELAX;
    WriteProgress(setup);
    CueScene scene;
    EnterScene(scene, GAME_MODE_RELAX);
    // Steps of 0.05 s are short enough to land inside the narrowest windows, which are 0.1 s wide.
    RunUntil(scene, 311.0f, 0.05f);
    const struct
    {
        int nId;
        float fFrom;
        float fTo;
    } windows[] = {{6, 1.0f, 1.1f}, {12, 2.8f, 3.0f}, {7, 295.0f, 295.2f}, {13, 305.0f, 305.8f}, {16, 306.5f, 306.7f}};
    for (const auto& w : windows)
    {
        SCOPED_TRACE(w.nId);
        int nCount = 0;
        for (const auto& cue : scene.m_Cues)
            if (cue.first == w.nId)
            {
                ++nCount;
                EXPECT_GT(cue.second, w.fFrom);
                EXPECT_LT(cue.second, w.fTo);
            }
        // Several frames may fall inside one window and each may ask for the cue, so the count has
        // a lower bound only.
        EXPECT_GE(nCount, 1);
    }
    // Relax has no gauge warning.
    EXPECT_EQ(0, scene.CountSound(10));
    scene.Leave();
}

TEST_F(PlaySceneTest, EscapeHoldsTheStageWithoutRecordsOrClock)
{
    WriteProgress(ProgressSetup());
    TestPlayScene scene;
    EnterScene(scene, GAME_MODE_CLASSIC);
    RunUntil(scene, 7.0f);
    const int nFrames = scene.m_Frames.GetCount();
    const float fClock = scene.m_fClock;
    m_Share->m_InputState.SetKeyDown(KEY_SLOT_RAW_ESCAPE);
    // The key stays down for all ten frames: the request has to hold, not switch back and forth
    // with each frame.
    for (int i = 0; i < 10; ++i)
        Frame(scene, 0.05f);
    EXPECT_EQ(1, scene.m_bQuitRequested);
    EXPECT_EQ(nFrames, scene.m_Frames.GetCount());
    EXPECT_EQ(fClock, scene.m_fClock);
    // The sound timers run on while paused.
    EXPECT_GT(scene.m_fSoundTimers[0], 20.0f);
    // The cursor still follows the pointer.
    MouseEvent(MOUSE_MOVE, 321, 123);
    Frame(scene, 0.05f);
    EXPECT_EQ(321, scene.m_ptCursor.x);
    scene.Leave();
    // Left through the quit dialog with gauge: the stage resumes next time.
    EXPECT_GT(ReadUnpacked(GAME_MODE_CLASSIC, "Current.Opt").size(), 92u);
}

TEST_F(PlaySceneTest, AutoPlayKeepsOneRecordAndEndsOnlyOnInput)
{
    ProgressSetup setup;
    setup.nMoney = 50;
    setup.nAngels = 3;
    WriteProgress(setup);
    TestPlayScene scene;
    scene.m_bScreensaver = 1;
    EnterScene(scene, GAME_MODE_CLASSIC);
    // Well past 310 s, where an ordinary stage would have ended. The auto-play has to go on, with
    // its gauge full and its frames kept in a single record.
    RunUntil(scene, 320.0f, 0.1f);
    EXPECT_TRUE(scene.m_strNextScene.IsEmpty());
    EXPECT_EQ(1, scene.m_Frames.GetCount());
    EXPECT_EQ(1.0f, scene.m_fGauge);
    // The angels play all along.
    EXPECT_GT(scene.GetAngels()[2].m_fClock, 300.0f);
    SetBoardScore(*scene.GetBoard(), 700);
    // The press may land anywhere; here it is far from the board and still ends the auto-play.
    MouseEvent(MOUSE_LBUTTON_DOWN, 10, 10);
    Frame(scene, 0.05f);
    EXPECT_STREQ("SCENE_UPGRADEOPTION", scene.m_strNextScene.GetBuffer());
    // The angels play on in the frame that the input ends, and a lone egg
    // they take then (the stage's board comes from the clock) still counts:
    // the money gains the score as the auto-play ends.
    const int nScore = scene.GetBoard()->GetScore();
    EXPECT_GE(nScore, 700);
    scene.Leave();
    const std::vector<unsigned char> bytes = ReadUnpacked(GAME_MODE_CLASSIC, "Current.Opt");
    // The progress record alone: the money is kept, but there is no stage to resume or replay.
    EXPECT_EQ(92u, bytes.size());
    GameProgress saved;
    MemoryInputStream in(bytes);
    ASSERT_EQ(1, saved.Read(in));
    EXPECT_EQ(50 + nScore, saved.GetMoney());
    EXPECT_FALSE(Exists(GAME_MODE_CLASSIC, "Replay.Opt"));
    EXPECT_FALSE(Exists(GAME_MODE_CLASSIC, "LastGame.Opt"));
}

TEST_F(PlaySceneTest, AngelsActOnlyInThePlayTimeWhileTheGaugeLasts)
{
    ProgressSetup setup;
    setup.nAngels = 1;
    WriteProgress(setup);
    TestPlayScene scene;
    EnterScene(scene, GAME_MODE_CLASSIC);
    // An angel's clock stands still through the ready time and starts with the play time at 5 s.
    RunUntil(scene, 4.9f);
    EXPECT_EQ(0.0f, scene.GetAngels()[0].m_fClock);
    RunUntil(scene, 6.0f);
    const float fClock = scene.GetAngels()[0].m_fClock;
    EXPECT_GT(fClock, 0.5f);
    // Emptied by hand in the middle of the play time, so the gauge is the one thing that can stop
    // the angel's clock in the next frame.
    scene.m_fGauge = 0.0f;
    Frame(scene, 0.05f);
    EXPECT_EQ(fClock, scene.GetAngels()[0].m_fClock);
    scene.Leave();
}
}

namespace
{
// An Exit button of the scene's own, as the controls add it.
class ExitButtonScene : public TestPlayScene
{
public:
    int CreateControls() override
    {
        Button* pExit = new Button;
        pExit->m_nID = 0x10010;
        pExit->SetPosition(Vector2(565.0f, 450.0f));
        pExit->SetSize(Vector2(60.0f, 30.0f));
        AddChild(pExit);
        return 1;
    }
    int OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2) override
    {
        // The request is raised here, before PlayScene handles the event, so it arises in the
        // middle of the frame that carries the click.
        if (nID == 0x10010 && nCode == EVENT_BUTTON_CLICK)
            m_bQuitRequested = 1;
        return PlayScene::OnEvent(nID, nCode, p1, p2);
    }
};

TEST_F(PlaySceneTest, TheFrameThatAsksToQuitIsDroppedFromTheRecord)
{
    WriteProgress(ProgressSetup());
    ExitButtonScene scene;
    EnterScene(scene, GAME_MODE_CLASSIC);
    RunUntil(scene, 6.0f);
    const int nFrames = scene.m_Frames.GetCount();
    const float fLastTime = scene.m_Frames.GetTail()->GetTime();
    // Inside the Exit button, which covers x 565 to 625 and y 450 to 480.
    MouseEvent(MOUSE_LBUTTON_DOWN, 590, 460);
    MouseEvent(MOUSE_LBUTTON_UP, 590, 460);
    Frame(scene, 0.05f);
    EXPECT_EQ(1, scene.m_bQuitRequested);
    // Neither the click's frame nor the one redone after it stays.
    EXPECT_EQ(nFrames, scene.m_Frames.GetCount());
    // The tail's time is compared as well as the count, since dropping an older record and keeping
    // the click's would leave the count unchanged.
    EXPECT_EQ(fLastTime, scene.m_Frames.GetTail()->GetTime());
    // The scene's current frame must fall back to the last record kept and not point at a dropped
    // one.
    EXPECT_EQ(scene.m_Frames.GetTail(), scene.GetFrame());
    // While the request stands, further frames add no records either.
    for (int i = 0; i < 5; ++i)
        Frame(scene, 0.05f);
    EXPECT_EQ(nFrames, scene.m_Frames.GetCount());
    scene.Leave();
}
}
