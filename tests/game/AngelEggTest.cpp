/*
 * Checks how an angel looks for lone eggs, flies to one, removes it or gives up, and how it sleeps
 * and wakes. An idle angel's update searches the board, using random draws to choose, and makes it
 * busy. Later updates run the timer until the egg is removed or no longer qualifies, after which
 * the angel is idle again. The generator is global, so tests set its state first and count draws
 * by how far the state moved. The last tests play whole games with three angels and cover sleep.
 */
#include "game/AngelEgg.h"

#include "tests/game/AngelEggFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Every egg of the top two rows stands alone; the bottom row holds two pairs.
const std::vector<std::string> kLoneRows = {"0101", "1010", "2233"};
// (0, 1) is the only lone egg.
const std::vector<std::string> kOneLoneRows = {"0011", "2011", "3322"};

struct Cell
{
    int x;
    int y;
};

// The lone eggs of kLoneRows in the order of a search: rows from the top,
// left to right (direction 0) or right to left (direction 1).
const Cell kLoneOrder[2][8] = {
    {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}},
    {{3, 0}, {2, 0}, {1, 0}, {0, 0}, {3, 1}, {2, 1}, {1, 1}, {0, 1}},
};

// A generator state whose first zero of RandomInt(4) comes at draw nStop
// (counting from 0), or, for nStop -1, not within the first nDraws draws.
unsigned int StateStoppingAt(int nStop, int nDraws, unsigned int nFrom = 1)
{
    // Tries one state after another with no upper limit, so nStop must be below nDraws or the loop
    // never ends. The trials move the generator, so a caller has to set the returned state itself
    // before using it.
    for (unsigned int s = nFrom;; ++s)
    {
        SetRandomState(s);
        int nFirstZero = -1;
        for (int i = 0; i < nDraws && nFirstZero < 0; ++i)
            if (RandomInt(4) == 0)
                nFirstZero = i;
        if (nFirstZero == nStop)
            return s;
    }
}

TEST(AngelEgg, ANewAngelIsAnIdleLoneEggAngelWithoutLinks)
{
    const AngelEgg angel;
    EXPECT_EQ(AngelEgg::MODE_LONE_EGG, angel.m_nMode);
    EXPECT_EQ(AngelEgg::STATE_IDLE, angel.m_nState);
    EXPECT_FALSE(angel.IsSleeping());
    EXPECT_EQ(3.0f, angel.m_fDelay);
    EXPECT_EQ(0.0f, angel.m_fClock);
    EXPECT_EQ(0.0f, angel.m_fTimer);
    EXPECT_EQ(0, angel.m_nTargetX);
    EXPECT_EQ(0, angel.m_nTargetY);
    EXPECT_EQ(0, angel.m_nScanDir);
    EXPECT_EQ(nullptr, angel.m_pBoard);
    EXPECT_EQ(nullptr, angel.m_pScene);
    EXPECT_EQ(nullptr, angel.m_pSprite);
    EXPECT_EQ(nullptr, angel.m_pAngels);
    // Without an array of angels to ask, no cell counts as taken.
    EXPECT_EQ(0, angel.IsCellTaken(0, 0));
}

struct SearchCase
{
    int nScanDir;
    int nStop; // the candidate whose draw is 0; -1 for none
};

