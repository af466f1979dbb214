// Any bytes loaded as a saved angel egg: a refused angel is a new angel
// asleep, an accepted one stores back to the very bytes it came from, and
// either plays on among two other angels on a board without a fault: no
// two busy angels on one cell, every shown point finite, the states in range.
//
// The first byte picks the source: even, the rest is the stream; odd, the
// rest fills a well-formed angel field by field (and may damage one word),
// so that accepted angels are met from an empty corpus.

#include "engine/core/Random.h"
#include "game/AngelEgg.h"
#include "game/Board.h"
#include "tests/fuzz/FuzzByteSource.h"
#include "tests/game/MemoryStreams.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
void Require(bool bCondition)
{
    if (!bCondition)
        std::abort();
}

// The angel's saved bytes, which serve as its identity when two angels are compared; fields that
// are not stored play no part.
std::vector<unsigned char> Stored(const AngelEgg& angel)
{
    MemoryOutputStream out;
    Require(angel.Write(out) == 1);
    Require(out.m_Bytes.size() == static_cast<size_t>(AngelEgg::STORED_SIZE));
    return out.m_Bytes;
}

// Takes bytes from the source in a fixed order, so moving or adding a read changes what existing
// inputs mean.
std::vector<unsigned char> WellFormed(ByteSource& source)
{
    AngelEgg angel;
    angel.m_nMode = static_cast<int>(source.Next() % 2);
    angel.m_nTargetX = static_cast<int>(source.Next() % BOARD_MAX_COLUMNS);
    angel.m_nTargetY = static_cast<int>(source.Next() % BOARD_MAX_ROWS);
    // The cast to int comes before the subtraction, since an unsigned remainder below 1000 would
    // wrap; the range is -1000 to 1000.
    angel.m_vPos = Vector2(static_cast<float>(static_cast<int>(source.Next32() % 2001) - 1000),
                           static_cast<float>(static_cast<int>(source.Next32() % 2001) - 1000));
    angel.m_vTargetPos = Vector2(static_cast<float>(source.Next() * 2), static_cast<float>(source.Next() * 2));
    angel.m_fClock = static_cast<float>(source.Next()) / 8.0f;
    angel.m_fTimer = static_cast<float>(source.Next()) / 16.0f;
    angel.m_fDelay = 0.25f + static_cast<float>(source.Next()) / 16.0f;
    angel.m_nState = static_cast<int>(source.Next() % 3);
    angel.m_nScanDir = static_cast<int>(source.Next() % 2);
    std::vector<unsigned char> bytes = Stored(angel);
    // Bit 0 asks for a damaged word, the bits above it choose which, and bit 7 also asks for a
    // cut. 0x07 overwrites word 3, at byte 12; 0x81 overwrites word 4 (64 % 12) and then cuts.
    const unsigned int nDamage = source.Next();
    if (nDamage & 1)
    {
        const unsigned int nWord = (nDamage >> 1) % 12;
        StoreU32(bytes, 4 * nWord, source.Next32());
    }
    // The extra one in the modulus lets the full length come up as well as zero.
    if (nDamage & 0x80)
        bytes.resize(source.Next() % (bytes.size() + 1));
    return bytes;
}

void CheckAngels(const AngelEgg* pAngels, int nCount)
{
    for (int i = 0; i < nCount; ++i)
    {
        const AngelEgg& a = pAngels[i];
        Require(a.m_nState >= AngelEgg::STATE_IDLE && a.m_nState <= AngelEgg::STATE_ASLEEP);
        Require(a.m_nScanDir == 0 || a.m_nScanDir == 1);
        const Vector2 v = a.GetDisplayedPoint();
        Require(std::isfinite(v.x) && std::isfinite(v.y));
        // Starting at i + 1 compares each pair once and no angel with itself.
        for (int j = i + 1; j < nCount; ++j)
        {
            const AngelEgg& b = pAngels[j];
            if (a.m_nState == AngelEgg::STATE_BUSY && b.m_nState == AngelEgg::STATE_BUSY)
                Require(a.m_nTargetX != b.m_nTargetX || a.m_nTargetY != b.m_nTargetY);
        }
    }
}

