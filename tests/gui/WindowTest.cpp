// The window base: pointer events for given mouse input, hit areas,
// enabled/visible inheritance, listener resolution, the drawing chain and
// aligned text.

#include "tests/gui/GuiTestUtil.h"

#include <algorithm>

#include "engine/graphics/BitmapFont.h"
#include "gui/Window.h"

using namespace guitest;

namespace
{

// One frame of pointer input: which events are set, and where.
struct PointerFrame
{
    // The three flags can be set together, but they share one point. With all of them 0 the frame
    // carries no event and the point is unused.
    int bDown;
    int bMove;
    int bUp;
    int x;
    int y;
};

// The expected codes run over all frames of the case, in the order sent, and count only the window
// under test.
struct EventCase
{
    const char* pszName;
    std::vector<PointerFrame> frames;
    std::vector<int> expected;
};

class WindowEvents : public GuiBench
{
};

// Within a frame the order is enter, move, down, up, whatever order the input was set in. Hover is
// judged from the frame's point before buttons are reported, so a release outside yields a leave
// and no up. A frame without events leaves the hover state as it was.
TEST_F(WindowEvents, SequencesForMouseInput)
{
    // A 100 x 20 window at (10, 10): hit for x 10..110, y 10..30.
    const EventCase cases[] = {
        {"move in", {{0, 1, 0, 50, 20}}, {EVENT_MOUSEENTER, EVENT_MOUSEMOVE}},
        {"press and release in one frame", {{1, 0, 1, 50, 20}}, {EVENT_MOUSEENTER, EVENT_LBUTTONDOWN, EVENT_LBUTTONUP}},
        {"all three in one frame", {{1, 1, 1, 50, 20}},
         {EVENT_MOUSEENTER, EVENT_MOUSEMOVE, EVENT_LBUTTONDOWN, EVENT_LBUTTONUP}},
        {"enter once, leave once",
         {{0, 1, 0, 50, 20}, {0, 1, 0, 60, 20}, {0, 1, 0, 200, 20}, {0, 1, 0, 210, 20}},
         {EVENT_MOUSEENTER, EVENT_MOUSEMOVE, EVENT_MOUSEMOVE, EVENT_MOUSELEAVE}},
        {"frames without events change nothing", {{0, 1, 0, 50, 20}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
         {EVENT_MOUSEENTER, EVENT_MOUSEMOVE}},
        {"press outside sends nothing", {{1, 0, 0, 5, 20}}, {}},
        {"press in, release out", {{1, 0, 0, 50, 20}, {0, 0, 1, 300, 20}},
         {EVENT_MOUSEENTER, EVENT_LBUTTONDOWN, EVENT_MOUSELEAVE}},
        {"corner edges included", {{0, 1, 0, 10, 10}, {0, 1, 0, 110, 30}},
         {EVENT_MOUSEENTER, EVENT_MOUSEMOVE, EVENT_MOUSEMOVE}},
        {"one beyond the right edge", {{0, 1, 0, 111, 30}}, {}},
        {"one beyond the bottom edge", {{0, 1, 0, 110, 31}}, {}},
        {"one before the left edge", {{0, 1, 0, 9, 10}}, {}},
    };
    for (const EventCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Every case reuses id 7, so the previous window and its recorded events have to go first,
        // or they would mix into this case's codes.
        m_Root.RemoveAll();
        m_Root.Clear();
        Window* pWin = Add(new Window(), 7);
        pWin->SetPosition(Vector2(10.0f, 10.0f));
        pWin->SetSize(Vector2(100.0f, 20.0f));
        for (const PointerFrame& f : c.frames)
        {
            if (f.bDown)
                Down(f.x, f.y);
            if (f.bMove)
                Move(f.x, f.y);
            if (f.bUp)
                Up(f.x, f.y);
            // Runs even when no flag is set, since the cases with idle frames depend on such
            // frames being processed.
            EXPECT_EQ(Frame(), 0) << "a plain window never takes the action";
        }
        EXPECT_EQ(m_Root.Codes(7), c.expected);
    }
}

TEST_F(WindowEvents, EventsCarryThePointOfTheLastEventAndTheId)
{
    Window* pWin = Add(new Window(), 42);
    pWin->SetSize(Vector2(100.0f, 100.0f));
    // Down, then move, then up: the up's point wins.
    Down(1, 2);
    // Each call sets a different point, so the point in the recorded event shows which one was
    // used.
    Move(3, 4);
    Up(5, 6);
    Frame();
    const std::vector<EventRecord> downs = m_Root.WithCode(EVENT_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 2u); // the root's own and the window's
    EXPECT_EQ(downs[0].nID, 0);  // the root reports before its children
    EXPECT_EQ(downs[1].nID, 42);
    // The press was set at (1, 2), yet its event carries the point of the release: a frame has one
    // pointer position for all its events.
    EXPECT_EQ(downs[1].p1, 5);
    EXPECT_EQ(downs[1].p2, 6);
}

TEST_F(WindowEvents, OriginShiftsTheEventPoint)
{
    Window* pWin = new Window();
    pWin->m_nID = 3;
    pWin->SetPosition(Vector2(100.0f, 0.0f));
    pWin->SetSize(Vector2(10.0f, 10.0f));
    ASSERT_EQ(m_Root.AddChild(pWin), 1);
    Down(95, 5);
    int bAccept = 0;
    // Process is called directly to pass an origin of (10, 0). The press at x 95 becomes 105,
    // which lies within the window's 100 to 110; unshifted it would miss.
    m_Root.Process(0.0f, &m_Input, &bAccept, Vector2(10.0f, 0.0f));
    ASSERT_EQ(m_Root.Count(3, EVENT_LBUTTONDOWN), 1);
    // The root records its own press before the child's, so the last record is the window's.
    EXPECT_EQ(m_Root.WithCode(EVENT_LBUTTONDOWN).back().p1, 105);
}

TEST_F(WindowEvents, DisabledWindowSwallowsClicksOnItsAreaOnly)
{
    // The order of adding matters: the window added last is processed first, so the disabled one
    // gets the press before the one behind it.
    Window* pBehind = Add(new Window(), 1);
    Window* pDisabled = Add(new Window(), 2);
    pDisabled->SetSize(Vector2(50.0f, 50.0f));
    pDisabled->SetEnabled(0);

    Down(20, 20);
    EXPECT_EQ(Frame(), 1);
    EXPECT_TRUE(m_Root.Codes(1).empty()) << "processed after the disabled window: sees nothing";
    EXPECT_TRUE(m_Root.Codes(2).empty()) << "a disabled window sends nothing";

    // Outside the disabled window's 50 x 50 area the press passes through to the window behind.
    // Its enter event comes only now, because the swallowed press never reached it.
    Down(200, 200);
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(m_Root.Codes(1), (std::vector<int>{EVENT_MOUSEENTER, EVENT_LBUTTONDOWN}));

    // No pointer event: nothing to swallow.
    EXPECT_EQ(Frame(), 0);
    (void)pBehind;
}

TEST_F(WindowEvents, ClockAdvancesWhileVisibleEvenWhenDisabledOrAfterTheAction)
{
    Window* pHidden = Add(new Window(), 1);
    Window* pDisabled = Add(new Window(), 2);
    pHidden->SetVisible(0);
    pDisabled->SetEnabled(0);
    // Two steps of 0.25 add up to 0.5 exactly in binary, so the clocks can be compared with
    // EXPECT_EQ.
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_EQ(pHidden->m_fAnimTime, 0.0f);
    EXPECT_EQ(pDisabled->m_fAnimTime, 0.5f);

    // A window processed with the flag already set only advances its clock.
    int bAccept = 1;
    Move(5, 5);
    pDisabled->SetEnabled(1);
    // The window is enabled and the point lies on it, so only the flag passed in as 1 keeps it
    // from reporting the move or noting the hover.
    pDisabled->Process(0.5f, &m_Input, &bAccept, Vector2(0.0f, 0.0f));
    EXPECT_EQ(pDisabled->m_fAnimTime, 1.0f);
    EXPECT_TRUE(m_Root.Codes(2).empty());
    EXPECT_EQ(pDisabled->IsMouseOver(), 0);
}

TEST_F(WindowEvents, EnabledAndVisibleFollowTheParent)
{
    WindowContainerVZ* pBox = Add(new WindowContainerVZ(), 1);
    Window* pChild = new Window();
    ASSERT_EQ(pBox->AddChild(pChild), 1);
    EXPECT_EQ(pChild->IsEnabled(), 1);
    pBox->SetEnabled(0);
    EXPECT_EQ(pChild->IsEnabled(), 0);
    // Only the effective state follows the parent; the child's own flag is untouched, which is why
    // enabling the box again is enough to restore it.
    EXPECT_EQ(pChild->m_bEnabled, 1);
    pBox->SetEnabled(1);
    EXPECT_EQ(pChild->IsEnabled(), 1);
    // The root is two levels above the child, so the check has to climb the whole chain and not
    // stop at the direct parent.
    m_Root.SetVisible(0);
    EXPECT_EQ(pChild->IsVisible(), 0);
    m_Root.SetVisible(1);
    EXPECT_EQ(pChild->IsVisible(), 1);
}

TEST_F(WindowEvents, ListenerResolution)
{
    RecordingListener other;
    WindowContainerVZ* pBox = Add(new WindowContainerVZ(), 1);
    Window* pChild = new Window();
    pChild->m_nID = 2;
    pBox->AddChild(pChild);
    EXPECT_EQ(pChild->GetListener(), &m_Root);
    EXPECT_EQ(m_Root.GetListener(), &m_Root);
    // The nearest listener up the chain wins. The child resolves it on request and stores none of
    // its own, so a change on the box takes effect at once.
    pBox->SetListener(&other);
    EXPECT_EQ(pChild->GetListener(), &other);
    EXPECT_EQ(pChild->GetOwnListener(), nullptr);

    Move(1, 1);
    Frame();
    EXPECT_TRUE(m_Root.Codes(2).empty());
    EXPECT_EQ(other.Codes(2), (std::vector<int>{EVENT_MOUSEENTER, EVENT_MOUSEMOVE}));

    // A root window without a listener drops its events.
    Window lone;
    EXPECT_EQ(lone.GetListener(), nullptr);
    int bAccept = 0;
    Move(1, 1);
    // Without a listener the events are lost, but processing still succeeds and the hover state is
    // still kept.
    EXPECT_EQ(lone.Process(0.0f, &m_Input, &bAccept, Vector2(0.0f, 0.0f)), 1);
    EXPECT_EQ(lone.IsMouseOver(), 1);
}

TEST_F(WindowEvents, GeometryQueries)
{
    WindowContainerVZ* pBox = Add(new WindowContainerVZ(), 1);
    pBox->SetPosition(Vector2(100.5f, 100.9f));
    Window* pChild = new Window();
    pBox->AddChild(pChild);
    pChild->SetPosition(Vector2(-10.7f, 10.2f));
    pChild->SetSize(Vector2(100.0f, 20.0f));
    // Positions are cut toward zero: 100.5 gives 100, and -10.7 gives -10, not -11.
    EXPECT_EQ(pBox->m_nX, 100);
    EXPECT_EQ(pChild->m_nX, -10);

    Vector2 local;
    // The child's screen corner is the sum of the cut positions, (100 - 10, 100 + 10) = (90, 110),
    // so (95, 115) is local (5, 5).
    pChild->ScreenToLocal(local, Vector2(95.0f, 115.0f));
    EXPECT_EQ(local.x, 5.0f);
    EXPECT_EQ(local.y, 5.0f);
    Vector2 screen;
    pChild->LocalToScreen(screen, local);
    EXPECT_EQ(screen.x, 95.0f);
    EXPECT_EQ(screen.y, 115.0f);

    Rect r;
    // This rectangle is relative to the parent. Both edges belong to it, so a size of 100 spans
    // -10 to 90 and has a width of 101.
    pChild->GetRect(r);
    EXPECT_EQ(r.left, -10);
    EXPECT_EQ(r.right, 90);
    EXPECT_EQ(r.Width(), 101);
    // The far corner is (90 + 100, 110 + 20) and still counts as a hit; one pixel further right
    // does not.
    EXPECT_EQ(pChild->HitTest(Vector2(190.0f, 130.0f)), 1);
    EXPECT_EQ(pChild->HitTest(Vector2(191.0f, 130.0f)), 0);
    // Truncation toward zero: -0.5 is column 0.
    EXPECT_EQ(pChild->IsInside(Vector2(-0.5f, -0.5f)), 1);
    EXPECT_EQ(pChild->IsInside(Vector2(-1.0f, 0.0f)), 0);
}

// A window whose content step fails.
class FailingWindow : public Window
{
public:
    // Its own push and pop balance, so a state left on the stack afterwards could come only from
    // the surrounding Render.
    int RenderContent(Rv2D* pDevice) override
    {
        pDevice->PushState();
        pDevice->PopState();
        return 0;
    }
};

TEST_F(WindowEvents, FailedContentStillPopsTheState)
{
    FailingWindow* pWin = Add(new FailingWindow(), 1);
    pWin->SetPosition(Vector2(10.0f, 10.0f));
    // The failure is passed on to the caller, but the origin and clip set for the window must be
    // undone all the same.
    EXPECT_EQ(pWin->Render(&m_Device), 0);
    EXPECT_TRUE(m_Device.IsStateStackEmpty());
    EXPECT_EQ(m_Device.GetOrigin().x, 0.0f);
    EXPECT_EQ(m_Device.GetClipLeft(), Rv2D::CLIP_NONE);
    // The container ignores its children's results; the frame can be shown.
    EXPECT_EQ(Render(), 1);
    EXPECT_EQ(m_Device.Present(), 1);
}

TEST_F(WindowEvents, PreRenderClipsToTheWindow)
{
    Window win;
    win.SetPosition(Vector2(10.0f, 20.0f));
    win.SetSize(Vector2(100.0f, 20.0f));
    // Leaves a pushed state on the device, so each call needs a matching PostRender.
    win.PreRender(&m_Device);
    EXPECT_EQ(m_Device.GetOrigin().x, 10.0f);
    EXPECT_EQ(m_Device.GetOrigin().y, 20.0f);
    // The clip is in the window's own coordinates: it starts at 0 although the origin is at x 10.
    EXPECT_EQ(m_Device.GetClipLeft(), 0);
    EXPECT_EQ(m_Device.GetClipRight(), 100);
    EXPECT_EQ(m_Device.GetClipBottom(), 20);
    win.PostRender(&m_Device);
    EXPECT_TRUE(m_Device.IsStateStackEmpty());
}

// Text placement: DrawTextEx must put the text exactly where the font put it
// at the expected corner.
class AlignedText : public GuiBench
{
protected:
    void SetUp() override
    {
        // The base set-up comes first. A failed assertion here makes GoogleTest skip the test
        // body, which matters because a font without glyphs would leave both compared pictures
        // blank and equal.
        GuiBench::SetUp();
        LoadFrameworkResources();
        ASSERT_GT(GuiResources::GetFont(0)->GetTextWidth("Wide text"), 0) << "framework font missing";
    }
};

TEST_F(AlignedText, PlacesTextByTheFlags)
{
    BitmapFont* pFont = GuiResources::GetFont(0);
    const String text("Wide text");
    const int tw = pFont->GetTextWidth(text);
    const int th = pFont->GetTextHeight(text);
    struct Case
    {
        int nAlign;
        Rect rect;
        int x;
        int y;
    };
    const Rect r(20, 30, 219, 89); // 200 x 60
    // Edges are inclusive, so the width is (tw - 6) + 1 = tw - 5.
    const Rect narrow(20, 30, 20 + tw - 6, 89); // 5 narrower than the text
    // Opposite flags together centre the text on that axis, and no flags at all mean left and top.
    const Case cases[] = {
        {ALIGN_CENTER, r, 20 + (200 - tw) / 2, 30 + (60 - th) / 2},
        {ALIGN_LEFT | ALIGN_TOP, r, 20, 30},
        {ALIGN_RIGHT | ALIGN_TOP, r, 20 + 200 - tw, 30},
        {ALIGN_LEFT | ALIGN_BOTTOM, r, 20, 30 + 60 - th},
        {ALIGN_LEFT | ALIGN_TOP | ALIGN_BOTTOM, r, 20, 30 + (60 - th) / 2},
        {0, r, 20, 30},
        // -5 / 2 truncates toward zero: two to the left.
        {ALIGN_LEFT | ALIGN_RIGHT | ALIGN_TOP, narrow, 18, 30},
    };
    Window win;
    win.SetText(text);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nAlign);
        // The reference picture is drawn straight through the font on a second device. Comparing
        // all 640 x 480 pixels also catches anything drawn outside the text.
        Rv2D expected;
        ASSERT_EQ(expected.Create(0), 1);
        const Color black(0, 0, 0);
        const Color white(255, 255, 255);
        expected.Clear(&black);
        pFont->DrawText(&expected, c.x, c.y, text, &white, 1, 1.0f);
        ClearScreen();
        EXPECT_EQ(win.DrawTextEx(&m_Device, 0, nullptr, &c.nAlign, &c.rect), 1);
        const uint16_t* a = expected.GetBackBuffer()->GetPixels();
        const uint16_t* b = m_Device.GetBackBuffer()->GetPixels();
        EXPECT_TRUE(std::equal(a, a + 640 * 480, b));
    }
}

TEST_F(AlignedText, FontOutsideTheRangeFallsBackToFontZero)
{
    EXPECT_EQ(GuiResources::GetFont(4), nullptr);
    EXPECT_EQ(GuiResources::GetFont(-1), nullptr);
    Window win;
    win.SetSize(Vector2(200.0f, 40.0f));
    win.SetText("Abc");
    win.DrawTextEx(&m_Device, 0, nullptr, nullptr, nullptr);
    // A copy is needed, because the next clear and draw overwrite the same back buffer.
    std::vector<uint16_t> font0(m_Device.GetBackBuffer()->GetPixels(), m_Device.GetBackBuffer()->GetPixels() + 640 * 480);
    ClearScreen();
    win.DrawTextEx(&m_Device, 9, nullptr, nullptr, nullptr);
    EXPECT_TRUE(std::equal(font0.begin(), font0.end(), m_Device.GetBackBuffer()->GetPixels()));
    // Two blank screens would also compare equal, so at least one pixel has to be lit.
    EXPECT_NE(std::count(font0.begin(), font0.end(), 0), 640 * 480) << "something was drawn";
}

} // namespace
