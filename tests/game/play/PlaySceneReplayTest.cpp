#include "tests/game/play/PlaySceneFixture.h"

#include <memory>

namespace
{
class PlaySceneReplayTest : public PlaySceneTest
{
protected:
    // A stretch of stage: a click on the first clickable group every tenth
    // frame, the frames between letting the board fall and refill.
    void PlayClicks(PlayScene& scene, int nClicks)
    {
        for (int i = 0; i < nClicks; ++i)
        {
            int cx = 0, cy = 0;
            if (FindGroup(scene, &cx, &cy))
                ClickCell(scene, cx, cy);
            for (int k = 0; k < 10; ++k)
            {
                // An uneven display rate, as a real one is.
                Frame(scene, k % 3 == 0 ? 0.031f : 0.017f);
                if (k == 4)
                    MouseEvent(MOUSE_MOVE, 100 + 17 * i, 90 + 11 * k);
            }
        }
    }

    // Replays the mode's "Replay.Opt" to its end, at a display rate of its own.
    void RunReplay(PlayScene& replay, float fDisplayStep)
    {
        replay.m_bReplay = 1;
        EnterScene(replay, GAME_MODE_CLASSIC);
        for (int i = 0; i < 200000 && replay.m_strNextScene.IsEmpty(); ++i)
            Frame(replay, fDisplayStep);
    }
};

TEST_F(PlaySceneReplayTest, AReplayRepeatsTheRecordedStageExactly)
{
    ProgressSetup setup;
    setup.nStage = 2;
    setup.nComboShot = 1;
    WriteProgress(setup);
    TestPlayScene scene;
    EnterScene(scene, GAME_MODE_CLASSIC);
    RunUntil(scene, 5.5f, 0.033f);
    PlayClicks(scene, 25);
    ASSERT_GT(scene.GetBoard()->GetScore(), 0);
    const int nScore = scene.GetBoard()->GetScore();
    const std::vector<int> colours = BoardColours(scene);
    const float fClock = scene.m_fClock;
    const float fGauge = scene.m_fGauge;
    const int nFrames = scene.m_Frames.GetCount();
    scene.Leave();
    const std::vector<unsigned char> replayFile = ReadUnpacked(GAME_MODE_CLASSIC, "Replay.Opt");

    // Slower and faster displays than the recording's: the same stage either way.
    for (float fDisplayStep : {0.016f, 0.05f, 0.2f})
    {
        SCOPED_TRACE(fDisplayStep);
        TestPlayScene replay;
        m_Share->m_nGameMode = GAME_MODE_RELAX;
        RunReplay(replay, fDisplayStep);
        EXPECT_STREQ("SCENE_UPGRADEOPTION", replay.m_strNextScene.GetBuffer());
        EXPECT_EQ(GAME_MODE_CLASSIC, m_Share->m_nGameMode);
        EXPECT_EQ(nScore, replay.GetBoard()->GetScore());
        EXPECT_EQ(colours, BoardColours(replay));
        EXPECT_EQ(fClock, replay.m_fClock);
        EXPECT_EQ(fGauge, replay.m_fGauge);
        EXPECT_EQ(nFrames, replay.m_Frames.GetCount());
        replay.Leave();
        // A replay writes nothing.
        EXPECT_EQ(replayFile, ReadUnpacked(GAME_MODE_CLASSIC, "Replay.Opt"));
    }
}

// Stands in for the player waking the angels through their windows: the
// same frame in the recording and in the replay.
class WakingScene : public TestPlayScene
{
public:
    int CheckTutorials(TutorialRecord*) override
    {
        if (GetFrame() && GetFrame()->GetTime() > 5.5f)
            for (int i = 0; i < m_nAngelCount; ++i)
                if (m_pAngels[i].IsSleeping())
                    m_pAngels[i].SetSleeping(false);
        return 1;
    }
};

TEST_F(PlaySceneReplayTest, AReplayRepeatsAStageWithTheAngelsAtWork)
{
    ProgressSetup setup;
    setup.nLevel = 3;
    setup.nAngels = 3;
    // The stage's seed comes from the clock, and a rare board leaves the
    // angels no lone egg in time: record again until they have taken one.
    std::unique_ptr<WakingScene> pScene;
    for (int nTry = 0; nTry < 8; ++nTry)
    {
        WriteProgress(setup);
        pScene.reset(new WakingScene);
        EnterScene(*pScene, GAME_MODE_CLASSIC);
        RunUntil(*pScene, 5.5f);
        PlayClicks(*pScene, 40);
        if (pScene->CountSound(32) >= 1)
            break;
        pScene->Leave();
    }
    WakingScene& scene = *pScene;
    // The angels took lone eggs of their own.
    ASSERT_GE(scene.CountSound(32), 1);
    const int nScore = scene.GetBoard()->GetScore();
    const std::vector<int> colours = BoardColours(scene);
    const std::vector<unsigned char> state = SaveStateBytes(scene);
    scene.Leave();

    WakingScene replay;
    RunReplay(replay, 0.03f);
    EXPECT_EQ(nScore, replay.GetBoard()->GetScore());
    EXPECT_EQ(colours, BoardColours(replay));
    EXPECT_EQ(scene.CountSound(32), replay.CountSound(32));
    // Angels, board, clock and generator alike. Only what a replay never
    // takes differs: the stage-start record it does not keep, the counters
    // it reads from "HOF.dat" (which the stage's Leave has advanced), and
    // the window's cursor and mouse flags (cursor, four flags, then gauge,
    // door timer, egg-in-house and the three angels at the end).
    const std::vector<unsigned char> replayed = SaveStateBytes(replay);
    ASSERT_EQ(state.size(), replayed.size());
    const size_t nAchievements = 192 + 11 * static_cast<size_t>(LoadU32(state, 188));
    const size_t nMouseEnd = state.size() - (4 + 3 * 48) - 12;
    const size_t nMouseStart = nMouseEnd - 24;
    EXPECT_TRUE(std::equal(state.begin(), state.begin() + 92, replayed.begin()));
    EXPECT_TRUE(std::equal(state.begin() + 184, state.begin() + nAchievements, replayed.begin() + 184));
    EXPECT_TRUE(std::equal(state.begin() + nAchievements + 2592, state.begin() + nMouseStart,
                           replayed.begin() + nAchievements + 2592));
    EXPECT_TRUE(std::equal(state.begin() + nMouseEnd, state.end(), replayed.begin() + nMouseEnd));
    replay.Leave();
}

TEST_F(PlaySceneReplayTest, AResumedStageReplaysFromItsStart)
{
    WriteProgress(ProgressSetup());
    {
        TestPlayScene first;
        EnterScene(first, GAME_MODE_CLASSIC);
        RunUntil(first, 5.5f);
        PlayClicks(first, 8);
        first.Leave();
    }
    TestPlayScene second;
    m_Share->m_nGameMode = GAME_MODE_CLASSIC;
    second.m_pShareData = m_Share.get();
    second.Enter();
    Frame(second, 0.0f);
    PlayClicks(second, 8);
    const int nScore = second.GetBoard()->GetScore();
    const std::vector<int> colours = BoardColours(second);
    second.Leave();

    TestPlayScene replay;
    RunReplay(replay, 0.05f);
    EXPECT_EQ(nScore, replay.GetBoard()->GetScore());
    EXPECT_EQ(colours, BoardColours(replay));
    replay.Leave();
}

TEST_F(PlaySceneReplayTest, ReplayOfAChosenFileReturnsToTheReplayList)
{
    WriteProgress(ProgressSetup());
    TestPlayScene scene;
    EnterScene(scene, GAME_MODE_CLASSIC);
    RunUntil(scene, 5.5f);
    PlayClicks(scene, 5);
    const int nScore = scene.GetBoard()->GetScore();
    scene.Leave();
    std::filesystem::create_directories("Replay");
    std::filesystem::copy_file(DiskFolder(GAME_MODE_CLASSIC) + "Replay.Opt", "Replay/Mine.RP");

    TestPlayScene replay;
    replay.m_bReplay = 1;
    replay.m_bReplayAnyFile = 1;
    m_Share->m_strReplayFile = "Replay\\Mine.RP";
    EnterScene(replay, GAME_MODE_CLASSIC);
    for (int i = 0; i < 100000 && replay.m_strNextScene.IsEmpty(); ++i)
        Frame(replay, 0.05f);
    EXPECT_STREQ("SCENE_LOAD_REPLAY", replay.m_strNextScene.GetBuffer());
    EXPECT_EQ(nScore, replay.GetBoard()->GetScore());
    replay.Leave();
}

TEST_F(PlaySceneReplayTest, ReplayIsPacedToRealTimeAndCatchesUpBoundedly)
{
    WriteProgress(ProgressSetup());
    TestPlayScene scene;
    EnterScene(scene, GAME_MODE_CLASSIC);
    RunUntil(scene, 12.0f, 0.02f);
    scene.Leave();

    // A display faster than the records: frames without a record in between.
    TestPlayScene slow;
    slow.m_bReplay = 1;
    EnterScene(slow, GAME_MODE_CLASSIC);
    for (int i = 0; i < 100; ++i)
        Frame(slow, 0.005f);
    EXPECT_NEAR(0.5f, slow.m_fClock, 0.1f);
    slow.Leave();

    // A slow display: each drawn frame catches up with at most 20 more records.
    TestPlayScene fast;
    fast.m_bReplay = 1;
    EnterScene(fast, GAME_MODE_CLASSIC);
    Frame(fast, 0.02f);
    const float fBefore = fast.m_fClock;
    fast.Update(2.0f, 0);
    EXPECT_LE(fast.m_fClock - fBefore, 21 * 0.02f + 1e-3f);
    EXPECT_GE(fast.m_fClock - fBefore, 20 * 0.02f - 1e-3f);
    // Until the next drawing the guard stays up: no second catch-up.
    const float fMid = fast.m_fClock;
    fast.Update(2.0f, 0);
    EXPECT_NEAR(fMid + 0.02f, fast.m_fClock, 1e-3f);
    fast.Leave();
}

TEST_F(PlaySceneReplayTest, ReplayEndsAtTheStageEndOrOnEndAndReturnKeys)
{
    ProgressSetup setup;
    setup.nMode = GAME_MODE_RELAX;
    WriteProgress(setup);
    {
        TestPlayScene scene;
        EnterScene(scene, GAME_MODE_RELAX);
        RunUntil(scene, 400.0f, 0.1f);
        EXPECT_STREQ("SCENE_SHOW_RESULT", scene.m_strNextScene.GetBuffer());
        scene.Leave();
    }
    const struct
    {
        const char* pszName;
        int nKey;
        int bAnyFile;
        const char* pszNext;
    } cases[] = {
        {"to the end", -1, 0, "SCENE_SHOW_RESULT"},
        {"to the end of a chosen file", -1, 1, "SCENE_LOAD_REPLAY"},
        {"End key", KEY_SLOT_RAW_END, 0, "SCENE_UPGRADEOPTION"},
        {"Return key", KEY_SLOT_RAW_RETURN, 1, "SCENE_LOAD_REPLAY"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        TestPlayScene replay;
        replay.m_bReplay = 1;
        replay.m_bReplayAnyFile = c.bAnyFile;
        m_Share->m_strReplayFile = (Folder(GAME_MODE_RELAX) + "Replay.Opt").c_str();
        EnterScene(replay, GAME_MODE_RELAX);
        if (c.nKey >= 0)
        {
            Frame(replay, 0.05f);
            // Held over a few display frames: one that advances no record does not look.
            m_Share->m_InputState.SetKeyDown(c.nKey);
            for (int i = 0; i < 4; ++i)
                Frame(replay, 0.05f);
            m_Share->m_InputState.SetKeyUp(c.nKey);
            EXPECT_LT(replay.m_fClock, 1.0f);
        }
        for (int i = 0; i < 100000 && replay.m_strNextScene.IsEmpty(); ++i)
            Frame(replay, 0.1f);
        EXPECT_STREQ(c.pszNext, replay.m_strNextScene.GetBuffer());
        replay.Leave();
    }
}
}
