#include <gtest/gtest.h>

#include "tests/gui/ScrollTestUtil.h"
#include "gui/ImageButton.h"
#include "gui/ScrollBar.h"
#include "gui/ScrollTrack.h"

using scrolltest::Bench;
using scrolltest::Event;

namespace
{
// The bar at (200, 100) with the default parts: up arrow y 0..20, track
// 20..120, thumb 10 high on the track, down arrow 120..140. The thumb's top
// travels 90 pixels.
struct ScrollBarBench : public ::testing::Test
{
    Bench bench;
    ScrollBar* pBar = new ScrollBar;
    static constexpr int kX = 200;
    static constexpr int kY = 100;
    static constexpr float kDt = 0.03f;

    void SetUp() override
    {
        pBar->m_nID = 9;
        pBar->SetPosition(Vector2(kX, kY));
        pBar->SetSize(Vector2(20.0f, 140.0f));
        bench.m_root.AddChild(pBar);
    }
    int ThumbY() const { return pBar->m_pThumb->m_nY; }
    // Frames with no pointer event, so that the first step is reported at once.
    void Idle() { bench.Frames(5, kDt); }
    int Frame() { return bench.Frame(kDt); }
    std::vector<Event> BarEvents(int nCode) const
    {
        std::vector<Event> v;
        for (const Event& e : bench.m_root.Codes(nCode))
            if (e.nID == 9)
                v.push_back(e);
        return v;
    }
    // Presses the thumb at its centre and moves the pointer to bar y.
    void DragTo(int y)
    {
        bench.Down(kX + 10, kY + ThumbY() + pBar->m_pThumb->m_nHeight / 2);
        Frame();
        bench.Move(kX + 10, kY + y);
        Frame();
    }
};

int ThumbFor(int nPosition, int nRange) { return 20 + nPosition * 90 / nRange; }
} // namespace

// Holding the down arrow raises the position by one on every frame up to
// the range; the listener hears of it on the first frame and then whenever
// more than 0.1 s have passed, also after the position stopped.
TEST_F(ScrollBarBench, HoldingTheDownArrowStepsEveryFrame)
{
    pBar->SetRange(40);
    Idle();
    bench.Down(kX + 10, kY + 130);
    std::vector<int> eventFrames;
    for (int nFrame = 1; nFrame <= 50; ++nFrame)
    {
        const size_t nBefore = BarEvents(EVENT_SCROLL_DOWN).size();
        EXPECT_EQ(Frame(), 1);
        if (BarEvents(EVENT_SCROLL_DOWN).size() > nBefore)
            eventFrames.push_back(nFrame);
        const int nExpected = nFrame < 40 ? nFrame : 40;
        ASSERT_EQ(pBar->GetPosition(), nExpected) << "frame " << nFrame;
        ASSERT_EQ(ThumbY(), ThumbFor(nExpected, 40));
    }
    EXPECT_EQ(ThumbY() + pBar->m_pThumb->m_nHeight, 120) << "the full range ends at the track's bottom";
    // 0.03 s frames: every fourth frame passes 0.1 s.
    EXPECT_EQ(eventFrames, (std::vector<int>{1, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 45, 49}));
    EXPECT_EQ(BarEvents(EVENT_SCROLL_DOWN)[0], (Event{9, EVENT_SCROLL_DOWN, kX + 10, kY + 130}));
    EXPECT_TRUE(BarEvents(EVENT_SCROLL_UP).empty());

    bench.Up(kX + 10, kY + 130);
    Frame();
    bench.Frames(5, kDt);
    EXPECT_EQ(pBar->GetPosition(), 40);
    EXPECT_EQ(pBar->m_bHolding, 0);
}

TEST_F(ScrollBarBench, HoldingTheUpArrowStepsDownToZero)
{
    pBar->SetRange(10);
    bench.Down(kX + 10, kY + 130);
    bench.Frames(10, kDt);
    bench.Up(kX + 10, kY + 130);
    Frame();
    ASSERT_EQ(pBar->GetPosition(), 10);

    bench.Down(kX + 10, kY + 5);
    for (int i = 1; i <= 14; ++i)
    {
        Frame();
        ASSERT_EQ(pBar->GetPosition(), i < 10 ? 10 - i : 0);
    }
    EXPECT_EQ(ThumbY(), 20);
    EXPECT_FALSE(BarEvents(EVENT_SCROLL_UP).empty());
}

