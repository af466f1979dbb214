#pragma once

#include "engine/core/InputStream.h"
#include "engine/core/OutputStream.h"

// Tables of protected pairs (value word and check word, see ProtectedValue.h)
// as the achievement counters and the tutorial flags keep them, and the
// stored body that carries such a table: zero filler around the value words
// and the check words, each little-endian, entry 0 first.
struct PairBodyLayout
{
    int nCount;
    int nBodyBytes;
    int nValuesOffset;
    int nChecksOffset;
};

// The plain value of one pair. A damaged pair is reset to the protected form
// of 0 and reads 0, so an edited entry starts again from nothing.
int GetPairValue(unsigned int* pValue, unsigned int* pCheck);
void SetPairValue(unsigned int* pValue, unsigned int* pCheck, int nValue);
// Every pair the protected form of 0.
void ResetPairs(unsigned int* pValues, unsigned int* pChecks, int nCount);
int CountDamagedPairs(const unsigned int* pValues, const unsigned int* pChecks, int nCount);

void WritePairBody(OutputStream& out, const PairBodyLayout& layout, const unsigned int* pValues,
                   const unsigned int* pChecks);
// The words as stored, damaged or not. 0, the table untouched, when the
// stream ends inside the body.
int ReadPairBody(InputStream& in, const PairBodyLayout& layout, unsigned int* pValues, unsigned int* pChecks);
