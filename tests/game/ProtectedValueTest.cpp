/*
 * Turns sample words into a value and check pair, reads them back through a copy, then spoils one
 * half of the pair to see the check fail. Protect fills the pair in place. Check returns the
 * verdict and hands out the value word as CheckProtectedValue left it, so one stored pair can be
 * checked repeatedly.
 */
#include "game/ProtectedValue.h"

#include <gtest/gtest.h>

namespace
{
struct StoredPair
{
    unsigned int nValue;
    unsigned int nCheck;
};

StoredPair Protect(unsigned int nPlain)
{
    StoredPair pair;
    pair.nValue = nPlain;
    ProtectValue(&pair.nValue, &pair.nCheck);
    return pair;
}

// Callers check copies, so the stored pair is taken by value.
int Check(StoredPair pair, unsigned int* pPlain)
{
    const int bOk = CheckProtectedValue(&pair.nValue, &pair.nCheck);
    *pPlain = pair.nValue;
    return bOk;
}
}

TEST(ProtectedValue, RoundTripsAndIsNeverStoredPlain)
{
    for (unsigned int nPlain : {0u, 1u, 7000u, 0x7FFFFFFFu, 0xFFFFFFFFu})
    {
        const StoredPair pair = Protect(nPlain);
        EXPECT_NE(pair.nValue, nPlain);
        EXPECT_NE(pair.nCheck, pair.nValue);
        unsigned int nRead = 0;
        EXPECT_EQ(1, Check(pair, &nRead)) << nPlain;
        EXPECT_EQ(nPlain, nRead);
    }
}

TEST(ProtectedValue, AnEditedWordFailsTheCheck)
{
    const StoredPair pair = Protect(1234);
    // Each round flips a single bit: bit 0, bit 8, then bit 31.
    for (unsigned int nFlip : {1u, 0x100u, 0x80000000u})
    {
        unsigned int nRead;
        StoredPair edited = pair;
        edited.nCheck ^= nFlip;
        EXPECT_EQ(0, Check(edited, &nRead));
        edited = pair;
        edited.nValue ^= nFlip;
        EXPECT_EQ(0, Check(edited, &nRead));
    }
    // Setting the value word to another protected value without its check word fails too.
    StoredPair swapped = pair;
    swapped.nValue = Protect(99999).nValue;
    unsigned int nRead;
    EXPECT_EQ(0, Check(swapped, &nRead));
}
