/*
 * Hands ownership, access and folder deletion to the platform layer and logs what fails with its
 * error number. DeleteTree checks the folder name before anything is removed.
 */
#include "engine/core/FileOwnership.h"

#include "engine/core/Log.h"
#include "platform/Files.h"

#include <cstring>

namespace
{
// Given to Platform_DeleteTree as its error callback, so the parameters must keep the form
// expected there.
void LogTreeError(const char* pszWhat, const char* pszDiskPath, int nError)
{
    LogF("Error : Can't %s %s No : %d", pszWhat, pszDiskPath, nError);
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Names that would reach beyond the folder meant: empty, "." or "..", or ending in a separator.
bool IsRefusedFolderName(const char* pszFolder)
{
    if (!pszFolder || !*pszFolder)
        return true;
    const size_t nLength = std::strlen(pszFolder);
    if (IsSeparator(pszFolder[nLength - 1]))
        return true;
    // Walks back to just behind the last separator. "a\.." leaves "..", which is refused, while
    // "a..b" is compared whole and passes.
    size_t nStart = nLength;
    while (nStart > 0 && !IsSeparator(pszFolder[nStart - 1]))
        --nStart;
    const char* pszLast = pszFolder + nStart;
    return std::strcmp(pszLast, ".") == 0 || std::strcmp(pszLast, "..") == 0;
}
}

int SetPrivilege(void* /*pToken*/, const char* /*pszName*/, int /*bDisableAll*/) { return 1; }

int TakeOwnership(const char* pszPath)
{
    int nError = 0;
    if (Platform_TakeOwnership(pszPath, nError))
        return 1;
    // A null path is logged as empty text, since "%s" must not be given a null pointer.
    LogF("Error : Can't take ownership of %s No : %d", pszPath ? pszPath : "", nError);
    return 0;
}

int GrantAccess(const char* pszPath, const char* /*pszAccount*/, unsigned int /*nAccessMask*/)
{
    int nError = 0;
    if (Platform_GrantOwnerAccess(pszPath, nError))
        return 1;
    LogF("Error : Can't grant access to %s No : %d", pszPath ? pszPath : "", nError);
    return 0;
}

int DeleteTree(const char* pszFolder)
{
    if (IsRefusedFolderName(pszFolder))
    {
        LogF("Error : Refused to delete the folder \"%s\"", pszFolder ? pszFolder : "");
        return 0;
    }
    return Platform_DeleteTree(pszFolder, LogTreeError);
}
