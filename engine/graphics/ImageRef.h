#pragma once

#include "engine/core/String.h"

class ImageCache;
class Surface;
struct ImageRecord;

// One counted reference to a named image of an image cache.
class ImageRef
{
public:
    explicit ImageRef(ImageCache* pCache);
    ~ImageRef();

    ImageRef(const ImageRef&) = delete;
    ImageRef& operator=(const ImageRef&) = delete;

    // Taken only while none is set; 0 for null.
    int SetCache(ImageCache* pCache);
    // Releases the image held, then acquires strName; 0 without a cache.
    int Load(const String& strName);
    // 1 when nothing is held afterwards; 0 (still loaded) once the cache was cleared.
    int Release();

    // Null when not loaded; an image no loader could read gives an empty surface.
    Surface* GetSurface() const;
    int IsLoaded() const { return m_bLoaded; }
    const String& GetName() const { return m_strName; }

private:
    int IsCurrent() const;

    ImageCache* m_pCache;
    int m_bLoaded;
    // Kept from Load: the record lives while this reference counts in it,
    // so a draw needs no search by name.
    ImageRecord* m_pRecord;
    String m_strName;
    // The cache's generation at Load: after a Clear the name may belong to a new owner.
    unsigned long m_dwGeneration;
};
