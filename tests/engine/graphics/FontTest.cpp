#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/FixedFont.h"
#include "engine/graphics/GC.h"
#include "engine/graphics/Rv2D.h"
#include "engine/graphics/Surface.h"

#include "tests/support/MediaTestUtil.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

using mediatest::Bytes;
using mediatest::LogContains;
using mediatest::MemoryIn;
using mediatest::WriteFile;

const int LINE_HEIGHT = 12;
const int UPPER_SHIFT = 3;
const int TONE_SHIFT = 4;
const int KO_KAI = 9; // the width of 0xA1, by which combining signs step back

// Advance widths of the codes the layout cases use; every other code is 1 wide.
std::map<int, int> Widths()
{
    return {{'A', 7},  {'B', 8},  {'a', 6},  {'b', 5},  {' ', 3},  {'\r', 2}, {'\n', 1}, {0xA1, KO_KAI},
            {0xBB, 10}, {0xD1, 4}, {0xD2, 6}, {0xD3, 5}, {0xD4, 4}, {0xD8, 3}, {0xE8, 2}};
}

struct Sheet
{
    int nWidth;
    int nHeight;
    Bytes runs;
};

// A glyph description: glyph x = code, y = 0 (the sheet tests set their own
// places), the widths above, every height the line height.
Bytes FontFile(const Sheet& sheet, const std::map<int, uint32_t>& glyphX = {})
{
    const std::map<int, int> widths = Widths();
    Bytes b;
    b.Str("Test").I32(7).I32(8).I32(9).I32(UPPER_SHIFT).I32(TONE_SHIFT);
    for (int c = 0; c < 256; ++c)
        b.U32(glyphX.count(c) ? glyphX.at(c) : static_cast<uint32_t>(c));
    for (int c = 0; c < 256; ++c)
        b.U32(0);
    for (int c = 0; c < 256; ++c)
        b.U32(widths.count(c) ? static_cast<uint32_t>(widths.at(c)) : 1u);
    for (int c = 0; c < 256; ++c)
        b.U32(LINE_HEIGHT);
    b.I32(sheet.nWidth).I32(sheet.nHeight).Append(sheet.runs);
    return b;
}

struct Glyph
{
    int nCode;
    int x;
    int y;
    bool operator==(const Glyph& g) const { return nCode == g.nCode && x == g.x && y == g.y; }
};

std::ostream& operator<<(std::ostream& os, const Glyph& g)
{
    return os << "{0x" << std::hex << g.nCode << std::dec << ", " << g.x << ", " << g.y << "}";
}

// Records where the layout puts each glyph (through the virtual slot).
class RecordingFont : public BitmapFont
{
public:
    int DrawGlyph(Rv2D*, int nCode, int x, int y, const Color*, int, float) override
    {
        m_Drawn.push_back({nCode, x, y});
        return 1;
    }
    int DrawGlyphToGC(GC*, int nCode, int x, int y, const Color*, int, float) override
    {
        m_Drawn.push_back({nCode, x, y});
        return 1;
    }
    std::vector<Glyph> m_Drawn;
};

class FontTest : public ::testing::Test
{
protected:
    FontTest() : m_Scratch("font_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        mediatest::EnableLog();
    }

    ScratchFolder m_Scratch;
};

