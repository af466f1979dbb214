/*
 * Hit-tests and draws action 0 of a skin sprite for the controls, checking the action count before
 * asking for the action and treating a missing image as no hit and nothing to draw.
 */
#include "gui/SkinImage.h"

#include "engine/graphics/HitTestMode.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"

int SkinImageHit(const Sprite* pImage, const Vector2& ptLocal, float fTime)
{
    if (pImage == nullptr || pImage->GetActionCount() < 1)
        return 0;
    const SpriteAction* pAction = pImage->GetAction(0);
    if (pAction == nullptr)
        return 0;
    // Zero counts as a hit; only a negative result is a miss.
    return pAction->HitTest(ptLocal, Vector2(0.0f, 0.0f), fTime, HITTEST_AUTO) >= 0;
}

int DrawSkinImage(Rv2D* pDevice, const Sprite* pImage, int left, int top, float fTime)
{
    if (pImage == nullptr || pImage->GetActionCount() < 1)
        return 1;
    const SpriteAction* pAction = pImage->GetAction(0);
    if (pAction != nullptr)
        pAction->Draw(pDevice, Vector2(static_cast<float>(left), static_cast<float>(top)), fTime);
    return 1;
}
