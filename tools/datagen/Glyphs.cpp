/*
 * Renders the characters of a single-byte code page from two FreeType faces and packs them into
 * one coverage sheet with a table of cell positions. BuildGlyphs comes first: it measures the
 * rendered glyphs, fixes one line height and baseline, lays out the cells and copies the pixels
 * in. ColourSheet and EmbedSheet both read that result and depend on its layout, where each cell
 * is one line high and rows start at multiples of that height. Cell widths carry the spacing
 * rules, so marks and ordinary glyphs are placed differently.
 */
#include "tools/datagen/Glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "tools/datagen/Paint.h"

// 0xD3 counts as a mark because BuildGlyphs renders only its ring; 0xD2 is left out and takes a
// cell of its own advance.
int IsCombiningCode(int c)
{
    return c == 0xD1 || c == 0xD3 || (c >= 0xD4 && c <= 0xDA) || (c >= 0xE7 && c <= 0xEE);
}

unsigned int Tis620ToUnicode(int c)
{
    if (c >= 0x20 && c <= 0x7E)
        return static_cast<unsigned>(c);
    // The Thai range maps by a fixed offset: 0xA1 gives 0x0E01 and 0xFB gives 0x0E5B. The codes
    // 0xDB to 0xDE are a hole in the range and fall through to 0.
    if (c >= 0xA1 && c <= 0xFB && !(c >= 0xDB && c <= 0xDE))
        return 0x0E01u + static_cast<unsigned>(c - 0xA1);
    return 0;
}

