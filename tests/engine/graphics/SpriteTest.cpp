/*
 * Checks the sprite classes from single timed keys up to whole collections: which key holds at a
 * time, how positions round, what gets drawn, what counts as hit and how names are found. The
 * timing, math, name and length tests build their objects in memory and need neither image files
 * nor a device. The drawing and hit tests share a fixture that writes small bitmaps to a scratch
 * folder, loads them through one image cache and draws onto a grey back buffer. Drawn pixels are
 * read back from that buffer and compared as RGB565 values, so both sides lose the same low bits.
 */
#include "engine/graphics/HitTestMode.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/Rv2D.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteCollection.h"
#include "engine/graphics/SpriteLayer.h"
#include "engine/graphics/SpriteMath.h"
#include "engine/graphics/SpritePicture.h"
#include "engine/graphics/Surface.h"

#include "tests/support/MediaTestUtil.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

// Each of these colours has a different RGB565 value, so a pixel check can tell the pictures from
// each other and from the grey background.
const uint32_t RED = 0xFF0000;
const uint32_t GREEN = 0x00FF00;
const uint32_t BLUE = 0x0000FF;
const uint32_t GREY = 0x808080;

// Reads one back buffer pixel reduced to RGB565. A read outside the buffer gives a value that
// equals none of the expected colours, so a wrong coordinate makes the comparison fail instead of
// passing by chance.
uint16_t Pixel565(Rv2D& device, int x, int y)
{
    Color c;
    if (!device.GetBackBuffer()->GetPixel(&c, x, y))
        return 0x1234; // outside: matches no colour of these tests
    return c.To565();
}

// Reduces the expected colour by the same conversion that Pixel565 uses. Comparing full 24-bit
// values would fail for GREY, for example, if its low bits were lost on the way through the
// buffer.
uint16_t To565(uint32_t c)
{
    return Color(c).To565();
}

// Offsets and values for layers built in code.
Vector2* Off(float x, float y)
{
    // Keys are passed by pointer because a null pointer stands for an absent key. The tests hand
    // the object to a layer and do not delete it themselves.
    return new Vector2(x, y);
}

float* Val(float v)
{
    return new float(v);
}

// Fixture for the tests that need files, a cache and a device. A new instance is built for each
// test, so cached images and drawn pixels do not carry over from one test to the next.
class SpriteTest : public ::testing::Test
{
protected:
    // The scratch folder takes the name of the running test, which keeps the files of different
    // tests apart.
    SpriteTest() : m_Scratch("sprite_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        mediatest::EnableLog();
        // 4 x 3 solid pictures, and one with a key-coloured (black) left column.
        mediatest::WriteFile("red.bmp", mediatest::MakeBmp(4, 3, std::vector<uint32_t>(12, RED)));
        mediatest::WriteFile("green.bmp", mediatest::MakeBmp(4, 3, std::vector<uint32_t>(12, GREEN)));
        std::vector<uint32_t> keyed(12, BLUE);
        // Pixels are stored row by row, four to a row, so y * 4 is the left column: indices 0, 4
        // and 8 become black.
        for (int y = 0; y < 3; ++y)
            keyed[y * 4] = 0;
        mediatest::WriteFile("keyed.bmp", mediatest::MakeBmp(4, 3, keyed));
        m_Device.Create(0);
        Clear();
    }

    // Paints everything grey. Grey is neither a picture colour nor the black key, so a pixel that
    // still reads grey was not drawn on.
    void Clear()
    {
        const Color grey(GREY);
        m_Device.Clear(&grey);
    }

    // Makes a picture and loads its file through the shared cache. The cache has to be set first,
    // since LoadBitmap returns 0 without one. The caller deletes the picture or gives it to a
    // layer.
    SpritePicture* Picture(const char* pszFile)
    {
        SpritePicture* pPicture = new SpritePicture;
        pPicture->SetCache(&m_Cache);
        EXPECT_EQ(pPicture->LoadBitmap(pszFile), 1);
        return pPicture;
    }

    // A layer showing one picture from time 0 at a fixed offset.
    SpriteLayer* StillLayer(const char* pszFile, float x, float y)
    {
        // The offset key is required even for a layer at (0, 0): a layer without one is not drawn,
        // has no bounds and is never hit.
        SpriteLayer* pLayer = new SpriteLayer;
        pLayer->SetCache(&m_Cache);
        pLayer->AddPictureKey(Picture(pszFile), 0.0f);
        pLayer->AddOffsetKey(Off(x, y), 0.0f);
        return pLayer;
    }

    // Members are built in this order and destroyed in reverse. The folder must come first because
    // the constructor body writes files into it, and the cache outlives the device.
    ScratchFolder m_Scratch;
    ImageCache m_Cache;
    Rv2D m_Device;
};

