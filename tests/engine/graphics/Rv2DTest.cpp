/*
 * Draws small surfaces and rectangles into a 640 x 480 back buffer and reads the 16-bit pixels
 * back, to pin down clipping, origin, blending, stack and present behaviour. The Device fixture
 * supplies a created, blackened buffer and a source whose pixels name their own column. Row()
 * turns a buffer row into numbers that hold both the position and the source value, and Span()
 * builds the expected numbers, so one comparison shows a wrong place as well as a wrong source
 * column. The clip tests work on an Rv2D that was never created, while the present test goes
 * through a callback that records into globals.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/graphics/Rv2D.h"

namespace
{
const Color kBlack(0, 0, 0);
const Color kWhite(255, 255, 255);
const Color kNoKey(1, 2, 3);

struct Device : public ::testing::Test
{
    Rv2D dev;
    Surface src;
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests may use the back
        // buffer without checking it again.
        ASSERT_EQ(dev.Create(0), 1);
        dev.Clear(&kBlack);
        // A 30 x 4 source whose pixel value is its column + 1.
        ASSERT_EQ(src.Create(30, 4), 1);
        // Values run from 1 to 30, so no source pixel equals the cleared background 0 and Row()
        // can tell drawn from untouched.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 30; ++x)
                src.GetPixels()[y * 30 + x] = static_cast<uint16_t>(x + 1);
    }
    uint16_t At(int x, int y) { return dev.GetBackBuffer()->GetPixels()[y * 640 + x]; }
    // The columns of row y that were drawn (non-zero), as source values.
    std::vector<int> Row(int y)
    {
        std::vector<int> v;
        // Source column 0 drawn at x = 620 becomes 620 * 1000 + 1 = 620001. The factor leaves room
        // for source values up to 999.
        for (int x = 0; x < 640; ++x)
            if (At(x, y) != 0)
                v.push_back(x * 1000 + At(x, y));
        return v;
    }
};

// Expected result of Row() for n unscaled columns starting at x0, the first holding source value
// s0: Span(620, 20, 1) runs from 620001 to 639020.
std::vector<int> Span(int x0, int n, int s0)
{
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
        v.push_back((x0 + i) * 1000 + s0 + i);
    return v;
}

// The present callback takes no context argument, so it reports through these globals. A test that
// counts frames must reset the counter first.
int g_nPresented = 0;
const uint16_t* g_pLastFrame = nullptr;
int RecordPresent(const uint16_t* pPixels, int nWidth, int nHeight, int nPitch)
{
    ++g_nPresented;
    g_pLastFrame = pPixels;
    EXPECT_EQ(nWidth, 640);
    EXPECT_EQ(nHeight, 480);
    EXPECT_EQ(nPitch, 640);
    return 0; // a display that fails: Present still succeeds
}
} // namespace

TEST_F(Device, BackBufferIs640By480EitherWay)
{
    EXPECT_EQ(dev.GetBackBuffer()->GetWidth(), 640);
    Rv2D twice;
    ASSERT_EQ(twice.Create(1), 1);
    EXPECT_EQ(twice.GetBackBuffer()->GetWidth(), 640);
    EXPECT_EQ(twice.GetBackBuffer()->GetHeight(), 480);
    EXPECT_EQ(twice.IsDoubleSize(), 1);
}

TEST_F(Device, DefaultClipOnlyCutsAtTheBackBuffer)
{
    // Columns 620 to 639 are the last 20 of the buffer, so source columns 20 to 29 fall away.
    dev.DrawSurfaceRect(&src, 0, 0, 30, 1, 620, 0, 0, &kNoKey, 0, 1.0f);
    EXPECT_EQ(Row(0), Span(620, 20, 1));
    dev.Clear(&kBlack);
    dev.DrawSurfaceRect(&src, 0, 0, 30, 1, -5, 0, 0, &kNoKey, 0, 1.0f);
    EXPECT_EQ(Row(0), Span(0, 25, 6)); // starts at source column 5
}

TEST_F(Device, ClipCutsSourceAndDestinationAlike)
{
    dev.SetClip(10, Rv2D::CLIP_NONE, 20, Rv2D::CLIP_NONE);
    dev.DrawSurfaceRect(&src, 0, 0, 30, 1, 0, 0, 0, &kNoKey, 0, 1.0f);
    // The right edge is exclusive: clip 10 to 20 leaves ten columns, and the first shows source
    // column 10, value 11.
    EXPECT_EQ(Row(0), Span(10, 10, 11));
    // With an origin the clip stays in local coordinates.
    dev.Clear(&kBlack);
    // The origin's fraction is dropped: 100.9 counts as 100, so the clip's left edge 10 lands on
    // 110 rather than 111.
    dev.SetOrigin(Vector2(100.9f, 0.0f), 0);
    dev.DrawSurfaceRect(&src, 0, 0, 30, 1, 0, 0, 0, &kNoKey, 0, 1.0f);
    EXPECT_EQ(Row(0), Span(110, 10, 11));
}

TEST_F(Device, BlockWiderThanItsSourceIsNotStretched)
{
    // 50 columns asked for from a 30-column source at x = -5 and source x = -3.
    dev.DrawSurfaceRect(&src, -3, 0, 50, 1, 100, 0, 0, &kNoKey, 0, 1.0f);
    // Source columns -3 to -1 do not exist. Skipping them moves the destination along by three, so
    // column 0 lands on 103, and the block ends with the source's 30 columns.
    EXPECT_EQ(Row(0), Span(103, 30, 1));
    dev.Clear(&kBlack);
    dev.DrawSurfaceRect(&src, 0, 0, 50, 1, 0, 0, 0, &kNoKey, 1, 0.999f);
    EXPECT_EQ(Row(0), Span(0, 30, 1));
}

TEST_F(Device, DrawsNothingOutsideTheClipOrTheBuffer)
{
    struct Case
    {
        // Clip edges in the order SetClip() takes them, then the destination. The two extreme x
        // values lie within 48 of the int limits; adding the width of 30 to the larger one gives
        // 2147483630, which still fits.
        int l, t, r, b, x, y;
    } cases[] = {
        {10, Rv2D::CLIP_NONE, 20, Rv2D::CLIP_NONE, 30, 0}, // right of the clip
        {10, Rv2D::CLIP_NONE, 20, Rv2D::CLIP_NONE, -40, 0},
        {Rv2D::CLIP_NONE, 5, Rv2D::CLIP_NONE, 2, 0, 0},    // clip bottom above its top
        {Rv2D::CLIP_NONE, Rv2D::CLIP_NONE, Rv2D::CLIP_NONE, Rv2D::CLIP_NONE, 640, 0},
        {Rv2D::CLIP_NONE, Rv2D::CLIP_NONE, Rv2D::CLIP_NONE, Rv2D::CLIP_NONE, -30, 0},
        {Rv2D::CLIP_NONE, Rv2D::CLIP_NONE, Rv2D::CLIP_NONE, Rv2D::CLIP_NONE, 2147483600, 0},
        {Rv2D::CLIP_NONE, Rv2D::CLIP_NONE, Rv2D::CLIP_NONE, Rv2D::CLIP_NONE, -2147483600, 0},
    };
    for (const Case& c : cases)
    {
        dev.SetClip(c.l, c.t, c.r, c.b);
        // Being clipped away entirely counts as success, so both calls must return 1.
        EXPECT_EQ(dev.DrawSurfaceRect(&src, 0, 0, 30, 4, c.x, c.y, 0, &kNoKey, 0, 1.0f), 1);
        EXPECT_EQ(dev.FillRect(c.x, c.y, 30, 4, &kWhite), 1);
        for (int y = 0; y < 480; ++y)
            ASSERT_TRUE(Row(y).empty()) << c.x << " row " << y;
    }
}

TEST_F(Device, FillRectClippedAndMovedByTheOrigin)
{
    // Only the top and right edges are bounded. Right edge 8 plus origin 3 gives the limit x < 11
    // below, and local row 2 plus origin 1 gives y == 3.
    dev.SetClip(Rv2D::CLIP_NONE, 2, 8, Rv2D::CLIP_NONE);
    dev.Translate(Vector2(3.9f, 1.2f), 0);
    dev.FillRect(-10, 0, 100, 3, &kWhite); // local x -10..7, y 2..2 (clipped); origin (3, 1)
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(At(x, y), (y == 3 && x < 11) ? 0xFFFF : 0) << x << "," << y;
}

TEST(Rv2DClip, IntersectRules)
{
    Rv2D dev;
    const int N = Rv2D::CLIP_NONE;
    // Intersecting an open edge with CLIP_NONE leaves it open, while -65534 is taken as a real
    // bound. Between two bounds the tighter one stays: the larger for left, the smaller for right.
    dev.IntersectClipLeft(N);
    dev.IntersectClipRight(N);
    EXPECT_EQ(dev.GetClipLeft(), N);
    EXPECT_EQ(dev.GetClipRight(), N);
    dev.IntersectClipLeft(-65534);
    EXPECT_EQ(dev.GetClipLeft(), -65534);
    dev.IntersectClipLeft(5);
    dev.IntersectClipLeft(3);
    EXPECT_EQ(dev.GetClipLeft(), 5);
    dev.IntersectClipRight(50);
    dev.IntersectClipRight(60);
    EXPECT_EQ(dev.GetClipRight(), 50);
    dev.IntersectClipTop(-7);
    dev.IntersectClipBottom(-65534);
    EXPECT_EQ(dev.GetClipTop(), -7);
    EXPECT_EQ(dev.GetClipBottom(), -65534);
}

TEST(Rv2DClip, TranslateMovesBoundedEdgesWithTruncation)
{
    Rv2D dev;
    dev.SetClip(10, Rv2D::CLIP_NONE, 20, -3);
    // With 1 as second argument the bounded edges move against the origin, 10 - 5.7 and -3 - 2.5,
    // and the open ones stay open.
    EXPECT_FLOAT_EQ(dev.Translate(Vector2(5.7f, 2.5f), 1).x, 5.7f);
    EXPECT_EQ(dev.GetClipLeft(), 4);   // 4.3
    EXPECT_EQ(dev.GetClipRight(), 14); // 14.3
    EXPECT_EQ(dev.GetClipTop(), Rv2D::CLIP_NONE);
    EXPECT_EQ(dev.GetClipBottom(), -5); // -5.5 toward zero
    dev.SetOrigin(Vector2(0.0f, 0.0f), 1);
    // Going back does not restore the old edge 10, because each move truncates: the 0.3 lost on
    // the way out is missing here.
    EXPECT_EQ(dev.GetClipLeft(), 9); // 4 + 5.7 truncated
    EXPECT_FLOAT_EQ(dev.GetOrigin().x, 0.0f);
    dev.Translate(Vector2(3.0f, 0.0f), 0);
    EXPECT_EQ(dev.GetClipLeft(), 9);
}

TEST(Rv2DStack, PushPopAndPresentChecks)
{
    Rv2D dev;
    ASSERT_EQ(dev.Create(0), 1);
    // Popping an empty stack reports 0 and is otherwise harmless to the pushes that follow.
    EXPECT_EQ(dev.PopState(), 0);
    EXPECT_EQ(dev.PopOrigin(), 0);
    EXPECT_EQ(dev.PopClip(), 0);
    EXPECT_EQ(dev.IsStateStackEmpty(), 1);

    dev.SetClip(1, 2, 3, 4);
    dev.PushState();
    dev.Translate(Vector2(7, 8), 1);
    dev.ResetClip();
    for (int i = 0; i < 20; ++i) // deep nesting grows every stack alike
        dev.PushState();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(dev.PopState(), 1);
    g_nPresented = 0;
    dev.SetPresentFunc(RecordPresent);
    // Present() refuses while a push is unmatched, and the callback must not run then.
    EXPECT_EQ(dev.Present(), 0); // one push outstanding
    EXPECT_EQ(g_nPresented, 0);
    EXPECT_EQ(dev.PopState(), 1);
    EXPECT_EQ(dev.GetClipLeft(), 1);
    EXPECT_EQ(dev.GetClipBottom(), 4);
    EXPECT_FLOAT_EQ(dev.GetOrigin().x, 0.0f);
    EXPECT_EQ(dev.Present(), 1);
    EXPECT_EQ(g_nPresented, 1);
    // The callback receives the back buffer's own pixels, not a copy.
    EXPECT_EQ(g_pLastFrame, dev.GetBackBuffer()->GetPixels());

    // An origin pushed alone is also unbalanced.
    dev.PushOrigin();
    EXPECT_EQ(dev.Present(), 0);
    EXPECT_EQ(dev.PopState(), 0); // the origin pops, the clip stack is empty
    EXPECT_EQ(dev.IsStateStackEmpty(), 1);
    EXPECT_EQ(dev.Present(), 1);

    // Off-screen: no present function, nothing shown, still 1.
    dev.SetPresentFunc(nullptr);
    EXPECT_EQ(dev.Present(), 1);
    // The two balanced calls with a callback were counted; the one after it was removed was not.
    EXPECT_EQ(g_nPresented, 2);
}

TEST_F(Device, BlendModeTwoIsRefusedAndDrawsAsBlending)
{
    Surface one;
    one.Create(1, 1);
    one.GetPixels()[0] = 0xFFFF;
    dev.GetBackBuffer()->GetPixels()[0] = 0x0841; // 1, 2, 1
    EXPECT_EQ(dev.SetBlendMode(2), 0);
    dev.DrawSurface(&one, 0, 0, 0, &kNoKey, 1, 0.5f);
    const uint16_t blended = At(0, 0);
    // The result depends on what lies beneath, so the pixel is put back before each draw;
    // otherwise the second draw would blend over the first.
    dev.GetBackBuffer()->GetPixels()[0] = 0x0841;
    EXPECT_EQ(dev.SetBlendMode(0), 1);
    dev.DrawSurface(&one, 0, 0, 0, &kNoKey, 1, 0.5f);
    EXPECT_EQ(At(0, 0), blended);
    dev.GetBackBuffer()->GetPixels()[0] = 0x0841;
    EXPECT_EQ(dev.SetBlendMode(1), 1);
    dev.DrawSurface(&one, 0, 0, 0, &kNoKey, 1, 0.5f);
    EXPECT_NE(At(0, 0), blended);
}

TEST_F(Device, MagentaKeyDrawsNothing)
{
    const Color magenta(255, 0, 255);
    // None of the source values 1 to 30 is magenta, so it is the key colour itself that suppresses
    // the draw, not matching pixels.
    EXPECT_EQ(dev.DrawSurface(&src, 0, 0, 0, &magenta, 0, 1.0f), 1); // the GC reports every blit as done
    EXPECT_EQ(dev.DrawSurface(&src, 0, 0, 1, &magenta, 1, 0.5f), 1);
    EXPECT_TRUE(Row(0).empty());
}

TEST(Rv2DLife, WithoutBackBufferNothingIsDrawn)
{
    Rv2D dev; // never created
    Surface s;
    s.Create(4, 4);
    const Color white(255, 255, 255);
    // Drawing, filling, clearing and presenting without a buffer, or drawing a null surface, all
    // report 1.
    EXPECT_EQ(dev.DrawSurface(&s, 0, 0, 0, &white, 0, 1.0f), 1);
    EXPECT_EQ(dev.FillRect(0, 0, 4, 4, &white), 1);
    EXPECT_EQ(dev.Clear(&white), 1);
    EXPECT_EQ(dev.DrawSurface(nullptr, 0, 0, 0, &white, 0, 1.0f), 1);
    EXPECT_EQ(dev.Present(), 1);
    ASSERT_EQ(dev.Create(0), 1);
    EXPECT_EQ(dev.Destroy(), 1);
    // The surface object stays reachable after Destroy(); only its content is gone.
    EXPECT_TRUE(dev.GetBackBuffer()->IsEmpty());
}
