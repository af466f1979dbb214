/*
 * Checks a doubly linked list of per-frame input records: appending, dropping the tail, clearing,
 * and the stored form. The stream is a four-byte count followed by eleven bytes per record, so
 * offsets are worked out as 4 + 11 * i. A read replaces what the list held, and a failed read
 * leaves it empty but usable. Doubtful clocks are logged and the record is kept, which the log
 * tests check by counting lines in a log that grows through the test.
 */
#include "game/FrameRecordList.h"

#include "tests/support/MediaTestUtil.h"
#include "tests/support/ScratchFolder.h"
#include "tests/game/MemoryStreams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Frame
{
    int nX, nY, bMoved, bDown, bUp, bHeld;
    float fTime, fElapsed;
};

// The clocks are above zero and rising, so these frames bring no clock lines into the log. The
// last one sets all four flags with the cursor at (0, 0), which leaves just the flag bits in its
// first stored byte.
const Frame kFrames[] = {
    {10, 20, 1, 0, 0, 0, 0.016f, 0.016f},
    {11, 21, 1, 1, 0, 1, 0.033f, 0.017f},
    {639, 479, 0, 0, 1, 0, 0.05f, 0.017f},
    {0, 0, 1, 1, 1, 1, 300.0f, 0.05f},
};
const int kFrameCount = static_cast<int>(sizeof(kFrames) / sizeof(kFrames[0]));

void AppendAll(FrameRecordList& list)
{
    for (const Frame& f : kFrames)
        list.Append(f.nX, f.nY, f.bMoved, f.bDown, f.bUp, f.bHeld, f.fTime, f.fElapsed);
}

// A null record ends this helper only; the calling test goes on. Floats are compared exactly
// because storing must not change a bit of them.
void ExpectFrame(const Frame& f, const FrameRecord* pRecord, int nIndex)
{
    ASSERT_NE(nullptr, pRecord) << "record " << nIndex;
    EXPECT_EQ(f.nX, pRecord->GetCursorX()) << "record " << nIndex;
    EXPECT_EQ(f.nY, pRecord->GetCursorY()) << "record " << nIndex;
    EXPECT_EQ(f.bMoved, pRecord->IsMouseMoved()) << "record " << nIndex;
    EXPECT_EQ(f.bDown, pRecord->IsButtonDown()) << "record " << nIndex;
    EXPECT_EQ(f.bUp, pRecord->IsButtonUp()) << "record " << nIndex;
    EXPECT_EQ(f.bHeld, pRecord->IsButtonHeld()) << "record " << nIndex;
    EXPECT_EQ(f.fTime, pRecord->GetTime()) << "record " << nIndex;
    EXPECT_EQ(f.fElapsed, pRecord->GetElapsedTime()) << "record " << nIndex;
}

// The links agree both ways with the head, the tail and the count.
void ExpectConsistent(const FrameRecordList& list)
{
    // One forward walk covers both directions: each back link must name the record just visited,
    // null for the first, and the last one visited must be the tail. An empty list never enters
    // the loop, so its tail is compared with null.
    int n = 0;
    const FrameRecord* pPrev = nullptr;
    for (const FrameRecord* p = list.GetHead(); p; p = p->GetNext())
    {
        EXPECT_EQ(pPrev, p->GetPrev()) << "record " << n;
        pPrev = p;
        ++n;
    }
    EXPECT_EQ(pPrev, list.GetTail());
    EXPECT_EQ(list.GetCount(), n);
    if (list.GetCount() == 0)
    {
        EXPECT_EQ(nullptr, list.GetHead());
        EXPECT_EQ(nullptr, list.GetTail());
    }
}

void ExpectEmpty(const FrameRecordList& list)
{
    EXPECT_EQ(0, list.GetCount());
    EXPECT_EQ(nullptr, list.GetHead());
    EXPECT_EQ(nullptr, list.GetTail());
}

