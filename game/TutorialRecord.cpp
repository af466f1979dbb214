/*
 * Holds one protected flag per tutorial page and stores the flags as a pair body, either in a
 * caller's stream or in a packed file of its own. Read and LoadFromFile share ReadBody and differ
 * in how they log. After a body is read, damaged flags have become 0 and the rest keep their
 * values; one cut short resets them all.
 */
#include "game/TutorialRecord.h"

#include "engine/core/Log.h"
#include "engine/core/PackedFileReader.h"
#include "engine/core/PackedFileWriter.h"
#include "game/ProtectedPairs.h"

namespace
{
// The block the record's file is read and written with.
const int FILE_BUFFER_SIZE = 1048576;

// Entry i of both word tables belongs to tutorial page i.
const PairBodyLayout BODY_LAYOUT = {TUTORIAL_PAGE_COUNT, TutorialRecord::BODY_BYTES, TutorialRecord::VALUES_OFFSET,
                                    TutorialRecord::CHECKS_OFFSET};

int IsIndex(int nIndex) { return nIndex >= 0 && nIndex < TUTORIAL_PAGE_COUNT ? 1 : 0; }
}

TutorialRecord::TutorialRecord() { ResetPairs(m_nValues, m_nChecks, TUTORIAL_PAGE_COUNT); }

TutorialRecord::~TutorialRecord() {}

int TutorialRecord::Set(int nValue, int nIndex)
{
    if (!IsIndex(nIndex))
        return 0;
    SetPairValue(&m_nValues[nIndex], &m_nChecks[nIndex], nValue);
    return 1;
}

int TutorialRecord::Get(int nIndex)
{
    // A damaged flag is repaired by this call, which is why Get is not const.
    return IsIndex(nIndex) ? GetPairValue(&m_nValues[nIndex], &m_nChecks[nIndex]) : 0;
}

// 0 and negative values count as not shown, so a page whose flag was damaged comes again.
int TutorialRecord::IsShown(int nIndex) { return IsIndex(nIndex) && Get(nIndex) >= 1 ? 1 : 0; }

void TutorialRecord::ValidateAll()
{
    // Called for the repair alone; the values are dropped.
    for (int i = 0; i < TUTORIAL_PAGE_COUNT; ++i)
        Get(i);
}

int TutorialRecord::Write(OutputStream& out) const
{
    WritePairBody(out, BODY_LAYOUT, m_nValues, m_nChecks);
    return 1;
}

int TutorialRecord::ReadBody(InputStream& in, int* pnDamaged)
{
    *pnDamaged = 0;
    if (!ReadPairBody(in, BODY_LAYOUT, m_nValues, m_nChecks))
    {
        // Missing words are damaged pairs: every page comes again.
        ResetPairs(m_nValues, m_nChecks, TUTORIAL_PAGE_COUNT);
        return 0;
    }
    *pnDamaged = CountDamagedPairs(m_nValues, m_nChecks, TUTORIAL_PAGE_COUNT);
    // Only after the count: repaired pairs would no longer be counted as damaged.
    ValidateAll();
    return 1;
}

int TutorialRecord::Read(InputStream& in)
{
    int nDamaged = 0;
    if (!ReadBody(in, &nDamaged))
    {
        LogF("Error : tutorial record cut short");
        return 0;
    }
    // Damage is logged but still counts as a successful read, since the intact flags are kept.
    if (nDamaged)
        LogF("Error : damaged tutorial flags were reset");
    return 1;
}

int TutorialRecord::SaveToFile(const String& strPath) const
{
    // Stops at the first step that fails, so Close is reached only after Open and Write succeeded.
    PackedFileWriter writer;
    // Closing compresses and puts the file in place; a failure keeps the old file.
    if (!writer.Open(strPath, FILE_BUFFER_SIZE, 0) || !Write(writer) || !writer.Close())
    {
        Log("Error : Can't write the tutorial record " + strPath);
        return 0;
    }
    return 1;
}

int TutorialRecord::LoadFromFile(const String& strPath)
{
    PackedFileReader reader;
    // A file that does not open leaves the flags as they were, unlike one cut short.
    if (!reader.Open(strPath, FILE_BUFFER_SIZE))
        return 0;
    int nDamaged = 0;
    const int bRead = ReadBody(reader, &nDamaged);
    // Closed before the result is looked at, so both outcomes release the file.
    reader.Close();
    if (!bRead)
    {
        Log("Error : tutorial record cut short in " + strPath);
        return 0;
    }
    if (nDamaged)
        Log("Error : damaged tutorial flags were reset in " + strPath);
    return 1;
}
