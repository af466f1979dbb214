// The replay folder as the stage result and the replay list see it: what is
// listed and in which order, what is read of each file, what a typed name
// stands for, and what the listing does to the files' owner and access.
#include "game/ReplayList.h"

#include "engine/core/FileWriter.h"
#include "engine/core/PackedFileWriter.h"
#include "game/GameMode.h"
#include "game/NameIndex.h"
#include "game/StageRecords.h"
#include "platform/Files.h"
#include "tests/game/MemoryStreams.h"
#include "tests/support/MediaTestUtil.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>


namespace
{
namespace fs = std::filesystem;

struct Stage
{
    int nMode;
    int nEndedMoney, nEndedScore;
    int nBeganMoney, nBeganScore;
};

std::vector<unsigned char> StageBytes(const Stage& s, size_t nTail = 64)
{
    MemoryOutputStream out;
    GameProgress ended;
    ended.SetMode(s.nMode);
    ended.SetMoney(s.nEndedMoney);
    ended.SetSummaryScore(s.nEndedScore);
    ended.Write(out);
    GameProgress began;
    began.SetMode(s.nMode);
    began.SetMoney(s.nBeganMoney);
    began.SetSummaryScore(s.nBeganScore);
    began.Write(out);
    // What follows the two records in a saved stage: the seed, frames ...
    out.m_Bytes.resize(out.m_Bytes.size() + nTail, 0x5A);
    return out.m_Bytes;
}

void WriteFile(const std::string& strPath, const std::vector<unsigned char>& bytes)
{
    ScratchFolder::WriteBytes(strPath, std::string(bytes.begin(), bytes.end()));
}

// A "QK" container of the bytes, as the game writes its saved stages.
void WritePacked(const std::string& strGamePath, const std::vector<unsigned char>& bytes)
{
    PackedFileWriter writer;
    ASSERT_EQ(writer.Open(strGamePath.c_str(), 1 << 20, 0), 1);
    writer.Write(bytes.data(), static_cast<unsigned int>(bytes.size()));
    ASSERT_EQ(writer.Close(), 1);
}

std::vector<std::string> Rows(const ReplayList& list)
{
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetCount(); ++i)
        rows.push_back(ReplayList::GetRowText(*list.GetEntry(i)).GetBuffer());
    return rows;
}

class ReplayListTest : public ::testing::Test
{
protected:
    ReplayListTest() : m_Scratch("replaylist_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        mediatest::EnableLog();
        fs::create_directory("Replay");
    }
    ScratchFolder m_Scratch;
};
}

TEST_F(ReplayListTest, ListsOnlyReplayFilesInPathOrderAndOneNameInAnyCaseOnce)
{
    const Stage s = {GAME_MODE_RELAX, 9000, 500, 7000, 200};
    for (const char* pszName : {"b.RP", "a.RP", "A.rp", "Zed.rp", "notes.txt", "RP"})
        WriteFile(std::string("Replay/") + pszName, StageBytes(s));
    // Neither a folder nor a link is a replay, whatever its name.
    fs::create_directory("Replay/folder.RP");
    WriteFile("outside.RP", StageBytes(s));
    fs::create_symlink("../outside.RP", "Replay/link.RP");

    ReplayList list;
    ASSERT_EQ(list.Scan(), 1);
    // "A.rp" comes first in the listing; "a.RP" is the same name to the game.
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"A", "Zed", "b"}));
    EXPECT_EQ(list.GetEntry(0)->m_strPath, "Replay\\A.rp");
    EXPECT_TRUE(list.IsListed("REPLAY\\A.RP"));
    EXPECT_TRUE(list.IsListed("replay\\a.rp"));
    EXPECT_FALSE(list.IsListed("Replay\\link.RP"));
    EXPECT_EQ(list.AddFile("Replay\\a.RP"), 0) << "listed already, in another case";

    // What the stage earned: ended minus began.
    const ReplayEntry& e = *list.GetEntry(2);
    EXPECT_EQ(e.m_aRecords[STAGE_RECORD_ENDED].GetMode(), GAME_MODE_RELAX);
    EXPECT_EQ(e.m_aRecords[STAGE_RECORD_GAIN].GetMoney(), 2000);
    EXPECT_EQ(e.m_aRecords[STAGE_RECORD_GAIN].GetSummaryScore(), 300);

    ASSERT_EQ(list.Clear(), 1);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.IsListed("Replay\\b.RP"));
}

TEST_F(ReplayListTest, AMissingFolderListsNothing)
{
    fs::remove("Replay");
    ReplayList list;
    EXPECT_EQ(list.Scan(), 0);
    EXPECT_EQ(list.GetCount(), 0);
}

