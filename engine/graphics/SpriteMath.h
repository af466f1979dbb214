#pragma once

#include <cmath>

// Positions far outside any screen are held here, so that no float from a
// sprite file can overflow an int on its way to the device.
const int SPRITE_COORD_LIMIT = 1 << 29;

// Sprite pictures round half away from zero (the device truncates).
inline int RoundHalfAway(float v)
{
    if (!(v == v))
        return 0;
    const float r = v >= 0.0f ? std::trunc(v + 0.5f) : std::trunc(v - 0.5f);
    if (r >= static_cast<float>(SPRITE_COORD_LIMIT))
        return SPRITE_COORD_LIMIT;
    if (r <= -static_cast<float>(SPRITE_COORD_LIMIT))
        return -SPRITE_COORD_LIMIT;
    return static_cast<int>(r);
}

// A looping track's time folded into one turn; a negative time stays negative.
inline float WrapTime(float t, float fLength)
{
    if (fLength == 0.0f)
        return t;
    const double d = t;
    const double len = fLength;
    return static_cast<float>(d - std::trunc(d / len) * len);
}

// Clamps a 64-bit span or coordinate into the range above.
inline int ClampCoord(long long v)
{
    if (v > SPRITE_COORD_LIMIT)
        return SPRITE_COORD_LIMIT;
    if (v < -SPRITE_COORD_LIMIT)
        return -SPRITE_COORD_LIMIT;
    return static_cast<int>(v);
}
