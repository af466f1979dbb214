/*
 * Writes a stage in progress to a stream and reads it back, so that play can go on from the saved
 * moment. The stream carries values in one fixed order, which SaveState and LoadState must keep in
 * step: a field added to one needs its twin at the same place in the other. LoadState checks most
 * values against bounds as they arrive and returns 0 at the first failure. It fills the scene
 * directly, so after a failed load the scene holds a mix of old and new values.
 */
#include "game/play/PlayScene.h"

#include "engine/core/Random.h"
#include "engine/core/StreamString.h"
#include "engine/core/StreamValues.h"
#include "game/Board.h"
#include "game/GameMode.h"
#include "game/play/StageBounds.h"

namespace
{
void WriteVector(OutputStream& out, const Vector2& v)
{
    WriteFloat(out, v.x);
    WriteFloat(out, v.y);
}

// Bridges the stream's int32_t to a plain int; nValue keeps its old value when the read fails.
int ReadInt(InputStream& in, int& nValue)
{
    int32_t n = 0;
    if (!ReadInt32(in, n))
        return 0;
    nValue = n;
    return 1;
}

// The shown score counts toward the board's score, an int.
const float MAX_SHOWN_SCORE = 2147483648.0f;
// The most an age can reach: it grows with the clock's steps, and its own
// float rounding is allowed for with a second stage's length.
float MaxAge(float fStart, float fLongest) { return fStart + 2.0f * fLongest; }
}

int PlayScene::SaveState(OutputStream& out)
{
    m_Progress.Write(out);
    m_StageStartProgress.Write(out);
    WriteUInt32(out, m_nSeed);
    m_Frames.Write(out);
    // An absent record is written as a default one, so that what follows keeps its place in the
    // stream. The board below is treated the same way.
    if (m_pHallOfFameAtStart)
        m_pHallOfFameAtStart->Write(out);
    else
        HallOfFame().Write(out);
    WriteUInt32(out, GetRandomState());
    WriteFloat(out, m_fClock);
    WriteFloat(out, m_fElapsedSum);
    WriteFloat(out, m_fTimeLimit);
    WriteFloat(out, m_fReadyTime);
    WriteFloat(out, m_fClosingTime);
    WriteFloat(out, m_fWarningTime);
    for (int i = 0; i < 3; ++i)
        WriteFloat(out, m_fBonusTimers[i]);
    if (m_pBoard)
        m_pBoard->Save(out);
    else
        Board().Save(out);
    WriteFloat(out, m_fShownScore);
    WriteString(out, m_strPointsText);
    WriteString(out, m_strComboText);
    WriteFloat(out, m_fPopupTimer);
    WriteVector(out, m_vPopupPos);
    WriteInt32(out, m_ptCursor.x);
    WriteInt32(out, m_ptCursor.y);
    WriteInt32(out, m_bMouseMoved);
    WriteInt32(out, m_bButtonDown);
    WriteInt32(out, m_bButtonUp);
    WriteInt32(out, m_bButtonHeld);
    WriteFloat(out, m_fGauge);
    WriteFloat(out, m_fDoorTimer);
    WriteInt32(out, m_bEggInHouse);
    // The count always matches the angels that follow it.
    const int nAngels = m_pAngels ? m_nAngelCount : 0;
    WriteInt32(out, nAngels);
    for (int i = 0; i < nAngels; ++i)
        m_pAngels[i].Write(out);
    return 1;
}

