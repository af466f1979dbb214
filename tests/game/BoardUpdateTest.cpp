/*
 * Checks what a Board update does to the eggs: random refill, moving down, gravity, removal
 * records and the selection. The refill tests rely on the global random state: they seed it just
 * before the update and read it back, since the state goes up by one per draw and so counts the
 * draws. Tests write straight into cells and lists to set up a state, then compare with figures
 * worked out by hand. Heights are pixels growing downwards, and a settled egg sits at its row
 * times the cell height.
 */
#include "game/Board.h"

#include "engine/core/Random.h"
#include "tests/game/BoardFixture.h"

#include <gtest/gtest.h>

namespace
{
// The refill's draws written out step by step: for each column from the left,
// each empty row from the bottom, the colour and then the special draws that
// the remaining credits allow, rarest kind first.
struct ExpectedEgg
{
    int nColour;
    int nSpecial;
};

// Draws from the same global generator as the board, so it must start from the same seed and run
// before the state is set again. Credits are taken down in place and carry over to the next egg.
ExpectedEgg DrawExpectedEgg(int credits[4])
{
    ExpectedEgg egg;
    egg.nColour = static_cast<int>(NextRandom() % 4u);
    egg.nSpecial = 0;
    // The credit test stands before the draw, so a kind without credits takes no random number.
    // Credits {3, 2, 0, 1} cost at most four draws: colour, kind 4, kind 2, kind 1. Swapping the
    // operands would shift the draws that follow.
    if (credits[3] > 0 && NextRandom() % 40u == 0)
    {
        --credits[3];
        egg.nSpecial = 4;
    }
    if (egg.nSpecial == 0 && credits[2] > 0 && NextRandom() % 20u == 0)
    {
        --credits[2];
        egg.nSpecial = 3;
    }
    if (egg.nSpecial == 0 && credits[1] > 0 && NextRandom() % 10u == 0)
    {
        --credits[1];
        egg.nSpecial = 2;
    }
    if (egg.nSpecial == 0 && credits[0] > 0 && NextRandom() % 5u == 0)
    {
        --credits[0];
        egg.nSpecial = 1;
    }
    return egg;
}

struct RefillCase
{
    unsigned int nSeed;
    int nCredits[4];
};
}

TEST(BoardRefill, FreshBoardFillsInTheReplayOrder)
{
    const RefillCase cases[] = {
        {1234u, {0, 0, 0, 0}},
        {1234u, {3, 2, 0, 1}},
        {0xFFFFFFF0u, {100, 100, 100, 100}}, // the counter wraps during the refill
    };
    for (const RefillCase& c : cases)
    {
        SCOPED_TRACE(c.nSeed);
        int credits[4] = {c.nCredits[0], c.nCredits[1], c.nCredits[2], c.nCredits[3]};
        SetRandomState(c.nSeed);
        std::vector<ExpectedEgg> expected;
        for (int i = 0; i < 90; ++i)
            expected.push_back(DrawExpectedEgg(credits));
        const unsigned int nEndState = GetRandomState();

        Board board;
        ASSERT_EQ(10, board.GetColumns());
        ASSERT_EQ(9, board.GetRows());
        ASSERT_EQ(48, board.GetCellHeight());
        for (int i = 0; i < 4; ++i)
            board.m_nSpecialCredits[i] = c.nCredits[i];
        SetRandomState(c.nSeed);
        // Starts at neither 0 nor 1, so the 0 below shows that Update wrote it.
        int bLanded = 7;
        EXPECT_EQ(1, board.Update(1.0f / 60.0f, &bLanded));
        EXPECT_EQ(0, bLanded);
        EXPECT_EQ(nEndState, GetRandomState());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(credits[i], board.m_nSpecialCredits[i]) << "kind " << i + 1;

        int nSpecials = 0;
        for (int x = 0; x < 10; ++x)
        {
            for (int k = 2; k <= 10; ++k)
            {
                const int y = 10 - k; // k counts from 2 at the bottom row
                const BoardCell* pCell = board.CellAt(x, y);
                ASSERT_NE(nullptr, pCell);
                // Columns come first in the list: x = 3, k = 4 is entry 3 * 9 + 2 = 29, the cell
                // in row 6.
                const ExpectedEgg& egg = expected[x * 9 + (k - 2)];
                EXPECT_EQ(egg.nColour, pCell->nColour) << x << "," << y;
                EXPECT_EQ(egg.nSpecial, pCell->nSpecial) << x << "," << y;
                EXPECT_EQ(static_cast<float>(x * 48), pCell->vPos.x);
                EXPECT_EQ(static_cast<float>(-2 * k * 48), pCell->vPos.y);
                // Speed and time are still the starting values after a step of 1/60 s, because the
                // refill comes after the eggs have been moved.
                EXPECT_EQ(-150.0f, pCell->fSpeed);
                EXPECT_EQ(1, pCell->bFalling);
                EXPECT_EQ(0, pCell->bRemoved);
                EXPECT_EQ(0.0f, pCell->fTime);
                nSpecials += pCell->nSpecial != 0 ? 1 : 0;
            }
        }
        // An egg stays plain with odds 39/40 * 19/20 * 9/10 * 4/5, about 0.67, so some 30 of 90
        // are special. The bound keeps the case from passing on plain eggs alone.
        if (c.nCredits[0] == 100)
            EXPECT_GT(nSpecials, 10);
        // Nothing is idle yet, so nothing is grouped.
        EXPECT_EQ(0, board.GroupSizeAt(0, 8));
        EXPECT_EQ(0, board.m_GroupList.GetCount());
        // The pass before the refill met nothing moving.
        EXPECT_EQ(1, board.m_bSettled);
    }
}

