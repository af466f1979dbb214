#pragma once

#include "engine/core/String.h"
#include "engine/core/StringArray.h"
#include "platform/Files.h"

// The players' folders: "profile" holds one folder per player, named by the
// player, and beside them "nplay.dat", the last player's name. Every road
// that turns a name into a player (adding, renaming, listing, reading
// "nplay.dat") goes through IsPlayerName, so a name the game takes on one
// road it takes on all of them.

inline constexpr char PROFILE_FOLDER[] = "profile";
inline constexpr char LAST_PLAYER_FILE[] = "profile\\nplay.dat";
// The file's own name, which no player may take.
inline constexpr char LAST_PLAYER_FILE_NAME[] = "nplay.dat";

// The longest name, in the game's bytes, that IsPlainFolderName can accept:
// no character is shorter on disk than in the game.
const int MAX_PLAIN_NAME_LENGTH = static_cast<int>(PLATFORM_MAX_NAME_BYTES);

// A name the player types that becomes one file or folder name inside its
// folder: not empty, not "." or "..", no control character and none of
// \ / : * ? " < > |, and at most MAX_PLAIN_NAME_LENGTH bytes once converted
// for the disk. A file's name is checked whole, with its extension.
int IsPlainFolderName(const String& strName);

// A player's name: a plain folder name that is not hidden (no leading ".")
// and is not the name of the file kept beside the players' folders, in any
// letter case.
int IsPlayerName(const String& strName);

// "profile\" + name.
String GetPlayerFolder(const String& strName);

// The folder inside a player's folder for a GameMode or MODE_DIRECTORY_HOF,
// with its final "\" ("Classic_Mode\"); null for any other value.
const char* GetModeFolderName(int nMode);

// The players' folders in "profile", in listing order: real folders (no
// link), neither read-only nor hidden, whose names pass IsPlayerName. 0 when
// "profile" cannot be listed (logged), else 1, with or without players.
int ListPlayers(StringArray& names);

// Removes what interrupted saves left in every folder the game writes: the
// working folder, "data", "Replay", "profile", each player's folder and its
// mode folders. Only to be called while this game holds its folder.
void RemoveStaleTemporaries();
