#pragma once

#include <cstddef>

// A fuzz input read a byte or a little-endian word at a time; past its end it
// reads zeros, so a short input still drives a whole run.
class ByteSource
{
public:
    ByteSource(const unsigned char* pData, size_t nSize) : m_pData(pData), m_nSize(nSize), m_nAt(0) {}
    bool IsEmpty() const { return m_nAt >= m_nSize; }
    unsigned int Next() { return m_nAt < m_nSize ? m_pData[m_nAt++] : 0u; }
    unsigned int Next32()
    {
        unsigned int n = 0;
        for (int i = 0; i < 4; ++i)
            n |= Next() << (8 * i);
        return n;
    }
    size_t Remaining() const { return m_nAt < m_nSize ? m_nSize - m_nAt : 0; }
    const unsigned char* Here() const { return m_pData + m_nAt; }

private:
    const unsigned char* m_pData;
    size_t m_nSize;
    size_t m_nAt;
};
