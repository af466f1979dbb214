#pragma once

#include "engine/core/Array.h"
#include "engine/core/String.h"
#include "engine/core/Vector2.h"

class ImageCache;
class InputStream;
class Rv2D;
class SpriteAction;

// An action of a sprite under its upper-cased name.
struct SpriteActionEntry
{
    String m_strName;
    SpriteAction* m_pAction;
};

// A named set of actions (animations). Actions are found by name without
// regard to case (binary search of the upper-cased names) or by index in the
// order they were added.
class Sprite
{
public:
    Sprite();
    ~Sprite();

    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    static const char* GetMagic() { return "VASKORN_SPRITE"; }

    int SetCache(ImageCache* pCache);
    ImageCache* GetCache() const { return m_pCache; }

    String GetName() const { return m_strName; }
    void SetName(const String& strName) { m_strName = strName; }

    // Takes the action over under strName upper-cased; 0 (the action not
    // taken) when that name is already there.
    int AddAction(const String& strName, SpriteAction* pAction);
    // Null when there is no action of that name.
    SpriteAction* FindAction(const String& strName) const;
    // Null outside 0..count-1.
    SpriteAction* GetAction(int i) const;
    int GetActionCount() const { return m_Actions.GetCount(); }
    // The upper-cased name of action i; empty outside the range.
    String GetActionName(int i) const;
    int DrawAction(Rv2D* pDevice, int nAction, const Vector2& pos, float t) const;
    void Clear();

    // One sprite record; 0 when it is cut short (the sprite is left empty).
    int ReadFromStream(InputStream* pIn);
    // A ".spr" file; 0 after one log line. A file refused by its header
    // leaves the sprite as it was; a damaged one leaves it empty.
    int LoadFromFile(const String& strPath);

private:
    // The index of the entry with that key, or where it would go (*pFound 0).
    int SearchIndex(const String& strKey, int* pFound) const;

    String m_strName;
    Array<SpriteActionEntry*> m_Index;
    Array<SpriteAction*> m_Actions;
    Array<String> m_ActionNames;
    ImageCache* m_pCache;
};