TEST(BoardRefill, NewEggStartsOneAndAHalfCellsAboveTheEggBelow)
{
    Board board;
    FillBoard(board, {".", ".", "2"}, 45);
    BoardCell* pLow = board.CellAt(0, 2);
    // Higher than the usual start of the first new egg, -2 * 2 * 45 = -180, which would put that
    // egg below this one. It has to go by the egg underneath instead: -300 - 67 = -367, then -367
    // - 67 = -434.
    pLow->vPos.y = -300.0f;
    pLow->bFalling = 1;
    SetRandomState(77);
    board.Update(0.0f, nullptr);
    EXPECT_EQ(79u, GetRandomState()); // two colours, no credits
    // (3 * 45) / 2 = 67 in whole pixels.
    EXPECT_EQ(-367.0f, board.CellAt(0, 1)->vPos.y);
    EXPECT_EQ(-434.0f, board.CellAt(0, 0)->vPos.y);
    EXPECT_EQ(pLow, board.CellAt(0, 2));
}

TEST(BoardRefill, CompactionMovesEggsDownBeforeTheRefill)
{
    Board board;
    FillBoard(board, {"0", "1", ".", "2"});
    BoardCell* pTop = board.CellAt(0, 0);
    BoardCell* pMiddle = board.CellAt(0, 1);
    BoardCell* pBottom = board.CellAt(0, 3);
    SetRandomState(5);
    board.Update(0.0f, nullptr);
    EXPECT_EQ(6u, GetRandomState());

    EXPECT_EQ(pBottom, board.CellAt(0, 3));
    EXPECT_EQ(0.0f, pBottom->fSpeed);
    EXPECT_EQ(pMiddle, board.CellAt(0, 2));
    EXPECT_EQ(pTop, board.CellAt(0, 1));
    for (const BoardCell* pMoved : {pMiddle, pTop})
    {
        // Same place on screen, a small hop up, still not "falling".
        EXPECT_EQ(-150.0f, pMoved->fSpeed);
        EXPECT_EQ(0, pMoved->bFalling);
    }
    // Row 2 rests at 92, but the egg is still at its old 46: the place in the grid changes at
    // once, the height only through later updates.
    EXPECT_EQ(46.0f, pMiddle->vPos.y);
    EXPECT_EQ(0.0f, pTop->vPos.y);
    const BoardCell* pNew = board.CellAt(0, 0);
    ASSERT_NE(nullptr, pNew);
    // k goes by the eggs added to the column, not by the row: the first one gets 2 even though it
    // belongs to row 0.
    EXPECT_EQ(-184.0f, pNew->vPos.y); // k = 2: -2 * 2 * 46
    EXPECT_EQ(1, pNew->bFalling);
}

TEST(BoardGravity, LandingSnapsToTheRowAndReportsIt)
{
    Board board;
    FillBoard(board, {"1", "0"});
    BoardCell* pResting = board.CellAt(0, 0);
    BoardCell* pFalling = board.CellAt(0, 1);
    pFalling->vPos.y = 40.0f;
    pFalling->bFalling = 1;

    int bLanded = 1;
    board.Update(0.1f, &bLanded);
    EXPECT_EQ(0, bLanded);
    EXPECT_EQ(0, board.m_bSettled);
    // From rest at 40 with 600 pixels per second squared: half of 600 * 0.1 * 0.1 is 3, and the
    // speed becomes 60. The next step would reach 43 + 6 + 3 = 52, past the row at 46, so the egg
    // is set back to 46.
    EXPECT_FLOAT_EQ(43.0f, pFalling->vPos.y);
    EXPECT_FLOAT_EQ(60.0f, pFalling->fSpeed);
    EXPECT_FLOAT_EQ(0.1f, pFalling->fTime);
    EXPECT_EQ(1, pFalling->bFalling);
    EXPECT_EQ(0.0f, pResting->fTime); // at its row: left alone

    board.Update(0.1f, &bLanded);
    EXPECT_EQ(1, bLanded);
    EXPECT_EQ(46.0f, pFalling->vPos.y);
    EXPECT_EQ(0.0f, pFalling->fSpeed);
    EXPECT_EQ(0, pFalling->bFalling);
    EXPECT_FLOAT_EQ(0.2f, pFalling->fTime); // not reset on landing
    EXPECT_EQ(1, board.m_bSettled);
    EXPECT_EQ(2, board.GroupSizeAt(0, 1) + board.GroupSizeAt(0, 0));

    board.Update(0.1f, &bLanded);
    EXPECT_EQ(0, bLanded);
    EXPECT_FLOAT_EQ(0.2f, pFalling->fTime);
}