TEST(AngelEggLoneSearch, EachCandidateEndsTheSearchOnADrawOfZero)
{
    // Stop 7 and stop -1 both end at the eighth and last candidate after eight draws: one because
    // the last draw is 0, the other because the candidates ran out.
    const SearchCase cases[] = {{0, 0}, {0, 3}, {0, 7}, {0, -1}, {1, 0}, {1, 2}, {1, -1}};
    for (const SearchCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "direction " << c.nScanDir << ", stop " << c.nStop);
        AngelRig rig;
        FillBoard(rig.m_Board, kLoneRows);
        AngelEgg& angel = rig.m_Angels[0];
        angel.m_nScanDir = c.nScanDir;
        angel.m_vPos = Vector2(10.0f, -480.0f);
        // The 8 is the number of lone eggs on this board, so nStop -1 means that no candidate
        // draws a 0.
        const unsigned int nState = StateStoppingAt(c.nStop, 8);
        SetRandomState(nState);
        const std::vector<unsigned char> board = rig.SaveBoard();

        EXPECT_EQ(1, angel.Update(0.1f));

        const int nTaken = c.nStop < 0 ? 7 : c.nStop; // with no zero the last candidate stays
        // In direction 1 with stop 2, for example, the third egg from the right of the top row is
        // taken, (1, 0), after three draws.
        const Cell target = kLoneOrder[c.nScanDir][nTaken];
        EXPECT_EQ(AngelEgg::STATE_BUSY, angel.m_nState);
        EXPECT_EQ(target.x, angel.m_nTargetX);
        EXPECT_EQ(target.y, angel.m_nTargetY);
        EXPECT_EQ(CellPoint(rig.m_Board, target.x, target.y).x, angel.m_vTargetPos.x);
        EXPECT_EQ(CellPoint(rig.m_Board, target.x, target.y).y, angel.m_vTargetPos.y);
        EXPECT_EQ(10.0f, angel.m_vPos.x) << "the flight starts where the angel is";
        EXPECT_EQ(-480.0f, angel.m_vPos.y);
        // The update that picks the target does not count towards the flight; the timer starts
        // with the next one.
        EXPECT_EQ(0.0f, angel.m_fTimer);
        EXPECT_EQ(1 - c.nScanDir, angel.m_nScanDir);
        // The generator's state goes up by one with each draw, so the difference is the number of
        // draws.
        EXPECT_EQ(static_cast<unsigned int>(nTaken + 1), GetRandomState() - nState) << "one draw per candidate";
        EXPECT_EQ(board, rig.SaveBoard()) << "searching leaves the board alone";
    }
}

TEST(AngelEggLoneSearch, OnlyGroupsOfOneAreTaken)
{
    // With a single candidate the target is the same whether its draw is 0 or not, so each
    // starting state must give (0, 1).
    for (unsigned int nState = 0; nState < 40; ++nState)
    {
        AngelRig rig;
        FillBoard(rig.m_Board, kOneLoneRows);
        SetRandomState(nState);
        rig.m_Angels[0].Update(0.1f);
        EXPECT_EQ(AngelEgg::STATE_BUSY, rig.m_Angels[0].m_nState);
        EXPECT_EQ(0, rig.m_Angels[0].m_nTargetX);
        EXPECT_EQ(1, rig.m_Angels[0].m_nTargetY);
        EXPECT_EQ(nState + 1, GetRandomState()) << "one candidate, one draw";
    }
}

TEST(AngelEggLoneSearch, WithoutLoneEggsTheAngelSearchesEveryUpdateAndDrawsNothing)
{
    AngelRig rig;
    // The groups here have sizes 4, 4, 2 and 2, so there is nothing to draw for.
    FillBoard(rig.m_Board, {"0011", "0011", "2233"});
    AngelEgg& angel = rig.m_Angels[0];
    SetRandomState(77);
    for (int i = 1; i <= 5; ++i)
    {
        angel.Update(0.1f);
        EXPECT_EQ(AngelEgg::STATE_IDLE, angel.m_nState);
        EXPECT_EQ(i % 2, angel.m_nScanDir) << "the direction flips on every search";
    }
    EXPECT_EQ(77u, GetRandomState());
}

TEST(AngelEggLoneSearch, WithoutABoardNothingHappens)
{
    AngelEgg angel;
    SetRandomState(5);
    EXPECT_EQ(1, angel.Update(0.25f));
    EXPECT_EQ(1, angel.UpdateLoneEggMode(0.25f));
    EXPECT_EQ(1, angel.UpdateGroupMode(0.25f));
    // Update was called once and the mode methods directly, so the clock stands at one step: only
    // Update advances it.
    EXPECT_EQ(0.25f, angel.m_fClock);
    EXPECT_EQ(0, angel.m_nScanDir);
    EXPECT_EQ(AngelEgg::STATE_IDLE, angel.m_nState);
    EXPECT_EQ(5u, GetRandomState());
}

