#pragma once

// Alignment flags of a window's text. Left|Right centres horizontally,
// Top|Bottom vertically; 15 (centred both ways) is every window's default.
enum TextAlign
{
    ALIGN_LEFT = 1,
    ALIGN_RIGHT = 2,
    ALIGN_TOP = 4,
    ALIGN_BOTTOM = 8,
    ALIGN_CENTER = 15
};
