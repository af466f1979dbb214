/*
 * Pins down the bits and the stored bytes of a FrameRecord. The packed word holds four flags in
 * bits 0 to 3, the cursor's x in bits 4 to 13 and its y in bits 14 to 23. Stored, it takes 11
 * little-endian bytes: the word without its top byte, the elapsed time, then the clock. The tests
 * also check that the cursor and button setters leave each other's bits alone and that a read
 * changes either the whole record or nothing.
 */
#include "game/FrameRecord.h"

#include "tests/game/MemoryStreams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
std::vector<unsigned char> Stored(const FrameRecord& record)
{
    MemoryOutputStream out;
    EXPECT_EQ(1, record.Write(out));
    return out.m_Bytes;
}

uint32_t FloatBits(float f)
{
    // The bits are copied out because comparing floats cannot tell 0 from -0, and a NaN is not
    // even equal to itself.
    uint32_t n;
    std::memcpy(&n, &f, sizeof(n));
    return n;
}
}

TEST(FrameRecord, NewRecordIsAllZero)
{
    const FrameRecord record;
    EXPECT_EQ(0u, record.GetPacked());
    EXPECT_EQ(0.0f, record.GetTime());
    EXPECT_EQ(0.0f, record.GetElapsedTime());
    EXPECT_EQ(nullptr, record.GetPrev());
    EXPECT_EQ(nullptr, record.GetNext());
    // The bytes also rule out -0.0, which the float comparisons above would accept.
    EXPECT_EQ(std::vector<unsigned char>(FrameRecord::STORED_BYTES, 0), Stored(record));
}

TEST(FrameRecord, CursorIsKeptModulo1024AndLeavesTheFlags)
{
    // Only the low ten bits of a coordinate are kept: 1030 - 1024 leaves 6, and -1 has every bit
    // set, so it becomes 1023.
    const struct
    {
        int nX, nY, nWantX, nWantY;
    } kCases[] = {
        {700, 500, 700, 500}, {1030, 5, 6, 5},   {0, 0, 0, 0},        {1023, 1023, 1023, 1023},
        {1024, 2048, 0, 0},   {-1, -2, 1023, 1022}, {639, 479, 639, 479},
    };
    for (const auto& c : kCases)
    {
        FrameRecord record;
        // Moved, up and held are bits 0, 2 and 3, so the flags checked below are 1 + 4 + 8 = 0x0D.
        record.SetButtons(1, 0, 1, 1);
        record.SetCursor(123, 456); // replaced, not combined
        record.SetCursor(c.nX, c.nY);
        EXPECT_EQ(c.nWantX, record.GetCursorX()) << c.nX << "," << c.nY;
        EXPECT_EQ(c.nWantY, record.GetCursorY()) << c.nX << "," << c.nY;
        EXPECT_EQ(0x0Du, record.GetPacked() & 0xFu) << "the flags stay";
        EXPECT_EQ(0u, record.GetPacked() >> 24) << "no bit above the cursor";
    }
}

TEST(FrameRecord, ButtonsReplaceTheFourFlagsAndLeaveTheCursor)
{
    for (int nBits = 0; nBits < 16; ++nBits)
    {
        FrameRecord record;
        record.SetCursor(321, 234);
        // All four are set first, so a flag passed as 0 has to be cleared and not just left out.
        record.SetButtons(1, 1, 1, 1);
        // Any value that is not 0 counts as set.
        record.SetButtons((nBits & 1) ? 7 : 0, (nBits & 2) ? -1 : 0, (nBits & 4) ? 1 : 0, (nBits & 8) ? 2 : 0);
        EXPECT_EQ(static_cast<uint32_t>(nBits), record.GetPacked() & 0xFu) << nBits;
        // The getters return exactly 1, even for flags that were passed as 7, -1 or 2.
        EXPECT_EQ((nBits & 1) ? 1 : 0, record.IsMouseMoved());
        EXPECT_EQ((nBits & 2) ? 1 : 0, record.IsButtonDown());
        EXPECT_EQ((nBits & 4) ? 1 : 0, record.IsButtonUp());
        EXPECT_EQ((nBits & 8) ? 1 : 0, record.IsButtonHeld());
        EXPECT_EQ(321, record.GetCursorX());
        EXPECT_EQ(234, record.GetCursorY());
    }
}

TEST(FrameRecord, StoresItsKnownBytes)
{
    FrameRecord flags;
    flags.SetButtons(1, 1, 1, 1);
    flags.SetElapsedTime(1.0f);
    flags.SetTime(2.5f);
    // Read in threes and fours: 0F 00 00 is the packed word, 00 00 80 3F the elapsed time 1.0 and
    // 00 00 20 40 the clock 2.5.
    const std::vector<unsigned char> kFlags = {0x0F, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x20, 0x40};
    EXPECT_EQ(kFlags, Stored(flags));

    // 700 << 4 | 500 << 14 | moved | up = 0x7D2BC5; the step -0.5, the clock 300.
    FrameRecord cursor;
    cursor.SetCursor(700, 500);
    cursor.SetButtons(1, 0, 1, 0);
    cursor.SetElapsedTime(-0.5f);
    cursor.SetTime(300.0f);
    const std::vector<unsigned char> kCursor = {0xC5, 0x2B, 0x7D, 0x00, 0x00, 0x00, 0xBF, 0x00, 0x00, 0x96, 0x43};
    EXPECT_EQ(kCursor, Stored(cursor));
}

