#pragma once

#include "engine/core/Point.h"

// One kind of mouse event of the frame: set when it happened since it was
// last consumed, at the position in picture pixels.
struct MouseEvent
{
    MouseEvent() : bSet(0) {}

    int bSet;
    Point pt;
};

// The five events of InputState, in this order.
enum MouseEventKind
{
    MOUSE_LBUTTON_DOWN = 0,
    MOUSE_LBUTTON_UP = 1,
    MOUSE_MOVE = 2,
    MOUSE_RBUTTON_DOWN = 3,
    MOUSE_RBUTTON_UP = 4,
    MOUSE_EVENT_COUNT = 5
};
