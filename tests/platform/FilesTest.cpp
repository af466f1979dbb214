/*
 * Runs the Platform_ file functions on real files, each test in a ScratchFolder it creates first
 * and then addresses by relative names. Callers pass game paths, with backslashes, any letter case
 * and TIS-620 bytes, while the disk holds forward slashes, exact case and UTF-8, and the tests pin
 * down how one becomes the other. Around that they check what listing, renaming, copying, deleting
 * and writing through a temporary do on success, and what a refused call leaves behind.
 */
#include "platform/Files.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{
// "ไก่" in TIS-620 and in UTF-8.
const std::string THAI_GAME = "\xE4\xA1\xE8";
// TIS-620 byte n stands for U+0E00 + (n - 0xA0): 0xE4 is U+0E44, which UTF-8 writes as E0 B9 84.
const std::string THAI_UTF8 = "\xE0\xB9\x84\xE0\xB8\x81\xE0\xB9\x88";

// Joins the names in the order listed, so one string comparison catches a missing, extra or
// misplaced entry.
std::string Names(const std::vector<PlatformFileEntry>& entries)
{
    std::string str;
    for (const PlatformFileEntry& e : entries)
        str += (str.empty() ? "" : " ") + e.m_strName;
    return str;
}
}

TEST(FilesTest, PathsResolveExactlyFirstThenWithoutRegardToCase)
{
    ScratchFolder folder("files_resolve");
    fs::create_directories("Data/Sound");
    ScratchFolder::WriteBytes("Data/Sound/MS_04.Wav", "wave");
    // These two names differ only in case, so the test needs a file system that keeps them apart.
    ScratchFolder::WriteBytes("abc", "lower");
    ScratchFolder::WriteBytes("ABC", "upper");
    struct Case
    {
        const char* pszGame;
        const char* pszDisk;
    };
    // An exact name wins, so "abc" and "ABC" each find themselves. "Abc" has no exact match and
    // gets "ABC", because 'A' (0x41) sorts before 'a' (0x61). From the first missing part on, the
    // caller's spelling is kept, which gives a usable path for something yet to be created.
    // Doubled separators collapse to one and a trailing one stays.
    const Case cases[] = {
        {"Data\\Sound\\MS_04.Wav", "Data/Sound/MS_04.Wav"},
        {"data\\SOUND\\ms_04.wav", "Data/Sound/MS_04.Wav"},
        {"DATA/sound\\Ms_04.WAV", "Data/Sound/MS_04.Wav"},
        {"data\\\\sound\\ms_04.wav", "Data/Sound/MS_04.Wav"},
        {"abc", "abc"},
        {"ABC", "ABC"},
        {"Abc", "ABC"}, // first match in byte order
        {"data\\missing\\File.txt", "Data/missing/File.txt"},
        {"data\\", "Data/"},
        {".\\DATA\\..\\abc", "./Data/../abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform_ResolvePath(c.pszGame), c.pszDisk) << c.pszGame;
    EXPECT_EQ(Platform_ResolvePath(""), "");
    EXPECT_EQ(Platform_ResolvePath(nullptr), "");

    std::FILE* pFile = Platform_OpenRead("DATA\\SOUND\\ms_04.WAV");
    ASSERT_NE(pFile, nullptr);
    char buf[8] = {};
    // The buffer is larger than the file, so fread returns the file's real length, and the zeros
    // left over end the string compared next.
    EXPECT_EQ(std::fread(buf, 1, sizeof(buf), pFile), 4u);
    EXPECT_EQ(std::string(buf), "wave");
    std::fclose(pFile);
    // Absolute paths resolve too.
    const std::string strAbsolute = fs::absolute("Data").string() + "\\sound\\MS_04.wav";
    EXPECT_EQ(Platform_IsFile(strAbsolute.c_str()), 1);
}

TEST(FilesTest, ThaiNamesCrossTheDiskBoundaryAsUtf8)
{
    ScratchFolder folder("files_thai");
    ScratchFolder::WriteBytes(THAI_UTF8 + ".txt", "t");
    // This name is valid UTF-8 but has no TIS-620 form. The listing leaves it out and still
    // succeeds, hence the single entry below.
    ScratchFolder::WriteBytes("caf\xC3\xA9.txt", "no game form");
    std::vector<PlatformFileEntry> entries;
    ASSERT_EQ(Platform_ListFolder(".", entries), 1);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].m_strName, THAI_GAME + ".txt");
    EXPECT_EQ(Platform_IsFile((THAI_GAME + ".txt").c_str()), 1);

    struct Case
    {
        std::string strGame;
        std::string strUtf8;
    };
    const Case cases[] = {
        {"plain ASCII", "plain ASCII"},
        {THAI_GAME, THAI_UTF8},
        {"\xA1", "\xE0\xB8\x81"}, // first letter U+0E01
        {"\xFB", "\xE0\xB9\x9B"}, // last sign U+0E5B
    };
    // Each pair is converted both ways, so the two functions must be exact inverses on these
    // strings.
    for (const Case& c : cases)
    {
        std::string strOut;
        EXPECT_EQ(Platform_GameToUtf8(c.strGame, strOut), 1);
        EXPECT_EQ(strOut, c.strUtf8);
        EXPECT_EQ(Platform_Utf8ToGame(c.strUtf8, strOut), 1);
        EXPECT_EQ(strOut, c.strGame);
    }
    // A failed conversion must leave the output alone. All eight bad inputs below share this
    // string, and it is compared once at the end.
    std::string strOut = "kept";
    // 0xA0 and 0xFC sit just outside the Thai range of 0xA1 to 0xFB, and 0x80 lies between ASCII
    // and that range.
    for (const std::string& strBad : {std::string("\xA0"), std::string("\xFC"), std::string("\x80")})
        EXPECT_EQ(Platform_GameToUtf8(strBad, strOut), 0);
    // In turn: a letter that is not Thai, a sequence cut short, U+0E5C just past the last sign,
    // U+0E00 just before the first letter, and a four-byte character.
    for (const std::string& strBad : {std::string("\xC3\xA9"), std::string("\xE0\xB8"), std::string("\xE0\xB9\x9C"),
                                      std::string("\xE0\xB8\x80"), std::string("\xF0\x9F\x98\x80")})
        EXPECT_EQ(Platform_Utf8ToGame(strBad, strOut), 0);
    EXPECT_EQ(strOut, "kept");
    // A game path with a byte that has no name on disk names nothing.
    EXPECT_EQ(Platform_ResolvePath("bad\xFF"), "");
}

