/*
 * Turns a transition's clock into x offsets and opacities, squaring the remaining or elapsed part
 * so that slides slow down on arrival and speed up on leaving.
 */
#include "scenes/TransitionCurves.h"

namespace
{
const float SLIDE_DISTANCE = 800.0f;

float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
}

float SlideInOffset(float t, int bFromLeft)
{
    if (t >= 1.0f)
        return 0.0f;
    // At t = 0.5 the shift is 800 * 0.5 * 0.5 = 200, negative from the left.
    const float fRest = 1.0f - Clamp01(t);
    const float fOffset = SLIDE_DISTANCE * fRest * fRest;
    return bFromLeft ? -fOffset : fOffset;
}

float SlideOutOffset(float t, int bToRight)
{
    if (t <= 0.0f)
        return 0.0f;
    const float fDone = Clamp01(t);
    const float fOffset = SLIDE_DISTANCE * fDone * fDone;
    return bToRight ? fOffset : -fOffset;
}

float CrossFadeOpacity(float t, int bLeaving)
{
    const float f = Clamp01(t);
    return bLeaving ? f * f : (1.0f - f) * (1.0f - f);
}