// Plays a copy of the loaded angel, so the caller's object stays as it was read. The source's
// remaining bytes shape the board and then drive the frames.
void Play(AngelEgg& loaded, ByteSource& source)
{
    Board board;
    const unsigned int nShape = source.Next();
    const int nColumns = 1 + static_cast<int>(nShape % BOARD_MAX_COLUMNS);
    // One byte gives both sizes: the remainder sets the columns and the quotient the rows.
    const int nRows = 1 + static_cast<int>((nShape / BOARD_MAX_COLUMNS) % BOARD_MAX_ROWS);
    const int nCell = 30 + static_cast<int>(source.Next() % 30);
    board.SetCellWidth(nCell);
    board.SetCellHeight(nCell);
    board.Create(nColumns, nRows);
    // Two seconds of board time pass before any angel is updated.
    for (int i = 0; i < 10; ++i)
        board.Update(0.2f, nullptr);

    AngelEgg angels[3];
    angels[0] = loaded;
    for (int i = 0; i < 3; ++i)
    {
        // These links are set after the copy, because they must point at this board and this
        // array, whatever the loaded angel held.
        angels[i].m_pBoard = &board;
        angels[i].m_nCount = 3;
        angels[i].m_pAngels = angels;
    }
    angels[2].m_nMode = AngelEgg::MODE_GROUP;
    angels[2].m_fDelay = 10.5f;

    for (int f = 0; f < 200 && !source.IsEmpty(); ++f)
    {
        const unsigned int b = source.Next();
        // The low four bits give a step from 0 to half a second, so frames of no length are met
        // too.
        const float fStep = static_cast<float>(b & 0x0F) / 30.0f;
        if (b & 0x10)
        {
            // Reaches from -1 to nColumns, one cell past either edge, so clicks off the board are
            // tried as well.
            const int x = static_cast<int>(source.Next() % (nColumns + 2)) - 1;
            const int y = static_cast<int>(source.Next() % (nRows + 2)) - 1;
            if (board.SelectGroup(x, y) >= 2)
            {
                String strText;
                board.Hit(x, y, &strText);
            }
        }
        // The top two bits choose the angel; 0 and 3 both give the first. 0x60 toggles the second.
        if (b & 0x20)
            angels[(b >> 6) % 3].SetSleeping(!angels[(b >> 6) % 3].IsSleeping());
        // The board moves first, so the angels act on its new state, and the checks run once all
        // three have moved.
        board.Update(fStep, nullptr);
        for (int i = 0; i < 3; ++i)
            Require(angels[i].Update(fStep) == 1);
        CheckAngels(angels, 3);
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize == 0)
        return 0;
    // The generator outlives a call, so without this reset the same input could play differently
    // from run to run.
    SetRandomState(0);
    ByteSource source(pData + 1, nSize - 1);
    std::vector<unsigned char> stream;
    if (pData[0] & 1)
        stream = WellFormed(source);
    else
    {
        // At most 48 bytes become the stream; a shorter input gives a short stream, and anything
        // beyond is left for the play.
        const size_t n = source.Remaining() < 48 ? source.Remaining() : 48;
        stream.assign(source.Here(), source.Here() + n);
        // Moves the source past the bytes just copied, so that the play does not read them again.
        for (size_t i = 0; i < n; ++i)
            source.Next();
    }

    AngelEgg angel;
    MemoryInputStream in(stream);
    const int bRead = angel.Read(in);
    // Holds for refused streams too: the reader must consume all it was given, even when the
    // stream is short.
    Require(in.GetPosition() == stream.size());
    if (bRead)
    {
        Require(stream.size() == static_cast<size_t>(AngelEgg::STORED_SIZE));
        Require(Stored(angel) == stream);
    }
    else
    {
        AngelEgg asleep;
        asleep.SetSleeping(true);
        Require(Stored(angel) == Stored(asleep));
    }
    Play(angel, source);
    return 0;
}
