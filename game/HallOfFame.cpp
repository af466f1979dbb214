#include "game/HallOfFame.h"

#include "engine/core/Log.h"
#include "engine/core/PackedFileReader.h"
#include "engine/core/PackedFileWriter.h"
#include "engine/core/StreamValues.h"
#include "game/GameMode.h"
#include "game/GameShareData.h"
#include "game/ProtectedValue.h"

#include <cstring>

namespace
{
// The block the record's file is read and written with.
const int FILE_BUFFER_SIZE = 1048576;

int IsIndex(int nIndex) { return nIndex >= 0 && nIndex < ACHIEVEMENT_COUNT ? 1 : 0; }

unsigned int LoadWord(const unsigned char* p)
{
    return static_cast<unsigned int>(p[0]) | (static_cast<unsigned int>(p[1]) << 8) |
           (static_cast<unsigned int>(p[2]) << 16) | (static_cast<unsigned int>(p[3]) << 24);
}
}

HallOfFame::HallOfFame() { Reset(); }

HallOfFame::~HallOfFame() {}

void HallOfFame::Reset()
{
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
    {
        m_nValues[i] = 0;
        ProtectValue(&m_nValues[i], &m_nChecks[i]);
    }
}

int HallOfFame::GetValue(int nIndex)
{
    if (!IsIndex(nIndex))
        return 0;
    unsigned int nValue = m_nValues[nIndex];
    unsigned int nCheck = m_nChecks[nIndex];
    if (!CheckProtectedValue(&nValue, &nCheck))
    {
        // An edited counter counts from 0 again.
        m_nValues[nIndex] = 0;
        ProtectValue(&m_nValues[nIndex], &m_nChecks[nIndex]);
        return 0;
    }
    return static_cast<int>(nValue);
}

int HallOfFame::SetValue(int nValue, int nIndex)
{
    if (!IsIndex(nIndex))
        return 0;
    m_nValues[nIndex] = static_cast<unsigned int>(nValue);
    ProtectValue(&m_nValues[nIndex], &m_nChecks[nIndex]);
    return 1;
}

int HallOfFame::IsAchieved(int nIndex)
{
    if (!IsIndex(nIndex))
        return 0;
    return GetValue(nIndex) >= GetAchievementThreshold(nIndex) ? 1 : 0;
}

int HallOfFame::CountDamaged() const
{
    int nDamaged = 0;
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
    {
        unsigned int nValue = m_nValues[i];
        unsigned int nCheck = m_nChecks[i];
        if (!CheckProtectedValue(&nValue, &nCheck))
            ++nDamaged;
    }
    return nDamaged;
}

void HallOfFame::ValidateAll()
{
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
        GetValue(i);
}

int HallOfFame::Write(OutputStream& out) const
{
    unsigned char body[BODY_BYTES];
    std::memset(body, 0, sizeof(body));
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
    {
        for (int b = 0; b < 4; ++b)
        {
            body[VALUES_OFFSET + 4 * i + b] = static_cast<unsigned char>(m_nValues[i] >> (8 * b));
            body[CHECKS_OFFSET + 4 * i + b] = static_cast<unsigned char>(m_nChecks[i] >> (8 * b));
        }
    }
    out.Write(body, BODY_BYTES);
    return 1;
}

HallOfFame::ReadResult HallOfFame::ReadBody(InputStream& in)
{
    unsigned char body[BODY_BYTES];
    if (!ReadBytes(in, body, BODY_BYTES))
    {
        // Missing words are damaged pairs: every counter starts from 0.
        Reset();
        return READ_SHORT;
    }
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
    {
        m_nValues[i] = LoadWord(body + VALUES_OFFSET + 4 * i);
        m_nChecks[i] = LoadWord(body + CHECKS_OFFSET + 4 * i);
    }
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

String HallOfFame::GetPlayerFilePath(GameShareData& share)
{
    return share.GetModeDirectory(MODE_DIRECTORY_HOF) + "HOF.dat";
}
