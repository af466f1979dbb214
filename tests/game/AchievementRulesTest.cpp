/*
 * Drives the achievement rules with hand-made frames and compares two results: the achievements
 * announced and the counters left in the record. The main tables turn each Event into
 * AchievementInputs, pass it to AdvanceAchievements and compare the announced indexes as text; the
 * HallOfFame passed in carries the counters from one call to the next, so a fresh record starts a
 * fresh history. Further tests cover the sources of those inputs: the no-move check on a board,
 * the values read from board and progress, and the projected summary score. Expected values are
 * written out as literals, so a change to a threshold or a mode restriction has to be followed
 * here.
 */
#include "game/AchievementRules.h"

#include "game/Board.h"
#include "game/GameMode.h"
#include "game/GameProgress.h"
#include "game/HallOfFame.h"
#include "game/ProtectionKeys.h"
#include "tests/game/BoardFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

namespace
{
// One frame's happening, as the play scene reports it.
enum EventKind
{
    EVENT_NONE,
    EVENT_COMBO,          // a: combo counter
    EVENT_CLICK,          // a: eggs removed by the click
    EVENT_PERFECT_COUNT,  // a: Perfects so far
    EVENT_ALL_UPGRADES,   // a: all-upgrades flag, f: stage clock
    EVENT_NO_MOVE,        // the board has no group to click
    EVENT_PERFECT_CLICK,  // a: colour of the Perfect, b: colour upgraded in the record
    EVENT_SCORES,         // a: stage score, b: summary score, c: stage
    EVENT_EVERYTHING      // every event at once, far past every threshold
};

// The tables fill this by position, so reordering the fields would change the meaning of their
// rows. The kind decides which of a, b, c and f are read; the others are ignored and stand as 0.
struct Event
{
    int nMode;
    EventKind kind;
    int a, b, c;
    float f;
    // With 1, even EVENT_EVERYTHING is expected to move no counter.
    int bAutoPlay;
};

// Sets the mode, the auto-play flag and the fields of one event kind; the rest keep the defaults
// of AchievementInputs, which must mean that nothing happened. A new kind needs its own case, or
// its frames would pass as uneventful.
AchievementInputs InputsOf(const Event& e)
{
    AchievementInputs in;
    in.nGameMode = e.nMode;
    in.bAutoPlay = e.bAutoPlay;
    switch (e.kind)
    {
    case EVENT_NONE:
        break;
    case EVENT_COMBO:
        in.nCombo = e.a;
        break;
    case EVENT_CLICK:
        in.nClickEggCount = e.a;
        break;
    case EVENT_PERFECT_COUNT:
        in.nPerfectCount = e.a;
        break;
    case EVENT_ALL_UPGRADES:
        in.bAllUpgrades = e.a;
        in.fStageClock = e.f;
        break;
    case EVENT_NO_MOVE:
        in.bNoMoveLeft = 1;
        break;
    case EVENT_PERFECT_CLICK:
        in.bPerfectThisClick = 1;
        in.nPerfectColour = e.a;
        // Here b is an array index, so it must be a valid colour. A Perfect counts only when a
        // names an upgraded colour: a = 3, b = 3 reaches achievement 19, while a = 2, b = 1
        // reaches nothing.
        in.bColourUpgraded[e.b] = 1;
        break;
    case EVENT_SCORES:
        in.nStageScore = e.a;
        in.nSummaryScore = e.b;
        in.nStage = e.c;
        break;
    case EVENT_EVERYTHING:
        // Values high enough that a missing counter can only come from the mode or the auto-play
        // flag. Colour 0 is both the Perfect's and the upgraded one, so that rule is met too.
        in.nCombo = 1000;
        in.nClickEggCount = 2000000;
        in.nPerfectCount = 9;
        in.bAllUpgrades = 1;
        in.fStageClock = 60.0f;
        in.bNoMoveLeft = 1;
        in.bPerfectThisClick = 1;
        in.nPerfectColour = 0;
        in.bColourUpgraded[0] = 1;
        in.nStageScore = 200000000;
        break;
    }
    return in;
}

// Runs one frame and returns the announced indexes in the order they were written. The record is
// changed by the call, so counters have to be read after it.
std::vector<int> Reached(HallOfFame& record, const AchievementInputs& in)
{
    // Room for every achievement, since one frame may reach several; only the first n entries are
    // filled and copied.
    int reached[ACHIEVEMENT_COUNT];
    const int n = AdvanceAchievements(&record, in, reached);
    return std::vector<int>(reached, reached + n);
}

// Gives a text that a failed comparison can print. Each index is followed by a space, so a lone 7
// is "7 " and no achievement is "". Order counts: {10, 12} and {12, 10} differ.
std::string Describe(const std::vector<int>& indexes)
{
    std::string str;
    for (int i : indexes)
        str += std::to_string(i) + " ";
    return str;
}

const int CLASSIC = GAME_MODE_CLASSIC;
const int RELAX = GAME_MODE_RELAX;
const int SHORT = GAME_MODE_SHORTGAME;

// The counters that move together.
const std::vector<int> kCombos = {0, 1, 2, 3};
const std::vector<int> kEggs = {4, 5, 6, 7};
// Achievements 8 to 11 count Perfects in Classic only, while 12 counts them in Relax and ShortGame
// as well, so the cases of those two modes name 12 alone.
const std::vector<int> kClassicPerfects = {8, 9, 10, 11, 12};

// Gives every listed counter the same value on top of those in more, which is a copy, so calls can
// be nested to join groups with different values. An index already present in more is overwritten.
std::map<int, int> Counters(const std::vector<int>& indexes, int nValue, std::map<int, int> more = {})
{
    for (int i : indexes)
        more[i] = nValue;
    return more;
}
}

