#include "tools/datagen/FontDef.h"

namespace
{
void PutRun(Bytes& out, uint32_t n)
{
    if (n >= 1 && n <= 255)
        out.PutU8(n);
    else
    {
        out.PutU8(0);
        out.PutU32(n);
    }
}
} // namespace

Bytes WriteFont(const FontDef& font)
{
    Bytes out;
    out.PutString(font.strName);
    for (int i = 0; i < 3; ++i)
        out.PutI32(font.aUnused[i]);
    out.PutI32(font.nUpperShift);
    out.PutI32(font.nToneShift);
    for (const uint32_t* pTable : {font.aX, font.aY, font.aWidth, font.aHeight})
        for (int i = 0; i < 256; ++i)
            out.PutU32(pTable[i]);
    const size_t nPixels = static_cast<size_t>(font.nSheetWidth) * static_cast<size_t>(font.nSheetHeight);
    const int bSheet = font.nSheetWidth > 0 && font.nSheetHeight > 0 && font.aSheetBits.size() == nPixels;
    out.PutI32(bSheet ? font.nSheetWidth : 0);
    out.PutI32(bSheet ? font.nSheetHeight : 0);
    if (!bSheet)
        return out;
    // Runs alternate black, white, black, ... and start black; a run of 0 only
    // switches the colour, which the first run needs when the sheet starts white.
    uint8_t nColour = 0;
    size_t i = 0;
    while (i < nPixels)
    {
        size_t j = i;
        while (j < nPixels && (font.aSheetBits[j] ? 1 : 0) == nColour)
            ++j;
        PutRun(out, static_cast<uint32_t>(j - i));
        i = j;
        nColour ^= 1;
    }
    return out;
}
