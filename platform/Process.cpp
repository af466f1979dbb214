#include "platform/Process.h"

#include <SDL.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PlatformLog.h"

namespace
{
volatile std::sig_atomic_t g_bQuitSignal = 0;
int g_nLockFd = -1;

void OnQuitSignal(int) { g_bQuitSignal = 1; }

// The user's own runtime folder, when it is one: absolute, a real folder of
// this user that no one else may enter. Empty otherwise.
std::string PrivateRuntimeFolder()
{
    const char* pszRuntime = std::getenv("XDG_RUNTIME_DIR");
    if (!pszRuntime || pszRuntime[0] != '/')
        return std::string();
    struct stat st;
    if (lstat(pszRuntime, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0)
        return std::string();
    return pszRuntime;
}

// A lock file of this user in the runtime folder; -1 when there is none to use.
int OpenRuntimeLock(const std::string& strPath)
{
    if (strPath.empty())
        return -1;
    // No link is followed, and only a regular file of this user will do.
    const int nFd = open(strPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (nFd < 0)
    {
        Platform_LogF("Error : cannot open the instance lock %s (%s)", strPath.c_str(), std::strerror(errno));
        return -1;
    }
    struct stat st;
    if (fstat(nFd, &st) != 0 || st.st_uid != getuid() || !S_ISREG(st.st_mode))
    {
        Platform_LogF("Error : the instance lock %s is not a file of this user", strPath.c_str());
        close(nFd);
        return -1;
    }
    return nFd;
}
}

std::string Platform_InstanceLockPath()
{
    const std::string strRuntime = PrivateRuntimeFolder();
    struct stat st;
    if (strRuntime.empty() || stat(".", &st) != 0)
        return std::string();
    // The folder itself, not the way to it: every path to one folder finds one lock.
    char szName[96];
    std::snprintf(szName, sizeof(szName), "/vuzizidu-%llx-%llx.lock", static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    return strRuntime + szName;
}

int Platform_AcquireInstanceLock()
{
    if (g_nLockFd >= 0)
        return 1;
    // A file in the user's own runtime folder, else the working folder
    // itself: nothing is ever left in a folder that other users share.
    int nFd = OpenRuntimeLock(Platform_InstanceLockPath());
    const char* pszWhat = "the instance lock";
    if (nFd < 0)
    {
        nFd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        pszWhat = "the working folder";
    }
    if (nFd < 0)
    {
        Platform_LogF("Error : cannot open %s (%s)", pszWhat, std::strerror(errno));
        return 1;
    }
    if (flock(nFd, LOCK_EX | LOCK_NB) != 0)
    {
        const int nErr = errno;
        close(nFd);
        if (nErr == EWOULDBLOCK)
            return 0;
        Platform_LogF("Error : cannot lock %s (%s)", pszWhat, std::strerror(nErr));
        return 1;
    }
    g_nLockFd = nFd;
    return 1;
}

void Platform_ReleaseInstanceLock()
{
    if (g_nLockFd < 0)
        return;
    // A lock file stays: removing it would let a third start lock a fresh
    // file while a second still holds the old one. The runtime folder is the
    // user's own and goes at log-out.
    flock(g_nLockFd, LOCK_UN);
    close(g_nLockFd);
    g_nLockFd = -1;
}

void Platform_InstallQuitSignals()
{
    // SDL would turn the signals into its own quit event only while video runs.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

int Platform_QuitSignalled() { return g_bQuitSignal ? 1 : 0; }