TEST(AngelEggLoneSearch, TwoAngelsDrawInArrayOrderAndNeverShareACell)
{
    // Angel 0 takes the first candidate; angel 1 searches on from the next
    // draw and passes over the cell angel 0 is busy with.
    for (const int nStop : {0, 1, 4})
    {
        SCOPED_TRACE(nStop);
        AngelRig rig(2);
        FillBoard(rig.m_Board, kLoneRows);
        const unsigned int nFirst = StateStoppingAt(0, 8);
        // Angel 1's draws start one after angel 0's single draw.
        unsigned int nState = nFirst;
        // Looks for a state whose first draw is 0, for angel 0, and whose following draws have
        // their first 0 at nStop, for angel 1. As a draw adds one to the state, nState + 1 is
        // where angel 1 begins. It has 7 candidates because one of the 8 lone eggs is taken.
        for (;;)
        {
            nState = StateStoppingAt(0, 8, nState + 1);
            SetRandomState(nState + 1);
            int nFirstZero = -1;
            for (int i = 0; i < 7 && nFirstZero < 0; ++i)
                if (RandomInt(4) == 0)
                    nFirstZero = i;
            if (nFirstZero == nStop)
                break;
        }
        SetRandomState(nState);
        rig.m_Angels[0].Update(0.1f);
        rig.m_Angels[1].Update(0.1f);
        EXPECT_EQ(0, rig.m_Angels[0].m_nTargetX);
        EXPECT_EQ(0, rig.m_Angels[0].m_nTargetY);
        // Index 0 is the cell angel 0 holds, so angel 1's candidates start at index 1. With nStop
        // 4 it takes index 5, the cell (1, 1), after five draws of its own.
        const Cell target = kLoneOrder[0][nStop + 1]; // (0, 0) is taken
        EXPECT_EQ(AngelEgg::STATE_BUSY, rig.m_Angels[1].m_nState);
        EXPECT_EQ(target.x, rig.m_Angels[1].m_nTargetX);
        EXPECT_EQ(target.y, rig.m_Angels[1].m_nTargetY);
        EXPECT_EQ(static_cast<unsigned int>(1 + nStop + 1), GetRandomState() - nState);
        // The method asks about the other angels, so the same cell is taken for angel 1 and free
        // for angel 0, which holds it.
        EXPECT_EQ(1, rig.m_Angels[1].IsCellTaken(0, 0));
        EXPECT_EQ(0, rig.m_Angels[0].IsCellTaken(0, 0)) << "an angel's own target is not taken";
    }
}

TEST(AngelEggLoneSearch, ACellTakenByTheOnlyOtherAngelLeavesNoTarget)
{
    AngelRig rig(2);
    FillBoard(rig.m_Board, kOneLoneRows);
    SetRandomState(3);
    rig.m_Angels[0].Update(0.1f);
    ASSERT_EQ(AngelEgg::STATE_BUSY, rig.m_Angels[0].m_nState);
    rig.m_Angels[1].Update(0.1f);
    EXPECT_EQ(AngelEgg::STATE_IDLE, rig.m_Angels[1].m_nState);
    // Angel 0's single draw moved the state from 3 to 4; angel 1 must not move it further.
    EXPECT_EQ(4u, GetRandomState()) << "a taken cell is no candidate and costs no draw";
    // Asleep, the other angel no longer holds its cell.
    rig.m_Angels[0].SetSleeping(true);
    EXPECT_EQ(0, rig.m_Angels[1].IsCellTaken(0, 1));
}

struct FlightCase
{
    float fDelay;
    float fStep;
    // With delay 3 and step 0.5, six updates bring the timer to 3.0, which is not yet past the
    // delay. The seventh makes it 3.5, and the eighth finds it past and removes the egg.
    int nUpdates; // updates after the one that picked the target, up to the removal
};

