#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace
{
// Values computed independently from the generator's rotation table.
struct RandomCase
{
    unsigned int nCounter;
    unsigned int nValue;
};

const RandomCase RANDOM_CASES[] = {
    {0x00000000u, 0x74D1F5A9u}, {0x00000001u, 0x16CFDEAFu}, {0x00000002u, 0x28036EA3u},
    {0x000004D2u, 0x2FAF3AC3u}, {0x000004D3u, 0x177F4E6Eu}, {0x000004D4u, 0xB1659F07u},
    {0x18EF5804u, 0x65F40232u}, {0x80000000u, 0x8906A8C8u}, {0xFFFFFFFFu, 0x873009A0u},
};
}

TEST(RandomTest, ValueDependsOnlyOnTheCounterAndAdvancesItByOne)
{
    for (const RandomCase& c : RANDOM_CASES)
    {
        SetRandomState(c.nCounter);
        EXPECT_EQ(NextRandom(), c.nValue) << "counter " << std::hex << c.nCounter;
        EXPECT_EQ(GetRandomState(), c.nCounter + 1u) << "counter " << std::hex << c.nCounter;
    }
    // The counter wraps to 0 after its last value.
    SetRandomState(0xFFFFFFFFu);
    NextRandom();
    EXPECT_EQ(GetRandomState(), 0u);
}

TEST(RandomTest, SettingTheCounterBackRepeatsTheSequence)
{
    SetRandomState(1234);
    const unsigned int a = NextRandom(), b = NextRandom(), c = NextRandom();
    SetRandomState(1234);
    EXPECT_EQ(NextRandom(), a);
    EXPECT_EQ(NextRandom(), b);
    EXPECT_EQ(NextRandom(), c);
    EXPECT_EQ(GetRandomState(), 1237u);
}

TEST(RandomTest, RandomIntStaysInsideItsBound)
{
    SetRandomState(0);
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(RandomInt(0), 0);
    for (int i = 0; i < 1000; ++i)
    {
        const int n = RandomInt(3);
        EXPECT_GE(n, 0);
        EXPECT_LE(n, 3);
    }
    // The draw is the generator's value modulo bound + 1.
    SetRandomState(0x4D2);
    EXPECT_EQ(RandomInt(9), static_cast<int>(0x2FAF3AC3u % 10u));
}

TEST(RandomTest, NegativeBoundGivesZeroWithoutDrawing)
{
    // A bound of -1 would divide by zero; no caller passes one, but it must not crash.
    for (const int nMax : {-1, -2, -0x7FFFFFFF - 1})
    {
        SetRandomState(99);
        EXPECT_EQ(RandomInt(nMax), 0) << nMax;
        EXPECT_EQ(GetRandomState(), 99u) << nMax;
    }
}
