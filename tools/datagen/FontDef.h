#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/Bytes.h"

// What a glyph description file (".zxn") holds. With a sheet of its own the
// sheet is stored as alternating black and white runs (1 = white).
struct FontDef
{
    std::string strName;
    int32_t aUnused[3] = {0, 0, 0};
    int32_t nUpperShift = 0;
    int32_t nToneShift = 0;
    uint32_t aX[256] = {};
    uint32_t aY[256] = {};
    uint32_t aWidth[256] = {};
    uint32_t aHeight[256] = {};
    int32_t nSheetWidth = 0; // 0 when the sheet is a separate image
    int32_t nSheetHeight = 0;
    std::vector<uint8_t> aSheetBits; // nSheetWidth * nSheetHeight, rows from the top
};

Bytes WriteFont(const FontDef& font);
