/*
 * Builds the sorted replay list from a folder and turns names into paths and back into row texts.
 * Scan filters the listing and hands each accepted path to AddFile, which reads the records and
 * enters one ReplayEntry in both the array and the index. The array owns the entries and the index
 * only points at them, so both must change together. Pointers from GetEntry end with the next
 * Clear or Scan.
 */
#include "game/ReplayList.h"

#include <vector>

#include "engine/core/FileOwnership.h"
#include "engine/core/Log.h"
#include "game/PlayerFolders.h"
#include "platform/Files.h"

namespace
{
// The length of EXTENSION, its dot included; the two must agree.
const int EXTENSION_LENGTH = 3;

int EndsWithExtension(const String& strName)
{
    const int n = strName.GetLength();
    return n >= EXTENSION_LENGTH && strName.Right(EXTENSION_LENGTH).GetUpper() == ReplayList::EXTENSION;
}
}

ReplayList::ReplayList() {}

ReplayList::~ReplayList() { Clear(); }

int ReplayList::Clear()
{
    for (int i = 0; i < m_aReplays.GetCount(); ++i)
        delete m_aReplays[i];
    m_aReplays.Clear();
    // The index still points at the entries just deleted, so it must be emptied too.
    m_Index.Clear();
    return 1;
}

const ReplayEntry* ReplayList::GetEntry(int i) const
{
    return i >= 0 && i < m_aReplays.GetCount() ? m_aReplays[i] : nullptr;
}

int ReplayList::IsListed(const String& strPath) const { return m_Index.Find(strPath.GetUpper()) != nullptr; }

int ReplayList::Scan()
{
    Clear();
    std::vector<PlatformFileEntry> entries;
    if (!Platform_ListFolder(FOLDER, entries))
        return 0;
    int nTaken = 0;
    for (const PlatformFileEntry& e : entries)
    {
        // Only the game's own kind of file; a link is never followed.
        const String strName(e.m_strName.c_str());
        if (e.m_bFolder || e.m_bLink || !EndsWithExtension(strName))
            continue;
        // Counts files that passed the filter, including those AddFile then refuses, so unreadable
        // files use up places as well.
        if (nTaken >= MAX_LISTED)
        {
            LogF("Error : the replay folder holds more than %d replays; the rest are not listed", MAX_LISTED);
            break;
        }
        ++nTaken;
        const String strPath = String(FOLDER) + "\\" + strName;
        // Saved replays stay the user's to replace and delete, and no one
        // else's to read or write.
        if (e.m_bReadOnly)
            Platform_SetReadOnly(strPath.GetBuffer(), 0);
        TakeOwnership(strPath.GetBuffer());
        GrantAccess(strPath.GetBuffer(), "everyone", GENERIC_ALL_ACCESS);
        AddFile(strPath);
    }
    return 1;
}

int ReplayList::AddFile(const String& strPath)
{
    // Upper-cased, so "Replay\a.rp" and "REPLAY\A.RP" share one key and the second is refused
    // before its file is opened.
    const String strKey = strPath.GetUpper();
    if (m_Index.Find(strKey))
        return 0;
    ReplayEntry* pEntry = new ReplayEntry;
    pEntry->m_strPath = strPath;
    if (!ReadStageRecordsFromFile(strPath, pEntry->m_aRecords))
    {
        // Logged by the reader; such a file is not offered.
        delete pEntry;
        return 0;
    }
    // Binary search for the first entry whose path is greater. With A, C, E listed and D new, the
    // middle C moves nLow to 2, then E moves nHigh to 2, and D goes in at 2.
    int nLow = 0;
    int nHigh = m_aReplays.GetCount();
    while (nLow < nHigh)
    {
        const int nMid = nLow + (nHigh - nLow) / 2;
        if (strPath < m_aReplays[nMid]->m_strPath)
            nHigh = nMid;
        else
            nLow = nMid + 1;
    }
    m_aReplays.InsertAt(nLow, pEntry);
    m_Index.Insert(strKey, pEntry);
    return 1;
}

String ReplayList::GetRowText(const ReplayEntry& entry)
{
    // sizeof counts the closing NUL, so this is 8 - 1 = 7. "Replay\a.RP" gives "a.RP", and the row
    // shows "a".
    const int nFolder = static_cast<int>(sizeof("Replay\\")) - 1;
    const String strName = entry.m_strPath.Mid(nFolder, entry.m_strPath.GetLength() - nFolder);
    return strName.GetLength() < EXTENSION_LENGTH ? strName : strName.Left(strName.GetLength() - EXTENSION_LENGTH);
}

String ReplayList::GetPathOfName(const String& strName)
{
    // "my.rp" is "MY.RP": the extension is not doubled.
    const String strFile = EndsWithExtension(strName) ? strName.GetUpper() : strName + EXTENSION;
    // The stem is checked by itself because ".RP" passes as a file name while its stem is empty;
    // an empty name arrives here as ".RP" too.
    const String strStem = strFile.Left(strFile.GetLength() - EXTENSION_LENGTH);
    if (!IsPlainFolderName(strStem) || !IsPlainFolderName(strFile))
        return String();
    return String(EndsWithExtension(strName) ? "REPLAY" : FOLDER) + "\\" + strFile;
}
