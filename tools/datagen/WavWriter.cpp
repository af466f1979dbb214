#include "tools/datagen/Wav.h"

Bytes WriteWav(const std::vector<int16_t>& aSamples, int nRate, int nChannels)
{
    Bytes out;
    const uint32_t nData = static_cast<uint32_t>(aSamples.size() * 2);
    out.PutBytes("RIFF", 4);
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
    for (int16_t s : aSamples)
        out.PutU16(static_cast<uint16_t>(s));
    return out;
}
