/*
 * Checks a record of 24 achievement counters, each stored as a masked value word with a check word
 * of its own. Because every pair stands alone, damage costs one counter and not the whole record,
 * whereas a body that ends early zeroes all of them. The helpers build a sample record, predict
 * its counters and compare raw words; the tests cover thresholds and names, then the byte layout,
 * then saving and loading. File tests work in a scratch folder, and those that look for log
 * messages turn the log on before the failing call.
 */
#include "game/HallOfFame.h"

#include "engine/core/PackedFileReader.h"
#include "game/GameShareData.h"
#include "game/ProtectedValue.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/MediaTestUtil.h"
#include "tests/support/ScratchFolder.h"
#include "tests/game/MemoryStreams.h"
#include "tests/game/PairBodyChecks.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
struct Pair
{
    unsigned int nValue;
    unsigned int nCheck;
};

// Calls the same ProtectValue routine that the record's words are compared against, so the tests
// hold no masked constants. It masks in place, which is why the plain number goes into nValue
// first.
Pair ProtectedForm(unsigned int nPlain)
{
    Pair pair = {nPlain, 0};
    ProtectValue(&pair.nValue, &pair.nCheck);
    return pair;
}

// Compares the stored words and avoids GetValue, which resets a damaged pair to 0 and would make
// damage look like a proper zero. It also requires the masked form to depend on the plain value
// alone, not on the entry's index.
void ExpectEntry(const HallOfFame& record, int i, unsigned int nPlain)
{
    const Pair expected = ProtectedForm(nPlain);
    EXPECT_EQ(expected.nValue, record.m_nValues[i]) << "entry " << i;
    EXPECT_EQ(expected.nCheck, record.m_nChecks[i]) << "entry " << i;
}

// Raw comparison of both words of every entry. It reads without repairing, so neither record
// changes.
void ExpectSameWords(const HallOfFame& a, const HallOfFame& b)
{
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
    {
        EXPECT_EQ(a.m_nValues[i], b.m_nValues[i]) << "value word " << i;
        EXPECT_EQ(a.m_nChecks[i], b.m_nChecks[i]) << "check word " << i;
    }
}

// Distinct counters, some reached and some not.
HallOfFame MakeSampleRecord()
{
    HallOfFame record;
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
        record.SetValue(1000 * i + 7, i);
    // Replaces 15007 with a negative counter, so the sign bit is carried through masking, streams
    // and files too.
    record.SetValue(-5, 15);
    return record;
}

// Must mirror MakeSampleRecord. Entry 2 gives 2007, entry 23 gives 23007 and entry 15 gives -5;
// none is 0, so a reset entry always stands out.
int SampleValue(int i) { return i == 15 ? -5 : 1000 * i + 7; }

std::vector<unsigned char> WriteBody(const HallOfFame& record)
{
    MemoryOutputStream out;
    EXPECT_EQ(1, record.Write(out));
    return out.m_Bytes;
}

std::string AsString(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Returns the content with the container removed. An empty file skips Read, since data() of an
// empty vector may be null.
std::vector<unsigned char> UnpackFile(const char* pszPath)
{
    PackedFileReader reader(pszPath);
    std::vector<unsigned char> bytes(reader.GetSize());
    if (!bytes.empty())
        reader.Read(bytes.data(), static_cast<unsigned int>(bytes.size()));
    return bytes;
}
}

TEST(HallOfFame, NewRecordHoldsTheProtectedFormOfZeroEverywhere)
{
    HallOfFame record;
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
    {
        ExpectEntry(record, i, 0);
        EXPECT_EQ(0, record.GetValue(i));
        EXPECT_EQ(0, record.IsAchieved(i)) << i;
    }
    // Zero is stored masked, never as zero words.
    EXPECT_NE(0u, record.m_nValues[0]);
    EXPECT_NE(0u, record.m_nChecks[0]);
}

TEST(HallOfFame, ThresholdsAreReachedAtAndAboveButNotBelow)
{
    // The table order is not the threshold order (8 to 11 need 1, 3, 4, 2).
    const int kThresholds[ACHIEVEMENT_COUNT] = {
        100, 300, 500, 700, 1000, 10000, 100000, 1000000, 1, 3, 4, 2,
        5,   1,   1,   1,   1,    1,     1,      1,       1000000, 5000000, 30000000, 100000000};
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
    {
        // Achievement 2 needs 500, so 499 fails while 500 and 501 pass. Where the threshold is 1,
        // the case below it is the counter 0. Negative counters, down to INT_MIN, must not count
        // as reached.
        const int t = kThresholds[i];
        EXPECT_EQ(t, GetAchievementThreshold(i)) << i;
        const struct
        {
            int nCounter;
            int bReached;
        } cases[] = {{t - 1, 0}, {t, 1}, {t + 1, 1}, {INT_MAX, 1}, {0, 0}, {-1, 0}, {INT_MIN, 0}};
        for (const auto& c : cases)
        {
            // A fresh record for every case, so no earlier counter can influence the result.
            HallOfFame record;
            ASSERT_EQ(1, record.SetValue(c.nCounter, i));
            EXPECT_EQ(c.nCounter, record.GetValue(i));
            EXPECT_EQ(c.bReached, record.IsAchieved(i)) << "achievement " << i << " at " << c.nCounter;
        }
    }
}

