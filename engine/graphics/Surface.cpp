/*
 * Keeps RGB565 pictures with an optional alpha map, fills them from decoded images and draws one
 * surface into another. BlitAlpha and BlitAdditive both lead to DoBlit, which cuts the block to
 * the two surfaces, describes it in a BlitJob and picks a blitter by map, opacity and mode. The
 * alpha runs are a cache over the map, rebuilt by GetAlphaSpans when the stale flag is set.
 * Allocating or freeing pixels, map or runs is followed by CountBytes, which keeps the shared live
 * total in step. Surface adds a GC, which Release takes down before the pixels.
 */
#include "engine/graphics/Surface.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/graphics/Blitter.h"
#include "engine/graphics/GC.h"
#include "engine/graphics/Image.h"
#include "engine/core/Log.h"

namespace
{
// Converts an opacity to a weight without leaving int range: every value the
// result is clamped to draws exactly what the unclamped one would.
int ToWeight(float f, float fScale, int nMax)
{
    if (!(f == f))
        return 0; // NaN draws nothing
    const float v = f * fScale;
    if (v >= static_cast<float>(nMax))
        return nMax;
    // A weight of -1 stands for any clearly negative opacity; values between -1 and 0 truncate to
    // 0. With a scale of 64, 0.5 gives 32 and -0.5 gives -1.
    if (v <= -1.0f)
        return -1;
    return static_cast<int>(v);
}

int DoBlit(DDrawSurface* pDst, Surface* pSrc, int sx, int sy, int w, int h, int x, int y, int bKeyed,
           const Color* pKeyColor, int bHasAlpha, float fAlpha, int bAdditive)
{
    // This comes before the other checks and does not look at bKeyed: a magenta key stops the blit
    // even when keying is off.
    if (pKeyColor != nullptr && pKeyColor->IsKeyColor())
        return 0;
    if (pSrc == nullptr || pDst->IsEmpty() || pSrc->IsEmpty() || w <= 0 || h <= 0)
        return 1;
    // Read through the const surface: taking the map to write would drop its runs.
    const uint8_t* pMap = pSrc->HasAlpha() ? static_cast<const Surface*>(pSrc)->GetAlphaMap() : nullptr;

    // Source and destination are cut to one common size: a clipped blit never stretches.
    long long lx = x, ly = y, lsx = sx, lsy = sy, lw = w, lh = h;
    // The larger overhang of the two sides moves both starts together, so source and destination
    // pixels stay paired. With x = -10, sx = 0 and w = 50 the cut is 10: drawing starts at column
    // 0 from source column 10, 40 wide. The sums are 64-bit so that extreme int arguments cannot
    // overflow.
    long long cut = 0;
    if (-lx > cut)
        cut = -lx;
    if (-lsx > cut)
        cut = -lsx;
    lx += cut;
    lsx += cut;
    lw -= cut;
    cut = 0;
    if (-ly > cut)
        cut = -ly;
    if (-lsy > cut)
        cut = -lsy;
    ly += cut;
    lsy += cut;
    lh -= cut;
    // The right and bottom ends only shorten the block; the starts are already at 0 or above on
    // both surfaces.
    if (lx + lw > pDst->GetWidth())
        lw = pDst->GetWidth() - lx;
    if (lsx + lw > pSrc->GetWidth())
        lw = pSrc->GetWidth() - lsx;
    if (ly + lh > pDst->GetHeight())
        lh = pDst->GetHeight() - ly;
    if (lsy + lh > pSrc->GetHeight())
        lh = pSrc->GetHeight() - lsy;
    if (lw <= 0 || lh <= 0)
        return 1;

    BlitJob job;
    job.pDst = pDst->GetPixels() + ly * pDst->GetPitch() + lx;
    job.nDstPitch = pDst->GetPitch();
    job.pSrc = pSrc->GetPixels() + lsy * pSrc->GetPitch() + lsx;
    job.nSrcPitch = pSrc->GetPitch();
    // The map has no pitch of its own: its rows are as wide as the source surface, and it is
    // entered at the same pixel as pSrc.
    job.pAlpha = pMap != nullptr ? pMap + lsy * pSrc->GetWidth() + lsx : nullptr;
    job.nAlphaPitch = pSrc->GetWidth();
    job.nWidth = static_cast<int>(lw);
    job.nHeight = static_cast<int>(lh);
    job.pSpans = pMap != nullptr ? pSrc->GetAlphaSpans() : nullptr;
    // The runs describe the whole map, not the cut block, so the blitter needs to know where in
    // the source the block begins.
    job.nSpanX = static_cast<int>(lsx);
    job.nSpanY = static_cast<int>(lsy);
    job.bKeyed = bKeyed != 0 && pKeyColor != nullptr;
    job.wKey = pKeyColor != nullptr ? pKeyColor->To565() : 0;

    // A blit of a surface onto itself works from a copy of the block.
    uint16_t* pCopy = nullptr;
    // Without the copy, blended pixels already written could be read again as source where the
    // blocks overlap. A plain copy with no map, key or opacity skips this and leaves overlap to
    // BlitCopy.
    if (static_cast<DDrawSurface*>(pSrc) == pDst && !(pMap == nullptr && !job.bKeyed && (!bHasAlpha || fAlpha == 1.0f)))
    {
        pCopy = new (std::nothrow) uint16_t[static_cast<size_t>(job.nWidth) * job.nHeight];
        // When memory runs out the blit is dropped, yet the result is still 1, as for a block cut
        // away entirely.
        if (pCopy == nullptr)
            return 1;
        for (int j = 0; j < job.nHeight; ++j)
            std::memcpy(pCopy + static_cast<size_t>(j) * job.nWidth, job.pSrc + static_cast<long>(j) * job.nSrcPitch,
                        sizeof(uint16_t) * job.nWidth);
        // The copy is packed, so its pitch is the width of the block. The map pointer still leads
        // into the source, since a blit writes pixels and not the map.
        job.pSrc = pCopy;
        job.nSrcPitch = job.nWidth;
    }

    if (pMap == nullptr)
    {
        // Without a map, an opacity of 1.0 is a plain copy even in additive mode.
        if (!bHasAlpha || fAlpha == 1.0f)
            BlitCopy(job);
        else if (bAdditive)
            BlitAddConst(job, ToWeight(fAlpha, 64.0f, 64));
        else
            BlitBlendConst(job, ToWeight(fAlpha, 64.0f, 64));
    }
    else
    {
        // With a map the opacity counts only when asked for; 1.0 uses the map as it is.
        const float o = bHasAlpha ? fAlpha : 1.0f;
        // Here -1 has two meanings, told apart by o: the map as it is when o is 1.0, and nothing
        // to draw otherwise. An opacity of 0.5 gives 128, and the cap of 16384 is reached at 64.0.
        const int nScale = o == 1.0f ? -1 : ToWeight(o, 256.0f, 16384);
        if (nScale == -1 && o != 1.0f)
        {
            // A negative opacity draws nothing.
        }
        else if (bAdditive)
            BlitAddMap(job, nScale);
        else
            BlitBlendMap(job, nScale);
    }
    delete[] pCopy;
    return 1;
}
} // namespace