// A press and its release within one frame (a quick click) make one step,
// on an arrow as on the track, and hold nothing afterwards.
TEST_F(ScrollBarBench, QuickClickStepsOnce)
{
    const struct
    {
        const char* pszWhere;
        int y;
        int nStep;
    } cases[] = {{"down arrow", 130, 1}, {"up arrow", 5, -1}, {"track below the thumb", 110, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszWhere);
        pBar->SetRange(40);
        bench.Down(kX + 10, kY + 130);
        bench.Frames(5, kDt);
        bench.Up(kX + 10, kY + 130);
        Frame();
        ASSERT_EQ(pBar->GetPosition(), 5);
        Idle();
        const size_t nReported = bench.m_root.m_events.size();
        bench.Down(kX + 10, kY + c.y).Up(kX + 10, kY + c.y);
        EXPECT_EQ(Frame(), 1);
        EXPECT_EQ(pBar->GetPosition(), 5 + c.nStep);
        EXPECT_GT(bench.m_root.m_events.size(), nReported);
        EXPECT_EQ(pBar->m_bHolding, 0);
        Idle();
        EXPECT_EQ(pBar->GetPosition(), 5 + c.nStep);
        // Back to the top for the next case.
        pBar->SetRange(0);
    }
}

TEST_F(ScrollBarBench, MovingOffAHeldArrowStopsTheSteps)
{
    pBar->SetRange(40);
    bench.Down(kX + 10, kY + 130);
    bench.Frames(3, kDt);
    ASSERT_EQ(pBar->GetPosition(), 3);
    bench.Move(kX + 60, kY + 130);
    Frame();
    bench.Frames(5, kDt);
    EXPECT_EQ(pBar->GetPosition(), 3);
    EXPECT_EQ(pBar->m_bHolding, 0);
}

// A release that another control took still ends the hold: the bar does not
// go on stepping with the button up.
TEST_F(ScrollBarBench, ReleaseTakenElsewhereEndsTheHold)
{
    pBar->SetRange(40);
    bench.Down(kX + 10, kY + 130);
    bench.Frames(3, kDt);
    int bAccept = 1;
    bench.Up(kX + 10, kY + 130);
    pBar->Process(kDt, &bench.m_input, &bAccept, Vector2(0.0f, 0.0f));
    bench.m_input.ClearFrame();
    const int nAfter = pBar->GetPosition();
    bench.Frames(5, kDt);
    EXPECT_EQ(pBar->GetPosition(), nAfter);
}

// A press on the track steps toward the pointer on every frame, without
// movement, until the thumb's rectangle reaches the pressed point.
TEST_F(ScrollBarBench, HeldTrackStepsUntilTheThumbReachesThePointer)
{
    struct Case
    {
        int nStart;
        int nPressY;
        int nEnd;
    };
    // Range 90: the thumb's top is at 20 + position; going down the thumb's
    // bottom edge reaches the point first, going up its top edge.
    const Case cases[] = {{0, 80, 50}, {90, 40, 20}, {30, 55, 30}, {0, 119, 89}};
    for (const Case& c : cases)
    {
        pBar->SetRange(90);
        pBar->m_nPosition = c.nStart;
        pBar->SetRange(90);
        bench.Down(kX + 10, kY + c.nPressY);
        bench.Frames(120, kDt);
        EXPECT_EQ(pBar->GetPosition(), c.nEnd) << "from " << c.nStart << " pressed at " << c.nPressY;
        bench.Up(kX + 10, kY + c.nPressY);
        Frame();
    }
}

