#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/graphics/ImageTestUtil.h"
#include "tests/support/ScratchFolder.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Surface.h"

using namespace imagetest;

namespace
{
// Pixel values in file order (bottom row first), B, G, R[, A].
struct Px
{
    unsigned b, g, r, a;
};

void PutPixel(Bytes& out, const Px& p, int nBpp)
{
    U8(out, p.b);
    U8(out, p.g);
    U8(out, p.r);
    if (nBpp == 32)
        U8(out, p.a);
}

// A 3 x 2 picture: file rows bottom-up, so the surface's top row is the file's second row.
const Px kPixels[6] = {
    {0x00, 0x00, 0xFF, 0xFF}, {0x00, 0xFF, 0x00, 0x80}, {0xFF, 0x00, 0x00, 0x00}, // bottom row
    {0x10, 0x20, 0x30, 0x04}, {0x40, 0x80, 0xC0, 0xFC}, {0xF8, 0xFC, 0xF8, 0x7F}, // top row
};

// Surface pixel (x, y) from the top holds file pixel (x, 1 - y).
const Px& Expected(int x, int y) { return kPixels[(1 - y) * 3 + x]; }

Bytes RawTga(int nBpp, int nAlphaBits)
{
    Bytes b = TgaHeader(2, 3, 2, nBpp, nAlphaBits);
    for (const Px& p : kPixels)
        PutPixel(b, p, nBpp);
    return b;
}

// The same picture in run-length packets: a run of the first pixel (one
// long), a raw packet of two, a run of one and a raw packet of the last two.
Bytes RleTga(int nBpp, int nAlphaBits)
{
    Bytes b = TgaHeader(10, 3, 2, nBpp, nAlphaBits);
    U8(b, 0x80);
    PutPixel(b, kPixels[0], nBpp);
    U8(b, 0x01);
    PutPixel(b, kPixels[1], nBpp);
    PutPixel(b, kPixels[2], nBpp);
    U8(b, 0x80);
    PutPixel(b, kPixels[3], nBpp);
    U8(b, 0x01);
    PutPixel(b, kPixels[4], nBpp);
    PutPixel(b, kPixels[5], nBpp);
    return b;
}

struct TgaCase
{
    const char* pszName;
    int bRle;
    int nBpp;
    int nAlphaBits;
    int bAlphaMap;
    int nFormat;
};

class TgaDecode : public ::testing::TestWithParam<TgaCase>
{
};

TEST_P(TgaDecode, GivesExactPixelsAndAlpha)
{
    const TgaCase& c = GetParam();
    ScratchFolder folder(std::string("tga_") + c.pszName);
    const Bytes file = c.bRle ? RleTga(c.nBpp, c.nAlphaBits) : RawTga(c.nBpp, c.nAlphaBits);
    WriteFile("pic.tga", file);

    Image image;
    ASSERT_EQ(image.LoadTga("pic.tga"), 1);
    EXPECT_EQ(image.GetBitsPerPixel(), c.nBpp);
    EXPECT_EQ(image.GetAlphaBits(), c.nAlphaBits);
    EXPECT_EQ(image.GetFormat(), c.nFormat);
    EXPECT_EQ(image.IsLoaded(), 1);

    Surface s;
    EXPECT_EQ(s.LoadFromFile("pic.tga"), 1);
    ASSERT_EQ(s.GetWidth(), 3);
    ASSERT_EQ(s.GetHeight(), 2);
    EXPECT_EQ(s.HasAlpha(), c.bAlphaMap);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
        {
            const Px& p = Expected(x, y);
            EXPECT_EQ(s.GetPixels()[y * 3 + x], Rgb565(p.r, p.g, p.b)) << x << "," << y;
            EXPECT_EQ(s.GetAlpha(x, y), c.bAlphaMap ? static_cast<int>(p.a >> 2) : 0) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Tga, TgaDecode,
                         ::testing::Values(TgaCase{"raw24", 0, 24, 0, 0, Image::FORMAT_RGB},
                                           TgaCase{"raw32", 0, 32, 8, 1, Image::FORMAT_RGBA},
                                           TgaCase{"raw32_noalpha", 0, 32, 0, 0, Image::FORMAT_RGBA},
                                           TgaCase{"rle24", 1, 24, 0, 0, Image::FORMAT_RGB},
                                           TgaCase{"rle32", 1, 32, 8, 1, Image::FORMAT_RGBA}),
                         [](const ::testing::TestParamInfo<TgaCase>& info) { return std::string(info.param.pszName); });

TEST(TgaRle, PacketsAtTheEnd)
{
    // The last packet covers only the final pixel.
    Bytes last = TgaHeader(10, 3, 1, 24, 0);
    U8(last, 0x81);
    PutPixel(last, kPixels[0], 24);
    U8(last, 0x00);
    PutPixel(last, kPixels[1], 24);
    Image image;
    ASSERT_EQ(image.LoadTgaFromMemory(last.data(), last.size()), 1);
    const unsigned char want[9] = {0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00};
    EXPECT_EQ(Bytes(image.GetPixels(), image.GetPixels() + 9), Bytes(want, want + 9));

    // Packets reaching past the last pixel are cut there: a run of 128 and a
    // raw packet of 4 (stored whole) over a picture of 2 + 1 pixels.
    Bytes run = TgaHeader(10, 2, 1, 24, 0);
    U8(run, 0xFF);
    PutPixel(run, kPixels[2], 24);
    ASSERT_EQ(image.LoadTgaFromMemory(run.data(), run.size()), 1);
    EXPECT_EQ(image.GetPixels()[3], 0xFF);
    Bytes raw = TgaHeader(10, 1, 1, 24, 0);
    U8(raw, 0x03);
    for (int i = 0; i < 4; ++i)
        PutPixel(raw, kPixels[i], 24);
    ASSERT_EQ(image.LoadTgaFromMemory(raw.data(), raw.size()), 1);
    EXPECT_EQ(image.GetPixels()[2], 0xFF);
    // ... and a raw packet cut by the picture needs only the pixels it fills.
    raw.resize(18 + 1 + 3);
    EXPECT_EQ(image.LoadTgaFromMemory(raw.data(), raw.size()), 1);
}

TEST(TgaRead, GreyAndIdField)
{
    // Grey, 8 bits, with a 5-byte ID field that must be skipped.
    Bytes b = TgaHeader(3, 2, 1, 8, 0, 5);
    Raw(b, "hello");
    U8(b, 0x80);
    U8(b, 0xFF);
    Image image;
    ASSERT_EQ(image.LoadTgaFromMemory(b.data(), b.size()), 1);
    EXPECT_EQ(image.GetFormat(), Image::FORMAT_GREY);
    EXPECT_EQ(image.GetBitsPerPixel(), 8);
    EXPECT_EQ(image.GetPixels()[0], 0x80);
    EXPECT_EQ(image.GetPixels()[1], 0xFF);
    // A colour map type other than 1 is not looked at.
    b[1] = 2;
    EXPECT_EQ(image.LoadTgaFromMemory(b.data(), b.size()), 1);
}

struct BadTga
{
    const char* pszName;
    Bytes bytes;
};

Bytes With(Bytes b, const Bytes& tail)
{
    Append(b, tail);
    return b;
}

std::vector<BadTga> BadTgaFiles()
{
    std::vector<BadTga> v;
    Bytes full = RawTga(24, 0);
    v.push_back({"palette", With(TgaHeader(2, 3, 2, 24, 0, 0, 1), Bytes(full.begin() + 18, full.end()))});
    v.push_back({"type1", With(TgaHeader(1, 3, 2, 24, 0), Bytes(full.begin() + 18, full.end()))});
    v.push_back({"bpp15", With(TgaHeader(2, 3, 2, 15, 0), Bytes(full.begin() + 18, full.end()))});
    v.push_back({"alpha4", With(TgaHeader(2, 3, 2, 32, 4), Bytes(24, 0))});
    v.push_back({"width0", TgaHeader(2, 0, 2, 24, 0)});
    v.push_back({"short_header", Bytes(full.begin(), full.begin() + 17)});
    v.push_back({"short_raw", Bytes(full.begin(), full.end() - 1)});
    v.push_back({"id_past_end", With(TgaHeader(2, 1, 1, 24, 0, 200), Bytes(3, 0))});
    // 65535 x 65535 x 4 overflows 32 bits; 16384 x 16384 fits but the file holds 3 bytes.
    v.push_back({"huge", With(TgaHeader(2, 65535, 65535, 32, 8), Bytes(4, 0))});
    v.push_back({"large_raw", With(TgaHeader(2, 16384, 16384, 32, 8), Bytes(4, 0))});
    v.push_back({"large_rle", With(TgaHeader(10, 16384, 16384, 32, 8), Bytes{0xFF, 1, 2, 3, 4})});
    Bytes rle = RleTga(32, 8);
    v.push_back({"rle_short_packets", Bytes(rle.begin(), rle.end() - 4)});
    v.push_back({"rle_run_without_value", With(TgaHeader(10, 3, 1, 24, 0), Bytes{0x82, 1, 2})});
    v.push_back({"rle_raw_past_end", With(TgaHeader(10, 3, 1, 24, 0), Bytes{0x02, 1, 2, 3, 4, 5, 6, 7})});
    v.push_back({"rle_no_packets", TgaHeader(11, 3, 1, 8, 0)});
    return v;
}

TEST(TgaRead, BadFilesAreRefusedAndEndInTheReport)
{
    for (const BadTga& c : BadTgaFiles())
    {
        SCOPED_TRACE(c.pszName);
        Image image;
        EXPECT_EQ(image.LoadTgaFromMemory(c.bytes.data(), c.bytes.size()), 0);
        EXPECT_EQ(image.IsLoaded(), 0);
        EXPECT_EQ(image.GetPixels(), nullptr);
    }

    // Through the surface: no decoder takes them, the BMP reader reports.
    ScratchFolder folder("tga_bad");
    EnableLog();
    PlatformLines lines;
    const std::vector<BadTga> files = BadTgaFiles();
    for (const BadTga& c : files)
    {
        SCOPED_TRACE(c.pszName);
        const std::string strName = std::string(c.pszName) + ".tga";
        WriteFile(strName, c.bytes);
        Surface s;
        EXPECT_EQ(s.LoadFromFile(strName.c_str()), 1);
        EXPECT_TRUE(s.IsEmpty());
        EXPECT_EQ(s.GetWidth(), 0);
        EXPECT_TRUE(LogContains("Error : Create Bitmap failed at Surface::LoadFromBmp(" + strName + ")"));
    }
    EXPECT_EQ(lines.Count("Some File are Missing"), files.size());
}

TEST(TgaRead, ReleaseAndReloadReplaceThePicture)
{
    Bytes a = RawTga(32, 8);
    Bytes b = TgaHeader(2, 1, 1, 24, 0);
    PutPixel(b, kPixels[4], 24);
    Image image;
    ASSERT_EQ(image.LoadTgaFromMemory(a.data(), a.size()), 1);
    ASSERT_EQ(image.LoadTgaFromMemory(b.data(), b.size()), 1);
    EXPECT_EQ(image.GetWidth(), 1);
    EXPECT_EQ(image.GetAlphaBits(), 0);
    EXPECT_EQ(image.GetBitsPerPixel(), 24);
    // A failed load leaves nothing of the previous picture.
    ASSERT_EQ(image.LoadTgaFromMemory(a.data(), 10), 0);
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_EQ(image.GetBitsPerPixel(), 0);
}
} // namespace