TEST(FrameRecord, ReadsTheStoredBytesBack)
{
    const std::vector<unsigned char> kBytes = {0xC5, 0x2B, 0x7D, 0x00, 0x00, 0x00, 0xBF, 0x00, 0x00, 0x96, 0x43};
    MemoryInputStream in(kBytes);
    FrameRecord record;
    ASSERT_EQ(1, record.Read(in));
    EXPECT_EQ(11u, in.GetPosition());
    EXPECT_EQ(700, record.GetCursorX());
    EXPECT_EQ(500, record.GetCursorY());
    EXPECT_EQ(1, record.IsMouseMoved());
    EXPECT_EQ(0, record.IsButtonDown());
    EXPECT_EQ(1, record.IsButtonUp());
    EXPECT_EQ(0, record.IsButtonHeld());
    EXPECT_EQ(-0.5f, record.GetElapsedTime());
    EXPECT_EQ(300.0f, record.GetTime());
}

TEST(FrameRecord, ReadReplacesEveryBitAndNeverSetsTheTopByte)
{
    FrameRecord record;
    record.SetCursor(1023, 1023);
    record.SetButtons(1, 1, 1, 1);
    record.SetTime(9.0f);
    // The eight float bytes all differ, so swapped fields or a wrong byte order would show: the
    // elapsed time has to be 0x04030201. The three 0xFF fill 24 bits, and the word's top byte,
    // which is not stored, has to come out as 0.
    const std::vector<unsigned char> kBytes = {0xFF, 0xFF, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8};
    MemoryInputStream in(kBytes);
    ASSERT_EQ(1, record.Read(in));
    EXPECT_EQ(0x00FFFFFFu, record.GetPacked());
    EXPECT_EQ(0x04030201u, FloatBits(record.GetElapsedTime()));
    EXPECT_EQ(0x08070605u, FloatBits(record.GetTime()));
    EXPECT_EQ(kBytes, Stored(record));
}

TEST(FrameRecord, WriteThenReadKeepsEveryBitOfTheFloats)
{
    // Replays must repeat exactly: the floats go through as bits, odd values included.
    const uint32_t kBits[] = {0x00000000u, 0x80000000u, 0x7FC00001u, 0xFF800000u, 0x00000001u, 0x3C888889u};
    // Besides plain 0 these are -0, a NaN with an extra bit set, minus infinity, the smallest
    // denormal and the float nearest to 1/60.
    for (uint32_t nBits : kBits)
    {
        float f;
        std::memcpy(&f, &nBits, sizeof(f));
        FrameRecord record;
        record.SetCursor(17, 900);
        record.SetButtons(0, 1, 0, 1);
        record.SetElapsedTime(f);
        record.SetTime(f);
        const std::vector<unsigned char> bytes = Stored(record);
        MemoryInputStream in(bytes);
        FrameRecord read;
        ASSERT_EQ(1, read.Read(in));
        EXPECT_EQ(nBits, FloatBits(read.GetElapsedTime())) << std::hex << nBits;
        EXPECT_EQ(nBits, FloatBits(read.GetTime())) << std::hex << nBits;
        EXPECT_EQ(record.GetPacked(), read.GetPacked());
        EXPECT_EQ(bytes, Stored(read));
    }
}

TEST(FrameRecord, ACutRecordReadsNothing)
{
    const std::vector<unsigned char> kBytes = {0xC5, 0x2B, 0x7D, 0x00, 0x00, 0x00, 0xBF, 0x00, 0x00, 0x96};
    // Lengths 0 to 10, each short of a full record. At 3 and 7 bytes whole fields have arrived,
    // yet nothing may change: all 11 bytes have to be there before any field is assigned.
    for (size_t nSize = 0; nSize < kBytes.size() + 1; ++nSize)
    {
        FrameRecord record;
        record.SetCursor(5, 6);
        record.SetButtons(0, 0, 0, 1);
        record.SetTime(1.5f);
        record.SetElapsedTime(0.25f);
        MemoryInputStream in(kBytes.data(), nSize);
        EXPECT_EQ(0, record.Read(in)) << nSize << " bytes";
        EXPECT_EQ(5, record.GetCursorX());
        EXPECT_EQ(6, record.GetCursorY());
        EXPECT_EQ(1, record.IsButtonHeld());
        EXPECT_EQ(1.5f, record.GetTime());
        EXPECT_EQ(0.25f, record.GetElapsedTime());
    }
}
