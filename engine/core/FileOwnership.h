#pragma once

// Saved files may have been left with permissions that keep the current user
// from replacing or deleting them. On Linux the game only makes sure that the
// current user can read and write them; it never grants group or world
// access. Failures are logged ("Error : ..."), never shown in a message box.
// Paths are the game's own (TIS-620, "\" separators).

// Linux has no per-process privileges to adjust: always 1.
int SetPrivilege(void* pToken, const char* pszName, int bDisableAll);
// 1 when the current user owns the file or folder (a link is never changed).
int TakeOwnership(const char* pszPath);
// Gives the owner read and write access (and search on a folder) and takes
// group and world access away; pszAccount and nAccessMask are not used.
int GrantAccess(const char* pszPath, const char* pszAccount, unsigned int nAccessMask);
// Removes a folder with everything in it; 1 when the folder itself was removed.
// Links are removed, never followed. Refuses an empty name, "." or ".." (also
// as the last component) and a name ending in a separator.
int DeleteTree(const char* pszFolder);

// The mask the game passes to GrantAccess.
const unsigned int GENERIC_ALL_ACCESS = 0x10000000u;
