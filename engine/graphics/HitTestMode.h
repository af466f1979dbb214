#pragma once

// How a sprite picture decides that a point hits it.
enum HitTestMode
{
    HITTEST_AUTO = 0,           // bounds; keyed or alpha-mapped pictures also test the pixel
    HITTEST_BOUNDS = 1,         // the picture's rectangle only
    HITTEST_BOUNDS_AND_KEY = 2, // inside the rectangle and not the key colour
};
