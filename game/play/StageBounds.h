#pragma once

#include "game/MoneyRange.h"

#include <cstdint>

class FrameRecordList;
class GameProgress;
class HallOfFame;
class InputStream;
class String;

// What a saved stage or a replay may hold: only what the game itself writes.
// A file with any other value is damaged and is never played. The resumed
// stage (PlayScene::LoadState) and the replays read their common head
// through ReadStageHead; the screens that take a record from such a file
// check it with IsProgressInBounds.

// The frame clamp: every step the stage runs on lies in this range.
const float STAGE_MIN_STEP = 0.002f;
const float STAGE_MAX_STEP = 0.1f;
// The time line as a stage starts it; only a ShortGame raises the limit,
// up to its last time bonus.
const float STAGE_TIME_LIMIT = 300.0f;
const float STAGE_SHORT_GAME_MAX_LIMIT = 2400.0f;
const float STAGE_READY_TIME = 5.0f;
const float STAGE_CLOSING_TIME = 5.0f;
const float STAGE_WARNING_TIME = 10.0f;
// The ages a stage starts with: the bonus banners', the house door's and
// the points pop-up's.
const float STAGE_BONUS_TIMER_START = 10.0f;
const float STAGE_DOOR_TIMER_START = 50.0f;
const float STAGE_POPUP_TIMER_START = 100.0f;
// What the shop sells at most.
const int STAGE_MAX_BOARD_LEVEL = 7;
const int STAGE_MAX_ANGELS = 3;
// The stage count stops where money and the summary score do, so that the
// shop's next stage (stage + 1) is always a number.
const int STAGE_MAX_STAGE = static_cast<int>(MAX_MONEY);

// Ready, the mode's highest time limit and closing: when its stage ends.
float GetLongestStageTime(int nMode);
// The most records a stage of the mode holds: one per frame at the shortest
// step until its clock passes the longest stage, counted on the clock's own
// float arithmetic.
int GetMaxFrameCount(int nMode);

// 1 when every value of the record is one the game writes; else 0, with the
// first value out of bounds named in *pProblem (when given).
int IsProgressInBounds(const GameProgress& progress, String* pProblem);
// A record out of bounds reads as a damaged one does: every value 0, the
// mode kept when it is one, else nMode.
void ResetProgressOutOfBounds(GameProgress* pProgress, int nMode);

// The frame records of a stage of mode nMode: at most GetMaxFrameCount of
// them, each step within the frame clamp, the clock above 0, never going
// back and never past the longest stage by more than a step. Anything else
// leaves the list empty and returns 0 with the first fault in *pProblem;
// nothing is logged (the caller names the file). Records are made only
// from bytes that arrived.
int ReadStageFrames(InputStream& in, int nMode, FrameRecordList* pFrames, String* pProblem);

// The head of every saved stage and replay: the live and the stage-start
// record, the seed, the frames (bounded by the live record's mode) and the
// achievement counters at the stage's start. 0 with the problem named when
// any part is cut short or out of bounds.
int ReadStageHead(InputStream& in, GameProgress* pLive, GameProgress* pStart, uint32_t* pSeed,
                  FrameRecordList* pFrames, HallOfFame* pHallOfFame, String* pProblem);

// 1 when nMin <= nValue <= nMax; else 0 with pszName and the value in
// *pProblem (when given).
int IsIntInBounds(const char* pszName, int nValue, int nMin, int nMax, String* pProblem);
// The same for a float (NaN is never within bounds).
int IsFloatInBounds(const char* pszName, float fValue, float fMin, float fMax, String* pProblem);
// A stored float within fMin..fMax. 0 when it is cut short
// or outside, with pszName and the value in *pProblem.
int ReadFloatInBounds(InputStream& in, const char* pszName, float fMin, float fMax, float* pValue,
                      String* pProblem);
// A stored int within nMin..nMax, the same way.
int ReadIntInBounds(InputStream& in, const char* pszName, int nMin, int nMax, int* pValue, String* pProblem);

// The text into *pProblem (when given); returns 0.
int SetStageProblem(String* pProblem, const char* pszText);
// "name cut short", the same way.
int StageProblemCutShort(const char* pszName, String* pProblem);
