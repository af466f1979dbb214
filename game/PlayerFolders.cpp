#include "game/PlayerFolders.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/GameMode.h"

namespace
{
// Characters no folder name may hold on any system the game's folders may
// be copied to.
const char FORBIDDEN_CHARACTERS[] = "\\/:*?\"<>|";

// Folders at the top of the working folder that the game writes into.
const char* const TOP_FOLDERS[] = {".", "data", "Replay", PROFILE_FOLDER};

const int MODE_FOLDER_IDS[] = {MODE_DIRECTORY_HOF, GAME_MODE_CLASSIC, GAME_MODE_RELAX, GAME_MODE_SHORTGAME};
}

int IsPlainFolderName(const String& strName)
{
    if (strName.IsEmpty() || strName.GetLength() > MAX_PLAIN_NAME_LENGTH || strName == "." || strName == "..")
        return 0;
    for (int i = 0; i < strName.GetLength(); ++i)
    {
        const char c = strName.GetAt(i);
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            return 0;
        for (const char* p = FORBIDDEN_CHARACTERS; *p; ++p)
        {
            if (c == *p)
                return 0;
        }
    }
    // Thai letters take three bytes on disk; a byte with no letter there has no name at all.
    std::string strDisk;
    if (!Platform_GameToUtf8(strName.GetBuffer(), strDisk))
        return 0;
    return strDisk.size() <= PLATFORM_MAX_NAME_BYTES ? 1 : 0;
}

int IsPlayerName(const String& strName)
{
    if (!IsPlainFolderName(strName) || strName.GetAt(0) == '.')
        return 0;
    return strName.GetUpper() == String(LAST_PLAYER_FILE_NAME).GetUpper() ? 0 : 1;
}

String GetPlayerFolder(const String& strName) { return String(PROFILE_FOLDER) + "\\" + strName; }

const char* GetModeFolderName(int nMode)
{
    switch (nMode)
    {
    case MODE_DIRECTORY_HOF:
        return "HOF\\";
    case GAME_MODE_CLASSIC:
        return "Classic_Mode\\";
    case GAME_MODE_RELAX:
        return "Relax_Mode\\";
    case GAME_MODE_SHORTGAME:
        return "ShortGame_Mode\\";
    default:
        return nullptr;
    }
}

int ListPlayers(StringArray& names)
{
    names.Clear();
    std::vector<PlatformFileEntry> entries;
    if (!Platform_ListFolder(PROFILE_FOLDER, entries))
    {
        Log("Can't Find Save Data Directory");
        return 0;
    }
    // The listing comes sorted by upper-cased name. A folder the game could
    // not have made under that name is no player: choosing it would put the
    // player's saves elsewhere.
    for (const PlatformFileEntry& e : entries)
    {
        const String strName(e.m_strName.c_str());
        if (e.m_bFolder && !e.m_bLink && !e.m_bReadOnly && !e.m_bHidden && IsPlayerName(strName))
            names.Add(strName);
    }
    return 1;
}

void RemoveStaleTemporaries()
{
    for (const char* pszFolder : TOP_FOLDERS)
        Platform_RemoveStaleTemporaries(pszFolder);
    // No "profile" yet is the first start, which the title screen reports.
    StringArray players;
    if (!Platform_IsFolder(PROFILE_FOLDER) || !ListPlayers(players))
        return;
    for (int i = 0; i < players.GetCount(); ++i)
    {
        const String strFolder = GetPlayerFolder(players[i]);
        Platform_RemoveStaleTemporaries(strFolder.GetBuffer());
        for (const int nMode : MODE_FOLDER_IDS)
            Platform_RemoveStaleTemporaries((strFolder + "\\" + GetModeFolderName(nMode)).GetBuffer());
    }
}
