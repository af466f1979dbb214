#pragma once

#include "engine/core/InputStream.h"
#include "engine/core/OutputStream.h"

#include <cstdint>

class FrameRecordList;

// One frame of the player's input as the play scene runs it: the cursor, the
// four mouse flags, the stage clock and the frame's step. A replay feeds the
// stored records through the same logic, so what is stored is exactly what
// the stage saw. A new record is all zero.
class FrameRecord
{
public:
    enum
    {
        STORED_BYTES = 11
    };

    // The packed word: bits 0-3 the flags, 4-13 cursor x, 14-23 cursor y;
    // bits 24-31 stay 0 (only three bytes are stored).
    enum
    {
        BIT_MOUSE_MOVED = 0x1,
        BIT_BUTTON_DOWN = 0x2,
        BIT_BUTTON_UP = 0x4,
        BIT_BUTTON_HELD = 0x8,
        FLAG_BITS = 0xF,
        CURSOR_MASK = 1023,
        CURSOR_X_SHIFT = 4,
        CURSOR_Y_SHIFT = 14
    };

    FrameRecord();
    virtual ~FrameRecord() {}

    // A record belongs to at most one list through its links.
    FrameRecord(const FrameRecord&) = delete;
    FrameRecord& operator=(const FrameRecord&) = delete;

    // Each coordinate is kept modulo 1024; the flags stay.
    void SetCursor(int nX, int nY);
    // Replaces the four flags: each argument that is not 0 sets its bit.
    void SetButtons(int bMoved, int bDown, int bUp, int bHeld);
    void SetElapsedTime(float f) { fElapsedTime = f; }
    void SetTime(float f) { m_fTime = f; }

    int GetCursorX() const { return static_cast<int>((m_dwPacked >> CURSOR_X_SHIFT) & CURSOR_MASK); }
    int GetCursorY() const { return static_cast<int>((m_dwPacked >> CURSOR_Y_SHIFT) & CURSOR_MASK); }
    int IsMouseMoved() const { return (m_dwPacked & BIT_MOUSE_MOVED) ? 1 : 0; }
    int IsButtonDown() const { return (m_dwPacked & BIT_BUTTON_DOWN) ? 1 : 0; }
    int IsButtonUp() const { return (m_dwPacked & BIT_BUTTON_UP) ? 1 : 0; }
    // Recorded and stored; playback does not read it.
    int IsButtonHeld() const { return (m_dwPacked & BIT_BUTTON_HELD) ? 1 : 0; }
    float GetTime() const { return m_fTime; }
    float GetElapsedTime() const { return fElapsedTime; }
    uint32_t GetPacked() const { return m_dwPacked; }

    FrameRecord* GetPrev() const { return m_pPrev; }
    FrameRecord* GetNext() const { return m_pNext; }

    // 11 bytes: bits 0-23 of the packed word (little-endian), then the step
    // and the clock as little-endian IEEE singles. Returns 1.
    int Write(OutputStream& out) const;
    // The 11 bytes back. 1 when all of them arrived; otherwise 0 and the
    // record is left as it was.
    int Read(InputStream& in);

private:
    friend class FrameRecordList;

    FrameRecord* m_pPrev;
    FrameRecord* m_pNext;
    uint32_t m_dwPacked;
    float fElapsedTime;
    float m_fTime;
};