std::vector<unsigned char> Stored(const FrameRecordList& list)
{
    MemoryOutputStream out;
    EXPECT_EQ(1, list.Write(out));
    return out.m_Bytes;
}

// Tests that read the log do so in a folder of their own: the tests run side by side.
class FrameRecordListLog : public ::testing::Test
{
protected:
    FrameRecordListLog()
        : m_Scratch("frames_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        mediatest::EnableLog();
    }
    // Counts over the whole log, so later checks in a test use running totals, such as 4 and then
    // 8.
    static size_t Count(const std::string& strText)
    {
        const std::string strLog = mediatest::ReadLog();
        size_t n = 0;
        for (size_t i = strLog.find(strText); i != std::string::npos; i = strLog.find(strText, i + 1))
            ++n;
        return n;
    }

    ScratchFolder m_Scratch;
};
}

TEST(FrameRecordList, AppendLinksRecordsInOrder)
{
    FrameRecordList list;
    ExpectEmpty(list);
    list.Append(1, 2, 0, 0, 0, 0, 0.5f, 0.1f);
    EXPECT_EQ(1, list.GetCount());
    EXPECT_EQ(list.GetHead(), list.GetTail()) << "the first record is head and tail";
    ExpectConsistent(list);

    list.Clear();
    AppendAll(list);
    ExpectConsistent(list);
    int i = 0;
    for (const FrameRecord* p = list.GetHead(); p; p = p->GetNext(), ++i)
        ExpectFrame(kFrames[i], p, i);
    EXPECT_EQ(kFrameCount, i);
}

TEST(FrameRecordList, PopBackDropsTheTail)
{
    FrameRecordList list;
    list.PopBack();
    ExpectEmpty(list);

    list.Append(1, 2, 0, 0, 0, 0, 0.5f, 0.1f);
    // The only record is both head and tail, so both ends must become null.
    list.PopBack();
    ExpectEmpty(list);
    list.PopBack();
    ExpectEmpty(list);

    AppendAll(list);
    list.PopBack();
    ExpectConsistent(list);
    ASSERT_EQ(kFrameCount - 1, list.GetCount());
    // A next link left on the new tail would lead a forward walk into the dropped record.
    EXPECT_EQ(nullptr, list.GetTail()->GetNext());
    ExpectFrame(kFrames[kFrameCount - 2], list.GetTail(), kFrameCount - 2);

    // The list grows again from the new tail.
    list.Append(7, 8, 1, 0, 0, 0, 301.0f, 1.0f);
    ExpectConsistent(list);
    EXPECT_EQ(7, list.GetTail()->GetCursorX());
    EXPECT_EQ(kFrameCount, list.GetCount());
}

TEST(FrameRecordList, ClearEmptiesAndTheListIsUsableAgain)
{
    FrameRecordList list;
    AppendAll(list);
    list.Clear();
    ExpectEmpty(list);
    list.Clear();
    ExpectEmpty(list);
    AppendAll(list);
    ExpectConsistent(list);
    EXPECT_EQ(kFrameCount, list.GetCount());
}

TEST(FrameRecordList, WritesTheCountThenElevenBytesPerRecord)
{
    FrameRecordList list;
    EXPECT_EQ((std::vector<unsigned char>{0, 0, 0, 0}), Stored(list));

    AppendAll(list);
    const std::vector<unsigned char> bytes = Stored(list);
    ASSERT_EQ(4u + 11u * kFrameCount, bytes.size());
    EXPECT_EQ(static_cast<unsigned int>(kFrameCount), LoadU32(bytes, 0));
    int i = 0;
    for (const FrameRecord* p = list.GetHead(); p; p = p->GetNext(), ++i)
    {
        MemoryOutputStream one;
        p->Write(one);
        // Record i takes bytes 4 + 11 * i up to 15 + 11 * i, the end not included: record 2 is 26
        // to 36. It must match what the record writes on its own.
        EXPECT_EQ(one.m_Bytes, std::vector<unsigned char>(bytes.begin() + 4 + 11 * i, bytes.begin() + 15 + 11 * i))
            << "record " << i;
    }
    // The last frame: all flags, cursor (0, 0), clock 300.
    EXPECT_EQ(0x0F, bytes[4 + 11 * 3]);
    // The clock is the last four bytes of the record: 4 + 33 + 7 = 44, in a stream of 48.
    EXPECT_EQ(300.0f, LoadF32(bytes, 4 + 11 * 3 + 7));
}

