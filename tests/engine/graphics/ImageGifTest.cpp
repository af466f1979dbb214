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
// Palette entries R, G, B.
const Bytes kPalette = {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xF8, 0xFC, 0xF8};

struct Decoded
{
    bool bOk = false;
    int w = 0, h = 0;
    Bytes pixels; // bottom-up B, G, R
};

Decoded Decode(const Bytes& file)
{
    Decoded d;
    unsigned char* p = nullptr;
    d.bOk = LoadGifFromMemory(file.data(), file.size(), &p, &d.w, &d.h);
    if (d.bOk)
    {
        d.pixels.assign(p, p + static_cast<size_t>(d.w) * d.h * 3);
        delete[] p;
    }
    return d;
}

// The expected block of a picture given by indices (top row first) and a palette.
Bytes Expect(int w, int h, const std::vector<int>& indices, const Bytes& palette, int nTransparent = -1)
{
    Bytes b;
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x)
        {
            const int i = indices[static_cast<size_t>(y) * w + x];
            const size_t n = palette.size() / 3;
            const bool bBlack = i == nTransparent || static_cast<size_t>(i) >= n;
            U8(b, bBlack ? 0 : palette[3 * i + 2]);
            U8(b, bBlack ? 0 : palette[3 * i + 1]);
            U8(b, bBlack ? 0 : palette[3 * i]);
        }
    return b;
}

std::vector<int> Pattern(int w, int h, int nColors, int nSeed)
{
    std::vector<int> v;
    unsigned x = static_cast<unsigned>(nSeed) * 2654435761u + 1;
    for (int i = 0; i < w * h; ++i)
    {
        x = x * 1103515245u + 12345u;
        // Runs of repeated colours so that the table gets long strings too.
        v.push_back(static_cast<int>((x >> 16) % 7 < 3 && i > 0 ? v.back() : (x >> 20) % nColors));
    }
    return v;
}

struct GifCase
{
    const char* pszName;
    int w, h, nColors, nMinCode;
    int bInterlaced, nTransparent, bLocal, bClearWhenFull, bClearFirst;
};

class GifDecode : public ::testing::TestWithParam<GifCase>
{
};

TEST_P(GifDecode, MatchesThePicture)
{
    const GifCase& c = GetParam();
    Bytes palette;
    for (int i = 0; i < c.nColors; ++i)
    {
        U8(palette, (i * 37) & 0xFF);
        U8(palette, (i * 91 + 5) & 0xFF);
        U8(palette, (255 - i) & 0xFF);
    }
    GifOptions opt;
    opt.nMinCode = c.nMinCode;
    opt.bInterlaced = c.bInterlaced;
    opt.nTransparent = c.nTransparent;
    opt.bLocalPalette = c.bLocal;
    if (c.bLocal) // a screen palette that the image's own must replace
        opt.globalPalette = Bytes(palette.size(), 0x55);
    opt.bClearWhenFull = c.bClearWhenFull;
    opt.bClearFirst = c.bClearFirst;
    const std::vector<int> indices = Pattern(c.w, c.h, c.nColors, c.w + c.h);
    const Decoded d = Decode(MakeGif(c.w, c.h, indices, palette, opt));
    ASSERT_TRUE(d.bOk);
    EXPECT_EQ(d.w, c.w);
    EXPECT_EQ(d.h, c.h);
    EXPECT_EQ(d.pixels, Expect(c.w, c.h, indices, palette, c.nTransparent));
}

INSTANTIATE_TEST_SUITE_P(
    Gif, GifDecode,
    ::testing::Values(GifCase{"plain", 5, 3, 4, 2, 0, -1, 0, 1, 1},
                      GifCase{"interlaced", 7, 17, 4, 2, 1, -1, 0, 1, 1},
                      GifCase{"interlaced_one_row", 3, 1, 4, 2, 1, -1, 0, 1, 1},
                      GifCase{"transparent", 6, 4, 4, 2, 0, 2, 0, 1, 1},
                      GifCase{"local_palette", 6, 4, 16, 4, 0, -1, 1, 1, 1},
                      GifCase{"no_leading_clear", 9, 9, 4, 2, 0, -1, 0, 1, 0},
                      GifCase{"min_code_1", 16, 16, 2, 1, 0, -1, 0, 1, 1},
                      // Large enough to fill the 4096-entry table several times over.
                      GifCase{"table_full_clear", 200, 120, 256, 8, 0, -1, 0, 1, 1},
                      GifCase{"table_full_deferred", 200, 120, 256, 8, 1, 7, 0, 0, 1},
                      GifCase{"table_full_small_codes", 300, 100, 3, 2, 0, -1, 0, 0, 1}),
    [](const ::testing::TestParamInfo<GifCase>& info) { return std::string(info.param.pszName); });

