/*
 * Implements a text class in which each object owns a heap block of m_nLength + 1 bytes ending in
 * NUL. The length is stored, so copying, searching and comparing two strings work on counted
 * bytes, while char pointers are measured up to their first NUL. Changes of length build a new
 * block first and free the old one afterwards, which lets the source lie inside the string being
 * changed. Number conversion, Replace and the + operators are built on these basic operations.
 */
#include "engine/core/String.h"

#include <cstring>

namespace
{
// Accepts a null p when n is 0, giving a block with just the terminator, so even an empty string
// has a valid buffer.
char* NewBuffer(const char* p, int n)
{
    char* pBuf = new char[n + 1];
    if (n > 0)
        std::memcpy(pBuf, p, n);
    pBuf[n] = 0;
    return pBuf;
}

char* Concat(const char* a, int na, const char* b, int nb)
{
    char* pBuf = new char[na + nb + 1];
    std::memcpy(pBuf, a, na);
    std::memcpy(pBuf + na, b, nb);
    pBuf[na + nb] = 0;
    return pBuf;
}

// Expects an empty str, since the final Reverse turns the whole text around. Digits are added
// lowest first: -42 in radix 10 with 4 digits grows as "24", "2400", "2400-" and ends as "-0042".
// The sign does not count towards nMinDigits, and a radix outside 2 to 36 adds nothing.
void NumberToText(String& str, int nValue, char nRadix, int nMinDigits)
{
    if (nRadix < 2 || nRadix > 36)
        return;
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    // Negating as unsigned also works for the smallest int, whose magnitude does not fit an int.
    unsigned int nMagnitude = nValue < 0 ? 0u - static_cast<unsigned int>(nValue) : static_cast<unsigned int>(nValue);
    int nDigits = 0;
    // Runs at least once, so 0 gives the digit "0".
    do
    {
        str += kDigits[nMagnitude % static_cast<unsigned int>(nRadix)];
        nMagnitude /= static_cast<unsigned int>(nRadix);
        ++nDigits;
    } while (nMagnitude != 0);
    for (; nDigits < nMinDigits; ++nDigits)
        str += '0';
    if (nValue < 0)
        str += '-';
    str.Reverse();
}
}

String::String() : m_pData(NewBuffer(nullptr, 0)), m_nLength(0) {}

String::String(char c) : m_pData(NewBuffer(&c, 1)), m_nLength(1) {}

// A null pointer gives the empty string.
String::String(const char* psz)
{
    m_nLength = psz ? static_cast<int>(std::strlen(psz)) : 0;
    m_pData = NewBuffer(psz, m_nLength);
}

String::String(const String& str) : m_pData(NewBuffer(str.m_pData, str.m_nLength)), m_nLength(str.m_nLength) {}

String::String(int nValue, char nRadix) : String() { NumberToText(*this, nValue, nRadix, 0); }

String::String(int nValue, char nRadix, int nMinDigits) : String() { NumberToText(*this, nValue, nRadix, nMinDigits); }

String::~String() { delete[] m_pData; }

void String::Assign(const char* p, int n)
{
    // Copy before freeing: p may point into our own buffer.
    char* pNew = NewBuffer(p, n);
    delete[] m_pData;
    m_pData = pNew;
    m_nLength = n;
}

String& String::operator=(const char* psz)
{
    Assign(psz, psz ? static_cast<int>(std::strlen(psz)) : 0);
    return *this;
}

String& String::operator=(const String& str)
{
    if (&str != this)
        Assign(str.m_pData, str.m_nLength);
    return *this;
}

String& String::operator+=(const char* psz)
{
    if (psz && *psz)
    {
        const int nAdd = static_cast<int>(std::strlen(psz));
        // Joined before the old block is freed, because psz may point into it.
        char* pNew = Concat(m_pData, m_nLength, psz, nAdd);
        m_nLength += nAdd;
        delete[] m_pData;
        m_pData = pNew;
    }
    return *this;
}

String& String::operator+=(const String& str)
{
    if (str.m_nLength > 0)
    {
        // Kept in a local because str may be this same string, whose length changes below.
        const int nAdd = str.m_nLength;
        char* pNew = Concat(m_pData, m_nLength, str.m_pData, nAdd);
        delete[] m_pData;
        m_pData = pNew;
        m_nLength += nAdd;
    }
    return *this;
}

String& String::operator+=(char c)
{
    char* pNew = Concat(m_pData, m_nLength, &c, 1);
    delete[] m_pData;
    m_pData = pNew;
    m_nLength += 1;
    return *this;
}

void String::Empty() { Assign(nullptr, 0); }

// A count that is negative or longer than the text returns the whole string; Right does the same.
String String::Left(int n) const
{
    if (n < 0 || n > m_nLength)
        return *this;
    String str;
    str.Assign(m_pData, n);
    return str;
}

String String::Right(int n) const
{
    if (n < 0 || n > m_nLength)
        return *this;
    String str;
    str.Assign(m_pData + m_nLength - n, n);
    return str;
}

// A negative n means the rest, and too large an n is cut: on "abcdef", Mid(2, -1) gives "cdef" and
// Mid(4, 10) gives "ef". A start outside the text gives the empty string.
String String::Mid(int nPos, int n) const
{
    String str;
    if (nPos < 0 || nPos > m_nLength || n == 0)
        return str;
    if (n < 0 || n > m_nLength - nPos)
        n = m_nLength - nPos;
    str.Assign(m_pData + nPos, n);
    return str;
}

