#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/Image.h"
#include "engine/graphics/Surface.h"
#include "tests/engine/graphics/ImageTestUtil.h"
#include "tests/support/LargestAllocation.h"
#include "tests/support/ScratchFolder.h"

using namespace imagetest;

// A picture larger than the game could need is refused by every decoder
// before anything is allocated for it, even when its file is large enough
// to describe it.
namespace
{
// Far below what any refused picture would take (2049 x 2048 x 3 bytes is
// 12 MB), far above what reading a test file takes.
const long long MAX_REFUSAL_BYTES = 4ll << 20;

void ExpectRefusedWithoutAllocating(const LargestAllocation&)
{
    const long long nBytes = LargestAllocation::Bytes();
    if (nBytes >= 0)
        EXPECT_LT(nBytes, MAX_REFUSAL_BYTES);
}

// A run-length TGA of one colour: 128 pixels a packet.
Bytes SolidTga(int w, int h)
{
    Bytes b = TgaHeader(10, w, h, 32, 8);
    const long long nCount = static_cast<long long>(w) * h;
    for (long long n = 0; n < nCount; n += 128)
    {
        U8(b, 0xFF);
        U32(b, 0xFF102030u);
    }
    return b;
}
}

TEST(ImageSizeLimit, PixelCountAndSides)
{
    const struct
    {
        long long w, h;
        int bAllowed;
    } kCases[] = {
        {640, 480, 1},     {2048, 2048, 1},   {2049, 2048, 0},   {2048, 2049, 0}, {16384, 256, 1},
        {16384, 257, 0},   {16385, 1, 0},     {1, 16385, 0},     {16384, 16384, 0}, {0, 1, 0},
        {1, 0, 0},         {-1, -1, 0},       {1ll << 40, 1, 0},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(c.bAllowed, IsImageSizeAllowed(c.w, c.h)) << c.w << " x " << c.h;
    Surface s;
    EXPECT_EQ(0, s.Create(2049, 2048));
    EXPECT_EQ(1, s.Create(2048, 2048));
}

TEST(ImageSizeLimit, AJpegClaimingAHugeFrameIsRefusedBeforeDecoding)
{
    ScratchFolder folder("size_limit_jpeg");
    EnableLog();
    WriteJpeg("small.jpg", 64, 64, 3, Bytes(64 * 64 * 3, 0x80));
    std::string bytes = ScratchFolder::ReadBytes("small.jpg");
    const size_t nSof = bytes.find("\xFF\xC0");
    ASSERT_NE(nSof, std::string::npos);
    // 16384 x 16384 in a file of 130 KB, as it was met.
    bytes[nSof + 5] = '\x40';
    bytes[nSof + 6] = '\x00';
    bytes[nSof + 7] = '\x40';
    bytes[nSof + 8] = '\x00';
    bytes.resize(130 * 1024, '\0');
    ScratchFolder::WriteBytes("huge.jpg", bytes);
    unsigned char* pPixels = nullptr;
    int w = 0, h = 0;
    {
        LargestAllocation largest;
        EXPECT_FALSE(LoadJpeg("huge.jpg", &pPixels, &w, &h));
        ExpectRefusedWithoutAllocating(largest);
    }
    EXPECT_EQ(pPixels, nullptr);
    EXPECT_TRUE(LogContains("Error : JPEG size out of range"));
}

TEST(ImageSizeLimit, GifTgaAndBmpBeyondTheLimitAreRefused)
{
    ScratchFolder folder("size_limit_others");
    // A GIF of one colour whose few codes could fill the whole picture.
    const Bytes palette = {0xFF, 0, 0, 0, 0xFF, 0};
    const Bytes gif = MakeGif(2049, 2048, std::vector<int>(2049 * 2048, 1), palette);
    unsigned char* pPixels = nullptr;
    int w = 0, h = 0;
    {
        LargestAllocation largest;
        EXPECT_FALSE(LoadGifFromMemory(gif.data(), gif.size(), &pPixels, &w, &h));
        ExpectRefusedWithoutAllocating(largest);
    }
    EXPECT_EQ(pPixels, nullptr);

    const Bytes tga = SolidTga(2049, 2048);
    Image image;
    {
        LargestAllocation largest;
        EXPECT_EQ(0, image.LoadTgaFromMemory(tga.data(), tga.size()));
        ExpectRefusedWithoutAllocating(largest);
    }
    // The largest allowed picture still loads.
    const Bytes tgaLargest = SolidTga(2048, 2048);
    ASSERT_EQ(1, image.LoadTgaFromMemory(tgaLargest.data(), tgaLargest.size()));
    EXPECT_EQ(2048, image.GetWidth());
    EXPECT_EQ(2048, image.GetHeight());
    image.Release();

    // A BMP file holds every pixel it claims: only its header decides here.
    const Bytes bmp = MakeBmp(2049, 2048, 16, std::vector<Bytes>(2048, Bytes(2049 * 2, 0x11)));
    Surface s;
    EXPECT_EQ(0, s.LoadFromBmpBytes(bmp.data(), bmp.size()));
    EXPECT_TRUE(s.IsEmpty());
}
