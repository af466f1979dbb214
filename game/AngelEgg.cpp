#include "game/AngelEgg.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/graphics/Sprite.h"
#include "engine/core/StreamValues.h"
#include "engine/core/String.h"
#include "game/Board.h"
#include "game/play/PlaySounds.h"

#include <cmath>

namespace
{
// The effect of an angel's removal.
const int SOUND_ANGEL_HIT = 32;

// Where a sleeping angel flies off to: left of the screen, further the more
// of its flight it had made.
const float SLEEP_EXIT_X = -320.0f;
const float SLEEP_EXIT_SPREAD = 50.0f;

// Saved values outside these come only from a damaged stream.
// Every delay the game sets lies between 2.2 and 12.5 s; a busy angel's timer
// passes its delay by one frame's step at most. Within these a flight's share
// stays small, so no point an angel reaches can run off to infinity.
const float MAX_POSITION = 100000.0f;
const float MIN_DELAY = 0.1f;
const float MAX_DELAY = 3600.0f;
const float MAX_TIMER = 100000.0f;
const float BUSY_TIMER_SLACK = 1.0f;

// m_vPos + (m_vTargetPos - m_vPos) * t, in this order, as the play scene's
// hover computes it too.
Vector2 LerpPoint(const Vector2& vFrom, const Vector2& vTo, float t)
{
    return Vector2(vFrom.x + (vTo.x - vFrom.x) * t, vFrom.y + (vTo.y - vFrom.y) * t);
}

int ReadPosition(InputStream& in, Vector2* pPos, int* pValid)
{
    const int bRead = ReadFloat(in, pPos->x) & ReadFloat(in, pPos->y);
    if (!(std::fabs(pPos->x) <= MAX_POSITION && std::fabs(pPos->y) <= MAX_POSITION))
        *pValid = 0;
    return bRead;
}
}

void WriteVector2(OutputStream* pOut, const Vector2& v)
{
    WriteFloat(*pOut, v.x);
    WriteFloat(*pOut, v.y);
}

AngelEgg::AngelEgg()
    : m_nMode(MODE_LONE_EGG), m_nTargetX(0), m_nTargetY(0), m_fClock(0.0f), m_fTimer(0.0f),
      m_fDelay(DEFAULT_DELAY), m_pBoard(nullptr), m_pScene(nullptr), m_pSprite(nullptr), m_nState(STATE_IDLE),
      m_nScanDir(0), m_nCount(0), m_pAngels(nullptr)
{
}

AngelEgg::~AngelEgg() {}

int AngelEgg::Update(float fElapsedTime)
{
    m_fClock += fElapsedTime;
    if (m_nState == STATE_ASLEEP)
    {
        m_fTimer += fElapsedTime;
        return 1;
    }
    if (m_nMode == MODE_LONE_EGG)
        return UpdateLoneEggMode(fElapsedTime);
    if (m_nMode == MODE_GROUP)
        return UpdateGroupMode(fElapsedTime);
    return 1;
}

float AngelEgg::GetFlightShare(float fDuration) const
{
    // A flight of no length has arrived (and is never divided by).
    if (!(fDuration > 0.0f))
        return 1.0f;
    const float t = m_fTimer / fDuration;
    if (!(t > 0.0f))
        return 0.0f;
    return t < 1.0f ? t : 1.0f;
}

Vector2 AngelEgg::GetDisplayedPoint() const
{
    const float t = GetFlightShare(m_nState == STATE_ASLEEP ? SLEEP_FLIGHT : m_fDelay);
    return LerpPoint(m_vPos, m_vTargetPos, t);
}

bool AngelEgg::IsSleeping() const { return m_nState == STATE_ASLEEP; }

int AngelEgg::SetSleeping(bool bSleep)
{
    if (bSleep == IsSleeping())
        return 1;
    // Waking measures the share over the delay too, not over the sleep flight.
    const float t = GetFlightShare(m_fDelay);
    m_vPos = LerpPoint(m_vPos, m_vTargetPos, t);
    if (bSleep)
    {
        m_vTargetPos = Vector2(SLEEP_EXIT_X - SLEEP_EXIT_SPREAD * t, m_vPos.y);
        m_nState = STATE_ASLEEP;
    }
    else
    {
        m_vTargetPos = m_vPos;
        m_nState = STATE_IDLE;
    }
    m_fTimer = 0.0f;
    return 1;
}

int AngelEgg::IsCellTaken(int nX, int nY) const
{
    if (!m_pAngels)
        return 0;
    for (int i = 0; i < m_nCount; ++i)
    {
        const AngelEgg& other = m_pAngels[i];
        if (&other != this && other.m_nState == STATE_BUSY && other.m_nTargetX == nX && other.m_nTargetY == nY)
            return 1;
    }
    return 0;
}

