// The generator's writers read back through the engine's readers: what the
// generator meant is what the game sees.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/LogFiles.h"
#include "tests/support/ScratchFolder.h"
#include "engine/audio/AudioManager.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageCache.h"
#include "engine/audio/Sound.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteCollection.h"
#include "engine/graphics/SpriteLayer.h"
#include "engine/graphics/SpritePicture.h"
#include "engine/graphics/Surface.h"
#include "tools/datagen/FontDef.h"
#include "tools/datagen/Picture.h"
#include "tools/datagen/SpriteDef.h"
#include "tools/datagen/Wav.h"

namespace
{

// The string is built from an iterator range, so zero bytes inside the data are kept and do not
// end it early.
void Save(const std::string& strPath, const Bytes& bytes)
{
    ScratchFolder::WriteBytes(strPath, std::string(bytes.GetData().begin(), bytes.GetData().end()));
}

// A picture whose every pixel differs from its neighbours, with a transparent
// corner and a half-transparent band.
Picture Pattern(int w, int h, int bAlpha)
{
    Picture pic(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            uint32_t a = 0xFF;
            // The corner is tested before the band, so it wins where they meet: in a 5 x 4 picture
            // the band is row 2, where x 0 to 2 get alpha 0 and x 3 and 4 get 0x83 and 0x84.
            if (bAlpha && x < 3 && y < 3)
                a = 0;
            else if (bAlpha && y == h / 2)
                a = 0x80 + static_cast<uint32_t>(x);
            // The shift keeps only the low eight bits of a, so the band's alpha wraps on wide
            // pictures: x = 140 gives 0x10C, stored as 0x0C. Red moves by 37 per column and green
            // by 11 per row, modulo 256, which is enough to still differ after the reduction to
            // 16-bit colour.
            pic.Set(x, y, a << 24 | static_cast<uint32_t>(x * 37 & 0xFF) << 16 | static_cast<uint32_t>(y * 11 & 0xFF) << 8 |
                              static_cast<uint32_t>((x + y) * 5 & 0xFF));
        }
    return pic;
}

TEST(WriterRoundTrip, TgaGivesTheSurfaceItsPixelsAndAlphaMap)
{
    ScratchFolder scratch("tga");
    for (int bAlpha : {0, 1})
    {
        SCOPED_TRACE(bAlpha);
        const Picture pic = Pattern(23, 9, bAlpha);
        Save("pic.tga", WriteTga(pic, bAlpha));
        Surface surf;
        ASSERT_EQ(surf.LoadFromFile("pic.tga"), 1);
        ASSERT_EQ(surf.GetWidth(), 23);
        ASSERT_EQ(surf.GetHeight(), 9);
        EXPECT_EQ(surf.HasAlpha(), bAlpha);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 23; ++x)
            {
                const uint32_t v = pic.Get(x, y);
                // The alpha byte is masked off first, so fully transparent pixels have to keep
                // their colour too. The surface holds alpha in six bits, hence the shift by 26:
                // 0xFF reads back as 63 and 0x80 as 32.
                ASSERT_EQ(surf.GetPixels()[y * 23 + x], Color(v & 0xFFFFFF).To565()) << x << "," << y;
                if (bAlpha)
                    ASSERT_EQ(surf.GetAlpha(x, y), static_cast<int>(v >> 26)) << x << "," << y;
            }
    }
}

