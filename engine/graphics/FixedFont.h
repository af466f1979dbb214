#pragma once

#include "engine/graphics/BitmapFont.h"

// A font with a built-in layout: the 95 printable ASCII codes side by side on
// one 799 x 21 strip (x = 0 to 798). It has no sheet until one is loaded with
// LoadImage.
class FixedFont : public BitmapFont
{
public:
    FixedFont();

    static constexpr int FIRST_CODE = 0x20;
    static constexpr int GLYPH_COUNT = 95;
    static constexpr int STRIP_WIDTH = 799;
    static constexpr int GLYPH_HEIGHT = 21;
};
