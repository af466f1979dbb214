#pragma once

#include "engine/core/Vector2.h"

class Rv2D;
class Sprite;

// The image-skinned way of the controls: the image is action 0 of a sprite,
// drawn at the control's corner and hit on its opaque pixels.

// 1 when action 0 of pImage has a layer under ptLocal at fTime; 0 for a
// null image or one without action 0.
int SkinImageHit(const Sprite* pImage, const Vector2& ptLocal, float fTime);

// Draws action 0 of pImage at (left, top); nothing for a null image or one
// without actions. Always 1.
int DrawSkinImage(Rv2D* pDevice, const Sprite* pImage, int left, int top, float fTime);
