/*
 * Checks the tutorial record in memory, as a stream body and as a file, using one sample record.
 * MakeSampleRecord sets the flags, SampleFlag gives the value expected for a page, and
 * ExpectSampleFlags or ExpectAllUnseen judges a record after it was damaged, read or loaded.
 * Damage is done by flipping bits in the two word arrays or at offsets of the written body, where
 * the value words start at 400 and the check words at 1248. Tests that look for log lines enable
 * the log after their scratch folder is made.
 */
#include "game/TutorialRecord.h"

#include "engine/core/PackedFileReader.h"
#include "game/ProtectedValue.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/MediaTestUtil.h"
#include "tests/support/ScratchFolder.h"
#include "tests/game/MemoryStreams.h"
#include "tests/game/PairBodyChecks.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
const int kPages = TUTORIAL_PAGE_COUNT;

// Every other page seen, one of them with a flag above 1.
TutorialRecord MakeSampleRecord()
{
    TutorialRecord record;
    for (int i = 0; i < kPages; i += 2)
        record.Set(1, i);
    // The loop has already set page 4 to 1, so this has to come after it to leave 7 there.
    record.Set(7, 4);
    return record;
}

// Must agree with MakeSampleRecord: page 4 gives 7, page 2 gives 1 and page 3 gives 0.
int SampleFlag(int i) { return i == 4 ? 7 : (i % 2 == 0 ? 1 : 0); }

// nResetPage names a page expected to read 0 in place of its sample flag. The default -1 matches
// no page.
void ExpectSampleFlags(TutorialRecord& record, int nResetPage = -1)
{
    for (int i = 0; i < kPages; ++i)
    {
        const int nFlag = i == nResetPage ? 0 : SampleFlag(i);
        EXPECT_EQ(nFlag, record.Get(i)) << "page " << i;
        EXPECT_EQ(nFlag >= 1 ? 1 : 0, record.IsShown(i)) << "page " << i;
    }
}

// A damaged entry reads as not shown too, so IsShown alone would not prove a clean reset. The
// stored words are therefore compared with the protected form of 0 first.
void ExpectAllUnseen(TutorialRecord& record)
{
    unsigned int nValue = 0, nCheck = 0;
    ProtectValue(&nValue, &nCheck);
    for (int i = 0; i < kPages; ++i)
    {
        EXPECT_EQ(nValue, record.m_nValues[i]) << "page " << i;
        EXPECT_EQ(nCheck, record.m_nChecks[i]) << "page " << i;
        EXPECT_EQ(0, record.IsShown(i)) << "page " << i;
    }
}

std::vector<unsigned char> WriteBody(const TutorialRecord& record)
{
    MemoryOutputStream out;
    EXPECT_EQ(1, record.Write(out));
    return out.m_Bytes;
}