// At the screen's corner the point (0, 0) of a frame without pointer events
// lies on the bar; it must not be taken for the pointer.
TEST(ScrollBarAtOrigin, FramesWithoutEventsKeepThePressedPoint)
{
    Bench bench;
    ScrollBar* pBar = new ScrollBar;
    pBar->SetSize(Vector2(20.0f, 140.0f));
    bench.m_root.AddChild(pBar);
    pBar->SetRange(90);
    bench.Down(10, 80);
    bench.Frames(120, 0.03f);
    EXPECT_EQ(pBar->GetPosition(), 50);

    bench.Up(10, 80);
    bench.Frame();
    bench.Down(10, pBar->m_pThumb->m_nY + 5);
    bench.Frame();
    bench.Move(10, 100);
    bench.Frame();
    EXPECT_EQ(pBar->GetPosition(), 75);
    bench.Frames(3);
    EXPECT_EQ(pBar->GetPosition(), 75) << "a held drag stays where it was left";
}

// The thumb's centre follows the pointer inside the track; the position is
// the thumb's distance from the track's top in steps, and the bottom gives
// the range exactly.
TEST_F(ScrollBarBench, DraggingTheThumbGivesExactPositions)
{
    struct Case
    {
        int nRange;
        int nPointerY;
        int nPosition;
        int nThumbY;
    };
    const Case cases[] = {
        {90, 60, 35, 55}, {90, 200, 90, 110}, {90, -50, 0, 20}, {90, 114, 89, 109}, {90, 115, 90, 110},
        {7, 60, 2, 55},   {7, 114, 6, 109},   {7, 115, 7, 110},  {1000, 70, 500, 65}, {1, 64, 0, 59},
        {1, 65, 0, 60}, {1, 115, 1, 110},
    };
    for (const Case& c : cases)
    {
        pBar->SetRange(c.nRange);
        pBar->m_nPosition = 0;
        pBar->SetRange(c.nRange);
        bench.m_root.m_events.clear();
        DragTo(c.nPointerY);
        EXPECT_EQ(pBar->GetPosition(), c.nPosition) << "range " << c.nRange << " pointer " << c.nPointerY;
        EXPECT_EQ(ThumbY(), c.nThumbY) << "range " << c.nRange << " pointer " << c.nPointerY;
        EXPECT_EQ(BarEvents(EVENT_SCROLL_DRAG).empty(), c.nPosition == 0);
        bench.Up(kX + 10, kY + c.nPointerY);
        Frame();
        EXPECT_EQ(pBar->m_bDragging, 0);
        EXPECT_EQ(pBar->GetPosition(), c.nPosition) << "the release keeps the position";
    }
}

// Measured from the track's own top, wherever the skin puts the track.
TEST_F(ScrollBarBench, DragMeasuresFromTheTracksTop)
{
    pBar->m_pTrack->SetPosition(Vector2(0.0f, 30.0f));
    pBar->m_pDownArrow->SetPosition(Vector2(0.0f, 130.0f));
    pBar->SetSize(Vector2(20.0f, 150.0f));
    pBar->SetRange(90);
    ASSERT_EQ(ThumbY(), 30);
    struct Case
    {
        int nPointerY;
        int nPosition;
    };
    const Case cases[] = {{35, 0}, {80, 45}, {124, 89}, {125, 90}, {10, 0}};
    for (const Case& c : cases)
    {
        DragTo(c.nPointerY);
        EXPECT_EQ(pBar->GetPosition(), c.nPosition) << "pointer " << c.nPointerY;
        EXPECT_GE(ThumbY(), 30);
        EXPECT_LE(ThumbY() + pBar->m_pThumb->m_nHeight, 130);
        bench.Up(kX + 10, kY + c.nPointerY);
        Frame();
    }
}

