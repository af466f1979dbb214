/*
 * Measures sprites at time 0 and passes the result to a window as its size or position. A missing
 * sprite, action or layer leaves the window as it was, while bounds that cannot be found count as
 * (0, 0, 0, 0).
 */
#include "gui/ImageLayout.h"

#include "engine/core/Rect.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteLayer.h"
#include "gui/Window.h"

namespace
{
void SetSizeFromRect(Window* pWindow, const Rect& r)
{
    // Width() and Height() of (0, 0, 0, 0) are 1, hence the 1 x 1 window when no bounds are found.
    pWindow->SetSize(Vector2(static_cast<float>(r.Width()), static_cast<float>(r.Height())));
}
} // namespace

int SizeToFirstLayer(Window* pWindow, Sprite* pImage, int bWholeAction)
{
    if (pImage == nullptr || pImage->GetActionCount() < 1)
        return 1;
    SpriteAction* pAction = pImage->GetAction(0);
    if (pAction == nullptr || pAction->GetLayerCount() < 1)
        return 1;
    SpriteLayer* pLayer = pAction->GetLayer(0);
    // This test also applies with bWholeAction: without a picture in layer 0 the size stays, even
    // if other layers have one.
    if (pLayer == nullptr || pLayer->GetPictureCount() < 1 || pLayer->GetPicture(0) == nullptr)
        return 1;
    Rect r;
    const int bFound = bWholeAction ? pAction->GetBounds(&r, 0.0f) : pLayer->GetBounds(&r, 0.0f);
    if (!bFound)
        r = Rect();
    SetSizeFromRect(pWindow, r);
    return 1;
}

int SizeToAction(Window* pWindow, Sprite* pImage)
{
    if (pImage == nullptr || pImage->GetActionCount() < 1)
        return 1;
    SpriteAction* pAction = pImage->GetAction(0);
    if (pAction == nullptr)
        return 1;
    Rect r;
    if (!pAction->GetBounds(&r, 0.0f))
        r = Rect();
    SetSizeFromRect(pWindow, r);
    return 1;
}

int PlaceAtLayer(Window* pWindow, SpriteLayer* pLayer)
{
    if (pLayer == nullptr)
        return 0;
    Rect r;
    if (!pLayer->GetBounds(&r, 0.0f))
        r = Rect();
    pWindow->SetPosition(Vector2(static_cast<float>(r.left), static_cast<float>(r.top)));
    return 1;
}
