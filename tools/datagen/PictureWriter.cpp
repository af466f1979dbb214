/*
 * Encodes a Picture in four file forms: TGA, a zlib-packed RGB565 BMP, GIF and PNG. The first
 * three build their bytes in memory as Bytes, while PNG goes through a cairo surface straight to
 * disk. TGA and BMP store rows from the bottom, so their loops run y downwards; GIF and PNG keep
 * the picture's own order. Alpha survives only in PNG and in TGA with bAlpha set. The black test
 * uses the same bit cut as the BMP writer, so both agree on which colours collapse to 0.
 */
#include "tools/datagen/Picture.h"

#include <cairo.h>
#include <gif_lib.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <map>

int Picture::HasTransparency() const
{
    for (uint32_t v : aPixels)
        if ((v >> 24) != 0xFF)
            return 1;
    return 0;
}

// Tests the bits RGB565 keeps: five of red, six of green, five of blue. 0x070307 counts as black,
// but 0x000400 does not, since green keeps one bit more. Alpha is ignored.
int Is565Black(uint32_t dwRgb)
{
    return ((dwRgb >> 16) & 0xF8) == 0 && ((dwRgb >> 8) & 0xFC) == 0 && (dwRgb & 0xF8) == 0;
}

uint32_t AvoidKeyBlack(uint32_t dwRgb)
{
    // 0x08 is the lowest value that survives in red and blue, so the replacement becomes 0x0841 in
    // RGB565, a near black that is not 0. The alpha byte is kept.
    if (Is565Black(dwRgb))
        return (dwRgb & 0xFF000000u) | 0x080808u;
    return dwRgb;
}

namespace
{
// The run-length form of the rows (packets never cross a row): a pixel
// repeated two or more times is one repeat packet, others go in literal
// packets of up to 128. Empty when it would not be smaller than nLimit bytes.
std::vector<uint8_t> EncodeRuns(const uint8_t* pRows, int w, int h, size_t nBytes, size_t nLimit)
{
    std::vector<uint8_t> out;
    out.reserve(nLimit);
    for (int y = 0; y < h; ++y)
    {
        const uint8_t* pRow = pRows + static_cast<size_t>(y) * w * nBytes;
        auto Same = [pRow, nBytes](int a, int b) { return std::memcmp(pRow + a * nBytes, pRow + b * nBytes, nBytes) == 0; };
        int x = 0;
        // A row of pixels A A B C C gives three packets: 0x81 A, 0x00 B, 0x81 C.
        while (x < w)
        {
            int n = 1;
            while (x + n < w && n < 128 && Same(x, x + n))
                ++n;
            if (n >= 2)
            {
                // The high bit marks a repeat and the low seven hold the count less one, so 128
                // pixels, the longest run, give 0xFF.
                out.push_back(static_cast<uint8_t>(0x80 | (n - 1)));
                out.insert(out.end(), pRow + x * nBytes, pRow + (x + 1) * nBytes);
            }
            else
            {
                // Literal pixels until the next repeat starts.
                n = 1;
                // Looks one pixel past the candidate, so a pair is left for the next repeat
                // packet. The last pixel of a row has no successor and joins the literal.
                while (x + n < w && n < 128 && !(x + n + 1 < w && Same(x + n, x + n + 1)))
                    ++n;
                out.push_back(static_cast<uint8_t>(n - 1));
                out.insert(out.end(), pRow + x * nBytes, pRow + (x + n) * nBytes);
            }
            x += n;
            // Equal size counts as no gain. Checking after each packet stops early, at most one
            // packet beyond the limit.
            if (out.size() >= nLimit)
                return std::vector<uint8_t>();
        }
    }
    return out;
}
} // namespace