TEST(HallOfFame, EveryAchievementHasAShortName)
{
    EXPECT_STREQ("100 Combos", GetAchievementName(0));
    EXPECT_STREQ("2 Perfect In 1 Game\r\n( Classic Mode Only )", GetAchievementName(11));
    EXPECT_STREQ("Summary Score More than 100 Millions", GetAchievementName(23));
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
    {
        const std::string strName = GetAchievementName(i);
        EXPECT_FALSE(strName.empty()) << i;
        // Names have an upper length as well, so a longer text needs ACHIEVEMENT_NAME_MAX to be
        // raised with it.
        EXPECT_LE(strName.size(), static_cast<size_t>(ACHIEVEMENT_NAME_MAX)) << i;
    }
    // Valid indexes are 0 to 23. The values next to the range catch an off-by-one check, and the
    // extreme ones catch index arithmetic done before the check.
    for (int i : {-1, 24, INT_MIN, INT_MAX})
    {
        EXPECT_STREQ("", GetAchievementName(i));
        EXPECT_EQ(0, GetAchievementThreshold(i));
    }
}

TEST(HallOfFame, IndexesOutsideTheTableReadZeroAndWriteNothing)
{
    HallOfFame record = MakeSampleRecord();
    const HallOfFame before = record;
    for (int i : {-1, 24, 25, INT_MIN, INT_MAX})
    {
        EXPECT_EQ(0, record.GetValue(i)) << i;
        EXPECT_EQ(0, record.SetValue(1000000, i)) << i;
        // GetValue and GetAchievementThreshold both give 0 for these indexes, and 0 has reached 0.
        // IsAchieved therefore has to reject the index itself and cannot rely on the comparison.
        EXPECT_EQ(0, record.IsAchieved(i)) << i;
    }
    ExpectSameWords(before, record);
}

TEST(HallOfFame, ADamagedPairReadsZeroAndIsResetAlone)
{
    const struct
    {
        const char* pszName;
        bool bValueWord;
        unsigned int nFlip;
    } cases[] = {
        {"check word, low bit", false, 0x1u},
        {"check word, high bit", false, 0x80000000u},
        {"value word", true, 0x100u},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Entry 2 holds 2007, well above its threshold of 500. If the damage went unnoticed,
        // IsAchieved would return 1.
        HallOfFame record = MakeSampleRecord();
        (c.bValueWord ? record.m_nValues[2] : record.m_nChecks[2]) ^= c.nFlip;
        // This first read already resets the pair, so the GetValue call after it sees a proper
        // zero. Reading a counter can thus change the record.
        EXPECT_EQ(0, record.IsAchieved(2));
        EXPECT_EQ(0, record.GetValue(2));
        // Reset to the protected form of 0, so it counts again from there.
        ExpectEntry(record, 2, 0);
        for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
        {
            if (i != 2)
                EXPECT_EQ(SampleValue(i), record.GetValue(i)) << i;
        }
    }
}

TEST(HallOfFame, ValidateAllResetsEveryDamagedEntry)
{
    HallOfFame record = MakeSampleRecord();
    // The first and last entries are damaged, one in its check word and one in its value word, so
    // a loop that misses either end fails. Entry 1 shows that an undamaged neighbour keeps its
    // 1007.
    record.m_nChecks[0] ^= 4;
    record.m_nValues[23] ^= 4;
    record.ValidateAll();
    ExpectEntry(record, 0, 0);
    ExpectEntry(record, 23, 0);
    ExpectEntry(record, 1, static_cast<unsigned int>(SampleValue(1)));
}

// Each group of 24 words takes 96 bytes: values at 400 to 495, checks at 1296 to 1391. The
// remaining bytes up to 2592 are filler.
TEST(HallOfFame, BodyLayoutPutsTheWordsBetweenZeroFiller)
{
    const HallOfFame record = MakeSampleRecord();
    const std::vector<unsigned char> body = WriteBody(record);
    ASSERT_EQ(2592u, body.size());
    // A failed ASSERT inside the helper only returns from the helper; this wrapper makes it end
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(
        ExpectPairBodyLayout(body, ACHIEVEMENT_COUNT, 400, 1296, record.m_nValues, record.m_nChecks));
}

