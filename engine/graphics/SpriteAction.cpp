/*
 * Combines the layers of one animation by walking a single list for drawing, hit testing, bounds
 * and length. Drawing walks it from the end and hit testing from the start, so a hit reports the
 * topmost layer that accepts the point. A layer belongs to the list from the moment it is added,
 * and loading relies on this to undo a failed read with one Clear.
 */
#include "engine/graphics/SpriteAction.h"

#include "engine/core/FlaggedList.h"
#include "engine/core/InputStream.h"
#include "engine/graphics/SpriteLayer.h"

SpriteAction::SpriteAction() : m_pCache(nullptr) {}

SpriteAction::~SpriteAction()
{
    Clear();
}

int SpriteAction::SetCache(ImageCache* pCache)
{
    if (!pCache)
        return 0;
    // The action's own cache is set once and kept; AddLayer gives it to layers that come later.
    if (!m_pCache)
        m_pCache = pCache;
    for (int i = 0; i < m_Layers.GetCount(); ++i)
    {
        if (m_Layers[i])
            m_Layers[i]->SetCache(pCache);
    }
    return 1;
}

void SpriteAction::AddLayer(SpriteLayer* pLayer)
{
    if (pLayer && m_pCache)
        pLayer->SetCache(m_pCache);
    m_Layers.PushBack(pLayer);
}

SpriteLayer* SpriteAction::GetLayer(int i) const
{
    return i >= 0 && i < m_Layers.GetCount() ? m_Layers[i] : nullptr;
}

int SpriteAction::Draw(Rv2D* pDevice, const Vector2& pos, float t) const
{
    for (int i = m_Layers.GetCount() - 1; i >= 0; --i)
    {
        if (m_Layers[i])
            m_Layers[i]->Draw(pDevice, pos, t);
    }
    return 1;
}

int SpriteAction::HitTest(const Vector2& point, const Vector2& pos, float t, int nMode) const
{
    for (int i = 0; i < m_Layers.GetCount(); ++i)
    {
        if (m_Layers[i] && m_Layers[i]->HitTest(point, pos, t, nMode))
            return i;
    }
    return -1;
}

int SpriteAction::GetBounds(Rect* pOut, float t) const
{
    int bAny = 0;
    Rect total;
    for (int i = 0; i < m_Layers.GetCount(); ++i)
    {
        Rect r;
        if (!m_Layers[i] || !m_Layers[i]->GetBounds(&r, t))
            continue;
        if (!bAny)
        {
            // The first bounds are copied whole, because merging them into a zero rectangle would
            // pull the origin into the union. For example, (10, 10, 20, 20) and (15, 5, 30, 18)
            // give (10, 5, 30, 20).
            total = r;
            bAny = 1;
            continue;
        }
        if (r.left < total.left)
            total.left = r.left;
        if (r.top < total.top)
            total.top = r.top;
        if (r.right > total.right)
            total.right = r.right;
        if (r.bottom > total.bottom)
            total.bottom = r.bottom;
    }
    *pOut = total;
    return bAny;
}

// The longest layer decides; without layers the length is 0.
float SpriteAction::GetLength() const
{
    float fLength = 0.0f;
    for (int i = 0; i < m_Layers.GetCount(); ++i)
    {
        if (m_Layers[i] && m_Layers[i]->GetLength() > fLength)
            fLength = m_Layers[i]->GetLength();
    }
    return fLength;
}

void SpriteAction::Clear()
{
    for (int i = 0; i < m_Layers.GetCount(); ++i)
        delete m_Layers[i];
    m_Layers.Clear();
}

int SpriteAction::ReadFromStream(InputStream* pIn)
{
    Clear();
    if (!pIn)
        return 0;
    // Each layer takes the cache before it reads its pictures.
    const int bOk = ReadFlaggedList(*pIn, m_Layers, [this](InputStream& in) {
        SpriteLayer* pLayer = new SpriteLayer;
        // Added before it is read: if its record is cut short, the layer is already in m_Layers
        // and the Clear below deletes it.
        AddLayer(pLayer);
        return pLayer->ReadFromStream(&in);
    });
    if (!bOk)
        Clear();
    return bOk;
}
