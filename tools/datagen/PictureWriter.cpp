/*
 * Encodes a Picture as TGA, GIF or PNG, and tests pixels for transparency and for colours that
 * RGB565 would turn black. WriteTga and WriteGif build the file in a Bytes buffer, while WritePng
 * has cairo write it to disk. Alpha fares differently in each: TGA stores it on request, GIF drops
 * it, and PNG takes it through cairo's premultiplied form.
 */
#include "tools/datagen/Picture.h"

#include <cairo.h>
#include <gif_lib.h>

#include <algorithm>
#include <map>

// One pixel with alpha below 255 is enough; a picture without pixels counts as opaque.
int Picture::HasTransparency() const
{
    for (uint32_t v : aPixels)
        if ((v >> 24) != 0xFF)
            return 1;
    return 0;
}

int Is565Black(uint32_t dwRgb)
{
    // The masks keep the 5, 6 and 5 bits that RGB565 stores: 0x070307 loses them all and is black,
    // 0x000400 keeps a green bit.
    return ((dwRgb >> 16) & 0xF8) == 0 && ((dwRgb >> 8) & 0xFC) == 0 && (dwRgb & 0xF8) == 0;
}

uint32_t AvoidKeyBlack(uint32_t dwRgb)
{
    // 0x08 is the smallest channel value that survives the cut to five bits; the alpha byte stays
    // as it was.
    if (Is565Black(dwRgb))
        return (dwRgb & 0xFF000000u) | 0x080808u;
    return dwRgb;
}

Bytes WriteTga(const Picture& pic, int bAlpha)
{
    Bytes out;
    out.PutU8(0);           // no ID
    out.PutU8(0);           // no colour map
    out.PutU8(2);           // true colour
    for (int i = 0; i < 5; ++i)
        out.PutU8(0);       // colour-map fields
    out.PutU16(0);          // x origin
    out.PutU16(0);          // y origin
    out.PutU16(static_cast<unsigned>(pic.nWidth));
    out.PutU16(static_cast<unsigned>(pic.nHeight));
    out.PutU8(bAlpha ? 32 : 24);
    out.PutU8(bAlpha ? 8 : 0); // alpha bits; bottom-left origin
    // The pixels are written in place: pictures run to a megabyte.
    const size_t nHeader = out.GetSize();
    const size_t nBytes = bAlpha ? 4 : 3;
    out.GetData().resize(nHeader + static_cast<size_t>(pic.nWidth) * pic.nHeight * nBytes);
    uint8_t* p = out.GetData().data() + nHeader;
    // The last row goes first to match the bottom-left origin in the header, and each pixel is
    // stored blue, green, red.
    for (int y = pic.nHeight - 1; y >= 0; --y)
        for (int x = 0; x < pic.nWidth; ++x)
        {
            const uint32_t v = pic.Get(x, y);
            *p++ = static_cast<uint8_t>(v & 0xFF);
            *p++ = static_cast<uint8_t>((v >> 8) & 0xFF);
            *p++ = static_cast<uint8_t>((v >> 16) & 0xFF);
            if (bAlpha)
                *p++ = static_cast<uint8_t>(v >> 24);
        }
    return out;
}

namespace
{
int GifOutput(GifFileType* pGif, const GifByteType* pData, int n)
{
    // UserData is the pOut given to EGifOpen; returning n tells giflib that the whole block was
    // taken.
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
        // Alpha is masked off first, so pixels that differ only in alpha share one palette entry.
        const uint32_t rgb = pic.aPixels[i] & 0xFFFFFF;
        auto it = indexOf.find(rgb);
        if (it == indexOf.end())
        {
            if (aPalette.size() == 256)
                return 0;
            it = indexOf.emplace(rgb, static_cast<int>(aPalette.size())).first;
            aPalette.push_back(rgb);
        }
        aIndexes[i] = static_cast<GifByteType>(it->second);
    }
    int nBits = 1;
    // A GIF colour table holds a power of two entries, at least 2. Five colours give nBits = 3, so
    // 8 entries, the last three filled with black.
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
    GifFileType* pGif = EGifOpen(pOut, GifOutput, &nError);
    int bOk = pGif != nullptr;
    if (bOk)
        bOk = EGifPutScreenDesc(pGif, pic.nWidth, pic.nHeight, nBits, 0, pMap) == GIF_OK &&
              EGifPutImageDesc(pGif, 0, 0, pic.nWidth, pic.nHeight, false, nullptr) == GIF_OK;
    for (int y = 0; bOk && y < pic.nHeight; ++y)
        bOk = EGifPutLine(pGif, &aIndexes[static_cast<size_t>(y) * pic.nWidth], pic.nWidth) == GIF_OK;
    // Closing also runs after a failed write, to release pGif, and its own result counts because
    // it still writes the end of the file.
    if (pGif && EGifCloseFile(pGif, &nError) != GIF_OK)
        bOk = 0;
    GifFreeMapObject(pMap);
    return bOk;
}

int WritePng(const Picture& pic, const std::string& strPath)
{
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pic.nWidth, pic.nHeight);
    cairo_surface_flush(pSurface);
    unsigned char* pData = cairo_image_surface_get_data(pSurface);
    const int nStride = cairo_image_surface_get_stride(pSurface);
    for (int y = 0; y < pic.nHeight; ++y)
    {
        uint32_t* pRow = reinterpret_cast<uint32_t*>(pData + y * nStride);
        for (int x = 0; x < pic.nWidth; ++x)
        {
            const uint32_t v = pic.Get(x, y);
            const uint32_t a = v >> 24;
            // Cairo's ARGB32 wants colours already multiplied by alpha: a channel of 200 at alpha
            // 128 becomes 200 * 128 / 255 = 100.
            const uint32_t r = ((v >> 16) & 0xFF) * a / 255, g = ((v >> 8) & 0xFF) * a / 255, b = (v & 0xFF) * a / 255;
            pRow[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    // Cairo must be told that the pixels were changed directly, behind its drawing calls, before
    // it reads the surface again.
    cairo_surface_mark_dirty(pSurface);
    const int bOk = cairo_surface_write_to_png(pSurface, strPath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(pSurface);
    return bOk;
}