// Picture keys at 0 and 1; which key shows at t, looping or not.
TEST(SpriteTimingTest, PictureKeyAtTime)
{
    // The pictures stay unloaded because only their pointers are compared; choosing a key does not
    // need an image.
    SpriteLayer layer;
    SpritePicture* pFirst = new SpritePicture;
    SpritePicture* pSecond = new SpritePicture;
    layer.AddPictureKey(pFirst, 0.0f);
    layer.AddPictureKey(pSecond, 1.0f);

    struct Case
    {
        int bLoop;
        float t;
        int nKey;
    };
    // Without looping, a key holds from its own time until the next one, and the last key holds
    // for good. With looping, 7.25 wraps over length 1 to 0.25 and gives key 0, and 1.0 wraps to
    // 0, which is why key 1 does not appear.
    const Case cases[] = {
        {0, -0.1f, -1}, {0, 0.0f, 0}, {0, 0.5f, 0},  {0, 0.999f, 0}, {0, 1.0f, 1},  {0, 5.0f, 1},
        // Looping over the end time 1: the key at the end is never shown.
        {1, 0.5f, 0},   {1, 1.0f, 0}, {1, 1.5f, 0},  {1, 2.0f, 0},   {1, 7.25f, 0},
        // A negative time stays negative when wrapped: before the first key.
        {1, -0.5f, -1}, {1, -1.5f, -1},
    };
    for (const Case& c : cases)
    {
        // The five flags are, in order: loop pictures, loop offsets, interpolate offsets, loop
        // values, interpolate values. Each timing test sets just the flags of the track it
        // samples.
        layer.SetFlags(c.bLoop, 0, 0, 0, 0);
        EXPECT_EQ(layer.GetPictureKeyAt(c.t), c.nKey) << "loop " << c.bLoop << " t " << c.t;
        SpritePicture* pExpected = c.nKey < 0 ? nullptr : (c.nKey == 0 ? pFirst : pSecond);
        EXPECT_EQ(layer.GetPictureAt(c.t), pExpected) << "loop " << c.bLoop << " t " << c.t;
    }
    // The end of a track is the time of its last key, not the number of keys or the time after it.
    EXPECT_FLOAT_EQ(layer.GetPictureEnd(), 1.0f);
    EXPECT_FLOAT_EQ(layer.GetLength(), 1.0f);
}

// Three keys a second apart: key i from time i on.
TEST(SpriteTimingTest, KeyIndexWalksToTheLastTimeNotAfterT)
{
    SpriteLayer layer;
    for (int i = 0; i < 3; ++i)
        layer.AddPictureKey(new SpritePicture, static_cast<float>(i));
    // Covers both sides of the boundary at 1 and a time far past the end. 0.99 still belongs to
    // key 0, 1.0 already to key 1, and 100 stays at key 2.
    const float times[] = {0.0f, 0.99f, 1.0f, 1.5f, 2.0f, 100.0f};
    const int keys[] = {0, 0, 1, 1, 2, 2};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(layer.GetPictureKeyAt(times[i]), keys[i]) << times[i];
    layer.SetFlags(1, 0, 0, 0, 0);
    EXPECT_EQ(layer.GetPictureKeyAt(2.0f), 0) << "wrapped to 0";
    EXPECT_EQ(layer.GetPictureKeyAt(3.5f), 1) << "wrapped to 1.5";
}

