/*
 * Checks how a surface reads BMP data: good files in several layouts must all give the same small
 * picture, and damaged ones must leave the surface empty and be reported. The row helpers encode
 * one constant picture as 24-bit or 16-bit data, and ExpectPicture compares the loaded RGB565
 * pixels with that same constant. Files are written into a scratch folder first and then loaded by
 * name, either plain or wrapped in a packed container.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/graphics/ImageTestUtil.h"
#include "tests/support/ScratchFolder.h"
#include "engine/core/PackedFileWriter.h"
#include "engine/graphics/Surface.h"

using namespace imagetest;

namespace
{
// A 3 x 2 picture (odd width: every 24-bit row is padded) given top row first.
const unsigned kRgb[2][3][3] = {
    {{0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0x00, 0x00, 0xFF}},
    {{0x10, 0x20, 0x30}, {0xF8, 0xFC, 0xF8}, {0x84, 0x42, 0x21}},
};

// BMP stores each pixel as blue, green, red, the reverse of the table. The three pixels give 9
// bytes, without the padding to a multiple of four.
Bytes Row24(int y)
{
    Bytes b;
    for (int x = 0; x < 3; ++x)
    {
        U8(b, kRgb[y][x][2]);
        U8(b, kRgb[y][x][1]);
        U8(b, kRgb[y][x][0]);
    }
    return b;
}

// Flips the lowest bit of the first pixel, so pure red 0xF800 becomes 0xF801 in the top row. The
// value must arrive unchanged in the surface.
Bytes Row16(int y)
{
    Bytes b;
    for (int x = 0; x < 3; ++x)
        U16(b, Rgb565(kRgb[y][x][0], kRgb[y][x][1], kRgb[y][x][2]) ^ (x == 0 ? 1 : 0)); // low bits kept as they are
    return b;
}

// BMP rows normally run from bottom to top, so row 1 is written first. The top-down form keeps the
// order of the table, and both must load as the same picture.
Bytes Bmp24(int bTopDown = 0)
{
    return bTopDown ? MakeBmp(3, 2, 24, {Row24(0), Row24(1)}, 1) : MakeBmp(3, 2, 24, {Row24(1), Row24(0)});
}

// A wrong size ends this helper before the loop, which would otherwise index pixels that may not
// exist. Pixels are expected top row first with no padding between rows: (2, 1) is at 1 * 3 + 2 =
// 5.
void ExpectPicture(const Surface& s, int b16)
{
    ASSERT_EQ(s.GetWidth(), 3);
    ASSERT_EQ(s.GetHeight(), 2);
    EXPECT_EQ(s.HasAlpha(), 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
        {
            uint16_t want = Rgb565(kRgb[y][x][0], kRgb[y][x][1], kRgb[y][x][2]);
            if (b16 && x == 0)
                want ^= 1;
            EXPECT_EQ(s.GetPixels()[y * 3 + x], want) << x << "," << y;
        }
}

// Returns nothing because the ASSERT macros can only be used in void functions. The writer is
// closed before the file is read.
void WritePacked(const std::string& strPath, const Bytes& content)
{
    PackedFileWriter writer;
    ASSERT_EQ(writer.Open(strPath.c_str(), 0x100000, 0), 1);
    ASSERT_EQ(writer.Write(content.data(), static_cast<unsigned>(content.size())), content.size());
    ASSERT_EQ(writer.Close(), 1);
}

TEST(BmpRead, PlainPackedTopDownAndSixteenBits)
{
    ScratchFolder folder("bmp_read");
    WriteFile("plain.bmp", Bmp24());
    WriteFile("topdown.bmp", Bmp24(1));
    WriteFile("rgb565.bmp", MakeBmp(3, 2, 16, {Row16(1), Row16(0)}));
    WritePacked("packed.bmp", Bmp24());
    ASSERT_NE(ScratchFolder::ReadBytes("packed.bmp").substr(0, 2), "BM"); // really a container
    // Pixels placed after a gap, as bfOffBits allows.
    WriteFile("offset.bmp", MakeBmp(3, 2, 24, {Row24(1), Row24(0)}, 0, 0, 0, 70));
    struct Case
    {
        const char* pszFile;
        int b16;
    };
    for (const Case& c : {Case{"plain.bmp", 0}, Case{"topdown.bmp", 0}, Case{"rgb565.bmp", 1}, Case{"packed.bmp", 0},
                          Case{"offset.bmp", 0}})
    {
        SCOPED_TRACE(c.pszFile);
        Surface direct;
        EXPECT_EQ(direct.LoadFromBmp(c.pszFile), 1);
        ExpectPicture(direct, c.b16);
        // The same through the full chain of readers.
        Surface chained;
        EXPECT_EQ(chained.LoadFromFile(c.pszFile), 1);
        ExpectPicture(chained, c.b16);
    }
}

TEST(BmpRead, BadFilesGetTheReport)
{
    ScratchFolder folder("bmp_bad");
    EnableLog();
    const Bytes good = Bmp24();
    struct Case
    {
        const char* pszFile;
        Bytes bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"reserved1.bmp", MakeBmp(3, 2, 24, {Row24(1), Row24(0)}, 0, 1, 0)});
    cases.push_back({"reserved2.bmp", MakeBmp(3, 2, 24, {Row24(1), Row24(0)}, 0, 0, 0x8000)});
    Bytes b = good;
    b[0] = 'M';
    b[1] = 'B';
    cases.push_back({"nomagic.bmp", b});
    // The two BMP headers take 14 + 40 = 54 bytes, so 53 is one byte too few.
    cases.push_back({"header_cut.bmp", Bytes(good.begin(), good.begin() + 53)});
    cases.push_back({"rows_cut.bmp", Bytes(good.begin(), good.end() - 1)});
    b = good;
    b[10] = 0xF0; // pixel offset far past the end
    b[13] = 0x7F;
    cases.push_back({"offset_past_end.bmp", b});
    b = good;
    // Multiplying this width by three bytes per pixel overflows 32 bits, so the size check must
    // not be fooled by a small wrapped result.
    b[18] = 0xFF; // width 0x7FFFFFFF
    b[19] = 0xFF;
    b[20] = 0xFF;
    b[21] = 0x7F;
    cases.push_back({"huge_width.bmp", b});
    b = good;
    // A negative height marks a top-down file, but this one has no positive counterpart in 32 bits
    // and cannot simply be negated.
    b[22] = 0x00; // height -2147483648
    b[23] = 0x00;
    b[24] = 0x00;
    b[25] = 0x80;
    cases.push_back({"min_height.bmp", b});
    b = good;
    b[18] = 0;
    cases.push_back({"width0.bmp", b});
    cases.push_back({"bits32.bmp", MakeBmp(3, 2, 32, {Bytes(12, 1), Bytes(12, 2)})});
    cases.push_back({"bits8.bmp", MakeBmp(4, 2, 8, {Bytes(4, 1), Bytes(4, 2)})});
    cases.push_back({"empty.bmp", Bytes()});
    // Has to exist before the first load, since its count covers the whole test.
    PlatformLines lines;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszFile);
        WriteFile(c.pszFile, c.bytes);
        Surface s;
        EXPECT_EQ(s.LoadFromBmp(c.pszFile), 0);
        EXPECT_TRUE(s.IsEmpty());
        EXPECT_EQ(s.GetWidth(), 0);
        EXPECT_EQ(s.GetHeight(), 0);
        EXPECT_TRUE(LogContains(std::string("Error : Create Bitmap failed at Surface::LoadFromBmp(") + c.pszFile + ")"));
        // From memory the reader refuses them without a report.
        EXPECT_EQ(s.LoadFromBmpBytes(c.bytes.data(), c.bytes.size()), 0);
    }
    // One line per refused file, twelve here, also shows that the reads from memory added none.
    // The packed and the missing file below bring it to fourteen.
    EXPECT_EQ(lines.Count("Some File are Missing"), cases.size());

    // The packed twin with a bad reserved word is refused as well.
    WritePacked("packed_reserved.bmp", cases[0].bytes);
    Surface s;
    EXPECT_EQ(s.LoadFromBmp("packed_reserved.bmp"), 0);
    EXPECT_TRUE(LogContains("Error : Create Bitmap failed at Surface::LoadFromBmp(packed_reserved.bmp)"));

    // A file that does not exist.
    EXPECT_EQ(s.LoadFromBmp("none.bmp"), 0);
    EXPECT_TRUE(LogContains("Error : Create Bitmap failed at Surface::LoadFromBmp(none.bmp)"));
    EXPECT_EQ(lines.Count("Some File are Missing"), cases.size() + 2);
}

TEST(BmpRead, FailedLoadEmptiesAPreviousPicture)
{
    ScratchFolder folder("bmp_reload");
    WriteFile("good.bmp", Bmp24());
    // Sixty zero bytes are longer than the headers, so the file is refused for its content and not
    // for its length.
    WriteFile("bad.bmp", Bytes(60, 0));
    Surface s;
    ASSERT_EQ(s.LoadFromBmp("good.bmp"), 1);
    // Gives the surface a GC as well, to show that a failed load drops it together with the
    // pixels. The surface must remain usable for the next load.
    ASSERT_EQ(s.CreateGC(), 1);
    EXPECT_EQ(s.LoadFromBmp("bad.bmp"), 0);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.GetGC(), nullptr);
    ASSERT_EQ(s.LoadFromBmp("good.bmp"), 1);
    ExpectPicture(s, 0);
    EXPECT_EQ(s.LoadFromBmp("none.bmp"), 0);
    EXPECT_TRUE(s.IsEmpty());
}
} // namespace
