#include "game/AngelEgg.h"

#include "tests/game/AngelEggFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The board as text: a present egg shows its colour, an empty slot or an egg
// already removed shows '.'.
std::vector<std::string> Shown(Board& board)
{
    std::vector<std::string> rows(board.GetRows(), std::string(board.GetColumns(), '.'));
    for (int y = 0; y < board.GetRows(); ++y)
        for (int x = 0; x < board.GetColumns(); ++x)
        {
            const BoardCell* pCell = board.CellAt(x, y);
            if (pCell && !pCell->bRemoved)
                rows[y][x] = static_cast<char>('0' + pCell->nColour);
        }
    return rows;
}

struct GroupCase
{
    const char* pszName;
    std::vector<std::string> rows;
    int nFirstX; // the first target; -1 for none
    int nFirstY;
    std::vector<std::string> after; // the board after 20 s
};

const GroupCase kGroupCases[] = {
    // Sizes {1, 3}: the group of three is chosen and given up again and again.
    {"a lone egg and one group", {"01", "11"}, 1, 0, {"01", "11"}},
    // Sizes {2}: one node, and the group is not the whole board.
    {"two pairs", {"00", "11"}, 1, 0, {"00", "11"}},
    // Sizes {4}: one group fills the board.
    {"the whole board", {"00", "00"}, 1, 0, {"..", ".."}},
    // Sizes {2, 4}: the pair is the smallest; afterwards the removed egg left
    // in its slot counts as a group of one, and sizes {1, 4} stop the angel.
    {"a pair and a group of four", {"001", "111"}, 1, 0, {"..1", "111"}},
    // Sizes {1, 2, 3}: both pairs go, the first found first; then {1, 3}.
    {"three sizes", {"0112", "3332"}, 2, 0, {"0...", "333."}},
    // Only lone eggs: no target at all.
    {"lone eggs only", {"01", "10"}, -1, -1, {"01", "10"}},
};

TEST(AngelEggGroupMode, TakesTheSmallestWholeGroupOnlyWhereTheRulesAllow)
{
    for (const GroupCase& c : kGroupCases)
    {
        SCOPED_TRACE(c.pszName);
        AngelRig rig;
        FillBoard(rig.m_Board, c.rows);
        AngelEgg& angel = rig.m_Angels[0];
        angel.m_nMode = AngelEgg::MODE_GROUP;
        SetRandomState(500);

        angel.Update(0.5f);
        if (c.nFirstX < 0)
            EXPECT_EQ(AngelEgg::STATE_IDLE, angel.m_nState);
        else
        {
            EXPECT_EQ(AngelEgg::STATE_BUSY, angel.m_nState);
            EXPECT_EQ(c.nFirstX, angel.m_nTargetX);
            EXPECT_EQ(c.nFirstY, angel.m_nTargetY);
            EXPECT_EQ(CellPoint(rig.m_Board, c.nFirstX, c.nFirstY).x, angel.m_vTargetPos.x);
            EXPECT_EQ(CellPoint(rig.m_Board, c.nFirstX, c.nFirstY).y, angel.m_vTargetPos.y);
        }
        for (int i = 0; i < 40; ++i)
            angel.Update(0.5f);
        EXPECT_EQ(c.after, Shown(rig.m_Board));
        EXPECT_TRUE(rig.m_Sounds.m_Ids.empty()) << "group mode removes without a sound";
        EXPECT_EQ(500u, GetRandomState()) << "group mode draws nothing";
    }
}

struct Recolour
{
    int x;
    int y;
    int nColour;
};

struct GrowthCase
{
    const char* pszName;
    std::vector<std::string> rows;
    std::vector<Recolour> changes; // made halfway through the flight
    int nRemoved;                  // eggs the angel removes; 0 when it gives up
};

