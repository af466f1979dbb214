/*
 * Streams over byte buffers: one appends whatever is written to a vector it owns, the other reads
 * forward through bytes it only points at and returns a short count at the end. The free functions
 * read and patch little-endian words at a byte offset in such a buffer, so a test can write a
 * record, alter it and read it back.
 */
#pragma once

#include "engine/core/InputStream.h"
#include "engine/core/OutputStream.h"

#include <cstring>
#include <vector>

// In-memory streams for tests and fuzz targets.
class MemoryOutputStream : public OutputStream
{
public:
    unsigned int Write(const void* pBuf, unsigned int nBytes) override
    {
        // Plain copies: the fuzz targets write many small fields through here.
        const size_t nOld = m_Bytes.size();
        // Growth leaves slack, so small writes seldom reallocate: a first write of 4 bytes
        // reserves 2 * 4 + 256 = 264.
        if (nOld + nBytes > m_Bytes.capacity())
            m_Bytes.reserve(2 * (nOld + nBytes) + 256);
        m_Bytes.resize(nOld + nBytes);
        if (nBytes > 0)
            std::memcpy(m_Bytes.data() + nOld, pBuf, nBytes);
        return nBytes;
    }

    std::vector<unsigned char> m_Bytes;
};

class MemoryInputStream : public InputStream
{
public:
    MemoryInputStream(const unsigned char* pData, size_t nSize) : m_pData(pData), m_nSize(nSize), m_nPos(0) {}
    // Holds no copy: the bytes must outlive the stream.
    explicit MemoryInputStream(const std::vector<unsigned char>& bytes)
        : MemoryInputStream(bytes.empty() ? nullptr : bytes.data(), bytes.size())
    {
    }

    unsigned int Read(void* pBuf, unsigned int nBytes) override
    {
        // m_nPos never passes m_nSize, so this cannot wrap. With 10 bytes and the position at 8, a
        // request for 4 copies and returns 2.
        size_t n = m_nSize - m_nPos;
        if (n > nBytes)
            n = nBytes;
        if (n > 0)
            std::memcpy(pBuf, m_pData + m_nPos, n);
        m_nPos += n;
        return static_cast<unsigned int>(n);
    }

    size_t GetPosition() const { return m_nPos; }

private:
    const unsigned char* m_pData;
    size_t m_nSize;
    size_t m_nPos;
};

inline unsigned int LoadU32(const std::vector<unsigned char>& bytes, size_t nOffset)
{
    // Widened to unsigned before the shift, or a top byte of 0x80 and up would reach the sign bit
    // of int. nOffset + 3 must lie inside the vector.
    return static_cast<unsigned int>(bytes[nOffset]) | (static_cast<unsigned int>(bytes[nOffset + 1]) << 8) |
           (static_cast<unsigned int>(bytes[nOffset + 2]) << 16) |
           (static_cast<unsigned int>(bytes[nOffset + 3]) << 24);
}

inline void StoreU32(std::vector<unsigned char>& bytes, size_t nOffset, unsigned int nValue)
{
    for (int i = 0; i < 4; ++i)
        bytes[nOffset + i] = static_cast<unsigned char>(nValue >> (8 * i));
}

inline float LoadF32(const std::vector<unsigned char>& bytes, size_t nOffset)
{
    const unsigned int nBits = LoadU32(bytes, nOffset);
    float f;
    std::memcpy(&f, &nBits, 4);
    return f;
}