TEST(FilesTest, ListingIsSortedByUpperCasedNameThenBytesWithItsFlags)
{
    ScratchFolder folder("files_list");
    for (const char* pszName : {"b", "B", "a", "_z", "Z", ".hidden", "c.txt"})
        ScratchFolder::WriteBytes(pszName, "x");
    fs::create_directory("Dir");
    fs::create_directory_symlink(fs::absolute("Dir"), "LinkDir");
    ASSERT_EQ(chmod("c.txt", 0444), 0);

    std::vector<PlatformFileEntry> entries;
    ASSERT_EQ(Platform_ListFolder(".", entries), 1);
    // '_' (0x5F) comes after 'Z' (0x5A) but would come before a lower-case 'z', so its last place
    // shows that names are compared in upper case. "B" and "b" tie there and fall back to their
    // bytes, 0x42 before 0x62.
    EXPECT_EQ(Names(entries), ".hidden a B b c.txt Dir LinkDir Z _z");
    for (const PlatformFileEntry& e : entries)
    {
        SCOPED_TRACE(e.m_strName);
        // Each flag belongs to exactly one entry. LinkDir points at a folder but counts as a link
        // only, so code that descends into entries with m_bFolder set does not follow it.
        EXPECT_EQ(e.m_bFolder, e.m_strName == "Dir" ? 1 : 0);
        EXPECT_EQ(e.m_bLink, e.m_strName == "LinkDir" ? 1 : 0);
        EXPECT_EQ(e.m_bHidden, e.m_strName == ".hidden" ? 1 : 0);
        EXPECT_EQ(e.m_bReadOnly, e.m_strName == "c.txt" ? 1 : 0);
    }
    // The vector still holds the nine entries from above, so listing an empty folder has to clear
    // it as well as return 1.
    EXPECT_EQ(Platform_ListFolder("DIR", entries), 1);
    EXPECT_TRUE(entries.empty());
    // A missing folder and a plain file both return 0, which tells them apart from an empty
    // folder.
    EXPECT_EQ(Platform_ListFolder("missing", entries), 0);
    EXPECT_EQ(Platform_ListFolder("a", entries), 0);
}

