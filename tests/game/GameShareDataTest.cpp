#include "game/GameShareData.h"

#include "game/GameMode.h"
#include "tests/support/MediaTestUtil.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
namespace fs = std::filesystem;

// Every test runs in a folder of its own: the tests run side by side, and the
// mode folders are made relative to the working folder.
class GameShareDataTest : public ::testing::Test
{
protected:
    GameShareDataTest()
        : m_Scratch("gameshare_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        mediatest::EnableLog();
    }

    // Returns a std::string so that EXPECT_EQ compares the text and not two pointers.
    std::string ModeDirectory(int nMode) { return m_Share->GetModeDirectory(nMode).GetBuffer(); }

    ScratchFolder m_Scratch;
    // Declared after m_Scratch, so it is destroyed first, while the scratch folder still exists.
    std::unique_ptr<GameShareData> m_Share = std::make_unique<GameShareData>();
};

// Only "Log", and what the test expects, may be in the scratch folder.
int CountEntries(const fs::path& folder)
{
    // Counts direct entries only; what lies deeper in a subfolder is not included.
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "Log")
            ++n;
    return n;
}
}

TEST_F(GameShareDataTest, StartsWithTheCursorAtTheOriginAndNoReplayFile)
{
    EXPECT_EQ(0.0f, m_Share->m_vCursor.x);
    EXPECT_EQ(0.0f, m_Share->m_vCursor.y);
    EXPECT_TRUE(m_Share->m_strReplayFile.IsEmpty());
    EXPECT_EQ(1, m_Share->m_bHighScoreEntry);
    EXPECT_EQ(1, m_Share->m_bSoundOn);
}

TEST_F(GameShareDataTest, ModeFoldersOfAPlayerAreMadeOnDemand)
{
    fs::create_directories("profile/ALICE");
    m_Share->m_strPlayerName = "ALICE";
    // A known mode gives a path that ends in a backslash, ready for a file name. An unknown number
    // such as 5 or -2 gives the player's own folder without one.
    const struct
    {
        int nMode;
        const char* pszPath;
        const char* pszDisk;
    } kCases[] = {
        {GAME_MODE_CLASSIC, "profile\\ALICE\\Classic_Mode\\", "profile/ALICE/Classic_Mode"},
        {MODE_DIRECTORY_HOF, "profile\\ALICE\\HOF\\", "profile/ALICE/HOF"},
        {GAME_MODE_RELAX, "profile\\ALICE\\Relax_Mode\\", "profile/ALICE/Relax_Mode"},
        {GAME_MODE_SHORTGAME, "profile\\ALICE\\ShortGame_Mode\\", "profile/ALICE/ShortGame_Mode"},
        {5, "profile\\ALICE", "profile/ALICE"},
        {-2, "profile\\ALICE", "profile/ALICE"},
    };
    for (const auto& c : kCases)
    {
        EXPECT_EQ(c.pszPath, ModeDirectory(c.nMode)) << c.nMode;
        EXPECT_TRUE(fs::is_directory(c.pszDisk)) << c.nMode;
        // Asked again: the same path, the folder already there.
        EXPECT_EQ(c.pszPath, ModeDirectory(c.nMode)) << c.nMode;
    }
    // Four of the six cases name a mode folder. The two unknown numbers must not add a fifth.
    EXPECT_EQ(4, CountEntries("profile/ALICE"));
    EXPECT_EQ(1, CountEntries("profile"));
}

TEST_F(GameShareDataTest, OnlyTheLastFolderIsMade)
{
    m_Share->m_strPlayerName = "ALICE";
    // No "profile": neither it nor the player's folder is made.
    EXPECT_EQ("profile\\ALICE\\Classic_Mode\\", ModeDirectory(GAME_MODE_CLASSIC));
    EXPECT_EQ("profile\\ALICE", ModeDirectory(7));
    EXPECT_EQ(0, CountEntries("."));

    // With "profile", an unknown mode makes the player's folder, and then its mode folders follow.
    fs::create_directory("profile");
    // Asking for a mode folder while the player's folder is missing returns the usual path but
    // makes nothing. The player's folder appears only through the unknown mode below, and after
    // that the same request succeeds on disk.
    EXPECT_EQ("profile\\ALICE\\HOF\\", ModeDirectory(MODE_DIRECTORY_HOF));
    EXPECT_FALSE(fs::exists("profile/ALICE"));
    EXPECT_EQ("profile\\ALICE", ModeDirectory(7));
    EXPECT_TRUE(fs::is_directory("profile/ALICE"));
    EXPECT_EQ("profile\\ALICE\\HOF\\", ModeDirectory(MODE_DIRECTORY_HOF));
    EXPECT_TRUE(fs::is_directory("profile/ALICE/HOF"));
}

// The returned text keeps the case it was asked with, while the disk keeps the existing spelling.
// New folders go inside Profile/alice, so it ends with two entries and no second "profile" beside
// it.
TEST_F(GameShareDataTest, FoldersOfAnotherCaseAreUsedAsTheyAre)
{
    fs::create_directories("Profile/alice/CLASSIC_MODE");
    m_Share->m_strPlayerName = "ALICE";
    EXPECT_EQ("profile\\ALICE\\Classic_Mode\\", ModeDirectory(GAME_MODE_CLASSIC));
    EXPECT_EQ("profile\\ALICE\\Relax_Mode\\", ModeDirectory(GAME_MODE_RELAX));
    EXPECT_TRUE(fs::is_directory("Profile/alice/Relax_Mode"));
    EXPECT_EQ(2, CountEntries("Profile/alice"));
    EXPECT_FALSE(fs::exists("profile"));
}

TEST_F(GameShareDataTest, WithNoPlayerThePathsAreInTheWorkingFolderAndNothingIsMade)
{
    EXPECT_TRUE(m_Share->GetProfilePath().IsEmpty());
    EXPECT_EQ("ShortGame_Mode\\", ModeDirectory(GAME_MODE_SHORTGAME));
    EXPECT_EQ("HOF\\", ModeDirectory(MODE_DIRECTORY_HOF));
    EXPECT_EQ("", ModeDirectory(9));
    // The modes' folders belong in a player's folder only.
    EXPECT_EQ(0, CountEntries("."));
}

TEST_F(GameShareDataTest, AnUnsafeNameGivesTheFoldersOfNoPlayer)
{
    fs::create_directories("profile/inner");
    const char* const kNames[] = {"..", ".", "../inner", "inner\\..\\..", "/tmp", "a\nb", ".hidden", "nplay.dat"};
    for (const char* pszName : kNames)
    {
        m_Share->m_strPlayerName = pszName;
        EXPECT_EQ("Classic_Mode\\", ModeDirectory(GAME_MODE_CLASSIC)) << pszName;
        EXPECT_EQ("", ModeDirectory(5)) << pszName;
        EXPECT_TRUE(mediatest::LogContains("Error : ")) << pszName;
    }
    // Nothing was made beside the working folder, in it or inside the player folders.
    EXPECT_FALSE(fs::exists(m_Scratch.Path().parent_path() / "Classic_Mode"));
    EXPECT_EQ(0, CountEntries("profile/inner"));
    EXPECT_EQ(1, CountEntries("."));
    EXPECT_EQ(1, CountEntries("profile"));
    m_Share->m_strPlayerName.Empty();
}
