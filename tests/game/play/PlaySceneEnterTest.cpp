#include "game/play/PlaySceneFactory.h"
#include "tests/game/play/PlaySceneFixture.h"

#include <cmath>
#include <cstring>

namespace
{
// What a new stage builds from the progress record.
TEST_F(PlaySceneTest, NewStageIsBuiltFromTheProgressRecord)
{
    const struct
    {
        int nLevel;
        int nColumns;
        int nRows;
    } cases[] = {{0, 6, 6}, {1, 7, 6}, {2, 7, 7}, {3, 8, 7}, {4, 8, 8}, {5, 9, 8}, {6, 9, 9}, {7, 10, 9},
                 // A level no shop sells is kept to the largest board.
                 {12, 10, 9}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nLevel);
        ProgressSetup setup;
        setup.nLevel = c.nLevel;
        setup.nAngels = 2;
        setup.nComboShot = 1;
        setup.nUpgrade[1] = 1;
        setup.nUpgrade[3] = 2;
        WriteProgress(setup);
        TestPlayScene scene;
        EnterScene(scene, GAME_MODE_CLASSIC);
        Board* pBoard = scene.GetBoard();
        ASSERT_NE(nullptr, pBoard);
        EXPECT_EQ(c.nColumns, pBoard->GetColumns());
        EXPECT_EQ(c.nRows, pBoard->GetRows());
        EXPECT_EQ(46, pBoard->GetCellWidth());
        EXPECT_EQ(46, pBoard->GetCellHeight());
        EXPECT_EQ(1, pBoard->m_bComboShot);
        EXPECT_EQ(0, pBoard->m_bColourUpgrade[0]);
        EXPECT_EQ(1, pBoard->m_bColourUpgrade[1]);
        EXPECT_EQ(2, pBoard->m_bColourUpgrade[3]);
        const int block[9] = {1, 10, 1, 5, 1, 10, 1, 10, 1};
        EXPECT_EQ(0, std::memcmp(block, pBoard->m_nReservedBlock, sizeof(block)));
        EXPECT_EQ(2, scene.m_nAngelCount);
        ASSERT_NE(nullptr, scene.GetAngels());
        // Bought angels wait asleep for the player; the second flies faster.
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_TRUE(scene.GetAngels()[i].IsSleeping());
            EXPECT_EQ(pBoard, scene.GetAngels()[i].m_pBoard);
            EXPECT_EQ(scene.GetAngels(), scene.GetAngels()[i].m_pAngels);
            EXPECT_EQ(2, scene.GetAngels()[i].m_nCount);
        }
        EXPECT_EQ(3.0f, scene.GetAngels()[0].m_fDelay);
        EXPECT_EQ(2.5f, scene.GetAngels()[1].m_fDelay);
        EXPECT_EQ(1.0f, scene.m_fGauge);
        EXPECT_EQ(300.0f, scene.m_fTimeLimit);
        EXPECT_EQ(5.0f, scene.m_fReadyTime);
        EXPECT_EQ(0, scene.m_bAllUpgrades);
        // The first frame filled the board from the stage's generator.
        EXPECT_EQ(1, scene.m_Frames.GetCount());
        EXPECT_NE(nullptr, pBoard->CellAt(0, 0));
        scene.Leave();
    }
}

