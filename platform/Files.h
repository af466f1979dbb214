#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// The game's file layer. Paths are the game's own: TIS-620 text with "\" (or
// "/") separators, relative to the working folder unless they start with "/".
// At the disk boundary they become UTF-8 with "/", and each component is
// matched exactly first, then without regard to case (the first match in byte
// order wins). Results are 1 for success, 0 for failure.

// The disk path (UTF-8, "/") a game path resolves to; empty when the path
// holds a character that has no name on disk.
std::string Platform_ResolvePath(const char* pszPath);

// The longest file or folder name, in bytes on disk, that every file system
// the game may run on takes: eCryptfs's 143 (most others take 255).
const size_t PLATFORM_MAX_NAME_BYTES = 143;

// One entry of a folder listing. m_strName is in the game's code page.
struct PlatformFileEntry
{
    std::string m_strName;
    int m_bFolder;   // a real folder (a link to one is not)
    int m_bLink;     // a symbolic link
    int m_bReadOnly; // the owner may not write it
    int m_bHidden;   // the name starts with "."
};

// Lists a folder without "." and "..", sorted by upper-cased name, then by
// bytes. Names that have no form in the game's code page are left out.
// 0 when the folder cannot be listed.
int Platform_ListFolder(const char* pszFolder, std::vector<PlatformFileEntry>& entries);

int Platform_Exists(const char* pszPath);   // anything, a link included
int Platform_IsFolder(const char* pszPath); // a real folder, not a link
int Platform_IsFile(const char* pszPath);   // a regular file, not a link

// One level, owner access only; 0 when it exists already or cannot be made.
int Platform_CreateFolder(const char* pszPath);
// A regular file or a link; never a folder.
int Platform_DeleteFile(const char* pszPath);
// An empty folder.
int Platform_RemoveFolder(const char* pszPath);
// Never replaces an existing file or folder.
int Platform_Rename(const char* pszOld, const char* pszNew);
// Copies through a temporary file; with bFailIfExists an existing target
// fails and is left alone, else it is replaced.
int Platform_CopyFile(const char* pszFrom, const char* pszTo, int bFailIfExists);

// Read-only means the owner may not write; a link is never changed.
int Platform_IsReadOnly(const char* pszPath);
int Platform_SetReadOnly(const char* pszPath, int bReadOnly);

// Opens a regular file for reading, with the runtime library's buffering off.
// Null when missing, unreadable or not a regular file (a folder, a pipe).
std::FILE* Platform_OpenRead(const char* pszPath);

// A file being written. Without appending, the bytes go to a temporary file
// in the target's folder, renamed over the target at a successful end; with
// appending, to the file itself (created when missing, its folder never is).
// Files are created readable and writable by the owner only.
struct PlatformWriteFile
{
    std::FILE* m_pFile = nullptr;
    std::string m_strTarget; // disk path
    std::string m_strTemp;   // disk path of the temporary, empty when appending
};

// A new temporary first removes those that an interrupted write of the same
// target left behind.
int Platform_BeginWrite(const char* pszPath, int bAppend, PlatformWriteFile& file);
// bCommit 1: flush, close and put the file in place; 1 when everything
// written reached the disk. bCommit 0: close and drop the temporary. Either
// way the file is closed afterwards.
int Platform_EndWrite(PlatformWriteFile& file, int bCommit);

// Removes the temporaries that interrupted writes left in a folder (only
// this user's regular files named as our temporaries are); 0 when it is no
// folder.
int Platform_RemoveStaleTemporaries(const char* pszFolder);

// The length of an open file, taken without moving it; -1 on failure.
long long Platform_FileLength(std::FILE* pFile);

// Makes the current user the owner (succeeds at once when it already is).
// A link is never changed. nError receives errno on failure.
int Platform_TakeOwnership(const char* pszPath, int& nError);
// Owner read and write (and search on a folder); group and world get nothing.
// A link is never changed. nError receives errno on failure.
int Platform_GrantOwnerAccess(const char* pszPath, int& nError);

// Called for each step of a folder deletion that fails: what failed, the disk
// path and errno. The deletion goes on.
typedef void (*PlatformTreeErrorFn)(const char* pszWhat, const char* pszDiskPath, int nError);
// Removes a folder and everything in it without following links: a link is
// removed and its target left alone. Each entry is made the user's and
// writable first. A link given as the folder is itself removed. 1 when the
// folder itself is gone; 0 (without a report) when it does not exist.
int Platform_DeleteTree(const char* pszFolder, PlatformTreeErrorFn pfnError);

// Game text (TIS-620) to UTF-8 and back; 0 when a character has no form in the other.
int Platform_GameToUtf8(const std::string& strGame, std::string& strUtf8);
int Platform_Utf8ToGame(const std::string& strUtf8, std::string& strGame);
