// The generated fonts, read through the engine's font: every glyph table with
// each sheet it is drawn with, and the credits font with its sheet inside.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/RunFolder.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/GC.h"

namespace
{
using datatest::CountUnpainted;
using datatest::kUnpainted;

struct FontCase
{
    const char* pszTable;
    const char* pszSheet; // null: the sheet is inside the table
    int nMinLine;         // readable at 640 x 480
};

const FontCase kFonts[] = {
    {"KTZ\\Data\\QT.zxn", "KTZ\\Data\\Font_QT_B.gif", 13},
    {"KTZ\\Data\\QT.zxn", "KTZ\\Data\\Font_QT_W.gif", 13},
    {"KTZ\\Data\\QT.zxn", "KTZ\\Data\\Font_QT_Br.gif", 13},
    {"KTZ\\Data\\QT.zxn", "KTZ\\Data\\Font_QT_Blue.gif", 13},
    {"KTZ\\Data\\QT.zxn", "KTZ\\Data\\Font_QT_White.gif", 13},
    {"Data\\Font\\KVRM.zxn", "Data\\Font\\KVRM_R.GIF", 20},
    {"Data\\Font\\KVRM.zxn", "Data\\Font\\KVRM_B.GIF", 20},
    {"Data\\Font\\KVRM.zxn", "Data\\Font\\KVRM_W.GIF", 20},
    {"Data\\Font2.zxn", nullptr, 15},
};

// The codes with a glyph of their own: ASCII and the TIS-620 Thai block.
int IsPrintable(int c)
{
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFB && !(c >= 0xDB && c <= 0xDE));
}

class DataFonts : public datatest::RunFolder
{
};

TEST_F(DataFonts, EveryGlyphTableFitsItsSheetsWithWidthsForEveryPrintableCode)
{
    for (const FontCase& fc : kFonts)
    {
        SCOPED_TRACE(std::string(fc.pszTable) + " " + (fc.pszSheet ? fc.pszSheet : "inside"));
        BitmapFont font;
        ASSERT_EQ(font.LoadFromFile(fc.pszTable), 1);
        if (fc.pszSheet)
        {
            EXPECT_TRUE(font.GetSheet()->IsEmpty()) << "a separate sheet is not stored in the table";
            ASSERT_EQ(font.LoadImage(fc.pszSheet), 1);
        }
        Surface* pSheet = font.GetSheet();
        ASSERT_FALSE(pSheet->IsEmpty());
        EXPECT_FALSE(pSheet->HasAlpha()) << "glyphs are cut out by the key colour alone";
        EXPECT_EQ(font.GetKeyColor().GetValue(), 0u);

        const int nLine = font.GetLineHeight();
        EXPECT_GE(nLine, fc.nMinLine);
        EXPECT_LE(nLine, 64);
        for (int c : {10, 13})
            EXPECT_EQ(font.GetGlyphWidth(c), 0) << "code " << c << " moves nothing and draws nothing";

        // How many glyph cells each sheet pixel lies in: one at most, or a glyph
        // draws a piece of its neighbour.
        std::vector<char> aInCell(static_cast<size_t>(pSheet->GetWidth()) * pSheet->GetHeight(), 0);
        for (int c = 0; c < 256; ++c)
        {
            const int x = font.GetGlyphX(c), y = font.GetGlyphY(c);
            const int w = font.GetGlyphWidth(c), h = font.GetGlyphHeight(c);
            if (IsPrintable(c))
                EXPECT_GT(w, 0) << "code " << c;
            EXPECT_EQ(h, nLine) << "code " << c;
            EXPECT_LE(x + w, pSheet->GetWidth()) << "code " << c;
            EXPECT_LE(y + h, pSheet->GetHeight()) << "code " << c;
            for (int j = y; j < y + h && j < pSheet->GetHeight(); ++j)
                for (int i = x; i < x + w && i < pSheet->GetWidth(); ++i)
                    ++aInCell[static_cast<size_t>(j) * pSheet->GetWidth() + i];
        }
        int nShared = 0;
        for (char n : aInCell)
            nShared += n > 1;
        EXPECT_EQ(nShared, 0) << "glyph cells overlap";
        // Outside the cells the sheet is the key colour: no glyph bleeds into a neighbour.
        const uint16_t* pPixels = pSheet->GetPixels();
        int nStray = 0;
        for (size_t i = 0; i < aInCell.size(); ++i)
            nStray += !aInCell[i] && pPixels[i] != 0;
        EXPECT_EQ(nStray, 0);

        // Each letter and digit leaves marks on the page.
        for (int c : {int('0'), int('7'), int('A'), int('W'), int('g'), int('z'), 0xA1, 0xC1})
        {
            int nInk = 0;
            for (int j = 0; j < nLine; ++j)
                for (int i = 0; i < font.GetGlyphWidth(c); ++i)
                    nInk += pPixels[(font.GetGlyphY(c) + j) * pSheet->GetWidth() + font.GetGlyphX(c) + i] != 0;
            EXPECT_GT(nInk, 3) << "code " << c;
        }
        // The space is blank and so are the line breaks' cells.
        for (int c : {int(' '), 10})
            for (int j = 0; j < nLine; ++j)
                for (int i = 0; i < font.GetGlyphWidth(c); ++i)
                    EXPECT_EQ(pPixels[(font.GetGlyphY(c) + j) * pSheet->GetWidth() + font.GetGlyphX(c) + i], 0);
    }
}