long DDrawSurface::s_nLiveBytes = 0;

DDrawSurface::DDrawSurface()
    : m_pPixels(nullptr), m_pAlpha(nullptr), m_bHasAlpha(0), m_nWidth(0), m_nHeight(0), m_wColorKey(0),
      m_bSpansStale(0), m_nCountedBytes(0)
{
}

void DDrawSurface::CountBytes()
{
    // Only the change since the last count is added, so repeated calls do no harm. A 10 x 10
    // surface counts 200 bytes; a new map makes it 300 and adds 100 to the total.
    const long n = GetBytes();
    s_nLiveBytes += n - m_nCountedBytes;
    m_nCountedBytes = n;
}

DDrawSurface::~DDrawSurface() { FreePixels(); }

void DDrawSurface::FreePixels()
{
    FreeAlphaMap();
    delete[] m_pPixels;
    m_pPixels = nullptr;
    m_nWidth = 0;
    m_nHeight = 0;
    // The count must follow the reset of pointer and size, because GetBytes works from them.
    CountBytes();
}

int DDrawSurface::Create(int w, int h)
{
    // The old picture goes first, so a refused size or failed allocation leaves the surface empty.
    FreePixels();
    if (!IsImageSizeAllowed(w, h))
        return 0;
    // The trailing parentheses set the pixels to 0.
    m_pPixels = new (std::nothrow) uint16_t[static_cast<size_t>(w) * h]();
    if (m_pPixels == nullptr)
        return 0;
    m_nWidth = w;
    m_nHeight = h;
    CountBytes();
    return 1;
}

