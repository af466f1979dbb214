/*
 * Keeps one surface per image name while anyone counts on it. Acquire and Release find the name by
 * binary search in a sorted table of owned entries; the first Acquire inserts an entry and loads
 * its surface, and the last Release deletes both. Clear drops everything whatever the counts say
 * and raises the generation, which ImageRef compares before it uses the record it kept.
 */
#include "engine/graphics/ImageCache.h"

#include "engine/graphics/Surface.h"

namespace
{
// 1/373 as a 32-bit float: the loading bar is full after 373 different images.
const float kProgressStep = 0.0026809652f;
} // namespace

ImageCache::ImageCache() : m_pListener(nullptr), m_dwGeneration(0) {}

// A loaded ImageRef reads the generation from the cache even in its destructor, so such references
// must go before the cache does.
ImageCache::~ImageCache() { Clear(); }

int ImageCache::FindIndex(const String& strName) const
{
    const int n = m_Table.GetCount();
    if (n == 0)
        return -1; // an empty table holds nothing to compare with
    int lo = 0, hi = n - 1;
    // Stops with one or two candidates left, and the tests below compare both ends.
    while (hi - lo > 1)
    {
        const int mid = (lo + hi) / 2;
        const String& strMid = m_Table[mid]->m_strName;
        if (strName == strMid)
            return mid;
        if (strName < strMid)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    if (lo < n && m_Table[lo]->m_strName == strName)
        return lo;
    if (hi >= 0 && m_Table[hi]->m_strName == strName)
        return hi;
    return -1;
}

int ImageCache::FindInsertPoint(const String& strName) const
{
    const int n = m_Table.GetCount();
    if (n == 0)
        return 0;
    // With A, C, E in the table and D to insert, mid is 1, D is past C, so lo = hi = 2; D sorts
    // before E and the answer is 2.
    int lo = 0, hi = n - 1;
    while (hi - lo > 1)
    {
        const int mid = (lo + hi) / 2;
        const String& strMid = m_Table[mid]->m_strName;
        if (strName < strMid)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    // The halving may cross over (hi < lo); the element between them decides.
    if (hi < lo)
        return lo;
    if (strName < m_Table[lo]->m_strName)
        return lo;
    if (!(strName < m_Table[hi]->m_strName))
        return hi + 1;
    return hi;
}

ImageRecord* ImageCache::Find(const String& strName) const
{
    const int i = FindIndex(strName);
    return i < 0 ? nullptr : m_Table[i]->m_pRecord;
}

int ImageCache::Acquire(const String& strName)
{
    ImageRecord* pFound = Find(strName);
    if (pFound != nullptr)
    {
        ++pFound->m_nRefCount;
        return 1;
    }
    ImageRecord* pRecord = new ImageRecord;
    pRecord->m_nRefCount = 1;
    pRecord->m_pSurface = nullptr;
    ImageCacheEntry* pEntry = new ImageCacheEntry;
    pEntry->m_strName = strName;
    pEntry->m_pRecord = pRecord;
    m_Table.InsertAt(FindInsertPoint(strName), pEntry);

    // The new entry is already counted, but its surface is still null here. The listener must not
    // release this name or clear the cache, because pRecord is used right after the call.
    if (m_pListener != nullptr)
        m_pListener->OnLoadProgress(static_cast<float>(m_Table.GetCount()) * kProgressStep);

    pRecord->m_pSurface = new Surface();
    return pRecord->m_pSurface->LoadFromFile(strName);
}

int ImageCache::Release(const String& strName)
{
    const int i = FindIndex(strName);
    if (i < 0)
        return 0;
    ImageCacheEntry* pEntry = m_Table[i];
    ImageRecord* pRecord = pEntry->m_pRecord;
    // The last count frees the record, so a pointer obtained from Find must not be used after it.
    if (pRecord->m_nRefCount >= 2)
    {
        --pRecord->m_nRefCount;
        return 1;
    }
    delete pRecord->m_pSurface;
    delete pRecord;
    delete pEntry;
    m_Table.RemoveAt(i);
    return 1;
}

void ImageCache::Clear()
{
    // The surfaces go with their entries: nothing could reach them afterwards.
    for (int i = 0; i < m_Table.GetCount(); ++i)
    {
        ImageCacheEntry* pEntry = m_Table[i];
        delete pEntry->m_pRecord->m_pSurface;
        delete pEntry->m_pRecord;
        delete pEntry;
    }
    m_Table.Clear();
    ++m_dwGeneration;
}

long ImageCache::GetSurfaceBytes() const
{
    long n = 0;
    for (int i = 0; i < m_Table.GetCount(); ++i)
        if (m_Table[i]->m_pRecord->m_pSurface != nullptr)
            n += m_Table[i]->m_pRecord->m_pSurface->GetBytes();
    return n;
}