// No range, or a thumb that fills the track: nothing to divide by, so the
// drag and the steps leave the thumb at the top and the position at 0.
TEST_F(ScrollBarBench, DragWithoutRoomLeavesEverythingInPlace)
{
    struct Case
    {
        int nRange;
        int nThumbHeight;
    };
    const Case cases[] = {{0, 10}, {-5, 10}, {10, 100}, {10, 130}};
    for (const Case& c : cases)
    {
        pBar->SetRange(0);
        pBar->m_pThumb->SetSize(Vector2(20.0f, static_cast<float>(c.nThumbHeight)));
        pBar->SetRange(c.nRange);
        bench.m_root.m_events.clear();
        bench.Down(kX + 10, kY + 22);
        Frame();
        bench.Move(kX + 10, kY + 90);
        Frame();
        EXPECT_EQ(pBar->GetPosition(), 0) << c.nRange;
        EXPECT_EQ(ThumbY(), 20);
        EXPECT_TRUE(BarEvents(EVENT_SCROLL_DRAG).empty());
        bench.Up(kX + 10, kY + 90);
        Frame();
        bench.Down(kX + 10, kY + 130);
        bench.Frames(3, kDt);
        bench.Up(kX + 10, kY + 130);
        Frame();
        EXPECT_EQ(ThumbY(), 20);
        EXPECT_LE(pBar->GetPosition(), c.nRange > 0 ? c.nRange : 0);
    }
}

// The position stays inside the range and the thumb on the track.
TEST_F(ScrollBarBench, RangeChangesKeepThePositionAndThumbInside)
{
    struct Case
    {
        int nRange;
        int nPosition;
        int nThumbY;
    };
    pBar->SetRange(40);
    pBar->m_nPosition = 40;
    const Case steps[] = {{40, 40, 110}, {20, 20, 110}, {80, 20, 42}, {0, 0, 20}, {50, 0, 20}, {-3, 0, 20}};
    for (const Case& c : steps)
    {
        pBar->SetRange(c.nRange);
        EXPECT_EQ(pBar->GetPosition(), c.nPosition) << "range " << c.nRange;
        EXPECT_EQ(ThumbY(), c.nThumbY) << "range " << c.nRange;
        EXPECT_LE(ThumbY() + pBar->m_pThumb->m_nHeight, 120);
    }
}

TEST_F(ScrollBarBench, ResizingPlacesTheThumbForThePosition)
{
    pBar->SetRange(90);
    pBar->m_nPosition = 45;
    pBar->SetRange(90);
    pBar->SetSize(Vector2(20.0f, 140.0f));
    EXPECT_EQ(ThumbY(), 65);
    EXPECT_EQ(pBar->m_pThumb->m_nX, pBar->m_pTrack->m_nX);
}

TEST_F(ScrollBarBench, ThumbShowsOnlyWithSomethingToScroll)
{
    struct Case
    {
        int nRange;
        int bEnabled;
        int bThumbVisible;
    };
    const Case cases[] = {{0, 1, 0}, {5, 1, 1}, {5, 0, 0}, {1, 1, 1}, {0, 0, 0}};
    for (const Case& c : cases)
    {
        pBar->SetRange(c.nRange);
        pBar->SetEnabled(c.bEnabled);
        EXPECT_EQ(pBar->m_pThumb->m_bVisible, c.bThumbVisible) << c.nRange << " " << c.bEnabled;
    }
}

TEST(ScrollTrack, HitOnItsRectangleWithoutAnImage)
{
    ScrollTrack track;
    track.SetSize(Vector2(20.0f, 100.0f));
    EXPECT_EQ(track.IsInside(Vector2(0.0f, 0.0f)), 1);
    EXPECT_EQ(track.IsInside(Vector2(20.0f, 100.0f)), 1);
    EXPECT_EQ(track.IsInside(Vector2(21.0f, 50.0f)), 0);
}

// The pointer jumps from the released up arrow straight onto the down arrow,
// with no move between: the up arrow must not count as still under it.
TEST_F(ScrollBarBench, PressAfterAJumpStepsOnlyThePressedArrow)
{
    pBar->SetRange(40);
    bench.Down(kX + 10, kY + 5);
    Frame();
    bench.Up(kX + 10, kY + 5);
    Frame();
    ASSERT_EQ(pBar->m_pUpArrow->IsMouseOver(), 1);
    bench.Down(kX + 10, kY + 130);
    bench.Frames(6, kDt);
    EXPECT_EQ(pBar->GetPosition(), 6);
    EXPECT_EQ(pBar->m_pUpArrow->IsMouseOver(), 0);
}
