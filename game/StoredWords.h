#pragma once

#include "engine/InputStream.h"
#include "engine/OutputStream.h"

#include <cstring>

// Little-endian 32-bit fields of the game's records, written and read one by
// one so that the layout never depends on the host. Reads return 0 when the
// stream ends before the four bytes.

inline void WriteStoredU32(OutputStream& out, unsigned int nValue)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(nValue), static_cast<unsigned char>(nValue >> 8),
                                    static_cast<unsigned char>(nValue >> 16),
                                    static_cast<unsigned char>(nValue >> 24)};
    out.Write(bytes, 4);
}

inline void WriteStoredInt(OutputStream& out, int nValue) { WriteStoredU32(out, static_cast<unsigned int>(nValue)); }

inline void WriteStoredFloat(OutputStream& out, float fValue)
{
    unsigned int nBits;
    std::memcpy(&nBits, &fValue, 4);
    WriteStoredU32(out, nBits);
}

inline int ReadStoredU32(InputStream& in, unsigned int* pValue)
{
    unsigned char bytes[4];
    if (in.Read(bytes, 4) != 4)
        return 0;
    *pValue = static_cast<unsigned int>(bytes[0]) | (static_cast<unsigned int>(bytes[1]) << 8) |
              (static_cast<unsigned int>(bytes[2]) << 16) | (static_cast<unsigned int>(bytes[3]) << 24);
    return 1;
}

inline int ReadStoredInt(InputStream& in, int* pValue)
{
    unsigned int nBits;
    if (!ReadStoredU32(in, &nBits))
        return 0;
    *pValue = static_cast<int>(nBits);
    return 1;
}

inline int ReadStoredFloat(InputStream& in, float* pValue)
{
    unsigned int nBits;
    if (!ReadStoredU32(in, &nBits))
        return 0;
    std::memcpy(pValue, &nBits, 4);
    return 1;
}
