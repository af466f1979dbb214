#pragma once

#include <string>
#include <vector>

#include "tools/datagen/FontDef.h"
#include "tools/datagen/Params.h"
#include "tools/datagen/Picture.h"

// A font's glyph table with the coverage (0-255) of every sheet pixel; the
// coloured sheets and the black-and-white sheet inside a font file are made from it.
struct GlyphSheet
{
    FontDef font;
    int nWidth = 0;
    int nHeight = 0;
    std::vector<uint8_t> aCoverage;
};

// Latin from face= (ASCII 0x20-0x7E), Thai (TIS-620 0xA1-0xFB) from thai=.
int BuildGlyphs(const Params& params, GlyphSheet* pOut, std::string* pError);
// The sheet on pure black: glyph pixels in color= (or a gradient to color2=),
// edges faded toward edge=; no glyph pixel is RGB565 black.
Picture ColourSheet(const GlyphSheet& sheet, const Params& params);
// Stores the sheet in the font itself as black and white (coverage >= half).
void EmbedSheet(GlyphSheet* pSheet);

// TIS-620 code classes the layout treats as marks drawn over the previous glyph.
int IsCombiningCode(int nCode);
// The Unicode character of a TIS-620 code, 0 when the code has none.
unsigned int Tis620ToUnicode(int nCode);
