#pragma once

#include "engine/core/Array.h"
#include "engine/core/String.h"

class ImageCache;
class InputStream;
class Sprite;

// The sprites of one ".kvp" file, in file order. Owns them; a null entry is
// an absent sprite. Sprites are found by a linear search for the upper-cased
// name, so only sprites stored under upper-case names can be found.
class SpriteCollection
{
public:
    SpriteCollection();
    virtual ~SpriteCollection();

    SpriteCollection(const SpriteCollection&) = delete;
    SpriteCollection& operator=(const SpriteCollection&) = delete;

    static const char* GetMagic() { return "VASKORN_SPRITECOLLECTION"; }

    // Must be set before reading: every picture loads its image at once.
    int SetCache(ImageCache* pCache);
    ImageCache* GetCache() const { return m_pCache; }

    // Taken over; null stands for an absent sprite.
    void AddSprite(Sprite* pSprite);
    int GetSpriteCount() const { return m_Sprites.GetCount(); }
    // Null outside 0..count-1.
    Sprite* GetSprite(int i) const;
    // -1 when no sprite has the upper-cased name.
    int IndexOf(const String& strName) const;
    Sprite* FindSprite(const String& strName) const;
    void Clear();

    // One collection record; 0 when it is cut short (the collection is left empty).
    int ReadFromStream(InputStream* pIn);
    // A ".kvp" file; 0 after one log line. A file refused by its header
    // leaves the collection as it was; a damaged one leaves it empty.
    int LoadFromFile(const String& strPath);

private:
    Array<Sprite*> m_Sprites;
    ImageCache* m_pCache;
};