TEST(AngelEggLoneFlight, TheRemovalComesInTheFirstUpdateAfterTheTimerPassedTheDelay)
{
    const FlightCase cases[] = {{3.0f, 0.5f, 8}, {3.0f, 0.75f, 6}, {3.0f, 1.0f, 5}, {2.5f, 0.5f, 7}, {3.0f, 4.0f, 2}};
    for (const FlightCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "delay " << c.fDelay << ", step " << c.fStep);
        AngelRig rig;
        FillBoard(rig.m_Board, kOneLoneRows);
        AngelEgg& angel = rig.m_Angels[0];
        angel.m_fDelay = c.fDelay;
        angel.m_vPos = Vector2(0.0f, -480.0f);
        SetRandomState(0);
        angel.Update(c.fStep);
        ASSERT_EQ(AngelEgg::STATE_BUSY, angel.m_nState);
        // Stops one update short of the removal, so the egg, the state and the silence can be
        // checked right up to it.
        for (int i = 1; i < c.nUpdates; ++i)
        {
            angel.Update(c.fStep);
            EXPECT_NE(nullptr, rig.m_Board.CellAt(0, 1)) << "update " << i;
            EXPECT_EQ(AngelEgg::STATE_BUSY, angel.m_nState) << "update " << i;
        }
        EXPECT_TRUE(rig.m_Sounds.m_Ids.empty());
        const unsigned int nState = GetRandomState();
        angel.Update(c.fStep);
        EXPECT_EQ(nullptr, rig.m_Board.CellAt(0, 1)) << "the lone egg is removed";
        EXPECT_EQ(std::vector<int>{32}, rig.m_Sounds.m_Ids);
        EXPECT_EQ(AngelEgg::STATE_IDLE, angel.m_nState);
        EXPECT_EQ(0.0f, angel.m_fTimer);
        EXPECT_EQ(0.0f, angel.m_vPos.x);
        // Row 1 of a board with 46-pixel cells starts at y 46.
        EXPECT_EQ(46.0f, angel.m_vPos.y) << "the next flight starts at the removed egg";
        EXPECT_EQ(nState, GetRandomState()) << "the removal draws nothing";
    }
}

TEST(AngelEggLoneFlight, TheAngelIsShownAlongItsFlight)
{
    AngelRig rig;
    FillBoard(rig.m_Board, kOneLoneRows);
    AngelEgg& angel = rig.m_Angels[0];
    angel.m_vPos = Vector2(92.0f, -480.0f);
    SetRandomState(0);
    angel.Update(0.5f);
    // The way from -480 to 46 is 526 pixels, covered in six steps of about 87.67. The last two
    // values are equal because the shown point stops at the target while the timer runs on to 3.5.
    const float aExpectedY[] = {-480.0f, -392.3333f, -304.6667f, -217.0f, -129.3333f, -41.6667f, 46.0f, 46.0f};
    for (int i = 0; i < 8; ++i)
    {
        const Vector2 v = angel.GetDisplayedPoint();
        EXPECT_NEAR(aExpectedY[i], v.y, 0.001f) << "after " << 0.5f * i << " s";
        EXPECT_NEAR(92.0f - 92.0f * (i < 6 ? i / 6.0f : 1.0f), v.x, 0.001f) << "after " << 0.5f * i << " s";
        angel.Update(0.5f);
    }
}

