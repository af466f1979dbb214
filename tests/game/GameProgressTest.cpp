/*
 * Checks that a GameProgress record keeps its values through setters, streams and files, and what
 * is left of it when a word is altered, bytes are missing or a file cannot be unpacked. Shared
 * helpers build one sample record, turn it into bytes and compare the getters with expected
 * values. The tests then damage either the words in memory or the bytes before a read. Results are
 * judged on three levels: the return code, IsValid, and the values or raw words that remain.
 */
#include "game/GameProgress.h"

#include "engine/core/PackedFileReader.h"
#include "tests/support/ScratchFolder.h"
#include "tests/game/MemoryStreams.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
// The mode and the other single values are all nonzero, so a test that expects zeros cannot pass
// on a record that was left alone. Only colours 0 and 3 are upgraded, which exposes a setter that
// writes the wrong slot. kSampleUpgrades and the literal values in the tests must change together
// with this function.
GameProgress MakeSampleRecord()
{
    GameProgress progress;
    progress.SetMode(1);
    progress.SetEggUpgrade(0, 1);
    progress.SetEggUpgrade(3, 1);
    progress.SetBoardLevel(5);
    progress.SetAngelCount(2);
    progress.SetStage(4);
    progress.SetMoney(123456);
    progress.SetSummaryScore(987654);
    progress.SetComboShot(1);
    return progress;
}

// Goes through the getters, which return 0 for everything while the record is invalid. Expecting
// zeros here therefore does not prove that the stored words hold zero; tests that care about this
// also check IsValid or compare m_nWords.
void ExpectAllValues(const GameProgress& progress, int nMode, int nBoard, int nAngels, int nStage, int nMoney,
                     int nSummary, int nCombo, const int nUpgrades[4])
{
    EXPECT_EQ(nMode, progress.GetMode());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(nUpgrades[i], progress.GetEggUpgrade(i)) << "colour " << i;
    EXPECT_EQ(nBoard, progress.GetBoardLevel());
    EXPECT_EQ(nAngels, progress.GetAngelCount());
    EXPECT_EQ(nStage, progress.GetStage());
    EXPECT_EQ(nMoney, progress.GetMoney());
    EXPECT_EQ(nSummary, progress.GetSummaryScore());
    EXPECT_EQ(nCombo, progress.GetComboShot());
}

const int kNoUpgrades[4] = {0, 0, 0, 0};
const int kSampleUpgrades[4] = {1, 0, 0, 1};

// Gives the bare record without the file container, so the result serves both as stream input and
// as the content of an unpacked file.
std::vector<unsigned char> WriteRecord(const GameProgress& progress)
{
    MemoryOutputStream out;
    progress.Write(out);
    return out.m_Bytes;
}
}

TEST(GameProgress, NewRecordIsValidAndZero)
{
    const GameProgress progress;
    EXPECT_EQ(1, progress.IsValid());
    ExpectAllValues(progress, 0, 0, 0, 0, 0, 0, 0, kNoUpgrades);
    // Zero is stored masked, not as zero words.
    EXPECT_NE(0u, progress.m_nWords[0]);
}

TEST(GameProgress, SettersStoreEveryValue)
{
    const GameProgress progress = MakeSampleRecord();
    EXPECT_EQ(1, progress.IsValid());
    ExpectAllValues(progress, 1, 5, 2, 4, 123456, 987654, 1, kSampleUpgrades);
    // Colours run from 0 to 3; an index on either side of that range reads 0.
    EXPECT_EQ(0, progress.GetEggUpgrade(4));
    EXPECT_EQ(0, progress.GetEggUpgrade(-1));
}

TEST(GameProgress, WriteThenReadGivesTheSameWords)
{
    const GameProgress progress = MakeSampleRecord();
    const std::vector<unsigned char> bytes = WriteRecord(progress);
    // 92 bytes are 23 words of four bytes. This is an ASSERT because the loop below reads up to
    // the last word, at byte 88, and must not run on a shorter buffer.
    ASSERT_EQ(92u, bytes.size());
    for (int i = 0; i < GameProgress::WORD_COUNT; ++i)
        EXPECT_EQ(progress.m_nWords[i], LoadU32(bytes, 4 * i)) << "word " << i;

    GameProgress read;
    MemoryInputStream in(bytes);
    EXPECT_EQ(1, read.Read(in));
    // Read consumes exactly the record, so a stream holding more data stays positioned on what
    // follows.
    EXPECT_EQ(92u, in.GetPosition());
    for (int i = 0; i < GameProgress::WORD_COUNT; ++i)
        EXPECT_EQ(progress.m_nWords[i], read.m_nWords[i]) << "word " << i;
}

