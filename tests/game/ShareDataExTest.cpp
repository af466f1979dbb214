/*
 * Follows the shared data through starts and ends of the game. Constructing a ShareDataEx reads
 * the sound setting and the last player from disk, and destroying it writes the player back, so
 * the tests use inner scopes to stand for one run of the game and look at the files after the
 * closing brace. Damaged or unsuitable files are written by hand between runs. Besides the
 * resulting values, the tests count the error lines in the log, which only grows during a test.
 */
#include "game/ShareDataEx.h"

#include "engine/frame/InputDevices.h"
#include "game/GameMode.h"
#include "game/PlayerFolders.h"
#include "tests/support/MediaTestUtil.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
// Every test runs in a folder of its own (the tests run side by side), where
// the shared data finds "Sound.dat" and "profile" and the log writes.
class ShareDataExTest : public ::testing::Test
{
protected:
    // The test's own name makes the folder name unique. m_Scratch is built before the body runs,
    // so the log is enabled with the scratch folder already in place.
    ShareDataExTest()
        : m_Scratch("sharedata_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        mediatest::EnableLog();
    }

    // Not done in the constructor, because a missing "profile" is itself a case: saving then
    // writes nothing.
    static void MakeProfileFolder() { std::filesystem::create_directory("profile"); }
    static void WriteLastPlayer(const std::string& strBytes) { ScratchFolder::WriteBytes("profile/nplay.dat", strBytes); }
    // Builds the stored form of a name, a four-byte little-endian length and then the bytes
    // without a terminator: "BOB" becomes 3, 0, 0, 0, 'B', 'O', 'B'. A length of 300 (0x12C) would
    // start 0x2C, 1, 0, 0.
    static std::string Stored(const std::string& strName)
    {
        const unsigned int n = static_cast<unsigned int>(strName.size());
        std::string s;
        for (int i = 0; i < 4; ++i)
            s += static_cast<char>((n >> (8 * i)) & 0xFF);
        return s + strName;
    }
    // Counts over the whole log each time, so the result is a running total for the test. Callers
    // compare it with a total of their own or with a count taken just before the step.
    static size_t ErrorLines()
    {
        const std::string strLog = mediatest::ReadLog();
        size_t n = 0;
        for (size_t i = strLog.find("Error : "); i != std::string::npos; i = strLog.find("Error : ", i + 1))
            ++n;
        return n;
    }

    // Outlives the locals of the test body, so a ShareDataEx destroyed at the end of a test still
    // writes inside this folder.
    ScratchFolder m_Scratch;
};

// Returns a std::string so that EXPECT_EQ compares the text and not two pointers.
std::string Name(const ShareDataEx& share) { return share.m_strPlayerName.GetBuffer(); }
}

TEST_F(ShareDataExTest, StartsWithItsDefaults)
{
    const auto share = std::make_unique<ShareDataEx>();
    EXPECT_EQ(0, share->m_nLastSummaryScore);
    EXPECT_EQ(GAME_MODE_CLASSIC, share->m_nGameMode);
    EXPECT_EQ(1, share->m_bHighScoreEntry);
    EXPECT_TRUE(share->m_strPlayerName.IsEmpty());
    EXPECT_EQ(nullptr, share->m_pInputDevices);
    EXPECT_EQ(nullptr, share->m_hWnd);
    EXPECT_EQ(0, share->m_aDeviceNumbers.GetCount());
    // No input devices exist in this test, so the maps must have their default keys without being
    // tied to any.
    for (const KeyMap& map : share->m_aKeyMaps)
    {
        EXPECT_EQ(0xC8u, map.m_aEntries[0].dwKeyCode) << "the key maps start with their defaults";
        EXPECT_EQ(nullptr, map.m_pDevices);
    }
    for (const Sound& sound : share->m_aSounds)
        EXPECT_EQ(0, sound.IsLoaded());
    for (const Sound& music : share->m_aMusic)
        EXPECT_EQ(0, music.IsLoaded());
    EXPECT_EQ(33, ShareDataEx::SOUND_COUNT);
    EXPECT_EQ(5, ShareDataEx::MUSIC_COUNT);
    // No "Sound.dat": sound on.
    EXPECT_EQ(1, share->m_bSoundOn);
    EXPECT_EQ(1, share->m_nSoundSetting);
    EXPECT_EQ(0u, ErrorLines());
}

