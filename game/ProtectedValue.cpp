/*
 * Masks a word and its check copy with XOR, so applying the same masks again restores both for
 * comparison.
 */
#include "game/ProtectedValue.h"

#include "game/ProtectionKeys.h"

int ProtectValue(unsigned int* pValue, unsigned int* pCheck)
{
    *pValue ^= PAIR_VALUE_MASK;
    *pCheck = *pValue ^ PAIR_CHECK_MASK;
    return 1;
}

int CheckProtectedValue(unsigned int* pValue, unsigned int* pCheck)
{
    *pCheck ^= PAIR_READ_MASK;
    *pValue ^= PAIR_VALUE_MASK;
    return *pValue == *pCheck ? 1 : 0;
}
