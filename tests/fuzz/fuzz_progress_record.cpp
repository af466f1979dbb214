// Any bytes read as a game-progress record, from memory and from a file: a
// record that reads is valid afterwards unless its two mode words disagree, a
// record that is not valid reads 0 everywhere, and a valid record writes and
// reads back word for word. A short record leaves the defaults.
//
// The first byte picks the source: even, the rest of the input as it is; odd,
// the rest taken as the plain values of a record that the setters build and
// then damaged at one word, so that valid records are met from an empty corpus.

#include "game/GameProgress.h"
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

int ValueAt(const unsigned char* pData, size_t nSize, size_t i)
{
    unsigned int n = 0;
    for (size_t b = 0; b < 4; ++b)
        n |= static_cast<unsigned int>(4 * i + b < nSize ? pData[4 * i + b] : 0) << (8 * b);
    return static_cast<int>(n);
}

std::vector<unsigned char> BuiltRecord(const unsigned char* pData, size_t nSize)
{
    GameProgress progress;
    progress.SetMode(ValueAt(pData, nSize, 0));
    for (int i = 0; i < 4; ++i)
        progress.SetEggUpgrade(i, ValueAt(pData, nSize, 1 + i));
    progress.SetBoardLevel(ValueAt(pData, nSize, 5));
    progress.SetAngelCount(ValueAt(pData, nSize, 6));
    progress.SetStage(ValueAt(pData, nSize, 7));
    progress.SetMoney(ValueAt(pData, nSize, 8));
    progress.SetSummaryScore(ValueAt(pData, nSize, 9));
    progress.SetComboShot(ValueAt(pData, nSize, 10));
    Require(progress.IsValid() == 1);
    Require(progress.GetMoney() == ValueAt(pData, nSize, 8));
    // One word damaged when the input asks for it.
    const unsigned int nDamage = static_cast<unsigned int>(ValueAt(pData, nSize, 11));
    if (nDamage & 0x80000000u)
        progress.m_nWords[nDamage % GameProgress::WORD_COUNT] ^= (nDamage >> 8) | 1u;
    MemoryOutputStream out;
    Require(progress.Write(out) == 1);
    Require(out.m_Bytes.size() == GameProgress::RECORD_BYTES);
    return out.m_Bytes;
}

void CheckRecord(const GameProgress& progress, int nResult)
{
    if (!progress.IsValid())
    {
        // Only disagreeing mode words survive a read, and they read as 0.
        Require(nResult == 1);
        Require(progress.GetMode() == 0 && progress.GetMoney() == 0 && progress.GetStage() == 0 &&
                progress.GetComboShot() == 0 && progress.GetEggUpgrade(2) == 0);
        return;
    }
    if (nResult == 0)
    {
        // Cut short: the defaults.
        const GameProgress fresh;
        Require(std::memcmp(fresh.m_nWords, progress.m_nWords, sizeof(fresh.m_nWords)) == 0);
        return;
    }
    MemoryOutputStream out;
    progress.Write(out);
    GameProgress again;
    MemoryInputStream in(out.m_Bytes);
    Require(again.Read(in) == 1);
    Require(std::memcmp(again.m_nWords, progress.m_nWords, sizeof(progress.m_nWords)) == 0);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static FuzzScratchFile s_file("Current.Opt");
    if (nSize == 0)
        return 0;
    std::vector<unsigned char> bytes;
    if (pData[0] & 1)
        bytes = BuiltRecord(pData + 1, nSize - 1);
    else
        bytes.assign(pData + 1, pData + nSize);

    GameProgress progress;
    MemoryInputStream in(bytes);
    const int nResult = progress.Read(in);
    CheckRecord(progress, nResult);

    // The same bytes from a file give the same record, unless they happen to
    // form a container, which the reader inflates first.
    const bool bContainer = bytes.size() >= 2 && bytes[0] == 'Q' && bytes[1] == 'K';
    if (!s_file.Path().empty() && s_file.Write(bytes.data(), bytes.size()))
    {
        GameProgress loaded;
        const int nLoaded = loaded.LoadFromFile(s_file.Path().c_str());
        if (!bContainer)
        {
            Require(nLoaded == nResult);
            Require(std::memcmp(loaded.m_nWords, progress.m_nWords, sizeof(progress.m_nWords)) == 0);
        }
        else
        {
            CheckRecord(loaded, nLoaded);
        }
        s_file.Remove();
    }
    return 0;
}