TEST(FrameRecordList, WriteThenReadReproducesTheListByteForByte)
{
    FrameRecordList list;
    AppendAll(list);
    std::vector<unsigned char> bytes = Stored(list);
    // Whatever follows the list in a saved stage is left for its own reader.
    bytes.push_back(0xAB);
    bytes.push_back(0xCD);

    FrameRecordList read;
    read.Append(99, 99, 1, 1, 1, 1, 5.0f, 5.0f); // replaced by the read
    MemoryInputStream in(bytes);
    ASSERT_EQ(1, read.Read(in));
    // Reading stops right after the fourth record, at 48 of 50 bytes, with the two extra ones
    // still unread.
    EXPECT_EQ(bytes.size() - 2, in.GetPosition());
    ExpectConsistent(read);
    ASSERT_EQ(kFrameCount, read.GetCount());
    int i = 0;
    for (const FrameRecord* p = read.GetHead(); p; p = p->GetNext(), ++i)
        ExpectFrame(kFrames[i], p, i);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.end() - 2), Stored(read));
}

TEST(FrameRecordList, ReadsAnEmptyList)
{
    const std::vector<unsigned char> kBytes = {0, 0, 0, 0};
    FrameRecordList list;
    AppendAll(list);
    MemoryInputStream in(kBytes);
    // A count of zero is a good stream, so the read reports success, and the old records still go.
    EXPECT_EQ(1, list.Read(in));
    ExpectEmpty(list);
}

TEST(FrameRecordList, ALongListIsWrittenReadAndFreed)
{
    // More frames than a stage at an uncapped rate; freeing must not recurse.
    const int nFrames = 200000;
    FrameRecordList list;
    // Counting the clock from i + 1 keeps the first one above zero, where Append would log it.
    for (int i = 0; i < nFrames; ++i)
        list.Append(i, i / 3, i & 1, 0, 0, 0, 0.01f * static_cast<float>(i + 1), 0.01f);
    const std::vector<unsigned char> bytes = Stored(list);
    ASSERT_EQ(4u + 11u * nFrames, bytes.size());
    FrameRecordList read;
    MemoryInputStream in(bytes);
    ASSERT_EQ(1, read.Read(in));
    EXPECT_EQ(nFrames, read.GetCount());
    EXPECT_EQ(bytes, Stored(read));
}

TEST_F(FrameRecordListLog, AZeroOrNegativeClockIsLoggedAndKept)
{
    FrameRecordList list;
    list.Append(1, 2, 0, 0, 0, 0, 0.5f, 0.1f);
    EXPECT_EQ(0u, Count("Error Write Time is Zero"));

    // This is the second record and is reported as nNum = 2: appending numbers from one.
    list.Append(12, 34, 1, 0, 0, 0, 0.0f, 0.25f);
    EXPECT_EQ(2, list.GetCount());
    ExpectConsistent(list);
    const std::string strLog = mediatest::ReadLog();
    const size_t n1 = strLog.find("Error Write Time is Zero nNum = 2");
    const size_t n2 = strLog.find("Error Write Time is Zero m_fTime = 0.000000");
    const size_t n3 = strLog.find("Error Write Time is Zero fElapsedTime = 0.250000");
    const size_t n4 = strLog.find("Error Write Time is Zero nMouse = 12,34");
    ASSERT_NE(std::string::npos, n1) << strLog;
    ASSERT_NE(std::string::npos, n2) << strLog;
    ASSERT_NE(std::string::npos, n3) << strLog;
    ASSERT_NE(std::string::npos, n4) << strLog;
    EXPECT_TRUE(n1 < n2 && n2 < n3 && n3 < n4) << "in this order";
    EXPECT_EQ(4u, Count("Error Write Time is Zero"));

    list.Append(5, 6, 0, 0, 0, 0, -1.0f, 0.0f);
    EXPECT_EQ(3, list.GetCount());
    EXPECT_EQ(-1.0f, list.GetTail()->GetTime());
    // Four more lines: a negative clock is reported in the same way as zero.
    EXPECT_EQ(8u, Count("Error Write Time is Zero"));
}