// The folder is the user's: a file too short for its two records, or whose
// packed stream is broken, is left out and named in the log; one whose
// records fail their check shows zeros with its mode.
TEST_F(ReplayListTest, DamagedFilesAreLeftOutOrShownAsZeros)
{
    const Stage s = {GAME_MODE_SHORTGAME, 500, 900, 100, 100};
    std::vector<unsigned char> shortFile = StageBytes(s, 0);
    shortFile.resize(GameProgress::RECORD_BYTES + 10);
    WriteFile("Replay/Short.RP", shortFile);
    std::vector<unsigned char> broken = {'Q', 'K', 'V', 'E', 'R', 'S', 'I', 'O', 'N', '1', '.', '0',
                                         200, 0, 0, 0, 8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    WriteFile("Replay/Broken.RP", broken);
    std::vector<unsigned char> damaged = StageBytes(s);
    damaged[8] ^= 0xFF;
    WriteFile("Replay/Damaged.RP", damaged);

    ReplayList list;
    ASSERT_EQ(list.Scan(), 1);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"Damaged"}));
    const ReplayEntry& e = *list.GetEntry(0);
    EXPECT_EQ(e.m_aRecords[STAGE_RECORD_ENDED].GetMode(), GAME_MODE_SHORTGAME) << "the mode as read";
    EXPECT_EQ(e.m_aRecords[STAGE_RECORD_ENDED].GetSummaryScore(), 0);
    EXPECT_EQ(e.m_aRecords[STAGE_RECORD_GAIN].GetSummaryScore(), -100);
    EXPECT_TRUE(mediatest::LogContains("Replay\\Short.RP is too short"));
    EXPECT_TRUE(mediatest::LogContains("Error : Damaged packed file Replay\\Broken.RP"));
}

// Only the head of each file is read: a packed replay whose stream breaks
// after its two records still lists, where reading it whole would fail.
TEST_F(ReplayListTest, OnlyTheTwoRecordsOfAFileAreRead)
{
    const Stage s = {GAME_MODE_CLASSIC, 40000, 80000, 7000, 1000};
    // Frames do not pack small: a tail of noise keeps the stream long.
    std::vector<unsigned char> content = StageBytes(s, 0);
    unsigned int nNoise = 12345;
    for (int i = 0; i < 20000; ++i)
    {
        nNoise = nNoise * 1103515245u + 12345u;
        content.push_back(static_cast<unsigned char>(nNoise >> 24));
    }
    WritePacked("Replay\\Whole.RP", content);

    // The same replay, with everything after the first kilobyte of its stream spoilt.
    std::string bytes = ScratchFolder::ReadBytes("Replay/Whole.RP");
    ASSERT_GT(bytes.size(), 1100u);
    for (size_t i = 20 + 1024; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    ScratchFolder::WriteBytes("Replay/Spoilt.RP", bytes);

    ReplayList list;
    ASSERT_EQ(list.Scan(), 1);
    ASSERT_EQ(Rows(list), (std::vector<std::string>{"Spoilt", "Whole"}));
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(list.GetEntry(i)->m_aRecords[STAGE_RECORD_GAIN].GetMoney(), 33000) << i;
        EXPECT_EQ(list.GetEntry(i)->m_aRecords[STAGE_RECORD_ENDED].GetSummaryScore(), 80000) << i;
    }
}

TEST_F(ReplayListTest, TakesAtMostASaneNumberOfFiles)
{
    const std::vector<unsigned char> bytes = StageBytes({GAME_MODE_CLASSIC, 1, 1, 0, 0}, 0);
    for (int i = 0; i < ReplayList::MAX_LISTED + 5; ++i)
        WriteFile("Replay/r" + std::to_string(10000 + i) + ".RP", bytes);
    ReplayList list;
    ASSERT_EQ(list.Scan(), 1);
    EXPECT_EQ(list.GetCount(), ReplayList::MAX_LISTED);
    EXPECT_TRUE(mediatest::LogContains("the rest are not listed"));
}