// Flat areas go run-length (repeats, literals between them, rows of 128 and
// more pixels, runs cut at each row's end); a picture without repeats stays
// uncompressed. Either way the surface gets the same pixels.
TEST(WriterRoundTrip, TgaRunLengthWhereSmallerWithTheSamePixels)
{
    ScratchFolder scratch("tga_rle");
    struct
    {
        int w, h, bAlpha, bFlat;
        // The image type expected in the TGA header: 10 is run-length true colour, 2 is
        // uncompressed. The single pixel is flat but stays type 2, because a packet byte in front
        // of its four bytes would make it larger.
        unsigned nType;
    } const cases[] = {{300, 7, 0, 1, 10}, {300, 7, 1, 1, 10}, {23, 9, 0, 0, 2}, {23, 9, 1, 0, 2}, {1, 1, 1, 1, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " alpha " << c.bAlpha << " flat " << c.bFlat);
        Picture pic = Pattern(c.w, c.h, c.bAlpha);
        // Columns 0 to 139 are flat, longer than the 128 pixels one packet can hold. Columns 140
        // to 200 keep the pattern as literals, and after that each third column breaks the flat
        // colour, as at 201 and 204. Row 2 is flat across its full width. With alpha, the change
        // from 0x40 to 0xFF at column 20 ends a run although the colour stays the same.
        if (c.bFlat)
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x)
                    if (x < 140 || (x > 200 && x % 3 != 0) || y == 2)
                        pic.Set(x, y, (c.bAlpha && x < 20 ? 0x40u : 0xFFu) << 24 | static_cast<uint32_t>(y) * 0x102030u);
        const Bytes bytes = WriteTga(pic, c.bAlpha);
        ASSERT_GE(bytes.GetSize(), 18u);
        EXPECT_EQ(bytes.GetData()[2], c.nType);
        // An 18-byte header plus three or four bytes a pixel: 300 x 7 without alpha is 18 + 6300 =
        // 6318. The uncompressed files have to match this exactly, so nothing may follow the
        // pixels.
        const size_t nRaw = 18 + static_cast<size_t>(c.w) * c.h * (c.bAlpha ? 4 : 3);
        if (c.nType == 10)
            EXPECT_LT(bytes.GetSize(), nRaw);
        else
            EXPECT_EQ(bytes.GetSize(), nRaw);
        Save("pic.tga", bytes);
        Surface surf;
        ASSERT_EQ(surf.LoadFromFile("pic.tga"), 1);
        ASSERT_EQ(surf.GetWidth(), c.w);
        ASSERT_EQ(surf.GetHeight(), c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
            {
                const uint32_t v = pic.Get(x, y);
                ASSERT_EQ(surf.GetPixels()[y * c.w + x], Color(v & 0xFFFFFF).To565()) << x << "," << y;
                if (c.bAlpha)
                    ASSERT_EQ(surf.GetAlpha(x, y), static_cast<int>(v >> 26)) << x << "," << y;
            }
    }
}

// An opaque picture as a packed 16-bit BMP gives the surface exactly the
// pixels its TGA would, with no error logged on the way.
TEST(WriterRoundTrip, PackedBmpGivesTheSurfaceTheTgasPixels)
{
    ScratchFolder scratch("bmp");
    // At 16 bits a pixel, a row of 23 takes 46 bytes, which is no multiple of four, while rows of
    // 24 and 640 are. A mistake in row length would shift the rows after the first.
    for (int w : {23, 24, 640})
    {
        SCOPED_TRACE(w);
        const Picture pic = Pattern(w, 7, 0);
        const Bytes bytes = WritePackedBmp(pic);
        ASSERT_GE(bytes.GetSize(), 20u);
        EXPECT_EQ(std::string(bytes.GetData().begin(), bytes.GetData().begin() + 12), "QKVERSION1.0");
        Save("pic.bmp", bytes);
        Save("pic.tga", WriteTga(pic, 0));
        // The log is switched on before the loads, so that an error from either loader is there
        // for the search at the end of the loop.
        testlog::EnableLog();
        Surface fromBmp, fromTga;
        ASSERT_EQ(fromBmp.LoadFromFile("pic.bmp"), 1);
        ASSERT_EQ(fromTga.LoadFromFile("pic.tga"), 1);
        ASSERT_EQ(fromBmp.GetWidth(), w);
        ASSERT_EQ(fromBmp.GetHeight(), 7);
        EXPECT_EQ(fromBmp.HasAlpha(), 0);
        for (int i = 0; i < w * 7; ++i)
            ASSERT_EQ(fromBmp.GetPixels()[i], fromTga.GetPixels()[i]) << i;
        EXPECT_EQ(testlog::ReadLog().find("Error"), std::string::npos) << testlog::ReadLog();
    }
}

