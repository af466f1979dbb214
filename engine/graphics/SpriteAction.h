#pragma once

#include "engine/core/Array.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

class ImageCache;
class InputStream;
class Rv2D;
class SpriteLayer;

// One animation of a sprite: a stack of layers, layer 0 on top. Owns its
// layers; a null layer (absent in the file) is skipped everywhere.
class SpriteAction
{
public:
    SpriteAction();
    ~SpriteAction();

    SpriteAction(const SpriteAction&) = delete;
    SpriteAction& operator=(const SpriteAction&) = delete;

    int SetCache(ImageCache* pCache);
    ImageCache* GetCache() const { return m_pCache; }

    // Taken over; null stands for an absent layer.
    void AddLayer(SpriteLayer* pLayer);
    int GetLayerCount() const { return m_Layers.GetCount(); }
    // Null outside 0..count-1.
    SpriteLayer* GetLayer(int i) const;

    // The last layer first, so that layer 0 ends on top; 1.
    int Draw(Rv2D* pDevice, const Vector2& pos, float t) const;
    // The first layer, from 0, that the point hits; -1 for none.
    int HitTest(const Vector2& point, const Vector2& pos, float t, int nMode) const;
    // The union of the layers' bounds at t; (0, 0, 0, 0) and 0 when none has any.
    int GetBounds(Rect* pOut, float t) const;
    float GetLength() const;
    void Clear();

    // One action record; 0 when it is cut short (the action is left empty).
    int ReadFromStream(InputStream* pIn);

private:
    Array<SpriteLayer*> m_Layers;
    ImageCache* m_pCache;
};