void AngelEgg::SetTarget(int nX, int nY)
{
    m_nTargetX = nX;
    m_nTargetY = nY;
    m_nState = STATE_BUSY;
    m_fTimer = 0.0f;
    m_vTargetPos = Vector2(static_cast<float>(nX * m_pBoard->GetCellWidth()),
                           static_cast<float>(nY * m_pBoard->GetCellHeight()));
}

void AngelEgg::GiveUp(float fShare)
{
    m_vPos = LerpPoint(m_vPos, m_vTargetPos, fShare);
    m_vTargetPos = m_vPos;
    m_fTimer = 0.0f;
    m_nState = STATE_IDLE;
}

void AngelEgg::HitTarget()
{
    // The board refuses a cell outside it, so a stale target removes nothing.
    String strText;
    m_pBoard->Hit(m_nTargetX, m_nTargetY, &strText);
    m_vPos = m_vTargetPos;
    m_fTimer = 0.0f;
    m_nState = STATE_IDLE;
}

int AngelEgg::UpdateLoneEggMode(float fElapsedTime)
{
    if (!m_pBoard)
        return 1;
    if (m_nState == STATE_IDLE)
    {
        // Each candidate ends the search with chance 1 in 5, so the angels do
        // not all favour the top rows; the draws follow the board's own in
        // the frame, angel by angel, and replays repeat them.
        const int nColumns = m_pBoard->GetColumns();
        const int nRows = m_pBoard->GetRows();
        int bDone = 0;
        for (int y = 0; y < nRows && !bDone; ++y)
        {
            for (int i = 0; i < nColumns && !bDone; ++i)
            {
                const int x = m_nScanDir == 0 ? i : nColumns - 1 - i;
                if (m_pBoard->GroupSizeAt(x, y) != 1 || IsCellTaken(x, y))
                    continue;
                SetTarget(x, y);
                bDone = RandomInt(4) == 0 ? 1 : 0;
            }
        }
        m_nScanDir = m_nScanDir == 0 ? 1 : 0;
        return 1;
    }
    if (m_nState != STATE_BUSY)
        return 1;

    if (m_pBoard->GroupSizeAt(m_nTargetX, m_nTargetY) == 1 && !IsCellTaken(m_nTargetX, m_nTargetY))
    {
        if (m_fTimer <= m_fDelay)
        {
            m_fTimer += fElapsedTime;
            return 1;
        }
        HitTarget();
        if (m_pScene)
            m_pScene->PlaySound(SOUND_ANGEL_HIT);
        return 1;
    }
    // The lone egg gained a neighbour, went, or another angel took it: stop
    // where the flight had come to (the share is not clamped here).
    GiveUp(m_fDelay > 0.0f ? m_fTimer / m_fDelay : 1.0f);
    return 1;
}

int AngelEgg::UpdateGroupMode(float fElapsedTime)
{
    if (!m_pBoard)
        return 1;
    const Array<BoardGroup*>& groups = m_pBoard->m_GroupList;
    const int nGroups = groups.GetCount();
    // The smallest group size, passing over lone eggs when there are larger groups.
    const int nChosen = nGroups > 1 && groups[0]->nSize <= 1 ? 1 : 0;

    if (m_nState == STATE_IDLE)
    {
        if (nGroups == 0)
            return 1;
        const Vector2& vAnchor = groups[nChosen]->vAnchor;
        const int x = static_cast<int>(vAnchor.x);
        const int y = static_cast<int>(vAnchor.y);
        if (m_pBoard->GroupSizeAt(x, y) <= 1 || IsCellTaken(x, y))
            return 1;
        SetTarget(x, y);
        return 1;
    }
    if (m_nState != STATE_BUSY)
        return 1;

    int bGiveUp = 0;
    if (nGroups == 0)
        bGiveUp = 1;
    else
    {
        const Vector2& vAnchor = groups[nChosen]->vAnchor;
        const int nBest = m_pBoard->GroupSizeAt(static_cast<int>(vAnchor.x), static_cast<int>(vAnchor.y));
        const int nSize = m_pBoard->GroupSizeAt(m_nTargetX, m_nTargetY);
        if (nSize > nBest + 2 || nSize <= 1)
            bGiveUp = 1;
        else if (nGroups == 2)
            bGiveUp = groups[0]->nSize <= 1 || nSize > groups[0]->nSize ? 1 : 0;
        else if (nGroups == 1)
            bGiveUp = nSize != m_pBoard->GetColumns() * m_pBoard->GetRows() ? 1 : 0;
    }
    if (bGiveUp)
    {
        GiveUp(GetFlightShare(m_fDelay));
        return 1;
    }
    if (m_fTimer > m_fDelay)
        HitTarget();
    else
        m_fTimer += fElapsedTime;
    return 1;
}