TEST(AngelEggLoneFlight, TheRemovalScoresLikeTheBoardsOwnHit)
{
    // The combo shot on a moving board, a +5 egg alone: the angel's removal
    // must leave the board exactly as a hit on that cell does.
    AngelRig rig;
    Board direct;
    for (Board* pBoard : {&rig.m_Board, &direct})
    {
        FillBoard(*pBoard, kOneLoneRows);
        pBoard->CellAt(0, 1)->nSpecial = SPECIAL_PLUS_5;
        pBoard->m_bComboShot = 1;
        pBoard->m_bSettled = 0;
        pBoard->m_nCombo = 4;
    }
    String strText;
    const int nPoints = direct.Hit(0, 1, &strText);
    EXPECT_GT(nPoints, 0);

    AngelEgg& angel = rig.m_Angels[0];
    SetRandomState(0);
    // Stops at the first sound, that is right after the removal, so no further update can change
    // the board before it is compared.
    for (int i = 0; i < 10 && rig.m_Sounds.m_Ids.empty(); ++i)
        angel.Update(1.0f);
    ASSERT_EQ(std::vector<int>{32}, rig.m_Sounds.m_Ids);

    EXPECT_EQ(direct.GetScore(), rig.m_Board.GetScore());
    EXPECT_EQ(5, rig.m_Board.GetCombo()) << "the combo grew as on a click";
    MemoryOutputStream out;
    direct.Save(out);
    EXPECT_EQ(out.m_Bytes, rig.SaveBoard());
}

// Starts a 3-second flight from (0, -480) to the lone egg (0, 1) and runs it
// for nUpdates steps of 0.5 s.
void StartFlight(AngelRig& rig, int nUpdates)
{
    FillBoard(rig.m_Board, kOneLoneRows);
    AngelEgg& angel = rig.m_Angels[0];
    angel.m_vPos = Vector2(0.0f, -480.0f);
    SetRandomState(0);
    angel.Update(0.5f);
    for (int i = 0; i < nUpdates; ++i)
        angel.Update(0.5f);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(AngelEgg::STATE_BUSY, angel.m_nState);
}

void ExpectGaveUpAt(AngelRig& rig, float fShare)
{
    const AngelEgg& angel = rig.m_Angels[0];
    EXPECT_EQ(AngelEgg::STATE_IDLE, angel.m_nState);
    EXPECT_EQ(0.0f, angel.m_fTimer);
    // fShare is the part of the 526-pixel flight that was done, so 0.5 gives y -217.
    EXPECT_FLOAT_EQ(-480.0f + 526.0f * fShare, angel.m_vPos.y);
    // Start and end are made equal, so the angel stands still until it finds a new target.
    EXPECT_EQ(angel.m_vPos.x, angel.m_vTargetPos.x);
    EXPECT_EQ(angel.m_vPos.y, angel.m_vTargetPos.y);
    EXPECT_TRUE(rig.m_Sounds.m_Ids.empty());
}

TEST(AngelEggLoneFlight, AnEggThatGainsANeighbourIsLeftAndTheAngelStopsWhereItWas)
{
    AngelRig rig;
    StartFlight(rig, 3); // 1.5 of 3 s
    rig.m_Board.CellAt(1, 1)->nColour = 2; // pairs with the lone egg
    // Groups are stored as labels, so a colour written straight into a cell counts only after they
    // are worked out again.
    rig.m_Board.LabelGroups();
    rig.m_Angels[0].Update(0.5f);
    // The stopping point uses the timer as it stood before this update, 1.5 of 3 s, and not 2.0.
    ExpectGaveUpAt(rig, 0.5f);
    EXPECT_NE(nullptr, rig.m_Board.CellAt(0, 1));
    rig.m_Angels[0].Update(0.5f);
    EXPECT_EQ(AngelEgg::STATE_IDLE, rig.m_Angels[0].m_nState) << "no lone egg is left";
}

TEST(AngelEggLoneFlight, GivingUpPastTheDelayOvershootsTheTarget)
{
    AngelRig rig;
    StartFlight(rig, 7); // the timer stands at 3.5 s, past the delay
    rig.m_Board.CellAt(1, 1)->nColour = 2; // pairs with the lone egg
    rig.m_Board.LabelGroups();
    rig.m_Angels[0].Update(0.5f);
    // The share is not limited to 1 here, although the shown point is. At 3.5 of 3 s the angel
    // ends near y 133.7, well below the target at 46.
    ExpectGaveUpAt(rig, 3.5f / 3.0f);
    EXPECT_GT(rig.m_Angels[0].m_vPos.y, 46.0f);
}

