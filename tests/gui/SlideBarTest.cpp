#include <gtest/gtest.h>

#include "tests/gui/GuiTestUtil.h"
#include "tests/gui/ScrollTestUtil.h"
#include "engine/graphics/Rv2D.h"
#include "engine/graphics/SpriteCollection.h"
#include "gui/GuiResources.h"
#include "gui/SlideBar.h"

using scrolltest::Bench;
using scrolltest::Event;

namespace
{
// Records which skin RenderContent chose, without drawing.
class SkinProbe : public SlideBar
{
public:
    int DrawImage(Rv2D*, Sprite* pSkin, int left, int top, int right, int bottom, float fTime, int bInside) override
    {
        m_pDrawn = pSkin;
        m_aArgs[0] = left;
        m_aArgs[1] = top;
        m_aArgs[2] = right;
        m_aArgs[3] = bottom;
        m_fTime = fTime;
        m_bInside = bInside;
        return 1;
    }
    Sprite* m_pDrawn = nullptr;
    int m_aArgs[4] = {};
    float m_fTime = -1.0f;
    int m_bInside = 0;
};

struct SlideBarBench : public ::testing::Test
{
    Bench bench;
    SlideBar* pBar = new SlideBar;
    void SetUp() override
    {
        pBar->m_nID = 7;
        pBar->SetPosition(Vector2(40.0f, 30.0f));
        pBar->SetSize(Vector2(100.0f, 12.0f));
        bench.m_root.AddChild(pBar);
    }
    std::vector<Event> BarEvents() const
    {
        std::vector<Event> v;
        for (const Event& e : bench.m_root.m_events)
            if (e.nID == 7)
                v.push_back(e);
        return v;
    }
};
} // namespace

// A press reaches the listener twice as code 1, at the point of the last
// event read in the frame (down, then move, then up).
TEST_F(SlideBarBench, PressIsReportedTwiceAtTheLastEventsPoint)
{
    struct Case
    {
        bool bMove;
        int x, y;
        int mx, my;
    };
    const Case cases[] = {{false, 41, 31, 0, 0}, {true, 50, 35, 90, 40}, {false, 140, 42, 0, 0}};
    for (const Case& c : cases)
    {
        bench.m_root.m_events.clear();
        pBar->m_bMouseOver = 0;
        bench.Down(c.x, c.y);
        if (c.bMove)
            bench.Move(c.mx, c.my);
        EXPECT_EQ(bench.Frame(), 1);
        const int px = c.bMove ? c.mx : c.x;
        const int py = c.bMove ? c.my : c.y;
        std::vector<Event> expected = {{7, EVENT_MOUSEENTER, px, py}};
        if (c.bMove)
            expected.push_back({7, EVENT_MOUSEMOVE, px, py});
        expected.push_back({7, EVENT_LBUTTONDOWN, px, py});
        expected.push_back({7, EVENT_LBUTTONDOWN, px, py});
        EXPECT_EQ(BarEvents(), expected) << c.x << "," << c.y;
    }
}

// Only a press takes the action; moves and releases pass on, and a press
// outside the bar is not reported.
TEST_F(SlideBarBench, OnlyAPressInsideTakesTheAction)
{
    bench.Move(60, 35);
    EXPECT_EQ(bench.Frame(), 0);
    bench.Up(60, 35);
    EXPECT_EQ(bench.Frame(), 0);
    bench.Down(39, 35);
    EXPECT_EQ(bench.Frame(), 0);
    const std::vector<Event> expected = {
        {7, EVENT_MOUSEENTER, 60, 35}, {7, EVENT_MOUSEMOVE, 60, 35}, {7, EVENT_LBUTTONUP, 60, 35},
        {7, EVENT_MOUSELEAVE, 39, 35}};
    EXPECT_EQ(BarEvents(), expected);
}

// A drag across the bar: the press is reported twice where it happened, the
// moves and the release as any window reports them, and leaving it once.
TEST_F(SlideBarBench, DragAcrossTheBarReportsEachStep)
{
    struct Step
    {
        int nKind; // 0 down, 1 move, 2 up
        int x, y;
        int bTaken;
    };
    const Step steps[] = {{0, 50, 35, 1}, {1, 80, 36, 0}, {1, 139, 41, 0}, {1, 160, 41, 0}, {2, 160, 41, 0}};
    for (const Step& s : steps)
    {
        if (s.nKind == 0)
            bench.Down(s.x, s.y);
        else if (s.nKind == 1)
            bench.Move(s.x, s.y);
        else
            bench.Up(s.x, s.y);
        EXPECT_EQ(bench.Frame(), s.bTaken) << s.x;
    }
    const std::vector<Event> expected = {
        {7, EVENT_MOUSEENTER, 50, 35},  {7, EVENT_LBUTTONDOWN, 50, 35}, {7, EVENT_LBUTTONDOWN, 50, 35},
        {7, EVENT_MOUSEMOVE, 80, 36},   {7, EVENT_MOUSEMOVE, 139, 41},  {7, EVENT_MOUSELEAVE, 160, 41},
    };
    EXPECT_EQ(BarEvents(), expected);
}