TEST(WriterRoundTrip, GifDecodesToTheExactColoursThroughLongCodeStreams)
{
    ScratchFolder scratch("gif");
    // Many colours in a noisy order fill the code table, so the encoder starts
    // it again; a one-colour picture has the smallest code size.
    struct Case
    {
        int w, h, nColours;
    };
    for (const Case& c : {Case{311, 97, 256}, Case{64, 3, 2}, Case{5, 5, 1}, Case{40, 40, 17}})
    {
        SCOPED_TRACE(c.nColours);
        Picture pic(c.w, c.h);
        // The fixed seed gives the same picture on each run. The index is taken from the upper
        // half of the seed because the low bits of such a generator repeat after short periods.
        uint32_t seed = 12345;
        for (uint32_t& v : pic.aPixels)
        {
            seed = seed * 1103515245u + 12345u;
            const uint32_t k = (seed >> 16) % static_cast<uint32_t>(c.nColours);
            // The factor is odd, so multiplying modulo 2^24 gives different indexes different
            // colours, and nColours really is the upper limit of colours in the picture. With one
            // colour k stays 0 and the picture is all black.
            v = 0xFF000000u | (k * 0x010305u & 0xFFFFFF);
        }
        Bytes gif;
        ASSERT_EQ(WriteGif(pic, &gif), 1);
        Save("pic.gif", gif);
        unsigned char* pPixels = nullptr;
        int w = 0, h = 0;
        ASSERT_TRUE(LoadGif("pic.gif", &pPixels, &w, &h));
        ASSERT_EQ(w, c.w);
        ASSERT_EQ(h, c.h);
        // Mismatches are counted and checked after the buffer is freed; an ASSERT inside the loops
        // would return from the test before the delete.
        int nWrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                // Bottom-up B, G, R.
                const unsigned char* p = pPixels + ((h - 1 - y) * w + x) * 3;
                const uint32_t v = pic.Get(x, y);
                nWrong += p[0] != (v & 0xFF) || p[1] != ((v >> 8) & 0xFF) || p[2] != ((v >> 16) & 0xFF);
            }
        delete[] pPixels;
        EXPECT_EQ(nWrong, 0);
    }
    Picture many(300, 1);
    for (int x = 0; x < 300; ++x)
        many.Set(x, 0, 0xFF000000u | static_cast<uint32_t>(x));
    Bytes gif;
    EXPECT_EQ(WriteGif(many, &gif), 0) << "more than 256 colours do not fit a GIF";
}

TEST(WriterRoundTrip, FontTablesAndTheSheetInsideReadBack)
{
    ScratchFolder scratch("font");
    struct Case
    {
        const char* pszWhat;
        int w, h;
        int bStartWhite; // the first run is black, so a white start needs a run of 0
        int nLongRun;    // runs over 255 pixels take the four-byte form
    };
    // The second case starts with one black pixel, followed by 599 white ones up to index 599,
    // which needs the long form. Beyond that the formula gives runs of three, black at 600 to 602
    // and white at 603 to 605.
    for (const Case& c : {Case{"white first", 30, 7, 1, 0}, Case{"long runs", 700, 3, 0, 600}, Case{"no sheet", 0, 0, 0, 0}})
    {
        SCOPED_TRACE(c.pszWhat);
        FontDef def;
        def.strName = "Probe";
        def.nUpperShift = 3;
        def.nToneShift = 5;
        for (int i = 0; i < 256; ++i)
        {
            // The three tables repeat with different periods, so reading one in place of another
            // shows up: glyph 5 has x 5, y 2 and width 0. The height is the same throughout
            // because the font is asked for a single line height.
            def.aX[i] = static_cast<uint32_t>(i % 7);
            def.aY[i] = static_cast<uint32_t>(i % 3);
            def.aWidth[i] = static_cast<uint32_t>(i % 5);
            def.aHeight[i] = 17;
        }
        def.nSheetWidth = c.w;
        def.nSheetHeight = c.h;
        for (int i = 0; i < c.w * c.h; ++i)
            def.aSheetBits.push_back(static_cast<uint8_t>(i == 0 ? c.bStartWhite : (i < c.nLongRun ? 1 : (i * 7 / 3) % 2)));
        Save("probe.zxn", WriteFont(def));
        BitmapFont font;
        ASSERT_EQ(font.LoadFromFile("probe.zxn"), 1);
        EXPECT_STREQ(font.GetName().GetBuffer(), "Probe");
        EXPECT_EQ(font.GetUpperShift(), 3);
        EXPECT_EQ(font.GetToneShift(), 5);
        EXPECT_EQ(font.GetLineHeight(), 17);
        for (int i = 0; i < 256; ++i)
        {
            ASSERT_EQ(font.GetGlyphX(i), i % 7);
            ASSERT_EQ(font.GetGlyphY(i), i % 3);
            ASSERT_EQ(font.GetGlyphWidth(i), i % 5);
        }
        Surface* pSheet = font.GetSheet();
        // A font without a sheet still returns a surface, only an empty one, so there are no
        // pixels to compare.
        if (c.w == 0)
        {
            EXPECT_TRUE(pSheet->IsEmpty());
            continue;
        }
        ASSERT_EQ(pSheet->GetWidth(), c.w);
        ASSERT_EQ(pSheet->GetHeight(), c.h);
        const uint16_t wWhite = Color(255, 255, 255).To565();
        int nWrong = 0;
        for (int i = 0; i < c.w * c.h; ++i)
            nWrong += (pSheet->GetPixels()[i] == wWhite) != (def.aSheetBits[static_cast<size_t>(i)] != 0);
        EXPECT_EQ(nWrong, 0);
    }
}