TEST_F(FontTest, LayoutOfLatinThaiAndLineBreaks)
{
    RecordingFont font;
    MemoryIn in(FontFile({0, 0, Bytes()}).Data());
    ASSERT_EQ(font.LoadFromStream(&in), 1);
    ASSERT_EQ(font.GetLineHeight(), LINE_HEIGHT);
    ASSERT_EQ(font.GetUpperShift(), UPPER_SHIFT);
    ASSERT_EQ(font.GetToneShift(), TONE_SHIFT);
    EXPECT_EQ(font.GetName(), "Test");

    const int x = 100;
    const int y = 50;
    struct Case
    {
        const char* pszText;
        std::vector<Glyph> glyphs;
    };
    const Case cases[] = {
        {"", {}},
        {"Ab", {{'A', 100, 50}, {'b', 107, 50}}},
        // A space advances and is never drawn.
        {"a b", {{'a', 100, 50}, {'b', 109, 50}}},
        // The newline is drawn, then breaks the line.
        {"A\nB", {{'A', 100, 50}, {'\n', 107, 50}, {'B', 100, 62}}},
        // A carriage return is a glyph like any other.
        {"A\r\nB", {{'A', 100, 50}, {'\r', 107, 50}, {'\n', 109, 50}, {'B', 100, 62}}},
        // A tone sign over a: back by the width of 0xA1, no advance.
        {"a\xE8"
         "b",
         {{'a', 100, 50}, {0xE8, 97, 50}, {'b', 106, 50}}},
        // The text starts as if after an 'a'.
        {"\xE8", {{0xE8, 91, 50}}},
        // A tall consonant moves an upper vowel or tone sign left by the upper shift.
        {"\xBB\xD4", {{0xBB, 100, 50}, {0xD4, 98, 50}}},
        {"\xBB\xE8", {{0xBB, 100, 50}, {0xE8, 98, 50}}},
        // Tall consonant, upper vowel, tone sign: the tone sign moves left twice
        // over (upper shift and 0xA1) and up by the tone shift.
        {"\xBB\xD1\xE8", {{0xBB, 100, 50}, {0xD1, 98, 50}, {0xE8, 98, 46}}},
        // Over a lower vowel the tone sign still moves left, but not up.
        {"\xBB\xD8\xE8", {{0xBB, 100, 50}, {0xD8, 101, 50}, {0xE8, 98, 50}}},
        // Sara am: a tone sign before it moves up; it is drawn as a combining
        // sign followed by the glyph of 0xD2, which advances.
        {"a\xE8\xD3"
         "b",
         {{'a', 100, 50}, {0xE8, 97, 46}, {0xD3, 97, 50}, {0xD2, 106, 50}, {'b', 112, 50}}},
    };
    Rv2D device; // never touched: the recording font draws nothing
    for (const Case& c : cases)
    {
        font.m_Drawn.clear();
        EXPECT_EQ(font.DrawText(&device, x, y, c.pszText, nullptr, 0, 0.0f), 1);
        EXPECT_EQ(font.m_Drawn, c.glyphs) << c.pszText;
        font.m_Drawn.clear();
        Surface target;
        ASSERT_EQ(target.Create(8, 8), 1);
        ASSERT_EQ(target.CreateGC(), 1);
        EXPECT_EQ(font.DrawTextToGC(target.GetGC(), x, y, c.pszText, nullptr, 0, 0.0f), 1);
        EXPECT_EQ(font.m_Drawn, c.glyphs) << "to a context: " << c.pszText;
    }
    EXPECT_EQ(font.DrawText(nullptr, x, y, "A", nullptr, 0, 0.0f), 0);
}

TEST_F(FontTest, Measuring)
{
    BitmapFont font;
    MemoryIn in(FontFile({0, 0, Bytes()}).Data());
    ASSERT_EQ(font.LoadFromStream(&in), 1);
    struct Case
    {
        const char* pszText;
        int nWidth;
        int nHeight;
    };
    const Case cases[] = {
        {"", 0, 12},
        {"Ab", 12, 12},
        {" ", 3, 12},
        {"A\nBB", 16, 24},
        {"BB\nA", 16, 24},
        {"A\n", 7, 24}, // a trailing newline adds a line
        {"\n\n", 0, 36},
        {"A\r\nB", 9, 24}, // the carriage return has its width
        {"a\xE8"
         "b",
         11, 12},
        {"a\xE8\xD3", 12, 12}, // sara am advances by the width of 0xD2
        {"\xBB\xD1\xE8", 10, 12},
        {"\xBB\xD8\xE8\n\xD1\xD4\xD8", 10, 24},
    };
    for (const Case& c : cases)
    {
        int w = -1;
        int h = -1;
        EXPECT_EQ(font.MeasureText(c.pszText, &w, &h), 1);
        EXPECT_EQ(w, c.nWidth) << c.pszText;
        EXPECT_EQ(h, c.nHeight) << c.pszText;
        EXPECT_EQ(font.GetTextWidth(c.pszText), c.nWidth) << c.pszText;
        EXPECT_EQ(font.GetTextHeight(c.pszText), c.nHeight) << c.pszText;
    }

    BitmapFont empty;
    EXPECT_EQ(empty.GetTextWidth("Hello"), 0);
    EXPECT_EQ(empty.GetTextHeight("Hello"), 0);
}