std::string AsString(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(TutorialRecord, FlagsAreStoredProtectedAndReadBackPlain)
{
    TutorialRecord record;
    ExpectAllUnseen(record);
    // Zero is stored masked, never as zero words.
    EXPECT_NE(0u, record.m_nValues[0]);

    // Negative flags come back unchanged but do not count as shown: -1 reads as -1 while IsShown
    // gives 0.
    const struct
    {
        int nFlag;
        int bShown;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {INT_MAX, 1}, {-1, 0}, {INT_MIN, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nFlag);
        ASSERT_EQ(1, record.Set(c.nFlag, 11));
        EXPECT_NE(static_cast<unsigned int>(c.nFlag), record.m_nValues[11]);
        EXPECT_EQ(c.nFlag, record.Get(11));
        EXPECT_EQ(c.bShown, record.IsShown(11));
    }

    const TutorialRecord before = MakeSampleRecord();
    record = before;
    // The indexes just outside the range, and the extremes that would upset careless index
    // arithmetic. The flags are compared with the sample afterwards, to show that a refused Set
    // wrote nothing.
    for (int i : {-1, kPages, INT_MIN, INT_MAX})
    {
        EXPECT_EQ(0, record.Set(1, i)) << i;
        EXPECT_EQ(0, record.Get(i)) << i;
        EXPECT_EQ(0, record.IsShown(i)) << i;
    }
    ExpectSampleFlags(record);
}

TEST(TutorialRecord, ADamagedEntryReadsAsNotShownAndIsResetAlone)
{
    // One bit is flipped in either word of the pair. Page 6 holds 1 in the sample, so reading 0
    // there comes from the damage.
    for (int bValueWord : {1, 0})
    {
        SCOPED_TRACE(bValueWord ? "value word" : "check word");
        TutorialRecord record = MakeSampleRecord();
        (bValueWord ? record.m_nValues[6] : record.m_nChecks[6]) ^= 0x10u;
        EXPECT_EQ(0, record.IsShown(6));
        // Reset to the protected form of 0: still unseen when read again.
        EXPECT_EQ(0, record.Get(6));
        ExpectSampleFlags(record, 6);
    }
    // ValidateAll resets every damaged entry at once, to the words of a new record.
    TutorialRecord record = MakeSampleRecord();
    record.m_nChecks[0] ^= 1u;
    record.m_nValues[10] ^= 1u;
    record.ValidateAll();
    const TutorialRecord fresh;
    for (int i = 0; i < kPages; ++i)
    {
        if (i == 0 || i == 10)
        {
            EXPECT_EQ(fresh.m_nValues[i], record.m_nValues[i]) << i;
            EXPECT_EQ(fresh.m_nChecks[i], record.m_nChecks[i]) << i;
        }
        else
            EXPECT_EQ(SampleFlag(i), record.Get(i)) << i;
    }
}

TEST(TutorialRecord, BodyPutsTheWordsBetweenZeroFillerAndReadsBackEveryFlag)
{
    const TutorialRecord record = MakeSampleRecord();
    std::vector<unsigned char> body = WriteBody(record);
    // 400 bytes of filler, 48 of value words for twelve pages, 800 of filler, 48 of check words
    // and 1200 of filler make 2496.
    ASSERT_EQ(2496u, body.size());
    ASSERT_NO_FATAL_FAILURE(ExpectPairBodyLayout(body, kPages, 400, 1248, record.m_nValues, record.m_nChecks));

    // Filler is skipped, and the stream stops at the body's end.
    for (size_t n : {0u, 399u, 448u, 1247u, 1296u, 2495u})
        body[n] = 0xA5;
    body.push_back(0x42);
    TutorialRecord read;
    MemoryInputStream in(body);
    EXPECT_EQ(1, read.Read(in));
    EXPECT_EQ(2496u, in.GetPosition());
    ExpectSampleFlags(read);
}

TEST(TutorialRecord, ReadResetsDamagedEntriesAndACutBodyLeavesEveryPageUnseen)
{
    ScratchFolder folder("ttr_read");
    mediatest::EnableLog();
    std::vector<unsigned char> body = WriteBody(MakeSampleRecord());
    body[400 + 4 * 2] ^= 0x01;      // page 2's value word alone
    body[1248 + 4 * 8 + 3] ^= 0x40; // page 8's check word alone
    TutorialRecord read;
    MemoryInputStream in(body);
    // Damaged entries do not fail the read: it returns 1 and the undamaged pages keep their flags.
    EXPECT_EQ(1, read.Read(in));
    for (int i = 0; i < kPages; ++i)
        EXPECT_EQ(i == 2 || i == 8 ? 0 : SampleFlag(i), read.Get(i)) << i;
    EXPECT_TRUE(mediatest::LogContains("Error : damaged tutorial flags were reset"));

    // Cut in the leading filler, the value words, between them, the check words and the trailing filler.
    const std::vector<unsigned char> good = WriteBody(MakeSampleRecord());
    // 401 ends one byte into the first value word and 1250 two bytes into the first check word. At
    // 1296 both word blocks are complete, yet the missing filler still fails the read.
    for (size_t nLength : {0u, 399u, 401u, 1000u, 1250u, 1296u, 2495u})
    {
        SCOPED_TRACE(nLength);
        const std::vector<unsigned char> cut(good.begin(), good.begin() + static_cast<long>(nLength));
        // Starts with flags set, so finding every page unseen shows that the failed read cleared
        // them.
        TutorialRecord cutRecord = MakeSampleRecord();
        MemoryInputStream cutIn(cut);
        EXPECT_EQ(0, cutRecord.Read(cutIn));
        ExpectAllUnseen(cutRecord);
    }
    EXPECT_TRUE(mediatest::LogContains("Error : tutorial record cut short"));
}

TEST(TutorialRecordFile, SavedFileIsAContainerOfTheBodyAndLoadsBack)
{
    ScratchFolder folder("ttr_file");
    const TutorialRecord record = MakeSampleRecord();
    ASSERT_EQ(1, record.SaveToFile("TTR.dat"));
    const std::string strFile = ScratchFolder::ReadBytes("TTR.dat");
    EXPECT_EQ("QKVERSION1.0", strFile.substr(0, 12));
    PackedFileReader reader("TTR.dat");
    std::vector<unsigned char> unpacked(reader.GetSize());
    ASSERT_EQ(2496u, unpacked.size());
    reader.Read(unpacked.data(), static_cast<unsigned int>(unpacked.size()));
    EXPECT_EQ(WriteBody(record), unpacked);

    TutorialRecord loaded;
    ASSERT_EQ(1, loaded.LoadFromFile("TTR.dat"));
    ExpectSampleFlags(loaded);
}

TEST(TutorialRecordFile, FilesThatFailLeaveTheRightPagesUnseen)
{
    ScratchFolder folder("ttr_file_damaged");
    mediatest::EnableLog();
    const std::string strGood = AsString(WriteBody(MakeSampleRecord()));
    std::string strEdited = strGood;
    strEdited[400 + 4 * 4] ^= 0x01; // page 4's value word alone
    enum Outcome
    {
        UNTOUCHED, // the record as it was before
        SAMPLE,    // the sample's flags
        EDITED,    // the sample's flags, page 4 unseen again
        UNSEEN     // every page unseen
    };
    // The files written here are bodies without the container, which LoadFromFile accepts as well.
    // The cut at 1300 lies past the last check word at 1296, so even a file with all its words is
    // refused when its filler is short.
    const struct
    {
        const char* pszName;
        std::string strFile; // empty: no file at all
        int nResult;
        Outcome outcome;
    } cases[] = {
        {"missing", "", 0, UNTOUCHED},
        {"plain body", strGood, 1, SAMPLE},
        {"longer than the body", strGood + "more", 1, SAMPLE},
        {"edited value word", strEdited, 1, EDITED},
        {"cut short", strGood.substr(0, 1300), 0, UNSEEN},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Removed first, so that a case without a file cannot load one left by another case.
        std::remove("TTR.dat");
        if (!c.strFile.empty())
            ScratchFolder::WriteBytes("TTR.dat", c.strFile);
        TutorialRecord record;
        // Page 3 is unseen in the sample. It stays 1 when the load leaves the record alone and
        // turns 0 when a body, or a reset, replaces the flags.
        record.Set(1, 3);
        EXPECT_EQ(c.nResult, record.LoadFromFile("TTR.dat"));
        switch (c.outcome)
        {
        case UNTOUCHED:
            for (int i = 0; i < kPages; ++i)
                EXPECT_EQ(i == 3 ? 1 : 0, record.Get(i)) << i;
            break;
        case SAMPLE:
            ExpectSampleFlags(record);
            break;
        case EDITED:
            ExpectSampleFlags(record, 4);
            break;
        case UNSEEN:
            ExpectAllUnseen(record);
            break;
        }
    }
    EXPECT_TRUE(mediatest::LogContains("Error : tutorial record cut short in TTR.dat"));
    EXPECT_TRUE(mediatest::LogContains("Error : damaged tutorial flags were reset in TTR.dat"));
}

TEST(TutorialRecordFile, AFailedSaveKeepsTheOldFile)
{
    ScratchFolder folder("ttr_file_failed");
    mediatest::EnableLog();
    ASSERT_EQ(1, MakeSampleRecord().SaveToFile("TTR.dat"));
    const std::string strOld = ScratchFolder::ReadBytes("TTR.dat");
    // A new record differs from the sample on disk, so a save that went through would change the
    // bytes compared below.
    TutorialRecord changed;
    {
        // Smaller than any container: the disk refuses the new file.
        FileSizeLimit limit(10);
        EXPECT_EQ(0, changed.SaveToFile("TTR.dat"));
    }
    EXPECT_EQ(strOld, ScratchFolder::ReadBytes("TTR.dat"));
    EXPECT_EQ(0, changed.SaveToFile("NoFolder\\TTR.dat"));
    EXPECT_TRUE(mediatest::LogContains("Error : Can't write the tutorial record"));
}
}
