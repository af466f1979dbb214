/*
 * Checks the rules that decide which names may be folders and which may be players, and the three
 * operations built on them: making paths, listing players and clearing leftover temporary files.
 * The name rule is tested as a pure table. The listing and the clean-up run against real folders
 * made under a scratch folder, with both wanted and unwanted entries, so that each test shows what
 * is left alone as well as what is taken.
 */
#include "game/PlayerFolders.h"

#include "tests/support/MediaTestUtil.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

struct NameCase
{
    std::string strName;
    // The two answers are kept apart because a name can be a valid folder and still be no
    // player's, as "nplay.dat" is.
    int bPlainFolder; // IsPlainFolderName
    int bPlayer;      // IsPlayerName
};

// Thai letter KO KAI (TIS-620 0xA1) takes three bytes on disk.
const std::string KO_KAI = "\xA1";
}

TEST(PlayerNameRule, OneTableForFolderNamesAndPlayers)
{
    // Some strings are joined from pieces because a hex escape takes every hex digit after it:
    // "\x80b" in one literal would be a single escape. The two KO KAI loops differ by one letter:
    // MAX_PLAIN_NAME_LENGTH / 3 letters of three bytes each still fit, one more does not.
    const NameCase kCases[] = {
        {"BOB", 1, 1},
        {"Ann Lee", 1, 1},
        {"a.b", 1, 1},
        {"x..", 1, 1},
        {"nplay.dat2", 1, 1},
        {KO_KAI + "\xE8", 1, 1},
        // Plain folder names that are no player's: hidden, or the file beside the players.
        {".hidden", 1, 0},
        {"...", 1, 0},
        {"nplay.dat", 1, 0},
        {"NPLAY.DAT", 1, 0},
        {"Nplay.Dat", 1, 0},
        // Neither.
        {"", 0, 0},
        {".", 0, 0},
        {"..", 0, 0},
        {"a/b", 0, 0},
        {"a\\b", 0, 0},
        {"a:b", 0, 0},
        {"a*b", 0, 0},
        {"a?b", 0, 0},
        {"a\"b", 0, 0},
        {"a<b", 0, 0},
        {"a>b", 0, 0},
        {"a|b", 0, 0},
        {"a\tb", 0, 0},
        {"del\x7F", 0, 0},
        // A byte with no letter on disk.
        {std::string("a\x80") + "b", 0, 0},
        {std::string("\xFC"), 0, 0},
        // The longest name counts its bytes on disk.
        {std::string(MAX_PLAIN_NAME_LENGTH, 'Q'), 1, 1},
        {std::string(MAX_PLAIN_NAME_LENGTH + 1, 'Q'), 0, 0},
        {std::string(300, 'Q'), 0, 0},
        {[] { std::string s; for (int i = 0; i < MAX_PLAIN_NAME_LENGTH / 3; ++i) s += KO_KAI; return s; }(), 1, 1},
        {[] { std::string s; for (int i = 0; i <= MAX_PLAIN_NAME_LENGTH / 3; ++i) s += KO_KAI; return s; }(), 0, 0},
        // KO KAI with 90 SARA I, which draw no wider than the letter: 273 bytes on disk.
        {KO_KAI + std::string(90, '\xD4'), 0, 0},
    };
    for (const NameCase& c : kCases)
    {
        SCOPED_TRACE(c.strName);
        EXPECT_EQ(c.bPlainFolder, IsPlainFolderName(c.strName.c_str()));
        EXPECT_EQ(c.bPlayer, IsPlayerName(c.strName.c_str()));
    }
}