// One edited word: the record reads 0 everywhere; after Read repairs it, the
// values are 0 and the mode stays when its two words still agree.
TEST(GameProgress, AnEditedWordReadsZeroAndLoadsKeepingOnlyTheMode)
{
    for (int nWord : {0, 1, 3, 4, 5, 8, 9, 10, 11, 19, 21, 22})
    {
        SCOPED_TRACE(nWord);
        GameProgress edited = MakeSampleRecord();
        // XOR with a single bit changes the word whatever it holds, so each round really damages
        // the record.
        edited.m_nWords[nWord] ^= 0x00010000u;
        EXPECT_EQ(0, edited.IsValid());
        ExpectAllValues(edited, 0, 0, 0, 0, 0, 0, 0, kNoUpgrades);

        // The target starts with sample values, so zeros after Read show that they were replaced
        // and not merely never set.
        GameProgress loaded = MakeSampleRecord();
        const std::vector<unsigned char> bytes = WriteRecord(edited);
        MemoryInputStream in(bytes);
        EXPECT_EQ(1, loaded.Read(in));
        // Words 0 and 11 are the pair that holds the mode. With either one altered they disagree,
        // and the record stays invalid although Read returns 1. Altering word 8, for example,
        // costs the values but leaves mode 1 and a valid record.
        const bool bModeIntact = nWord != 0 && nWord != 11;
        EXPECT_EQ(bModeIntact ? 1 : 0, loaded.IsValid());
        ExpectAllValues(loaded, bModeIntact ? 1 : 0, 0, 0, 0, 0, 0, 0, kNoUpgrades);
    }
}

TEST(GameProgress, SetModeRepairsADamagedCheckWordOnly)
{
    GameProgress progress = MakeSampleRecord();
    progress.SetMode(2);
    ExpectAllValues(progress, 2, 5, 2, 4, 123456, 987654, 1, kSampleUpgrades);

    progress.m_nWords[GameProgress::CHECK_WORD] ^= 0x5u;
    ASSERT_EQ(0, progress.IsValid());
    // SetMode rewrites the check word without clearing the other values, so stage, money and the
    // rest become readable again. SetMoney behaves differently on a damaged record, as the next
    // test shows.
    progress.SetMode(0);
    EXPECT_EQ(1, progress.IsValid());
    ExpectAllValues(progress, 0, 5, 2, 4, 123456, 987654, 1, kSampleUpgrades);
}

TEST(GameProgress, ASetterOnADamagedRecordStoresZero)
{
    GameProgress progress = MakeSampleRecord();
    progress.m_nWords[GameProgress::CHECK_WORD] ^= 0x5u;
    progress.SetMoney(5000);
    // Recomputing the check word made the record valid again, with money 0.
    EXPECT_EQ(1, progress.IsValid());
    EXPECT_EQ(0, progress.GetMoney());
    EXPECT_EQ(4, progress.GetStage());
}

TEST(GameProgress, AShortRecordReadsAsDefaults)
{
    const std::vector<unsigned char> bytes = WriteRecord(MakeSampleRecord());
    // The lengths are an empty stream, a cut inside the first word, a cut after exactly 11 whole
    // words, and one byte short of the full 92.
    for (size_t nLength : {size_t(0), size_t(3), size_t(44), size_t(91)})
    {
        SCOPED_TRACE(nLength);
        GameProgress progress = MakeSampleRecord();
        MemoryInputStream in(bytes.data(), nLength);
        EXPECT_EQ(0, progress.Read(in));
        // A short read returns 0 yet leaves a usable record: it is reset as a whole, with no mix
        // of old values and words already read.
        EXPECT_EQ(1, progress.IsValid());
        ExpectAllValues(progress, 0, 0, 0, 0, 0, 0, 0, kNoUpgrades);
    }
}

namespace
{
std::string BytesOf(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }
}

