/*
 * Loads and owns a list of sprites and finds them by position or by name. A file passes the header
 * check before the old sprites are dropped, and then each sprite reads its own record. The cache
 * has to be set before loading, because it is handed to each new sprite ahead of that read.
 */
#include "engine/graphics/SpriteCollection.h"

#include "engine/core/FlaggedList.h"
#include "engine/core/InputStream.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFile.h"

SpriteCollection::SpriteCollection() : m_pCache(nullptr) {}

SpriteCollection::~SpriteCollection()
{
    Clear();
}

int SpriteCollection::SetCache(ImageCache* pCache)
{
    if (!pCache)
        return 0;
    if (!m_pCache)
        m_pCache = pCache;
    for (int i = 0; i < m_Sprites.GetCount(); ++i)
    {
        if (m_Sprites[i])
            m_Sprites[i]->SetCache(pCache);
    }
    return 1;
}

void SpriteCollection::AddSprite(Sprite* pSprite)
{
    if (pSprite && m_pCache)
        pSprite->SetCache(m_pCache);
    m_Sprites.PushBack(pSprite);
}

Sprite* SpriteCollection::GetSprite(int i) const
{
    return i >= 0 && i < m_Sprites.GetCount() ? m_Sprites[i] : nullptr;
}

// Only the searched name is upper-cased here, not the stored one. Names may repeat, since
// AddSprite does not compare them; the first match in list order wins.
int SpriteCollection::IndexOf(const String& strName) const
{
    const String strKey = strName.GetUpper();
    for (int i = 0; i < m_Sprites.GetCount(); ++i)
    {
        if (m_Sprites[i] && m_Sprites[i]->GetName() == strKey)
            return i;
    }
    return -1;
}

Sprite* SpriteCollection::FindSprite(const String& strName) const
{
    // A failed search passes -1 on, which GetSprite turns into null.
    return GetSprite(IndexOf(strName));
}

void SpriteCollection::Clear()
{
    for (int i = 0; i < m_Sprites.GetCount(); ++i)
        delete m_Sprites[i];
    m_Sprites.Clear();
}

int SpriteCollection::ReadFromStream(InputStream* pIn)
{
    Clear();
    if (!pIn)
        return 0;
    // Each sprite takes the cache before it reads its pictures.
    const int bOk = ReadFlaggedList(*pIn, m_Sprites, [this](InputStream& in) {
        Sprite* pSprite = new Sprite;
        // The list owns the sprite before its read starts, so the Clear after a failure deletes a
        // half-read sprite too.
        AddSprite(pSprite);
        return pSprite->ReadFromStream(&in);
    });
    if (!bOk)
        Clear();
    return bOk;
}

int SpriteCollection::LoadFromFile(const String& strPath)
{
    FileReader reader;
    if (!OpenSpriteFile(reader, strPath, GetMagic(), "SpriteCollection"))
        return 0;
    const int bOk = ReadFromStream(&reader);
    reader.Close();
    if (!bOk)
        LogDamagedSpriteFile(strPath, "SpriteCollection");
    return bOk;
}
