#include "platform/Process.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// The runtime folder the test gives the game, put back afterwards.
class RuntimeFolder
{
public:
    explicit RuntimeFolder(const char* pszValue)
    {
        const char* pszOld = std::getenv("XDG_RUNTIME_DIR");
        m_bHad = pszOld != nullptr;
        if (m_bHad)
            m_strOld = pszOld;
        if (pszValue)
            setenv("XDG_RUNTIME_DIR", pszValue, 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    ~RuntimeFolder()
    {
        if (m_bHad)
            setenv("XDG_RUNTIME_DIR", m_strOld.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }

private:
    bool m_bHad;
    std::string m_strOld;
};

// Another game started in the same folder: a process forked before this one
// takes the lock, which tries once it is told to and exits with the result.
class SecondStart
{
public:
    SecondStart()
    {
        if (pipe(m_aPipe) != 0)
            return;
        m_nPid = fork();
        if (m_nPid == 0)
        {
            close(m_aPipe[1]);
            char c = 0;
            const int bGo = read(m_aPipe[0], &c, 1) == 1;
            _exit(bGo ? Platform_AcquireInstanceLock() : 2);
        }
        close(m_aPipe[0]);
    }
    // 1 when the second start got the lock, 0 when it ended at once.
    int Result()
    {
        if (m_nPid <= 0)
            return -1;
        const char c = 1;
        if (write(m_aPipe[1], &c, 1) != 1)
            return -1;
        close(m_aPipe[1]);
        int nStatus = 0;
        if (waitpid(m_nPid, &nStatus, 0) != m_nPid || !WIFEXITED(nStatus))
            return -1;
        return WEXITSTATUS(nStatus);
    }

private:
    int m_aPipe[2] = {-1, -1};
    pid_t m_nPid = -1;
};

int CountEntries(const fs::path& folder)
{
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder))
    {
        (void)entry;
        ++n;
    }
    return n;
}
}

TEST(InstanceLock, TheLockIsInThePrivateRuntimeFolderOrTheWorkingFolder)
{
    ScratchFolder folder("lock_where");
    const fs::path here = fs::current_path();
    fs::create_directory("run");
    chmod("run", 0700);
    fs::create_directory("shared");
    chmod("shared", 01777);
    {
        RuntimeFolder runtime((here / "run").c_str());
        const std::string strPath = Platform_InstanceLockPath();
        EXPECT_EQ(fs::path(strPath).parent_path(), here / "run");
        // One folder, one lock, whatever the way to it.
        fs::create_directory_symlink(here, "again");
        const fs::path again = here / "again";
        fs::current_path(again);
        EXPECT_EQ(Platform_InstanceLockPath(), strPath);
        fs::current_path(here);
    }
    // Anything but the user's own closed folder leaves the working folder itself.
    for (const std::string& strValue : {(here / "shared").string(), std::string("run"), (here / "missing").string()})
    {
        RuntimeFolder runtime(strValue.c_str());
        EXPECT_EQ(Platform_InstanceLockPath(), "") << strValue;
    }
    RuntimeFolder none(nullptr);
    EXPECT_EQ(Platform_InstanceLockPath(), "");
}

TEST(InstanceLock, OneGamePerFolderWithTheRuntimeFolderOrWithout)
{
    ScratchFolder folder("lock_one");
    const fs::path here = fs::current_path();
    fs::create_directory("run");
    chmod("run", 0700);
    fs::create_directory("shared");
    chmod("shared", 01777);
    for (const std::string& strRuntime : {(here / "run").string(), (here / "shared").string()})
    {
        SCOPED_TRACE(strRuntime);
        RuntimeFolder runtime(strRuntime.c_str());
        SecondStart second;
        ASSERT_EQ(Platform_AcquireInstanceLock(), 1);
        EXPECT_EQ(second.Result(), 0);
        Platform_ReleaseInstanceLock();
        SecondStart after;
        EXPECT_EQ(after.Result(), 1);
    }
    // Nothing was left in the folder others share.
    EXPECT_EQ(CountEntries(here / "shared"), 0);
}

// The lock is no file that another user can make or hold first.
TEST(InstanceLock, ALockFileOfAnotherUserNeitherBlocksNorOpensTheFolder)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can make a file of another user";
    const uid_t nOther = 65534;
    ScratchFolder folder("lock_other_user");
    const fs::path here = fs::current_path();
    fs::create_directory("run");
    chmod("run", 0700);
    RuntimeFolder runtime((here / "run").c_str());
    const std::string strPath = Platform_InstanceLockPath();
    ASSERT_FALSE(strPath.empty());
    // Made beforehand by the other user, open to all, and held.
    const int fd = open(strPath.c_str(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(fd, 0);
    fchmod(fd, 0666);
    ASSERT_EQ(fchown(fd, nOther, nOther), 0);
    close(fd);
    int aReady[2];
    ASSERT_EQ(pipe(aReady), 0);
    const pid_t nHolder = fork();
    ASSERT_GE(nHolder, 0);
    if (nHolder == 0)
    {
        close(aReady[0]);
        const int nFd = open(strPath.c_str(), O_RDWR);
        const char c = nFd >= 0 && flock(nFd, LOCK_EX | LOCK_NB) == 0 ? 1 : 0;
        if (write(aReady[1], &c, 1) != 1)
            _exit(1);
        pause();
        _exit(0);
    }
    close(aReady[1]);
    char c = 0;
    ASSERT_EQ(read(aReady[0], &c, 1), 1);
    EXPECT_EQ(c, 1) << "the other user's file is held";

    // This user's game still starts, and a second one in the folder still ends at once.
    SecondStart second;
    EXPECT_EQ(Platform_AcquireInstanceLock(), 1);
    EXPECT_EQ(second.Result(), 0);
    Platform_ReleaseInstanceLock();

    kill(nHolder, SIGKILL);
    waitpid(nHolder, nullptr, 0);
    close(aReady[0]);
}
