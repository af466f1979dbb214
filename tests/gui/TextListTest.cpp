/*
 * Tests the scrolling, row picking, hover state and drawing of a TextList. The pointer tests put a
 * list of ten rows into a recording root, set one frame of input and then read both the list's
 * fields and the events that reached the root. The text tests render through a probe that stores
 * each requested line, so they need no glyphs. The skin and selection bar tests render into a
 * device's back buffer and read single pixels, indexed as y * 640 + x.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/gui/GuiTestUtil.h"
#include "tests/gui/ScrollTestUtil.h"
#include "engine/graphics/Rv2D.h"
#include "engine/graphics/SpriteCollection.h"
#include "gui/GuiResources.h"
#include "gui/TextList.h"

using scrolltest::Bench;
using scrolltest::Event;

namespace
{
struct Line
{
    std::string strText;
    int nFont;
    int nAlign;
    int left, top, right, bottom;
    // Comparing whole vectors of lines with EXPECT_EQ needs this; every field counts, so a shift
    // by one pixel fails.
    bool operator==(const Line& o) const
    {
        return strText == o.strText && nFont == o.nFont && nAlign == o.nAlign && left == o.left && top == o.top &&
               right == o.right && bottom == o.bottom;
    }
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the same namespace as Line.
std::ostream& operator<<(std::ostream& os, const Line& l)
{
    return os << "\"" << l.strText << "\" font " << l.nFont << " align " << l.nAlign << " (" << l.left << ", "
              << l.top << ")-(" << l.right << ", " << l.bottom << ")";
}

// Records the lines RenderContent asks for instead of drawing glyphs.
class LineProbe : public TextList
{
public:
    int DrawText(Rv2D*, const String& text, int nFont, const int* pAlign, const Rect* pRect) override
    {
        // The text is copied into a std::string, so the record outlives the String passed in.
        // Alignment and rectangle are dereferenced unchecked: the list has to pass both for each
        // row.
        m_lines.push_back(
            Line{text.GetBuffer(), nFont, *pAlign, pRect->left, pRect->top, pRect->right, pRect->bottom});
        return 1;
    }
    std::vector<Line> m_lines;
};

// Appends to the rows already there, so tests that want fewer rows clear the array first.
void Fill(TextList& list, int nRows)
{
    for (int i = 0; i < nRows; ++i)
        list.m_arrRows.Add(String(i, 10));
}

struct TextListBench : public ::testing::Test
{
    Bench bench;
    TextList* pList = new TextList;
    void SetUp() override
    {
        // The list's top is at screen y 20, which is why the tests write 20 + local y. Ten rows of
        // 15 make 150, more than the height of 100, so there is something to scroll.
        pList->m_nID = 3;
        pList->SetPosition(Vector2(50.0f, 20.0f));
        pList->SetSize(Vector2(120.0f, 100.0f));
        Fill(*pList, 10);
        bench.m_root.AddChild(pList);
    }
};
} // namespace

TEST(TextList, StartsWithoutHoverOrSelection)
{
    TextList list;
    EXPECT_EQ(list.m_nHoverRow, -1);
    EXPECT_EQ(list.m_nSelectedRow, -1);
    EXPECT_EQ(list.m_nRowHeight, 15);
    EXPECT_FLOAT_EQ(list.m_vScroll.y, 0.0f);
    EXPECT_EQ(list.GetRowCount(), 0);
}

TEST(TextList, ScrollUpNeverPassesTheTop)
{
    struct Case
    {
        float fFrom;
        int d;
        float fTo;
    };
    // A step that would pass the top is dropped whole, not shortened: -3 + 5 would be 2, so the
    // offset stays at -3. Landing exactly on 0 is allowed, as -5 + 5 shows.
    const Case cases[] = {{-3.0f, 5, -3.0f}, {-5.0f, 5, 0.0f}, {-20.0f, 5, -15.0f}, {0.0f, 1, 0.0f}};
    for (const Case& c : cases)
    {
        TextList list;
        list.m_vScroll.y = c.fFrom;
        list.ScrollUp(c.d);
        EXPECT_FLOAT_EQ(list.m_vScroll.y, c.fTo) << c.fFrom << " + " << c.d;
    }
}

// Height 100 with ten rows of 15: the rows' bottom may reach the inset
// area's bottom (94) but not rise above it, so -56 is the deepest offset.
TEST(TextList, ScrollDownStopsAtTheInsetBottom)
{
    TextList list;
    list.SetSize(Vector2(120.0f, 100.0f));
    Fill(list, 10);
    // Far more steps than fit: without the limit the offset would end at -100.
    for (int i = 0; i < 100; ++i)
        list.ScrollDown(1);
    EXPECT_FLOAT_EQ(list.m_vScroll.y, -56.0f);
    list.ScrollDown(7);
    EXPECT_FLOAT_EQ(list.m_vScroll.y, -56.0f);

    TextList few;
    few.SetSize(Vector2(120.0f, 100.0f));
    Fill(few, 3);
    // Three rows are 45 high and the inset area is 94, so even one step is refused.
    few.ScrollDown(1);
    EXPECT_FLOAT_EQ(few.m_vScroll.y, 0.0f) << "rows that fit do not scroll";

    // Resetting the scroll touches the offset only; hover and selection are row numbers and stay
    // valid.
    list.m_nHoverRow = 2;
    list.m_nSelectedRow = 4;
    list.ResetScroll();
    EXPECT_FLOAT_EQ(list.m_vScroll.y, 0.0f);
    EXPECT_EQ(list.m_nHoverRow, 2);
    EXPECT_EQ(list.m_nSelectedRow, 4);
}

// Row 0's band is local y 3..17; the frame above it is no row.
TEST_F(TextListBench, PressSelectsTheRowUnderThePointer)
{
    struct Case
    {
        float fScroll;
        int nLocalY;
        int nSelected;
    };
    // The expected row is (local y - 3 - scroll) / 15 in whole numbers: at scroll -56 and y 94
    // that is 147 / 15 = 9. At y 1 the difference is -2, which integer division would turn into
    // row 0, yet no row may be selected there.
    const Case cases[] = {
        {0.0f, 17, 0}, {0.0f, 18, 1}, {0.0f, 3, 0}, {0.0f, 1, -1}, {0.0f, 100, 6}, {-56.0f, 3, 3}, {-56.0f, 94, 9},
        {-20.0f, 17, 2},
    };
    for (const Case& c : cases)
    {
        // Cleared for each case, so that -1 afterwards means the press selected nothing and is not
        // left from the case before.
        pList->m_nSelectedRow = -1;
        pList->m_vScroll.y = c.fScroll;
        bench.m_root.m_events.clear();
        bench.Down(60, 20 + c.nLocalY);
        EXPECT_EQ(bench.Frame(), 1);
        EXPECT_EQ(pList->m_nSelectedRow, c.nSelected) << "scroll " << c.fScroll << " y " << c.nLocalY;
        // Reported also when no row is there.
        EXPECT_EQ(bench.m_root.Codes(EVENT_LIST_SELECT), (std::vector<Event>{{3, EVENT_LIST_SELECT, 60, 20 + c.nLocalY}}));
    }
}

TEST_F(TextListBench, PressBelowTheLastRowKeepsTheSelection)
{
    pList->m_arrRows.Clear();
    Fill(*pList, 2);
    pList->m_nSelectedRow = 1;
    // Local y 60 gives (60 - 3) / 15 = 3, past the two rows. The old selection stays, but the
    // listener is still told.
    bench.Down(60, 20 + 60);
    bench.Frame();
    EXPECT_EQ(pList->m_nSelectedRow, 1);
    EXPECT_EQ(bench.m_root.CountCode(EVENT_LIST_SELECT), 1);
}

TEST_F(TextListBench, MovesSetTheHoverRow)
{
    bench.Move(60, 20 + 40);
    // Unlike a plain window, the list takes the action on a mere move over it.
    EXPECT_EQ(bench.Frame(), 1);
    EXPECT_EQ(pList->m_nHoverRow, 2);
    EXPECT_EQ(bench.m_root.CountCode(EVENT_LIST_SELECT), 0);

    pList->m_arrRows.Clear();
    Fill(*pList, 3);
    bench.Move(60, 20 + 80);
    bench.Frame();
    EXPECT_EQ(pList->m_nHoverRow, -1) << "over the frame below the rows";

    // Set by hand so that the move outside has a hover row to clear.
    pList->m_nHoverRow = 1;
    bench.Move(10, 10);
    EXPECT_EQ(bench.Frame(), 0);
    EXPECT_EQ(pList->m_nHoverRow, -1) << "outside the list";
}

TEST_F(TextListBench, ZeroRowHeightSelectsNothing)
{
    pList->m_nRowHeight = 0;
    // Press and move share one frame, so both row lookups meet the zero height, which must not be
    // used as a divisor.
    bench.Down(60, 40).Move(60, 40);
    bench.Frame();
    EXPECT_EQ(pList->m_nSelectedRow, -1);
    EXPECT_EQ(pList->m_nHoverRow, -1);
}

// Each row is centred in its band, inset by 3 pixels, moved by the scroll
// offset; the font follows the enabled state.
TEST(TextListLines, RowsForGivenTextsAndWidths)
{
    struct Case
    {
        int nWidth;
        int nRowHeight;
        float fScroll;
        int bEnabled;
        std::vector<std::string> texts;
    };
    // The second case has a row wholly above the area (-22 to -2) and an empty text; both are
    // still requested. Width 6 leaves a text rectangle of width 0, and no rows must give no lines.
    const Case cases[] = {
        {120, 15, 0.0f, 1, {"Alpha", "Beta", "Gamma"}},
        {60, 20, -25.0f, 1, {"One", ""}},
        {6, 15, 0.0f, 0, {"Narrow"}},
        {200, 30, -7.0f, 0, {}},
    };
    Rv2D dev;
    ASSERT_EQ(dev.Create(0), 1);
    for (const Case& c : cases)
    {
        LineProbe list;
        list.SetSize(Vector2(static_cast<float>(c.nWidth), 100.0f));
        list.m_nRowHeight = c.nRowHeight;
        list.m_vScroll.y = c.fScroll;
        list.SetEnabled(c.bEnabled);
        for (const std::string& s : c.texts)
            list.m_arrRows.Add(s.c_str());
        list.Render(&dev);

        std::vector<Line> expected;
        for (size_t i = 0; i < c.texts.size(); ++i)
        {
            // For row 1 of height 20 at scroll -25 this is 3 + 20 - 25 = -2.
            const int top = static_cast<int>(3 + i * c.nRowHeight + c.fScroll);
            expected.push_back(Line{c.texts[i], c.bEnabled ? 0 : 2, 15, 3, top, 3 + c.nWidth - 6,
                                    top + c.nRowHeight});
        }
        EXPECT_EQ(list.m_lines, expected) << "width " << c.nWidth;
        EXPECT_EQ(dev.IsStateStackEmpty(), 1);
    }
}

// The selection bar lies on the selected row's band, moved by the scroll
// offset and clipped to the inset area.
TEST(TextListLines, SelectionBarFollowsTheScroll)
{
    Rv2D dev;
    ASSERT_EQ(dev.Create(0), 1);
    const Color black(0, 0, 0);
    dev.Clear(&black);
    TextList list;
    list.SetPosition(Vector2(20.0f, 10.0f));
    list.SetSize(Vector2(100.0f, 100.0f));
    Fill(list, 10);
    list.m_vScroll.y = -30.0f;
    list.m_nSelectedRow = 4; // band 3 + 60 - 30 = 33..47
    list.Render(&dev);
    const uint16_t* px = dev.GetBackBuffer()->GetPixels();
    // Takes list-local coordinates and adds the list's position (20, 10).
    auto at = [&](int x, int y) { return px[(10 + y) * 640 + 20 + x]; };
    const uint16_t green = 0x07E0;
    EXPECT_EQ(at(8, 33), green);
    EXPECT_EQ(at(8, 47), green);
    EXPECT_NE(at(8, 32), green);
    EXPECT_NE(at(8, 48), green);
    EXPECT_NE(at(1, 40), green) << "clipped to the inset area";
    EXPECT_EQ(at(3, 40), green);
}

// The generated list skin lies under the rows, and the selection bar over it.
TEST(TextListFrameworkSkin, DrawsTheListUnderItsRows)
{
    guitest::LoadFrameworkResources();
    ASSERT_NE(GuiResources::GetSprites()->FindSprite("LIST_001_N"), nullptr);
    ASSERT_NE(GuiResources::GetSprites()->FindSprite("LIST_001_D"), nullptr);
    Rv2D dev;
    ASSERT_EQ(dev.Create(0), 1);
    const Color black(0, 0, 0);
    dev.Clear(&black);
    TextList list;
    list.SetPosition(Vector2(200.0f, 100.0f));
    list.SetSize(Vector2(150.0f, 120.0f));
    Fill(list, 3);
    list.m_nSelectedRow = 1;
    list.Render(&dev);
    const uint16_t* px = dev.GetBackBuffer()->GetPixels();
    // Three rows end at local y 48, so a lit pixel at local y 100 can come only from the skin.
    EXPECT_NE(px[(100 + 100) * 640 + 275], 0) << "the skin below the rows";
    // Row 1 covers local y 18 to 32, so 25 lies inside its band.
    EXPECT_EQ(px[(100 + 25) * 640 + 210], 0x07E0) << "the selection bar on row 1";
    EXPECT_EQ(dev.IsStateStackEmpty(), 1);
}
