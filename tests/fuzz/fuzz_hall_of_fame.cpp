// Any bytes read as a hall-of-fame body, from memory and as "HOF.dat": a body
// cut short leaves every counter 0; otherwise every pair that agrees keeps its
// counter and every other one reads 0, every entry agrees afterwards, and the
// record writes and reads back word for word. One frame of counting on the
// result announces only achievements that were open and are now reached.
//
// The first byte picks the source: even, the rest of the input as it is; odd,
// the rest taken as 24 counters that the setter stores, then damaged at one
// word, so that agreeing pairs are met from an empty corpus.

#include "game/AchievementRules.h"
#include "game/HallOfFame.h"
#include "game/ProtectedValue.h"
#include "tests/fuzz/FuzzScratchFile.h"
#include "tests/game/MemoryStreams.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
void Require(bool bCondition)
{
    if (!bCondition)
        std::abort();
}

unsigned int WordAt(const unsigned char* pData, size_t nSize, size_t i)
{
    unsigned int n = 0;
    for (size_t b = 0; b < 4; ++b)
        n |= static_cast<unsigned int>(4 * i + b < nSize ? pData[4 * i + b] : 0) << (8 * b);
    return n;
}

std::vector<unsigned char> BuiltBody(const unsigned char* pData, size_t nSize)
{
    HallOfFame record;
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
    {
        const int nValue = static_cast<int>(WordAt(pData, nSize, i));
        Require(record.SetValue(nValue, i) == 1);
        Require(record.GetValue(i) == nValue);
    }
    const unsigned int nDamage = WordAt(pData, nSize, ACHIEVEMENT_COUNT);
    if (nDamage & 0x80000000u)
    {
        const int i = static_cast<int>(nDamage % ACHIEVEMENT_COUNT);
        ((nDamage & 0x40000000u) ? record.m_nValues[i] : record.m_nChecks[i]) ^= (nDamage >> 8) | 1u;
    }
    MemoryOutputStream out;
    Require(record.Write(out) == 1);
    Require(out.m_Bytes.size() == HallOfFame::BODY_BYTES);
    return out.m_Bytes;
}

int IsFreshEntry(const HallOfFame& record, int i)
{
    unsigned int nValue = 0;
    unsigned int nCheck = 0;
    ProtectValue(&nValue, &nCheck);
    return record.m_nValues[i] == nValue && record.m_nChecks[i] == nCheck ? 1 : 0;
}

void CheckRecord(const std::vector<unsigned char>& bytes, HallOfFame& record, int nResult)
{
    if (bytes.size() < HallOfFame::BODY_BYTES)
    {
        Require(nResult == 0);
        for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
            Require(IsFreshEntry(record, i) == 1);
        return;
    }
    Require(nResult == 1);
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
    {
        unsigned int nValue = LoadU32(bytes, HallOfFame::VALUES_OFFSET + 4 * i);
        unsigned int nCheck = LoadU32(bytes, HallOfFame::CHECKS_OFFSET + 4 * i);
        const int bAgrees = CheckProtectedValue(&nValue, &nCheck);
        if (bAgrees)
            Require(record.m_nValues[i] == LoadU32(bytes, HallOfFame::VALUES_OFFSET + 4 * i) &&
                    record.GetValue(i) == static_cast<int>(nValue));
        else
            Require(IsFreshEntry(record, i) == 1 && record.GetValue(i) == 0);
    }
    MemoryOutputStream out;
    record.Write(out);
    HallOfFame again;
    MemoryInputStream in(out.m_Bytes);
    Require(again.Read(in) == 1);
    Require(std::memcmp(again.m_nValues, record.m_nValues, sizeof(record.m_nValues)) == 0);
    Require(std::memcmp(again.m_nChecks, record.m_nChecks, sizeof(record.m_nChecks)) == 0);
}

void CountOneFrame(HallOfFame& record, const unsigned char* pData, size_t nSize)
{
    AchievementInputs in;
    in.nGameMode = static_cast<int>(WordAt(pData, nSize, 0) % 3);
    in.nCombo = static_cast<int>(WordAt(pData, nSize, 1));
    in.nClickEggCount = static_cast<int>(WordAt(pData, nSize, 2));
    in.nPerfectCount = static_cast<int>(WordAt(pData, nSize, 3));
    in.bPerfectThisClick = static_cast<int>(WordAt(pData, nSize, 4) & 1);
    in.nPerfectColour = static_cast<int>(WordAt(pData, nSize, 4) >> 1) % 5 - 1;
    in.bAllUpgrades = static_cast<int>(WordAt(pData, nSize, 5) & 1);
    in.fStageClock = static_cast<float>(WordAt(pData, nSize, 5) >> 1) / 1000.0f;
    in.bNoMoveLeft = static_cast<int>(WordAt(pData, nSize, 6) & 1);
    in.nStageScore = static_cast<int>(WordAt(pData, nSize, 7));
    in.nSummaryScore = static_cast<int>(WordAt(pData, nSize, 8));
    in.nStage = static_cast<int>(WordAt(pData, nSize, 9));
    for (int i = 0; i < 4; ++i)
        in.bColourUpgraded[i] = static_cast<int>(WordAt(pData, nSize, 10) >> i) & 1;

    int bWasReached[ACHIEVEMENT_COUNT];
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
        bWasReached[i] = record.IsAchieved(i);
    int reached[ACHIEVEMENT_COUNT];
    const int n = AdvanceAchievements(&record, in, reached);
    Require(n >= 0 && n <= ACHIEVEMENT_COUNT);
    for (int k = 0; k < n; ++k)
    {
        Require(reached[k] >= 0 && reached[k] < ACHIEVEMENT_COUNT);
        Require(k == 0 || reached[k] > reached[k - 1]);
        Require(!bWasReached[reached[k]] && record.IsAchieved(reached[k]));
    }
    // Nothing reached before is lost.
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
        Require(!bWasReached[i] || record.IsAchieved(i));
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static FuzzScratchFile s_file("HOF.dat");
    if (nSize == 0)
        return 0;
    std::vector<unsigned char> bytes;
    if (pData[0] & 1)
        bytes = BuiltBody(pData + 1, nSize - 1);
    else
        bytes.assign(pData + 1, pData + nSize);

    HallOfFame record;
    record.SetValue(77, 3);
    MemoryInputStream in(bytes);
    const int nResult = record.Read(in);
    CheckRecord(bytes, record, nResult);

    // The same bytes from a file give the same record, unless they happen to
    // form a container, which the reader inflates first.
    const bool bContainer = bytes.size() >= 2 && bytes[0] == 'Q' && bytes[1] == 'K';
    if (!s_file.Path().empty() && s_file.Write(bytes.data(), bytes.size()))
    {
        HallOfFame loaded;
        const int nLoaded = loaded.LoadFromFile(s_file.Path().c_str());
        if (!bContainer)
        {
            Require(nLoaded == nResult);
            Require(std::memcmp(loaded.m_nValues, record.m_nValues, sizeof(record.m_nValues)) == 0);
            Require(std::memcmp(loaded.m_nChecks, record.m_nChecks, sizeof(record.m_nChecks)) == 0);
        }
        else
        {
            // Whatever the container holds, every entry agrees afterwards.
            for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
            {
                unsigned int nValue = loaded.m_nValues[i];
                unsigned int nCheck = loaded.m_nChecks[i];
                Require(CheckProtectedValue(&nValue, &nCheck) == 1);
            }
        }
        s_file.Remove();
    }

    CountOneFrame(record, pData + 1, nSize - 1);
    return 0;
}