Bytes WriteTga(const Picture& pic, int bAlpha)
{
    // The pixels, rows bottom-up, as the uncompressed form stores them.
    const size_t nBytes = bAlpha ? 4 : 3;
    std::vector<uint8_t> aRows(static_cast<size_t>(pic.nWidth) * pic.nHeight * nBytes);
    uint8_t* p = aRows.data();
    for (int y = pic.nHeight - 1; y >= 0; --y)
        for (int x = 0; x < pic.nWidth; ++x)
        {
            // TGA stores a pixel as blue, green, red, then alpha.
            const uint32_t v = pic.Get(x, y);
            *p++ = static_cast<uint8_t>(v & 0xFF);
            *p++ = static_cast<uint8_t>((v >> 8) & 0xFF);
            *p++ = static_cast<uint8_t>((v >> 16) & 0xFF);
            if (bAlpha)
                *p++ = static_cast<uint8_t>(v >> 24);
        }
    const std::vector<uint8_t> aRuns = EncodeRuns(aRows.data(), pic.nWidth, pic.nHeight, nBytes, aRows.size());
    // An empty result selects the uncompressed form, which is also where a picture without pixels
    // ends up.
    const int bRle = !aRuns.empty();

    Bytes out;
    out.PutU8(0);           // no ID
    out.PutU8(0);           // no colour map
    out.PutU8(bRle ? 10 : 2); // true colour, run-length where that is smaller
    for (int i = 0; i < 5; ++i)
        out.PutU8(0);       // colour-map fields
    out.PutU16(0);          // x origin
    out.PutU16(0);          // y origin
    out.PutU16(static_cast<unsigned>(pic.nWidth));
    out.PutU16(static_cast<unsigned>(pic.nHeight));
    out.PutU8(bAlpha ? 32 : 24);
    out.PutU8(bAlpha ? 8 : 0); // alpha bits; bottom-left origin
    const std::vector<uint8_t>& aBody = bRle ? aRuns : aRows;
    out.PutBytes(aBody.data(), aBody.size());
    return out;
}

Bytes WritePackedBmp(const Picture& pic)
{
    // RGB565 as the game's surfaces hold it: each component cut to its top bits.
    const size_t nRow = (static_cast<size_t>(pic.nWidth) * 2 + 3) & ~static_cast<size_t>(3);
    const size_t nPixels = nRow * pic.nHeight;
    // File header, info header and the three colour masks: pixels start at byte 66.
    const unsigned nOffset = 14 + 40 + 12;
    Bytes bmp;
    bmp.PutU8('B');
    bmp.PutU8('M');
    bmp.PutU32(static_cast<uint32_t>(nOffset + nPixels));
    bmp.PutU16(0);
    bmp.PutU16(0);
    bmp.PutU32(nOffset);
    bmp.PutU32(40);
    bmp.PutU32(static_cast<uint32_t>(pic.nWidth));
    bmp.PutU32(static_cast<uint32_t>(pic.nHeight)); // rows bottom-up
    bmp.PutU16(1);
    bmp.PutU16(16);
    bmp.PutU32(3); // bit fields: the masks below say RGB565
    bmp.PutU32(static_cast<uint32_t>(nPixels));
    bmp.PutU32(2835);
    bmp.PutU32(2835);
    bmp.PutU32(0);
    bmp.PutU32(0);
    bmp.PutU32(0xF800);
    bmp.PutU32(0x07E0);
    bmp.PutU32(0x001F);
    for (int y = pic.nHeight - 1; y >= 0; --y)
    {
        for (int x = 0; x < pic.nWidth; ++x)
        {
            const uint32_t v = pic.Get(x, y);
            // 0xFF8040 becomes 0xF800 | 0x0400 | 0x0008 = 0xFC08. Low bits are cut, not rounded.
            bmp.PutU16(((v >> 16) & 0xF8) << 8 | ((v >> 8) & 0xFC) << 3 | (v & 0xF8) >> 3);
        }
        // BMP rows fill whole groups of four bytes: a width of 3 has 6 bytes of pixels and an nRow
        // of 8, so two zeros follow.
        for (size_t i = static_cast<size_t>(pic.nWidth) * 2; i < nRow; ++i)
            bmp.PutU8(0);
    }
    // The game's packed container: "QK", "VERSION1.0", both sizes, one zlib stream.
    uLongf nPacked = compressBound(static_cast<uLong>(bmp.GetSize()));
    // compressBound gives the worst case. nPacked goes into compress2 as the capacity and comes
    // back as the true length, which is why the later writes use it and not the vector's size.
    std::vector<uint8_t> aPacked(nPacked);
    if (compress2(aPacked.data(), &nPacked, bmp.GetData().data(), static_cast<uLong>(bmp.GetSize()), 9) != Z_OK)
        return bmp; // read back as a plain BMP
    Bytes out;
    out.PutBytes("QKVERSION1.0", 12);
    // The unpacked size comes first, then the packed one.
    out.PutU32(static_cast<uint32_t>(bmp.GetSize()));
    out.PutU32(static_cast<uint32_t>(nPacked));
    out.PutBytes(aPacked.data(), nPacked);
    return out;
}