TEST_F(PlaySceneTest, AllUpgradesFlagNeedsEveryUpgradeInClassicOrRelax)
{
    ProgressSetup full;
    full.nLevel = 7;
    full.nAngels = 3;
    full.nComboShot = 1;
    for (int i = 0; i < 4; ++i)
        full.nUpgrade[i] = 1;
    const struct
    {
        const char* pszName;
        int nMode;
        int nLevel;
        int nAngels;
        int nUpgrade3;
        int bScreensaver;
        int bExpected;
    } cases[] = {
        {"classic", GAME_MODE_CLASSIC, 7, 3, 1, 0, 1},   {"relax", GAME_MODE_RELAX, 7, 3, 1, 0, 1},
        {"short game", GAME_MODE_SHORTGAME, 7, 3, 1, 0, 0}, {"small board", GAME_MODE_CLASSIC, 6, 3, 1, 0, 0},
        {"two angels", GAME_MODE_CLASSIC, 7, 2, 1, 0, 0}, {"colour missing", GAME_MODE_CLASSIC, 7, 3, 0, 0, 0},
        {"auto-play", GAME_MODE_CLASSIC, 7, 3, 1, 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        ProgressSetup setup = full;
        setup.nMode = c.nMode;
        setup.nLevel = c.nLevel;
        setup.nAngels = c.nAngels;
        setup.nUpgrade[3] = c.nUpgrade3;
        WriteProgress(setup);
        TestPlayScene scene;
        scene.m_bScreensaver = c.bScreensaver;
        EnterScene(scene, c.nMode);
        EXPECT_EQ(c.bExpected, scene.m_bAllUpgrades);
        if (c.bScreensaver)
        {
            // The auto-play runs plain colours and wakes its angels at once;
            // the third takes whole groups, and each is slower than the last.
            EXPECT_EQ(0, scene.GetBoard()->m_bColourUpgrade[0]);
            for (int i = 0; i < 3; ++i)
            {
                EXPECT_FALSE(scene.GetAngels()[i].IsSleeping());
                EXPECT_EQ(12.5f - static_cast<float>(i), scene.GetAngels()[i].m_fDelay);
                EXPECT_EQ(i == 2 ? AngelEgg::MODE_GROUP : AngelEgg::MODE_LONE_EGG, scene.GetAngels()[i].m_nMode);
            }
        }
        scene.Leave();
    }
}

TEST_F(PlaySceneTest, LeavingEarlySavesTheStageAndEnteringResumesIt)
{
    ProgressSetup setup;
    setup.nAngels = 1;
    WriteProgress(setup);
    TestPlayScene scene;
    EnterScene(scene, GAME_MODE_CLASSIC);
    RunUntil(scene, 7.0f);
    int cx = 0, cy = 0;
    ASSERT_TRUE(FindGroup(scene, &cx, &cy));
    ClickCell(scene, cx, cy);
    Frame(scene, 0.05f);
    RunUntil(scene, 8.0f);
    ASSERT_GT(scene.GetBoard()->GetScore(), 0);
    const int nScore = scene.GetBoard()->GetScore();
    const float fClock = scene.m_fClock;
    const float fGauge = scene.m_fGauge;
    const int nFrames = scene.m_Frames.GetCount();
    const std::vector<int> colours = BoardColours(scene);
    const std::vector<unsigned char> state = SaveStateBytes(scene);
    m_Share->m_vCursor = Vector2();
    scene.Leave();

    // Left early with gauge: the stage in "Current.Opt" and in "Replay.Opt".
    EXPECT_EQ(state, ReadUnpacked(GAME_MODE_CLASSIC, "Current.Opt"));
    EXPECT_EQ(state, ReadUnpacked(GAME_MODE_CLASSIC, "Replay.Opt"));
    EXPECT_FALSE(Exists(GAME_MODE_CLASSIC, "LastGame.Opt"));
    EXPECT_EQ(static_cast<float>(scene.m_ptCursor.x), m_Share->m_vCursor.x);

    TestPlayScene resumed;
    m_Share->m_nGameMode = GAME_MODE_CLASSIC;
    resumed.m_pShareData = m_Share.get();
    resumed.Enter();
    EXPECT_EQ(fClock, resumed.m_fClock);
    EXPECT_EQ(fGauge, resumed.m_fGauge);
    EXPECT_EQ(nScore, resumed.GetBoard()->GetScore());
    EXPECT_EQ(nFrames, resumed.m_Frames.GetCount());
    EXPECT_EQ(colours, BoardColours(resumed));
    EXPECT_EQ(1, resumed.m_nAngelCount);
    EXPECT_EQ(0, resumed.m_bAllUpgrades);
    // Nothing moved between the save and the load.
    EXPECT_EQ(state, SaveStateBytes(resumed));
    Frame(resumed, 0.05f);
    EXPECT_FLOAT_EQ(fClock + 0.05f, resumed.m_fClock);
    EXPECT_EQ(nFrames + 1, resumed.m_Frames.GetCount());
    resumed.Leave();
}

TEST_F(PlaySceneTest, SavedStateKeepsItsLayoutAndLoadsBackByteForByte)
{
    ProgressSetup setup;
    setup.nAngels = 2;
    setup.nStage = 3;
    WriteProgress(setup);
    TestPlayScene scene;
    EnterScene(scene, GAME_MODE_CLASSIC);
    RunUntil(scene, 6.0f);
    int cx = 0, cy = 0;
    ASSERT_TRUE(FindGroup(scene, &cx, &cy));
    ClickCell(scene, cx, cy);
    Frame(scene, 0.05f);
    Frame(scene, 0.05f);
    const std::vector<unsigned char> bytes = SaveStateBytes(scene);

    const size_t n = static_cast<size_t>(scene.m_Frames.GetCount());
    const size_t a = 192 + 11 * n;
    ASSERT_GT(bytes.size(), a + 2632);
    MemoryOutputStream progress;
    scene.m_Progress.Write(progress);
    EXPECT_TRUE(std::equal(progress.m_Bytes.begin(), progress.m_Bytes.end(), bytes.begin()));
    EXPECT_EQ(scene.m_nSeed, LoadU32(bytes, 184));
    EXPECT_EQ(n, LoadU32(bytes, 188));
    EXPECT_EQ(scene.m_Frames.GetHead()->GetTime(), LoadF32(bytes, 192 + 7));
    EXPECT_EQ(GetRandomState(), LoadU32(bytes, a + 2592));
    EXPECT_EQ(scene.m_fClock, LoadF32(bytes, a + 2596));
    EXPECT_EQ(scene.m_fElapsedSum, LoadF32(bytes, a + 2600));
    EXPECT_EQ(300.0f, LoadF32(bytes, a + 2604));
    EXPECT_EQ(5.0f, LoadF32(bytes, a + 2608));
    EXPECT_EQ(5.0f, LoadF32(bytes, a + 2612));
    EXPECT_EQ(10.0f, LoadF32(bytes, a + 2616));
    EXPECT_EQ(scene.m_fBonusTimers[2], LoadF32(bytes, a + 2628));
    MemoryOutputStream board;
    scene.GetBoard()->Save(board);
    EXPECT_TRUE(std::equal(board.m_Bytes.begin(), board.m_Bytes.end(), bytes.begin() + a + 2632));
    // The tail: gauge, door timer, egg-in-house, the angel count and 48 bytes per angel.
    const size_t nTail = bytes.size() - 2 * 48;
    EXPECT_EQ(2u, LoadU32(bytes, nTail - 4));
    EXPECT_EQ(scene.m_fGauge, LoadF32(bytes, nTail - 16));
    MemoryOutputStream angels;
    scene.GetAngels()[0].Write(angels);
    scene.GetAngels()[1].Write(angels);
    EXPECT_TRUE(std::equal(angels.m_Bytes.begin(), angels.m_Bytes.end(), bytes.begin() + nTail));

    // Loaded into a scene of its own, the state writes the same bytes again,
    // and the generator goes on from the saved state, not from the seed.
    SetRandomState(12345);
    TestPlayScene loaded;
    MemoryInputStream in(bytes);
    ASSERT_EQ(1, loaded.LoadState(in));
    EXPECT_EQ(bytes.size(), in.GetPosition());
    EXPECT_EQ(LoadU32(bytes, a + 2592), GetRandomState());
    EXPECT_EQ(bytes, SaveStateBytes(loaded));
    EXPECT_EQ(2, loaded.m_nAngelCount);
    scene.Leave();
}

// Every way a saved stage can be damaged: the load fails, and a damaged
// "Current.Opt" gives a fresh stage from its progress record.
TEST_F(PlaySceneTest, DamagedSavedStageFailsCleanlyAndStartsAfresh)
{
    ProgressSetup setup;
    setup.nAngels = 1;
    setup.nLevel = 1;
    WriteProgress(setup);
    TestPlayScene scene;
    EnterScene(scene, GAME_MODE_CLASSIC);
    RunUntil(scene, 6.0f);
    const std::vector<unsigned char> good = SaveStateBytes(scene);
    scene.Leave();
    const size_t a = 192 + 11 * static_cast<size_t>(LoadU32(good, 188));

    const size_t nAngelCount = good.size() - 48 - 4;
    const size_t nGauge = nAngelCount - 12;
    const struct
    {
        const char* pszName;
        size_t nCut;      // bytes kept; 0 keeps them all
        size_t nAt;       // word to overwrite, when nWord is set
        int bWord;
        unsigned int nWord;
    } cases[] = {
        {"cut inside the first record", 50, 0, 0, 0},
        {"cut inside the second record", 150, 0, 0, 0},
        {"cut inside the seed", 186, 0, 0, 0},
        {"cut inside the frames", 192 + 16, 0, 0, 0},
        {"cut inside the achievements", a + 100, 0, 0, 0},
        {"cut inside the clock", a + 2598, 0, 0, 0},
        {"cut inside the board", a + 2700, 0, 0, 0},
        {"cut before the angels", nAngelCount + 2, 0, 0, 0},
        {"cut inside an angel", good.size() - 1, 0, 0, 0},
        {"angel in no state an angel has", 0, good.size() - 8, 1, 7},
        {"frame count beyond the data", 0, 188, 1, 0xFFFFFFFFu},
        {"frame count one too many", 0, 188, 1, LoadU32(good, 188) + 1},
        {"clock not a number", 0, a + 2596, 1, 0x7FC00000u},
        {"time limit infinite", 0, a + 2604, 1, 0x7F800000u},
        {"board columns beyond the largest board", 0, a + 2632 + 92, 1, 1000},
        {"gauge not a number", 0, nGauge, 1, 0xFFC00000u},
        {"gauge above full", 0, nGauge, 1, 0x3F808000u},
        {"gauge below empty", 0, nGauge, 1, 0xBF000000u},
        {"angel count beyond the shop", 0, nAngelCount, 1, 4},
        {"angel count negative", 0, nAngelCount, 1, 0xFFFFFFFFu},
        {"frame step not a number", 0, 192 + 3, 1, 0x7FC00000u},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        std::vector<unsigned char> bytes = good;
        if (c.nCut)
            bytes.resize(c.nCut);
        if (c.bWord)
            StoreU32(bytes, c.nAt, c.nWord);

        TestPlayScene loaded;
        MemoryInputStream in(bytes);
        EXPECT_EQ(0, loaded.LoadState(in));
        // What a failed load leaves (a board of no cells among it) takes a click safely.
        loaded.m_pShareData = m_Share.get();
        loaded.m_fGauge = 1.0f;
        MouseEvent(MOUSE_LBUTTON_DOWN, 200, 200);
        MouseEvent(MOUSE_MOVE, 200, 200);
        Frame(loaded, 0.05f);

        WritePacked(GAME_MODE_CLASSIC, "Current.Opt", bytes);
        ExpectFreshStage(GAME_MODE_CLASSIC, 0, 0);
    }
    EXPECT_TRUE(mediatest::LogContains("Error : saved stage"));
}

TEST_F(PlaySceneTest, ARecordOfExactlyNinetyTwoBytesIsNeverASavedStage)
{
    ProgressSetup setup;
    setup.nStage = 4;
    setup.nMoney = 1234;
    WriteProgress(setup);
    EXPECT_EQ(92u, ReadUnpacked(GAME_MODE_CLASSIC, "Current.Opt").size());
    TestPlayScene scene;
    EnterScene(scene, GAME_MODE_CLASSIC);
    EXPECT_EQ(4, scene.m_Progress.GetStage());
    EXPECT_EQ(4, scene.m_StageStartProgress.GetStage());
    EXPECT_EQ(1234, scene.m_Progress.GetMoney());
    EXPECT_EQ(1, scene.m_Frames.GetCount());
    scene.Leave();
}

TEST_F(PlaySceneTest, ReplayOfAMissingOrDamagedFileEndsAtOnce)
{
    const struct
    {
        const char* pszName;
        int bWrite;
        size_t nCut;
    } cases[] = {{"missing", 0, 0}, {"cut in the frames", 1, 200}, {"cut in the achievements", 1, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        std::filesystem::remove(DiskFolder(GAME_MODE_RELAX) + "Replay.Opt");
        if (c.bWrite)
        {
            ProgressSetup setup;
            setup.nMode = GAME_MODE_RELAX;
            WriteProgress(setup);
            TestPlayScene scene;
            EnterScene(scene, GAME_MODE_RELAX);
            RunUntil(scene, 3.0f);
            std::vector<unsigned char> bytes = SaveStateBytes(scene);
            scene.Leave();
            bytes.resize(c.nCut ? c.nCut : 192 + 11 * LoadU32(bytes, 188) + 10);
            WritePacked(GAME_MODE_RELAX, "Replay.Opt", bytes);
        }
        ExpectReplayPlaysNothing(GAME_MODE_RELAX);
    }
}
}

namespace
{
TEST_F(PlaySceneTest, FactoryRegistersTheFourVariantsByName)
{
    RegisterPlayScenes(m_Share.get());
    const struct
    {
        const char* pszName;
        int bScreensaver;
        int bReplay;
        int bReplayAnyFile;
    } cases[] = {
        {"SCENE_PLAY_ZELVORA", 0, 0, 0},
        {"SCENE_PLAY_ZELVORA_SCREENSAVER", 1, 0, 0},
        {"SCENE_PLAY_ZELVORA_REPLAY", 0, 1, 0},
        {"SCENE_PLAY_ZELVORA_REPLAYANYFILE", 0, 1, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        PlayScene* pScene = dynamic_cast<PlayScene*>(m_Share->FindScene(c.pszName));
        ASSERT_NE(nullptr, pScene);
        EXPECT_EQ(c.bScreensaver, pScene->m_bScreensaver);
        EXPECT_EQ(c.bReplay, pScene->m_bReplay);
        EXPECT_EQ(c.bReplayAnyFile, pScene->m_bReplayAnyFile);
    }
}
}

namespace
{
TEST_F(PlaySceneTest, LeaveSavesTheAchievementCountersExceptInReplays)
{
    WriteProgress(ProgressSetup());
    TestPlayScene scene;
    EnterScene(scene, GAME_MODE_CLASSIC);
    RunUntil(scene, 6.0f);
    int cx = 0, cy = 0;
    ASSERT_TRUE(FindGroup(scene, &cx, &cy));
    const int nGroup = scene.GetBoard()->GroupSizeAt(cx, cy);
    ClickCell(scene, cx, cy);
    Frame(scene, 0.05f);
    scene.Leave();

    const std::string strHof = Folder(MODE_DIRECTORY_HOF) + "HOF.dat";
    HallOfFame saved;
    ASSERT_EQ(1, saved.LoadFromFile(strHof.c_str()));
    // Eggs removed by the player's clicks.
    EXPECT_EQ(nGroup, saved.GetValue(ACHIEVEMENT_EGGS_1000));
    const std::string strBefore = ScratchFolder::ReadBytes(DiskFolder(MODE_DIRECTORY_HOF) + "HOF.dat");

    // The replay counts the same click again, on the counters read from its
    // file, and keeps them to itself.
    TestPlayScene replay;
    replay.m_bReplay = 1;
    EnterScene(replay, GAME_MODE_CLASSIC);
    for (int i = 0; i < 100000 && replay.m_strNextScene.IsEmpty(); ++i)
        Frame(replay, 0.05f);
    EXPECT_EQ(nGroup, replay.m_pHallOfFame->GetValue(ACHIEVEMENT_EGGS_1000));
    replay.Leave();
    EXPECT_EQ(strBefore, ScratchFolder::ReadBytes(DiskFolder(MODE_DIRECTORY_HOF) + "HOF.dat"));
}
}
