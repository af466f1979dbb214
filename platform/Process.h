#pragma once

#include <string>

// One running game per user and working folder: an advisory lock on a file
// under $XDG_RUNTIME_DIR (else /tmp) named from the user id and a hash of the
// working folder. 1 when this process holds it (or no lock file could be
// made: the game then runs unguarded, logged), 0 when another instance does.
int Platform_AcquireInstanceLock();
void Platform_ReleaseInstanceLock();
// The lock file for the current user and working folder.
std::string Platform_InstanceLockPath();

// SIGINT and SIGTERM only set a flag; the event queue turns it into a quit,
// so the game ends through its normal shut-down.
void Platform_InstallQuitSignals();
int Platform_QuitSignalled();