TEST(GifRead, InterlacedTwinGivesTheSamePicture)
{
    const std::vector<int> indices = Pattern(11, 23, 4, 3);
    GifOptions opt;
    const Decoded plain = Decode(MakeGif(11, 23, indices, kPalette, opt));
    opt.bInterlaced = 1;
    const Decoded interlaced = Decode(MakeGif(11, 23, indices, kPalette, opt));
    ASSERT_TRUE(plain.bOk);
    ASSERT_TRUE(interlaced.bOk);
    EXPECT_EQ(plain.pixels, interlaced.pixels);
}

TEST(GifRead, BlocksBeforeTheImage)
{
    // Comment, application and unknown extensions, a stray byte, and a
    // graphic control block without the transparent flag.
    Bytes extra;
    Raw(extra, "\x21\xFE");
    Append(extra, SubBlocks(Bytes{'h', 'i'}));
    Raw(extra, "\x21\xFF");
    U8(extra, 11);
    Raw(extra, "NETSCAPE2.0");
    Append(extra, Bytes{3, 1, 0, 0, 0});
    Raw(extra, "\x21\x01");
    Append(extra, SubBlocks(Bytes(300, 7)));
    U8(extra, 0x99);
    Append(extra, Bytes{0x21, 0xF9, 4, 0, 0, 0, 1, 0});
    GifOptions opt;
    opt.extraBlocks = extra;
    opt.strSignature = "GIF87a";
    const std::vector<int> indices = {0, 1, 2, 3, 1, 1};
    const Decoded d = Decode(MakeGif(3, 2, indices, kPalette, opt));
    ASSERT_TRUE(d.bOk);
    EXPECT_EQ(d.pixels, Expect(3, 2, indices, kPalette));
}

TEST(GifRead, EarlyEndKeepsWhatWasDecoded)
{
    // The codes end after 6 of 12 pixels: rows 0 and 1 are kept, the rest is black.
    const std::vector<int> picture = {0, 1, 2, 3, 3, 2, 1, 0, 0, 0, 0, 0};
    const std::vector<int> six(picture.begin(), picture.begin() + 6);
    GifOptions opt;
    const Bytes file = MakeGif(3, 4, six, kPalette, opt);
    const Decoded d = Decode(file);
    ASSERT_TRUE(d.bOk);
    Bytes want = Expect(3, 4, picture, kPalette);
    std::fill(want.begin(), want.begin() + 2 * 3 * 3, 0); // the two bottom rows
    EXPECT_EQ(d.pixels, want);

    // Without an end code and with the file cut inside the data: the same.
    opt.bEndCode = 0;
    Bytes cut = MakeGif(3, 4, six, kPalette, opt);
    cut.resize(cut.size() - 2); // the block terminator and the trailer
    const Decoded d2 = Decode(cut);
    ASSERT_TRUE(d2.bOk);
    EXPECT_EQ(d2.pixels, want);
}

// Hand-made code streams: the image descriptor and data of a 4 x 1 picture
// with minimum code size 2 (clear 4, end 5, codes 3 bits wide at first).
Bytes WithCodes(const std::vector<int>& codes, int nBits = 3, int nMinCode = 2, int w = 4)
{
    Bytes b;
    Raw(b, "GIF89a");
    U16(b, w);
    U16(b, 1);
    U8(b, 0x81); // a global palette of 4 entries
    U8(b, 0);
    U8(b, 0);
    Append(b, kPalette);
    U8(b, 0x2C);
    U16(b, 0);
    U16(b, 0);
    U16(b, w);
    U16(b, 1);
    U8(b, 0);
    U8(b, nMinCode);
    BitWriter bits;
    for (int c : codes)
        bits.Put(c, nBits);
    Append(b, SubBlocks(bits.Data()));
    U8(b, 0x3B);
    return b;
}