int DDrawSurface::CreateAlphaMap()
{
    FreeAlphaMap();
    if (IsEmpty())
        return 0;
    const size_t n = static_cast<size_t>(m_nWidth) * m_nHeight;
    m_pAlpha = new (std::nothrow) uint8_t[n];
    if (m_pAlpha == nullptr)
        return 0;
    std::memset(m_pAlpha, 63, n);
    m_bHasAlpha = 1;
    // No runs are built yet: callers usually write the map next, and GetAlphaSpans builds them
    // when asked.
    m_bSpansStale = 1;
    CountBytes();
    return 1;
}

void DDrawSurface::FreeAlphaMap()
{
    delete[] m_pAlpha;
    m_pAlpha = nullptr;
    m_bHasAlpha = 0;
    // The runs were built from the map just deleted and must go with it.
    m_AlphaSpans.Clear();
    m_bSpansStale = 0;
    CountBytes();
}

long DDrawSurface::GetBytes() const
{
    const long nPixels = static_cast<long>(m_nWidth) * m_nHeight;
    return (m_pPixels ? nPixels * 2 : 0) + (m_pAlpha ? nPixels : 0) + m_AlphaSpans.GetBytes();
}

const AlphaSpanList* DDrawSurface::GetAlphaSpans()
{
    if (!m_bHasAlpha || m_pAlpha == nullptr)
        return nullptr;
    if (m_bSpansStale)
    {
        m_AlphaSpans.Build(m_pAlpha, m_nWidth, m_nHeight);
        // Cleared even when Build decides against runs, so the map is not scanned again at each
        // blit until it is marked stale.
        m_bSpansStale = 0;
        CountBytes();
    }
    return m_AlphaSpans.IsBuilt() ? &m_AlphaSpans : nullptr;
}

int DDrawSurface::FillRect(const Rect* pRect, const Color* pColor)
{
    if (pRect == nullptr || pColor == nullptr || IsEmpty())
        return 0;
    const int x1 = pRect->left < 0 ? 0 : pRect->left;
    const int y1 = pRect->top < 0 ? 0 : pRect->top;
    const int x2 = pRect->right > m_nWidth ? m_nWidth : pRect->right;
    const int y2 = pRect->bottom > m_nHeight ? m_nHeight : pRect->bottom;
    // A rectangle that lies wholly outside, or is empty, fills nothing but still counts as
    // success.
    if (x2 > x1 && y2 > y1)
        FillPixels(m_pPixels + static_cast<long>(y1) * m_nWidth + x1, m_nWidth, x2 - x1, y2 - y1, pColor->To565());
    return 1;
}

int DDrawSurface::Fill(const Color* pColor)
{
    const Rect rc(0, 0, m_nWidth, m_nHeight);
    return FillRect(&rc, pColor);
}

