/*
 * Moves the achievement counters forward from what one frame of play shows.
 * ReadAchievementBoardInputs fills the board and progress part of the inputs, and the caller must
 * set the rest before AdvanceAchievements takes each unreached counter from the record, applies
 * its rule and stores it back. Whether a counter suffices is asked of the record; the rules here
 * only compute its value. Most counters keep a highest value or become 1, while the egg counters
 * add up.
 */
#include "game/AchievementRules.h"

#include "game/Board.h"
#include "game/GameMode.h"
#include "game/GameProgress.h"
#include "game/HallOfFame.h"

#include <climits>

namespace
{
int ClampToInt(long long n)
{
    if (n > INT_MAX)
        return INT_MAX;
    if (n < INT_MIN)
        return INT_MIN;
    return static_cast<int>(n);
}

// Keeps the best value seen, so a combo that falls back from 80 to 0 leaves the counter at 80.
int Highest(int nCounter, int nSeen) { return nSeen > nCounter ? nSeen : nCounter; }

// The counter moves only in the modes its rule names.
int IsClassic(const AchievementInputs& in) { return in.nGameMode == GAME_MODE_CLASSIC ? 1 : 0; }
int IsRelax(const AchievementInputs& in) { return in.nGameMode == GAME_MODE_RELAX ? 1 : 0; }

// nColour must be 0 to 3, as it indexes bColourUpgraded. The -1 that stands for no colour matches
// none of these.
int IsPerfectOfUpgradedColour(const AchievementInputs& in, int nColour)
{
    return in.bPerfectThisClick && in.nPerfectColour == nColour && in.bColourUpgraded[nColour] ? 1 : 0;
}

// The all-upgrades achievements wait for the ready phase to pass.
const float ALL_UPGRADES_AFTER = 5.0f;
}

AchievementInputs::AchievementInputs()
    : nGameMode(GAME_MODE_CLASSIC), bAutoPlay(0), nClickEggCount(0), nPerfectCount(0), bPerfectThisClick(0),
      nPerfectColour(-1), bAllUpgrades(0), fStageClock(0.0f), nCombo(0), bNoMoveLeft(0), nStageScore(0),
      nSummaryScore(0), nStage(0), bColourUpgraded{0, 0, 0, 0}
{
}

// Touches only these fields; the mode, click, Perfect, clock and auto-play fields keep what the
// caller put there.
void ReadAchievementBoardInputs(Board& board, const GameProgress& progress, AchievementInputs* pInputs)
{
    pInputs->nCombo = board.GetCombo();
    pInputs->bNoMoveLeft = BoardHasNoMove(board);
    pInputs->nStageScore = board.GetScore();
    pInputs->nSummaryScore = progress.GetSummaryScore();
    pInputs->nStage = progress.GetStage();
    for (int i = 0; i < 4; ++i)
        pInputs->bColourUpgraded[i] = progress.GetEggUpgrade(i) != 0 ? 1 : 0;
}

int BoardHasNoMove(Board& board)
{
    // Without this test the loops would find nothing to object to on an empty board and report
    // that no move is left.
    if (board.GetColumns() <= 0 || board.GetRows() <= 0)
        return 0;
    for (int x = 0; x < board.GetColumns(); ++x)
    {
        for (int y = 0; y < board.GetRows(); ++y)
        {
            const BoardCell* pCell = board.CellAt(x, y);
            // A falling or moving egg is labelled 0, so it fails here too.
            if (!pCell || pCell->bRemoved || board.GroupSizeAt(x, y) != 1)
                return 0;
        }
    }
    return 1;
}

// With a summary of 5000, a stage score of 1000 and stage 3, the share is 1000 * 8 / 5 = 1600 and
// the result 6600. Multiplying before dividing keeps the fraction of the factor: 8 / 5 alone would
// be cut to 1.
int ProjectedSummaryScore(int nSummaryScore, int nStageScore, int nStage)
{
    // Worked in 64 bits: a late stage's factor would overflow the product.
    const long long nStageShare = static_cast<long long>(nStageScore) * (static_cast<long long>(nStage) + 5) / 5;
    return ClampToInt(static_cast<long long>(nSummaryScore) + nStageShare);
}

