#pragma once

#include "engine/core/Vector2.h"

// Special kinds of an egg.
enum
{
    SPECIAL_NONE = 0,
    SPECIAL_PLUS_1 = 1,
    SPECIAL_PLUS_5 = 2,
    SPECIAL_PLUS_10 = 3,
    SPECIAL_COLOUR = 4
};

// One egg of the board, owned by its slot.
struct BoardCell
{
    BoardCell() : nColour(0), fSpeed(0.0f), bRemoved(0), bFalling(0), fTime(0.0f), nSpecial(SPECIAL_NONE) {}

    // Only idle eggs are grouped, selected or hit.
    int IsIdle() const { return bFalling == 0 && fSpeed == 0.0f ? 1 : 0; }

    int nColour;   // 0..3
    Vector2 vPos;  // pixels; y is the row's top once at rest
    float fSpeed;  // pixels per second, positive downward
    int bRemoved;  // freed by the next update
    int bFalling;  // from the refill until the egg first lands
    float fTime;   // seconds spent moving
    int nSpecial;  // SPECIAL_*
};