// Offsets (0, 0) at 0, (10, 0) at 1 and (10, 20) at 3.
TEST(SpriteTimingTest, OffsetSampling)
{
    struct Case
    {
        int bLoop;
        int bInterpolate;
        float t;
        int bFound;
        float x;
        float y;
    };
    // Between two keys the value moves in proportion to the time: at t = 2 between the keys at 1
    // and 3 the share is (2 - 1) / (3 - 1) = 0.5, so y is 10. Looping wraps first and samples
    // afterwards: 3.5 becomes 0.5 and gives x = 5, while 4.5 without interpolation becomes 1.5 and
    // holds (10, 0).
    const Case cases[] = {
        {0, 1, -1.0f, 0, 0, 0},  // before the first key
        {0, 1, 0.0f, 1, 0, 0},   {0, 1, 0.25f, 1, 2.5f, 0}, {0, 1, 1.0f, 1, 10, 0},
        {0, 1, 2.0f, 1, 10, 10}, // between the keys at 1 and 3
        {0, 1, 3.0f, 1, 10, 20}, {0, 1, 50.0f, 1, 10, 20}, // after the last key: its value
        {0, 0, 0.25f, 1, 0, 0},  {0, 0, 2.0f, 1, 10, 0},   {0, 0, 9.0f, 1, 10, 20},
        // Looping over the end time 3; the end key is reached only by interpolation.
        {1, 1, 3.5f, 1, 5, 0},   {1, 1, 5.0f, 1, 10, 10},  {1, 1, 6.0f, 1, 0, 0},
        {1, 0, 4.5f, 1, 10, 0},  {1, 1, -0.5f, 0, 0, 0},
    };
    SpriteLayer layer;
    layer.AddOffsetKey(Off(0, 0), 0.0f);
    layer.AddOffsetKey(Off(10, 0), 1.0f);
    layer.AddOffsetKey(Off(10, 20), 3.0f);
    for (const Case& c : cases)
    {
        layer.SetFlags(0, c.bLoop, c.bInterpolate, 0, 0);
        // Starts from a value that no case expects, so a call that reports success without writing
        // the vector is noticed. The coordinates are compared only when an offset was found.
        Vector2 v(-99, -99);
        EXPECT_EQ(layer.GetOffsetAt(&v, c.t), c.bFound) << "loop " << c.bLoop << " lerp " << c.bInterpolate << " t "
                                                        << c.t;
        if (c.bFound)
        {
            EXPECT_FLOAT_EQ(v.x, c.x) << "t " << c.t;
            EXPECT_FLOAT_EQ(v.y, c.y) << "t " << c.t;
        }
    }
    EXPECT_FLOAT_EQ(layer.GetOffsetEnd(), 3.0f);
}

// A null key still occupies its time. It ends the reign of the key before it, gives no offset
// while it is current, and cannot serve as the target of an interpolation.
TEST(SpriteTimingTest, AbsentKeysAndMismatchedTracks)
{
    SpriteLayer layer;
    layer.AddOffsetKey(Off(4, 4), 0.0f);
    layer.AddOffsetKey(nullptr, 1.0f);
    layer.AddOffsetKey(Off(8, 8), 2.0f);
    layer.SetFlags(0, 0, 1, 0, 0);
    Vector2 v;
    ASSERT_EQ(layer.GetOffsetAt(&v, 0.5f), 1) << "an absent next key holds the value";
    EXPECT_FLOAT_EQ(v.x, 4.0f);
    // At 1.5 the current key is the null one at time 1. The search does not fall back to the key
    // at 0 or look ahead to the one at 2.
    EXPECT_EQ(layer.GetOffsetAt(&v, 1.5f), 0) << "an absent key gives nothing";
    EXPECT_EQ(layer.GetOffsetAt(&v, 2.5f), 1);

    // A layer without keys reports nothing found, index -1 and length 0, so callers need no
    // separate check for an empty track.
    SpriteLayer empty;
    EXPECT_EQ(empty.GetOffsetAt(&v, 0.0f), 0);
    EXPECT_EQ(empty.GetPictureKeyAt(0.0f), -1);
    EXPECT_FLOAT_EQ(empty.GetLength(), 0.0f);
}

// Opacity keys 0 at 0 and 1 at 2.
TEST(SpriteTimingTest, OpacityInterpolation)
{
    struct Case
    {
        int bLoop;
        int bInterpolate;
        float t;
        float v;
    };
    // Opacity follows the same rules as offsets. With looping over length 2, 2.5 wraps to 0.5 and
    // interpolates to 0.25, while 3.9 wraps to 1.9 and, uninterpolated, still holds the 0 of the
    // first key.
    const Case cases[] = {
        {0, 1, 0.5f, 0.25f}, {0, 1, 1.0f, 0.5f}, {0, 1, 2.0f, 1.0f}, {0, 1, 4.0f, 1.0f},
        {0, 0, 1.5f, 0.0f},  {1, 1, 2.5f, 0.25f}, {1, 0, 3.9f, 0.0f},
    };
    SpriteLayer layer;
    layer.AddValueKey(Val(0.0f), 0.0f);
    layer.AddValueKey(Val(1.0f), 2.0f);
    for (const Case& c : cases)
    {
        layer.SetFlags(0, 0, 0, c.bLoop, c.bInterpolate);
        float v = -1.0f;
        ASSERT_EQ(layer.GetValueAt(&v, c.t), 1) << c.t;
        EXPECT_FLOAT_EQ(v, c.v) << "loop " << c.bLoop << " lerp " << c.bInterpolate << " t " << c.t;
    }
    EXPECT_FLOAT_EQ(layer.GetValueEnd(), 2.0f);
    EXPECT_FLOAT_EQ(layer.GetLength(), 2.0f);
}

