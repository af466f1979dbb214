#pragma once

// The framework's four fonts: one glyph description, four coloured sheets.
enum GuiFontIndex
{
    GUI_FONT_BLACK = 0, // normal text
    GUI_FONT_WHITE = 1, // selected edit text
    GUI_FONT_BROWN = 2, // disabled text
    GUI_FONT_BLUE = 3,  // a button label under the pointer
    GUI_FONT_COUNT = 4
};