int AngelEgg::Render(Rv2D* pDevice)
{
    if (!pDevice || !m_pBoard || !m_pSprite || m_pSprite->GetActionCount() == 0)
        return 1;
    float t = m_fClock;
    if (m_nState == STATE_ASLEEP)
    {
        // Asleep, the animation runs backward and the angel is gone once it is over.
        t = SLEEP_FLIGHT - m_fClock;
        if (!(t > 0.0f))
            return 1;
    }
    const Vector2 vPoint = GetDisplayedPoint();
    const Vector2 vDraw(vPoint.x + static_cast<float>(m_pBoard->GetCellWidth() / 2),
                        vPoint.y + static_cast<float>(m_pBoard->GetCellHeight() / 2));
    const int nAction = m_vPos.x <= m_vTargetPos.x - 1.0f ? 1 : 0; // 1 flies right
    m_pSprite->DrawAction(pDevice, nAction, vDraw, t);
    return 1;
}

int AngelEgg::Write(OutputStream& out) const
{
    WriteInt32(out, m_nMode);
    WriteInt32(out, m_nTargetX);
    WriteInt32(out, m_nTargetY);
    WriteVector2(&out, m_vPos);
    WriteVector2(&out, m_vTargetPos);
    WriteFloat(out, m_fClock);
    WriteFloat(out, m_fTimer);
    WriteFloat(out, m_fDelay);
    WriteInt32(out, m_nState);
    WriteInt32(out, m_nScanDir);
    return 1;
}

int AngelEgg::Read(InputStream& in)
{
    // All 48 bytes are taken even when a value is refused, so that the angels
    // after this one in a saved stage still line up.
    AngelEgg read;
    int bValid = 1;
    int bComplete = ReadInt32(in, read.m_nMode);
    bComplete &= ReadInt32(in, read.m_nTargetX);
    bComplete &= ReadInt32(in, read.m_nTargetY);
    bComplete &= ReadPosition(in, &read.m_vPos, &bValid);
    bComplete &= ReadPosition(in, &read.m_vTargetPos, &bValid);
    bComplete &= ReadFloat(in, read.m_fClock);
    bComplete &= ReadFloat(in, read.m_fTimer);
    bComplete &= ReadFloat(in, read.m_fDelay);
    bComplete &= ReadInt32(in, read.m_nState);
    bComplete &= ReadInt32(in, read.m_nScanDir);

    if (read.m_nMode != MODE_LONE_EGG && read.m_nMode != MODE_GROUP)
        bValid = 0;
    if (read.m_nTargetX < 0 || read.m_nTargetX >= BOARD_MAX_COLUMNS || read.m_nTargetY < 0 ||
        read.m_nTargetY >= BOARD_MAX_ROWS)
        bValid = 0;
    if (!(read.m_fClock >= 0.0f && std::isfinite(read.m_fClock)) ||
        !(read.m_fTimer >= 0.0f && read.m_fTimer <= MAX_TIMER))
        bValid = 0;
    if (!(read.m_fDelay >= MIN_DELAY && read.m_fDelay <= MAX_DELAY))
        bValid = 0;
    if (read.m_nState == STATE_BUSY && !(read.m_fTimer <= read.m_fDelay + BUSY_TIMER_SLACK))
        bValid = 0;
    if (read.m_nState < STATE_IDLE || read.m_nState > STATE_ASLEEP || (read.m_nScanDir != 0 && read.m_nScanDir != 1))
        bValid = 0;

    if (!bComplete || !bValid)
    {
        LogF("Error : saved angel egg is %s", bComplete ? "damaged" : "cut short");
        // A new angel, asleep: it takes no part until the player wakes it.
        read = AngelEgg();
        read.SetSleeping(true);
        bValid = 0;
    }
    m_nMode = read.m_nMode;
    m_nTargetX = read.m_nTargetX;
    m_nTargetY = read.m_nTargetY;
    m_vPos = read.m_vPos;
    m_vTargetPos = read.m_vTargetPos;
    m_fClock = read.m_fClock;
    m_fTimer = read.m_fTimer;
    m_fDelay = read.m_fDelay;
    m_nState = read.m_nState;
    m_nScanDir = read.m_nScanDir;
    return bComplete && bValid ? 1 : 0;
}