TEST(HallOfFame, ReadTakesTheBodyBackAndIgnoresTheFiller)
{
    const HallOfFame record = MakeSampleRecord();
    std::vector<unsigned char> body = WriteBody(record);
    // The first and last byte of each of the three filler stretches. They border directly on the
    // word groups, so an offset wrong by even one byte would pull 0xA5 into a counter.
    for (size_t n : {0u, 399u, 496u, 1295u, 1392u, 2591u})
        body[n] = 0xA5;
    body.push_back(0x42); // the next field of a saved stage

    HallOfFame read;
    MemoryInputStream in(body);
    EXPECT_EQ(1, read.Read(in));
    // The body is now 2593 bytes long, but Read must stop at 2592 and leave the extra byte for
    // whoever reads the stream next.
    EXPECT_EQ(2592u, in.GetPosition());
    ExpectSameWords(record, read);
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
        EXPECT_EQ(SampleValue(i), read.GetValue(i)) << i;
}

TEST(HallOfFame, ReadResetsDamagedEntriesOnly)
{
    ScratchFolder folder("hof_read_damaged");
    // The log goes into the working folder, so the scratch folder is set up first.
    mediatest::EnableLog();
    std::vector<unsigned char> body = WriteBody(MakeSampleRecord());
    // Byte 420 belongs to the value word of entry 5, and byte 1335 is the last byte of entry 9's
    // check word. Damage to either half of a pair has to be noticed, and Read still returns 1.
    body[400 + 4 * 5] ^= 0x01; // the value word of achievement 5 alone
    body[1296 + 4 * 9 + 3] ^= 0x10; // the check word of achievement 9 alone
    HallOfFame read;
    MemoryInputStream in(body);
    EXPECT_EQ(1, read.Read(in));
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
    {
        if (i == 5 || i == 9)
            ExpectEntry(read, i, 0);
        else
            EXPECT_EQ(SampleValue(i), read.GetValue(i)) << i;
    }
    EXPECT_TRUE(mediatest::LogContains("Error : damaged achievement"));
}

TEST(HallOfFame, AStreamEndingInsideTheBodyLeavesEveryCounterZero)
{
    ScratchFolder folder("hof_read_short");
    mediatest::EnableLog();
    const std::vector<unsigned char> body = WriteBody(MakeSampleRecord());
    // Cut in the leading filler, in the value words, between them, in the
    // check words and in the trailing filler.
    for (size_t nLength : {0u, 399u, 401u, 1000u, 1300u, 1392u, 2591u})
    {
        SCOPED_TRACE(nLength);
        const std::vector<unsigned char> cut(body.begin(), body.begin() + static_cast<long>(nLength));
        // Starts from nonzero counters, so the zeros below come from Read clearing the old
        // content.
        HallOfFame read = MakeSampleRecord();
        MemoryInputStream in(cut);
        EXPECT_EQ(0, read.Read(in));
        for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
            ExpectEntry(read, i, 0);
    }
    EXPECT_TRUE(mediatest::LogContains("Error : achievement record cut short"));
}

TEST(HallOfFameFile, SavedFileIsAContainerOfTheBodyAndRoundTripsByteForByte)
{
    ScratchFolder folder("hof_file");
    const HallOfFame record = MakeSampleRecord();
    ASSERT_EQ(1, record.SaveToFile("HOF.dat"));
    const std::string strFile = ScratchFolder::ReadBytes("HOF.dat");
    ASSERT_GE(strFile.size(), 20u);
    EXPECT_EQ("QKVERSION1.0", strFile.substr(0, 12));
    EXPECT_EQ(AsString(WriteBody(record)), AsString(UnpackFile("HOF.dat")));

    HallOfFame loaded;
    ASSERT_EQ(1, loaded.LoadFromFile("HOF.dat"));
    ExpectSameWords(record, loaded);
    ASSERT_EQ(1, loaded.SaveToFile("Again.dat"));
    // Saving what was loaded gives the identical file, so both the masking and the packing must be
    // repeatable: the same counters always produce the same bytes.
    EXPECT_EQ(strFile, ScratchFolder::ReadBytes("Again.dat"));

    // A plain body without the container reads the same.
    ScratchFolder::WriteBytes("Plain.dat", AsString(WriteBody(record)));
    HallOfFame plain;
    ASSERT_EQ(1, plain.LoadFromFile("Plain.dat"));
    ExpectSameWords(record, plain);
}

