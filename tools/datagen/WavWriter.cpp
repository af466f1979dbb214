/*
 * Builds a complete WAVE file in memory: a 44-byte header, then the samples in little-endian
 * order.
 */
#include "tools/datagen/Wav.h"

Bytes WriteWav(const std::vector<int16_t>& aSamples, int nRate, int nChannels)
{
    Bytes out;
    const uint32_t nData = static_cast<uint32_t>(aSamples.size() * 2);
    out.PutBytes("RIFF", 4);
    // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data header,
    // then the data.
    out.PutU32(36 + nData);
    out.PutBytes("WAVE", 4);
    out.PutBytes("fmt ", 4);
    out.PutU32(16);
    out.PutU16(1); // PCM
    out.PutU16(static_cast<unsigned>(nChannels));
    out.PutU32(static_cast<uint32_t>(nRate));
    out.PutU32(static_cast<uint32_t>(nRate * nChannels * 2));
    out.PutU16(static_cast<unsigned>(nChannels * 2));
    out.PutU16(16);
    out.PutBytes("data", 4);
    out.PutU32(nData);
    // The samples are written in place: music runs to megabytes.
    const size_t nHeader = out.GetSize();
    out.GetData().resize(nHeader + nData);
    // Taken after the resize, which may move the storage.
    uint8_t* p = out.GetData().data() + nHeader;
    for (int16_t s : aSamples)
    {
        const uint16_t v = static_cast<uint16_t>(s);
        *p++ = static_cast<uint8_t>(v & 0xFF);
        *p++ = static_cast<uint8_t>(v >> 8);
    }
    return out;
}