int ApplyAchievementRule(int nIndex, int* pProgress, const AchievementInputs& in)
{
    int& nCounter = *pProgress;
    switch (nIndex)
    {
    case ACHIEVEMENT_COMBO_100:
    case ACHIEVEMENT_COMBO_300:
    case ACHIEVEMENT_COMBO_500:
    case ACHIEVEMENT_COMBO_700:
        nCounter = Highest(nCounter, in.nCombo);
        return 1;
    case ACHIEVEMENT_EGGS_1000:
    case ACHIEVEMENT_EGGS_10000:
    case ACHIEVEMENT_EGGS_100000:
    case ACHIEVEMENT_EGGS_1000000:
        // Unlike the other counters this one is a running total: 990 with a click of 12 eggs gives
        // 1002. Frames without a click add nothing, and the sum stops at INT_MAX instead of
        // wrapping.
        if (in.nClickEggCount >= 1)
            nCounter = ClampToInt(static_cast<long long>(nCounter) + in.nClickEggCount);
        return 1;
    case ACHIEVEMENT_PERFECT_1:
    case ACHIEVEMENT_PERFECT_3:
    case ACHIEVEMENT_PERFECT_4:
    case ACHIEVEMENT_PERFECT_2:
        if (IsClassic(in))
            nCounter = Highest(nCounter, in.nPerfectCount);
        return 1;
    // Stands apart from the other Perfect counts because it has no mode test.
    case ACHIEVEMENT_PERFECT_5:
        nCounter = Highest(nCounter, in.nPerfectCount);
        return 1;
    case ACHIEVEMENT_ALL_UPGRADES_CLASSIC:
        if (IsClassic(in) && in.bAllUpgrades && in.fStageClock > ALL_UPGRADES_AFTER)
            nCounter = 1;
        return 1;
    case ACHIEVEMENT_ALL_UPGRADES_RELAX:
        if (IsRelax(in) && in.bAllUpgrades && in.fStageClock > ALL_UPGRADES_AFTER)
            nCounter = 1;
        return 1;
    case ACHIEVEMENT_NO_MOVE:
        if (in.bNoMoveLeft)
            nCounter = 1;
        return 1;
    case ACHIEVEMENT_PERFECT_COLOUR_0:
    case ACHIEVEMENT_PERFECT_COLOUR_1:
    case ACHIEVEMENT_PERFECT_COLOUR_2:
    case ACHIEVEMENT_PERFECT_COLOUR_3:
        // The four indexes are consecutive, so the subtraction yields the colour: 18 - 16 is
        // colour 2.
        if (IsClassic(in) && IsPerfectOfUpgradedColour(in, nIndex - ACHIEVEMENT_PERFECT_COLOUR_0))
            nCounter = 1;
        return 1;
    case ACHIEVEMENT_STAGE_SCORE_1M:
    case ACHIEVEMENT_STAGE_SCORE_5M:
        if (IsClassic(in))
            nCounter = Highest(nCounter, in.nStageScore);
        return 1;
    case ACHIEVEMENT_SUMMARY_30M:
        // The projection includes the running stage score, so the counter can rise before the
        // stage ends.
        if (IsClassic(in))
            nCounter = Highest(nCounter, ProjectedSummaryScore(in.nSummaryScore, in.nStageScore, in.nStage));
        return 1;
    case ACHIEVEMENT_SUMMARY_100M:
        if (IsClassic(in) || IsRelax(in))
            nCounter = Highest(nCounter, ProjectedSummaryScore(in.nSummaryScore, in.nStageScore, in.nStage));
        return 1;
    default:
        return 0;
    }
}

int AdvanceAchievements(HallOfFame* pRecord, const AchievementInputs& inputs, int pReached[ACHIEVEMENT_COUNT])
{
    // Returning here leaves both the record and pReached untouched.
    if (!pRecord || inputs.bAutoPlay)
        return 0;
    int nReached = 0;
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
    {
        // A reached achievement is never examined again, so it is announced once.
        if (pRecord->IsAchieved(i))
            continue;
        // The rule works on a copy, which must be stored before IsAchieved is asked again below,
        // or this frame's progress would not count.
        int nProgress = pRecord->GetValue(i);
        ApplyAchievementRule(i, &nProgress, inputs);
        pRecord->SetValue(nProgress, i);
        if (pRecord->IsAchieved(i))
            pReached[nReached++] = i;
    }
    return nReached;
}
