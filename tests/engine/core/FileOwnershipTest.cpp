/*
 * Runs DeleteTree, TakeOwnership and GrantAccess on real files, folders and links, and judges them
 * by the disk afterwards as well as by their results, 1 for done and 0 for refused. Paths are
 * relative, so a ScratchFolder comes first in each test and lives to its end. Permission bits are
 * set with chmod before a call and read back with stat after it.
 */
#include "engine/core/FileOwnership.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace fs = std::filesystem;

TEST(DeleteTreeTest, RemovesReadOnlyEntriesAndLinksWithoutTouchingTheirTargets)
{
    ScratchFolder folder("tree_links");
    fs::create_directories("outside/inner");
    ScratchFolder::WriteBytes("outside/keep.txt", "keep");
    ScratchFolder::WriteBytes("outside/inner/keep2.txt", "keep");
    // This mode is compared again at the end: a delete that made entries writable through linkfile
    // would change it here.
    ASSERT_EQ(chmod("outside/keep.txt", 0444), 0);

    fs::create_directories("profile/Anna/sub/deeper");
    ScratchFolder::WriteBytes("profile/Anna/Current.Opt", "x");
    ScratchFolder::WriteBytes("profile/Anna/.x", "hidden");
    ScratchFolder::WriteBytes("profile/Anna/sub/a.dat", "a");
    ScratchFolder::WriteBytes("profile/Anna/sub/deeper/b.dat", "b");
    ASSERT_EQ(chmod("profile/Anna/Current.Opt", 0400), 0);
    ASSERT_EQ(chmod("profile/Anna/sub/a.dat", 0400), 0);
    // Unlinking needs write permission on the folder, not on the file, so b.dat can't go until
    // deeper itself has been made writable.
    ASSERT_EQ(chmod("profile/Anna/sub/deeper", 0500), 0); // a read-only folder with a file in it
    // The target is absolute because a relative one would be resolved from the link's own folder,
    // profile/Anna.
    fs::create_directory_symlink(fs::absolute("outside"), "profile/Anna/linkdir");
    fs::create_symlink(fs::absolute("outside/keep.txt"), "profile/Anna/linkfile");
    fs::create_symlink("nowhere", "profile/Anna/dangling");

    EXPECT_EQ(DeleteTree("profile\\Anna"), 1);
    // symlink_status looks at the entry itself, while exists on the plain path follows a link and
    // reports a dangling one as missing.
    EXPECT_FALSE(fs::exists(fs::symlink_status("profile/Anna")));
    EXPECT_TRUE(fs::is_directory("profile"));
    EXPECT_EQ(ScratchFolder::ReadBytes("outside/keep.txt"), "keep");
    EXPECT_EQ(ScratchFolder::ReadBytes("outside/inner/keep2.txt"), "keep");
    struct stat st;
    ASSERT_EQ(stat("outside/keep.txt", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}

TEST(DeleteTreeTest, EmptyReadOnlyAndLinkFolders)
{
    ScratchFolder folder("tree_simple");
    fs::create_directory("empty");
    EXPECT_EQ(DeleteTree("empty"), 1);
    EXPECT_FALSE(fs::exists("empty"));

    fs::create_directory("locked");
    ScratchFolder::WriteBytes("locked/f", "f");
    // Here the folder named in the call is itself read-only, not just one further down.
    ASSERT_EQ(chmod("locked", 0500), 0);
    EXPECT_EQ(DeleteTree("locked"), 1);
    EXPECT_FALSE(fs::exists("locked"));

    // A link given as the folder: the link goes, its target stays whole.
    fs::create_directory("target");
    ScratchFolder::WriteBytes("target/t", "t");
    fs::create_directory_symlink(fs::absolute("target"), "link");
    EXPECT_EQ(DeleteTree("link"), 1);
    EXPECT_FALSE(fs::exists(fs::symlink_status("link")));
    EXPECT_EQ(ScratchFolder::ReadBytes("target/t"), "t");

    // Found without regard to case, as every game path.
    fs::create_directory("Mixed");
    EXPECT_EQ(DeleteTree("MIXED"), 1);
    EXPECT_FALSE(fs::exists("Mixed"));
}

TEST(DeleteTreeTest, RefusesNamesThatReachBeyondTheFolder)
{
    ScratchFolder folder("tree_refused");
    fs::create_directories("profile/p");
    ScratchFolder::WriteBytes("profile/p/f", "f");
    ScratchFolder::WriteBytes("file.txt", "f");
    // These names mean the current folder, a parent, or a folder spelled with a trailing separator
    // or dot; "profile\\p\\.." would resolve to profile. The last two are no folder at all.
    for (const char* pszName : {"", ".", "..", "profile\\", "profile/", "profile\\p\\..", "profile\\.", "missing",
                                "file.txt"})
    {
        SCOPED_TRACE(pszName);
        EXPECT_EQ(DeleteTree(pszName), 0);
    }
    EXPECT_EQ(DeleteTree(nullptr), 0);
    EXPECT_EQ(ScratchFolder::ReadBytes("profile/p/f"), "f");
    EXPECT_EQ(ScratchFolder::ReadBytes("file.txt"), "f");
}

TEST(FileOwnershipTest, GrantGivesTheOwnerReadAndWriteAndNobodyElse)
{
    ScratchFolder folder("ownership");
    ScratchFolder::WriteBytes("replay.RP", "r");
    ASSERT_EQ(chmod("replay.RP", 0444), 0);
    fs::create_directory("dir");
    ASSERT_EQ(chmod("dir", 0555), 0);
    EXPECT_EQ(TakeOwnership("replay.RP"), 1);
    EXPECT_EQ(GrantAccess("replay.RP", "everyone", GENERIC_ALL_ACCESS), 1);
    // The folder is found as "DIR" though it was made as "dir". It ends as 0700, not 0600, since
    // without the execute bit its owner could not reach the entries inside.
    EXPECT_EQ(GrantAccess("DIR", "everyone", GENERIC_ALL_ACCESS), 1);
    struct stat st;
    ASSERT_EQ(stat("replay.RP", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat("dir", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A link is never changed, so its target outside keeps its permissions.
    ScratchFolder::WriteBytes("target.txt", "t");
    ASSERT_EQ(chmod("target.txt", 0444), 0);
    fs::create_symlink(fs::absolute("target.txt"), "link.RP");
    EXPECT_EQ(TakeOwnership("link.RP"), 0);
    EXPECT_EQ(GrantAccess("link.RP", "everyone", GENERIC_ALL_ACCESS), 0);
    // A chmod on the link's path would follow it and show here as a changed mode.
    ASSERT_EQ(stat("target.txt", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);

    EXPECT_EQ(TakeOwnership("missing"), 0);
    EXPECT_EQ(GrantAccess("missing", "everyone", GENERIC_ALL_ACCESS), 0);
    EXPECT_EQ(SetPrivilege(nullptr, "SeTakeOwnershipPrivilege", 0), 1);
}