TEST_F(SlideBarBench, DisabledBarSwallowsThePressSilently)
{
    pBar->SetEnabled(0);
    bench.Down(60, 35);
    EXPECT_EQ(bench.Frame(), 1);
    EXPECT_TRUE(BarEvents().empty());
}

TEST_F(SlideBarBench, ActionTakenEarlierLeavesTheBarAlone)
{
    int bAccept = 1;
    bench.Down(60, 35);
    pBar->Process(0.5f, &bench.m_input, &bAccept, Vector2(0.0f, 0.0f));
    EXPECT_TRUE(BarEvents().empty());
    EXPECT_FLOAT_EQ(pBar->m_fAnimTime, 0.5f);
}

// The skin: the normal one, the disabled one while disabled when there is
// one, and always at time 0 inside the bar's area.
TEST(SlideBarSkin, ChoosesTheSkinByState)
{
    Rv2D dev;
    ASSERT_EQ(dev.Create(0), 1);
    Sprite normal;
    Sprite disabled;
    SkinProbe bar;
    bar.SetSize(Vector2(80.0f, 10.0f));
    bar.m_fAnimTime = 3.0f;
    bar.SetNormalSkin(&normal);

    bar.RenderContent(&dev);
    EXPECT_EQ(bar.m_pDrawn, &normal);
    bar.SetEnabled(0);
    bar.m_pDrawn = nullptr;
    bar.RenderContent(&dev);
    // No disabled skin of its own: the framework's, else the normal one.
    Sprite* pFrameworkDisabled = GuiResources::GetSprites()->FindSprite("SLIDEBAR_001_D");
    EXPECT_EQ(bar.m_pDrawn, pFrameworkDisabled != nullptr ? pFrameworkDisabled : &normal);
    bar.SetDisabledSkin(&disabled);
    bar.RenderContent(&dev);
    EXPECT_EQ(bar.m_pDrawn, &disabled);
    EXPECT_EQ(bar.GetDisabledSkin(), &disabled);
    EXPECT_EQ(bar.GetNormalSkin(), &normal);
    EXPECT_FLOAT_EQ(bar.m_fTime, 0.0f);
    EXPECT_EQ(bar.m_aArgs[2], 80);
    EXPECT_EQ(bar.m_aArgs[3], 10);
    EXPECT_EQ(bar.m_bInside, 1);

    bar.SetVisible(0);
    bar.m_pDrawn = nullptr;
    bar.RenderContent(&dev);
    EXPECT_EQ(bar.m_pDrawn, nullptr);
    EXPECT_EQ(dev.IsStateStackEmpty(), 1);
}

namespace
{
int CountLit(Rv2D& dev, int x0, int y0, int w, int h)
{
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            n += dev.GetBackBuffer()->GetPixels()[y * 640 + x] != 0;
    return n;
}
} // namespace

// The generated framework skin covers the bar's area, drawn inside it.
TEST(SlideBarFrameworkSkin, FillsTheBarsArea)
{
    guitest::LoadFrameworkResources();
    ASSERT_NE(GuiResources::GetSprites()->FindSprite("SLIDEBAR_001_N"), nullptr);
    ASSERT_NE(GuiResources::GetSprites()->FindSprite("SLIDEBAR_001_D"), nullptr);
    Rv2D dev;
    ASSERT_EQ(dev.Create(0), 1);
    for (int bEnabled = 1; bEnabled >= 0; --bEnabled)
    {
        const Color black(0, 0, 0);
        dev.Clear(&black);
        SlideBar bar;
        bar.SetPosition(Vector2(100.0f, 100.0f));
        bar.SetSize(Vector2(120.0f, 16.0f));
        bar.SetEnabled(bEnabled);
        bar.Render(&dev);
        EXPECT_GT(CountLit(dev, 100, 100, 120, 16), 120 * 16 / 2) << "enabled " << bEnabled;
        EXPECT_EQ(CountLit(dev, 0, 0, 640, 100), 0);
        EXPECT_EQ(dev.IsStateStackEmpty(), 1);
    }
}