TEST(PlayerFolders, PathsAndModeFolders)
{
    EXPECT_STREQ("profile\\ALICE", GetPlayerFolder("ALICE").GetBuffer());
    // -1 is a valid argument with a folder of its own, so the accepted range is -1 to 2 and the
    // values just outside it give null.
    EXPECT_STREQ("HOF\\", GetModeFolderName(-1));
    EXPECT_STREQ("Classic_Mode\\", GetModeFolderName(0));
    EXPECT_STREQ("Relax_Mode\\", GetModeFolderName(1));
    EXPECT_STREQ("ShortGame_Mode\\", GetModeFolderName(2));
    EXPECT_EQ(nullptr, GetModeFolderName(3));
    EXPECT_EQ(nullptr, GetModeFolderName(-2));
}

TEST(PlayerFolders, TheListingOffersOnlyPlayersFolders)
{
    // Comes first, since the paths below are relative and must land in the scratch folder.
    ScratchFolder folder("players_listing");
    mediatest::EnableLog();
    StringArray names;
    // No "profile" exists yet, which gives 0 and a log line; an existing folder gives 1 further
    // down.
    EXPECT_EQ(0, ListPlayers(names));
    EXPECT_TRUE(mediatest::LogContains("Can't Find Save Data Directory"));

    // Linux accepts all of these as single folder names, even the one with a backslash, so it is
    // the listing that has to drop them.
    for (const char* pszName : {"bob", "Alice", ".hidden", "NPLAY.DAT", "a:b", "a\tb", "a\\b"})
        fs::create_directories(fs::path("profile") / pszName);
    fs::create_directories("profile/" + std::string(MAX_PLAIN_NAME_LENGTH + 1, 'Q'));
    ScratchFolder::WriteBytes("profile/nplay.dat", std::string("\0\0\0\0", 4));
    ScratchFolder::WriteBytes("profile/Carol", "a file");
    // Of all the entries only two remain: "Carol" is a valid name but a file, not a folder. "bob"
    // was made first, yet "Alice" is expected first.
    EXPECT_EQ(1, ListPlayers(names));
    ASSERT_EQ(2, names.GetCount());
    EXPECT_STREQ("Alice", names[0].GetBuffer());
    EXPECT_STREQ("bob", names[1].GetBuffer());
}

TEST(PlayerFolders, StaleTemporariesGoFromEveryFolderTheGameWrites)
{
    ScratchFolder folder("players_stale");
    const std::vector<std::string> kWritten = {
        ".",
        "data",
        "Replay",
        "profile",
        "profile/ALICE",
        "profile/ALICE/HOF",
        "profile/ALICE/Classic_Mode",
        "profile/ALICE/Relax_Mode",
        "profile/ALICE/ShortGame_Mode",
        "profile/bob/ShortGame_Mode",
    };
    for (const std::string& strFolder : kWritten)
    {
        fs::create_directories(strFolder);
        // Each folder gets a leftover and a finished file side by side, so the clean-up has to
        // tell them apart by name.
        ScratchFolder::WriteBytes(strFolder + "/.Current.Opt.tmpAb12Cd", "half");
        ScratchFolder::WriteBytes(strFolder + "/Current.Opt", "whole");
    }
    // Folders the game never writes keep whatever is in them.
    fs::create_directories("Data/Sound");
    ScratchFolder::WriteBytes("Data/Sound/.x.tmpAb12Cd", "not ours");
    fs::create_directories("profile/.hidden");
    ScratchFolder::WriteBytes("profile/.hidden/.x.tmpAb12Cd", "not a player's");

    RemoveStaleTemporaries();
    for (const std::string& strFolder : kWritten)
    {
        SCOPED_TRACE(strFolder);
        EXPECT_FALSE(fs::exists(strFolder + "/.Current.Opt.tmpAb12Cd"));
        // The content is compared too, so a finished file that was emptied or rewritten would also
        // fail.
        EXPECT_EQ("whole", ScratchFolder::ReadBytes(strFolder + "/Current.Opt"));
    }
    EXPECT_TRUE(fs::exists("Data/Sound/.x.tmpAb12Cd"));
    EXPECT_TRUE(fs::exists("profile/.hidden/.x.tmpAb12Cd"));
}