TEST(AngelEggGroupMode, ATargetThatGrewPastTheSmallestGroupIsLeft)
{
    const GrowthCase cases[] = {
        // Sizes {1, 2, 3}, the pair at (2, 0) targeted; it grows to 5 while
        // the smallest group is still 2: more than 2 larger.
        {"grown by three", {"0112", "3332"}, {{0, 1, 1}, {1, 1, 1}, {2, 1, 1}}, 0},
        // Grown to 4 among sizes {1, 2, 4}: within 2 of the smallest, taken.
        {"grown by two", {"0112", "3332"}, {{1, 1, 1}, {2, 1, 1}}, 4},
        // Sizes {2, 3}: the targeted pair becomes a three while another pair
        // is now the smallest; with two sizes only the smallest is taken.
        {"no longer the smallest of two sizes", {"0011", "2221"}, {{0, 1, 0}}, 0},
        {"still the smallest of two sizes", {"0011", "2221"}, {}, 2},
    };
    for (const GrowthCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        AngelRig rig;
        FillBoard(rig.m_Board, c.rows);
        AngelEgg& angel = rig.m_Angels[0];
        angel.m_nMode = AngelEgg::MODE_GROUP;
        angel.Update(0.5f);
        angel.Update(0.5f);
        ASSERT_EQ(AngelEgg::STATE_BUSY, angel.m_nState);
        for (const Recolour& r : c.changes)
            rig.m_Board.CellAt(r.x, r.y)->nColour = r.nColour;
        rig.m_Board.LabelGroups();
        const int nBefore = CountPresent(rig.m_Board);
        for (int i = 0; i < 8 && angel.m_nState == AngelEgg::STATE_BUSY; ++i)
            angel.Update(0.5f);
        EXPECT_EQ(c.nRemoved, nBefore - CountPresent(rig.m_Board));
        EXPECT_EQ(AngelEgg::STATE_IDLE, angel.m_nState);
    }
}

TEST(AngelEggGroupMode, AGroupGivenUpIsChosenAgainAtOnce)
{
    AngelRig rig;
    FillBoard(rig.m_Board, {"01", "11"});
    AngelEgg& angel = rig.m_Angels[0];
    angel.m_nMode = AngelEgg::MODE_GROUP;
    for (int i = 0; i < 10; ++i)
    {
        angel.Update(0.1f);
        EXPECT_EQ(i % 2 == 0 ? AngelEgg::STATE_BUSY : AngelEgg::STATE_IDLE, angel.m_nState) << i;
    }
}

TEST(AngelEggGroupMode, TheRemovalTimingMatchesTheLoneEggMode)
{
    AngelRig rig;
    FillBoard(rig.m_Board, {"00", "00"});
    AngelEgg& angel = rig.m_Angels[0];
    angel.m_nMode = AngelEgg::MODE_GROUP;
    angel.Update(0.5f);
    for (int i = 1; i < 8; ++i)
    {
        angel.Update(0.5f);
        EXPECT_EQ(4, CountPresent(rig.m_Board)) << i;
    }
    angel.Update(0.5f);
    EXPECT_EQ(0, CountPresent(rig.m_Board));
    EXPECT_EQ(AngelEgg::STATE_IDLE, angel.m_nState);
    EXPECT_EQ(angel.m_vTargetPos.x, angel.m_vPos.x);
    EXPECT_EQ(angel.m_vTargetPos.y, angel.m_vPos.y);
}

