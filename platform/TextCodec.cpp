/*
 * Converts text between UTF-8 and TIS-620, one character at a time. The way in decodes a whole
 * sequence and then looks up its single byte; the way out spreads a Thai byte over three. Both
 * loops empty *pOut first and skip what has no counterpart, so the output still holds the rest
 * when they return 0.
 */
#include "platform/TextCodec.h"

namespace
{
const unsigned int THAI_FIRST = 0x0E01;
const unsigned int THAI_LAST = 0x0E5B;
const unsigned int TIS_FIRST = 0xA1;
const unsigned int TIS_LAST = 0xFB;

// Decodes one UTF-8 sequence at p (n bytes left). Returns its length, or 0
// for a malformed start (overlong forms, surrogates and values past U+10FFFF
// included), in which case one byte is skipped by the caller.
size_t DecodeUtf8(const unsigned char* p, size_t n, unsigned int* pCode)
{
    const unsigned char c = p[0];
    size_t nLen;
    unsigned int nCode;
    unsigned int nMin;
    if (c < 0x80)
    {
        *pCode = c;
        return 1;
    }
    // The lead byte's high bits give the length and its low bits the top of the code; nMin is the
    // smallest value that needs that length.
    if ((c & 0xE0) == 0xC0)
    {
        nLen = 2;
        nCode = c & 0x1F;
        nMin = 0x80;
    }
    else if ((c & 0xF0) == 0xE0)
    {
        nLen = 3;
        nCode = c & 0x0F;
        nMin = 0x800;
    }
    else if ((c & 0xF8) == 0xF0)
    {
        nLen = 4;
        nCode = c & 0x07;
        nMin = 0x10000;
    }
    else
        return 0;
    // A sequence cut off by the end of the input fails here, which also keeps p[i] inside the
    // buffer.
    if (nLen > n)
        return 0;
    for (size_t i = 1; i < nLen; ++i)
    {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        nCode = (nCode << 6) | (p[i] & 0x3F);
    }
    // The bytes C0 80 decode to 0, below nMin 0x80, so that overlong form is refused.
    if (nCode < nMin || nCode > 0x10FFFF || (nCode >= 0xD800 && nCode <= 0xDFFF))
        return 0;
    *pCode = nCode;
    return nLen;
}
}

int Platform_CodePointToTis620(unsigned int nCodePoint)
{
    if (nCodePoint < 0x80)
        return static_cast<int>(nCodePoint);
    if (nCodePoint >= THAI_FIRST && nCodePoint <= THAI_LAST)
        return static_cast<int>(nCodePoint - THAI_FIRST + TIS_FIRST);
    return -1;
}

int Platform_Utf8ToTis620(const char* pUtf8, size_t nBytes, std::string* pOut)
{
    pOut->clear();
    int bAll = 1;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pUtf8);
    size_t i = 0;
    while (i < nBytes)
    {
        unsigned int nCode = 0;
        const size_t nLen = DecodeUtf8(p + i, nBytes - i, &nCode);
        if (nLen == 0)
        {
            bAll = 0;
            // One byte on, so a good character right after a bad lead byte is still found.
            ++i;
            continue;
        }
        i += nLen;
        const int nByte = Platform_CodePointToTis620(nCode);
        if (nByte < 0)
        {
            bAll = 0;
            continue;
        }
        pOut->push_back(static_cast<char>(nByte));
    }
    return bAll;
}

int Platform_Tis620ToUtf8(const char* pTis, size_t nBytes, std::string* pOut)
{
    pOut->clear();
    int bAll = 1;
    for (size_t i = 0; i < nBytes; ++i)
    {
        const unsigned int c = static_cast<unsigned char>(pTis[i]);
        if (c < 0x80)
        {
            pOut->push_back(static_cast<char>(c));
            continue;
        }
        if (c < TIS_FIRST || c > TIS_LAST)
        {
            bAll = 0;
            continue;
        }
        // U+0E01..U+0E5B: three bytes, 1110xxxx 10xxxxxx 10xxxxxx.
        const unsigned int nCode = c - TIS_FIRST + THAI_FIRST;
        // 0xA1 is U+0E01 and comes out as E0 B8 81.
        pOut->push_back(static_cast<char>(0xE0 | (nCode >> 12)));
        pOut->push_back(static_cast<char>(0x80 | ((nCode >> 6) & 0x3F)));
        pOut->push_back(static_cast<char>(0x80 | (nCode & 0x3F)));
    }
    return bAll;
}
