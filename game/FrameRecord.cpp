/*
 * Packs one frame's cursor and mouse flags into the low 24 bits of a word, and stores that word
 * with the frame's step and clock in 11 bytes. The setters each replace only their own bits, so
 * they can be called in any order. Write and Read must agree on the byte layout; neither touches
 * the list links.
 */
#include "game/FrameRecord.h"

#include "engine/core/StreamValues.h"

#include <cstring>

FrameRecord::FrameRecord() : m_pPrev(nullptr), m_pNext(nullptr), m_dwPacked(0), fElapsedTime(0.0f), m_fTime(0.0f) {}

void FrameRecord::SetCursor(int nX, int nY)
{
    // The cast and mask wrap values outside 0 to 1023: -1 is kept as 1023 and 1030 as 6.
    const uint32_t dwX = static_cast<uint32_t>(nX) & CURSOR_MASK;
    const uint32_t dwY = static_cast<uint32_t>(nY) & CURSOR_MASK;
    // The old coordinates must go first, since the OR below can only add bits: x 2 over an old x 5
    // would otherwise read back as 7.
    m_dwPacked &= ~((static_cast<uint32_t>(CURSOR_MASK) << CURSOR_X_SHIFT) |
                    (static_cast<uint32_t>(CURSOR_MASK) << CURSOR_Y_SHIFT));
    m_dwPacked |= (dwX << CURSOR_X_SHIFT) | (dwY << CURSOR_Y_SHIFT);
}

void FrameRecord::SetButtons(int bMoved, int bDown, int bUp, int bHeld)
{
    m_dwPacked &= ~static_cast<uint32_t>(FLAG_BITS);
    if (bMoved)
        m_dwPacked |= BIT_MOUSE_MOVED;
    if (bDown)
        m_dwPacked |= BIT_BUTTON_DOWN;
    if (bUp)
        m_dwPacked |= BIT_BUTTON_UP;
    if (bHeld)
        m_dwPacked |= BIT_BUTTON_HELD;
}

int FrameRecord::Write(OutputStream& out) const
{
    // Low byte first: cursor (3, 2) without flags packs to 0x8030 and is stored as 30, 80, 00.
    const unsigned char abPacked[3] = {static_cast<unsigned char>(m_dwPacked), static_cast<unsigned char>(m_dwPacked >> 8),
                                       static_cast<unsigned char>(m_dwPacked >> 16)};
    out.Write(abPacked, sizeof(abPacked));
    WriteFloat(out, fElapsedTime);
    WriteFloat(out, m_fTime);
    return 1;
}

int FrameRecord::Read(InputStream& in)
{
    // All 11 bytes first, so that a cut record changes nothing.
    unsigned char abBytes[STORED_BYTES];
    if (!ReadBytes(in, abBytes, sizeof(abBytes)))
        return 0;
    m_dwPacked = static_cast<uint32_t>(abBytes[0]) | (static_cast<uint32_t>(abBytes[1]) << 8) |
                 (static_cast<uint32_t>(abBytes[2]) << 16);
    uint32_t dwElapsed = 0;
    uint32_t dwTime = 0;
    for (int i = 0; i < 4; ++i)
    {
        // Bytes 3 to 6 hold the step and 7 to 10 the clock, in the order Write puts them.
        dwElapsed |= static_cast<uint32_t>(abBytes[3 + i]) << (8 * i);
        dwTime |= static_cast<uint32_t>(abBytes[7 + i]) << (8 * i);
    }
    // Copying the bits, not converting the number, gives back exactly the float that was stored.
    std::memcpy(&fElapsedTime, &dwElapsed, sizeof(fElapsedTime));
    std::memcpy(&m_fTime, &dwTime, sizeof(m_fTime));
    return 1;
}
