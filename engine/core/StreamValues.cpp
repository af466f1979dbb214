/*
 * Converts numbers to and from little-endian bytes in a stream, independent of the machine's own
 * byte order. The typed functions go through ReadLittle and WriteLittle, which handle one to four
 * bytes as an unsigned value; signed and float types only reinterpret those bits. Reads rest on
 * ReadBytes, which turns short reads into all or nothing.
 */
#include "engine/core/StreamValues.h"

#include <cstring>

namespace
{
// nBytes must not exceed 4, the size of the local buffer.
int ReadLittle(InputStream& stream, unsigned int nBytes, uint32_t& nValue)
{
    unsigned char b[4] = {0, 0, 0, 0};
    if (!ReadBytes(stream, b, nBytes))
        return 0;
    uint32_t n = 0;
    // Starts at the last, most significant byte: 34 12 gives 0x12, then 0x1234.
    for (unsigned int i = nBytes; i > 0; --i)
        n = (n << 8) | b[i - 1];
    nValue = n;
    return 1;
}

void WriteLittle(OutputStream& stream, unsigned int nBytes, uint32_t nValue)
{
    unsigned char b[4];
    for (unsigned int i = 0; i < nBytes; ++i)
        b[i] = static_cast<unsigned char>(nValue >> (8 * i));
    stream.Write(b, nBytes);
}
}

// Repeats the read while the stream delivers only part. On failure pBuf may already hold some
// bytes; a request for 0 bytes succeeds without touching the stream.
int ReadBytes(InputStream& stream, void* pBuf, unsigned int nBytes)
{
    unsigned char* pOut = static_cast<unsigned char*>(pBuf);
    unsigned int nDone = 0;
    while (nDone < nBytes)
    {
        const unsigned int nGot = stream.Read(pOut + nDone, nBytes - nDone);
        // A count above what was asked for is treated as failure, as it would push nDone past the
        // buffer.
        if (nGot == 0 || nGot > nBytes - nDone)
            return 0;
        nDone += nGot;
    }
    return 1;
}

int ReadUInt8(InputStream& stream, uint8_t& nValue)
{
    uint32_t n;
    if (!ReadLittle(stream, 1, n))
        return 0;
    nValue = static_cast<uint8_t>(n);
    return 1;
}

int ReadUInt16(InputStream& stream, uint16_t& nValue)
{
    uint32_t n;
    if (!ReadLittle(stream, 2, n))
        return 0;
    nValue = static_cast<uint16_t>(n);
    return 1;
}

int ReadInt16(InputStream& stream, int16_t& nValue)
{
    uint16_t n;
    if (!ReadUInt16(stream, n))
        return 0;
    // Same bits read as signed: 0xFFFE becomes -2.
    nValue = static_cast<int16_t>(n);
    return 1;
}

int ReadUInt32(InputStream& stream, uint32_t& nValue) { return ReadLittle(stream, 4, nValue); }

int ReadInt32(InputStream& stream, int32_t& nValue)
{
    uint32_t n;
    if (!ReadLittle(stream, 4, n))
        return 0;
    nValue = static_cast<int32_t>(n);
    return 1;
}

int ReadFloat(InputStream& stream, float& fValue)
{
    uint32_t n;
    if (!ReadLittle(stream, 4, n))
        return 0;
    // Copies the bit pattern; an assignment would convert the integer's value instead.
    std::memcpy(&fValue, &n, sizeof(fValue));
    return 1;
}

void WriteUInt8(OutputStream& stream, uint8_t nValue) { WriteLittle(stream, 1, nValue); }

void WriteUInt16(OutputStream& stream, uint16_t nValue) { WriteLittle(stream, 2, nValue); }

void WriteInt16(OutputStream& stream, int16_t nValue) { WriteLittle(stream, 2, static_cast<uint16_t>(nValue)); }

void WriteUInt32(OutputStream& stream, uint32_t nValue) { WriteLittle(stream, 4, nValue); }

void WriteInt32(OutputStream& stream, int32_t nValue) { WriteLittle(stream, 4, static_cast<uint32_t>(nValue)); }

void WriteFloat(OutputStream& stream, float fValue)
{
    uint32_t n;
    std::memcpy(&n, &fValue, sizeof(n));
    WriteLittle(stream, 4, n);
}
