#include "game/Board.h"

#include "tests/game/BoardFixture.h"

#include <gtest/gtest.h>

TEST(BoardGroups, ListHoldsOneNodePerSizeWithItsAnchor)
{
    Board board;
    // Columns: 0011 (two pairs), 2222, 3333, 0011, 2222, 3310 (a pair, two singles).
    FillBoard(board, {"023023", "023023", "123121", "123120"});
    ASSERT_EQ(3, board.m_GroupList.GetCount());
    EXPECT_EQ(1, board.m_GroupList[0]->nSize);
    EXPECT_EQ(2, board.m_GroupList[1]->nSize);
    EXPECT_EQ(4, board.m_GroupList[2]->nSize);

    // Size 1: the first single in column-major order, (5, 2).
    EXPECT_EQ(5.0f, board.GetGroupAnchor(0)->x);
    EXPECT_EQ(2.0f, board.GetGroupAnchor(0)->y);
    // Size 2: the first pair keeps its middle cell (index 2 / 2 = 1), (0, 1).
    EXPECT_EQ(0.0f, board.GetGroupAnchor(1)->x);
    EXPECT_EQ(1.0f, board.GetGroupAnchor(1)->y);
    // Size 4, a multiple of 4: the last group wins, its cell 4 / 2 = 2 is (4, 2).
    EXPECT_EQ(4.0f, board.GetGroupAnchor(2)->x);
    EXPECT_EQ(2.0f, board.GetGroupAnchor(2)->y);
    EXPECT_EQ(nullptr, board.GetGroupAnchor(3));
    EXPECT_EQ(nullptr, board.GetGroupAnchor(-1));

    EXPECT_EQ(2, board.GroupSizeAt(0, 0));
    EXPECT_EQ(4, board.GroupSizeAt(2, 3));
    EXPECT_EQ(1, board.GroupSizeAt(5, 3));
    EXPECT_EQ(0, board.GroupSizeAt(6, 0));
    EXPECT_EQ(0, board.GroupSizeAt(0, -1));
}

TEST(BoardGroups, MovingAndEmptyCellsAreNotGrouped)
{
    Board board;
    FillBoard(board, {"000", "0.0", "000"});
    EXPECT_EQ(8, board.GroupSizeAt(0, 0));
    EXPECT_EQ(0, board.GroupSizeAt(1, 1));

    // A moving egg splits the ring and keeps label 0; a removed egg still counts.
    board.CellAt(1, 0)->fSpeed = 1.0f;
    board.CellAt(1, 2)->bFalling = 1;
    board.CellAt(0, 1)->bRemoved = 1;
    board.LabelGroups();
    EXPECT_EQ(0, board.GroupSizeAt(1, 0));
    EXPECT_EQ(0, board.GroupSizeAt(1, 2));
    EXPECT_EQ(3, board.GroupSizeAt(0, 1));
    EXPECT_EQ(3, board.GroupSizeAt(2, 2));
    ASSERT_EQ(1, board.m_GroupList.GetCount());
    EXPECT_EQ(3, board.m_GroupList[0]->nSize);
    EXPECT_EQ(0.0f, board.GetGroupAnchor(0)->x);
    EXPECT_EQ(1.0f, board.GetGroupAnchor(0)->y);
}

TEST(BoardSelection, FloodsTheGroupAndKeepsTheLastOneOnAnEmptyCell)
{
    Board board;
    FillBoard(board, {"0010", "1.00", "0000"});
    EXPECT_EQ(2, board.SelectGroup(1, 0));
    EXPECT_EQ(1, board.SelectionFlagAt(0, 0));
    EXPECT_EQ(0, board.SelectionFlagAt(3, 0));

    EXPECT_EQ(7, board.SelectGroup(3, 2));
    EXPECT_EQ(0, board.SelectionFlagAt(0, 0));
    EXPECT_EQ(1, board.SelectionFlagAt(3, 0));
    EXPECT_EQ(1, board.SelectionFlagAt(0, 2));

    // An empty cell becomes the selection cell but keeps the flags and the count.
    int x, y;
    EXPECT_EQ(0, board.SelectGroup(1, 1));
    EXPECT_EQ(7, board.GetLastSelection(&x, &y));
    EXPECT_EQ(1, x);
    EXPECT_EQ(1, y);
    EXPECT_EQ(1, board.SelectionFlagAt(3, 0));

    // Outside the board nothing changes.
    EXPECT_EQ(0, board.SelectGroup(4, 0));
    EXPECT_EQ(0, board.SelectGroup(-1, 2));
    EXPECT_EQ(7, board.GetLastSelection(&x, &y));
    EXPECT_EQ(1, x);
    EXPECT_EQ(1, y);

    // A moving egg selects nothing.
    board.CellAt(2, 0)->fSpeed = -150.0f;
    EXPECT_EQ(0, board.SelectGroup(2, 0));
    EXPECT_EQ(0, board.SelectionFlagAt(3, 0));
}
