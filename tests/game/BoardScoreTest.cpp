/*
 * Checks what Board::Hit pays for a group of eggs: the returned points, the stage score, the
 * special credits and the combo, and which cells it refuses. Table rows each get a fresh Board
 * that the fixture fills; where a case needs it, state fields are overwritten by hand before the
 * hit. Hit frees the clicked egg at once and only flags the rest of the group as removed. Update
 * does the later work: it moves the eggs, settles the board and clears the combo, so the combo has
 * to be checked before it.
 */
#include "game/Board.h"

#include "tests/game/BoardFixture.h"

#include <gtest/gtest.h>

namespace
{
// The group is colour 0, clicked at (0, 0); nCombo < 0 means no combo shot on
// a settled board, otherwise the combo shot is owned, the board is still
// moving and the combo stands at nCombo before the hit.
struct ScoreCase
{
    const char* pszName;
    int nColumns;
    int nRows;
    int nCount;
    unsigned int nUpgradeMask; // bit i: colour i upgraded
    int nSpecial;              // special kind of the group's last egg
    int nCombo;
    int nPoints; // what Hit returns
    int nScore;  // the stage score after the hit
};

// Plus eggs raise the count before it is squared: 2 + 1 gives 9 and 3 + 10 gives 169. The combo
// share is the count times the new combo, returned whole but scored at a third: a pair reaching
// combo 3 returns 4 + 6 = 10 and scores 4 + 2 = 6, while at combo 1 the 2 / 3 truncates to 0. In
// the last row 15588 holds a share of 36, so the score is (15588 - 36 + 12) * 7 = 108948.
const ScoreCase kScoreCases[] = {
    {"pair", 6, 6, 2, 0, 0, -1, 4, 4},
    {"three of one upgraded colour", 6, 6, 3, 0x1, 0, -1, 9, 9},
    {"four of one upgraded colour", 6, 6, 4, 0x1, 0, -1, 5, 5},
    {"eight with two colours upgraded", 6, 6, 8, 0x5, 0, -1, 42, 42},
    {"seven with three colours upgraded", 6, 6, 7, 0x7, 0, -1, 49, 49},
    {"six with every colour upgraded", 6, 6, 6, 0xF, 0, -1, 72, 72},
    {"only another colour upgraded", 6, 6, 5, 0x2, 0, -1, 25, 25},
    {"plus one egg", 6, 6, 2, 0, SPECIAL_PLUS_1, -1, 9, 9},
    {"plus ten egg squared with the count", 6, 6, 3, 0, SPECIAL_PLUS_10, -1, 169, 169},
    {"plus five egg, upgrade counts eggs only", 6, 6, 4, 0x1, SPECIAL_PLUS_5, -1, 27, 27},
    {"combo grows to three", 6, 6, 2, 0, 0, 2, 10, 6},
    {"combo share truncates", 6, 6, 2, 0, 0, 0, 6, 4},
    // Board shares on the sizes the shop sells.
    {"6x6 just under 80%", 6, 6, 28, 0, 0, -1, 784, 784},
    {"6x6 80%", 6, 6, 29, 0, 0, -1, 841, 1682},
    {"6x6 just under 90%", 6, 6, 32, 0, 0, -1, 1024, 2048},
    {"6x6 90%", 6, 6, 33, 0, 0, -1, 1089, 3267},
    {"6x6 one short of perfect", 6, 6, 35, 0, 0, -1, 1225, 3675},
    {"6x6 perfect", 6, 6, 36, 0, 0, -1, 1296, 9072},
    {"7x6 just under 80%", 7, 6, 33, 0, 0, -1, 1089, 1089},
    {"7x6 80%", 7, 6, 34, 0, 0, -1, 1156, 2312},
    {"7x6 just under 90%", 7, 6, 37, 0, 0, -1, 1369, 2738},
    {"7x6 90%", 7, 6, 38, 0, 0, -1, 1444, 4332},
    {"10x9 just under 80%", 10, 9, 71, 0, 0, -1, 5041, 5041},
    {"10x9 exactly 80%", 10, 9, 72, 0, 0, -1, 5184, 10368},
    {"10x9 just under 90%", 10, 9, 80, 0, 0, -1, 6400, 12800},
    {"10x9 exactly 90%", 10, 9, 81, 0, 0, -1, 6561, 19683},
    {"10x9 perfect", 10, 9, 90, 0, 0, -1, 8100, 56700},
    {"perfect, all upgraded, combo", 6, 6, 36, 0xF, 0, 0, 15588, 108948},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScoreCase; without it a failure would print the row as raw bytes.
void PrintTo(const ScoreCase& c, std::ostream* pOut) { *pOut << c.pszName; }

class BoardScore : public ::testing::TestWithParam<ScoreCase>
{
};
}

TEST_P(BoardScore, PointsAndScore)
{
    const ScoreCase& c = GetParam();
    Board board;
    FillWithGroup(board, c.nColumns, c.nRows, c.nCount);
    for (int i = 0; i < 4; ++i)
        board.m_bColourUpgrade[i] = (c.nUpgradeMask >> i) & 1u;
    if (c.nSpecial)
    {
        // The group fills the cells column by column from (0, 0). A count of 8 on 6 rows ends at
        // index 7, which is column 1, row 1.
        const int nLast = c.nCount - 1;
        board.CellAt(nLast / c.nRows, nLast % c.nRows)->nSpecial = c.nSpecial;
    }
    if (c.nCombo >= 0)
    {
        // The combo grows only if the shot is owned and the board is unsettled, so both are forced
        // here along with the combo to start from.
        board.m_bComboShot = 1;
        board.m_nCombo = c.nCombo;
        board.m_bSettled = 0;
    }
    String strText("old");
    EXPECT_EQ(c.nPoints, board.Hit(0, 0, &strText));
    EXPECT_EQ(c.nScore, board.GetScore());
    EXPECT_TRUE(strText.IsEmpty());
    EXPECT_EQ(0, board.m_nPendingBonus);
    EXPECT_EQ(c.nCombo >= 0 ? c.nCombo + 1 : 0, board.GetCombo());
    // No Update has run, so the group's other eggs still sit in their cells, flagged as removed;
    // the expected count leaves them out.
    EXPECT_EQ(c.nColumns * c.nRows - c.nCount, CountPresent(board));
}

INSTANTIATE_TEST_SUITE_P(Table, BoardScore, ::testing::ValuesIn(kScoreCases),
                         [](const ::testing::TestParamInfo<ScoreCase>& info) {
                             std::string s = info.param.pszName;
                             // GoogleTest wants only letters, digits and underscores here, and no
                             // duplicates: "6x6 80%" becomes "6x6_80_". The cast keeps a negative
                             // char out of isalnum, where it would be undefined.
                             for (char& ch : s)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return s;
                         });

namespace
{
// Each board size the shop sells, with the smallest groups that reach 80 % and 90 %.
struct ShareCase
{
    int nColumns;
    int nRows;
    int nFirstDouble;
    int nFirstTriple;
};

// Both limits are the exact share rounded up: 7x7 has 49 cells, so 80 % is 39.2 and needs 40 eggs,
// and 90 % is 44.1 and needs 45. On 10x9 the shares 72 and 81 are exact, and meeting them is
// enough.
const ShareCase kShareCases[] = {
    {6, 6, 29, 33}, {7, 6, 34, 38}, {7, 7, 40, 45}, {8, 7, 45, 51},
    {8, 8, 52, 58}, {9, 8, 58, 65}, {9, 9, 65, 73}, {10, 9, 72, 81},
};

// The multiplier a plain group of nCount eggs earns: the score over the points.
int MultiplierFor(int nColumns, int nRows, int nCount)
{
    Board board;
    FillWithGroup(board, nColumns, nRows, nCount);
    const int nPoints = board.Hit(0, 0, nullptr);
    EXPECT_EQ(nCount * nCount, nPoints);
    // A refused hit returns 0 points. The guard avoids a division by zero, and the 0 it gives
    // fails the caller's check.
    return nPoints > 0 ? board.GetScore() / nPoints : 0;
}
}

TEST(BoardShare, ThresholdsOnEveryBoardSize)
{
    for (const ShareCase& c : kShareCases)
    {
        SCOPED_TRACE(testing::Message() << c.nColumns << "x" << c.nRows);
        const int nCells = c.nColumns * c.nRows;
        EXPECT_EQ(1, MultiplierFor(c.nColumns, c.nRows, c.nFirstDouble - 1));
        EXPECT_EQ(2, MultiplierFor(c.nColumns, c.nRows, c.nFirstDouble));
        EXPECT_EQ(2, MultiplierFor(c.nColumns, c.nRows, c.nFirstTriple - 1));
        EXPECT_EQ(3, MultiplierFor(c.nColumns, c.nRows, c.nFirstTriple));
        EXPECT_EQ(3, MultiplierFor(c.nColumns, c.nRows, nCells - 1));
        EXPECT_EQ(7, MultiplierFor(c.nColumns, c.nRows, nCells));
    }
}

TEST(BoardScoreAccumulates, HitsAddUp)
{
    Board board;
    FillBoard(board, {"0011", "2233"});
    EXPECT_EQ(4, board.Hit(0, 0, nullptr));
    EXPECT_EQ(4, board.Hit(2, 0, nullptr));
    EXPECT_EQ(8, board.GetScore());
}

namespace
{
struct CreditCase
{
    int nCount;
    int nComboAfter; // 0: no combo
    int nCredits[4]; // kinds 1, 2, 3, 4
};

// The first three kinds follow the count divided by 5, 10 and 20, truncated: 39 gives 7, 3 and 1.
// A combo adds one credit to each kind whose 5, 10, 20 or 40 divides it, so 7 adds nothing and 80
// still adds just one each. Both sources add up: count 50 with combo 40 gives 10 + 1, 5 + 1, 2 + 1
// and 2 + 1.
const CreditCase kCreditCases[] = {
    {2, 0, {0, 0, 0, 0}},     {4, 0, {0, 0, 0, 0}},      {5, 0, {1, 0, 0, 0}},    {10, 0, {2, 1, 0, 0}},
    {20, 0, {4, 2, 1, 0}},    {39, 0, {7, 3, 1, 0}},     {40, 0, {8, 4, 2, 1}},   {50, 0, {10, 5, 2, 2}},
    {2, 5, {1, 0, 0, 0}},     {2, 7, {0, 0, 0, 0}},      {2, 10, {1, 1, 0, 0}},   {2, 20, {1, 1, 1, 0}},
    {2, 40, {1, 1, 1, 1}},    {50, 40, {11, 6, 3, 3}},   {2, 80, {1, 1, 1, 1}},
};
}

TEST(BoardCredits, FromCountsAndCombos)
{
    for (const CreditCase& c : kCreditCases)
    {
        SCOPED_TRACE(testing::Message() << "count " << c.nCount << " combo " << c.nComboAfter);
        Board board;
        FillWithGroup(board, 10, 9, c.nCount);
        if (c.nComboAfter > 0)
        {
            board.m_bComboShot = 1;
            // One below the wanted combo, since Hit raises it before it hands out the credits.
            board.m_nCombo = c.nComboAfter - 1;
            board.m_bSettled = 0;
        }
        board.Hit(0, 0, nullptr);
        EXPECT_EQ(c.nComboAfter, board.GetCombo());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.nCredits[i], board.m_nSpecialCredits[i]) << "kind " << i + 1;
    }
}