TEST_F(FontTest, CharacterClasses)
{
    struct Case
    {
        int c;
        int bTall;
        int bUpper;
        int bTone;
        int bLower;
        int bCombining;
    };
    const Case cases[] = {
        {'a', 0, 0, 0, 0, 0},  {0xA1, 0, 0, 0, 0, 0}, {0xBB, 1, 0, 0, 0, 0}, {0xBD, 1, 0, 0, 0, 0},
        {0xBF, 1, 0, 0, 0, 0}, {0xCC, 1, 0, 0, 0, 0}, {0xD1, 0, 1, 0, 0, 1}, {0xD2, 0, 0, 0, 0, 0},
        {0xD3, 0, 1, 0, 0, 0}, {0xD4, 0, 1, 0, 0, 1}, {0xD7, 0, 1, 0, 0, 1}, {0xD8, 0, 0, 0, 1, 1},
        {0xD9, 0, 0, 0, 1, 1}, {0xDA, 0, 0, 0, 0, 1}, {0xDB, 0, 0, 0, 0, 0}, {0xE6, 0, 0, 0, 0, 0},
        {0xE7, 0, 0, 1, 0, 1}, {0xEC, 0, 0, 1, 0, 1}, {0xED, 0, 0, 0, 0, 1}, {0xEE, 0, 0, 0, 0, 1},
        {0xEF, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(BitmapFont::IsThaiAscender(c.c), c.bTall) << std::hex << c.c;
        EXPECT_EQ(BitmapFont::IsThaiUpperVowel(c.c), c.bUpper) << std::hex << c.c;
        EXPECT_EQ(BitmapFont::IsThaiToneSign(c.c), c.bTone) << std::hex << c.c;
        EXPECT_EQ(BitmapFont::IsThaiLowerVowel(c.c), c.bLower) << std::hex << c.c;
        EXPECT_EQ(BitmapFont::IsThaiCombining(c.c), c.bCombining) << std::hex << c.c;
    }
}

// A 5 x 3 sheet in runs: short and long counts, a run of 0 that only switches
// the colour, and a last run longer than what is left.
Sheet RunSheet()
{
    Sheet sheet{5, 3, Bytes()};
    sheet.runs.U8(2);          // black 2
    sheet.runs.U8(3);          // white 3
    sheet.runs.U8(0).U32(4);   // black 4
    sheet.runs.U8(0).U32(0);   // white 0: only switches back to black
    sheet.runs.U8(1);          // black 1
    sheet.runs.U8(0).U32(100); // white: the 5 left
    sheet.runs.U8(0x77);       // past the sheet: not read
    return sheet;
}

const char* const RUN_SHEET_ROWS[3] = {"..###", ".....", "#####"};

TEST_F(FontTest, RunLengthSheetDecodesToExactPixels)
{
    BitmapFont font;
    MemoryIn in(FontFile(RunSheet()).Data());
    ASSERT_EQ(font.LoadFromStream(&in), 1);
    Surface* pSheet = font.GetSheet();
    ASSERT_EQ(pSheet->GetWidth(), 5);
    ASSERT_EQ(pSheet->GetHeight(), 3);
    ASSERT_NE(pSheet->GetGC(), nullptr);
    for (int y = 0; y < 3; ++y)
    {
        for (int x = 0; x < 5; ++x)
        {
            Color c;
            ASSERT_EQ(pSheet->GetPixel(&c, x, y), 1);
            const uint16_t wWanted = RUN_SHEET_ROWS[y][x] == '#' ? Color(0xFFFFFFu).To565() : 0;
            EXPECT_EQ(c.To565(), wWanted) << "(" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(font.GetTextColor().GetValue(), 0xFFFFFFu);
    EXPECT_EQ(font.GetKeyColor().GetValue(), 0u);
}

// Drawn glyphs show their text pixels; the key colour (black) stays transparent.
class FontDrawTest : public FontTest
{
protected:
    void SetUp() override
    {
        Sheet sheet{5, 2, Bytes()};
        sheet.runs.U8(2).U8(3).U8(5); // ..### / .....
        MemoryIn in(FontFile(sheet, {{'A', 2}}).Data());
        ASSERT_EQ(m_Font.LoadFromStream(&in), 1);
        ASSERT_EQ(m_Device.Create(0), 1);
    }

    // Draws "A" at (10, 10) on grey and reads the 3 x 2 cell and its surroundings.
    void DrawA(uint32_t* pText, uint32_t* pBelow, uint32_t* pBeside)
    {
        const Color grey(0x808080u);
        m_Device.Clear(&grey);
        EXPECT_EQ(m_Font.DrawText(&m_Device, 10, 10, "A", nullptr, 0, 0.0f), 1);
        Color c;
        m_Device.GetBackBuffer()->GetPixel(&c, 12, 10);
        *pText = Color::From565(c.To565()).GetValue();
        m_Device.GetBackBuffer()->GetPixel(&c, 10, 11);
        *pBelow = Color::From565(c.To565()).GetValue();
        m_Device.GetBackBuffer()->GetPixel(&c, 13, 10);
        *pBeside = Color::From565(c.To565()).GetValue();
    }

    BitmapFont m_Font;
    Rv2D m_Device;
};

TEST_F(FontDrawTest, GlyphsDrawTheirTextPixelsOnly)
{
    uint32_t text, below, beside;
    DrawA(&text, &below, &beside);
    const uint32_t grey = Color::From565(Color(0x808080u).To565()).GetValue();
    const uint32_t white = Color::From565(Color(0xFFFFFFu).To565()).GetValue();
    EXPECT_EQ(text, white);
    EXPECT_EQ(below, grey) << "black is the key";
    EXPECT_EQ(beside, grey) << "past the sheet's edge nothing is drawn";

    // The same through a graphics context.
    Surface target;
    ASSERT_EQ(target.Create(20, 20), 1);
    ASSERT_EQ(target.CreateGC(), 1);
    const Color blue(0x0000FFu);
    target.Fill(&blue);
    EXPECT_EQ(m_Font.DrawTextToGC(target.GetGC(), 1, 2, "A", nullptr, 0, 0.0f), 1);
    Color c;
    target.GetPixel(&c, 1, 2);
    EXPECT_EQ(c.To565(), Color(0xFFFFFFu).To565());
    target.GetPixel(&c, 1, 3);
    EXPECT_EQ(c.To565(), blue.To565());
}

TEST_F(FontDrawTest, SetColorRecoloursTheTextAndKeepsTheBackgroundTransparent)
{
    const uint32_t grey = Color::From565(Color(0x808080u).To565()).GetValue();
    struct Case
    {
        uint32_t color;
        uint32_t key;
    };
    // Black text needs another key (grey); the glyph cells stay transparent
    // through every change.
    const Case cases[] = {{0xFF0000, 0}, {0x000000, 0x808080}, {0x0000FF, 0}, {0xFFFFFF, 0}};
    for (const Case& c : cases)
    {
        const Color color(c.color);
        ASSERT_EQ(m_Font.SetColor(&color), 1);
        EXPECT_EQ(m_Font.GetKeyColor().GetValue(), c.key) << std::hex << c.color;
        EXPECT_EQ(m_Font.GetTextColor().GetValue(), c.color);
        uint32_t text, below, beside;
        DrawA(&text, &below, &beside);
        EXPECT_EQ(text, Color::From565(color.To565()).GetValue()) << std::hex << c.color;
        EXPECT_EQ(below, grey) << std::hex << c.color;
    }
    EXPECT_EQ(m_Font.SetColor(nullptr), 0);
}

TEST_F(FontTest, SeparateSheetImage)
{
    std::vector<uint32_t> pixels(10 * 4, 0);
    pixels[3] = 0xFFFFFF;
    WriteFile("sheet.bmp", mediatest::MakeBmp(10, 4, pixels));
    Bytes file = FontFile({0, 0, Bytes()});
    WriteFile("font.zxn", file.Data());
    BitmapFont font;
    ASSERT_EQ(font.LoadFromFile("font.zxn"), 1);
    EXPECT_EQ(font.GetSheet()->IsEmpty(), 1) << "no sheet of its own";
    const Color red(0xFF0000u);
    font.SetColor(&red);
    ASSERT_EQ(font.LoadImage("sheet.bmp"), 1);
    EXPECT_EQ(font.GetSheet()->GetWidth(), 10);
    EXPECT_EQ(font.GetTextColor().GetValue(), 0xFFFFFFu) << "a new sheet is white on black again";
    EXPECT_EQ(font.GetKeyColor().GetValue(), 0u);

    // A missing description changes nothing and logs nothing of its own.
    EXPECT_EQ(font.LoadFromFile("missing.zxn"), 0);
    EXPECT_EQ(font.GetLineHeight(), LINE_HEIGHT);
}

// Every cut of a good description fails and leaves the font empty; a cut in
// the runs ends at the end of the file instead of running on.
TEST_F(FontTest, TruncatedDescriptionsFailAndLeaveTheFontEmpty)
{
    const Bytes file = FontFile(RunSheet());
    const size_t nWhole = file.Size() - 1; // the last byte lies past the sheet
    BitmapFont font;
    for (size_t n = 0; n < nWhole; ++n)
    {
        MemoryIn in(std::vector<unsigned char>(file.Data().begin(), file.Data().begin() + static_cast<long>(n)));
        ASSERT_EQ(font.LoadFromStream(&in), 0) << "cut at " << n;
        ASSERT_EQ(font.GetLineHeight(), 0) << "cut at " << n;
        ASSERT_EQ(font.GetGlyphWidth('A'), 0) << "cut at " << n;
        ASSERT_EQ(font.GetName(), "") << "cut at " << n;
        ASSERT_EQ(font.GetSheet()->IsEmpty(), 1) << "cut at " << n;
    }
    MemoryIn whole(std::vector<unsigned char>(file.Data().begin(), file.Data().begin() + static_cast<long>(nWhole)));
    EXPECT_EQ(font.LoadFromStream(&whole), 1);

    WriteFile("cut.zxn", std::vector<unsigned char>(file.Data().begin(), file.Data().begin() + 2000));
    EXPECT_EQ(font.LoadFromFile("cut.zxn"), 0);
    EXPECT_TRUE(LogContains("Error : Damaged font file in BitmapFont::LoadFromFile:cut.zxn"));
    EXPECT_EQ(font.GetLineHeight(), 0);
}

TEST_F(FontTest, DamagedDescriptionsFail)
{
    // Runs of 0 only switch the colour: a stream of them covers nothing and
    // must end with the file.
    Sheet zeros{100, 100, Bytes()};
    for (int i = 0; i < 50; ++i)
        zeros.runs.U8(0).U32(0);
    Bytes hugeName;
    hugeName.U32(0x7FFFFFF0).Raw("Test");
    Bytes badShift;
    badShift.Str("T").I32(0).I32(0).I32(0).I32(0x40000000).I32(0);
    for (int i = 0; i < 1024; ++i)
        badShift.U32(1);
    badShift.I32(0).I32(0);
    struct Case
    {
        const char* pszWhat;
        Bytes file;
    };
    const Case cases[] = {
        {"zero runs to the end", FontFile(zeros)},
        {"runs short of the sheet", FontFile({4, 4, Bytes().U8(3).U8(4)})},
        {"negative sheet width", FontFile({-5, 3, Bytes().U8(15)})},
        {"negative sheet height", FontFile({5, -3, Bytes().U8(15)})},
        {"sheet beyond any surface", FontFile({70000, 70000, Bytes().U8(0).U32(0xFFFFFFFF)})},
        // One run covers it: a few bytes that would cost a sheet far larger than the game needs.
        {"sheet beyond any picture", FontFile({2049, 2048, Bytes().U8(0).U32(2049 * 2048)})},
        {"glyph far off any sheet", FontFile({0, 0, Bytes()}, {{'A', 0x80000000u}})},
        {"name length", hugeName},
        {"shift", badShift},
    };
    for (const Case& c : cases)
    {
        WriteFile("bad.zxn", c.file.Data());
        BitmapFont font;
        EXPECT_EQ(font.LoadFromFile("bad.zxn"), 0) << c.pszWhat;
        EXPECT_EQ(font.GetLineHeight(), 0) << c.pszWhat;
        EXPECT_EQ(font.GetSheet()->IsEmpty(), 1) << c.pszWhat;
    }
    EXPECT_TRUE(LogContains("Error : Damaged font file in BitmapFont::LoadFromFile:bad.zxn"));

    // A sheet side of 0 means no sheet of its own, whatever the other side says.
    BitmapFont font;
    MemoryIn in(FontFile({5, 0, Bytes()}).Data());
    EXPECT_EQ(font.LoadFromStream(&in), 1);
    EXPECT_EQ(font.GetSheet()->IsEmpty(), 1);
}

TEST_F(FontTest, ReloadingReplacesTheSheet)
{
    BitmapFont font;
    MemoryIn first(FontFile(RunSheet()).Data());
    ASSERT_EQ(font.LoadFromStream(&first), 1);
    MemoryIn second(FontFile({0, 0, Bytes()}).Data());
    ASSERT_EQ(font.LoadFromStream(&second), 1);
    EXPECT_EQ(font.GetSheet()->IsEmpty(), 1);
}

TEST(FixedFontTest, NinetyFivePrintableGlyphsSideBySide)
{
    FixedFont font;
    EXPECT_EQ(font.GetLineHeight(), FixedFont::GLYPH_HEIGHT);
    EXPECT_EQ(font.GetGlyphX(' '), 0);
    int nNext = 0;
    for (int c = ' '; c < ' ' + FixedFont::GLYPH_COUNT; ++c)
    {
        EXPECT_EQ(font.GetGlyphX(c), nNext) << c;
        EXPECT_GT(font.GetGlyphWidth(c), 0) << c;
        EXPECT_EQ(font.GetGlyphY(c), 0);
        EXPECT_EQ(font.GetGlyphHeight(c), FixedFont::GLYPH_HEIGHT);
        nNext = font.GetGlyphX(c) + font.GetGlyphWidth(c);
    }
    EXPECT_EQ(nNext, 799) << "the last glyph ends at x = 798";
    EXPECT_EQ(font.GetGlyphWidth(0x7F), 0);
    EXPECT_EQ(font.GetGlyphWidth(0x1F), 0);
    EXPECT_EQ(font.GetSheet()->IsEmpty(), 1);
}

}
