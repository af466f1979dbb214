/*
 * Reads the common head of a saved stage or replay and refuses values outside the ranges set for a
 * stage. ReadStageHead drives the work: it reads and checks two progress records, then uses the
 * mode of the first to bound the frame list, so that order matters. A failing check writes its
 * text through Problem, whose 0 is passed straight up. The first failure ends the reading, so the
 * caller gets one problem text.
 */
#include "game/play/StageBounds.h"

#include "engine/core/StreamValues.h"
#include "engine/core/String.h"
#include "game/FrameRecordList.h"
#include "game/GameMode.h"
#include "game/GameProgress.h"
#include "game/HallOfFame.h"

#include <cstdarg>
#include <cstdio>

namespace
{
int Problem(String* pProblem, const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));

// Formats the text and always returns 0, so a failing check can end by returning this call. Text
// beyond 159 characters is cut by vsnprintf, which still terminates it.
int Problem(String* pProblem, const char* pszFormat, ...)
{
    if (pProblem)
    {
        char szText[160];
        va_list args;
        va_start(args, pszFormat);
        vsnprintf(szText, sizeof(szText), pszFormat, args);
        va_end(args);
        *pProblem = szText;
    }
    return 0;
}

// Adds step by step in float, since rounding in the running sum can make the count differ from a
// plain division. For 310 seconds at 0.002 the quotient is 155000, but the loop's own total is the
// limit used.
int CountFrames(float fLongest)
{
    int nCount = 0;
    for (float t = 0.0f; t <= fLongest; t += STAGE_MIN_STEP)
        ++nCount;
    return nCount;
}
}

float GetLongestStageTime(int nMode)
{
    // Classic gives 5 + 300 + 5 = 310 seconds and ShortGame 5 + 2400 + 5 = 2410; a mode other than
    // ShortGame gets the first.
    const float fLimit = nMode == GAME_MODE_SHORTGAME ? STAGE_SHORT_GAME_MAX_LIMIT : STAGE_TIME_LIMIT;
    return STAGE_READY_TIME + fLimit + STAGE_CLOSING_TIME;
}

int GetMaxFrameCount(int nMode)
{
    // Counted once: over a million additions for a ShortGame.
    static const int s_nStage = CountFrames(GetLongestStageTime(GAME_MODE_CLASSIC));
    // Both counts are made on the first call, whichever mode it asks for.
    static const int s_nShortGame = CountFrames(GetLongestStageTime(GAME_MODE_SHORTGAME));
    return nMode == GAME_MODE_SHORTGAME ? s_nShortGame : s_nStage;
}

int IsProgressInBounds(const GameProgress& progress, String* pProblem)
{
    // Tested as a range, so this relies on the mode values from Classic to ShortGame having no
    // gaps.
    if (!IsIntInBounds("mode", progress.GetMode(), GAME_MODE_CLASSIC, GAME_MODE_SHORTGAME, pProblem))
        return 0;
    for (int i = 0; i < 4; ++i)
    {
        char szName[32];
        snprintf(szName, sizeof(szName), "egg upgrade %d", i);
        if (!IsIntInBounds(szName, progress.GetEggUpgrade(i), 0, 1, pProblem))
            return 0;
    }
    const int nMaxMoney = static_cast<int>(MAX_MONEY);
    return IsIntInBounds("board level", progress.GetBoardLevel(), 0, STAGE_MAX_BOARD_LEVEL, pProblem) &&
           IsIntInBounds("angel count", progress.GetAngelCount(), 0, STAGE_MAX_ANGELS, pProblem) &&
           IsIntInBounds("stage", progress.GetStage(), 0, STAGE_MAX_STAGE, pProblem) &&
           IsIntInBounds("money", progress.GetMoney(), -nMaxMoney, nMaxMoney, pProblem) &&
           IsIntInBounds("summary score", progress.GetSummaryScore(), -nMaxMoney, nMaxMoney, pProblem) &&
           IsIntInBounds("combo shot", progress.GetComboShot(), 0, 1, pProblem);
}

void ResetProgressOutOfBounds(GameProgress* pProgress, int nMode)
{
    // Taken before Reset, which clears the stored mode too.
    const int nStored = pProgress->GetMode();
    pProgress->Reset();
    pProgress->SetMode(GAME_MODE_CLASSIC <= nStored && nStored <= GAME_MODE_SHORTGAME ? nStored : nMode);
}