TEST(BoardRemovalRecords, HitAndUpdateRecordEachRemovedEgg)
{
    Board board;
    // The hit at (0, 1) takes in (0, 0) and (1, 0), which share colour 0: three eggs in all.
    FillBoard(board, {"001", "021"});
    board.CellAt(1, 0)->nSpecial = SPECIAL_PLUS_5;
    board.Hit(0, 1, nullptr);
    // The clicked egg is recorded and freed at once, the others by the next update.
    ASSERT_EQ(1, board.m_RemovedAge.GetCount());
    EXPECT_EQ(nullptr, board.CellAt(0, 1));
    EXPECT_EQ(0.0f, board.m_RemovedPos[0].x);
    EXPECT_EQ(46.0f, board.m_RemovedPos[0].y);
    EXPECT_EQ(0, board.m_RemovedColour[0]);
    EXPECT_EQ(1, board.CellAt(0, 0)->bRemoved);

    board.Update(0.5f, nullptr);
    ASSERT_EQ(3, board.m_RemovedAge.GetCount());
    EXPECT_EQ(3, board.m_RemovedPos.GetCount());
    EXPECT_EQ(3, board.m_RemovedColour.GetCount());
    EXPECT_EQ(3, board.m_RemovedSpecial.GetCount());
    EXPECT_EQ(0.5f, board.m_RemovedAge[0]);
    EXPECT_EQ(0.0f, board.m_RemovedAge[1]); // appended after the ageing pass
    // Column-major: (0, 0) then (1, 0).
    EXPECT_EQ(0.0f, board.m_RemovedPos[1].y);
    EXPECT_EQ(46.0f, board.m_RemovedPos[2].x);
    EXPECT_EQ(SPECIAL_PLUS_5, board.m_RemovedSpecial[2]);
}

TEST(BoardRemovalRecords, LiveUpToTheirLifeAndAreDroppedAfter)
{
    Board board;
    FillBoard(board, {"01", "23"});
    // Ages and steps are binary fractions, so sums such as 1.5 + 0.5 are exact and the limit
    // itself can be tested. Records 0 and 2 expire in turn, one from the front of the lists and
    // one from the end.
    const float ages[] = {1.5f, 0.0f, 1.0f};
    for (int i = 0; i < 3; ++i)
    {
        board.m_RemovedPos.PushBack(Vector2(static_cast<float>(i), 0.0f));
        board.m_RemovedColour.PushBack(i);
        board.m_RemovedSpecial.PushBack(i);
        board.m_RemovedAge.PushBack(ages[i]);
    }
    board.Update(0.5f, nullptr);
    // Exactly 2.0 s old: still there.
    ASSERT_EQ(3, board.m_RemovedAge.GetCount());
    EXPECT_EQ(2.0f, board.m_RemovedAge[0]);

    board.Update(0.25f, nullptr);
    // Past 2.0 s: gone from all four lists, the others keep their pairing.
    ASSERT_EQ(2, board.m_RemovedAge.GetCount());
    ASSERT_EQ(2, board.m_RemovedPos.GetCount());
    ASSERT_EQ(2, board.m_RemovedColour.GetCount());
    ASSERT_EQ(2, board.m_RemovedSpecial.GetCount());
    EXPECT_EQ(1, board.m_RemovedColour[0]);
    EXPECT_EQ(1.0f, board.m_RemovedPos[0].x);
    EXPECT_EQ(0.75f, board.m_RemovedAge[0]);
    EXPECT_EQ(2, board.m_RemovedSpecial[1]);
    EXPECT_EQ(1.75f, board.m_RemovedAge[1]);

    board.Update(0.25f, nullptr);
    EXPECT_EQ(2, board.m_RemovedAge.GetCount());
    board.Update(0.0078125f, nullptr);
    ASSERT_EQ(1, board.m_RemovedAge.GetCount());
    EXPECT_EQ(1, board.m_RemovedColour[0]);
}

TEST(BoardSelection, IsRedoneAfterAnUpdateThatMovesEggs)
{
    Board board;
    FillBoard(board, {"0011", "2233"});
    ASSERT_EQ(2, board.SelectGroup(0, 0));
    // Removes the pair of 2s under the selection; the flag at (0, 0) stays until the update moves
    // the eggs.
    board.Hit(0, 1, nullptr);
    EXPECT_EQ(1, board.SelectionFlagAt(0, 0));

    board.Update(1.0f / 60.0f, nullptr);
    // The selected cell now holds a new egg that is still falling.
    int x = -1, y = -1;
    EXPECT_EQ(0, board.GetLastSelection(&x, &y));
    EXPECT_EQ(0, x);
    EXPECT_EQ(0, y);
    for (int cx = 0; cx < 4; ++cx)
        for (int cy = 0; cy < 2; ++cy)
            EXPECT_EQ(0, board.SelectionFlagAt(cx, cy));
}