TEST_F(FrameRecordListLog, AClockThatGoesBackIsLoggedAndKept)
{
    FrameRecordList list;
    list.Append(1, 1, 0, 0, 0, 0, 1.0f, 0.1f);
    list.Append(2, 2, 0, 0, 0, 0, 2.0f, 0.1f);
    list.Append(3, 4, 0, 0, 0, 0, 1.5f, 0.125f);
    list.Append(4, 4, 0, 0, 0, 0, 1.5f, 0.1f); // equal is no fault
    const std::vector<unsigned char> bytes = Stored(list);

    FrameRecordList read;
    MemoryInputStream in(bytes);
    ASSERT_EQ(1, read.Read(in));
    EXPECT_EQ(4, read.GetCount());
    EXPECT_EQ(1.5f, read.GetTail()->GetPrev()->GetTime());
    // The record at fault is the third, so this number counts from zero, unlike the one logged on
    // appending. The line lacks the usual prefix, which is why the prefix is found three times and
    // not four. The totals also cover appending and writing, so the fault is reported once over
    // the whole round trip.
    EXPECT_EQ(1u, Count("nNum = 2\r\n"));
    EXPECT_EQ(1u, Count("Error Write Time is Zero m_fTime = 1.500000"));
    EXPECT_EQ(1u, Count("Error Write Time is Zero fElapsedTime = 0.125000"));
    EXPECT_EQ(1u, Count("Error Write Time is Zero nMouse = 3,4"));
    EXPECT_EQ(3u, Count("Error Write Time is Zero")) << "one fault, three of its four lines";
    EXPECT_EQ(0u, Count("Error : "));
}

TEST_F(FrameRecordListLog, DamagedStreamsLeaveTheListEmpty)
{
    FrameRecordList good;
    AppendAll(good);
    const std::vector<unsigned char> kGood = Stored(good);

    // The stored good list is 48 bytes, so cutting 11 leaves a count of 4 over three records. The
    // last two counts are -1 and the lowest int if taken as signed; a loop up to such a number
    // would read nothing and look like success.
    const struct
    {
        const char* pszName;
        std::vector<unsigned char> bytes;
    } kCases[] = {
        {"nothing", {}},
        {"three bytes of count", {1, 0, 0}},
        {"one record missing", std::vector<unsigned char>(kGood.begin(), kGood.end() - 11)},
        {"the last record cut", std::vector<unsigned char>(kGood.begin(), kGood.end() - 1)},
        {"count with no records", {1, 0, 0, 0}},
        {"count of all bits", {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"count above the int range", {0x00, 0x00, 0x00, 0x80, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    size_t nErrors = 0;
    for (const auto& c : kCases)
    {
        FrameRecordList list;
        AppendAll(list);
        MemoryInputStream in(c.bytes);
        EXPECT_EQ(0, list.Read(in)) << c.pszName;
        // Neither the records held before nor those ahead of the damage may remain.
        ExpectEmpty(list);
        // One error line per bad stream; the log is not cleared between cases, so the total goes
        // up by one each time.
        EXPECT_EQ(++nErrors, Count("Error : ")) << c.pszName;

        // The list works as a new one afterwards.
        list.Append(1, 2, 0, 0, 0, 0, 1.0f, 1.0f);
        ExpectConsistent(list);
    }
}
