#include "game/GameShareData.h"

#include "platform/Files.h"

GameShareData::GameShareData() : m_vCursor(0.0f, 0.0f) {}

GameShareData::~GameShareData() { m_strReplayFile.Empty(); }

String GameShareData::GetModeDirectory(int nMode)
{
    const char* pszFolder = nullptr;
    switch (nMode)
    {
    case MODE_DIRECTORY_HOF:
        pszFolder = "HOF\\";
        break;
    case GAME_MODE_CLASSIC:
        pszFolder = "Classic_Mode\\";
        break;
    case GAME_MODE_RELAX:
        pszFolder = "Relax_Mode\\";
        break;
    case GAME_MODE_SHORTGAME:
        pszFolder = "ShortGame_Mode\\";
        break;
    default:
        break;
    }
    String strPath = GetProfilePath();
    if (pszFolder)
    {
        if (!strPath.IsEmpty() && strPath.GetAt(strPath.GetLength() - 1) != '\\')
            strPath += "\\";
        strPath += pszFolder;
    }
    // An existing folder or a missing parent is no error here: later writes
    // into a folder that could not be made fail quietly.
    if (!strPath.IsEmpty())
        Platform_CreateFolder(strPath.GetBuffer());
    return strPath;
}
