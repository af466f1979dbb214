/*
 * Holds the achievement counters as pairs of a value word and a check word, and moves them to and
 * from streams and packed files. Each pair is judged alone, so a damaged counter is reset without
 * touching the others. Read and LoadFromFile share ReadBody and differ only in where the bytes
 * come from and what the log says. Repairs happen in memory; the file changes only through
 * SaveToFile.
 */
#include "game/HallOfFame.h"

#include "engine/core/Log.h"
#include "engine/core/PackedFileReader.h"
#include "engine/core/PackedFileWriter.h"
#include "game/GameMode.h"
#include "game/GameShareData.h"
#include "game/ProtectedPairs.h"

namespace
{
// The block the record's file is read and written with.
const int FILE_BUFFER_SIZE = 1048576;

// With 24 four-byte words per block, the values fill bytes 400 to 495 and the checks 1296 to 1391;
// the rest of the 2,592 bytes is filler.
const PairBodyLayout BODY_LAYOUT = {ACHIEVEMENT_COUNT, HallOfFame::BODY_BYTES, HallOfFame::VALUES_OFFSET,
                                    HallOfFame::CHECKS_OFFSET};

int IsIndex(int nIndex) { return nIndex >= 0 && nIndex < ACHIEVEMENT_COUNT ? 1 : 0; }
}

HallOfFame::HallOfFame() { Reset(); }

HallOfFame::~HallOfFame() {}

void HallOfFame::Reset() { ResetPairs(m_nValues, m_nChecks, ACHIEVEMENT_COUNT); }

int HallOfFame::GetValue(int nIndex)
{
    // An edited counter counts from 0 again.
    return IsIndex(nIndex) ? GetPairValue(&m_nValues[nIndex], &m_nChecks[nIndex]) : 0;
}

// The value comes before the index, and both are int, so swapped arguments still compile:
// SetValue(5, 2) puts 5 into counter 2.
int HallOfFame::SetValue(int nValue, int nIndex)
{
    if (!IsIndex(nIndex))
        return 0;
    SetPairValue(&m_nValues[nIndex], &m_nChecks[nIndex], nValue);
    return 1;
}

int HallOfFame::IsAchieved(int nIndex)
{
    // Tested here as well as in GetValue, so that the threshold is never asked for with an index
    // outside the table.
    if (!IsIndex(nIndex))
        return 0;
    return GetValue(nIndex) >= GetAchievementThreshold(nIndex) ? 1 : 0;
}

int HallOfFame::CountDamaged() const { return CountDamagedPairs(m_nValues, m_nChecks, ACHIEVEMENT_COUNT); }

// The results are dropped on purpose: GetValue resets a damaged pair as a side effect, which is
// also why it is not const.
void HallOfFame::ValidateAll()
{
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
        GetValue(i);
}

int HallOfFame::Write(OutputStream& out) const
{
    WritePairBody(out, BODY_LAYOUT, m_nValues, m_nChecks);
    return 1;
}

HallOfFame::ReadResult HallOfFame::ReadBody(InputStream& in)
{
    if (!ReadPairBody(in, BODY_LAYOUT, m_nValues, m_nChecks))
    {
        // Missing words are damaged pairs: every counter starts from 0.
        Reset();
        return READ_SHORT;
    }
    // Counted before ValidateAll, which resets the damaged pairs and would leave nothing to
    // report.
    const int nDamaged = CountDamaged();
    ValidateAll();
    return nDamaged ? READ_REPAIRED : READ_VALID;
}

int HallOfFame::Read(InputStream& in)
{
    const ReadResult result = ReadBody(in);
    if (result == READ_SHORT)
    {
        LogF("Error : achievement record cut short");
        return 0;
    }
    if (result == READ_REPAIRED)
        LogF("Error : damaged achievement counters were reset");
    return 1;
}

int HallOfFame::SaveToFile(const String& strPath) const
{
    PackedFileWriter writer;
    if (!writer.Open(strPath, FILE_BUFFER_SIZE, 0))
    {
        Log("Error : Can't write the achievement record " + strPath);
        return 0;
    }
    Write(writer);
    // Closing compresses and puts the file in place; a failure keeps the old file.
    if (!writer.Close())
    {
        Log("Error : Can't write the achievement record " + strPath);
        return 0;
    }
    return 1;
}

int HallOfFame::LoadFromFile(const String& strPath)
{
    PackedFileReader reader;
    if (!reader.Open(strPath, FILE_BUFFER_SIZE))
        return 0;
    const ReadResult result = ReadBody(reader);
    reader.Close();
    if (result == READ_SHORT)
    {
        Log("Error : achievement record cut short in " + strPath);
        return 0;
    }
    if (result == READ_REPAIRED)
        Log("Error : damaged achievement counters were reset in " + strPath);
    return 1;
}

// The folder already ends in a backslash, so the name is simply appended. The call may also create
// that folder.
String HallOfFame::GetPlayerFilePath(GameShareData& share)
{
    return share.GetModeDirectory(MODE_DIRECTORY_HOF) + "HOF.dat";
}