TEST(BoardCombo, GrowsOnlyWithTheComboShotBeforeTheBoardSettles)
{
    Board board;
    FillBoard(board, {"001122", "330011", "223300", "112233"});
    board.m_bComboShot = 1;

    // A settled board: no combo.
    board.Hit(0, 0, nullptr);
    // Owning the shot is not enough, as the board was settled when it was hit. That hit unsettles
    // the board itself, so the next one counts without an Update in between.
    EXPECT_EQ(0, board.GetCombo());
    // Hits before the board settles build it up.
    board.Hit(2, 0, nullptr);
    EXPECT_EQ(1, board.GetCombo());
    board.Hit(4, 0, nullptr);
    EXPECT_EQ(2, board.GetCombo());

    // Without the combo shot nothing grows.
    board.m_bComboShot = 0;
    board.Hit(0, 1, nullptr);
    EXPECT_EQ(2, board.GetCombo());

    // Updates while eggs still fall keep the combo; the first settled pass clears it.
    int nSteps = 0;
    while (!board.m_bSettled && nSteps < 1000)
    {
        EXPECT_EQ(2, board.GetCombo());
        board.Update(1.0f / 60.0f, nullptr);
        ++nSteps;
    }
    ASSERT_EQ(1, board.m_bSettled);
    EXPECT_EQ(0, board.GetCombo());
}