TEST(FilesTest, FolderAndFileTests)
{
    ScratchFolder folder("files_tests");
    fs::create_directory("Dir");
    ScratchFolder::WriteBytes("file", "x");
    fs::create_directory_symlink(fs::absolute("Dir"), "link");
    struct Case
    {
        const char* pszPath;
        int bExists;
        int bFolder;
        int bFile;
    };
    // A link exists but is neither folder nor file, even though its target is a folder. The first
    // two rows also find their names in another case.
    const Case cases[] = {
        {"dir", 1, 1, 0}, {"FILE", 1, 0, 1}, {"link", 1, 0, 0}, {"missing", 0, 0, 0}, {"", 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszPath);
        EXPECT_EQ(Platform_Exists(c.pszPath), c.bExists);
        EXPECT_EQ(Platform_IsFolder(c.pszPath), c.bFolder);
        EXPECT_EQ(Platform_IsFile(c.pszPath), c.bFile);
    }
}

TEST(FilesTest, CreateFolderMakesOneOwnerOnlyLevel)
{
    ScratchFolder folder("files_mkdir");
    EXPECT_EQ(Platform_CreateFolder("profile"), 1);
    EXPECT_EQ(Platform_CreateFolder("PROFILE"), 0); // exists, in another case
    EXPECT_EQ(Platform_CreateFolder("profile\\Anna"), 1);
    // "Replay" does not exist, so this would take two levels. The check that follows makes sure
    // the first was not left behind.
    EXPECT_EQ(Platform_CreateFolder("Replay\\x"), 0); // only one level
    EXPECT_FALSE(fs::exists("Replay"));
    struct stat st;
    ASSERT_EQ(stat("profile/Anna", &st), 0);
    // The mask drops the file type bits, leaving the permissions: everything for the owner and
    // nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(FilesTest, RenameNeverReplaces)
{
    ScratchFolder folder("files_rename");
    ScratchFolder::WriteBytes("a", "A");
    ScratchFolder::WriteBytes("b", "B");
    ScratchFolder::WriteBytes("Other", "O");
    fs::create_directory("profile");
    fs::create_directory("profile/Old");
    fs::create_directory("profile/Taken");

    // POSIX rename would silently replace "b", so the refusal has to come from the function
    // itself.
    EXPECT_EQ(Platform_Rename("a", "b"), 0);
    EXPECT_EQ(Platform_Rename("a", "OTHER"), 0); // taken in another case
    // Folders follow the same rule; a plain POSIX rename would replace "Taken" because it is
    // empty.
    EXPECT_EQ(Platform_Rename("profile\\Old", "profile\\taken"), 0);
    EXPECT_EQ(Platform_Rename("missing", "c"), 0);
    // After the refusals every file must still hold its own bytes under its own name.
    EXPECT_EQ(ScratchFolder::ReadBytes("a"), "A");
    EXPECT_EQ(ScratchFolder::ReadBytes("b"), "B");
    EXPECT_EQ(ScratchFolder::ReadBytes("Other"), "O");

    EXPECT_EQ(Platform_Rename("A", "c"), 1);
    EXPECT_EQ(ScratchFolder::ReadBytes("c"), "A");
    EXPECT_FALSE(fs::exists("a"));
    EXPECT_EQ(Platform_Rename("profile\\old", "profile\\New"), 1);
    EXPECT_TRUE(fs::is_directory("profile/New"));
    // A change of case alone renames.
    EXPECT_EQ(Platform_Rename("profile\\New", "profile\\NEW"), 1);
    std::vector<PlatformFileEntry> entries;
    ASSERT_EQ(Platform_ListFolder("profile", entries), 1);
    // Exactly two names means that "New" is gone and not kept beside "NEW".
    EXPECT_EQ(Names(entries), "NEW Taken");
}

TEST(FilesTest, CopyUnlessItExistsFailsOnAnExistingTarget)
{
    ScratchFolder folder("files_copy");
    ScratchFolder::WriteBytes("Replay.Opt", "replay bytes");
    ScratchFolder::WriteBytes("Saved.RP", "older");
    // With a last argument of 1 an existing target makes the copy fail, here found as "Saved.RP"
    // in spite of the case.
    EXPECT_EQ(Platform_CopyFile("replay.opt", "saved.rp", 1), 0);
    EXPECT_EQ(ScratchFolder::ReadBytes("Saved.RP"), "older");
    // With 0 the existing file is overwritten under the name it has on disk. The listing at the
    // end shows no second file called "saved.rp".
    EXPECT_EQ(Platform_CopyFile("replay.opt", "saved.rp", 0), 1);
    EXPECT_EQ(ScratchFolder::ReadBytes("Saved.RP"), "replay bytes");
    EXPECT_EQ(Platform_CopyFile("Replay.Opt", "New.RP", 1), 1);
    EXPECT_EQ(ScratchFolder::ReadBytes("New.RP"), "replay bytes");
    EXPECT_EQ(Platform_CopyFile("missing", "x.RP", 0), 0);
    // The target's folder is missing, and a copy does not create it.
    EXPECT_EQ(Platform_CopyFile("Replay.Opt", "NoFolder\\x.RP", 0), 0);
    EXPECT_FALSE(fs::exists("x.RP"));
    std::vector<PlatformFileEntry> entries;
    ASSERT_EQ(Platform_ListFolder(".", entries), 1);
    EXPECT_EQ(Names(entries), "New.RP Replay.Opt Saved.RP"); // no temporaries left
}

TEST(FilesTest, DeleteAndReadOnly)
{
    ScratchFolder folder("files_delete");
    ScratchFolder::WriteBytes("f", "x");
    ScratchFolder::WriteBytes("target", "t");
    fs::create_symlink(fs::absolute("target"), "link");
    fs::create_directory("d");

    EXPECT_EQ(Platform_SetReadOnly("F", 1), 1);
    EXPECT_EQ(Platform_IsReadOnly("f"), 1);
    EXPECT_EQ(Platform_SetReadOnly("f", 0), 1);
    EXPECT_EQ(Platform_IsReadOnly("f"), 0);
    EXPECT_EQ(Platform_SetReadOnly("link", 1), 0); // a link is never changed
    // chmod follows links, so applying it to the link would have marked this file.
    EXPECT_EQ(Platform_IsReadOnly("target"), 0);

    // Folders are refused here and need Platform_RemoveFolder, as used below.
    EXPECT_EQ(Platform_DeleteFile("d"), 0);
    EXPECT_EQ(Platform_DeleteFile("link"), 1);
    // Deleting the link took away only the link; its target keeps its bytes.
    EXPECT_EQ(ScratchFolder::ReadBytes("target"), "t");
    EXPECT_EQ(Platform_DeleteFile("F"), 1);
    EXPECT_FALSE(fs::exists("f"));
    EXPECT_EQ(Platform_DeleteFile("f"), 0);
    EXPECT_EQ(Platform_RemoveFolder("D"), 1);
    EXPECT_FALSE(fs::exists("d"));
}

TEST(FilesTest, DroppedWriteLeavesTheTargetAndNoTemporary)
{
    ScratchFolder folder("files_drop");
    ScratchFolder::WriteBytes("save.dat", "old");
    PlatformWriteFile file;
    // The new bytes go to a temporary through m_pFile, so "save.dat" stays whole until
    // Platform_EndWrite.
    ASSERT_EQ(Platform_BeginWrite("SAVE.DAT", 0, file), 1);
    std::fputs("new", file.m_pFile);
    // A second argument of 0 drops the write. The result is 0 although nothing went wrong, and
    // m_pFile is reset so the closed stream cannot be used again.
    EXPECT_EQ(Platform_EndWrite(file, 0), 0);
    EXPECT_EQ(file.m_pFile, nullptr);
    EXPECT_EQ(ScratchFolder::ReadBytes("save.dat"), "old");
    std::vector<PlatformFileEntry> entries;
    ASSERT_EQ(Platform_ListFolder(".", entries), 1);
    EXPECT_EQ(Names(entries), "save.dat");

    // Writing over a folder fails at once.
    fs::create_directory("dir");
    EXPECT_EQ(Platform_BeginWrite("dir", 0, file), 0);
    EXPECT_EQ(Platform_BeginWrite("dir", 1, file), 0);
    // After a failed begin there is nothing to finish, so even a request to keep the write returns
    // 0.
    EXPECT_EQ(Platform_EndWrite(file, 1), 0);
}

TEST(FilesTest, OnlyOurOwnStaleTemporariesAreRemoved)
{
    ScratchFolder folder("files_stale");
    // A temporary's name is a dot, the target's name, ".tmp" and six letters or digits. Each name
    // in the next list breaks one part of that pattern or lacks it altogether.
    const char* const kStale[] = {".save.dat.tmpAb12Cd", ".Current.Opt.tmpZZZZZZ", ".x.tmp000000"};
    const char* const kKept[] = {
        "save.dat.tmpAb12Cd",   // not hidden
        ".save.dat.tmp",        // no suffix
        ".save.dat.tmpAb12C",   // a suffix too short
        ".save.dat.tmpAb12C_",  // not letters and digits
        ".save.dat.tmpAb12Cde", // a suffix too long
        ".tmpAb12Cd",           // no target name
        ".editor.swp",
        "save.dat",
    };
    for (const char* pszName : kStale)
        ScratchFolder::WriteBytes(pszName, "half");
    for (const char* pszName : kKept)
        ScratchFolder::WriteBytes(pszName, "keep");
    // A folder or a link that looks like one is not ours either.
    fs::create_directory(".dir.tmpAb12Cd");
    fs::create_symlink("save.dat", ".link.tmpAb12Cd");

    EXPECT_EQ(Platform_RemoveStaleTemporaries("."), 1);
    // symlink_status looks at the name itself and does not follow a link.
    for (const char* pszName : kStale)
        EXPECT_FALSE(fs::exists(fs::symlink_status(pszName))) << pszName;
    for (const char* pszName : kKept)
        EXPECT_TRUE(fs::exists(pszName)) << pszName;
    EXPECT_TRUE(fs::is_directory(".dir.tmpAb12Cd"));
    EXPECT_TRUE(fs::is_symlink(".link.tmpAb12Cd"));
    EXPECT_EQ(ScratchFolder::ReadBytes("save.dat"), "keep");
    // The return value is 0 when the path is missing or is no folder.
    EXPECT_EQ(Platform_RemoveStaleTemporaries("missing"), 0);
    EXPECT_EQ(Platform_RemoveStaleTemporaries("save.dat"), 0);
}

TEST(FilesTest, TemporariesOfLongNamesStayWithinTheLongestName)
{
    ScratchFolder folder("files_long_temp");
    // The name is already as long as allowed. A leading dot, ".tmp" and six characters would add
    // 11 bytes, so the temporary's name has to be shortened.
    const std::string strName(PLATFORM_MAX_NAME_BYTES, 'L');
    PlatformWriteFile file;
    ASSERT_EQ(Platform_BeginWrite(strName.c_str(), 0, file), 1);
    // Has to run before Platform_EndWrite, while the temporary is still in the folder.
    for (const auto& entry : fs::directory_iterator("."))
        EXPECT_LE(entry.path().filename().string().size(), PLATFORM_MAX_NAME_BYTES);
    std::fputs("long", file.m_pFile);
    EXPECT_EQ(Platform_EndWrite(file, 1), 1);
    EXPECT_EQ(ScratchFolder::ReadBytes(strName), "long");
}
