/*
 * Keeps a sprite's actions in two views: a list in the order they were added, which owns them, and
 * an index sorted by upper-cased name, which only points at them. AddAction fills both together,
 * so they hold the same actions. Loading checks the file header first, then empties the sprite and
 * reads its name, a count and that many named actions. A cache set beforehand reaches each action
 * before it reads its data.
 */
#include "engine/graphics/Sprite.h"

#include "engine/core/InputStream.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteFile.h"
#include "engine/core/StreamString.h"
#include "engine/core/StreamValues.h"

Sprite::Sprite() : m_pCache(nullptr) {}

Sprite::~Sprite()
{
    Clear();
}

int Sprite::SetCache(ImageCache* pCache)
{
    if (!pCache)
        return 0;
    // The first cache given stays the sprite's own and goes to actions added later; the actions
    // already present are handed the cache of this call.
    if (!m_pCache)
        m_pCache = pCache;
    for (int i = 0; i < m_Actions.GetCount(); ++i)
        m_Actions[i]->SetCache(pCache);
    return 1;
}

// A lower-bound search over the half-open range lo..hi. With IDLE, RUN and WALK in the index, JUMP
// ends at 1 with *pFound 0, which is the slot that keeps the order; RUN ends at 1 with *pFound 1.
int Sprite::SearchIndex(const String& strKey, int* pFound) const
{
    int lo = 0;
    int hi = m_Index.GetCount();
    while (lo < hi)
    {
        const int mid = lo + (hi - lo) / 2;
        if (m_Index[mid]->m_strName < strKey)
            lo = mid + 1;
        else
            hi = mid;
    }
    *pFound = lo < m_Index.GetCount() && m_Index[lo]->m_strName == strKey;
    return lo;
}

int Sprite::AddAction(const String& strName, SpriteAction* pAction)
{
    if (!pAction)
        return 0;
    if (m_pCache)
        pAction->SetCache(m_pCache);
    const String strKey = strName.GetUpper();
    int bFound = 0;
    const int nAt = SearchIndex(strKey, &bFound);
    if (bFound)
        return 0;
    m_ActionNames.PushBack(strKey);
    m_Actions.PushBack(pAction);
    SpriteActionEntry* pEntry = new SpriteActionEntry;
    pEntry->m_strName = strKey;
    pEntry->m_pAction = pAction;
    m_Index.InsertAt(nAt, pEntry);
    return 1;
}

SpriteAction* Sprite::FindAction(const String& strName) const
{
    int bFound = 0;
    const int nAt = SearchIndex(strName.GetUpper(), &bFound);
    return bFound ? m_Index[nAt]->m_pAction : nullptr;
}

SpriteAction* Sprite::GetAction(int i) const
{
    return i >= 0 && i < m_Actions.GetCount() ? m_Actions[i] : nullptr;
}

String Sprite::GetActionName(int i) const
{
    return i >= 0 && i < m_ActionNames.GetCount() ? m_ActionNames[i] : String();
}

int Sprite::DrawAction(Rv2D* pDevice, int nAction, const Vector2& pos, float t) const
{
    const SpriteAction* pAction = GetAction(nAction);
    return pAction ? pAction->Draw(pDevice, pos, t) : 0;
}

void Sprite::Clear()
{
    m_strName.Empty();
    // Deletes the entries alone; the actions are deleted below through m_Actions.
    for (int i = 0; i < m_Index.GetCount(); ++i)
        delete m_Index[i];
    m_Index.Clear();
    for (int i = 0; i < m_Actions.GetCount(); ++i)
        delete m_Actions[i];
    m_Actions.Clear();
    m_ActionNames.Clear();
}

int Sprite::ReadFromStream(InputStream* pIn)
{
    Clear();
    if (!pIn)
        return 0;
    int32_t nCount = 0;
    if (!ReadString(*pIn, m_strName) || !ReadInt32(*pIn, nCount))
    {
        Clear();
        return 0;
    }
    // A zero or negative count reads no action and still succeeds.
    for (int i = 0; i < nCount; ++i)
    {
        String strAction;
        SpriteAction* pAction = new SpriteAction;
        if (m_pCache)
            pAction->SetCache(m_pCache);
        if (!ReadString(*pIn, strAction) || !pAction->ReadFromStream(pIn))
        {
            // Not in m_Actions yet, so Clear would not delete it.
            delete pAction;
            Clear();
            return 0;
        }
        // A second action of the same name is dropped.
        if (!AddAction(strAction, pAction))
            delete pAction;
    }
    return 1;
}

int Sprite::LoadFromFile(const String& strPath)
{
    FileReader reader;
    if (!OpenSpriteFile(reader, strPath, GetMagic(), "Sprite"))
        return 0;
    const int bOk = ReadFromStream(&reader);
    reader.Close();
    if (!bOk)
        LogDamagedSpriteFile(strPath, "Sprite");
    return bOk;
}