TEST(AngelEggGroupMode, ScoresComboAndCreditsMatchAPlayersClick)
{
    // Sizes {1, 5, 9}: the row of five goes. The combo shot on a moving board
    // at combo 9: the hit makes it 10, which earns credits of its own.
    const std::vector<std::string> rows = {"00000", "11112", "11111"};
    AngelRig rig;
    Board clicked;
    Board hit;
    for (Board* pBoard : {&rig.m_Board, &clicked, &hit})
    {
        FillBoard(*pBoard, rows);
        pBoard->m_bComboShot = 1;
        pBoard->m_bSettled = 0;
        pBoard->m_nCombo = 9;
        pBoard->m_bColourUpgrade[0] = 1;
    }
    String strText;
    ASSERT_EQ(5, clicked.SelectGroup(2, 0));
    const int nPoints = clicked.Hit(2, 0, &strText);
    EXPECT_GT(nPoints, 0);
    hit.Hit(2, 0, &strText);

    AngelEgg& angel = rig.m_Angels[0];
    angel.m_nMode = AngelEgg::MODE_GROUP;
    for (int i = 0; i < 10 && CountPresent(rig.m_Board) == 15; ++i)
        angel.Update(1.0f);
    EXPECT_EQ(2, angel.m_nTargetX);
    EXPECT_EQ(0, angel.m_nTargetY);

    EXPECT_EQ(clicked.GetScore(), rig.m_Board.GetScore());
    EXPECT_EQ(10, rig.m_Board.GetCombo());
    EXPECT_EQ(clicked.GetCombo(), rig.m_Board.GetCombo());
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(clicked.m_nSpecialCredits[k], rig.m_Board.m_nSpecialCredits[k]) << "kind " << k + 1;
    EXPECT_EQ(2, rig.m_Board.m_nSpecialCredits[0]) << "five eggs and combo 10 both earn a +1 egg";
    EXPECT_EQ(1, rig.m_Board.m_nSpecialCredits[1]) << "combo 10 earns a +5 egg";
    EXPECT_EQ(CountPresent(clicked), CountPresent(rig.m_Board));
    MemoryOutputStream out;
    hit.Save(out);
    EXPECT_EQ(out.m_Bytes, rig.SaveBoard()) << "the angel's removal is the board's own hit";
}

TEST(AngelEggGroupMode, AGroupAnotherAngelIsBusyWithIsLeftAlone)
{
    AngelRig rig(2);
    FillBoard(rig.m_Board, {"00", "00"});
    for (AngelEgg& angel : rig.m_Angels)
        angel.m_nMode = AngelEgg::MODE_GROUP;
    rig.m_Angels[0].Update(0.5f);
    rig.m_Angels[1].Update(0.5f);
    EXPECT_EQ(AngelEgg::STATE_BUSY, rig.m_Angels[0].m_nState);
    EXPECT_EQ(AngelEgg::STATE_IDLE, rig.m_Angels[1].m_nState);
}

TEST(AngelEggGroupMode, AnEmptiedBoardOrATargetLeftAloneEndsTheFlightWhereItWas)
{
    struct Change
    {
        const char* pszName;
        void (*pChange)(Board&);
    };
    const Change changes[] = {
        {"the board emptied",
         [](Board& board) {
             board.Create(5, 3);
             board.LabelGroups();
         }},
        // The pair's other egg joins the colour-3 group: the target stands alone.
        {"the target left alone",
         [](Board& board) {
             board.CellAt(1, 0)->nColour = 3;
             board.LabelGroups();
         }},
    };
    for (const Change& c : changes)
    {
        for (const int nUpdates : {3, 7})
        {
            SCOPED_TRACE(testing::Message() << c.pszName << " after " << nUpdates << " updates");
            AngelRig rig;
            FillBoard(rig.m_Board, {"0112", "3332"});
            AngelEgg& angel = rig.m_Angels[0];
            angel.m_nMode = AngelEgg::MODE_GROUP;
            angel.m_vPos = Vector2(0.0f, -480.0f);
            angel.Update(0.5f);
            for (int i = 0; i < nUpdates; ++i)
                angel.Update(0.5f);
            ASSERT_EQ(AngelEgg::STATE_BUSY, angel.m_nState);
            c.pChange(rig.m_Board);
            const float fShare = nUpdates * 0.5f / 3.0f < 1.0f ? nUpdates * 0.5f / 3.0f : 1.0f; // clamped
            angel.Update(0.5f);
            EXPECT_EQ(AngelEgg::STATE_IDLE, angel.m_nState);
            EXPECT_EQ(0.0f, angel.m_fTimer);
            EXPECT_FLOAT_EQ(92.0f * fShare, angel.m_vPos.x);
            EXPECT_FLOAT_EQ(-480.0f + 480.0f * fShare, angel.m_vPos.y);
            EXPECT_EQ(angel.m_vPos.x, angel.m_vTargetPos.x);
            EXPECT_EQ(angel.m_vPos.y, angel.m_vTargetPos.y);
        }
    }
}
}
