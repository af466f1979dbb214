/*
 * Checks how pictures are loaded by content and how a separate mask file supplies a surface's
 * alpha. Each loading test first writes small JPEG, GIF, TGA or BMP fixtures to disk, then loads
 * them through Surface or Image and compares pixels, alpha and log lines. The mask search runs one
 * test body over a table, in which a function pointer writes the masks of a case before the load
 * looks for them. LoadFromFile returns 1 even when nothing could be read, so failures are
 * recognised by an empty surface and by the log.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/engine/graphics/ImageTestUtil.h"
#include "tests/support/ScratchFolder.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Surface.h"

using namespace imagetest;

namespace
{
// Each half is then exactly one 8 x 8 JPEG block of a single colour, which WriteJpeg brings back
// unchanged; other sizes could blur the halves and break the exact comparisons.
const int W = 16, H = 8;

// Colour pictures: left half red, right half white. Masks: left opaque, right half.
void WriteColourJpeg(const std::string& strPath, int w = W, int h = H)
{
    WriteJpeg(strPath, w, h, 3, TwoHalves(w, h, {0xFF, 0, 0}, {0xFF, 0xFF, 0xFF}));
}
void WriteMaskJpeg(const std::string& strPath, int w = W, int h = H)
{
    WriteJpeg(strPath, w, h, 1, TwoHalves(w, h, {0xFF}, {0x80}));
}
// The alpha comes from the blue byte of the mask's pixel.
void WriteMaskGif(const std::string& strPath, unsigned nLeft, unsigned nRight, int w = W, int h = H)
{
    std::vector<int> indices;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            indices.push_back(x < w / 2 ? 0 : 1);
    // Red and green differ from the blue byte, so taking alpha from the wrong channel shows: on
    // the right 0x33 would give 12 and 0x44 would give 17, where the cases expect 8 or 16.
    WriteFile(strPath, MakeGif(w, h, indices, Bytes{0x11, 0x22, static_cast<unsigned char>(nLeft), 0x33, 0x44,
                                                    static_cast<unsigned char>(nRight)}));
}
void WriteColourGif(const std::string& strPath)
{
    std::vector<int> indices;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            indices.push_back(x < W / 2 ? 0 : 1);
    WriteFile(strPath, MakeGif(W, H, indices, Bytes{0xFF, 0, 0, 0xFF, 0xFF, 0xFF}));
}

// Colour and (when expected) alpha of every pixel: halves as written above.
void ExpectHalves(const Surface& s, int nLeftAlpha, int nRightAlpha)
{
    // The loop below indexes W x H pixels, so a wrong size has to stop here. ASSERT leaves only
    // this helper; the calling test goes on.
    ASSERT_EQ(s.GetWidth(), W);
    ASSERT_EQ(s.GetHeight(), H);
    // A negative left alpha means that no alpha map may exist, and the right value is then
    // ignored.
    EXPECT_EQ(s.HasAlpha(), nLeftAlpha >= 0 ? 1 : 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
        {
            const int bLeft = x < W / 2;
            EXPECT_EQ(s.GetPixels()[y * W + x], bLeft ? 0xF800 : 0xFFFF) << x << "," << y;
            if (nLeftAlpha >= 0)
                EXPECT_EQ(s.GetAlpha(x, y), bLeft ? nLeftAlpha : nRightAlpha) << x << "," << y;
        }
}

TEST(MaskPath, BaseAndExtension)
{
    struct Case
    {
        const char* pszPath;
        const char* pszBase;
        const char* pszExt;
    };
    // Only a dot after the last backslash starts an extension, and the last such dot counts:
    // "a.b\Door" has none, "x.tar.gz" splits before ".gz".
    const Case cases[] = {
        {"Data\\Img\\Door.jpg", "Data\\Img\\Door_A", ".jpg"},
        {"Door", "Door_A", ""},
        {"Door.", "Door_A", "."},
        {"a.b\\Door", "a.b\\Door_A", ""},
        {"x.tar.gz", "x.tar_A", ".gz"},
        {".jpg", "_A", ".jpg"},
        {"Data\\", "Data\\_A", ""},
    };
    for (const Case& c : cases)
    {
        // Filled beforehand so that the cases without an extension prove that the string is really
        // overwritten with an empty one.
        String strExt = "unchanged";
        EXPECT_STREQ(MakeMaskPath(c.pszPath, &strExt).GetBuffer(), c.pszBase) << c.pszPath;
        EXPECT_STREQ(strExt.GetBuffer(), c.pszExt) << c.pszPath;
    }
    EXPECT_STREQ(MakeMaskPath("Door.jpg", nullptr).GetBuffer(), "Door_A");
}

TEST(JpegRead, ColourAndGrey)
{
    ScratchFolder folder("jpeg_read");
    WriteColourJpeg("door.jpg");
    Surface s;
    EXPECT_EQ(s.LoadFromFile("door.jpg"), 1);
    ExpectHalves(s, -1, -1);

    // One component comes out as three equal ones.
    WriteJpeg("grey.jpg", W, H, 1, TwoHalves(W, H, {0xFF}, {0x80}));
    Image image;
    ASSERT_EQ(image.Load("grey.jpg"), 1);
    EXPECT_EQ(image.GetBitsPerPixel(), 24);
    EXPECT_EQ(image.GetFormat(), Image::FORMAT_RGB);
    EXPECT_EQ(image.GetAlphaBits(), 0);
    const unsigned char* p = image.GetPixels();
    EXPECT_EQ(p[0], 0xFF);
    EXPECT_EQ(p[1], 0xFF);
    EXPECT_EQ(p[2], 0xFF);
    // Byte 45 starts the last pixel of the first row, which lies in the right half.
    EXPECT_EQ(p[3 * (W - 1)], 0x80);
    EXPECT_EQ(p[3 * (W - 1) + 2], 0x80);
}

// One row of the mask search. pszName becomes part of both the folder name and the test name, so
// it must be unique and use only letters, digits and underscores.
struct MaskCase
{
    const char* pszName;
    const char* pszImage; // the picture's path as the game names it
    int bGifImage;
    void (*pWriteMasks)();
    int nLeftAlpha; // -1: no alpha map
    int nRightAlpha;
};

void MaskJpg() { WriteMaskJpeg("Door_A.jpg"); }
void MaskGifOnly() { WriteMaskGif("Door_A.gif", 0xFC, 0x40); }
void MaskNoExtJpeg() { WriteMaskJpeg("Door_A"); }
void MaskNoExtGif() { WriteMaskGif("Door_A", 0x10, 0x20); }
void MaskOtherSize() { WriteMaskJpeg("Door_A.jpg", 8, 8); }
// The ".JPG" mask of another size ends the search: the ".GIF" one is not tried.
void MaskOtherSizeThenGif()
{
    WriteMaskJpeg("Door_A.jpg", 24, 8);
    WriteMaskGif("Door_A.gif", 0xFC, 0x40);
}
// GIF content under a ".jpg" name: the row expects no alpha, so a mask with an extension must
// match it, while "Door_A" without one may hold either format.
void MaskWrongFormat() { WriteMaskGif("Door_A.jpg", 0xFC, 0x40); }
void MaskBothJpegFirst()
{
    WriteMaskJpeg("Door_A.jpg");
    WriteMaskGif("Door_A.gif", 0x10, 0x20);
}
// With both masks present, a GIF picture takes the GIF one (4 and 8), where a JPEG picture takes
// the JPEG one (63 and 32).
void MaskBothGifFirst()
{
    WriteMaskJpeg("Pic_A.jpg");
    WriteMaskGif("Pic_A.gif", 0x10, 0x20);
}
void MaskGifForGif() { WriteMaskGif("Pic_A.gif", 0xFC, 0x40); }
void MaskJpgForGif() { WriteMaskJpeg("Pic_A.jpg"); }
void MaskExtOnlyForBare() { WriteMaskJpeg("Door_A.jpg"); }
void MaskBare() { WriteMaskJpeg("Door_A"); }
void MaskInFolder() { WriteMaskJpeg("Img/Door_A.JPG"); }
// The data ends inside the GIF header. The picture itself must still load, just without alpha.
void MaskCorrupt() { WriteFile("Door_A.gif", Bytes{'G', 'I', 'F', '8', '9', 'a', 1}); }

class MaskSearch : public ::testing::TestWithParam<MaskCase>
{
};

TEST_P(MaskSearch, FindsTheRightMask)
{
    const MaskCase& c = GetParam();
    ScratchFolder folder(std::string("jpeg_mask_") + c.pszName);
    // Needed before the "in_folder" files are written, because the writers create no folders and
    // WriteJpeg returns silently when it cannot open its file.
    mkdir("Img", 0700);
    // The picture's own file: the game's path with "\" as "/" on disk.
    std::string strDisk = c.pszImage;
    for (char& ch : strDisk)
        if (ch == '\\')
            ch = '/';
    if (c.bGifImage)
        WriteColourGif(strDisk);
    else
        WriteColourJpeg(strDisk);
    c.pWriteMasks();
    Surface s;
    EXPECT_EQ(s.LoadFromFile(c.pszImage), 1);
    ExpectHalves(s, c.nLeftAlpha, c.nRightAlpha);
}

// Expected alphas are the mask byte without its two lowest bits: 0xFF >> 2 is 63, 0x80 >> 2 is 32,
// 0x40 >> 2 is 16 and 0x10 >> 2 is 4.
INSTANTIATE_TEST_SUITE_P(
    Masks, MaskSearch,
    ::testing::Values(MaskCase{"jpg", "Door.jpg", 0, MaskJpg, 63, 32},
                      MaskCase{"gif_only", "Door.jpg", 0, MaskGifOnly, 63, 16},
                      MaskCase{"no_ext_jpeg", "Door.jpg", 0, MaskNoExtJpeg, 63, 32},
                      MaskCase{"no_ext_gif", "Door.jpg", 0, MaskNoExtGif, 4, 8},
                      MaskCase{"other_size", "Door.jpg", 0, MaskOtherSize, -1, -1},
                      MaskCase{"other_size_ends_search", "Door.jpg", 0, MaskOtherSizeThenGif, -1, -1},
                      MaskCase{"wrong_format", "Door.jpg", 0, MaskWrongFormat, -1, -1},
                      MaskCase{"both_jpeg_first", "Door.jpg", 0, MaskBothJpegFirst, 63, 32},
                      MaskCase{"both_gif_first", "Pic.gif", 1, MaskBothGifFirst, 4, 8},
                      MaskCase{"gif_for_gif", "Pic.gif", 1, MaskGifForGif, 63, 16},
                      MaskCase{"jpg_for_gif", "Pic.gif", 1, MaskJpgForGif, 63, 32},
                      MaskCase{"bare_path_ignores_ext", "Door", 0, MaskExtOnlyForBare, -1, -1},
                      MaskCase{"bare_path", "Door", 0, MaskBare, 63, 32},
                      MaskCase{"in_folder", "Img\\Door.jpg", 0, MaskInFolder, 63, 32},
                      MaskCase{"corrupt", "Door.jpg", 0, MaskCorrupt, -1, -1},
                      MaskCase{"none", "Door.jpg", 0, [] {}, -1, -1}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.pszName); });

TEST(JpegRead, BadFilesAreReported)
{
    ScratchFolder folder("jpeg_bad");
    EnableLog();
    PlatformLines lines;

    // Four components (CMYK) have no road to RGB here.
    WriteJpeg("cmyk.jpg", W, H, 4, TwoHalves(W, H, {0, 0, 0, 0}, {0xFF, 0, 0, 0}));
    Surface s;
    EXPECT_EQ(s.LoadFromFile("cmyk.jpg"), 1);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(LogContains("Error : JPEG with four components is not read"));
    EXPECT_TRUE(LogContains("Error : Create Bitmap failed at Surface::LoadFromBmp(cmyk.jpg)"));

    // A header that the library rejects, and one cut short inside the scan.
    WriteColourJpeg("good.jpg", 64, 64);
    const std::string good = ScratchFolder::ReadBytes("good.jpg");
    // The first three bytes are the start-of-image marker and the 0xFF that opens the next marker,
    // so the file begins like a JPEG and goes wrong right after.
    std::string bad = good.substr(0, 3) + std::string(200, '\x55');
    ScratchFolder::WriteBytes("garbage.jpg", bad);
    EXPECT_EQ(s.LoadFromFile("garbage.jpg"), 1);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(LogContains("Error : JPEG"));
    EXPECT_TRUE(LogContains("Error : Create Bitmap failed at Surface::LoadFromBmp(garbage.jpg)"));

    ScratchFolder::WriteBytes("cut.jpg", good.substr(0, good.size() / 2));
    EXPECT_EQ(s.LoadFromFile("cut.jpg"), 1); // the library fills the rest: no crash either way
    ScratchFolder::WriteBytes("header_only.jpg", good.substr(0, 3));
    EXPECT_EQ(s.LoadFromFile("header_only.jpg"), 1);
    EXPECT_TRUE(s.IsEmpty());

    // A frame far larger than its file could hold is refused before decoding.
    std::string huge = good;
    const size_t nSof = huge.find("\xFF\xC0");
    // Without this stop, npos + 5 would wrap round to 4 and the writes below would change the
    // wrong bytes.
    ASSERT_NE(nSof, std::string::npos);
    // After the two marker bytes come a two-byte length and one precision byte, so height starts
    // at offset 5 and width at 7, high byte first: 0x40 0x00 is 16384.
    huge[nSof + 5] = '\x40'; // height 0x4000
    huge[nSof + 6] = '\x00';
    huge[nSof + 7] = '\x40'; // width 0x4000
    huge[nSof + 8] = '\x00';
    ScratchFolder::WriteBytes("huge.jpg", huge);
    EXPECT_EQ(s.LoadFromFile("huge.jpg"), 1);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(LogContains("Error : JPEG size out of range"));
}

TEST(ImageChain, TheContentDecidesNotTheName)
{
    ScratchFolder folder("image_chain");
    EnableLog();
    // Construction empties the shared list of lines, so the counts below cover this test alone.
    PlatformLines lines;
    WriteColourJpeg("jpeg.gif");
    WriteColourGif("gif.jpg");
    WriteColourGif("gif.tga");
    // A TGA named .bmp and a BMP named .tga.
    Bytes tga = TgaHeader(2, 1, 1, 24, 0);
    // TGA stores blue, green, red: this pixel is pure red, 0xF800 in RGB565.
    Append(tga, Bytes{0x00, 0x00, 0xFF});
    WriteFile("tga.bmp", tga);
    // The same byte order makes this pixel pure blue, 0x001F.
    Bytes bmp = MakeBmp(1, 1, 24, {Bytes{0xFF, 0x00, 0x00}});
    WriteFile("bmp.tga", bmp);
    Surface s;
    for (const char* psz : {"jpeg.gif", "gif.jpg", "gif.tga"})
    {
        EXPECT_EQ(s.LoadFromFile(psz), 1);
        ExpectHalves(s, -1, -1);
    }
    EXPECT_EQ(s.LoadFromFile("tga.bmp"), 1);
    ASSERT_EQ(s.GetWidth(), 1);
    EXPECT_EQ(s.GetPixels()[0], 0xF800);
    EXPECT_EQ(s.LoadFromFile("bmp.tga"), 1);
    ASSERT_EQ(s.GetWidth(), 1);
    EXPECT_EQ(s.GetPixels()[0], 0x001F);
    EXPECT_EQ(lines.Count("Some File are Missing"), 0u);

    // Nothing reads a missing file: one report, an empty surface, still 1.
    ASSERT_EQ(s.CreateGC(), 1);
    EXPECT_EQ(s.LoadFromFile("Data\\missing.jpg"), 1);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.GetGC(), nullptr);
    EXPECT_EQ(CountInLog("Error : Create Bitmap failed at Surface::LoadFromBmp(Data\\missing.jpg)"), 1u);
    EXPECT_EQ(lines.Count("Some File are Missing"), 1u);
}
} // namespace