TEST_F(DataFonts, TextDrawsWithinItsMeasuredBox)
{
    for (const FontCase& fc : kFonts)
    {
        SCOPED_TRACE(fc.pszSheet ? fc.pszSheet : fc.pszTable);
        BitmapFont font;
        ASSERT_EQ(font.LoadFromFile(fc.pszTable), 1);
        if (fc.pszSheet)
            ASSERT_EQ(font.LoadImage(fc.pszSheet), 1);
        Rv2D dev;
        ASSERT_EQ(dev.Create(0), 1);
        dev.Clear(&kUnpainted);
        const String strText("Score 12,345 gy\nQuit?");
        int w = 0, h = 0;
        font.MeasureText(strText, &w, &h);
        EXPECT_EQ(h, 2 * font.GetLineHeight());
        font.DrawText(&dev, 100, 100, strText, nullptr, 0, 0.0f);
        const int nPainted = 640 * 480 - CountUnpainted(dev);
        EXPECT_GT(nPainted, 40);
        // Nothing falls outside the measured box: every painted pixel lies in it.
        const uint16_t* pBack = dev.GetBackBuffer()->GetPixels();
        int nInside = 0;
        for (int y = 100; y < 100 + h; ++y)
            for (int x = 100; x < 100 + w; ++x)
                nInside += pBack[y * 640 + x] != kUnpainted.To565();
        EXPECT_EQ(nInside, nPainted);
    }
}

