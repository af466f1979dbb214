/*
 * Loads one sprite picture, draws it, and tests points against it, either whole or through a
 * sub-rectangle of its image. LoadBitmap and ReadRecord both begin with Free, so a picture never
 * mixes the key or rectangle of one image with another; only the cache pointer outlives Free.
 * Width and height come from the sub-rectangle when there is one, and Draw, the bounds test and
 * the pixel test all work from that same choice. HitTest runs the bounds test first and reads
 * pixels only after it has passed.
 */
#include "engine/graphics/SpritePicture.h"

#include "engine/graphics/ImageRef.h"
#include "engine/core/InputStream.h"
#include "engine/core/Log.h"
#include "engine/graphics/Rv2D.h"
#include "engine/graphics/SpriteMath.h"
#include "engine/core/StreamString.h"
#include "engine/core/StreamValues.h"
#include "engine/graphics/Surface.h"

namespace
{
// Inclusive edges read from a file may lie anywhere: the span is taken in 64 bits.
int Span(int nFirst, int nLast)
{
    // Both edges count, so 0 to 31 gives 32. Edges in reverse order give 0, and the widest
    // possible int range is held at 536870912.
    const long long n = static_cast<long long>(nLast) - nFirst + 1;
    return n < 0 ? 0 : ClampCoord(n);
}
}

SpritePicture::SpritePicture() : m_pImage(nullptr), m_KeyColor(0u), m_bKeyed(0), m_pRect(nullptr), m_pCache(nullptr)
{
}

SpritePicture::~SpritePicture()
{
    Free();
}

int SpritePicture::SetCache(ImageCache* pCache)
{
    if (!pCache)
        return 0;
    // The first cache stays: a later call with another one still returns 1 but does not replace
    // it.
    if (!m_pCache)
        m_pCache = pCache;
    if (m_pImage && !m_pImage->IsLoaded())
        m_pImage->SetCache(pCache);
    return 1;
}

int SpritePicture::LoadBitmap(const String& strName)
{
    // Free also clears the key and the sub-rectangle, so SetKey and SetRect must come after this
    // call, as they do in ReadRecord.
    Free();
    m_pImage = new ImageRef(m_pCache);
    if (!m_pImage->Load(strName))
    {
        Free();
        return 0;
    }
    m_strName = strName;
    return 1;
}

int SpritePicture::Free()
{
    if (m_pImage)
    {
        m_pImage->Release();
        delete m_pImage;
        m_pImage = nullptr;
    }
    // m_pCache is left alone, so the next LoadBitmap uses the same cache.
    m_KeyColor = Color(0u);
    m_bKeyed = 0;
    m_strName.Empty();
    delete m_pRect;
    m_pRect = nullptr;
    return 1;
}

Surface* SpritePicture::GetSurface() const
{
    return m_pImage ? m_pImage->GetSurface() : nullptr;
}

void SpritePicture::SetRect(const Rect& rect)
{
    if (!m_pRect)
        m_pRect = new Rect;
    *m_pRect = rect;
}

void SpritePicture::SetKey(const Color& key, int bKeyed)
{
    m_KeyColor = key;
    m_bKeyed = bKeyed ? 1 : 0;
}

int SpritePicture::GetWidth() const
{
    // The sub-rectangle is not cut to the image here; IsPixelHit deals with the parts that lie
    // outside.
    if (m_pRect)
        return Span(m_pRect->left, m_pRect->right);
    const Surface* pSurface = GetSurface();
    return pSurface ? pSurface->GetWidth() : 0;
}

int SpritePicture::GetHeight() const
{
    if (m_pRect)
        return Span(m_pRect->top, m_pRect->bottom);
    const Surface* pSurface = GetSurface();
    return pSurface ? pSurface->GetHeight() : 0;
}

int SpritePicture::Draw(Rv2D* pDevice, const Vector2& pos, int bHasAlpha, float fAlpha) const
{
    Surface* pSurface = GetSurface();
    // Having no device or no image counts as success with nothing drawn.
    if (!pDevice || !pSurface)
        return 1;
    const int x = RoundHalfAway(pos.x);
    const int y = RoundHalfAway(pos.y);
    // The device takes a start and a size, so the inclusive edges go through GetWidth and
    // GetHeight.
    if (m_pRect)
        return pDevice->DrawSurfaceRect(pSurface, m_pRect->left, m_pRect->top, GetWidth(), GetHeight(), x, y,
                                        m_bKeyed, &m_KeyColor, bHasAlpha, fAlpha);
    return pDevice->DrawSurface(pSurface, x, y, m_bKeyed, &m_KeyColor, bHasAlpha, fAlpha);
}