TEST(GifRead, BadCodesStopDecoding)
{
    struct Case
    {
        const char* pszName;
        std::vector<int> codes;
        std::vector<int> picture; // -1: left black
    };
    const Case cases[] = {
        {"code_above_next", {4, 1, 7, 2}, {1, -1, -1, -1}},
        {"first_code_not_literal", {4, 6, 1}, {-1, -1, -1, -1}},
        {"end_code", {4, 2, 5, 1}, {2, -1, -1, -1}},
        {"code_equal_to_next", {4, 3, 6, 2}, {3, 3, 3, 2}},
        {"clear_midway", {4, 1, 4, 2, 2}, {1, 2, 2, -1}},
        {"more_codes_than_pixels", {4, 0, 6, 6, 6, 6, 6}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        const Decoded d = Decode(WithCodes(c.codes));
        ASSERT_TRUE(d.bOk);
        Bytes want;
        for (int i : c.picture)
        {
            U8(want, i < 0 ? 0 : kPalette[3 * i + 2]);
            U8(want, i < 0 ? 0 : kPalette[3 * i + 1]);
            U8(want, i < 0 ? 0 : kPalette[3 * i]);
        }
        EXPECT_EQ(d.pixels, want);
    }
}

TEST(GifRead, IndicesPastThePaletteAreBlack)
{
    // Minimum code size 11: literal codes up to 2047 against a 4-entry palette.
    const Decoded d = Decode(WithCodes({2048, 1, 300, 2047, 255}, 12, 11));
    ASSERT_TRUE(d.bOk);
    Bytes want;
    Append(want, Bytes{0, 0xFF, 0});
    Append(want, Bytes(9, 0));
    EXPECT_EQ(d.pixels, want);
}

TEST(GifRead, BadFilesAreRefused)
{
    const std::vector<int> indices = {0, 1, 2, 3};
    const Bytes good = MakeGif(2, 2, indices, kPalette);
    ASSERT_TRUE(Decode(good).bOk);
    struct Case
    {
        const char* pszName;
        Bytes bytes;
    };
    std::vector<Case> cases;
    Bytes b = good;
    b[3] = '9';
    b[4] = '0';
    cases.push_back({"signature", b});
    cases.push_back({"header_only", Bytes(good.begin(), good.begin() + 12)});
    cases.push_back({"palette_cut", Bytes(good.begin(), good.begin() + 20)});
    Bytes trailer(good.begin(), good.begin() + 13 + 12);
    U8(trailer, 0x3B);
    cases.push_back({"trailer_first", trailer});
    cases.push_back({"no_image", Bytes(good.begin(), good.begin() + 13 + 12)});
    Bytes ext(good.begin(), good.begin() + 13 + 12);
    Append(ext, Bytes{0x21, 0xFE, 10, 'a'});
    cases.push_back({"extension_cut", ext});
    const size_t nDesc = 13 + 12; // the image separator
    ASSERT_EQ(good[nDesc], 0x2C);
    b = good;
    b[nDesc + 5] = 0;
    b[nDesc + 6] = 0;
    cases.push_back({"width0", b});
    cases.push_back({"descriptor_cut", Bytes(good.begin(), good.begin() + static_cast<long>(nDesc) + 6)});
    b = good;
    b[nDesc + 9] = 0x87; // a local palette of 256 entries that is not there
    cases.push_back({"local_palette_cut", b});
    for (int nMin : {0, 12, 200})
    {
        b = good;
        b[nDesc + 10] = static_cast<unsigned char>(nMin);
        cases.push_back({"min_code", b});
    }
    cases.push_back({"no_code_size", Bytes(good.begin(), good.begin() + static_cast<long>(nDesc) + 10)});
    // A picture far larger than its few codes could fill is refused before
    // anything is allocated for it.
    b = good;
    b[nDesc + 5] = 0x00;
    b[nDesc + 6] = 0x40;
    b[nDesc + 7] = 0x00;
    b[nDesc + 8] = 0x40;
    cases.push_back({"huge", b});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        EXPECT_FALSE(Decode(c.bytes).bOk);
    }
}

TEST(GifRead, LargeSolidPictureFromFewCodes)
{
    // A one-colour 1000 x 1000 picture needs only a few thousand codes: the
    // limit on the picture's size must let it through.
    GifOptions opt;
    opt.nMinCode = 2;
    const std::vector<int> indices(1000 * 1000, 1);
    const Bytes file = MakeGif(1000, 1000, indices, kPalette, opt);
    EXPECT_LT(file.size(), 8000u);
    const Decoded d = Decode(file);
    ASSERT_TRUE(d.bOk);
    EXPECT_EQ(d.pixels, Expect(1000, 1000, indices, kPalette));
}

TEST(GifRead, FileThroughTheSurfaceAndTheLog)
{
    ScratchFolder folder("gif_file");
    EnableLog();
    const std::vector<int> indices = {0, 1, 2, 3, 0, 1};
    WriteFile("pic.gif", MakeGif(3, 2, indices, kPalette));
    Surface s;
    ASSERT_EQ(s.LoadFromFile("pic.gif"), 1);
    ASSERT_EQ(s.GetWidth(), 3);
    EXPECT_EQ(s.HasAlpha(), 0);
    const uint16_t want[6] = {Rgb565(0xFF, 0, 0), Rgb565(0, 0xFF, 0), Rgb565(0, 0, 0xFF),
                              Rgb565(0xF8, 0xFC, 0xF8), Rgb565(0xFF, 0, 0), Rgb565(0, 0xFF, 0)};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s.GetPixels()[i], want[i]) << i;

    // A damaged GIF is named in the log, then reported as missing.
    Bytes bad = MakeGif(3, 2, indices, kPalette);
    bad[13 + 12 + 10] = 13;
    WriteFile("bad.gif", bad);
    PlatformLines lines;
    EXPECT_EQ(s.LoadFromFile("bad.gif"), 1);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(LogContains("Error : Bad GIF file (bad.gif)"));
    EXPECT_EQ(lines.Count("Some File are Missing"), 1u);
}
} // namespace
