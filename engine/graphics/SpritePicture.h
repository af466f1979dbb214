#pragma once

#include "engine/core/Color.h"
#include "engine/graphics/HitTestMode.h"
#include "engine/core/Rect.h"
#include "engine/core/String.h"
#include "engine/core/Vector2.h"

class ImageCache;
class ImageRef;
class InputStream;
class Rv2D;
class Surface;

// One picture of a sprite layer: an image of the cache, a key colour and an
// optional sub-rectangle (inclusive edges) of the image.
class SpritePicture
{
public:
    SpritePicture();
    ~SpritePicture();

    SpritePicture(const SpritePicture&) = delete;
    SpritePicture& operator=(const SpritePicture&) = delete;

    // Taken only while none is set (1 then and when one was set); 0 for null.
    int SetCache(ImageCache* pCache);
    ImageCache* GetCache() const { return m_pCache; }

    int LoadBitmap(const String& strName);
    // Back to empty: no image, key black, not keyed, no sub-rectangle.
    int Free();

    // Null when no image is loaded.
    Surface* GetSurface() const;
    const String& GetName() const { return m_strName; }
    const Rect* GetRect() const { return m_pRect; }
    int HasRect() const { return m_pRect != nullptr; }
    void SetRect(const Rect& rect);
    const Color& GetKeyColor() const { return m_KeyColor; }
    int IsKeyed() const { return m_bKeyed; }
    void SetKey(const Color& key, int bKeyed);
    // The sub-rectangle's size, or the image's; 0 without an image.
    int GetWidth() const;
    int GetHeight() const;

    // pos is rounded half away from zero; nothing is drawn without an image.
    int Draw(Rv2D* pDevice, const Vector2& pos, int bHasAlpha, float fAlpha) const;
    int HitTestBounds(const Vector2& p) const;
    // p in picture coordinates; nMode a HitTestMode.
    int HitTest(const Vector2& p, int nMode) const;

    // One picture record; 0 when its image could not be loaded (the picture
    // is emptied) or the record is cut short.
    int ReadFromStream(InputStream* pIn);
    // The same, telling the two apart: 0 only when the record is cut short;
    // *pImageLoaded says whether the image was taken. A picture whose image
    // failed is still read to its end, so the stream stays in step.
    int ReadRecord(InputStream& in, int* pImageLoaded);

private:
    // The pixel at picture position (x, y) inside the bounds, read through RGB565.
    int IsPixelHit(int x, int y, int bTestAlpha) const;

    String m_strName;
    ImageRef* m_pImage;
    Color m_KeyColor;
    int m_bKeyed;
    Rect* m_pRect;
    ImageCache* m_pCache;
};
