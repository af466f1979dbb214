#pragma once

#include "engine/core/Array.h"
#include "engine/core/String.h"
#include "engine/graphics/LoadProgressListener.h"

class Surface;

// One shared image: its reference count and the surface it owns.
struct ImageRecord
{
    int m_nRefCount;
    Surface* m_pSurface;
};

struct ImageCacheEntry
{
    String m_strName;
    ImageRecord* m_pRecord;
};

// Shares image surfaces by file name (compared exactly as written) with
// reference counts; the table is sorted by name.
class ImageCache
{
public:
    ImageCache();
    virtual ~ImageCache();

    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // Loads the image on first use; 1.
    int Acquire(const String& strName);
    // 0 when the name is not in the table.
    int Release(const String& strName);
    ImageRecord* Find(const String& strName) const;
    // Deletes every entry together with its surface.
    void Clear();
    int GetCount() const { return m_Table.GetCount(); }
    // The bytes the cached surfaces hold, for the memory report.
    long GetSurfaceBytes() const;
    // Changes with every Clear: a reference taken before it no longer counts.
    unsigned long GetGeneration() const { return m_dwGeneration; }

    // Told about every new image while set (the loading scene's progress bar).
    LoadProgressListener* m_pListener;

private:
    int FindIndex(const String& strName) const;
    int FindInsertPoint(const String& strName) const;

    Array<ImageCacheEntry*> m_Table;
    unsigned long m_dwGeneration;
};