TEST_F(ShareDataExTest, SoundSettingComesFromTheFirstFourBytes)
{
    const struct
    {
        const char* pszName;
        // Built with an explicit length where the content has zero bytes; from the bare literal
        // the string would end at the first of them and be empty.
        std::string strFile;
        int nWant;
        size_t nErrors; // lines logged for this file
    } kCases[] = {
        {"off", std::string("\0\0\0\0", 4), 0, 0},
        {"on", std::string("\1\0\0\0", 4), 1, 0},
        {"longer file, first word off", std::string("\0\0\0\0\1\0\0\0", 8), 0, 0},
        {"other value kept as it is", std::string("\2\0\0\0", 4), 2, 0},
        {"empty file", std::string(), 1, 1},
        {"three bytes", std::string("\0\0\0", 3), 1, 1},
    };
    // The log is not cleared between cases, so the expected counts add up: 0 through the first
    // four files, 1 after "empty file", 2 after "three bytes".
    size_t nErrors = 0;
    for (const auto& c : kCases)
    {
        ScratchFolder::WriteBytes("Sound.dat", c.strFile);
        {
            // A new object for each file, since the constructor is what reads the setting. Its
            // destructor finds no "profile" folder and so adds no error line to the count.
            const auto share = std::make_unique<ShareDataEx>();
            EXPECT_EQ(c.nWant, share->m_bSoundOn) << c.pszName;
            EXPECT_EQ(c.nWant, share->m_nSoundSetting) << c.pszName;
        }
        nErrors += c.nErrors;
        EXPECT_EQ(nErrors, ErrorLines()) << c.pszName;
    }
    // Deleting the file gives sound back.
    std::filesystem::remove("Sound.dat");
    // The last file was a damaged one, which gives 1 as well; here the default has to come from
    // the file being absent.
    const auto share = std::make_unique<ShareDataEx>();
    EXPECT_EQ(1, share->m_bSoundOn);
}

TEST_F(ShareDataExTest, TheLastPlayerIsWrittenAtTheEndAndChosenAtTheNextStart)
{
    // Needed before the first object goes, or its destructor would have nowhere to write the name.
    MakeProfileFolder();
    {
        const auto share = std::make_unique<ShareDataEx>();
        EXPECT_TRUE(share->m_strPlayerName.IsEmpty());
        share->m_strPlayerName = "BOB";
    }
    // Read only after the scope has closed, because the destructor does the writing.
    EXPECT_EQ(std::string("\3\0\0\0BOB", 7), ScratchFolder::ReadBytes("profile/nplay.dat"));
    {
        const auto share = std::make_unique<ShareDataEx>();
        EXPECT_EQ("BOB", Name(*share));
        EXPECT_EQ("profile\\BOB", std::string(share->GetProfilePath().GetBuffer()));
        // Clears the name before the destructor runs, so this run must overwrite the stored "BOB"
        // with a length of 0.
        share->m_strPlayerName.Empty();
    }
    // With no player an empty name is stored, and the next start has none.
    EXPECT_EQ(std::string("\0\0\0\0", 4), ScratchFolder::ReadBytes("profile/nplay.dat"));
    const auto share = std::make_unique<ShareDataEx>();
    EXPECT_TRUE(share->m_strPlayerName.IsEmpty());
    EXPECT_EQ(0u, ErrorLines());
}

TEST_F(ShareDataExTest, ThePlayerFileIsFoundInAProfileFolderOfAnotherCase)
{
    // On a case-sensitive disk "Profile/NPLAY.DAT" is not the path the game asks for, so it is
    // found only if the lookup ignores case.
    std::filesystem::create_directory("Profile");
    ScratchFolder::WriteBytes("Profile/NPLAY.DAT", Stored("Ann Lee"));
    {
        const auto share = std::make_unique<ShareDataEx>();
        EXPECT_EQ("Ann Lee", Name(*share));
        share->m_strPlayerName = "CAROL";
    }
    // The save has to go to the file that was found; a second folder in lower case would leave two
    // player files.
    EXPECT_FALSE(std::filesystem::exists("profile"));
    EXPECT_EQ(Stored("CAROL"), ScratchFolder::ReadBytes("Profile/NPLAY.DAT"));
}

