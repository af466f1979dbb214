/*
 * Keeps tables of value and check words in protected form and moves them to and from a body of
 * fixed size. Single values go through GetPairValue and SetPairValue, and a reset is a run of
 * SetPairValue calls with 0. Getting a value repairs a damaged pair on the spot, while counting
 * and writing leave the tables as they are, so damage has to be counted before values are fetched.
 */
#include "game/ProtectedPairs.h"

#include "engine/core/StreamValues.h"
#include "game/ProtectedValue.h"

#include <cstddef>
#include <vector>

namespace
{
unsigned int LoadWord(const unsigned char* p)
{
    // Each byte is widened to unsigned before its shift, so a high top byte never reaches a sign
    // bit. Bytes 01 02 00 00 give 1 + 512 = 513.
    return static_cast<unsigned int>(p[0]) | (static_cast<unsigned int>(p[1]) << 8) |
           (static_cast<unsigned int>(p[2]) << 16) | (static_cast<unsigned int>(p[3]) << 24);
}

void StoreWord(unsigned char* p, unsigned int nWord)
{
    for (int b = 0; b < 4; ++b)
        p[b] = static_cast<unsigned char>(nWord >> (8 * b));
}
}

int GetPairValue(unsigned int* pValue, unsigned int* pCheck)
{
    // The check unmasks in place, so it works on copies; the stored pair has to stay in its
    // protected form.
    unsigned int nValue = *pValue;
    unsigned int nCheck = *pCheck;
    if (!CheckProtectedValue(&nValue, &nCheck))
    {
        SetPairValue(pValue, pCheck, 0);
        return 0;
    }
    return static_cast<int>(nValue);
}

void SetPairValue(unsigned int* pValue, unsigned int* pCheck, int nValue)
{
    *pValue = static_cast<unsigned int>(nValue);
    ProtectValue(pValue, pCheck);
}

void ResetPairs(unsigned int* pValues, unsigned int* pChecks, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        SetPairValue(&pValues[i], &pChecks[i], 0);
}

int CountDamagedPairs(const unsigned int* pValues, const unsigned int* pChecks, int nCount)
{
    int nDamaged = 0;
    for (int i = 0; i < nCount; ++i)
    {
        // Copies again: counting must neither unmask nor repair the table.
        unsigned int nValue = pValues[i];
        unsigned int nCheck = pChecks[i];
        if (!CheckProtectedValue(&nValue, &nCheck))
            ++nDamaged;
    }
    return nDamaged;
}

void WritePairBody(OutputStream& out, const PairBodyLayout& layout, const unsigned int* pValues,
                   const unsigned int* pChecks)
{
    // Zeros first, so bytes outside the two word ranges are stored as 0. The layout must fit both
    // ranges, each 4 * nCount bytes from its offset, inside nBodyBytes.
    std::vector<unsigned char> body(static_cast<std::size_t>(layout.nBodyBytes), 0);
    for (int i = 0; i < layout.nCount; ++i)
    {
        StoreWord(&body[static_cast<std::size_t>(layout.nValuesOffset + 4 * i)], pValues[i]);
        StoreWord(&body[static_cast<std::size_t>(layout.nChecksOffset + 4 * i)], pChecks[i]);
    }
    out.Write(body.data(), static_cast<unsigned int>(body.size()));
}

int ReadPairBody(InputStream& in, const PairBodyLayout& layout, unsigned int* pValues, unsigned int* pChecks)
{
    // The whole body is read before the first word is stored, which is what leaves the table
    // untouched on a short stream.
    std::vector<unsigned char> body(static_cast<std::size_t>(layout.nBodyBytes));
    if (!ReadBytes(in, body.data(), static_cast<unsigned int>(body.size())))
        return 0;
    for (int i = 0; i < layout.nCount; ++i)
    {
        pValues[i] = LoadWord(&body[static_cast<std::size_t>(layout.nValuesOffset + 4 * i)]);
        pChecks[i] = LoadWord(&body[static_cast<std::size_t>(layout.nChecksOffset + 4 * i)]);
    }
    return 1;
}