TEST(GameProgressFile, SavedRecordIsAContainerOf92BytesAndLoadsBack)
{
    ScratchFolder folder("progress_file");
    const GameProgress progress = MakeSampleRecord();
    ASSERT_EQ(1, progress.SaveToFile("Current.Opt"));
    const std::string strFile = ScratchFolder::ReadBytes("Current.Opt");
    // The substr calls below throw when their start lies past the end of the string, so a shorter
    // file has to stop the test here.
    ASSERT_GE(strFile.size(), 20u);
    EXPECT_EQ("QKVERSION1.0", strFile.substr(0, 12));
    // The unpacked size as a little-endian word: 0x5C is 92. The explicit length 4 is needed
    // because a plain C string would end at the first zero byte.
    EXPECT_EQ(std::string("\x5C\0\0\0", 4), strFile.substr(12, 4));
    {
        PackedFileReader reader("Current.Opt");
        EXPECT_EQ(92u, reader.GetSize());
    }

    GameProgress loaded;
    // The name differs in case from the saved one, so loading has to find the file regardless of
    // case.
    EXPECT_EQ(1, loaded.LoadFromFile("CURRENT.OPT"));
    for (int i = 0; i < GameProgress::WORD_COUNT; ++i)
        EXPECT_EQ(progress.m_nWords[i], loaded.m_nWords[i]) << "word " << i;

    // Saving again replaces the file.
    GameProgress other;
    // Only the money is set, so stage 0 after loading shows that nothing of the first file
    // survives.
    other.SetMoney(7000);
    ASSERT_EQ(1, other.SaveToFile("Current.Opt"));
    ASSERT_EQ(1, loaded.LoadFromFile("Current.Opt"));
    EXPECT_EQ(7000, loaded.GetMoney());
    EXPECT_EQ(0, loaded.GetStage());

    EXPECT_EQ(0, progress.SaveToFile("NoFolder\\Current.Opt"));
}

TEST(GameProgressFile, FilesThatFailFallBackAsTheyShould)
{
    ScratchFolder folder("progress_damaged");
    std::vector<unsigned char> edited = WriteRecord(MakeSampleRecord());
    // Byte 32 is the first byte of word 8. The check word is left as it was, so the two no longer
    // agree.
    edited[4 * 8] ^= 0x01; // the money's value word
    const std::vector<unsigned char> good = WriteRecord(MakeSampleRecord());
    enum Outcome
    {
        UNTOUCHED,    // the record as it was before
        SAMPLE,       // the sample record's values
        ZEROS_MODE_1, // repaired: values 0, the stored mode kept
        DEFAULTS      // reset: everything 0
    };
    struct Case
    {
        const char* pszName;
        std::string strFile; // empty: no file at all
        int nResult;
        Outcome outcome;
    };
    // Result 0 covers two different states: a missing file or a broken container leaves the record
    // alone, while a record cut short resets it. The broken container has a proper signature and
    // size 92, followed by eight bytes that cannot be inflated. Its header needs the explicit
    // length 20 because it contains zero bytes.
    const Case cases[] = {
        {"missing", "", 0, UNTOUCHED},
        {"plain record", BytesOf(good), 1, SAMPLE},
        {"edited value word", BytesOf(edited), 1, ZEROS_MODE_1},
        {"cut short", BytesOf(good).substr(0, 50), 0, DEFAULTS},
        {"container that does not inflate", std::string("QKVERSION1.0\x5C\0\0\0\x08\0\0\0", 20) + "brokenzz", 0,
         UNTOUCHED},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Clears the file of the previous case, so that an empty strFile means a missing file
        // wherever the case stands in the table. Failure is ignored, since there may be nothing to
        // remove.
        std::remove("Current.Opt");
        if (!c.strFile.empty())
            ScratchFolder::WriteBytes("Current.Opt", c.strFile);
        GameProgress progress;
        // Mode 2 and stage 3 occur in neither the sample nor the defaults, so an untouched record
        // cannot be confused with a loaded or reset one.
        progress.SetMode(2);
        progress.SetStage(3);
        const GameProgress before = progress;
        EXPECT_EQ(c.nResult, progress.LoadFromFile("Current.Opt"));
        EXPECT_EQ(1, progress.IsValid());
        switch (c.outcome)
        {
        case UNTOUCHED:
            for (int i = 0; i < GameProgress::WORD_COUNT; ++i)
                EXPECT_EQ(before.m_nWords[i], progress.m_nWords[i]) << "word " << i;
            break;
        case SAMPLE:
            ExpectAllValues(progress, 1, 5, 2, 4, 123456, 987654, 1, kSampleUpgrades);
            break;
        case ZEROS_MODE_1:
            ExpectAllValues(progress, 1, 0, 0, 0, 0, 0, 0, kNoUpgrades);
            break;
        case DEFAULTS:
            ExpectAllValues(progress, 0, 0, 0, 0, 0, 0, 0, kNoUpgrades);
            break;
        }
    }
}
