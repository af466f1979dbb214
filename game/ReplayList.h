#pragma once

#include "engine/core/Array.h"
#include "engine/core/String.h"
#include "game/NameIndex.h"
#include "game/ReplayEntry.h"

// The saved replays of the "Replay" folder, as the stage result and the
// replay list show them: the entries in ascending order of path and their
// index by upper-cased path. The folder is one the user writes to: only
// regular files named "*.RP" are listed, at most MAX_LISTED of them, and of
// each only its two records are read.
class ReplayList
{
public:
    ReplayList();
    ~ReplayList();
    ReplayList(const ReplayList&) = delete;
    ReplayList& operator=(const ReplayList&) = delete;

    // Rebuilds the list from the folder; 0 (and an empty list) when the
    // folder cannot be listed. Each listed file is made the user's and
    // writable by the user alone; a link is never listed nor changed.
    int Scan();
    // 0 when the path is listed already (in any letter case) or its two
    // records cannot be read.
    int AddFile(const String& strPath);
    // 1.
    int Clear();

    int GetCount() const { return m_aReplays.GetCount(); }
    // Null outside 0..count-1.
    const ReplayEntry* GetEntry(int i) const;
    // 1 when the path was listed at the last scan, in any letter case.
    int IsListed(const String& strPath) const;

    // The row of an entry: its file name without the ".RP" (a name shorter
    // than three characters whole).
    static String GetRowText(const ReplayEntry& entry);
    // The path a typed or chosen name stands for: "Replay\" + name + ".RP",
    // or, for a name that ends in ".RP" in any case, "REPLAY\" + the name
    // upper-cased. Empty when the name is no plain file name there (see
    // IsPlainFolderName), the empty name and a bare ".RP" among them.
    static String GetPathOfName(const String& strName);

    static constexpr int MAX_LISTED = 1000;
    static constexpr const char* FOLDER = "Replay";
    static constexpr const char* EXTENSION = ".RP";

private:
    // In ascending order of path; owned.
    Array<ReplayEntry*> m_aReplays;
    // Upper-cased path -> the entry.
    NameIndex m_Index;
};