TEST(AngelEggLoneFlight, AnEggThatWentIsLeft)
{
    AngelRig rig;
    StartFlight(rig, 2);
    String strText;
    ASSERT_GT(rig.m_Board.Hit(0, 1, &strText), 0) << "the player takes it first";
    rig.m_Angels[0].Update(0.5f);
    // Two updates put the timer at 1.0 of 3 s, a third of the way.
    ExpectGaveUpAt(rig, 1.0f / 3.0f);
}

TEST(AngelEggLoneFlight, AnEggAnotherAngelIsBusyWithIsLeft)
{
    AngelRig rig(2);
    StartFlight(rig, 2);
    AngelEgg& other = rig.m_Angels[1];
    // The second angel is made busy by hand, because its own search would pass over a cell that is
    // already taken.
    other.m_nState = AngelEgg::STATE_BUSY;
    other.m_nTargetX = 0;
    other.m_nTargetY = 1;
    rig.m_Angels[0].Update(0.5f);
    ExpectGaveUpAt(rig, 1.0f / 3.0f);
    EXPECT_NE(nullptr, rig.m_Board.CellAt(0, 1));
}

TEST(AngelEggLoneFlight, AnAngelWithoutASceneStillRemovesSilently)
{
    AngelRig rig;
    rig.m_Angels[0].m_pScene = nullptr;
    StartFlight(rig, 7);
    // The eighth update after the pick is the one that removes the egg, as in the flight cases
    // with a 0.5 s step.
    rig.m_Angels[0].Update(0.5f);
    EXPECT_EQ(nullptr, rig.m_Board.CellAt(0, 1));
    EXPECT_TRUE(rig.m_Sounds.m_Ids.empty());
}

TEST(AngelEggLoneFlight, AStaleTargetOutsideTheBoardIsNeverHit)
{
    // A board that shrank under a busy angel: its target lies outside it.
    AngelRig rig;
    FillBoard(rig.m_Board, kLoneRows);
    AngelEgg& angel = rig.m_Angels[0];
    // The board has 4 columns and 3 rows, so the four cells lie beyond its right, bottom, left and
    // top edges in turn.
    for (const Cell c : {Cell{9, 0}, Cell{0, 8}, Cell{-1, 0}, Cell{0, -1}})
    {
        const std::vector<unsigned char> board = rig.SaveBoard();
        angel.m_nState = AngelEgg::STATE_BUSY;
        angel.m_nTargetX = c.x;
        angel.m_nTargetY = c.y;
        // The timer is well past the delay, so the removal would be due at once if the target were
        // accepted.
        angel.m_fTimer = 10.0f;
        angel.Update(0.1f);
        EXPECT_EQ(AngelEgg::STATE_IDLE, angel.m_nState);
        EXPECT_EQ(board, rig.SaveBoard());
        angel.m_nMode = AngelEgg::MODE_GROUP;
        angel.m_nState = AngelEgg::STATE_BUSY;
        angel.m_fTimer = 10.0f;
        angel.Update(0.1f);
        // Giving up ends the update: the angel stays idle although the board still has groups and
        // lone eggs to choose from.
        EXPECT_EQ(AngelEgg::STATE_IDLE, angel.m_nState);
        EXPECT_EQ(board, rig.SaveBoard());
        angel.m_nMode = AngelEgg::MODE_LONE_EGG;
    }
    EXPECT_TRUE(rig.m_Sounds.m_Ids.empty());
}

TEST(AngelEggLoneFlight, AZeroDelayIsNeverDividedBy)
{
    AngelRig rig;
    FillBoard(rig.m_Board, kOneLoneRows);
    AngelEgg& angel = rig.m_Angels[0];
    angel.m_fDelay = 0.0f;
    angel.m_vPos = Vector2(0.0f, -480.0f);
    SetRandomState(0);
    // A step of 0 picks the target and leaves timer and delay both at 0, where a plain division
    // would give NaN.
    angel.Update(0.0f);
    const Vector2 v = angel.GetDisplayedPoint();
    EXPECT_EQ(0.0f, v.x);
    EXPECT_EQ(46.0f, v.y) << "a flight of no length has arrived";
    angel.SetSleeping(true);
    EXPECT_EQ(46.0f, angel.m_vPos.y);
    // In these tests the distance flown off when put to sleep is 320 plus 50 times the share of
    // the flight done: 320 for none, 345 at halfway and 370 here, on arrival.
    EXPECT_EQ(-370.0f, angel.m_vTargetPos.x);
}