TEST(WriterRoundTrip, SpriteFilesKeepEveryKeyFlagAndRectangle)
{
    ScratchFolder scratch("sprite");
    Save("a.tga", WriteTga(Pattern(8, 6, 0), 0));
    Save("b.tga", WriteTga(Pattern(5, 4, 1), 1));

    SpriteDef def;
    def.strName = "PROBE";
    ActionDef idle;
    idle.strName = "Idle";
    LayerDef top;
    top.strName = "TOP";
    PictureDef a;
    a.strImage = "a.tga";
    a.dwKeyColor = 0x08FC10;
    a.bKeyed = 1;
    PictureDef b;
    b.strImage = "b.tga";
    // The rectangle's edges are included, so left 1 and right 3 make the picture 3 pixels wide
    // when read back, not 2 and not the image's 5.
    b.bHasRect = 1;
    b.nLeft = 1;
    b.nTop = 0;
    b.nRight = 3;
    b.nBottom = 2;
    top.aPictures = {a, b, a};
    top.aPictureTimes = {0.0f, 0.5f, 1.0f};
    top.aOffsets = {{-2.5f, 4.0f}, {10.0f, -1.0f}};
    top.aOffsetTimes = {0.0f, 2.0f};
    top.aValues = {1.0f, 0.25f};
    top.aValueTimes = {0.0f, 1.0f};
    top.bLoopPictures = 1;
    // bLoopOffsets is left alone here and set on the bottom layer instead. The top layer has to
    // read it back as 0 and the bottom one as 1, so a flag stored in the wrong place or layer is
    // noticed.
    top.bInterpolateOffsets = 1;
    top.bLoopValues = 1;
    top.bInterpolateValues = 1;
    LayerDef bottom;
    bottom.strName = "BOTTOM";
    bottom.aPictures = {b};
    bottom.aPictureTimes = {0.0f};
    bottom.aOffsets = {{0, 0}};
    bottom.aOffsetTimes = {0.0f};
    bottom.bLoopOffsets = 1;
    idle.aLayers = {top, bottom};
    ActionDef empty;
    empty.strName = "EMPTY";
    def.aActions = {idle, empty};
    Save("probe.spr", WriteSpriteFile(def));

    // Declared before the sprite and the collection that are given its address, so it is destroyed
    // after them. SetCache comes before each load because the images are fetched through the cache
    // while loading.
    ImageCache cache;
    Sprite sprite;
    sprite.SetCache(&cache);
    ASSERT_EQ(sprite.LoadFromFile("probe.spr"), 1);
    EXPECT_STREQ(sprite.GetName().GetBuffer(), "PROBE");
    ASSERT_EQ(sprite.GetActionCount(), 2);
    // The file says Idle and the search says idle: names are matched without regard to case, as
    // they are for the collection below.
    EXPECT_EQ(sprite.FindAction("idle"), sprite.GetAction(0));
    EXPECT_EQ(sprite.GetAction(1)->GetLayerCount(), 0);
    const SpriteAction* pIdle = sprite.GetAction(0);
    ASSERT_EQ(pIdle->GetLayerCount(), 2);
    const SpriteLayer* pTop = pIdle->GetLayer(0);
    EXPECT_STREQ(pTop->GetName().GetBuffer(), "TOP");
    EXPECT_EQ(pTop->GetLoopPictures(), 1);
    EXPECT_EQ(pTop->GetLoopOffsets(), 0);
    EXPECT_EQ(pTop->GetInterpolateOffsets(), 1);
    EXPECT_EQ(pTop->GetLoopValues(), 1);
    EXPECT_EQ(pTop->GetInterpolateValues(), 1);
    EXPECT_EQ(pIdle->GetLayer(1)->GetLoopOffsets(), 1);
    ASSERT_EQ(pTop->GetPictureCount(), 3);
    const SpritePicture* pA = pTop->GetPicture(0);
    EXPECT_EQ(pA->GetKeyColor().GetValue(), 0x08FC10u);
    EXPECT_EQ(pA->IsKeyed(), 1);
    EXPECT_FALSE(pA->HasRect());
    EXPECT_EQ(pA->GetWidth(), 8);
    const SpritePicture* pB = pTop->GetPicture(1);
    ASSERT_TRUE(pB->HasRect());
    EXPECT_EQ(pB->GetRect()->left, 1);
    EXPECT_EQ(pB->GetRect()->bottom, 2);
    EXPECT_EQ(pB->GetWidth(), 3);
    EXPECT_EQ(pB->IsKeyed(), 0);
    // The keys answer at their times: the looping picture track wraps at 1.
    EXPECT_EQ(pTop->GetPictureAt(0.7f), pB);
    // Time 1.2 wraps to 0.2, where the first key holds. The comparison is by pointer, so the third
    // picture, built from the same definition, would not pass for the first; holding the last key
    // would fail.
    EXPECT_EQ(pTop->GetPictureAt(1.2f), pA);
    Vector2 off;
    // Halfway between the keys at 0 and 2: x is (-2.5 + 10) / 2 = 3.75 and y is (4 - 1) / 2 = 1.5.
    // The value track is read at its middle as well, (1 + 0.25) / 2 = 0.625.
    ASSERT_EQ(pTop->GetOffsetAt(&off, 1.0f), 1);
    EXPECT_FLOAT_EQ(off.x, 3.75f);
    EXPECT_FLOAT_EQ(off.y, 1.5f);
    float v = 0;
    ASSERT_EQ(pTop->GetValueAt(&v, 0.5f), 1);
    EXPECT_FLOAT_EQ(v, 0.625f);
    EXPECT_EQ(cache.GetCount(), 2) << "each image is loaded once";

    // A collection of two finds each by name, in file order.
    SpriteDef second = def;
    second.strName = "OTHER";
    Save("probe.kvp", WriteCollectionFile({def, second}));
    SpriteCollection coll;
    coll.SetCache(&cache);
    ASSERT_EQ(coll.LoadFromFile("probe.kvp"), 1);
    ASSERT_EQ(coll.GetSpriteCount(), 2);
    EXPECT_EQ(coll.IndexOf("probe"), 0);
    EXPECT_EQ(coll.IndexOf("OTHER"), 1);
    // The second sprite lies behind the whole of the first in the file, so its three pictures come
    // out right only if the reader consumed exactly what the writer stored for the first.
    EXPECT_EQ(coll.GetSprite(1)->GetAction(0)->GetLayer(0)->GetPictureCount(), 3);
}

TEST(WriterRoundTrip, WavLoadsAsASound)
{
    ScratchFolder scratch("wav");
    // The sound system has to be running before a Sound loads. Each Sound below ends with its loop
    // pass, so none is left when ShutdownSound is called.
    ASSERT_EQ(InitSound(nullptr), 1);
    std::vector<int16_t> aSamples;
    for (int i = 0; i < 2205; ++i)
        aSamples.push_back(static_cast<int16_t>((i % 50) < 25 ? 9000 : -9000));
    for (int nChannels : {1, 2})
    {
        SCOPED_TRACE(nChannels);
        const Bytes wav = WriteWav(aSamples, 22050, nChannels);
        // The size is the same for one and two channels, 44 + 2205 * 2 = 4454 bytes: the samples
        // are written as given and not repeated for the second channel.
        EXPECT_EQ(wav.GetSize(), 44 + aSamples.size() * 2);
        Save("probe.wav", wav);
        Sound sound;
        EXPECT_EQ(sound.Load("probe.wav"), 1);
    }
    ShutdownSound();
}

} // namespace
