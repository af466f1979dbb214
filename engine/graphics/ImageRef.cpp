#include "engine/graphics/ImageRef.h"

#include "engine/graphics/ImageCache.h"

ImageRef::ImageRef(ImageCache* pCache) : m_pCache(pCache), m_bLoaded(0), m_pRecord(nullptr), m_dwGeneration(0) {}

ImageRef::~ImageRef()
{
    Release();
}

int ImageRef::SetCache(ImageCache* pCache)
{
    if (!pCache)
        return 0;
    if (!m_pCache)
        m_pCache = pCache;
    return 1;
}

int ImageRef::Load(const String& strName)
{
    if (m_bLoaded && !Release())
        return 0;
    if (!m_pCache)
        return 0;
    if (!m_pCache->Acquire(strName))
        return 0;
    m_pRecord = m_pCache->Find(strName);
    m_strName = strName;
    m_dwGeneration = m_pCache->GetGeneration();
    m_bLoaded = 1;
    return 1;
}

int ImageRef::Release()
{
    if (!m_bLoaded)
        return 1;
    if (!IsCurrent() || !m_pCache->Release(m_strName))
        return 0;
    m_strName.Empty();
    m_pRecord = nullptr;
    m_bLoaded = 0;
    return 1;
}

int ImageRef::IsCurrent() const
{
    // A Clear freed what this reference counted; the name may be someone else's now.
    return m_pCache && m_dwGeneration == m_pCache->GetGeneration();
}

Surface* ImageRef::GetSurface() const
{
    // A cleared cache has freed the record: the generation tells.
    if (!m_bLoaded || !IsCurrent() || m_pRecord == nullptr)
        return nullptr;
    return m_pRecord->m_pSurface;
}