// The play scene's frame: the board first, then the angels in array order.
struct GameRun
{
    std::vector<unsigned char> board;
    std::vector<unsigned char> angels;
    // The generator state at the end, which differs if two runs did not make the same number of
    // draws.
    unsigned int nState;
    int nRemovals;
};

GameRun RunGame(unsigned int nSeed, int nFrames)
{
    AngelRig rig(3);
    SetRandomState(nSeed);
    rig.m_Board.SetCellWidth(46);
    rig.m_Board.SetCellHeight(46);
    rig.m_Board.Create(6, 6);
    const float aDelays[3] = {3.0f, 2.5f, 2.2f};
    for (int i = 0; i < 3; ++i)
        rig.m_Angels[i].m_fDelay = aDelays[i];
    for (int f = 0; f < nFrames; ++f)
    {
        rig.m_Board.Update(1.0f / 30.0f, nullptr);
        for (int i = 0; i < 3; ++i)
        {
            AngelEgg& angel = rig.m_Angels[i];
            const int nWas = angel.m_nState;
            angel.Update(1.0f / 30.0f);
            // Looks only at the update in which the target was picked. Eggs may change afterwards,
            // and the angel then deals with that on its next update.
            if (nWas == AngelEgg::STATE_IDLE && angel.m_nState == AngelEgg::STATE_BUSY)
                EXPECT_EQ(1, rig.m_Board.GroupSizeAt(angel.m_nTargetX, angel.m_nTargetY)) << "frame " << f;
        }
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j)
            {
                const AngelEgg& a = rig.m_Angels[i];
                const AngelEgg& b = rig.m_Angels[j];
                // Holds after each frame, when all three angels have moved: no two busy angels may
                // have the same target.
                EXPECT_FALSE(a.m_nState == AngelEgg::STATE_BUSY && b.m_nState == AngelEgg::STATE_BUSY &&
                             a.m_nTargetX == b.m_nTargetX && a.m_nTargetY == b.m_nTargetY)
                    << "frame " << f << ": angels " << i << " and " << j;
            }
    }
    GameRun run;
    run.board = rig.SaveBoard();
    MemoryOutputStream out;
    for (int i = 0; i < 3; ++i)
        rig.m_Angels[i].Write(out);
    run.angels = out.m_Bytes;
    run.nState = GetRandomState();
    // The angels stay in lone egg mode, where each removal asks for one sound, so the number of
    // sounds is the number of removals.
    run.nRemovals = static_cast<int>(rig.m_Sounds.m_Ids.size());
    return run;
}

TEST(AngelEggPlay, ThreeAngelsClearLoneEggsAndRepeatExactlyFromTheSameState)
{
    // 1800 frames of a thirtieth of a second are one minute of play.
    const GameRun first = RunGame(1234, 1800);
    EXPECT_GT(first.nRemovals, 5) << "a minute of play finds lone eggs";
    const GameRun second = RunGame(1234, 1800);
    EXPECT_EQ(first.board, second.board);
    EXPECT_EQ(first.angels, second.angels);
    EXPECT_EQ(first.nState, second.nState);
    EXPECT_EQ(first.nRemovals, second.nRemovals);
    const GameRun other = RunGame(99, 1800);
    EXPECT_NE(first.board, other.board) << "another state plays another game";
}

