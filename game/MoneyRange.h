#pragma once

#include <cstdint>

// Money and summary scores stay within +-2,000,000,000: sums and differences
// of stored values are taken in 64 bits and clamped to it, so that no value
// read from a file can overflow them.
const int64_t MAX_MONEY = 2000000000;

inline int ClampToMoneyRange(int64_t nValue)
{
    return static_cast<int>(nValue > MAX_MONEY ? MAX_MONEY : (nValue < -MAX_MONEY ? -MAX_MONEY : nValue));
}
