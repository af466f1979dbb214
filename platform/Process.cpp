#include "platform/Process.h"

#include <SDL.h>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PlatformLog.h"

namespace
{
volatile std::sig_atomic_t g_bQuitSignal = 0;
int g_nLockFd = -1;

void OnQuitSignal(int) { g_bQuitSignal = 1; }

// FNV-1a: stable across builds, so every build of the game finds the same lock.
uint64_t HashText(const char* psz)
{
    uint64_t nHash = 14695981039346656037ull;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(psz); *p; ++p)
    {
        nHash ^= *p;
        nHash *= 1099511628211ull;
    }
    return nHash;
}

std::string LockFolder()
{
    const char* pszRuntime = std::getenv("XDG_RUNTIME_DIR");
    // Only an absolute folder that exists; anything else falls back to /tmp.
    if (pszRuntime && pszRuntime[0] == '/')
    {
        struct stat st;
        if (stat(pszRuntime, &st) == 0 && S_ISDIR(st.st_mode))
            return pszRuntime;
    }
    return "/tmp";
}
}

std::string Platform_InstanceLockPath()
{
    char szCwd[PATH_MAX];
    if (!getcwd(szCwd, sizeof(szCwd)))
        std::strcpy(szCwd, ".");
    char szName[96];
    std::snprintf(szName, sizeof(szName), "/vuzizidu-%u-%016llx.lock", static_cast<unsigned>(getuid()),
                  static_cast<unsigned long long>(HashText(szCwd)));
    return LockFolder() + szName;
}

int Platform_AcquireInstanceLock()
{
    if (g_nLockFd >= 0)
        return 1;
    const std::string strPath = Platform_InstanceLockPath();
    // No link is followed: in a shared /tmp another user may plant one.
    const int nFd = open(strPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (nFd < 0)
    {
        Platform_LogF("Error : cannot open the instance lock %s (%s)", strPath.c_str(), std::strerror(errno));
        return 1;
    }
    struct stat st;
    if (fstat(nFd, &st) != 0 || st.st_uid != getuid() || !S_ISREG(st.st_mode))
    {
        Platform_LogF("Error : the instance lock %s is not a file of this user", strPath.c_str());
        close(nFd);
        return 1;
    }
    if (flock(nFd, LOCK_EX | LOCK_NB) != 0)
    {
        const int nErr = errno;
        close(nFd);
        if (nErr == EWOULDBLOCK)
            return 0;
        Platform_LogF("Error : cannot lock %s (%s)", strPath.c_str(), std::strerror(nErr));
        return 1;
    }
    g_nLockFd = nFd;
    return 1;
}

void Platform_ReleaseInstanceLock()
{
    if (g_nLockFd < 0)
        return;
    // The file stays: removing it would let a third start lock a fresh file
    // while a second still holds the old one.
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