TEST(SpriteMathTest, RoundsHalfAwayFromZero)
{
    struct Case
    {
        float v;
        int n;
    };
    // Converting a float that does not fit into an int is undefined in C++, so huge and infinite
    // values must be clamped to the coordinate limit before the conversion, and NaN must become 0.
    const Case cases[] = {
        {0.0f, 0},    {0.49f, 0},    {0.5f, 1},   {1.5f, 2},   {2.5f, 3},   {10.5f, 11},
        {-0.49f, 0},  {-0.5f, -1},   {-1.5f, -2}, {-2.5f, -3}, {-2.4f, -2}, {1e30f, SPRITE_COORD_LIMIT},
        {-1e30f, -SPRITE_COORD_LIMIT}, {std::numeric_limits<float>::infinity(), SPRITE_COORD_LIMIT},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfAway(c.v), c.n) << c.v;
}

// Wrapping keeps the sign of the time: -2.5 over length 1 gives -0.5, not 0.5. The samplers depend
// on this to treat negative times as lying before the first key. Length 0 has to be handled apart,
// as there is no remainder to take.
TEST(SpriteMathTest, WrapTime)
{
    EXPECT_FLOAT_EQ(WrapTime(5.0f, 0.0f), 5.0f) << "a track of length 0 does not wrap";
    EXPECT_FLOAT_EQ(WrapTime(2.5f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(WrapTime(-2.5f, 1.0f), -0.5f);
    EXPECT_FLOAT_EQ(WrapTime(0.75f, 0.5f), 0.25f);
}

TEST_F(SpriteTest, DrawRoundsThePositionHalfAwayFromZero)
{
    SpritePicture* pPicture = Picture("red.bmp");
    // 4 x 3 at (11, -2): only its last row shows, at y = 0. Truncation would
    // give (10, -1) and rounding half up (11, -1), both showing two rows.
    pPicture->Draw(&m_Device, Vector2(10.5f, -1.5f), 0, 0.0f);
    // The checked columns enclose the picture exactly: 11 and 14 are its first and last, 10 and 15
    // lie just outside.
    EXPECT_EQ(Pixel565(m_Device, 11, 0), To565(RED));
    EXPECT_EQ(Pixel565(m_Device, 14, 0), To565(RED));
    EXPECT_EQ(Pixel565(m_Device, 10, 0), To565(GREY));
    EXPECT_EQ(Pixel565(m_Device, 15, 0), To565(GREY));
    EXPECT_EQ(Pixel565(m_Device, 11, 1), To565(GREY));
    // The picture has to be deleted before the count is read, because it keeps its image in the
    // cache for as long as it lives.
    delete pPicture;
    EXPECT_EQ(m_Cache.GetCount(), 0) << "deleting the picture released its image";
}

// The rectangle is inclusive on all sides: from 1 to 2 is two columns and from 0 to 1 two rows.
// Its top left pixel lands on the drawing position, so source pixel (1, 0) appears at (20, 30) and
// (2, 1) at (21, 31).
TEST_F(SpriteTest, SubRectangleDrawsAndMeasuresOnlyItsPixels)
{
    std::vector<uint32_t> pixels(12, RED);
    pixels[1] = GREEN; // (1, 0)
    pixels[2] = GREEN; // (2, 0)
    pixels[6] = BLUE;  // (2, 1)
    mediatest::WriteFile("mixed.bmp", mediatest::MakeBmp(4, 3, pixels));
    SpritePicture* pPicture = Picture("mixed.bmp");
    pPicture->SetRect(Rect(1, 0, 2, 1));
    EXPECT_EQ(pPicture->GetWidth(), 2);
    EXPECT_EQ(pPicture->GetHeight(), 2);
    pPicture->Draw(&m_Device, Vector2(20.0f, 30.0f), 0, 0.0f);
    EXPECT_EQ(Pixel565(m_Device, 20, 30), To565(GREEN));
    EXPECT_EQ(Pixel565(m_Device, 21, 30), To565(GREEN));
    EXPECT_EQ(Pixel565(m_Device, 20, 31), To565(RED));
    EXPECT_EQ(Pixel565(m_Device, 21, 31), To565(BLUE));
    // Column 22 and row 32 would be painted if the rest of the image were drawn too.
    EXPECT_EQ(Pixel565(m_Device, 22, 30), To565(GREY));
    EXPECT_EQ(Pixel565(m_Device, 20, 32), To565(GREY));
    delete pPicture;
}

TEST_F(SpriteTest, LayerNeedsAnOffsetKeyAndTakesOpacityFromItsValueTrack)
{
    // Shows that a loaded picture alone is not enough: without an offset the layer has no place,
    // so drawing, bounds and hit test all come out empty.
    SpriteLayer noOffset;
    noOffset.SetCache(&m_Cache);
    noOffset.AddPictureKey(Picture("red.bmp"), 0.0f);
    noOffset.Draw(&m_Device, Vector2(0, 0), 0.0f);
    EXPECT_EQ(Pixel565(m_Device, 0, 0), To565(GREY)) << "no offset key: never drawn";
    Rect r;
    EXPECT_EQ(noOffset.GetBounds(&r, 0.0f), 0);
    EXPECT_EQ(noOffset.HitTest(Vector2(1, 1), Vector2(0, 0), 0.0f, HITTEST_BOUNDS), 0);

    SpriteLayer* pLayer = StillLayer("red.bmp", 0, 0);
    pLayer->Draw(&m_Device, Vector2(0, 0), 0.0f);
    EXPECT_EQ(Pixel565(m_Device, 0, 0), To565(RED)) << "no value key: opaque";

    // Opacity 0 up to 1 over two seconds, then held: none, part, all of the red.
    pLayer->AddValueKey(Val(0.0f), 0.0f);
    pLayer->AddValueKey(Val(1.0f), 2.0f);
    pLayer->SetFlags(0, 0, 0, 0, 1);
    // The opaque red of the draw before is still at (0, 0). Without clearing, a fully transparent
    // draw could not be told from an opaque one.
    Clear();
    pLayer->Draw(&m_Device, Vector2(0, 0), 0.0f);
    EXPECT_EQ(Pixel565(m_Device, 0, 0), To565(GREY));
    // Each later draw gets its own place, so no result blends with an earlier one.
    pLayer->Draw(&m_Device, Vector2(10, 0), 1.0f);
    Color half;
    ASSERT_EQ(m_Device.GetBackBuffer()->GetPixel(&half, 10, 0), 1);
    // Time 1 gives opacity 0.5. Red over grey is then about halfway between 0x80 and 0xFF in the
    // red channel and between 0x80 and 0 in the green one. Ranges are used because blending and
    // RGB565 both round.
    EXPECT_GT(half.GetR(), 0x80);
    EXPECT_LT(half.GetR(), 0xF8);
    EXPECT_LT(half.GetG(), 0x80);
    pLayer->Draw(&m_Device, Vector2(20, 0), 5.0f);
    EXPECT_EQ(Pixel565(m_Device, 20, 0), To565(RED));
    delete pLayer;
}

// Red covers (100, 100) to (103, 102) and green (102, 101) to (105, 103). The overlap shows who is
// on top, and the remaining green pixels show that the lower layer was drawn at all.
TEST_F(SpriteTest, LayerZeroIsOnTopAndHitFirst)
{
    SpriteAction action;
    action.SetCache(&m_Cache);
    action.AddLayer(StillLayer("red.bmp", 0, 0));   // layer 0: top
    action.AddLayer(nullptr);                       // absent: skipped everywhere
    action.AddLayer(StillLayer("green.bmp", 2, 1)); // layer 2: below, overlapping
    action.Draw(&m_Device, Vector2(100, 100), 0.0f);
    EXPECT_EQ(Pixel565(m_Device, 103, 101), To565(RED)) << "both layers here: layer 0 on top";
    EXPECT_EQ(Pixel565(m_Device, 105, 103), To565(GREEN));
    EXPECT_EQ(Pixel565(m_Device, 104, 101), To565(GREEN));
    EXPECT_EQ(Pixel565(m_Device, 106, 100), To565(GREY));

    const Vector2 pos(100, 100);
    EXPECT_EQ(action.HitTest(Vector2(103, 101), pos, 0.0f, HITTEST_BOUNDS), 0) << "on both layers";
    // The result is the index in the list, so the layer after the absent one answers 2, not 1.
    EXPECT_EQ(action.HitTest(Vector2(105, 103), pos, 0.0f, HITTEST_BOUNDS), 2);
    EXPECT_EQ(action.HitTest(Vector2(99, 100), pos, 0.0f, HITTEST_BOUNDS), -1);
    EXPECT_EQ(action.GetLayer(1), nullptr);
    EXPECT_EQ(action.GetLayer(3), nullptr);
    EXPECT_EQ(action.GetLayer(-1), nullptr);

    Rect bounds;
    // Bounds are relative to the action and do not include the drawing position. They join (0,
    // 0)-(3, 2) with (2, 1)-(5, 3), both inclusive, into (0, 0)-(5, 3).
    ASSERT_EQ(action.GetBounds(&bounds, 0.0f), 1);
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.right, 5);
    EXPECT_EQ(bounds.bottom, 3);

    SpriteAction none;
    // The rectangle is filled beforehand to show that a failing GetBounds resets it and does not
    // leave old values behind.
    bounds = Rect(1, 2, 3, 4);
    EXPECT_EQ(none.GetBounds(&bounds, 0.0f), 0);
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.right, 0);
    EXPECT_EQ(none.HitTest(Vector2(0, 0), pos, 0.0f, HITTEST_BOUNDS), -1);
}

