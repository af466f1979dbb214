/*
 * Checks when each tutorial page opens, for whom, and that the player's record keeps it from
 * opening again. TutorialScene stands in for the pop-up and logs page and clock, so the tests can
 * run a stage through without a dialog in the way. Pages fall into three kinds here: those due at
 * a moment of the stage clock, those set off by a large hovered group, and those set off by a
 * special egg at rest. The shown flags live in "TTR.dat", which Leave writes, so cases that expect
 * a fresh player delete that file before they enter a scene.
 */
#include "tests/game/BoardFixture.h"
#include "tests/game/play/PlaySceneFixture.h"

#include <algorithm>
#include <utility>

namespace
{
// Records every page the tutorial check opens, with the stage clock, and
// shows no pop-up, so that no page holds the stage.
class TutorialScene : public TestPlayScene
{
public:
    int ShowTutorialPopup(int nIndex) override
    {
        // A page asked for before there is a frame is logged at -1, which no check on a moment can
        // mistake for a stage time.
        m_Opened.push_back(std::make_pair(nIndex, GetFrame() ? GetFrame()->GetTime() : -1.0f));
        return 0;
    }
    int CountOpened(int nPage) const
    {
        return static_cast<int>(std::count_if(m_Opened.begin(), m_Opened.end(),
                                              [nPage](const std::pair<int, float>& p) { return p.first == nPage; }));
    }
    std::vector<std::pair<int, float>> m_Opened;
};

class PlaySceneTutorialsTest : public PlaySceneTest
{
protected:
    // Returns the record as it stands on disk for the player now named in m_Share, so call it
    // after Leave and before the name changes.
    TutorialRecord LoadPlayersRecord()
    {
        TutorialRecord record;
        EXPECT_EQ(1, record.LoadFromFile((Folder(MODE_DIRECTORY_HOF) + "TTR.dat").c_str()));
        return record;
    }
    // The hover over cell (0, 0), taken in by the next frame.
    void HoverFirstCell(PlayScene& scene)
    {
        // Half a cell width from the board's origin is used on both axes. The origin moves while
        // the board slides in, so the board has to be at rest when this is called.
        const int w = scene.GetBoard()->GetCellWidth();
        MouseEvent(MOUSE_MOVE, static_cast<int>(scene.m_vBoardOrigin.x) + w / 2,
                   static_cast<int>(scene.m_vBoardOrigin.y) + w / 2);
    }
};

// The second player shows that the flags belong to a player: if BOB shared ALICE's record, neither
// page would open for him.
TEST_F(PlaySceneTutorialsTest, ANewPlayerSeesTheFirstTwoPagesOnceEach)
{
    for (const char* pszPlayer : {"ALICE", "BOB"})
    {
        SCOPED_TRACE(pszPlayer);
        std::filesystem::create_directories(std::string("profile/") + pszPlayer);
        m_Share->m_strPlayerName = pszPlayer;
        WriteProgress(ProgressSetup());
        TutorialScene scene;
        EnterScene(scene, GAME_MODE_CLASSIC);
        RunUntil(scene, 4.9f);
        EXPECT_TRUE(scene.m_Opened.empty());
        // Each page in the first frame whose clock is past its moment.
        while (scene.m_fClock < 6.0f)
        {
            Frame(scene, 0.05f);
            // The flag has to turn in the very frame that passes the moment. With steps of 0.05 s
            // this bounds the logged times below to 5.05 and 5.55.
            EXPECT_EQ(scene.m_fClock > 5.0f ? 1 : 0, scene.m_pTutorials->IsShown(0)) << scene.m_fClock;
            EXPECT_EQ(scene.m_fClock > 5.5f ? 1 : 0, scene.m_pTutorials->IsShown(1)) << scene.m_fClock;
        }
        ASSERT_EQ(2u, scene.m_Opened.size());
        EXPECT_EQ(0, scene.m_Opened[0].first);
        EXPECT_GT(scene.m_Opened[0].second, 5.0f);
        EXPECT_LE(scene.m_Opened[0].second, 5.05f);
        EXPECT_EQ(1, scene.m_Opened[1].first);
        EXPECT_GT(scene.m_Opened[1].second, 5.5f);
        EXPECT_LE(scene.m_Opened[1].second, 5.55f);
        scene.Leave();

        // Kept in the player's own record, so the next stage shows neither again.
        TutorialRecord saved = LoadPlayersRecord();
        for (int i = 0; i < TUTORIAL_PAGE_COUNT; ++i)
            EXPECT_EQ(i <= 1 ? 1 : 0, saved.IsShown(i)) << i;
        TutorialScene next;
        EnterScene(next, GAME_MODE_CLASSIC);
        RunUntil(next, 6.0f);
        EXPECT_TRUE(next.m_Opened.empty());
        next.Leave();
    }
}

TEST_F(PlaySceneTutorialsTest, TimedPagesOpenOnlyInTheirModesAndForTheirRecords)
{
    // Page 2 weighs the record's money plus the stage's score: 4000 + 1001 opens it, 4000 + 1000 =
    // 5000 does not. In the overflow row the sum is 4000000000, which as a signed 32-bit int would
    // turn negative and keep the page shut.
    const struct
    {
        const char* pszName;
        int nMode;
        int nMoney;
        unsigned int nScore;
        int nComboShot;
        int nAngels;
        int nPage;
        float fFrom; // 0: the page never opens
    } cases[] = {
        {"money past 5,000", GAME_MODE_CLASSIC, 4000, 1001, 0, 0, 2, 307.0f},
        {"money past 5,000, relax", GAME_MODE_RELAX, 5001, 0, 0, 0, 2, 307.0f},
        {"money at 5,000", GAME_MODE_RELAX, 4000, 1000, 0, 0, 2, 0.0f},
        {"money in a short game", GAME_MODE_SHORTGAME, 6000, 1000, 0, 0, 2, 0.0f},
        {"money without overflow", GAME_MODE_RELAX, 2000000000, 2000000000u, 0, 0, 2, 307.0f},
        {"saving, every mode", GAME_MODE_SHORTGAME, 0, 0, 0, 0, 3, 309.0f},
        {"combo shot", GAME_MODE_CLASSIC, 0, 0, 1, 0, 8, 7.0f},
        {"no combo shot", GAME_MODE_CLASSIC, 0, 0, 0, 0, 8, 0.0f},
        {"combo shot in a short game", GAME_MODE_SHORTGAME, 0, 0, 1, 0, 8, 0.0f},
        {"angels", GAME_MODE_RELAX, 0, 0, 0, 1, 9, 8.0f},
        {"no angels", GAME_MODE_RELAX, 0, 0, 0, 0, 9, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        std::filesystem::remove(DiskFolder(MODE_DIRECTORY_HOF) + "TTR.dat");
        ProgressSetup setup;
        setup.nMode = c.nMode;
        setup.nMoney = c.nMoney;
        setup.nComboShot = c.nComboShot;
        setup.nAngels = c.nAngels;
        WriteProgress(setup);
        TutorialScene scene;
        EnterScene(scene, c.nMode);
        // A page that must stay shut is watched from 308.5 to about 310, past the moments of all
        // the timed pages.
        const float fTo = c.fFrom > 0.0f ? c.fFrom : 309.5f;
        // Straight to a second before the moment: the record's clock jumps there.
        RunUntil(scene, 5.5f);
        scene.m_fClock = std::max(scene.m_fClock, fTo - 1.0f);
        SetBoardScore(*scene.GetBoard(), c.nScore);
        while (scene.m_fClock < fTo + 0.5f)
        {
            // Refilled before each frame, so that a Classic stage can't end on an empty gauge
            // before the moment comes.
            scene.m_fGauge = 1.0f;
            Frame(scene, 0.05f);
            const int bPast = c.fFrom > 0.0f && scene.m_fClock > c.fFrom;
            ASSERT_EQ(bPast, scene.m_pTutorials->IsShown(c.nPage)) << scene.m_fClock;
        }
        // Other pages, such as the first two, open in the same run, so the count is taken for this
        // page alone.
        EXPECT_EQ(c.fFrom > 0.0f ? 1 : 0, scene.CountOpened(c.nPage));
        scene.Leave();
    }
}

TEST_F(PlaySceneTutorialsTest, AHoveredGroupOfFourFifthsOrNineTenthsOpensItsPage)
{
    // The bounds are 0.8 × 36 = 28.8 and 0.9 × 36 = 32.4 cells: 28 opens nothing, 29 to 32 open
    // page 10, 33 to 35 open page 11. A group that fills the whole board opens neither, nor does a
    // group of any tested size in a ShortGame.
    const struct
    {
        int nMode;
        int nGroup; // of the 36 cells of a 6 × 6 board
        int nPage;  // -1: neither page
    } cases[] = {
        {GAME_MODE_CLASSIC, 28, -1}, {GAME_MODE_CLASSIC, 29, 10}, {GAME_MODE_CLASSIC, 31, 10},
        {GAME_MODE_RELAX, 32, 10},   {GAME_MODE_CLASSIC, 33, 11}, {GAME_MODE_RELAX, 35, 11},
        {GAME_MODE_CLASSIC, 36, -1}, {GAME_MODE_SHORTGAME, 31, -1}, {GAME_MODE_SHORTGAME, 35, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.nMode << ", group " << c.nGroup);
        std::filesystem::remove(DiskFolder(MODE_DIRECTORY_HOF) + "TTR.dat");
        ProgressSetup setup;
        setup.nMode = c.nMode;
        WriteProgress(setup);
        TutorialScene scene;
        EnterScene(scene, c.nMode);
        // By 6 s the board has come to rest and the first two pages are behind; clearing the log
        // below leaves what the hover opens.
        RunUntil(scene, 6.0f);
        FillWithGroup(*scene.GetBoard(), 6, 6, c.nGroup);
        scene.m_Opened.clear();
        HoverFirstCell(scene);
        Frame(scene, 0.05f);
        // Makes sure the pointer really selected the planted group, so a miss isn't taken for a
        // page that rightly stayed shut.
        ASSERT_EQ(c.nGroup, scene.GetBoard()->GetLastSelection(nullptr, nullptr));
        EXPECT_EQ(c.nPage == 10 ? 1 : 0, scene.CountOpened(10));
        EXPECT_EQ(c.nPage == 11 ? 1 : 0, scene.CountOpened(11));
        EXPECT_EQ(c.nPage == -1 ? 0u : 1u, scene.m_Opened.size());
        scene.Leave();
    }
}

TEST_F(PlaySceneTutorialsTest, ASpecialEggOpensItsPageOnlyOnceItRests)
{
    // The +1, +5 and +10 signs and the colour egg: pages 4 to 7.
    for (int nSpecial = SPECIAL_PLUS_1; nSpecial <= SPECIAL_COLOUR; ++nSpecial)
    {
        SCOPED_TRACE(nSpecial);
        std::filesystem::remove(DiskFolder(MODE_DIRECTORY_HOF) + "TTR.dat");
        WriteProgress(ProgressSetup());
        TutorialScene scene;
        EnterScene(scene, GAME_MODE_CLASSIC);
        RunUntil(scene, 6.0f);
        Board& board = *scene.GetBoard();
        // A chequered board: no group large enough for a page of its own.
        FillBoard(board, {"010101", "101010", "010101", "101010", "010101", "101010"});
        scene.m_Opened.clear();
        // A refilled egg still on its way down into the top row.
        BoardCell* pCell = board.CellAt(0, 0);
        // The egg is put above its place and given a speed by hand. The loop below takes a speed
        // of 0 as landed and gives up after 200 frames, 10 s.
        pCell->nSpecial = nSpecial;
        pCell->vPos.y = -200.0f;
        pCell->fSpeed = 50.0f;
        pCell->bFalling = 1;
        int nFrames = 0;
        for (; nFrames < 200 && pCell->fSpeed != 0.0f; ++nFrames)
        {
            EXPECT_TRUE(scene.m_Opened.empty()) << "still falling at frame " << nFrames;
            Frame(scene, 0.05f);
        }
        ASSERT_EQ(0.0f, pCell->fSpeed);
        // More than one frame of falling is needed, or the check that no page opens on the way
        // down would have tested nothing.
        EXPECT_GT(nFrames, 1);
        // The frame it landed in opens its page, and only its page.
        ASSERT_EQ(1u, scene.m_Opened.size());
        // The special kinds follow the pages in order, three apart, so the kind itself gives the
        // page expected.
        EXPECT_EQ(nSpecial + 3, scene.m_Opened[0].first);
        scene.Leave();
    }
}

TEST_F(PlaySceneTutorialsTest, NoPageOpensAndNothingIsSavedInAReplayOrTheAutoPlay)
{
    // A stage to replay, recorded by a player who has seen the first pages.
    {
        // Leaving this Classic stage at 8 s writes the "Replay.Opt" that the replay run plays. The
        // two pages it opens show that they would be due in an ordinary stage.
        WriteProgress(ProgressSetup());
        TutorialScene recorded;
        EnterScene(recorded, GAME_MODE_CLASSIC);
        RunUntil(recorded, 8.0f);
        ASSERT_EQ(2, recorded.CountOpened(0) + recorded.CountOpened(1));
        recorded.Leave();
    }
    for (int bReplay : {1, 0})
    {
        SCOPED_TRACE(bReplay ? "replay" : "auto-play");
        std::filesystem::remove(DiskFolder(MODE_DIRECTORY_HOF) + "TTR.dat");
        // Angels and a combo shot make pages 8 and 9 due in the auto-play too, besides the first
        // two, so more than one rule is held back.
        ProgressSetup setup;
        setup.nAngels = 3;
        setup.nComboShot = 1;
        if (!bReplay)
            WriteProgress(setup);
        TutorialScene scene;
        // Both flags are set before EnterScene, so the scene starts as a replay or an auto-play
        // from its first frame.
        scene.m_bReplay = bReplay;
        scene.m_bScreensaver = !bReplay;
        EnterScene(scene, GAME_MODE_CLASSIC);
        // 400 frames are 20 s at most; a replay may choose its next scene sooner, when its 8 s are
        // over. The clock check after the loop proves that the run got past the pages' early
        // moments.
        for (int i = 0; i < 400 && scene.m_strNextScene.IsEmpty(); ++i)
            Frame(scene, 0.05f);
        EXPECT_GT(scene.m_fClock, 7.9f);
        EXPECT_TRUE(scene.m_Opened.empty());
        for (int i = 0; i < TUTORIAL_PAGE_COUNT; ++i)
            EXPECT_EQ(0, scene.m_pTutorials->IsShown(i)) << i;
        scene.Leave();
        // Leave must not write even an empty record: the file was deleted at the start of this
        // run, so its presence would mean a save.
        EXPECT_FALSE(std::filesystem::exists(DiskFolder(MODE_DIRECTORY_HOF) + "TTR.dat"));
    }
}
}