TEST(BoardColourEgg, TakesEveryEggOfItsColourIncludingFallingOnes)
{
    Board board;
    FillBoard(board, {"a0101", "21212", "03030", "12120"});
    // One colour-0 egg is still falling into its row.
    BoardCell* pFalling = board.CellAt(4, 3);
    pFalling->bFalling = 1;
    pFalling->fSpeed = 80.0f;
    pFalling->vPos.y -= 20.0f;
    // Groups hold idle eggs only, so they are labelled again after the egg was set falling by
    // hand.
    board.LabelGroups();

    // The selection covers the idle eggs of the colour only.
    EXPECT_EQ(6, board.SelectGroup(0, 0));
    EXPECT_EQ(0, board.SelectionFlagAt(4, 3));
    EXPECT_EQ(1, board.SelectionFlagAt(4, 2));

    // The hit takes all seven: n = 7 + 10, no multiplier (7 of 20 cells).
    EXPECT_EQ(17 * 17, board.Hit(0, 0, nullptr));
    EXPECT_EQ(0, board.m_bTakeColour);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 4; ++y)
        {
            // The clicked egg is already freed and its cell is null; the other six are still there
            // with their flag set.
            const BoardCell* pCell = board.CellAt(x, y);
            if (pCell && pCell->nColour == 0)
                EXPECT_EQ(1, pCell->bRemoved) << x << "," << y;
            if (pCell && pCell->nColour != 0)
                EXPECT_EQ(0, pCell->bRemoved) << x << "," << y;
        }
    // Seven eggs count for the credits (one kind-1 credit).
    EXPECT_EQ(1, board.m_nSpecialCredits[0]);
}

TEST(BoardHit, RefusesCellsOutsideEmptyOrMoving)
{
    Board board;
    FillBoard(board, {"00.", "112"});
    // A speed without the falling flag and, on the next egg, the flag alone: either one is enough
    // for Hit to refuse the cell.
    board.CellAt(1, 1)->fSpeed = 10.0f;
    board.CellAt(2, 1)->bFalling = 1;
    const unsigned int nScore = board.m_nScore;
    String strText("x");
    for (const auto& xy : {std::pair<int, int>{-1, 0}, {3, 0}, {0, 2}, {0, -1}, {2, 0}, {1, 1}, {2, 1}})
    {
        EXPECT_EQ(0, board.Hit(xy.first, xy.second, &strText)) << xy.first << "," << xy.second;
        EXPECT_TRUE(strText.IsEmpty());
        strText = "x";
    }
    // A refused hit must not unsettle the board, or a miss would let the next hit build a combo.
    EXPECT_EQ(1, board.m_bSettled);
    EXPECT_EQ(nScore, board.m_nScore);
    EXPECT_EQ(0, board.m_RemovedAge.GetCount());
}