// The offset is rounded before the size is added: -2.5 becomes -3 and 3.5 becomes 4. With a size
// of 4 x 3 and inclusive edges, right is -3 + 4 - 1 = 0 and bottom is 4 + 3 - 1 = 6.
TEST_F(SpriteTest, LayerBoundsRoundTheOffset)
{
    SpriteLayer* pLayer = StillLayer("red.bmp", -2.5f, 3.5f);
    Rect r;
    ASSERT_EQ(pLayer->GetBounds(&r, 0.0f), 1);
    EXPECT_EQ(r.left, -3);
    EXPECT_EQ(r.top, 4);
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(r.bottom, 6);
    delete pLayer;
}

TEST_F(SpriteTest, HitTestModes)
{
    // keyed.bmp: blue with a black (key) left column.
    SpritePicture* pKeyed = Picture("keyed.bmp");
    pKeyed->SetKey(Color(0u), 1);
    SpritePicture* pPlain = Picture("red.bmp");
    struct Case
    {
        SpritePicture* pPicture;
        float x;
        float y;
        int nMode;
        int bHit;
    };
    // Points are rounded like positions before they are tested. In a picture 4 wide, 3.4 becomes 3
    // and hits, 3.5 becomes 4 and misses, -0.4 becomes 0 and hits, -0.5 becomes -1 and misses. The
    // mode values 3 and -1 are not known modes and hit nothing, even on a solid pixel.
    const Case cases[] = {
        {pPlain, 0, 0, HITTEST_AUTO, 1},           {pPlain, 3.4f, 2.4f, HITTEST_AUTO, 1},
        {pPlain, 3.5f, 0, HITTEST_AUTO, 0},         {pPlain, -0.5f, 0, HITTEST_BOUNDS, 0},
        {pPlain, -0.4f, 0, HITTEST_BOUNDS, 1},      {pPlain, 1, 1, 3, 0},
        {pKeyed, 0, 1, HITTEST_BOUNDS, 1},          {pKeyed, 0, 1, HITTEST_BOUNDS_AND_KEY, 0},
        {pKeyed, 1, 1, HITTEST_BOUNDS_AND_KEY, 1},  {pKeyed, 4, 1, HITTEST_BOUNDS_AND_KEY, 0},
        // A keyed picture without an alpha map is tested by its key in mode 0.
        {pKeyed, 0, 1, HITTEST_AUTO, 0},            {pKeyed, 2, 1, HITTEST_AUTO, 1},
        {pKeyed, 2, 1, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pPicture->HitTest(Vector2(c.x, c.y), c.nMode), c.bHit)
            << (c.pPicture == pKeyed ? "keyed" : "plain") << " (" << c.x << ", " << c.y << ") mode " << c.nMode;

    // An alpha map decides in mode 0: a transparent pixel is missed, also on
    // a picture that is not keyed; the key is still compared.
    Surface* pSurface = pPlain->GetSurface();
    // The other pixels must start out as not transparent, since (2, 0) is still hit afterwards.
    // The map has one entry per pixel, row by row.
    ASSERT_EQ(pSurface->CreateAlphaMap(), 1);
    pSurface->GetAlphaMap()[1] = 0; // (1, 0)
    EXPECT_EQ(pPlain->HitTest(Vector2(1, 0), HITTEST_AUTO), 0);
    EXPECT_EQ(pPlain->HitTest(Vector2(2, 0), HITTEST_AUTO), 1);
    EXPECT_EQ(pPlain->HitTest(Vector2(1, 0), HITTEST_BOUNDS), 1);

    // Pixels are read back through RGB565: a key matches only when it survives
    // that (blue 0x0000FF comes back as 0x0000F8).
    pKeyed->SetKey(Color(0x0000FFu), 1);
    EXPECT_EQ(pKeyed->HitTest(Vector2(2, 1), HITTEST_BOUNDS_AND_KEY), 1);
    pKeyed->SetKey(Color(0x0000F8u), 1);
    EXPECT_EQ(pKeyed->HitTest(Vector2(2, 1), HITTEST_BOUNDS_AND_KEY), 0);
    // The key is compared also when the picture is not keyed.
    pKeyed->SetKey(Color(0x0000F8u), 0);
    EXPECT_EQ(pKeyed->HitTest(Vector2(2, 1), HITTEST_BOUNDS_AND_KEY), 0);
    // Puts the black key back, as the checks below need the left column to be transparent again.
    pKeyed->SetKey(Color(0u), 1);

    // With a sub-rectangle the pixel is read at the rectangle's place.
    pKeyed->SetRect(Rect(0, 0, 1, 2));
    EXPECT_EQ(pKeyed->HitTest(Vector2(0, 0), HITTEST_BOUNDS_AND_KEY), 0);
    // Column 1 is blue and therefore hit. Column 2 lies inside the image but outside the two
    // columns of the rectangle, so even the plain bounds test misses it.
    EXPECT_EQ(pKeyed->HitTest(Vector2(1, 0), HITTEST_BOUNDS_AND_KEY), 1);
    EXPECT_EQ(pKeyed->HitTest(Vector2(2, 0), HITTEST_BOUNDS), 0);
    delete pKeyed;
    delete pPlain;

    // A picture that never loaded anything has no surface. It must survive both calls: it is not
    // hit, and drawing it still returns 1.
    SpritePicture unloaded;
    EXPECT_EQ(unloaded.HitTest(Vector2(0, 0), HITTEST_BOUNDS), 0);
    EXPECT_EQ(unloaded.Draw(&m_Device, Vector2(0, 0), 0, 0.0f), 1);
}

// A missing file is not a load error: LoadBitmap returns 1, as Picture checks, and leaves an empty
// surface in place. Such a picture has size 0, so no point can lie inside it.
TEST_F(SpriteTest, MissingImageDrawsNothingAndIsNeverHit)
{
    SpritePicture* pPicture = Picture("no_such_image.bmp");
    ASSERT_NE(pPicture->GetSurface(), nullptr);
    EXPECT_EQ(pPicture->GetSurface()->IsEmpty(), 1);
    pPicture->Draw(&m_Device, Vector2(0, 0), 0, 0.0f);
    EXPECT_EQ(Pixel565(m_Device, 0, 0), To565(GREY));
    EXPECT_EQ(pPicture->HitTest(Vector2(0, 0), HITTEST_BOUNDS), 0);
    EXPECT_EQ(pPicture->GetWidth(), 0);
    delete pPicture;
}

TEST_F(SpriteTest, PicturesWithoutACacheCannotLoad)
{
    // The failed load must leave no surface behind, because the same picture is loaded
    // successfully further down.
    SpritePicture picture;
    EXPECT_EQ(picture.LoadBitmap("red.bmp"), 0);
    EXPECT_EQ(picture.GetSurface(), nullptr);
    EXPECT_EQ(picture.SetCache(nullptr), 0);
    EXPECT_EQ(picture.SetCache(&m_Cache), 1);
    ImageCache other;
    // A second cache is ignored but still answered with 1; only a null cache gives 0. The return
    // value therefore does not tell whether the cache was taken, and the counts below show which
    // one holds the image.
    EXPECT_EQ(picture.SetCache(&other), 1);
    EXPECT_EQ(picture.GetCache(), &m_Cache) << "the first cache stays";
    EXPECT_EQ(picture.LoadBitmap("red.bmp"), 1);
    EXPECT_EQ(m_Cache.GetCount(), 1);
    EXPECT_EQ(other.GetCount(), 0);

    // The cache reaches pictures added below a sprite before or after it is set.
    SpriteCollection collection;
    Sprite* pSprite = new Sprite;
    SpriteAction* pAction = new SpriteAction;
    SpriteLayer* pLayer = new SpriteLayer;
    SpritePicture* pLate = new SpritePicture;
    pLayer->AddPictureKey(pLate, 0.0f);
    pAction->AddLayer(pLayer);
    pSprite->AddAction("A", pAction);
    collection.AddSprite(pSprite);
    // The whole tree is built before the cache is set, so the call has to pass it down through
    // sprite, action and layer to the picture. The load that follows would return 0 otherwise.
    EXPECT_EQ(collection.SetCache(&m_Cache), 1);
    EXPECT_EQ(pLate->GetCache(), &m_Cache);
    EXPECT_EQ(pLate->LoadBitmap("green.bmp"), 1);
}

// The name asked for is put in upper case, the stored names are not. Asking for "Button" therefore
// skips the stored "Button" at 0 and finds "BUTTON" at 2.
TEST(SpriteNameTest, CollectionFindsUpperCaseNamesLinearly)
{
    SpriteCollection collection;
    const char* names[] = {"Button", nullptr, "BUTTON", "EGG", "EGG", "icon"};
    std::vector<Sprite*> sprites;
    for (const char* pszName : names)
    {
        Sprite* pSprite = nullptr;
        if (pszName)
        {
            pSprite = new Sprite;
            pSprite->SetName(pszName);
        }
        // Null entries are recorded as well, which keeps the positions in this list equal to the
        // indices in the collection.
        sprites.push_back(pSprite);
        collection.AddSprite(pSprite);
    }
    struct Case
    {
        const char* pszName;
        int nIndex;
    };
    const Case cases[] = {
        {"button", 2}, {"Button", 2}, {"BUTTON", 2}, // stored "Button" is never found
        {"egg", 3},                                  // the first of two wins
        {"icon", -1},  {"ICON", -1},                 // stored in lower case
        {"", -1},      {"BUTTONS", -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(collection.IndexOf(c.pszName), c.nIndex) << c.pszName;
        EXPECT_EQ(collection.FindSprite(c.pszName), c.nIndex < 0 ? nullptr : sprites[c.nIndex]) << c.pszName;
    }
    // The null entry counts as a sprite and keeps its index, so GetSprite returns null both for it
    // and for an index out of range.
    EXPECT_EQ(collection.GetSpriteCount(), 6);
    EXPECT_EQ(collection.GetSprite(1), nullptr);
    EXPECT_EQ(collection.GetSprite(6), nullptr);
    EXPECT_EQ(collection.GetSprite(-1), nullptr);
}

// The sprite keeps two orders: actions are numbered as they were added, while the search needs the
// names sorted. A change to AddAction has to keep both in step.
TEST(SpriteNameTest, ActionsAreFoundByBinarySearchWithoutRegardToCase)
{
    // Added out of order, in mixed case, so that the index must be kept sorted.
    const char* names[] = {"walk", "Idle", "JUMP", "die", "Run", "attack", "zz", "Aa", "b", "MIDDLE",
                           "fall", "Hit",  "x",    "Yawn", "c1", "C2",     "spin", "Roll", "a", "zzz"};
    Sprite sprite;
    std::vector<SpriteAction*> actions;
    for (const char* pszName : names)
    {
        SpriteAction* pAction = new SpriteAction;
        actions.push_back(pAction);
        ASSERT_EQ(sprite.AddAction(pszName, pAction), 1) << pszName;
    }
    ASSERT_EQ(sprite.GetActionCount(), 20);
    for (size_t i = 0; i < actions.size(); ++i)
    {
        String strName(names[i]);
        String strLower(names[i]);
        strLower.MakeLower();
        EXPECT_EQ(sprite.FindAction(strName), actions[i]) << names[i];
        EXPECT_EQ(sprite.FindAction(strName.GetUpper()), actions[i]) << names[i];
        EXPECT_EQ(sprite.FindAction(strLower), actions[i]) << names[i];
        EXPECT_EQ(sprite.GetAction(static_cast<int>(i)), actions[i]) << "index follows the order added";
        // Names are kept in upper case whatever case they were added in, which lets the search
        // compare them directly.
        EXPECT_EQ(sprite.GetActionName(static_cast<int>(i)), strName.GetUpper());
    }
    // These would sort before the first name ("", "0"), after the last ("ZZZZ", "{") or between
    // two neighbours ("AB", "b1"). "MIDDLES" and "WALKS" extend stored names, so comparing only a
    // prefix would find them wrongly.
    const char* missing[] = {"", "0", "AB", "MIDDLES", "ZZZZ", "{", "WALKS", "b1"};
    for (const char* pszName : missing)
        EXPECT_EQ(sprite.FindAction(pszName), nullptr) << pszName;

    // A name that differs only in case is a duplicate. The refused action still belongs to the
    // caller, and the count stays at 20.
    SpriteAction* pSecond = new SpriteAction;
    EXPECT_EQ(sprite.AddAction("IDLE", pSecond), 0) << "Idle is there already";
    delete pSecond; // refused: not taken
    EXPECT_EQ(sprite.GetActionCount(), 20);
    EXPECT_EQ(sprite.GetAction(20), nullptr);
    EXPECT_EQ(sprite.GetAction(-1), nullptr);
    // Index 99 does not exist, so the call returns 0 even though no device is given.
    EXPECT_EQ(sprite.DrawAction(nullptr, 99, Vector2(0, 0), 0.0f), 0);

    sprite.Clear();
    EXPECT_EQ(sprite.GetActionCount(), 0);
    EXPECT_EQ(sprite.FindAction("walk"), nullptr);
}

TEST(SpriteLengthTest, ActionLengthIsItsLongestTrack)
{
    SpriteAction action;
    EXPECT_FLOAT_EQ(action.GetLength(), 0.0f);
    SpriteLayer* pA = new SpriteLayer;
    pA->AddPictureKey(new SpritePicture, 0.0f);
    pA->AddPictureKey(new SpritePicture, 1.5f);
    SpriteLayer* pB = new SpriteLayer;
    pB->AddOffsetKey(Off(0, 0), 0.0f);
    pB->AddValueKey(Val(1.0f), 2.25f);
    action.AddLayer(pA);
    action.AddLayer(nullptr);
    action.AddLayer(pB);
    EXPECT_FLOAT_EQ(pB->GetLength(), 2.25f);
    EXPECT_FLOAT_EQ(action.GetLength(), 2.25f);
}

}
