#pragma once

#include "engine/core/InputStream.h"
#include "engine/core/OutputStream.h"
#include "engine/core/Vector2.h"

class Board;
class PlaySoundHost;
class Rv2D;
class Sprite;

// Writes x then y as two little-endian floats (8 bytes).
void WriteVector2(OutputStream* pOut, const Vector2& v);

// An ally bought in the shop: once awake it picks a cell on the board, flies
// there over its delay and removes the egg or group through Board::Hit, just
// as a click would. Lone-egg mode takes eggs no click can take (groups of
// one); group mode takes whole groups. The play scene owns an array of them.
class AngelEgg
{
public:
    enum
    {
        MODE_LONE_EGG = 0,
        MODE_GROUP = 1
    };
    enum
    {
        STATE_IDLE = 0,
        STATE_BUSY = 1,
        STATE_ASLEEP = 2
    };
    // The bytes of Write and Read.
    static constexpr int STORED_SIZE = 48;
    static constexpr float DEFAULT_DELAY = 3.0f;
    // The time an angel takes to fly off when put to sleep.
    static constexpr float SLEEP_FLIGHT = 0.8f;

    AngelEgg();
    virtual ~AngelEgg();
    // Advances the clock; an awake angel then acts in its mode. Returns 1.
    virtual int Update(float fElapsedTime);
    // Draws the angel in the middle of the cell its flight has reached. Returns 1.
    virtual int Render(Rv2D* pDevice);
    virtual int UpdateLoneEggMode(float fElapsedTime);
    virtual int UpdateGroupMode(float fElapsedTime);
    // Sleeping: the angel stops where its flight had taken it and flies off to
    // the left; waking: it stays where it is, idle. Returns 1.
    virtual int SetSleeping(bool bSleep);
    virtual bool IsSleeping() const;

    // 1 when another angel of the array is busy on that cell.
    int IsCellTaken(int nX, int nY) const;
    // The point the angel is shown at: the start point moved toward the end
    // point by the share of the flight (0.8 s asleep, the delay otherwise).
    Vector2 GetDisplayedPoint() const;

    int Write(OutputStream& out) const;
    // 0 for a stream that is cut short or holds values no angel can have: the
    // angel is then logged and left as a new angel put to sleep.
    int Read(InputStream& in);

    // Fields in the angel's own order. Write and Read carry all but the four
    // pointers and the count, which the play scene sets again after a load.
    int m_nMode;
    int m_nTargetX;
    int m_nTargetY;
    Vector2 m_vPos;       // start of the current flight, board pixels
    Vector2 m_vTargetPos; // end of the current flight
    float m_fClock;       // seconds since creation (animation)
    float m_fTimer;       // seconds into the current flight or wait
    float m_fDelay;       // flight time to a target
    Board* m_pBoard;        // not owned
    PlaySoundHost* m_pScene; // the play scene, for sounds; not owned
    Sprite* m_pSprite;      // not owned
    int m_nState;
    int m_nScanDir; // lone-egg mode: 0 searches rows left to right, 1 right to left
    int m_nCount;          // angels in m_pAngels
    AngelEgg* m_pAngels;   // the play scene's array, this angel among them; not owned

private:
    // The share of the current flight, clamped to 0..1, over the given time.
    float GetFlightShare(float fDuration) const;
    void SetTarget(int nX, int nY);
    // Stops at the displayed point and becomes idle.
    void GiveUp(float fShare);
    void HitTarget();
};
