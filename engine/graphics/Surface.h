#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/String.h"
#include "engine/graphics/AlphaSpanList.h"

class GC;
class Image;
class Surface;

// An RGB565 picture in memory (row pitch = width) with an optional alpha map of
// one value 0 (transparent) to 63 (opaque) per pixel. The drawing operations
// whose target is this surface live here; GC forwards to them.
class DDrawSurface
{
public:
    DDrawSurface();
    virtual ~DDrawSurface();

    DDrawSurface(const DDrawSurface&) = delete;
    DDrawSurface& operator=(const DDrawSurface&) = delete;

    // Allocates w x h pixels (contents undefined: callers fill them) and drops
    // any alpha map. 0 for a size outside 1..16384 or when memory runs out;
    // the surface is empty then.
    int Create(int w, int h);
    // Decodes TGA, JPEG or GIF (with the "_A" masks) into this surface; 0 when
    // no decoder reads the file (BMP files are left to Surface::LoadFromBmp).
    int LoadFromImage(const String& strPath);
    // RGB565 (and the alpha map, A >> 2) of a decoded picture; 0 for none.
    int CopyFromImage(const Image& image);

    // Right and bottom exclusive; the rectangle is cut to the surface.
    int FillRect(const Rect* pRect, const Color* pColor);
    int Fill(const Color* pColor);
    // 0 (pOut untouched) outside the surface or on an empty one.
    int GetPixel(int x, int y, Color* pOut) const;
    // 0 (nothing written) outside the surface or on an empty one.
    int SetPixel(int x, int y, const Color* pColor);
    // The alpha-map value; 0 without a map or outside the surface.
    int GetAlpha(int x, int y) const;
    void SetColorKey(const Color* pColor);

    // Both return 0 when the key colour is magenta (nothing drawn), else 1.
    int BlitAlpha(Surface* pSrc, int sx, int sy, int w, int h, int x, int y, int bKeyed, const Color* pKeyColor,
                  int bHasAlpha, float fAlpha);
    int BlitAdditive(Surface* pSrc, int sx, int sy, int w, int h, int x, int y, int bKeyed, const Color* pKeyColor,
                     int bHasAlpha, float fAlpha);

    // Direct access for code that works on whole pictures (blur, fonts, tests).
    uint16_t* GetPixels() { return m_pPixels; }
    const uint16_t* GetPixels() const { return m_pPixels; }
    int GetPitch() const { return m_nWidth; } // in pixels
    // Writing through the map's pointer changes its runs: take it anew for
    // each change, so that the next blit builds them again.
    uint8_t* GetAlphaMap()
    {
        m_bSpansStale = 1;
        return m_pAlpha;
    }
    const uint8_t* GetAlphaMap() const { return m_pAlpha; }
    // The map's runs for the blitters; null without a map or when its runs
    // would not pay (the blitters then walk the map itself).
    const AlphaSpanList* GetAlphaSpans();
    int HasAlpha() const { return m_bHasAlpha; }
    int IsEmpty() const { return m_pPixels == nullptr; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    // A map of width x height bytes, all 63 (opaque); 0 on an empty surface.
    int CreateAlphaMap();
    void FreeAlphaMap();
    uint16_t GetColorKey() const { return m_wColorKey; }
    // The bytes the surface holds (pixels, alpha map and its runs), and those
    // of every surface alive, for the memory report.
    long GetBytes() const;
    static long GetLiveBytes() { return s_nLiveBytes; }

protected:
    void FreePixels();
    // Brings this surface's share of the live bytes up to date.
    void CountBytes();

    uint16_t* m_pPixels;
    uint8_t* m_pAlpha;
    int m_bHasAlpha;
    int m_nWidth;
    int m_nHeight;
    uint16_t m_wColorKey;
    AlphaSpanList m_AlphaSpans;
    int m_bSpansStale;
    long m_nCountedBytes;
    static long s_nLiveBytes;
};

class Surface : public DDrawSurface
{
public:
    Surface();
    ~Surface() override;

    using DDrawSurface::GetPixel;

    int Create(int w, int h);
    // Always 1: a file that no loader reads leaves the surface empty after the
    // "Some File are Missing" report.
    int LoadFromFile(const String& strPath);
    // A plain or "QK"-packed BMP, 24 or 16 bits (RGB565) per pixel.
    int LoadFromBmp(const String& strPath);
    // The BMP reader on the file's bytes; 0 (no report) when they do not hold one.
    int LoadFromBmpBytes(const unsigned char* pData, size_t nSize);
    int Release();

    int GetPixel(Color* pOut, int x, int y) const { return DDrawSurface::GetPixel(x, y, pOut); }

    int CreateGC();
    int ReleaseGC();
    GC* GetGC() const { return m_pGC; }

private:
    GC* m_pGC;
};