namespace
{
// giflib calls this for each piece of output; UserData is the pOut given to EGifOpen. Returning n
// reports the whole piece as written, as a smaller count would be taken for a write error.
int GifOutput(GifFileType* pGif, const GifByteType* pData, int n)
{
    static_cast<Bytes*>(pGif->UserData)->PutBytes(pData, static_cast<size_t>(n));
    return n;
}
} // namespace

int WriteGif(const Picture& pic, Bytes* pOut)
{
    // An exact palette in order of first appearance keeps the file stable.
    std::map<uint32_t, int> indexOf;
    std::vector<uint32_t> aPalette;
    std::vector<GifByteType> aIndexes(pic.aPixels.size());
    for (size_t i = 0; i < pic.aPixels.size(); ++i)
    {
        // Alpha is dropped, so pixels that differ only in alpha share one palette entry.
        const uint32_t rgb = pic.aPixels[i] & 0xFFFFFF;
        auto it = indexOf.find(rgb);
        if (it == indexOf.end())
        {
            // The 257th distinct colour ends the attempt before pOut has been touched.
            if (aPalette.size() == 256)
                return 0;
            it = indexOf.emplace(rgb, static_cast<int>(aPalette.size())).first;
            aPalette.push_back(rgb);
        }
        aIndexes[i] = static_cast<GifByteType>(it->second);
    }
    // GIF palettes have a power of two entries: 5 colours need 3 bits and 8 entries, and a single
    // colour still gets 2. Entries beyond the real colours are filled with black below.
    int nBits = 1;
    while ((1 << nBits) < static_cast<int>(aPalette.size()))
        ++nBits;
    ColorMapObject* pMap = GifMakeMapObject(1 << nBits, nullptr);
    if (!pMap)
        return 0;
    for (int i = 0; i < (1 << nBits); ++i)
    {
        const uint32_t rgb = i < static_cast<int>(aPalette.size()) ? aPalette[static_cast<size_t>(i)] : 0;
        pMap->Colors[i].Red = (rgb >> 16) & 0xFF;
        pMap->Colors[i].Green = (rgb >> 8) & 0xFF;
        pMap->Colors[i].Blue = rgb & 0xFF;
    }
    int nError = 0;
    // From here on a failure can leave part of a file in pOut, so the return value decides whether
    // the bytes are usable.
    GifFileType* pGif = EGifOpen(pOut, GifOutput, &nError);
    int bOk = pGif != nullptr;
    if (bOk)
        bOk = EGifPutScreenDesc(pGif, pic.nWidth, pic.nHeight, nBits, 0, pMap) == GIF_OK &&
              EGifPutImageDesc(pGif, 0, 0, pic.nWidth, pic.nHeight, false, nullptr) == GIF_OK;
    for (int y = 0; bOk && y < pic.nHeight; ++y)
        bOk = EGifPutLine(pGif, &aIndexes[static_cast<size_t>(y) * pic.nWidth], pic.nWidth) == GIF_OK;
    // Closing also writes the trailer and frees the handle, so it runs after a failed step too,
    // and its own failure counts.
    if (pGif && EGifCloseFile(pGif, &nError) != GIF_OK)
        bOk = 0;
    // giflib keeps its own copy of the palette, so this one is freed on success and failure alike.
    GifFreeMapObject(pMap);
    return bOk;
}

int WritePng(const Picture& pic, const std::string& strPath)
{
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pic.nWidth, pic.nHeight);
    cairo_surface_flush(pSurface);
    unsigned char* pData = cairo_image_surface_get_data(pSurface);
    // The stride is cairo's choice and can exceed four bytes per pixel, so rows are found through
    // it and not through the width.
    const int nStride = cairo_image_surface_get_stride(pSurface);
    for (int y = 0; y < pic.nHeight; ++y)
    {
        uint32_t* pRow = reinterpret_cast<uint32_t*>(pData + y * nStride);
        for (int x = 0; x < pic.nWidth; ++x)
        {
            const uint32_t v = pic.Get(x, y);
            const uint32_t a = v >> 24;
            // cairo's ARGB32 wants colours premultiplied by alpha, unlike Picture: red 200 at
            // alpha 128 is stored as 200 * 128 / 255 = 100.
            const uint32_t r = ((v >> 16) & 0xFF) * a / 255, g = ((v >> 8) & 0xFF) * a / 255, b = (v & 0xFF) * a / 255;
            pRow[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    // cairo must be told that the pixels were changed behind its back before it reads them again.
    cairo_surface_mark_dirty(pSurface);
    const int bOk = cairo_surface_write_to_png(pSurface, strPath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(pSurface);
    return bOk;
}
