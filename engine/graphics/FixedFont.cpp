/*
 * Fills the inherited glyph tables with cell positions computed from the strip's constants.
 */
#include "engine/graphics/FixedFont.h"

FixedFont::FixedFont()
{
    for (int i = 0; i < GLYPH_COUNT; ++i)
    {
        // Integer division spreads the remainder: code 0x20 gets x 0 to 7 (8 wide), the last code
        // x 790 to 798 (9 wide).
        const int nLeft = i * STRIP_WIDTH / GLYPH_COUNT;
        const int nRight = (i + 1) * STRIP_WIDTH / GLYPH_COUNT - 1;
        const int c = FIRST_CODE + i;
        m_aGlyphX[c] = static_cast<unsigned int>(nLeft);
        m_aGlyphY[c] = 0;
        m_aGlyphWidth[c] = static_cast<unsigned int>(nRight - nLeft + 1);
        m_aGlyphHeight[c] = GLYPH_HEIGHT;
    }
    // The line height is that of code 0.
    m_aGlyphHeight[0] = GLYPH_HEIGHT;
}
