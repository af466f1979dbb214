#pragma once

#include "game/AchievementTable.h"

class Board;
class GameProgress;
class HallOfFame;

// What one frame of play shows the achievement counters. The play scene
// fills in its own fields; ReadAchievementBoardInputs adds the board's and
// the live progress record's.
struct AchievementInputs
{
    AchievementInputs();

    int nGameMode;         // GameMode of the shared data
    int bAutoPlay;         // the angels play alone: nothing is counted
    int nClickEggCount;    // eggs the player's click removed this frame, else 0
    int nPerfectCount;     // Perfects since the play scene was entered
    int bPerfectThisClick; // this frame's click cleared the whole board
    int nPerfectColour;    // the colour of that click, -1 for none
    int bAllUpgrades;      // the stage was entered fresh with every upgrade bought
    float fStageClock;     // stage clock of the current frame record
    int nCombo;            // the board's combo counter
    int bNoMoveLeft;       // BoardHasNoMove
    int nStageScore;       // the board's stage score
    int nSummaryScore;     // of the live progress record
    int nStage;            // of the live progress record
    int bColourUpgraded[4];
};

// The board's combo, stage score and whether any egg can be clicked, and the
// record's summary score, stage and colour upgrades.
void ReadAchievementBoardInputs(Board& board, const GameProgress& progress, AchievementInputs* pInputs);

// 1 when every slot holds an egg that is not removed and is labelled as a
// group of one: no egg can be clicked. A board without slots has none.
int BoardHasNoMove(Board& board);

// The summary score the game would reach with this stage's score:
// summary + stage score * (stage + 5) / 5, kept within the int range.
int ProjectedSummaryScore(int nSummaryScore, int nStageScore, int nStage);

// Applies achievement nIndex's counting rule to *pProgress; a rule that names
// other modes leaves it as it is. Returns 1 (0 for an index outside 0..23).
int ApplyAchievementRule(int nIndex, int* pProgress, const AchievementInputs& inputs);

// One frame's check: every achievement not yet reached has its counter
// advanced by its rule and stored. The ones reached now are written to
// pReached in ascending order (the play scene announces each and remembers
// the last) and their number is returned. Nothing moves in the auto-play.
int AdvanceAchievements(HallOfFame* pRecord, const AchievementInputs& inputs, int pReached[ACHIEVEMENT_COUNT]);