int PlayScene::LoadState(InputStream& in, String* pProblem)
{
    uint32_t nSeed = 0;
    // The pointer leads into m_Frames, which is about to be read anew, so it is dropped first.
    // GetTime then answers from m_fClock until Update takes a record.
    m_pFrame = nullptr;
    if (!m_pHallOfFameAtStart)
        m_pHallOfFameAtStart = new HallOfFame;
    if (!ReadStageHead(in, &m_Progress, &m_StageStartProgress, &nSeed, &m_Frames, m_pHallOfFameAtStart, pProblem))
        return 0;
    // The stage-start seed is kept for the replay; the generator goes on from the saved state below.
    m_nSeed = nSeed;
    uint32_t nRandom = 0;
    if (!ReadUInt32(in, nRandom))
        return StageProblemCutShort("generator state", pProblem);
    SetRandomState(nRandom);

    // The limits below depend on the mode, so the progress must have been read before them.
    const int nMode = m_Progress.GetMode();
    const float fLongest = GetLongestStageTime(nMode);
    const float fLastClock = fLongest + STAGE_MAX_STEP;
    const float fMaxLimit = nMode == GAME_MODE_SHORTGAME ? STAGE_SHORT_GAME_MAX_LIMIT : STAGE_TIME_LIMIT;
    // The ready, closing and warning times have equal lower and upper bounds: only the constant
    // itself is accepted. The time limit has a range because a ShortGame can raise it.
    if (!ReadFloatInBounds(in, "clock", 0.0f, fLastClock, &m_fClock, pProblem) ||
        !ReadFloatInBounds(in, "time sum", 0.0f, fLastClock, &m_fElapsedSum, pProblem) ||
        !ReadFloatInBounds(in, "time limit", STAGE_TIME_LIMIT, fMaxLimit, &m_fTimeLimit, pProblem) ||
        !ReadFloatInBounds(in, "ready time", STAGE_READY_TIME, STAGE_READY_TIME, &m_fReadyTime, pProblem) ||
        !ReadFloatInBounds(in, "closing time", STAGE_CLOSING_TIME, STAGE_CLOSING_TIME, &m_fClosingTime, pProblem) ||
        !ReadFloatInBounds(in, "warning time", STAGE_WARNING_TIME, STAGE_WARNING_TIME, &m_fWarningTime, pProblem))
        return 0;
    for (int i = 0; i < 3; ++i)
        if (!ReadFloatInBounds(in, "bonus timer", 0.0f, MaxAge(STAGE_BONUS_TIMER_START, fLongest), &m_fBonusTimers[i],
                               pProblem))
            return 0;

    // The old board is kept until the head and the times have passed their checks.
    delete m_pBoard;
    m_pBoard = new Board;
    if (!m_pBoard->Load(in))
        return SetStageProblem(pProblem, "board damaged or cut short");

    if (!ReadFloatInBounds(in, "shown score", -MAX_SHOWN_SCORE, MAX_SHOWN_SCORE, &m_fShownScore, pProblem))
        return 0;
    m_strPointsText.Empty();
    m_strComboText.Empty();
    if (!ReadString(in, m_strPointsText) || !ReadString(in, m_strComboText))
        return StageProblemCutShort("texts", pProblem);
    // The points pop up over a cell of the board.
    const float fBoardWidth = static_cast<float>(m_pBoard->GetColumns() * m_pBoard->GetCellWidth());
    const float fBoardHeight = static_cast<float>(m_pBoard->GetRows() * m_pBoard->GetCellHeight());
    // These bounds come from the board just loaded, so it has to be read first: 10 columns of 40
    // pixels would allow x from 0 to 400.
    if (!ReadFloatInBounds(in, "points timer", 0.0f, MaxAge(STAGE_POPUP_TIMER_START, fLongest), &m_fPopupTimer,
                           pProblem) ||
        !ReadFloatInBounds(in, "points x", 0.0f, fBoardWidth, &m_vPopupPos.x, pProblem) ||
        !ReadFloatInBounds(in, "points y", 0.0f, fBoardHeight, &m_vPopupPos.y, pProblem))
        return 0;
    // The cursor has no bounds, as it may lie off the board; only a short stream fails here.
    if (!ReadInt(in, m_ptCursor.x) || !ReadInt(in, m_ptCursor.y))
        return StageProblemCutShort("cursor", pProblem);
    if (!ReadIntInBounds(in, "mouse moved", 0, 1, &m_bMouseMoved, pProblem) ||
        !ReadIntInBounds(in, "button down", 0, 1, &m_bButtonDown, pProblem) ||
        !ReadIntInBounds(in, "button up", 0, 1, &m_bButtonUp, pProblem) ||
        !ReadIntInBounds(in, "button held", 0, 1, &m_bButtonHeld, pProblem))
        return 0;
    if (!ReadFloatInBounds(in, "gauge", 0.0f, 1.0f, &m_fGauge, pProblem) ||
        !ReadFloatInBounds(in, "door timer", 0.0f, MaxAge(STAGE_DOOR_TIMER_START, fLongest), &m_fDoorTimer, pProblem) ||
        !ReadIntInBounds(in, "egg in house", 0, 1, &m_bEggInHouse, pProblem))
        return 0;

    // The old angels go before the new count is read, since the array is allocated to that count.
    DeleteAngels();
    int nAngels = 0;
    if (!ReadIntInBounds(in, "angel count", 0, MAX_ANGELS, &nAngels, pProblem))
        return 0;
    if (nAngels > 0)
    {
        m_pAngels = new AngelEgg[nAngels];
        m_nAngelCount = nAngels;
        for (int i = 0; i < nAngels; ++i)
            if (!m_pAngels[i].Read(in))
            {
                DeleteAngels();
                return SetStageProblem(pProblem, "angels damaged or cut short");
            }
        // Linked only after the whole array has been read.
        LinkAngels();
    }

    // A raised limit moves the end, but a stage never runs past its own end.
    const float fEnd = m_fReadyTime + m_fTimeLimit + m_fClosingTime;
    // The first clock check allowed for the mode's longest stage; this one uses the limit actually
    // loaded. One step of slack is needed because Update stops recording only after a frame has
    // passed the end, and a frame advances by at most STAGE_MAX_STEP.
    return IsFloatInBounds("clock", m_fClock, 0.0f, fEnd + STAGE_MAX_STEP, pProblem);
}