int DDrawSurface::GetPixel(int x, int y, Color* pOut) const
{
    if (IsEmpty() || pOut == nullptr || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return 0;
    *pOut = Color::From565(m_pPixels[static_cast<long>(y) * m_nWidth + x]);
    return 1;
}

int DDrawSurface::SetPixel(int x, int y, const Color* pColor)
{
    if (IsEmpty() || pColor == nullptr || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return 0;
    m_pPixels[static_cast<long>(y) * m_nWidth + x] = pColor->To565();
    return 1;
}

int DDrawSurface::GetAlpha(int x, int y) const
{
    if (!m_bHasAlpha || m_pAlpha == nullptr || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return 0;
    return m_pAlpha[static_cast<long>(y) * m_nWidth + x];
}

void DDrawSurface::SetColorKey(const Color* pColor)
{
    if (pColor != nullptr)
        m_wColorKey = pColor->To565();
}

int DDrawSurface::BlitAlpha(Surface* pSrc, int sx, int sy, int w, int h, int x, int y, int bKeyed,
                            const Color* pKeyColor, int bHasAlpha, float fAlpha)
{
    return DoBlit(this, pSrc, sx, sy, w, h, x, y, bKeyed, pKeyColor, bHasAlpha, fAlpha, 0);
}

int DDrawSurface::BlitAdditive(Surface* pSrc, int sx, int sy, int w, int h, int x, int y, int bKeyed,
                               const Color* pKeyColor, int bHasAlpha, float fAlpha)
{
    return DoBlit(this, pSrc, sx, sy, w, h, x, y, bKeyed, pKeyColor, bHasAlpha, fAlpha, 1);
}

int DDrawSurface::LoadFromImage(const String& strPath)
{
    Image image;
    if (!image.Load(strPath))
        return 0;
    return CopyFromImage(image);
}

int DDrawSurface::CopyFromImage(const Image& image)
{
    FreePixels();
    if (!image.IsLoaded() || image.GetPixels() == nullptr)
        return 0;
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    if (!Create(w, h))
        return 0;
    const int nBpp = image.GetBitsPerPixel();
    const unsigned char* pPixels = image.GetPixels();
    // A 32-bit image that reports no alpha bits gets no map and is drawn as opaque.
    const int bAlpha = nBpp == 32 && image.GetAlphaBits() != 0;
    if (bAlpha && !CreateAlphaMap())
    {
        FreePixels();
        return 0;
    }
    for (int y = 0; y < h; ++y)
    {
        // Image rows run bottom-up.
        const unsigned char* pRow = pPixels + static_cast<size_t>(h - 1 - y) * w * (nBpp / 8);
        uint16_t* pOut = m_pPixels + static_cast<size_t>(y) * w;
        uint8_t* pMap = bAlpha ? m_pAlpha + static_cast<size_t>(y) * w : nullptr;
        for (int x = 0; x < w; ++x)
        {
            switch (nBpp)
            {
            case 32:
                // The bytes are stored blue, green, red, so they are passed on in reverse.
                pOut[x] = Color(pRow[4 * x + 2], pRow[4 * x + 1], pRow[4 * x]).To565();
                if (pMap != nullptr)
                    pMap[x] = static_cast<uint8_t>(pRow[4 * x + 3] >> 2);
                break;
            case 24:
                pOut[x] = Color(pRow[3 * x + 2], pRow[3 * x + 1], pRow[3 * x]).To565();
                break;
            case 16:
            {
                // A1 R5 G5 B5: green widened to six bits.
                const unsigned v = pRow[2 * x] | pRow[2 * x + 1] << 8;
                // The five green bits become the upper five of six and the lowest stays 0: 0x7FFF
                // turns into 0xFFDF.
                pOut[x] = static_cast<uint16_t>(((v >> 10) & 31) << 11 | ((v >> 5) & 31) << 6 | (v & 31));
                break;
            }
            default:
                // Any other depth is read as one byte per pixel and becomes a grey of that value.
                pOut[x] = Color(pRow[x], pRow[x], pRow[x]).To565();
                break;
            }
        }
    }
    if (bAlpha)
        GetAlphaSpans(); // built with the picture, not at its first draw
    return 1;
}

Surface::Surface() : m_pGC(nullptr) {}

Surface::~Surface() { Release(); }

int Surface::Create(int w, int h)
{
    // Hides the base Create, which is not virtual and would leave an existing GC in place.
    Release();
    return DDrawSurface::Create(w, h);
}

int Surface::LoadFromFile(const String& strPath)
{
    Release();
    // The image decoders go first; the BMP reader, which reports a failure to the user, runs only
    // when they have produced nothing.
    if (!LoadFromImage(strPath))
        LoadFromBmp(strPath);
    return 1;
}

int Surface::Release()
{
    // The GC has this surface selected, so it is released while the pixels still exist.
    ReleaseGC();
    FreePixels();
    return 1;
}

int Surface::CreateGC()
{
    // An existing GC is replaced, so a pointer taken earlier from GetGC must not be used after
    // this call.
    delete m_pGC;
    m_pGC = new GC();
    if (!m_pGC->Create())
    {
        Log("Error : Create GC failed in Surface::CreateGC");
        delete m_pGC;
        m_pGC = nullptr;
        return 0;
    }
    m_pGC->Select(this);
    return 1;
}

int Surface::ReleaseGC()
{
    if (m_pGC != nullptr)
    {
        m_pGC->Release();
        delete m_pGC;
        m_pGC = nullptr;
    }
    return 1;
}