TEST(AchievementRules, OneFrameMovesTheCountersItsRulesName)
{
    // Pairs of cases sit on either side of a limit: combo 99 and 100, stage clock 5.0 and 5.01.
    // The summary cases add stage score * (stage + 5) / 5 to the stored summary: 29,000,000 +
    // 1,000,000 * 5 / 5 gives 30,000,000 and reaches 22. With score 3, summary 7 and stage 1 the
    // result is 7 + 18 / 5 = 10; dividing the score first would give 7.
    const struct
    {
        const char* pszName;
        Event event;
        std::map<int, int> counters; // every other counter stays 0
        // In ascending index order, because the lists are compared as text.
        std::vector<int> reached;
    } cases[] = {
        {"nothing happens", {CLASSIC, EVENT_NONE, 0, 0, 0, 0.0f, 0}, {}, {}},
        {"combo 99", {CLASSIC, EVENT_COMBO, 99, 0, 0, 0.0f, 0}, Counters(kCombos, 99), {}},
        {"combo 100", {CLASSIC, EVENT_COMBO, 100, 0, 0, 0.0f, 0}, Counters(kCombos, 100), {0}},
        {"combo 700 in ShortGame", {SHORT, EVENT_COMBO, 700, 0, 0, 0.0f, 0}, Counters(kCombos, 700), {0, 1, 2, 3}},
        {"click of 37 eggs in ShortGame", {SHORT, EVENT_CLICK, 37, 0, 0, 0.0f, 0}, Counters(kEggs, 37), {}},
        {"click of 1,000 eggs in Relax", {RELAX, EVENT_CLICK, 1000, 0, 0, 0.0f, 0}, Counters(kEggs, 1000), {4}},
        {"no click", {CLASSIC, EVENT_CLICK, 0, 0, 0, 0.0f, 0}, {}, {}},
        {"negative egg count", {CLASSIC, EVENT_CLICK, -3, 0, 0, 0.0f, 0}, {}, {}},
        {"1 Perfect in Classic", {CLASSIC, EVENT_PERFECT_COUNT, 1, 0, 0, 0.0f, 0}, Counters(kClassicPerfects, 1), {8}},
        {"2 Perfects in Classic", {CLASSIC, EVENT_PERFECT_COUNT, 2, 0, 0, 0.0f, 0}, Counters(kClassicPerfects, 2),
         {8, 11}},
        {"4 Perfects in Classic", {CLASSIC, EVENT_PERFECT_COUNT, 4, 0, 0, 0.0f, 0}, Counters(kClassicPerfects, 4),
         {8, 9, 10, 11}},
        {"5 Perfects in Relax", {RELAX, EVENT_PERFECT_COUNT, 5, 0, 0, 0.0f, 0}, {{12, 5}}, {12}},
        {"3 Perfects in ShortGame", {SHORT, EVENT_PERFECT_COUNT, 3, 0, 0, 0.0f, 0}, {{12, 3}}, {}},
        {"all upgrades, ready phase", {CLASSIC, EVENT_ALL_UPGRADES, 1, 0, 0, 5.0f, 0}, {}, {}},
        {"all upgrades in Classic", {CLASSIC, EVENT_ALL_UPGRADES, 1, 0, 0, 5.01f, 0}, {{13, 1}}, {13}},
        {"all upgrades in Relax", {RELAX, EVENT_ALL_UPGRADES, 1, 0, 0, 6.0f, 0}, {{14, 1}}, {14}},
        {"all upgrades in ShortGame", {SHORT, EVENT_ALL_UPGRADES, 1, 0, 0, 6.0f, 0}, {}, {}},
        {"play time without all upgrades", {CLASSIC, EVENT_ALL_UPGRADES, 0, 0, 0, 100.0f, 0}, {}, {}},
        {"no move in Classic", {CLASSIC, EVENT_NO_MOVE, 0, 0, 0, 0.0f, 0}, {{15, 1}}, {15}},
        {"no move in ShortGame", {SHORT, EVENT_NO_MOVE, 0, 0, 0, 0.0f, 0}, {{15, 1}}, {15}},
        {"Perfect of upgraded colour 0", {CLASSIC, EVENT_PERFECT_CLICK, 0, 0, 0, 0.0f, 0}, {{16, 1}}, {16}},
        {"Perfect of upgraded colour 3", {CLASSIC, EVENT_PERFECT_CLICK, 3, 3, 0, 0.0f, 0}, {{19, 1}}, {19}},
        {"Perfect of colour 2, colour 1 upgraded", {CLASSIC, EVENT_PERFECT_CLICK, 2, 1, 0, 0.0f, 0}, {}, {}},
        {"Perfect of upgraded colour 1 in Relax", {RELAX, EVENT_PERFECT_CLICK, 1, 1, 0, 0.0f, 0}, {}, {}},
        {"stage score 1,000,000 in Classic", {CLASSIC, EVENT_SCORES, 1000000, 0, 0, 0.0f, 0},
         Counters({20, 21, 22, 23}, 1000000), {20}},
        {"stage score 5,000,000 in Relax", {RELAX, EVENT_SCORES, 5000000, 0, 0, 0.0f, 0}, {{23, 5000000}}, {}},
        {"summary reaching 30 million", {CLASSIC, EVENT_SCORES, 1000000, 29000000, 0, 0.0f, 0},
         Counters({22, 23}, 30000000, {{20, 1000000}, {21, 1000000}}), {20, 22}},
        {"stage factor (stage + 5) / 5", {CLASSIC, EVENT_SCORES, 1000, 0, 5, 0.0f, 0},
         Counters({22, 23}, 2000, {{20, 1000}, {21, 1000}}), {}},
        {"division after the product", {CLASSIC, EVENT_SCORES, 3, 7, 1, 0.0f, 0},
         Counters({22, 23}, 10, {{20, 3}, {21, 3}}), {}},
        {"summary 100 million in Relax", {RELAX, EVENT_SCORES, 0, 100000000, 3, 0.0f, 0}, {{23, 100000000}}, {23}},
        {"summary in ShortGame", {SHORT, EVENT_SCORES, 9000000, 200000000, 0, 0.0f, 0}, {}, {}},
        {"projection beyond the int range", {CLASSIC, EVENT_SCORES, 2000000000, INT_MAX - 10, 100, 0.0f, 0},
         Counters({20, 21}, 2000000000, Counters({22, 23}, INT_MAX)), {20, 21, 22, 23}},
        {"everything in the auto-play", {CLASSIC, EVENT_EVERYTHING, 0, 0, 0, 0.0f, 1}, {}, {}},
        {"everything in ShortGame", {SHORT, EVENT_EVERYTHING, 0, 0, 0, 0.0f, 0},
         Counters(kCombos, 1000, Counters(kEggs, 2000000, {{12, 9}, {15, 1}})), {0, 1, 2, 3, 4, 5, 6, 7, 12, 15}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // A new record for each case, so no counter reached earlier can hide an announcement.
        HallOfFame record;
        EXPECT_EQ(Describe(c.reached), Describe(Reached(record, InputsOf(c.event))));
        for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
        {
            // All counters are checked, not just the listed ones, so a rule that moves a counter
            // it should leave alone fails too.
            const auto it = c.counters.find(i);
            EXPECT_EQ(it == c.counters.end() ? 0 : it->second, record.GetValue(i)) << "counter " << i;
        }
    }
}

TEST(AchievementRules, EachAchievementIsAnnouncedOnceAndThenLeftAlone)
{
    // A counter freezes at the value that reached its goal. Eggs add up as 400 + 599 + 1 = 1000,
    // which reaches 4; the next 2 eggs bring counters 5 and 7 to 1002 while 4 stays at 1000. A
    // jump can reach several at once: going from 3 Perfects to 5 announces 10 and 12 together, and
    // both hold 5.
    const struct
    {
        const char* pszName;
        std::vector<Event> frames;
        std::vector<std::vector<int>> reached; // per frame
        std::map<int, int> counters;           // after the last frame, the ones checked
    } cases[] = {
        {"combos rise and fall",
         {{CLASSIC, EVENT_COMBO, 99, 0, 0, 0.0f, 0},
          {CLASSIC, EVENT_COMBO, 100, 0, 0, 0.0f, 0},
          {CLASSIC, EVENT_COMBO, 150, 0, 0, 0.0f, 0},
          {CLASSIC, EVENT_COMBO, 40, 0, 0, 0.0f, 0},
          {CLASSIC, EVENT_COMBO, 300, 0, 0, 0.0f, 0},
          {CLASSIC, EVENT_COMBO, 300, 0, 0, 0.0f, 0}},
         {{}, {0}, {}, {}, {1}, {}},
         // A reached counter is no longer examined: achievement 0 stays at 100.
         {{0, 100}, {1, 300}, {2, 300}, {3, 300}}},
        {"eggs add up over clicks",
         {{CLASSIC, EVENT_CLICK, 400, 0, 0, 0.0f, 0},
          {CLASSIC, EVENT_CLICK, 0, 0, 0, 0.0f, 0},
          {RELAX, EVENT_CLICK, 599, 0, 0, 0.0f, 0},
          {SHORT, EVENT_CLICK, 1, 0, 0, 0.0f, 0},
          {CLASSIC, EVENT_CLICK, 2, 0, 0, 0.0f, 0}},
         {{}, {}, {}, {4}, {}},
         {{4, 1000}, {5, 1002}, {7, 1002}}},
        {"Perfects one after the other",
         {{CLASSIC, EVENT_PERFECT_COUNT, 1, 0, 0, 0.0f, 0},
          {CLASSIC, EVENT_PERFECT_COUNT, 1, 0, 0, 0.0f, 0},
          {CLASSIC, EVENT_PERFECT_COUNT, 2, 0, 0, 0.0f, 0},
          {CLASSIC, EVENT_PERFECT_COUNT, 3, 0, 0, 0.0f, 0},
          {CLASSIC, EVENT_PERFECT_COUNT, 5, 0, 0, 0.0f, 0}},
         {{8}, {}, {11}, {9}, {10, 12}},
         {{8, 1}, {11, 2}, {9, 3}, {10, 5}, {12, 5}}},
        {"the same Perfect click twice",
         {{CLASSIC, EVENT_PERFECT_CLICK, 1, 1, 0, 0.0f, 0}, {CLASSIC, EVENT_PERFECT_CLICK, 1, 1, 0, 0.0f, 0}},
         {{17}, {}},
         {{17, 1}}},
        {"a stuck board twice", {{RELAX, EVENT_NO_MOVE, 0, 0, 0, 0.0f, 0}, {RELAX, EVENT_NO_MOVE, 0, 0, 0, 0.0f, 0}},
         {{15}, {}},
         {{15, 1}}},
        {"highest stage score seen",
         {{CLASSIC, EVENT_SCORES, 800000, 0, 0, 0.0f, 0},
          {CLASSIC, EVENT_SCORES, 100, 0, 0, 0.0f, 0},
          {CLASSIC, EVENT_SCORES, 1200000, 0, 0, 0.0f, 0}},
         {{}, {}, {20}},
         {{20, 1200000}, {21, 1200000}, {22, 1200000}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // The loop below indexes both lists with n, so a mismatch has to end the test before it
        // reads past the shorter one.
        ASSERT_EQ(c.frames.size(), c.reached.size());
        // Shared by all frames of a case, since the case is about what earlier frames leave
        // behind.
        HallOfFame record;
        for (size_t n = 0; n < c.frames.size(); ++n)
            EXPECT_EQ(Describe(c.reached[n]), Describe(Reached(record, InputsOf(c.frames[n])))) << "frame " << n;
        for (const auto& counter : c.counters)
            EXPECT_EQ(counter.second, record.GetValue(counter.first)) << "counter " << counter.first;
    }
}

// Starts from stored values, given as value first and index second. Ten eggs take counter 7 from
// 999,990 to 1,000,000 and reach it. Counter 4 held 12,345, but flipping a bit of its check makes
// it count from 0, so it ends at 10.
TEST(AchievementRules, CountingGoesOnFromTheStoredCounters)
{
    HallOfFame record;
    record.SetValue(99, 0);
    record.SetValue(999990, 7);
    record.SetValue(12345, 4);
    // An edited counter counts from 0 again.
    record.m_nChecks[4] ^= 2;
    AchievementInputs in;
    in.nClickEggCount = 10;
    EXPECT_EQ("7 ", Describe(Reached(record, in)));
    EXPECT_EQ(10, record.GetValue(4));
    EXPECT_EQ(99, record.GetValue(0));
    // Cleared because every call adds the click's eggs again. The stored 99 of counter 0 survived
    // the egg frame, and combo 100 now reaches it, once.
    in.nClickEggCount = 0;
    in.nCombo = 100;
    EXPECT_EQ("0 ", Describe(Reached(record, in)));
    EXPECT_EQ("", Describe(Reached(record, in)));
}

TEST(AchievementRules, NoRecordOrNoIndexCountsNothing)
{
    AchievementInputs in;
    in.nCombo = 1000;
    int reached[ACHIEVEMENT_COUNT];
    EXPECT_EQ(0, AdvanceAchievements(nullptr, in, reached));
    // One below the first index, one above 23, the highest in the tables, and the extreme
    // negative. The progress value must come back untouched.
    for (int i : {-1, 24, INT_MIN})
    {
        int nProgress = 5;
        EXPECT_EQ(0, ApplyAchievementRule(i, &nProgress, in));
        EXPECT_EQ(5, nProgress);
    }
    // The same inputs with a valid index do change the progress, which shows that the zeros above
    // come from the index and not from the inputs.
    int nProgress = 5;
    EXPECT_EQ(1, ApplyAchievementRule(0, &nProgress, in));
    EXPECT_EQ(1000, nProgress);
}

TEST(AchievementRules, ABoardHasNoMoveOnlyWhenEverySlotHoldsALoneIdleEgg)
{
    // What is done to the cell at (0, 0) after the board is filled; the other cells stay as drawn.
    enum Change
    {
        AS_DRAWN,
        ONE_FALLING,
        ONE_REMOVED,
        ONE_MOVING
    };
    // The drawn rows shift by one colour each, so equal eggs meet only diagonally, which does not
    // make a group. The last row 2311 puts two 1s side by side and gives a move. An empty slot or
    // an egg not at rest also gives 0, even with no pair on the board, because the layout may
    // still change.
    const struct
    {
        const char* pszName;
        std::vector<std::string> rows;
        Change change;
        int bNoMove;
    } cases[] = {
        {"lone eggs everywhere", {"0123", "1230", "2301"}, AS_DRAWN, 1},
        {"one pair", {"0123", "1230", "2311"}, AS_DRAWN, 0},
        {"one empty slot", {"0123", "1230", "230."}, AS_DRAWN, 0},
        {"lone eggs, one still falling", {"0123", "1230", "2301"}, ONE_FALLING, 0},
        {"lone eggs, one not yet at rest", {"0123", "1230", "2301"}, ONE_MOVING, 0},
        {"lone eggs, one removed", {"0123", "1230", "2301"}, ONE_REMOVED, 0},
        {"a single lone egg", {"2"}, AS_DRAWN, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        Board board;
        FillBoard(board, c.rows);
        BoardCell* pCell = board.CellAt(0, 0);
        if (c.change == ONE_FALLING)
            pCell->bFalling = 1;
        if (c.change == ONE_MOVING)
            pCell->fSpeed = 12.0f;
        if (c.change != ONE_REMOVED)
            board.LabelGroups();
        else
            pCell->bRemoved = 1; // a hit marks it; the labels stay until the next update
        EXPECT_EQ(c.bNoMove, BoardHasNoMove(board));
    }
    // Never filled, so it has no slot that could fail the check; the answer must still be 0.
    Board empty;
    EXPECT_EQ(0, BoardHasNoMove(empty));
}

TEST(AchievementRules, BoardAndRecordInputsAreReadFromThePlay)
{
    Board board;
    // A checkerboard of two colours has no equal neighbours side by side, hence the expected
    // bNoMoveLeft of 1.
    FillBoard(board, {"01", "10"});
    board.m_nCombo = 42;
    // The score is held masked, and its check is derived from the masked value, so this line has
    // to come before the next.
    board.m_nScore = 123456u ^ SCORE_VALUE_MASK;
    board.m_nScoreCheck = board.m_nScore ^ SCORE_CHECK_MASK;
    GameProgress progress;
    progress.SetSummaryScore(7000000);
    progress.SetStage(4);
    // Colours 1 and 3 are upgraded, 0 and 2 are not, so an index shifted by one would show.
    progress.SetEggUpgrade(1, 1);
    progress.SetEggUpgrade(3, 1);

    AchievementInputs in;
    in.nClickEggCount = 3;
    ReadAchievementBoardInputs(board, progress, &in);
    EXPECT_EQ(42, in.nCombo);
    EXPECT_EQ(123456, in.nStageScore);
    EXPECT_EQ(1, in.bNoMoveLeft);
    EXPECT_EQ(7000000, in.nSummaryScore);
    EXPECT_EQ(4, in.nStage);
    EXPECT_EQ(0, in.bColourUpgraded[0]);
    EXPECT_EQ(1, in.bColourUpgraded[1]);
    EXPECT_EQ(0, in.bColourUpgraded[2]);
    EXPECT_EQ(1, in.bColourUpgraded[3]);
    EXPECT_EQ(3, in.nClickEggCount); // the scene's own fields stay
    // Stage 4 gives the factor 9 / 5: 123,456 * 9 = 1,111,104, divided by 5 and cut to 222,220,
    // for a total of 7,222,220.
    EXPECT_EQ(7000000 + 123456 * 9 / 5, ProjectedSummaryScore(in.nSummaryScore, in.nStageScore, in.nStage));
}

TEST(AchievementRules, ProjectedSummaryStaysInTheIntRange)
{
    // With score 7 and stage 2, 7 * 7 / 5 is 9, while dividing either factor first would give 7.
    // In the row of three INT_MAX values, stage + 5 alone leaves the int range and the product is
    // about 4.6e18, so the arithmetic needs 64 bits before the result is limited. The lower end is
    // limited as well: INT_MIN with a score of -5 stays INT_MIN.
    const struct
    {
        int nSummary, nStageScore, nStage, nExpected;
    } cases[] = {
        {0, 0, 0, 0},
        {100, 10, 0, 110},
        {0, 7, 2, 9}, // 49 / 5
        {INT_MAX, 1, 0, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, -5, 0, INT_MIN},
        {-100, 50, 5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.nExpected, ProjectedSummaryScore(c.nSummary, c.nStageScore, c.nStage))
            << c.nSummary << " " << c.nStageScore << " " << c.nStage;
}