TEST(AngelEggSleep, SleepingStopsTheFlightAndSendsTheAngelOffToTheLeft)
{
    AngelRig rig;
    FillBoard(rig.m_Board, kOneLoneRows);
    AngelEgg& angel = rig.m_Angels[0];
    angel.m_vPos = Vector2(0.0f, -480.0f);
    SetRandomState(0);
    for (int i = 0; i < 4; ++i)
        angel.Update(0.5f); // the target, then 1.5 of 3 s: halfway, at (0, -217)
    EXPECT_EQ(1, angel.SetSleeping(true));
    EXPECT_TRUE(angel.IsSleeping());
    EXPECT_EQ(0.0f, angel.m_fTimer);
    EXPECT_FLOAT_EQ(-217.0f, angel.m_vPos.y);
    EXPECT_FLOAT_EQ(-345.0f, angel.m_vTargetPos.x);
    EXPECT_FLOAT_EQ(-217.0f, angel.m_vTargetPos.y);

    // Asleep the angel only moves off over 0.8 s: no search, no draws, no removal.
    const std::vector<unsigned char> board = rig.SaveBoard();
    const unsigned int nState = GetRandomState();
    angel.Update(0.4f);
    // After 0.4 of 0.8 s the angel is halfway from 0 to -345.
    EXPECT_FLOAT_EQ(-172.5f, angel.GetDisplayedPoint().x);
    for (int i = 0; i < 20; ++i)
        angel.Update(0.5f);
    EXPECT_FLOAT_EQ(-345.0f, angel.GetDisplayedPoint().x);
    // The timer restarted on falling asleep and has counted 0.4 + 20 x 0.5 s. The clock did not
    // restart, so it also holds the 2 s from before.
    EXPECT_FLOAT_EQ(10.4f, angel.m_fTimer);
    EXPECT_FLOAT_EQ(12.4f, angel.m_fClock);
    EXPECT_EQ(board, rig.SaveBoard());
    EXPECT_EQ(nState, GetRandomState());
    EXPECT_TRUE(rig.m_Sounds.m_Ids.empty());

    const AngelEgg before = angel;
    // A second call must not restart the flight or move its end further left, so the stored bytes
    // have to stay the same.
    EXPECT_EQ(1, angel.SetSleeping(true)) << "asleep already: nothing changes";
    EXPECT_EQ(StoredAngel(before), StoredAngel(angel));
}

TEST(AngelEggSleep, WakingMeasuresTheFlightOverTheDelay)
{
    AngelEgg angel;
    angel.m_vPos = Vector2(0.0f, 100.0f);
    angel.SetSleeping(true); // off to (-320, 100)
    angel.Update(0.75f);     // all but done over 0.8 s, a quarter of the 3-s delay
    EXPECT_EQ(1, angel.SetSleeping(false));
    EXPECT_FALSE(angel.IsSleeping());
    EXPECT_EQ(AngelEgg::STATE_IDLE, angel.m_nState);
    // Waking takes 0.75 of the 3 s delay, a quarter of the 320 pixels, and so sets the angel at
    // -80. Asleep, measured over 0.8 s, it was shown at -300 at that moment.
    EXPECT_FLOAT_EQ(-80.0f, angel.m_vPos.x);
    EXPECT_EQ(angel.m_vPos.x, angel.m_vTargetPos.x);
    EXPECT_EQ(angel.m_vPos.y, angel.m_vTargetPos.y);
    EXPECT_EQ(0.0f, angel.m_fTimer);

    const AngelEgg before = angel;
    EXPECT_EQ(1, angel.SetSleeping(false)) << "awake already: nothing changes";
    EXPECT_EQ(StoredAngel(before), StoredAngel(angel));
}

TEST(AngelEggSleep, AWokenAngelSearchesAgain)
{
    AngelRig rig;
    FillBoard(rig.m_Board, kOneLoneRows);
    AngelEgg& angel = rig.m_Angels[0];
    angel.SetSleeping(true);
    SetRandomState(0);
    angel.Update(0.5f);
    EXPECT_EQ(0u, GetRandomState());
    angel.SetSleeping(false);
    // The single lone egg costs one draw, which moves the state from 0 to 1; the update while
    // asleep left it at 0.
    angel.Update(0.5f);
    EXPECT_EQ(AngelEgg::STATE_BUSY, angel.m_nState);
    EXPECT_EQ(1u, GetRandomState());
}
}
