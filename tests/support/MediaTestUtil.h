/*
 * Builds binary fixtures in memory and hands them to the code under test as files on disk or
 * through an InputStream. The builder appends each field to one vector and returns itself, so a
 * chain of calls reads in file order. The WAV and BMP makers use it to put complete headers before
 * their sample or pixel data.
 */
#pragma once

// Helpers shared by the sprite, font and sound tests: fixtures are written
// into the test's working folder, and log lines are read back from there.

#include "engine/core/InputStream.h"
#include "engine/core/Log.h"
#include "tests/support/LogFiles.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mediatest
{

inline void WriteFile(const std::string& strPath, const std::vector<unsigned char>& data)
{
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

using testlog::EnableLog;
using testlog::LogContains;
using testlog::ReadLog;

// Little-endian record builder.
class Bytes
{
public:
    Bytes& U8(unsigned v)
    {
        m_data.push_back(static_cast<unsigned char>(v));
        return *this;
    }
    Bytes& U16(unsigned v)
    {
        // Low byte first: 0x1234 is stored as 34 12, and bits above the sixteenth are dropped.
        U8(v & 0xFF);
        return U8((v >> 8) & 0xFF);
    }
    Bytes& U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            U8((v >> (8 * i)) & 0xFF);
        return *this;
    }
    Bytes& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    Bytes& F32(float f)
    {
        uint32_t v;
        static_assert(sizeof(v) == sizeof(f), "32-bit float");
        // Copies the bit pattern instead of converting the value, so 1.0f is stored as 00 00 80
        // 3F.
        __builtin_memcpy(&v, &f, sizeof(v));
        return U32(v);
    }
    Bytes& Raw(const std::string& s)
    {
        m_data.insert(m_data.end(), s.begin(), s.end());
        return *this;
    }
    // A 32-bit length and then the characters, with no terminator: "ab" gives 02 00 00 00 61 62.
    Bytes& Str(const std::string& s)
    {
        U32(static_cast<uint32_t>(s.size()));
        return Raw(s);
    }
    Bytes& Append(const Bytes& other)
    {
        m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
        return *this;
    }
    const std::vector<unsigned char>& Data() const { return m_data; }
    size_t Size() const { return m_data.size(); }

private:
    std::vector<unsigned char> m_data;
};

// A mono 16-bit 22050 Hz square wave.
inline std::vector<unsigned char> MakeWav(int nMilliseconds)
{
    const uint32_t nSamples = 22050u * static_cast<uint32_t>(nMilliseconds) / 1000u;
    Bytes b;
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    b.Raw("RIFF").U32(36 + nSamples * 2).Raw("WAVEfmt ").U32(16).U16(1).U16(1).U32(22050).U32(44100).U16(2).U16(16);
    b.Raw("data").U32(nSamples * 2);
    // The level flips every 50 samples between -8192 and 8192, so a full wave takes 100 samples,
    // about 220 Hz.
    for (uint32_t i = 0; i < nSamples; ++i)
        b.U16((i / 50) % 2 ? 0x2000 : 0xE000);
    return b.Data();
}

// A 24-bit bottom-up BMP of w x h pixels, 0x00RRGGBB row by row from the top.
inline std::vector<unsigned char> MakeBmp(int w, int h, const std::vector<uint32_t>& pixels)
{
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored as 16.
    const uint32_t nRow = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
    Bytes b;
    b.Raw("BM").U32(54 + nRow * h).U32(0).U32(54);
    b.U32(40).I32(w).I32(h).U16(1).U16(24).U32(0).U32(nRow * h).U32(2835).U32(2835).U32(0).U32(0);
    // The bottom row is written first, while pixels starts with the top one and must hold at least
    // w * h entries.
    for (int y = h - 1; y >= 0; --y)
    {
        for (int x = 0; x < w; ++x)
        {
            const uint32_t c = pixels[static_cast<size_t>(y) * w + x];
            b.U8(c & 0xFF).U8((c >> 8) & 0xFF).U8((c >> 16) & 0xFF);
        }
        for (uint32_t i = static_cast<uint32_t>(w) * 3; i < nRow; ++i)
            b.U8(0);
    }
    return b.Data();
}

// Bytes read back as a stream.
class MemoryIn : public InputStream
{
public:
    explicit MemoryIn(const std::vector<unsigned char>& data) : m_data(data), m_nPos(0) {}
    unsigned int Read(void* pBuf, unsigned int nBytes) override
    {
        // Cannot wrap, since the position advances only by the clamped count. Near the end a read
        // comes back short, and after that it returns 0.
        const size_t nLeft = m_data.size() - m_nPos;
        const size_t n = nBytes < nLeft ? nBytes : nLeft;
        if (n > 0)
            std::memcpy(pBuf, m_data.data() + m_nPos, n);
        m_nPos += n;
        return static_cast<unsigned int>(n);
    }
    size_t GetPosition() const { return m_nPos; }

private:
    std::vector<unsigned char> m_data;
    size_t m_nPos;
};

}
