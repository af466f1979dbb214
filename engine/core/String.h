#pragma once

// The game's own string: an owned, NUL-terminated buffer of exactly length + 1
// bytes. Every change allocates the exact new size; nothing is shared.
// Characters are single bytes (TIS-620); case changes touch ASCII letters only.
class String
{
public:
    String();
    String(char c);
    String(const char* psz);
    String(const String& str);
    String(int nValue, char nRadix);
    String(int nValue, char nRadix, int nMinDigits);
    ~String();

    String& operator=(const char* psz);
    String& operator=(const String& str);

    String& operator+=(const char* psz);
    String& operator+=(const String& str);
    String& operator+=(char c);

    void Empty();

    const char* GetBuffer() const { return m_pData; }
    int GetLength() const { return m_nLength; }
    int IsEmpty() const { return m_nLength == 0; }

    // Unchecked: callers keep 0 <= i < length.
    char GetAt(int i) const { return m_pData[i]; }
    void SetAt(int i, char c) { m_pData[i] = c; }

    String Left(int n) const;
    String Right(int n) const;
    String Mid(int nPos, int n) const;

    void MakeUpper();
    void MakeLower();
    String GetUpper() const;

    int Find(const String& strWhat, int nStart) const;
    int ToInt(int nRadix) const;
    void Replace(const char* pszWhat, const char* pszWith);
    void Reverse();

private:
    void Assign(const char* p, int n);

    char* m_pData;
    int m_nLength;
};

bool operator==(const String& a, const String& b);
bool operator==(const String& a, const char* b);
bool operator!=(const String& a, const String& b);
bool operator!=(const String& a, const char* b);
// Signed byte order, shorter prefix first: the order of every name table.
bool operator<(const String& a, const String& b);

String operator+(const String& a, const String& b);
String operator+(const String& a, const char* b);
String operator+(const char* a, const String& b);
String operator+(const String& a, char b);
String operator+(char a, const String& b);
