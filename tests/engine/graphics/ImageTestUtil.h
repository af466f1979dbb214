#pragma once

// Fixture writers for the image tests: TGA, BMP and GIF files are put
// together byte by byte here (the GIF with a small LZW encoder of our own),
// JPEG files are written with libjpeg.

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

#include "engine/core/Log.h"
#include "platform/PlatformLog.h"
#include "tests/support/LogFiles.h"

namespace imagetest
{

typedef std::vector<unsigned char> Bytes;

inline void U8(Bytes& b, unsigned v) { b.push_back(static_cast<unsigned char>(v & 0xFF)); }
inline void U16(Bytes& b, unsigned v)
{
    U8(b, v);
    U8(b, v >> 8);
}
inline void U32(Bytes& b, uint32_t v)
{
    U16(b, v & 0xFFFF);
    U16(b, v >> 16);
}
inline void Raw(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }
inline void Append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

inline void WriteFile(const std::string& strPath, const Bytes& data)
{
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// RGB565 of 8-bit components, as the surfaces hold them.
inline uint16_t Rgb565(unsigned r, unsigned g, unsigned b)
{
    return static_cast<uint16_t>((r & 0xF8) << 8 | (g & 0xFC) << 3 | b >> 3);
}

// --- TGA -------------------------------------------------------------------

// The 18-byte header; the pixel data (and any ID field) is appended by the caller.
inline Bytes TgaHeader(int nType, int w, int h, int nBpp, int nDescriptor, int nIdLength = 0, int nMapType = 0)
{
    Bytes b;
    U8(b, nIdLength);
    U8(b, nMapType);
    U8(b, nType);
    for (int i = 0; i < 5; ++i) // colour-map fields
        U8(b, 0);
    U16(b, 0); // x origin
    U16(b, 0); // y origin
    U16(b, w);
    U16(b, h);
    U8(b, nBpp);
    U8(b, nDescriptor);
    return b;
}

// --- BMP -------------------------------------------------------------------

// A BMP with the given pixel rows (bottom row first unless top-down), each
// padded to four bytes. nFileSize 0 means the real size.
inline Bytes MakeBmp(int w, int h, int nBpp, const std::vector<Bytes>& rowsBottomUp, int bTopDown = 0,
                     unsigned nReserved1 = 0, unsigned nReserved2 = 0, uint32_t nOffset = 54)
{
    const uint32_t nRow = (static_cast<uint32_t>(w) * (nBpp / 8) + 3) & ~3u;
    Bytes b;
    Raw(b, "BM");
    U32(b, nOffset + nRow * h);
    U16(b, nReserved1);
    U16(b, nReserved2);
    U32(b, nOffset);
    U32(b, 40);
    U32(b, static_cast<uint32_t>(w));
    U32(b, static_cast<uint32_t>(bTopDown ? -h : h));
    U16(b, 1);
    U16(b, nBpp);
    U32(b, 0);
    U32(b, nRow * h);
    U32(b, 2835);
    U32(b, 2835);
    U32(b, 0);
    U32(b, 0);
    while (b.size() < nOffset)
        U8(b, 0);
    for (const Bytes& row : rowsBottomUp)
    {
        Bytes padded = row;
        while (padded.size() < nRow)
            U8(padded, 0);
        Append(b, padded);
    }
    return b;
}

// --- GIF -------------------------------------------------------------------

// A GIF encoder: LZW codes least significant bit first, in 255-byte sub-blocks.
struct GifOptions
{
    int nMinCode = 2;
    int bInterlaced = 0;
    int nTransparent = -1; // a graphic control extension marks this index
    int bLocalPalette = 0; // the palette goes with the image instead of the screen
    Bytes globalPalette; // a screen palette besides the local one (3 bytes an entry)
    int bClearWhenFull = 1; // else the table stays full and codes go on without growing
    int bClearFirst = 1;
    int bEndCode = 1;
    std::string strSignature = "GIF89a";
    Bytes extraBlocks; // put before the image descriptor
};

class BitWriter
{
public:
    void Put(int nCode, int nBits)
    {
        for (int i = 0; i < nBits; ++i)
        {
            if (m_nBit == 0)
                m_Data.push_back(0);
            m_Data.back() = static_cast<unsigned char>(m_Data.back() | ((nCode >> i) & 1) << m_nBit);
            m_nBit = (m_nBit + 1) & 7;
        }
    }
    const Bytes& Data() const { return m_Data; }

private:
    Bytes m_Data;
    int m_nBit = 0;
};

// The LZW code stream of the indices, unwrapped (no sub-blocks).
inline Bytes LzwEncode(const std::vector<int>& indices, const GifOptions& opt)
{
    const int nClear = 1 << opt.nMinCode;
    const int nEnd = nClear + 1;
    BitWriter out;
    std::map<std::pair<int, int>, int> table;
    int nNext = nClear + 2;
    int nSize = opt.nMinCode + 1;
    auto reset = [&]() {
        table.clear();
        nNext = nClear + 2;
        nSize = opt.nMinCode + 1;
    };
    if (opt.bClearFirst)
        out.Put(nClear, nSize);
    int nPrefix = -1;
    for (int c : indices)
    {
        if (nPrefix < 0)
        {
            nPrefix = c;
            continue;
        }
        const auto it = table.find(std::make_pair(nPrefix, c));
        if (it != table.end())
        {
            nPrefix = it->second;
            continue;
        }
        out.Put(nPrefix, nSize);
        if (nNext < 4096)
        {
            table[std::make_pair(nPrefix, c)] = nNext++;
            // The decoder adds each entry one code later (none for the first
            // code) and widens once its next free code is at least 2^size.
            if (nNext - 1 >= (1 << nSize) && nNext - 1 > nClear + 2 && nSize < 12)
                ++nSize;
        }
        else if (opt.bClearWhenFull)
        {
            out.Put(nClear, nSize);
            reset();
        }
        nPrefix = c;
    }
    if (nPrefix >= 0)
        out.Put(nPrefix, nSize);
    if (opt.bEndCode)
        out.Put(nEnd, nSize);
    return out.Data();
}

inline Bytes SubBlocks(const Bytes& data)
{
    Bytes b;
    for (size_t i = 0; i < data.size(); i += 255)
    {
        const size_t n = data.size() - i < 255 ? data.size() - i : 255;
        U8(b, static_cast<unsigned>(n));
        b.insert(b.end(), data.begin() + static_cast<long>(i), data.begin() + static_cast<long>(i + n));
    }
    U8(b, 0);
    return b;
}

// The palette's size field for n entries (2^(field + 1) >= n).
inline int PaletteField(size_t nEntries)
{
    int f = 0;
    while ((static_cast<size_t>(2) << f) < nEntries)
        ++f;
    return f;
}

inline Bytes PadPalette(Bytes palette)
{
    const size_t nEntries = (static_cast<size_t>(2) << PaletteField(palette.size() / 3));
    palette.resize(nEntries * 3, 0);
    return palette;
}

// indices are in picture order, row by row from the top; the encoder writes
// them in interlace order when asked.
inline Bytes MakeGif(int w, int h, const std::vector<int>& indices, const Bytes& palette, const GifOptions& opt = {})
{
    Bytes b;
    Raw(b, opt.strSignature);
    U16(b, w);
    U16(b, h);
    const Bytes screenPalette = opt.bLocalPalette ? opt.globalPalette : palette;
    if (!screenPalette.empty())
        U8(b, 0x80 | PaletteField(screenPalette.size() / 3));
    else
        U8(b, 0);
    U8(b, 0);
    U8(b, 0);
    if (!screenPalette.empty())
        Append(b, PadPalette(screenPalette));
    if (opt.nTransparent >= 0)
    {
        const unsigned char gce[] = {0x21, 0xF9, 4, 1, 0, 0, static_cast<unsigned char>(opt.nTransparent), 0};
        b.insert(b.end(), gce, gce + sizeof(gce));
    }
    Append(b, opt.extraBlocks);
    U8(b, 0x2C);
    U16(b, 0);
    U16(b, 0);
    U16(b, w);
    U16(b, h);
    int nPacked = opt.bInterlaced ? 0x40 : 0;
    if (opt.bLocalPalette)
        nPacked |= 0x80 | PaletteField(palette.size() / 3);
    U8(b, nPacked);
    if (opt.bLocalPalette)
        Append(b, PadPalette(palette));
    std::vector<int> order = indices;
    if (opt.bInterlaced)
    {
        order.clear();
        static const int kStart[4] = {0, 4, 2, 1};
        static const int kStep[4] = {8, 8, 4, 2};
        for (int p = 0; p < 4; ++p)
            for (int y = kStart[p]; y < h; y += kStep[p])
                for (int x = 0; x < w; ++x)
                    order.push_back(indices[static_cast<size_t>(y) * w + x]);
    }
    U8(b, opt.nMinCode);
    Append(b, SubBlocks(LzwEncode(order, opt)));
    U8(b, 0x3B);
    return b;
}

// --- JPEG ------------------------------------------------------------------

// Written with libjpeg at quality 100 without chroma subsampling, so that
// uniform 8 x 8 blocks come back unchanged. pixels: nComponents bytes per
// pixel, rows from the top.
inline void WriteJpeg(const std::string& strPath, int w, int h, int nComponents, const Bytes& pixels)
{
    std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (pFile == nullptr)
        return;
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, pFile);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = nComponents;
    info.in_color_space = nComponents == 1 ? JCS_GRAYSCALE : (nComponents == 4 ? JCS_CMYK : JCS_RGB);
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    for (int c = 0; c < info.num_components; ++c)
    {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + static_cast<size_t>(info.next_scanline) * w * nComponents);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(pFile);
}

// w x h pixels of nComponents bytes, the left half one colour and the right
// half another (each half a multiple of 8 wide).
inline Bytes TwoHalves(int w, int h, const Bytes& left, const Bytes& right)
{
    Bytes b;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            Append(b, x < w / 2 ? left : right);
    return b;
}

// --- Log -------------------------------------------------------------------

using testlog::EnableLog;
using testlog::LogContains;
using testlog::ReadLog;

inline size_t CountInLog(const std::string& strText)
{
    return static_cast<size_t>(testlog::CountOccurrences(ReadLog(), strText));
}

// Catches the platform layer's lines (message boxes are logged there) for one test.
class PlatformLines
{
public:
    PlatformLines()
    {
        Lines().clear();
        Platform_SetLogHook(&PlatformLines::Hook);
    }
    ~PlatformLines() { Platform_SetLogHook(nullptr); }
    size_t Count(const std::string& strText) const
    {
        size_t n = 0;
        for (const std::string& s : Lines())
            if (s.find(strText) != std::string::npos)
                ++n;
        return n;
    }

private:
    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Hook(const char* pszLine) { Lines().push_back(pszLine ? pszLine : ""); }
};

} // namespace imagetest