// The Linux form of taking the file over: the user owns it and may read and
// write it, no one else may, and nothing is done through a link.
TEST_F(ReplayListTest, ListedFilesBecomeTheUsersAloneAndLinksAreLeftAlone)
{
    const std::vector<unsigned char> bytes = StageBytes({GAME_MODE_CLASSIC, 1, 1, 0, 0});
    WriteFile("Replay/Open.RP", bytes);
    WriteFile("Replay/Locked.RP", bytes);
    WriteFile("elsewhere.RP", bytes);
    fs::create_symlink("../elsewhere.RP", "Replay/Pointer.RP");
    ASSERT_EQ(chmod("Replay/Open.RP", 0666), 0);
    ASSERT_EQ(chmod("Replay/Locked.RP", 0444), 0);
    ASSERT_EQ(chmod("elsewhere.RP", 0644), 0);

    ReplayList list;
    ASSERT_EQ(list.Scan(), 1);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"Locked", "Open"}));
    struct stat st;
    for (const char* pszPath : {"Replay/Open.RP", "Replay/Locked.RP"})
    {
        ASSERT_EQ(stat(pszPath, &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << pszPath;
        EXPECT_EQ(st.st_uid, getuid()) << pszPath;
    }
    ASSERT_EQ(stat("elsewhere.RP", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u) << "a link's target is never changed";
}

// What a typed name stands for in the replay folder.
TEST_F(ReplayListTest, ATypedNameIsAPlainFileInTheReplayFolderOrNothing)
{
    // The longest name whose file, with its ".RP", every file system takes.
    const size_t kLongest = PLATFORM_MAX_NAME_BYTES - 3;
    const struct
    {
        std::string strName;
        std::string strPath;
    } cases[] = {
        {"Replay", "Replay\\Replay.RP"},
        {"my.rp", "REPLAY\\MY.RP"},
        {"X.RP", "REPLAY\\X.RP"},
        // ".RP" inside the name is not its extension.
        {"x.RP.bak", "Replay\\x.RP.bak.RP"},
        {"Best of 3", "Replay\\Best of 3.RP"},
        {std::string(kLongest, 'a'), "Replay\\" + std::string(kLongest, 'a') + ".RP"},
        // Refused: no name, the hidden ".RP", the folder's own names, other
        // folders, control characters, and names the disk cannot hold.
        {"", ""},
        {".rp", ""},
        {".", ""},
        {"..", ""},
        {"../x", ""},
        {"a/b", ""},
        {"a\\b", ""},
        {"c:x", ""},
        {"tab\there", ""},
        {"bell\a", ""},
        {"a*b", ""},
        {std::string(kLongest + 1, 'a'), ""},
        {std::string(300, 'a'), ""},
        // TIS-620 Thai takes three bytes on disk.
        {std::string(kLongest / 3, '\xA1'), "Replay\\" + std::string(kLongest / 3, '\xA1') + ".RP"},
        {std::string(kLongest / 3 + 1, '\xA1'), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(ReplayList::GetPathOfName(String(c.strName.c_str())).GetBuffer()), c.strPath)
            << "\"" << c.strName << "\"";
}

TEST_F(ReplayListTest, RowsDropTheFolderAndTheExtension)
{
    const struct
    {
        const char* pszPath;
        const char* pszRow;
    } cases[] = {{"Replay\\Morning.RP", "Morning"}, {"Replay\\a.rp", "a"}, {"Replay\\RP", "RP"}, {"Replay\\.RP", ""}};
    for (const auto& c : cases)
    {
        ReplayEntry entry;
        entry.m_strPath = c.pszPath;
        EXPECT_EQ(ReplayList::GetRowText(entry), c.pszRow) << c.pszPath;
    }
}

TEST(NameIndexTest, KeysStayInOrderAndAreFoundExactly)
{
    NameIndex index;
    int aValues[6] = {};
    const char* apKeys[] = {"REPLAY\\M.RP", "REPLAY\\A.RP", "REPLAY\\Z.RP", "REPLAY\\B.RP", "REPLAY\\AB.RP", "REPLAY\\0.RP"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(index.Insert(apKeys[i], &aValues[i]), 1);
    EXPECT_EQ(index.GetCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(index.Find(apKeys[i]), &aValues[i]) << apKeys[i];
    EXPECT_EQ(index.Find("REPLAY\\C.RP"), nullptr);
    EXPECT_EQ(index.Find("replay\\a.rp"), nullptr) << "the caller upper-cases";
    EXPECT_EQ(index.Find(""), nullptr);
    index.Clear();
    EXPECT_EQ(index.Find("REPLAY\\A.RP"), nullptr);
}

// Values read from a file: their difference is taken wide and clamped, as
// the play scene clamps its sums.
TEST(StageRecordsTest, WhatTheStageEarnedIsClampedAndAShortStreamReadsNothing)
{
    const struct
    {
        Stage stage;
        int nMoney;
        int nScore;
    } cases[] = {
        {{GAME_MODE_CLASSIC, 12345, 700, 0, 200}, 12345, 500},
        {{GAME_MODE_CLASSIC, 2000000000, 2147483647, -2000000000, -2147483647 - 1}, 2000000000, 2000000000},
        {{GAME_MODE_CLASSIC, -2000000000, -2147483647 - 1, 2000000000, 2147483647}, -2000000000, -2000000000},
    };
    for (const auto& c : cases)
    {
        const std::vector<unsigned char> bytes = StageBytes(c.stage, 0);
        MemoryInputStream in(bytes);
        GameProgress records[STAGE_RECORD_COUNT];
        ASSERT_EQ(ReadStageRecords(in, records), 1);
        EXPECT_EQ(records[STAGE_RECORD_GAIN].GetMoney(), c.nMoney) << c.stage.nEndedMoney;
        EXPECT_EQ(records[STAGE_RECORD_GAIN].GetSummaryScore(), c.nScore) << c.stage.nEndedScore;
    }
    std::vector<unsigned char> bytes = StageBytes({GAME_MODE_RELAX, 5, 5, 1, 1}, 0);
    bytes.pop_back();
    MemoryInputStream in(bytes);
    GameProgress records[STAGE_RECORD_COUNT];
    records[STAGE_RECORD_ENDED].SetMoney(77);
    EXPECT_EQ(ReadStageRecords(in, records), 0);
    EXPECT_EQ(records[STAGE_RECORD_ENDED].GetMoney(), 0);
    EXPECT_EQ(records[STAGE_RECORD_GAIN].GetMoney(), 0);
}