TEST_F(ShareDataExTest, SaveAndLoadReportWhatHappened)
{
    // One object lives through the whole test, and the calls are made directly so that their
    // return values can be checked.
    const auto share = std::make_unique<ShareDataEx>();
    share->m_strPlayerName = "CAROL";
    // No "profile": nothing is written, nothing created, nothing logged.
    EXPECT_EQ(0, share->SaveLastPlayer());
    EXPECT_FALSE(std::filesystem::exists("profile"));
    EXPECT_EQ(0, share->LoadLastPlayer());
    EXPECT_EQ("CAROL", Name(*share)) << "a missing file leaves the name";

    MakeProfileFolder();
    EXPECT_EQ(1, share->SaveLastPlayer());
    EXPECT_EQ(Stored("CAROL"), ScratchFolder::ReadBytes("profile/nplay.dat"));
    // Changed behind the object's back, so that the load has to take the name from disk and cannot
    // pass by keeping "CAROL".
    WriteLastPlayer(Stored("DAVE"));
    EXPECT_EQ(1, share->LoadLastPlayer());
    EXPECT_EQ("DAVE", Name(*share));
    // A stored empty name is no player, not "the name as it was".
    WriteLastPlayer(Stored(""));
    EXPECT_EQ(1, share->LoadLastPlayer());
    EXPECT_TRUE(share->m_strPlayerName.IsEmpty());
    EXPECT_EQ(0u, ErrorLines());
}

TEST_F(ShareDataExTest, ADamagedPlayerFileMeansNoPlayer)
{
    MakeProfileFolder();
    // The first length claims 16 bytes where 3 follow; the second is 2147483647, the largest
    // positive one. Its literal is split before "BOB" because 'B' is a hex digit and would be
    // drawn into the \x7F escape.
    const struct
    {
        const char* pszName;
        std::string strFile;
    } kCases[] = {
        {"length beyond the file", std::string("\x10\0\0\0BOB", 7)},
        {"length of all bits but the sign", std::string("\xFF\xFF\xFF\x7F" "BOB", 7)},
        {"empty file", std::string()},
        {"cut length", std::string("\3\0", 2)},
    };
    // Each case logs two errors, one from the constructor and one from the direct load, so four
    // cases end at eight. Asking for the profile path with no player adds none.
    size_t nErrors = 0;
    for (const auto& c : kCases)
    {
        WriteLastPlayer(c.strFile);
        auto share = std::make_unique<ShareDataEx>();
        EXPECT_TRUE(share->m_strPlayerName.IsEmpty()) << c.pszName;
        EXPECT_TRUE(share->GetProfilePath().IsEmpty()) << c.pszName;
        EXPECT_EQ(++nErrors, ErrorLines()) << c.pszName;

        // Asked again with a player chosen, the damaged file changes nothing.
        share->m_strPlayerName = "ERIN";
        // The direct load gets the same damaged bytes as the constructor did. When the iteration
        // ends the destructor stores "ERIN", which the next case overwrites.
        WriteLastPlayer(c.strFile);
        EXPECT_EQ(0, share->LoadLastPlayer()) << c.pszName;
        EXPECT_EQ("ERIN", Name(*share)) << c.pszName;
        EXPECT_EQ(++nErrors, ErrorLines()) << c.pszName;
    }
    // A negative length is the empty name, as every stored string reads.
    WriteLastPlayer(std::string("\xFF\xFF\xFF\xFF", 4));
    const auto share = std::make_unique<ShareDataEx>();
    EXPECT_TRUE(share->m_strPlayerName.IsEmpty());
}

TEST_F(ShareDataExTest, ANameThatIsNoPlainFolderNameNeverBecomesAPath)
{
    MakeProfileFolder();
    const std::string kUnsafe[] = {
        ".",       "..",      "../x",    "..\\x",   "\\",      "/",           "a/b",     "a\\b",
        "x\\..",   "/tmp",    "c:",      "a:b",     "a\tb",    "line\r\nEnd", "\x01",    "z\x1F",
        "del\x7F", "..\\..\\", "\\\\host",
    };
    for (const std::string& strName : kUnsafe)
    {
        EXPECT_EQ(0, IsPlayerName(strName.c_str())) << strName;

        // From "nplay.dat": no player, logged.
        WriteLastPlayer(Stored(strName));
        // Taken after the file is written and before the object is built, so that only this name's
        // errors are counted.
        const size_t nBefore = ErrorLines();
        {
            const auto share = std::make_unique<ShareDataEx>();
            EXPECT_TRUE(share->m_strPlayerName.IsEmpty()) << strName;
            // The first error comes from the constructor refusing the stored name, the second
            // below from GetProfilePath refusing the one set directly. The name member itself is
            // not checked on assignment, so the path has to be.
            EXPECT_EQ(nBefore + 1, ErrorLines()) << strName;

            // Set directly (as a scene would): still no path from it.
            share->m_strPlayerName = strName.c_str();
            EXPECT_TRUE(share->GetProfilePath().IsEmpty()) << strName;
            EXPECT_EQ(nBefore + 2, ErrorLines()) << strName;
        }
        // The destructor stores the name; the next start refuses it again.
        const auto again = std::make_unique<ShareDataEx>();
        EXPECT_TRUE(again->m_strPlayerName.IsEmpty()) << strName;
    }
    // Nothing but the player file was made inside "profile", nothing outside the scratch folder.
    for (const auto& entry : std::filesystem::directory_iterator("profile"))
        EXPECT_EQ("nplay.dat", entry.path().filename().string());
    // Taken from the scratch folder, "../x" would land beside it, which is where this looks.
    EXPECT_FALSE(std::filesystem::exists(m_Scratch.Path().parent_path() / "x"));
}