TEST_F(DataFonts, SheetsKeepTheirColourAndButtonLabelsAreLargeAndOutlined)
{
    // The ink of 'H' on each sheet: its fill (ink whose four neighbours are ink
    // too) and its rim (ink beside the see-through key), as the mean of R, G
    // and B; and how many rows it covers. The labels of buttons and the white
    // texts carry a dark rim as the menu's own labels do, and stand as tall.
    struct Ink
    {
        const char* pszSheet;
        int nMinFill, nMaxFill; // 0..255
        int bOutlined;
        int nMinRows;
    };
    const Ink aInks[] = {
        {"KTZ\\Data\\Font_QT_B.gif", 1, 90, 0, 10},       {"KTZ\\Data\\Font_QT_W.gif", 170, 255, 1, 12},
        {"KTZ\\Data\\Font_QT_White.gif", 170, 255, 0, 10}, {"KTZ\\Data\\Font_QT_Br.gif", 150, 240, 1, 12},
        {"KTZ\\Data\\Font_QT_Blue.gif", 170, 255, 1, 12},  {"Data\\Font\\KVRM_B.GIF", 1, 90, 0, 14},
        {"Data\\Font\\KVRM_W.GIF", 170, 255, 0, 14},
    };
    for (const Ink& ink : aInks)
    {
        SCOPED_TRACE(ink.pszSheet);
        BitmapFont font;
        const std::string strSheet = ink.pszSheet;
        ASSERT_EQ(font.LoadFromFile(strSheet.find("KVRM") != std::string::npos ? "Data\\Font\\KVRM.zxn"
                                                                                : "KTZ\\Data\\QT.zxn"),
                  1);
        ASSERT_EQ(font.LoadImage(ink.pszSheet), 1);
        const Surface* pSheet = font.GetSheet();
        const int w = font.GetGlyphWidth('H'), h = font.GetLineHeight();
        auto light = [&](int i, int j) {
            Color c;
            if (i < 0 || j < 0 || i >= w || j >= h || !pSheet->GetPixel(&c, font.GetGlyphX('H') + i, font.GetGlyphY('H') + j) ||
                c.GetValue() == 0)
                return -1;
            return (c.GetR() + c.GetG() + c.GetB()) / 3;
        };
        long long nFill = 0, nFillCount = 0, nRim = 0, nRimCount = 0;
        int nRows = 0;
        for (int j = 0; j < h; ++j)
        {
            int bRowInked = 0;
            for (int i = 0; i < w; ++i)
            {
                const int v = light(i, j);
                if (v < 0)
                    continue;
                bRowInked = 1;
                if (light(i - 1, j) >= 0 && light(i + 1, j) >= 0 && light(i, j - 1) >= 0 && light(i, j + 1) >= 0)
                {
                    nFill += v;
                    ++nFillCount;
                }
                else
                {
                    nRim += v;
                    ++nRimCount;
                }
            }
            nRows += bRowInked;
        }
        ASSERT_GT(nFillCount, 0);
        ASSERT_GT(nRimCount, 0);
        EXPECT_GE(nFill / nFillCount, ink.nMinFill);
        EXPECT_LE(nFill / nFillCount, ink.nMaxFill);
        EXPECT_GE(nRows, ink.nMinRows) << "too small to read at 640 x 480";
        if (ink.bOutlined)
            EXPECT_LT(nRim / nRimCount, nFill / nFillCount - 60) << "no dark rim round the label";
    }
}

TEST_F(DataFonts, CreditsFontRecoloursIntoOutlineAndHeadingColours)
{
    // The credits draw the text in blue over a white outline, headings in red,
    // onto a surface keyed green.
    const Color kGreen(0, 255, 0);
    for (const Color& colour : {Color(255, 255, 255), Color(0, 0, 255), Color(255, 0, 0)})
    {
        SCOPED_TRACE(colour.GetValue());
        BitmapFont font;
        ASSERT_EQ(font.LoadFromFile("Data\\Font2.zxn"), 1);
        ASSERT_EQ(font.SetColor(&colour), 1);
        Surface target;
        ASSERT_EQ(target.Create(300, 40), 1);
        ASSERT_EQ(target.CreateGC(), 1);
        target.Fill(&kGreen);
        font.DrawTextToGC(target.GetGC(), 4, 4, "Vuzizidu Team", nullptr, 0, 0.0f);
        int nInk = 0, nOther = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 300; ++x)
            {
                const uint16_t w = target.GetPixels()[y * 300 + x];
                nInk += w == colour.To565();
                nOther += w != colour.To565() && w != kGreen.To565();
            }
        EXPECT_GT(nInk, 60);
        EXPECT_EQ(nOther, 0) << "only the ink and the key colour";
    }
}

} // namespace
