#include "game/GameShareData.h"

#include "game/PlayerFolders.h"
#include "platform/Files.h"

GameShareData::GameShareData() : m_vCursor(0.0f, 0.0f) {}

GameShareData::~GameShareData() { m_strReplayFile.Empty(); }

String GameShareData::GetModeDirectory(int nMode)
{
    const char* pszFolder = GetModeFolderName(nMode);
    const String strProfile = GetProfilePath();
    String strPath = strProfile;
    if (pszFolder)
    {
        if (!strPath.IsEmpty() && strPath.GetAt(strPath.GetLength() - 1) != '\\')
            strPath += "\\";
        strPath += pszFolder;
    }
    // Without a player nothing is made: the modes' folders belong inside a
    // player's folder, never beside "profile". An existing folder or a
    // missing parent is no error here: later writes into a folder that could
    // not be made fail quietly.
    if (!strProfile.IsEmpty())
        Platform_CreateFolder(strPath.GetBuffer());
    return strPath;
}