TEST(HallOfFameFile, FilesThatFailFallBackAsTheyShould)
{
    ScratchFolder folder("hof_file_damaged");
    mediatest::EnableLog();
    const std::string strGood = AsString(WriteBody(MakeSampleRecord()));
    std::string strEdited = strGood;
    strEdited[400 + 4 * 7] ^= 0x01; // achievement 7's value word alone
    enum Outcome
    {
        UNTOUCHED, // the record as it was before
        SAMPLE,    // the sample's counters
        EDITED,    // the sample's counters, achievement 7 back to 0
        ZEROS      // every counter 0
    };
    // A cut at 1500 bytes falls in the trailing filler, behind all the words, and still zeroes the
    // record. Extra bytes after a full body do no harm. The broken container announces 0x0A20,
    // which is 2592 bytes, but its content cannot be inflated, so the record is not touched.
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
        {"cut short", strGood.substr(0, 1500), 0, ZEROS},
        {"container that does not inflate", std::string("QKVERSION1.0\x20\x0A\0\0\x08\0\0\0", 20) + "brokenzz", 0,
         UNTOUCHED},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        std::remove("HOF.dat");
        if (!c.strFile.empty())
            ScratchFolder::WriteBytes("HOF.dat", c.strFile);
        HallOfFame record;
        // Entry 3 is 3007 in the sample and 0 after a reset, so 42 identifies a record that was
        // left alone.
        record.SetValue(42, 3);
        const HallOfFame before = record;
        EXPECT_EQ(c.nResult, record.LoadFromFile("HOF.dat"));
        for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
        {
            switch (c.outcome)
            {
            case UNTOUCHED:
                ExpectSameWords(before, record);
                break;
            case SAMPLE:
                EXPECT_EQ(SampleValue(i), record.GetValue(i)) << i;
                break;
            case EDITED:
                EXPECT_EQ(i == 7 ? 0 : SampleValue(i), record.GetValue(i)) << i;
                break;
            case ZEROS:
                ExpectEntry(record, i, 0);
                break;
            }
        }
    }
    EXPECT_TRUE(mediatest::LogContains("Error : achievement record cut short in HOF.dat"));
}

TEST(HallOfFameFile, AFailedSaveKeepsTheOldFileAndReturnsZero)
{
    ScratchFolder folder("hof_file_failed");
    const HallOfFame old = MakeSampleRecord();
    ASSERT_EQ(1, old.SaveToFile("HOF.dat"));
    const std::string strOld = ScratchFolder::ReadBytes("HOF.dat");

    HallOfFame changed;
    // Differs from the old record, whose entry 0 is 7, so a save that went through would change
    // the file's content.
    changed.SetValue(99, 0);
    {
        // Smaller than any container: the disk refuses the new file.
        FileSizeLimit limit(10);
        EXPECT_EQ(0, changed.SaveToFile("HOF.dat"));
    }
    EXPECT_EQ(strOld, ScratchFolder::ReadBytes("HOF.dat"));
    // HOF.dat must be the only entry, so a partly written file left behind by the failed save is
    // caught. A Log folder would fail this check too, so this test must not turn the log on.
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_EQ(entry.path().filename(), "HOF.dat");

    EXPECT_EQ(0, changed.SaveToFile("NoFolder\\HOF.dat"));
}

TEST(HallOfFameFile, ThePlayersFileLivesInTheHofFolder)
{
    ScratchFolder folder("hof_player");
    // Only the last folder of a path is made on demand, so the player's folder has to exist before
    // the path is requested.
    std::filesystem::create_directories("profile/ALICE");
    GameShareData share;
    share.m_strPlayerName = "ALICE";
    // Asking for the path also creates the HOF folder, and the save below depends on that. The
    // path uses backslashes, while the checks on disk use forward slashes for the same place.
    const String strPath = HallOfFame::GetPlayerFilePath(share);
    EXPECT_STREQ("profile\\ALICE\\HOF\\HOF.dat", strPath.GetBuffer());
    EXPECT_TRUE(std::filesystem::is_directory("profile/ALICE/HOF"));

    const HallOfFame record = MakeSampleRecord();
    ASSERT_EQ(1, record.SaveToFile(strPath));
    EXPECT_TRUE(std::filesystem::is_regular_file("profile/ALICE/HOF/HOF.dat"));
    HallOfFame loaded;
    ASSERT_EQ(1, loaded.LoadFromFile(HallOfFame::GetPlayerFilePath(share)));
    ExpectSameWords(record, loaded);
}
