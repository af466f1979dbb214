#pragma once

#include <string>

// One running game per user and working folder: an advisory lock that only
// this user can hold, on a file in the user's own $XDG_RUNTIME_DIR named
// after the working folder, or, without a private runtime folder, on the
// working folder itself. 1 when this process holds it (or nothing could be
// locked: the game then runs unguarded, logged), 0 when another instance does.
int Platform_AcquireInstanceLock();
void Platform_ReleaseInstanceLock();
// The lock file for the current working folder; empty when the folder itself is locked.
std::string Platform_InstanceLockPath();

// SIGINT and SIGTERM only set a flag; the event queue turns it into a quit,
// so the game ends through its normal shut-down.
void Platform_InstallQuitSignals();
int Platform_QuitSignalled();