namespace
{
// A copy of one rendered glyph. FreeType reuses the face's glyph slot on the next load, so the
// pixels must be taken out before another glyph is rendered. nTop counts rows upward from the
// baseline.
struct Rendered
{
    int nLeft = 0, nTop = 0, nWidth = 0, nRows = 0, nAdvance = 0;
    std::vector<uint8_t> aPixels;
};

// Returns 0 and leaves pOut as it was when the glyph is absent or fails to load, so a fresh
// Rendered keeps its zero metrics.
int Render(FT_Face pFace, unsigned int nChar, Rendered* pOut)
{
    const FT_UInt nIndex = FT_Get_Char_Index(pFace, nChar);
    // Index 0 is the font's missing-glyph box; refusing it gives the code the blank cell instead
    // of a box.
    if (nIndex == 0)
        return 0;
    if (FT_Load_Glyph(pFace, nIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        return 0;
    const FT_GlyphSlot g = pFace->glyph;
    pOut->nLeft = g->bitmap_left;
    pOut->nTop = g->bitmap_top;
    pOut->nWidth = static_cast<int>(g->bitmap.width);
    pOut->nRows = static_cast<int>(g->bitmap.rows);
    // Advances are in 1/64 pixel, and adding 32 rounds to nearest: 480 (7.5 pixels) becomes 512 >>
    // 6 = 8.
    pOut->nAdvance = static_cast<int>((g->advance.x + 32) >> 6);
    // Rows are packed without padding here, while the source rows are pitch bytes apart, so the
    // two indexes differ.
    pOut->aPixels.assign(static_cast<size_t>(pOut->nWidth) * pOut->nRows, 0);
    for (int y = 0; y < pOut->nRows; ++y)
        for (int x = 0; x < pOut->nWidth; ++x)
            pOut->aPixels[static_cast<size_t>(y) * pOut->nWidth + x] = g->bitmap.buffer[y * g->bitmap.pitch + x];
    return 1;
}

// Thai tone marks sit low by default (the layout lifts them over an upper vowel);
// the fonts' low forms live at these private-use characters.
unsigned int LowForm(unsigned int u)
{
    if (u >= 0x0E48 && u <= 0x0E4C)
        return 0xF70A + (u - 0x0E48);
    return 0;
}
} // namespace

int BuildGlyphs(const Params& params, GlyphSheet* pOut, std::string* pError)
{
    // Created on the first call and kept for later ones, so building several fonts starts FreeType
    // once.
    static FT_Library s_pLibrary = nullptr;
    if (!s_pLibrary && FT_Init_FreeType(&s_pLibrary) != 0)
    {
        *pError = "FreeType did not start";
        return 0;
    }
    FT_Face pLatin = nullptr, pThai = nullptr;
    const std::string strLatin = FontPath(params.GetString("face", "DejaVuSans.ttf"));
    const std::string strThai = FontPath(params.GetString("thai", "Loma.ttf"));
    // The second open runs only if the first succeeded, so on failure at most the Latin face is
    // open and needs closing.
    if (FT_New_Face(s_pLibrary, strLatin.c_str(), 0, &pLatin) != 0 ||
        FT_New_Face(s_pLibrary, strThai.c_str(), 0, &pThai) != 0)
    {
        *pError = "can't open the font " + strLatin + " or " + strThai;
        if (pLatin)
            FT_Done_Face(pLatin);
        return 0;
    }
    const int nSize = params.GetInt("size", 13);
    FT_Set_Pixel_Sizes(pLatin, 0, static_cast<FT_UInt>(nSize));
    // The Thai face gets its own scale: size 13 with the default 1.35 is 17.55, rounded to 18
    // pixels.
    FT_Set_Pixel_Sizes(pThai, 0, static_cast<FT_UInt>(std::lround(nSize * params.GetFloat("thaiscale", 1.35f))));
    const int nSpacing = params.GetInt("spacing", 0);

    Rendered aGlyphs[256];
    int aHave[256] = {};
    for (int c = 0; c < 256; ++c)
    {
        const unsigned int u = Tis620ToUnicode(c);
        if (u == 0)
            continue;
        FT_Face pFace = c < 0x80 ? pLatin : pThai;
        unsigned int nChar = u;
        if (c == 0xD3)
            nChar = 0x0E4D; // sara am: its ring here, its vowel is drawn from 0xD2
        // The low form is used only if the Thai font has it; otherwise the ordinary character
        // stays.
        if (LowForm(u) && FT_Get_Char_Index(pThai, LowForm(u)))
            nChar = LowForm(u);
        aHave[c] = Render(pFace, nChar, &aGlyphs[c]);
    }
    // Vertical metrics over every glyph, the raised tone marks included.
    int nMaxTop = 1, nMaxBottom = 0;
    for (int c = 0; c < 256; ++c)
        if (aHave[c])
        {
            nMaxTop = std::max(nMaxTop, aGlyphs[c].nTop);
            nMaxBottom = std::max(nMaxBottom, aGlyphs[c].nRows - aGlyphs[c].nTop);
        }
    Rendered high, low, upper, upperLeft;
    int nToneShift = 0, nUpperShift = 0;
    // The shift is the height difference between the normal and the low tone mark: tops of 20 and
    // 15 give 5. It stays 0 if either glyph is missing.
    if (Render(pThai, 0x0E48, &high) && Render(pThai, 0xF70A, &low))
        nToneShift = std::max(0, high.nTop - low.nTop);
    nMaxTop = std::max(nMaxTop, high.nTop);
    if (Render(pThai, 0x0E34, &upper) && Render(pThai, 0xF701, &upperLeft))
        nUpperShift = std::max(1, upper.nLeft - upperLeft.nLeft);
    // The 2 extra rows leave one blank above and one below the tallest glyphs, which gives an
    // outline room. With 14 rows above the baseline and 4 below, the line is 20 high, the baseline
    // is 15, and ink stays in rows 1 to 18.
    const int nLine = nMaxTop + nMaxBottom + 2;
    const int nBaseline = 1 + nMaxTop;

    FontDef& font = pOut->font;
    font.strName = params.GetString("name", "Font");
    font.nUpperShift = nUpperShift;
    font.nToneShift = nToneShift;
    const int nConsonant = aHave[0xA1] ? std::max(1, aGlyphs[0xA1].nAdvance + nSpacing) : nSize / 2;

    // Cell widths: the advance for spacing glyphs, the width of 0xA1 for marks
    // (the layout draws them that far back, over the previous glyph).
    int aCell[256] = {};
    for (int c = 0; c < 256; ++c)
    {
        if (!aHave[c])
            continue;
        // At least 1, because a cell width of 0 means "no glyph" in the loops below.
        aCell[c] = IsCombiningCode(c) ? nConsonant : std::max(1, aGlyphs[c].nAdvance + nSpacing);
    }
    // Cells side by side in rows of the sheet width; one blank cell for the codes
    // that draw nothing (0, 10, 13 and every code without a glyph).
    const int nSheetWidth = params.GetInt("sheetwidth", 512);
    int x = 0, y = 0;
    // Hands out the next cell and leaves one empty column after it. At x = 500 a cell of 20 would
    // end at 520, past a sheet of 512, so it moves to the start of the next row.
    auto place = [&](int w, uint32_t* px, uint32_t* py) {
        if (x + w > nSheetWidth)
        {
            x = 0;
            y += nLine;
        }
        *px = static_cast<uint32_t>(x);
        *py = static_cast<uint32_t>(y);
        x += w + 1;
    };
    uint32_t nBlankX = 0, nBlankY = 0;
    place(1, &nBlankX, &nBlankY);
    for (int c = 0; c < 256; ++c)
    {
        font.aHeight[c] = static_cast<uint32_t>(nLine);
        if (aCell[c] > 0)
        {
            place(aCell[c], &font.aX[c], &font.aY[c]);
            font.aWidth[c] = static_cast<uint32_t>(aCell[c]);
        }
        else
        {
            font.aX[c] = nBlankX;
            font.aY[c] = nBlankY;
            font.aWidth[c] = 0;
        }
    }
    pOut->nWidth = nSheetWidth;
    pOut->nHeight = y + nLine;
    pOut->aCoverage.assign(static_cast<size_t>(pOut->nWidth) * pOut->nHeight, 0);
    for (int c = 0; c < 256; ++c)
    {
        // The space keeps its width in the table but copies no pixels.
        if (aCell[c] == 0 || c == 0x20)
            continue;
        const Rendered& g = aGlyphs[c];
        // Marks are drawn from the right end of their cell, because their left bearing is expected
        // to reach back over the previous glyph. With a cell of 12 and nLeft = -9 the ink starts
        // at column 3.
        const int ox = static_cast<int>(font.aX[c]) + (IsCombiningCode(c) ? nConsonant : 0) + g.nLeft;
        const int oy = static_cast<int>(font.aY[c]) + nBaseline - g.nTop;
        for (int j = 0; j < g.nRows; ++j)
            for (int i = 0; i < g.nWidth; ++i)
            {
                const int sx = ox + i, sy = oy + j;
                // Keep every pixel inside its own cell.
                if (sx < static_cast<int>(font.aX[c]) || sx >= static_cast<int>(font.aX[c] + font.aWidth[c]) ||
                    sy < static_cast<int>(font.aY[c]) || sy >= static_cast<int>(font.aY[c]) + nLine)
                    continue;
                uint8_t& d = pOut->aCoverage[static_cast<size_t>(sy) * pOut->nWidth + sx];
                d = std::max(d, g.aPixels[static_cast<size_t>(j) * g.nWidth + i]);
            }
    }
    FT_Done_Face(pLatin);
    FT_Done_Face(pThai);
    return 1;
}

namespace
{
// The coverage grown by one pixel all round, each glyph inside its own cell,
// so that an outline never spills into the next glyph's picture.
std::vector<uint8_t> GrowCoverage(const GlyphSheet& sheet)
{
    // Written to a second buffer: growing in place would read pixels already grown and spread
    // further than one pixel.
    std::vector<uint8_t> aGrown(sheet.aCoverage.size(), 0);
    const FontDef& font = sheet.font;
    for (int c = 0; c < 256; ++c)
    {
        const int x0 = static_cast<int>(font.aX[c]), y0 = static_cast<int>(font.aY[c]);
        const int x1 = x0 + static_cast<int>(font.aWidth[c]), y1 = y0 + static_cast<int>(font.aHeight[c]);
        // Zero-width codes share the blank cell and have nothing to grow.
        if (font.aWidth[c] == 0 || x1 > sheet.nWidth || y1 > sheet.nHeight)
            continue;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                uint8_t v = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                    {
                        const int sx = x + dx, sy = y + dy;
                        if (sx >= x0 && sx < x1 && sy >= y0 && sy < y1)
                            v = std::max(v, sheet.aCoverage[static_cast<size_t>(sy) * sheet.nWidth + sx]);
                    }
                aGrown[static_cast<size_t>(y) * sheet.nWidth + x] = v;
            }
    }
    return aGrown;
}
} // namespace

Picture ColourSheet(const GlyphSheet& sheet, const Params& params)
{
    const uint32_t dwTop = params.GetColor("color", 0xFFFFFF);
    // Without color2= both ends are equal and the gradient is flat.
    const uint32_t dwBottom = params.GetColor("color2", dwTop);
    // With outline= every glyph gets a one-pixel rim of that colour, and its
    // soft edges fade into the rim instead of into edge=.
    const int bOutline = params.Has("outline");
    const uint32_t dwEdge = bOutline ? params.GetColor("outline", 0x000000) : params.GetColor("edge", 0x000000);
    const std::vector<uint8_t> aGrown = bOutline ? GrowCoverage(sheet) : std::vector<uint8_t>();
    const int nLine = static_cast<int>(sheet.font.aHeight[0]);
    const int nLevels = 6;
    Picture pic(sheet.nWidth, sheet.nHeight, 0xFF000000u);
    auto channel = [](uint32_t v, int s) { return static_cast<int>((v >> s) & 0xFF); };
    for (int y = 0; y < sheet.nHeight; ++y)
    {
        // Four colour bands down each line keep the palette small.
        const int nBand = nLine > 0 ? std::min(3, (y % nLine) * 4 / nLine) : 0;
        // For a line of 20, rows 0-4 are band 0 and rows 15-19 band 3, so t runs 0, 1/3, 2/3, 1.
        const double t = nBand / 3.0;
        for (int x = 0; x < sheet.nWidth; ++x)
        {
            const size_t i = static_cast<size_t>(y) * sheet.nWidth + x;
            const int cov = sheet.aCoverage[i];
            // The rim takes pixels too faint to count as glyph that touch clear ink; the glyph's
            // own pixels are coloured below.
            if (bOutline && cov < 64 && aGrown[i] >= 96)
            {
                pic.Set(x, y, 0xFF000000u | AvoidKeyBlack(dwEdge));
                continue;
            }
            if (cov < 64)
                continue; // faint edges stay transparent
            // Coverage is rounded to sixths to limit the number of colours: 128 gives level 3, an
            // even mix of edge and face colour.
            const int level = std::min(nLevels, (cov * nLevels + 127) / 255);
            const double k = level / static_cast<double>(nLevels);
            uint32_t rgb = 0;
            for (int s : {16, 8, 0})
            {
                const double base = channel(dwTop, s) + (channel(dwBottom, s) - channel(dwTop, s)) * t;
                const double v = channel(dwEdge, s) + (base - channel(dwEdge, s)) * k;
                rgb |= static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 255.0))) << s;
            }
            pic.Set(x, y, 0xFF000000u | AvoidKeyBlack(rgb));
        }
    }
    return pic;
}

// The size and the bits must be set together, since WriteFont stores the sheet only if their
// counts agree.
void EmbedSheet(GlyphSheet* pSheet)
{
    pSheet->font.nSheetWidth = pSheet->nWidth;
    pSheet->font.nSheetHeight = pSheet->nHeight;
    pSheet->font.aSheetBits.resize(pSheet->aCoverage.size());
    for (size_t i = 0; i < pSheet->aCoverage.size(); ++i)
        pSheet->font.aSheetBits[i] = pSheet->aCoverage[i] >= 128 ? 1 : 0;
}