int SpritePicture::HitTestBounds(const Vector2& p) const
{
    const Surface* pSurface = GetSurface();
    if (!pSurface || pSurface->IsEmpty())
        return 0;
    // Rounding shifts the borders by half a pixel: for a width of 32, -0.4 becomes 0 and hits,
    // while -0.5 becomes -1 and 31.5 becomes 32, and both miss.
    const int x = RoundHalfAway(p.x);
    const int y = RoundHalfAway(p.y);
    return x >= 0 && x < GetWidth() && y >= 0 && y < GetHeight();
}

int SpritePicture::IsPixelHit(int x, int y, int bTestAlpha) const
{
    // The surface is used unchecked: HitTest calls this only after HitTestBounds has found a
    // non-empty one.
    const Surface* pSurface = GetSurface();
    // With a left edge of 10, picture column 5 is image column 15. The sum is 64-bit because an
    // edge from a file may lie near the int limits.
    const long long px = static_cast<long long>(x) + (m_pRect ? m_pRect->left : 0);
    const long long py = static_cast<long long>(y) + (m_pRect ? m_pRect->top : 0);
    // A sub-rectangle reaching past the image has no pixels there.
    if (px < 0 || py < 0 || px >= pSurface->GetWidth() || py >= pSurface->GetHeight())
        return 0;
    // Only a map value of 0 lets the point through; 1 to 63 go on to the key test.
    if (bTestAlpha && pSurface->GetAlpha(static_cast<int>(px), static_cast<int>(py)) == 0)
        return 0;
    Color pixel;
    if (!pSurface->GetPixel(&pixel, static_cast<int>(px), static_cast<int>(py)))
        return 0;
    return pixel.GetValue() != m_KeyColor.GetValue();
}

int SpritePicture::HitTest(const Vector2& p, int nMode) const
{
    if (nMode < HITTEST_AUTO || nMode > HITTEST_BOUNDS_AND_KEY || !HitTestBounds(p))
        return 0;
    const int x = RoundHalfAway(p.x);
    const int y = RoundHalfAway(p.y);
    switch (nMode)
    {
    case HITTEST_BOUNDS:
        return 1;
    case HITTEST_BOUNDS_AND_KEY:
        return IsPixelHit(x, y, 0);
    default:
    {
        const int bHasAlpha = GetSurface()->HasAlpha();
        if (!m_bKeyed && !bHasAlpha)
            return 1;
        // A keyed picture without an alpha map is tested by its key alone:
        // its alpha would read 0 everywhere and it could never be hit.
        return IsPixelHit(x, y, bHasAlpha);
    }
    }
}

int SpritePicture::ReadFromStream(InputStream* pIn)
{
    if (!pIn)
        return 0;
    int bImageLoaded = 0;
    return ReadRecord(*pIn, &bImageLoaded) && bImageLoaded;
}

int SpritePicture::ReadRecord(InputStream& in, int* pImageLoaded)
{
    Free();
    *pImageLoaded = 0;
    String strImage;
    if (!ReadString(in, strImage))
        return 0;
    const int bLoaded = LoadBitmap(strImage);
    if (!bLoaded)
        Log("Error : Can't load bmp in SpritePicture::ReadFromStream:" + strImage);

    // These fields are read even when the image failed, because the next record starts right
    // behind them.
    uint32_t nKey = 0;
    uint32_t bKeyed = 0;
    uint32_t nHasRect = 0;
    if (!ReadUInt32(in, nKey) || !ReadUInt32(in, bKeyed) || !ReadUInt32(in, nHasRect))
    {
        // A record that breaks off also gives up the image that was already loaded.
        Free();
        return 0;
    }
    Rect rect;
    // The four edges are in the stream only when the flag is exactly 1; with another value none
    // are read.
    if (nHasRect == 1)
    {
        int32_t edges[4];
        for (int32_t& v : edges)
        {
            if (!ReadInt32(in, v))
            {
                Free();
                return 0;
            }
        }
        rect.left = edges[0];
        rect.top = edges[1];
        rect.right = edges[2];
        rect.bottom = edges[3];
    }
    // The rest of a failed picture is read only to keep the stream in step.
    if (!bLoaded)
        return 1;
    SetKey(Color(nKey), bKeyed != 0);
    if (nHasRect == 1)
        SetRect(rect);
    *pImageLoaded = 1;
    return 1;
}