int ReadStageFrames(InputStream& in, int nMode, FrameRecordList* pFrames, String* pProblem)
{
    pFrames->Clear();
    uint32_t dwCount = 0;
    if (!ReadUInt32(in, dwCount))
        return StageProblemCutShort("frame count", pProblem);
    const int nMax = GetMaxFrameCount(nMode);
    // Compared unsigned, so a count such as 4294967295 fails here instead of turning into -1.
    if (dwCount > static_cast<uint32_t>(nMax))
        return Problem(pProblem, "frame count %u is above the %d a stage records", dwCount, nMax);

    // One step of slack, 310.1 seconds for Classic, since the last frame may carry the clock past
    // the end.
    const float fLastTime = GetLongestStageTime(nMode) + STAGE_MAX_STEP;
    float fPrevious = 0.0f;
    for (uint32_t i = 0; i < dwCount; ++i)
    {
        FrameRecord read;
        if (!read.Read(in))
        {
            pFrames->Clear();
            return Problem(pProblem, "frame records cut short after %u of %u", i, dwCount);
        }
        const float fStep = read.GetElapsedTime();
        const float fTime = read.GetTime();
        char szName[48];
        snprintf(szName, sizeof(szName), "frame %u step", i);
        int bIn = IsFloatInBounds(szName, fStep, STAGE_MIN_STEP, STAGE_MAX_STEP, pProblem);
        snprintf(szName, sizeof(szName), "frame %u clock", i);
        // The first frame already carries its step.
        bIn = bIn && IsFloatInBounds(szName, fTime, STAGE_MIN_STEP, fLastTime, pProblem);
        // Equal clocks pass; only a smaller one is refused. bIn is tested first, so an earlier
        // problem text stays.
        if (bIn && fTime < fPrevious)
            bIn = Problem(pProblem, "frame %u clock %g goes back from %g", i, static_cast<double>(fTime),
                          static_cast<double>(fPrevious));
        if (!bIn)
        {
            pFrames->Clear();
            return 0;
        }
        pFrames->Append(read.GetCursorX(), read.GetCursorY(), read.IsMouseMoved(), read.IsButtonDown(),
                        read.IsButtonUp(), read.IsButtonHeld(), fTime, fStep);
        fPrevious = fTime;
    }
    return 1;
}

int ReadStageHead(InputStream& in, GameProgress* pLive, GameProgress* pStart, uint32_t* pSeed,
                  FrameRecordList* pFrames, HallOfFame* pHallOfFame, String* pProblem)
{
    pFrames->Clear();
    if (!pLive->Read(in) || !pStart->Read(in))
        return StageProblemCutShort("progress records", pProblem);
    String strRecord;
    if (!IsProgressInBounds(*pLive, &strRecord))
        return Problem(pProblem, "record: %s", strRecord.GetBuffer());
    if (!IsProgressInBounds(*pStart, &strRecord))
        return Problem(pProblem, "stage-start record: %s", strRecord.GetBuffer());
    if (!ReadUInt32(in, *pSeed))
        return StageProblemCutShort("seed", pProblem);
    // The live record's mode has passed its check by now, so it can choose the frame limit.
    if (!ReadStageFrames(in, pLive->GetMode(), pFrames, pProblem))
        return 0;
    if (!pHallOfFame->Read(in))
    {
        pFrames->Clear();
        return StageProblemCutShort("achievement counters", pProblem);
    }
    return 1;
}

int ReadFloatInBounds(InputStream& in, const char* pszName, float fMin, float fMax, float* pValue,
                      String* pProblem)
{
    // Read into a local, so *pValue keeps its old value when the read or the check fails.
    float f = 0.0f;
    if (!ReadFloat(in, f))
        return StageProblemCutShort(pszName, pProblem);
    if (!IsFloatInBounds(pszName, f, fMin, fMax, pProblem))
        return 0;
    *pValue = f;
    return 1;
}

int ReadIntInBounds(InputStream& in, const char* pszName, int nMin, int nMax, int* pValue, String* pProblem)
{
    int32_t n = 0;
    if (!ReadInt32(in, n))
        return StageProblemCutShort(pszName, pProblem);
    if (!IsIntInBounds(pszName, n, nMin, nMax, pProblem))
        return 0;
    *pValue = n;
    return 1;
}

int IsIntInBounds(const char* pszName, int nValue, int nMin, int nMax, String* pProblem)
{
    if (nMin <= nValue && nValue <= nMax)
        return 1;
    return Problem(pProblem, "%s %d is outside %d to %d", pszName, nValue, nMin, nMax);
}

int IsFloatInBounds(const char* pszName, float fValue, float fMin, float fMax, String* pProblem)
{
    // Both comparisons are false for NaN, so it falls through to the problem; testing for outside
    // instead would let it pass.
    if (fMin <= fValue && fValue <= fMax)
        return 1;
    return Problem(pProblem, "%s %g is outside %g to %g", pszName, static_cast<double>(fValue),
                   static_cast<double>(fMin), static_cast<double>(fMax));
}

int SetStageProblem(String* pProblem, const char* pszText)
{
    // Copied without formatting, so a percent sign in the text stays as it is.
    if (pProblem)
        *pProblem = pszText;
    return 0;
}

int StageProblemCutShort(const char* pszName, String* pProblem)
{
    return Problem(pProblem, "%s cut short", pszName);
}
