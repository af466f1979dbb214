/*
 * Checks how a surface guards its pixels, alpha map and byte count, driving it through its own
 * calls with no device. Buffers are filled through raw pointers and read back by coordinate, so
 * the tests also fix the row-by-row layout. Failed or released surfaces must answer 0 rather than
 * keep old contents.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/graphics/Surface.h"

namespace
{
// Points outside a 3 x 2 surface. (3, 0) would give index 3, which is a real pixel of the next
// row, so checking the index alone would miss it; the INT values would overflow careless row
// arithmetic.
const int kOutside[][2] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {3, 2}, {INT_MIN, 0}, {0, INT_MAX}, {INT_MAX, INT_MIN}};

TEST(SurfacePixels, ReadsAndWritesStayInside)
{
    Surface s;
    ASSERT_EQ(s.Create(3, 2), 1);
    for (int i = 0; i < 6; ++i)
        s.GetPixels()[i] = static_cast<uint16_t>(0x1000 + i);
    ASSERT_EQ(s.CreateAlphaMap(), 1);
    // Index 5 is x 2, y 1, as 1 * 3 + 2 = 5; entries not written read 63.
    s.GetAlphaMap()[5] = 7;

    Color c;
    ASSERT_EQ(s.GetPixel(&c, 2, 1), 1);
    EXPECT_EQ(c, Color::From565(0x1005));
    EXPECT_EQ(s.GetAlpha(2, 1), 7);
    EXPECT_EQ(s.GetAlpha(0, 0), 63);
    for (const auto& p : kOutside)
    {
        SCOPED_TRACE(testing::Message() << p[0] << "," << p[1]);
        // A marker colour, to show that a refused read leaves the output untouched.
        Color out(0x123456);
        EXPECT_EQ(s.GetPixel(&out, p[0], p[1]), 0);
        EXPECT_EQ(out.GetValue(), 0x123456u);
        EXPECT_EQ(s.GetAlpha(p[0], p[1]), 0);
        const Color white(255, 255, 255);
        EXPECT_EQ(s.SetPixel(p[0], p[1], &white), 0);
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s.GetPixels()[i], 0x1000 + i);
}

TEST(SurfacePixels, EmptyAndMaplessSurfacesAnswerNothing)
{
    Surface empty;
    Color out(0x123456);
    EXPECT_EQ(empty.GetPixel(&out, 0, 0), 0);
    EXPECT_EQ(out.GetValue(), 0x123456u);
    EXPECT_EQ(empty.GetAlpha(0, 0), 0);
    EXPECT_EQ(empty.CreateAlphaMap(), 0);
    EXPECT_EQ(empty.HasAlpha(), 0);

    // Pixels without a map: alpha 0 everywhere, as a hit test expects.
    Surface s;
    ASSERT_EQ(s.Create(2, 2), 1);
    EXPECT_EQ(s.GetAlpha(1, 1), 0);
    ASSERT_EQ(s.CreateAlphaMap(), 1);
    ASSERT_EQ(s.CreateGC(), 1);
    EXPECT_EQ(s.Release(), 1);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.HasAlpha(), 0);
    EXPECT_EQ(s.GetAlphaMap(), nullptr);
    EXPECT_EQ(s.GetGC(), nullptr);
    EXPECT_EQ(s.GetAlpha(0, 0), 0);
    EXPECT_EQ(s.GetPixel(&out, 0, 0), 0);
}

TEST(SurfaceCreate, SizesOutOfRangeLeaveItEmpty)
{
    Surface s;
    for (const auto& wh : {std::make_pair(0, 1), std::make_pair(1, 0), std::make_pair(-4, 4),
                           std::make_pair(16385, 1), std::make_pair(INT_MAX, INT_MAX)})
    {
        // Starts each turn from a filled surface, so the refused size has something to clear.
        ASSERT_EQ(s.Create(5, 5), 1);
        EXPECT_EQ(s.Create(wh.first, wh.second), 0);
        EXPECT_TRUE(s.IsEmpty());
        EXPECT_EQ(s.GetWidth(), 0);
        EXPECT_EQ(s.GetHeight(), 0);
    }
    EXPECT_EQ(s.Create(16384, 1), 1);
}
} // namespace

namespace
{
// The memory report counts every surface's pixels, map and runs while it lives.
TEST(SurfaceBytes, LiveBytesFollowEverySurface)
{
    const long nBefore = DDrawSurface::GetLiveBytes();
    {
        Surface s;
        ASSERT_EQ(s.Create(40, 10), 1);
        // 400 pixels at two bytes each; the map then adds one byte a pixel.
        EXPECT_EQ(s.GetBytes(), 800);
        ASSERT_EQ(s.CreateAlphaMap(), 1);
        EXPECT_EQ(s.GetBytes(), 1200);
        ASSERT_NE(s.GetAlphaSpans(), nullptr);
        // The runs' size depends on their encoding, so no exact figure is required.
        EXPECT_GT(s.GetBytes(), 1200);
        EXPECT_EQ(DDrawSurface::GetLiveBytes() - nBefore, s.GetBytes());
        ASSERT_EQ(s.Create(5, 5), 1); // a new size drops the map
        EXPECT_EQ(DDrawSurface::GetLiveBytes() - nBefore, 50);
    }
    EXPECT_EQ(DDrawSurface::GetLiveBytes(), nBefore);
}
} // namespace
