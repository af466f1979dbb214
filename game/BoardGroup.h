#pragma once

#include "engine/core/Vector2.h"

// One entry of the board's group list: a group size and one cell of a group of
// that size (column and row held as floats).
struct BoardGroup
{
    BoardGroup() : nSize(0) {}
    BoardGroup(int nGroupSize, const Vector2& vCell) : nSize(nGroupSize), vAnchor(vCell) {}

    int nSize;
    Vector2 vAnchor;
};
