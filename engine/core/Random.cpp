/*
 * Holds two independent generators. NextRandom scrambles a global counter, and RandomInt reduces
 * its result to a range; the Random class wraps the C library's rand, so seeding it leaves the
 * counter alone.
 */
#include "engine/core/Random.h"

#include "platform/Time.h"

#include <cstdlib>

namespace
{
unsigned int g_nRandomState = 0;

// A rotation by 0 is split off because shifting a 32-bit value by 32 is undefined.
unsigned int RotateRight(unsigned int x, unsigned int r) { return r == 0 ? x : (x >> r) | (x << (32 - r)); }
unsigned int RotateLeft(unsigned int x, unsigned int r) { return r == 0 ? x : (x << r) | (x >> (32 - r)); }
}

unsigned int NextRandom()
{
    const unsigned int s = g_nRandomState;
    g_nRandomState = s + 1;
    // The constants, divisors and order of these steps define the sequence: changing one gives
    // other values for a saved state.
    unsigned int x = s ^ 0x18EF5804u;
    x = RotateRight(x, x % 31u) ^ 0xAB975C31u;
    x = RotateRight(x, x % 30u) ^ 0x780AFE8Fu;
    x = RotateRight(x, x % 29u) ^ 0x18EF5804u;
    x = RotateLeft(x, x % 7u) ^ 0xAB975C31u;
    x = RotateLeft(x, x % 6u) ^ 0x780AFE8Fu;
    x = RotateLeft(x, x % 5u) ^ 0x18EF5804u;
    x = RotateRight(x, x % 23u) ^ 0xAB975C31u;
    x = RotateRight(x, x % 22u) ^ 0x780AFE8Fu;
    x = RotateRight(x, x % 21u);
    return x;
}

int RandomInt(int nMax)
{
    // A negative bound would make nMax + 1 zero or wrap: draw nothing and give 0.
    if (nMax < 0)
        return 0;
    // RandomInt(5) takes the remainder by 6, giving 0 to 5. The unsigned sum holds even for the
    // largest int.
    return static_cast<int>(NextRandom() % (static_cast<unsigned int>(nMax) + 1u));
}

unsigned int GetRandomState() { return g_nRandomState; }

void SetRandomState(unsigned int nState) { g_nRandomState = nState; }

void Random::Seed() { std::srand(Platform_GetTickCount()); }

int Random::Next() { return std::rand(); }
