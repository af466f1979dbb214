#include "game/play/PlayScene.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StreamString.h"
#include "engine/core/StreamValues.h"
#include "game/Board.h"

#include <cmath>

namespace
{
void WriteVector(OutputStream& out, const Vector2& v)
{
    WriteFloat(out, v.x);
    WriteFloat(out, v.y);
}

// A stored float the stage can run on: finite.
int ReadFiniteFloat(InputStream& in, float& fValue)
{
    float f = 0.0f;
    if (!ReadFloat(in, f) || !std::isfinite(f))
        return 0;
    fValue = f;
    return 1;
}

int ReadVector(InputStream& in, Vector2& v) { return ReadFiniteFloat(in, v.x) && ReadFiniteFloat(in, v.y); }

int ReadInt(InputStream& in, int& nValue)
{
    int32_t n = 0;
    if (!ReadInt32(in, n))
        return 0;
    nValue = n;
    return 1;
}

int Fail(const char* pszWhat)
{
    LogF("Error : saved stage state: %s", pszWhat);
    return 0;
}

// Recorded steps are clamped to 0.002..0.1 s; anything else is not a record
// of this game and would run the board on a broken clock.
int AreFramesPlayable(const FrameRecordList& frames)
{
    for (const FrameRecord* p = frames.GetHead(); p; p = p->GetNext())
    {
        const float fStep = p->GetElapsedTime();
        if (!std::isfinite(p->GetTime()) || !std::isfinite(fStep) || fStep < 0.0f || fStep > 0.1f)
            return 0;
    }
    return 1;
}
}

int PlayScene::SaveState(OutputStream& out)
{
    m_Progress.Write(out);
    m_StageStartProgress.Write(out);
    WriteUInt32(out, m_nSeed);
    m_Frames.Write(out);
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

int PlayScene::LoadState(InputStream& in)
{
    if (!m_Progress.Read(in) || !m_StageStartProgress.Read(in))
        return Fail("progress records cut short");
    uint32_t nSeed = 0;
    if (!ReadUInt32(in, nSeed))
        return Fail("seed cut short");
    // The stage-start seed is kept for the replay; the generator goes on from the saved state below.
    m_nSeed = nSeed;
    m_pFrame = nullptr;
    if (!m_Frames.Read(in))
        return Fail("frame records cut short");
    if (!AreFramesPlayable(m_Frames))
    {
        m_Frames.Clear();
        return Fail("frame record outside the game's clock");
    }
    if (!m_pHallOfFameAtStart)
        m_pHallOfFameAtStart = new HallOfFame;
    if (!m_pHallOfFameAtStart->Read(in))
        return Fail("achievement snapshot cut short");
    uint32_t nRandom = 0;
    if (!ReadUInt32(in, nRandom))
        return Fail("generator state cut short");
    SetRandomState(nRandom);

    float fTimes[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (!ReadFiniteFloat(in, m_fClock) || !ReadFiniteFloat(in, m_fElapsedSum) || !ReadFiniteFloat(in, fTimes[0]) ||
        !ReadFiniteFloat(in, fTimes[1]) || !ReadFiniteFloat(in, fTimes[2]) || !ReadFiniteFloat(in, fTimes[3]))
        return Fail("clock cut short or not a number");
    m_fTimeLimit = fTimes[0];
    m_fReadyTime = fTimes[1];
    m_fClosingTime = fTimes[2];
    m_fWarningTime = fTimes[3];
    for (int i = 0; i < 3; ++i)
        if (!ReadFiniteFloat(in, m_fBonusTimers[i]))
            return Fail("bonus timers cut short");

    delete m_pBoard;
    m_pBoard = new Board;
    if (!m_pBoard->Load(in))
        return Fail("board damaged");

    if (!ReadFiniteFloat(in, m_fShownScore))
        return Fail("shown score cut short");
    m_strPointsText.Empty();
    m_strComboText.Empty();
    if (!ReadString(in, m_strPointsText) || !ReadString(in, m_strComboText))
        return Fail("texts cut short");
    if (!ReadFiniteFloat(in, m_fPopupTimer) || !ReadVector(in, m_vPopupPos))
        return Fail("points pop-up cut short");
    if (!ReadInt(in, m_ptCursor.x) || !ReadInt(in, m_ptCursor.y) || !ReadInt(in, m_bMouseMoved) ||
        !ReadInt(in, m_bButtonDown) || !ReadInt(in, m_bButtonUp) || !ReadInt(in, m_bButtonHeld))
        return Fail("mouse state cut short");
    if (!ReadFiniteFloat(in, m_fGauge) || !ReadFiniteFloat(in, m_fDoorTimer) || !ReadInt(in, m_bEggInHouse))
        return Fail("gauge cut short");
    // The gauge never leaves 0..1 in play; a saved one outside it is damage.
    if (m_fGauge < 0.0f || m_fGauge > 1.0f)
        return Fail("gauge outside empty and full");

    DeleteAngels();
    int nAngels = 0;
    if (!ReadInt(in, nAngels))
        return Fail("angel count cut short");
    if (nAngels < 0 || nAngels > MAX_ANGELS)
        return Fail("angel count outside the shop's range");
    if (nAngels > 0)
    {
        m_pAngels = new AngelEgg[nAngels];
        m_nAngelCount = nAngels;
        for (int i = 0; i < nAngels; ++i)
            if (!m_pAngels[i].Read(in))
            {
                DeleteAngels();
                return Fail("angels cut short or damaged");
            }
        LinkAngels();
    }
    return 1;
}