// Changes just the letters a to z in place, whatever the locale; other bytes, such as accented
// letters, stay as they are.
void String::MakeUpper()
{
    for (int i = 0; i < m_nLength; ++i)
        if (m_pData[i] >= 'a' && m_pData[i] <= 'z')
            m_pData[i] = static_cast<char>(m_pData[i] - 'a' + 'A');
}

void String::MakeLower()
{
    for (int i = 0; i < m_nLength; ++i)
        if (m_pData[i] >= 'A' && m_pData[i] <= 'Z')
            m_pData[i] = static_cast<char>(m_pData[i] - 'A' + 'a');
}

String String::GetUpper() const
{
    String str(*this);
    str.MakeUpper();
    return str;
}

// Returns the index of the first match at or after nStart, or -1. An empty search text is never
// found, which Replace also relies on to stop at the end of the text.
int String::Find(const String& strWhat, int nStart) const
{
    const int nWhat = strWhat.m_nLength;
    if (nStart < 0 || nWhat == 0 || nWhat > m_nLength - nStart)
        return -1;
    for (int p = nStart; p <= m_nLength - nWhat; ++p)
        if (std::memcmp(m_pData + p, strWhat.m_pData, nWhat) == 0)
            return p;
    return -1;
}

// The whole text must be digits of the radix after an optional minus: "ff" in radix 16 gives 15 *
// 16 + 15 = 255, while "12x", "+5" and a lone "-" give 0. A result of 0 therefore does not tell
// bad text from a real zero.
int String::ToInt(int nRadix) const
{
    if (nRadix < 1 || nRadix > 36 || m_nLength == 0)
        return 0;
    int i = 0;
    const bool bNegative = m_pData[0] == '-';
    if (bNegative)
        i = 1;
    if (i == m_nLength)
        return 0;
    // Unsigned arithmetic makes too large a number wrap instead of overflowing a signed int:
    // "4294967295" gives -1.
    unsigned int nValue = 0;
    for (; i < m_nLength; ++i)
    {
        const char c = m_pData[i];
        int nDigit;
        if (c >= '0' && c <= '9')
            nDigit = c - '0';
        else if (c >= 'a' && c <= 'z')
            nDigit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'Z')
            nDigit = c - 'A' + 10;
        else
            return 0;
        if (nDigit >= nRadix)
            return 0;
        nValue = nValue * static_cast<unsigned int>(nRadix) + static_cast<unsigned int>(nDigit);
    }
    if (bNegative)
        nValue = 0u - nValue;
    return static_cast<int>(nValue);
}

void String::Replace(const char* pszWhat, const char* pszWith)
{
    if (!pszWhat || !*pszWhat)
        return;
    const String strWhat(pszWhat);
    // A null pszWith becomes the empty string, so the matches are deleted.
    const String strWith(pszWith);
    // When the replacement holds the searched text, rescanning it would never
    // end: go on after it instead. Otherwise rescan from the start, so that
    // occurrences the change makes (three spaces to one, or one that begins
    // before the change) are replaced too and no occurrence is left.
    const bool bSkipInserted = strWith.Find(strWhat, 0) >= 0;
    String strText(*this);
    int p = strText.Find(strWhat, 0);
    while (p >= 0)
    {
        // For a match at the very end, Mid starts at the length and adds nothing. Removing "ab"
        // from "aabb" leaves "ab", which the search from 0 then finds as well.
        strText = strText.Left(p) + strWith + strText.Mid(p + strWhat.m_nLength, -1);
        p = strText.Find(strWhat, bSkipInserted ? p + strWith.m_nLength : 0);
    }
    *this = strText;
}

void String::Reverse()
{
    for (int i = 0, j = m_nLength - 1; i < j; ++i, --j)
    {
        const char c = m_pData[i];
        m_pData[i] = m_pData[j];
        m_pData[j] = c;
    }
}

bool operator==(const String& a, const String& b)
{
    return a.GetLength() == b.GetLength() && std::memcmp(a.GetBuffer(), b.GetBuffer(), a.GetLength()) == 0;
}

bool operator==(const String& a, const char* b)
{
    const int n = b ? static_cast<int>(std::strlen(b)) : 0;
    // A null b counts as empty text, and the test for n keeps it away from memcmp.
    return a.GetLength() == n && (n == 0 || std::memcmp(a.GetBuffer(), b, n) == 0);
}

bool operator!=(const String& a, const String& b) { return !(a == b); }
bool operator!=(const String& a, const char* b) { return !(a == b); }

// Bytes compare as signed on every platform, so those from 0x80 up sort before ASCII: 0xE9 is -23
// and comes before 'a', which is 97. When one text begins with the other, the shorter comes first.
bool operator<(const String& a, const String& b)
{
    const int n = a.GetLength() < b.GetLength() ? a.GetLength() : b.GetLength();
    for (int i = 0; i < n; ++i)
    {
        const signed char ca = static_cast<signed char>(a.GetAt(i));
        const signed char cb = static_cast<signed char>(b.GetAt(i));
        if (ca != cb)
            return ca < cb;
    }
    return a.GetLength() < b.GetLength();
}

String operator+(const String& a, const String& b)
{
    String str(a);
    str += b;
    return str;
}

String operator+(const String& a, const char* b)
{
    String str(a);
    str += b;
    return str;
}

String operator+(const char* a, const String& b)
{
    String str(a);
    str += b;
    return str;
}

String operator+(const String& a, char b)
{
    String str(a);
    str += b;
    return str;
}

// The left character becomes a String of length 1, so this is ordinary appending to a copy.
String operator+(char a, const String& b)
{
    String str(a);
    str += b;
    return str;
}
