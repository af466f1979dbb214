#pragma once

#include <cstddef>

#include "engine/core/InputStream.h"
#include "engine/core/String.h"

// A decoded picture: rows from the bottom up, pixels B, G, R (24 bits) or
// B, G, R, A (32 bits), grey one byte per pixel; no row padding.
class Image
{
public:
    enum { FORMAT_RGB = 1, FORMAT_RGBA = 2, FORMAT_GREY = 3 };

    Image();
    virtual ~Image();

    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // TGA, then (not a BMP) JPEG, then GIF, each with its "_A" mask. 1 when decoded.
    int Load(const String& strPath);
    int LoadTga(const String& strPath);
    // The TGA reader on bytes in memory (fuzzing, packed data).
    int LoadTgaFromMemory(const unsigned char* pData, size_t nSize);
    void Release();

    const unsigned char* GetPixels() const { return m_pPixels; }
    int GetBitsPerPixel() const { return m_nBitsPerPixel; }
    int GetAlphaBits() const { return m_nAlphaBits; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetFormat() const { return m_nImageFormat; }
    int IsLoaded() const { return m_bLoaded; }

private:
    unsigned char* m_pPixels;
    int m_nBitsPerPixel;
    int m_nAlphaBits;
    int m_nHeight;
    int m_nWidth;
    int m_nImageFormat;
    int m_bLoaded;
};

// Largest width or height any decoder accepts; larger pictures are refused.
const int IMAGE_MAX_SIDE = 16384;
// Largest picture, in pixels, any decoder accepts: the game's largest is a
// 640 x 480 screen, and 2048 x 2048 is more than thirteen of them.
const long long IMAGE_MAX_PIXELS = 2048LL * 2048LL;
// 1 when a picture of w x h may be decoded: each side 1 to IMAGE_MAX_SIDE and
// at most IMAGE_MAX_PIXELS in all. Every decoder asks before it allocates.
int IsImageSizeAllowed(long long w, long long h);

// Each returns true with a new 24-bit bottom-up B, G, R block (free with delete[]).
bool LoadJpeg(const String& strPath, unsigned char** ppPixels, int* pWidth, int* pHeight);
bool LoadGif(const String& strPath, unsigned char** ppPixels, int* pWidth, int* pHeight);
bool LoadGifFromMemory(const unsigned char* pData, size_t nSize, unsigned char** ppPixels, int* pWidth,
                       int* pHeight);
// Row i of the new block is old row height - 1 - i; the old block is freed.
void FlipRows(unsigned char** ppPixels, int* pWidth, int* pHeight, int nBytesPerPixel);
// B, G, R from the colour pixels and A from the first byte of each mask pixel.
void MergeAlphaMask(unsigned char** ppOut, const unsigned char* pColor, const unsigned char* pMask, int* pWidth,
                    int* pHeight, int nColorBytes, int nMaskBytes);
// "Data\Img\Door.jpg" gives "Data\Img\Door_A" and ".jpg".
String MakeMaskPath(const String& strPath, String* pExt);
// 1 when all n bytes were read.
int ReadExact(InputStream* pIn, void* pBuf, int n);
