#pragma once

#include "tests/game/MemoryStreams.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

// The stored body of a table of protected pairs (the achievement counters,
// the tutorial flags): value word i at nValuesOffset + 4 i and check word i
// at nChecksOffset + 4 i, little-endian, and every other byte zero filler.
inline void ExpectPairBodyLayout(const std::vector<unsigned char>& body, int nCount, size_t nValuesOffset,
                                 size_t nChecksOffset, const unsigned int* pValues, const unsigned int* pChecks)
{
    std::vector<bool> bWord(body.size(), false);
    for (int i = 0; i < nCount; ++i)
    {
        EXPECT_EQ(pValues[i], LoadU32(body, nValuesOffset + 4 * i)) << i;
        EXPECT_EQ(pChecks[i], LoadU32(body, nChecksOffset + 4 * i)) << i;
        for (int b = 0; b < 4; ++b)
            bWord[nValuesOffset + 4 * i + b] = bWord[nChecksOffset + 4 * i + b] = true;
    }
    for (size_t n = 0; n < body.size(); ++n)
    {
        if (!bWord[n])
            ASSERT_EQ(0, body[n]) << "filler byte " << n;
    }
}