TEST_F(ShareDataExTest, PlainNamesAreKept)
{
    MakeProfileFolder();
    // Spaces, dots inside, Thai letters (TIS-620) and names up to the longest are plain names.
    const std::string kPlain[] = {"BOB", "Ann Lee", "a.b", "x..", "\xA1\xA2\xB5", "nplay.dat2",
                                  std::string(MAX_PLAIN_NAME_LENGTH, 'Q')};
    // Each name makes the full trip: accepted by the rule, read from the file, then used unchanged
    // in the path.
    for (const std::string& strName : kPlain)
    {
        EXPECT_EQ(1, IsPlayerName(strName.c_str())) << strName;
        WriteLastPlayer(Stored(strName));
        const auto share = std::make_unique<ShareDataEx>();
        EXPECT_EQ(strName, Name(*share));
        EXPECT_EQ("profile\\" + strName, std::string(share->GetProfilePath().GetBuffer()));
    }
    // An empty name is no player to the rule, although the file may store one without an error.
    EXPECT_EQ(0, IsPlayerName(""));
    // Zero over the whole test, so none of the accepted names was logged on the way.
    EXPECT_EQ(0u, ErrorLines());
}

TEST_F(ShareDataExTest, APlayerFileNamingNoPlayerFolderMeansNoPlayer)
{
    MakeProfileFolder();
    // Thai letter KO KAI and 90 SARA I: 91 bytes in the game, 273 on disk.
    const std::string strThaiMarks = "\xA1" + std::string(90, '\xD4');
    // Some of these, such as ".hidden" and "nplay.dat", are valid folder names, so the loader has
    // to apply the stricter player rule.
    const std::string kRefused[] = {
        ".hidden", "...", "nplay.dat", "NPLAY.DAT", "nPlay.Dat", strThaiMarks,
        std::string(MAX_PLAIN_NAME_LENGTH + 1, 'Q'),
        // A byte with no letter on disk.
        "a\x80" "b",
    };
    for (const std::string& strName : kRefused)
    {
        const size_t nBefore = ErrorLines();
        WriteLastPlayer(Stored(strName));
        const auto share = std::make_unique<ShareDataEx>();
        EXPECT_TRUE(share->m_strPlayerName.IsEmpty()) << strName;
        // The refusal is logged once, which tells it from a stored empty name: that also gives no
        // player, but silently.
        EXPECT_EQ(nBefore + 1, ErrorLines()) << strName;
    }
}

TEST_F(ShareDataExTest, APlayerFileIsReadOnlyUpToTheLongestName)
{
    MakeProfileFolder();
    // A long file is refused by its length, before anything is read for the name.
    const std::string strLong(4u << 20, 'Q');
    WriteLastPlayer(Stored(strLong));
    {
        const auto share = std::make_unique<ShareDataEx>();
        EXPECT_TRUE(share->m_strPlayerName.IsEmpty());
        EXPECT_TRUE(mediatest::ReadLog().find("Error : profile\\nplay.dat holds a name longer") != std::string::npos);
        // Stored over the long file when the scope ends; the hand-written "GINA" file then
        // replaces it.
        share->m_strPlayerName = "FRED";
    }
    // Bytes after the name are not read either; the file is written anew.
    WriteLastPlayer(Stored("GINA") + strLong);
    // The length is 4, so the name ends after the first eight bytes of the file, and the four
    // megabytes behind it do not make it invalid.
    const auto share = std::make_unique<ShareDataEx>();
    EXPECT_EQ("GINA", Name(*share));
}

TEST_F(ShareDataExTest, TheInputDevicesGoWithTheSharedData)
{
    {
        const auto share = std::make_unique<ShareDataEx>();
        // The shared data takes ownership of this raw pointer, so the test must not delete it.
        share->m_pInputDevices = new InputDevices(nullptr);
        EXPECT_EQ(share->m_pInputDevices, InputDevices::GetInstance());
    }
    // Checked outside the scope: the instance is null again only once the shared data has
    // destroyed the devices.
    EXPECT_EQ(nullptr, InputDevices::GetInstance());
}
