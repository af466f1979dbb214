#include "game/NumberFormat.h"

String FormatThousands(int nValue)
{
    const String strDigits(nValue, 10);
    const char* pszDigits = strDigits.GetBuffer();
    const int nLength = strDigits.GetLength();
    // The sign stands outside the grouping, so that "-100" never becomes "-,100".
    const int nFirstDigit = nLength > 0 && pszDigits[0] == '-' ? 1 : 0;

    // Built from the right into a buffer wide enough for INT_MIN: 1 sign,
    // 10 digits, 3 commas.
    char szOut[32];
    int nAt = static_cast<int>(sizeof(szOut)) - 1;
    szOut[nAt] = '\0';
    for (int i = nLength - 1; i >= nFirstDigit; --i)
    {
        const int k = nLength - 1 - i;
        if (k > 0 && k % 3 == 0)
            szOut[--nAt] = ',';
        szOut[--nAt] = pszDigits[i];
    }
    if (nFirstDigit)
        szOut[--nAt] = '-';
    return String(szOut + nAt);
}
