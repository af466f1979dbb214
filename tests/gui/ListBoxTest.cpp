#include <gtest/gtest.h>

#include <memory>

#include "tests/gui/ScrollTestUtil.h"
#include "engine/graphics/Rv2D.h"
#include "gui/ImageButton.h"
#include "gui/ListBox.h"
#include "gui/ListView.h"
#include "gui/ScrollBar.h"
#include "gui/ScrollTrack.h"

using scrolltest::Bench;
using scrolltest::Event;
using scrolltest::MakeImage;
using scrolltest::MakeSprite;

namespace
{
// A list skin built in memory. Layout (sprite 0, action 0): up arrow at
// (185, 0), down arrow at (185, 180), track at (185, 20) 160 high, text area
// from (10, 5), 200 high with its inclusive edge, list area 180 x 210.
std::unique_ptr<SpriteCollection> MakeSkins()
{
    std::unique_ptr<SpriteCollection> pSkins(new SpriteCollection);
    pSkins->AddSprite(MakeSprite(
        {{185, 0, 20, 20}, {185, 180, 20, 20}, {185, 20, 20, 160}, {10, 5, 170, 199}, {0, 0, 180, 210}}));
    pSkins->AddSprite(MakeSprite({{0, 0, 20, 160}}));
    for (int i = 2; i <= 10; ++i)
        pSkins->AddSprite(MakeSprite({{0, 0, 20, 20}}));
    pSkins->AddSprite(nullptr);
    pSkins->AddSprite(MakeSprite({{0, 0, 180, 210}}));
    return pSkins;
}

// The list box at (100, 50), laid out from the skin, rows 30 high as the
// scenes set them. The scroll bar lies at screen x 285..305; its track
// spans screen y 70..230 and the thumb (20 high) travels 140 pixels.
struct ListBoxBench : public ::testing::Test
{
    std::unique_ptr<SpriteCollection> pSkins = MakeSkins();
    Bench bench;
    ListBox* pBox = new ListBox;
    ListView* pView = nullptr;
    ScrollBar* pBar = nullptr;
    static constexpr float kDt = 0.03f;

    void SetUp() override
    {
        pBox->m_nID = 42;
        pBox->ApplySkin(pSkins.get());
        pBox->LayoutFromSkin();
        pBox->SetPosition(Vector2(100.0f, 50.0f));
        pBox->SetAlign(13);
        pBox->SetFonts(1, 2, 0);
        bench.m_root.AddChild(pBox);
        pView = pBox->m_pListView;
        pBar = pBox->m_pScrollBar;
        pView->m_nRowHeight = 30;
        pBox->Clear();
    }
    void Fill(int n)
    {
        for (int i = 0; i < n; ++i)
            pBox->AddItem(String(i, 10), nullptr);
    }
    // Drags the thumb so that its top lands at track offset nOffset.
    void DragThumbTo(int nOffset)
    {
        bench.Down(295, 50 + pBar->m_pThumb->m_nY + 10);
        bench.Frame(kDt);
        bench.Move(295, 50 + 20 + nOffset + 10);
        bench.Frame(kDt);
        bench.Up(295, 50 + 20 + nOffset + 10);
        bench.Frame(kDt);
    }
    void ScrollToEnd()
    {
        bench.Down(295, 50 + 190);
        bench.Frames(400, kDt);
        bench.Up(295, 50 + 190);
        bench.Frame(kDt);
    }
    // The rows, the position and the thumb agree.
    void ExpectConsistent(const char* pszWhere)
    {
        SCOPED_TRACE(pszWhere);
        const int nRange = pBar->m_nRange;
        const int nRows = pView->GetRowCount() * pView->m_nRowHeight;
        const int nArea = pView->m_rcTextArea.Height();
        EXPECT_EQ(nRange, nRows > nArea ? nRows - nArea : 0);
        EXPECT_GE(pBar->GetPosition(), 0);
        EXPECT_LE(pBar->GetPosition(), nRange);
        EXPECT_FLOAT_EQ(pView->m_vScroll.y, -static_cast<float>(pBar->GetPosition()));
        // No gap below the last row while there is something to scroll.
        if (nRange > 0)
            EXPECT_GE(nRows + pView->m_vScroll.y, nArea);
        EXPECT_GE(pBar->m_pThumb->m_nY, pBar->m_pTrack->m_nY);
        EXPECT_LE(pBar->m_pThumb->m_nY + pBar->m_pThumb->m_nHeight,
                  pBar->m_pTrack->m_nY + pBar->m_pTrack->m_nHeight);
        EXPECT_EQ(pBar->m_pThumb->m_bVisible, nRange > 0 ? 1 : 0);
        EXPECT_LT(pView->m_nHoverRow, pView->GetRowCount());
    }
};
} // namespace

TEST_F(ListBoxBench, LayoutFollowsTheSkinsLayers)
{
    EXPECT_EQ(pBox->m_nWidth, 180);
    EXPECT_EQ(pBox->m_nHeight, 210);
    EXPECT_EQ(pView->m_nWidth, 180);
    EXPECT_EQ(pView->m_nHeight, 210);
    Rect rc;
    pView->GetTextArea(rc);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.top, 5);
    EXPECT_EQ(rc.Height(), 200);
    EXPECT_EQ(pBar->m_nX, 185);
    EXPECT_EQ(pBar->m_nY, 0);
    EXPECT_EQ(pBar->m_pUpArrow->m_nY, 0);
    EXPECT_EQ(pBar->m_pTrack->m_nY, 20);
    EXPECT_EQ(pBar->m_pTrack->m_nHeight, 160);
    EXPECT_EQ(pBar->m_pDownArrow->m_nY, 180);
    EXPECT_EQ(pBar->m_pThumb->m_nHeight, 20);
    // Sized from where the parts now lie, down to the down arrow's bottom.
    EXPECT_EQ(pBar->m_nWidth, 20);
    EXPECT_EQ(pBar->m_nHeight, 200);
    EXPECT_EQ(pView->GetNormalSkin(), pSkins->GetSprite(0));
    EXPECT_EQ(pView->GetDisabledSkin(), pSkins->GetSprite(12));
    EXPECT_EQ(pBar->m_pTrack->GetNormalSkin(), pSkins->GetSprite(1));
    EXPECT_EQ(pBar->m_pThumb->GetPressedSkin(), pSkins->GetSprite(4));
    EXPECT_EQ(pBar->m_pUpArrow->GetHoverSkin(), pSkins->GetSprite(6));
    EXPECT_EQ(pBar->m_pDownArrow->GetNormalSkin(), pSkins->GetSprite(8));
    EXPECT_EQ(pView->m_nRowAlign, 13);
    EXPECT_EQ(pBox->m_nAlign, 15);

    ListBox bare;
    EXPECT_EQ(bare.LayoutFromSkin(), 0) << "no skin applied";
}

// Ranges of 0, 1, and more rows than fit (text area 200 high, rows of 30).
TEST_F(ListBoxBench, RangeFollowsTheRowCount)
{
    struct Case
    {
        int nRows;
        int nRange;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {6, 0}, {7, 10}, {10, 100}, {40, 1000}};
    for (const Case& c : cases)
    {
        pBox->Clear();
        Fill(c.nRows);
        EXPECT_EQ(pBar->m_nRange, c.nRange) << c.nRows << " rows";
        ExpectConsistent("filled");
        // The down arrow moves only a list that can scroll.
        bench.Down(295, 50 + 190);
        bench.Frames(5, kDt);
        bench.Up(295, 50 + 190);
        bench.Frame(kDt);
        EXPECT_EQ(pBar->GetPosition(), c.nRange < 5 ? c.nRange : 5) << c.nRows << " rows";
        ExpectConsistent("after the arrow");
    }
}

// The rows follow a held arrow on every frame, not only when the bar
// reports a step.
TEST_F(ListBoxBench, RowsFollowAHeldArrowEveryFrame)
{
    Fill(10);
    bench.Down(295, 50 + 190);
    for (int i = 1; i <= 12; ++i)
    {
        bench.Frame(kDt);
        ASSERT_EQ(pBar->GetPosition(), i);
        ASSERT_FLOAT_EQ(pView->m_vScroll.y, -static_cast<float>(i));
    }
    bench.Up(295, 50 + 190);
    bench.Frame(kDt);
    ExpectConsistent("released");
}

// Position 40 scrolls the rows up by 40 pixels; a press then selects
// floor((y - area top + 40) / 30) and the list box reports it with its id.
TEST_F(ListBoxBench, ClickSelectsTheRowUnderThePointerWhileScrolled)
{
    Fill(10);
    DragThumbTo(56); // 56 * 100 / 140 = 40
    ASSERT_EQ(pBar->GetPosition(), 40);
    EXPECT_FLOAT_EQ(pView->m_vScroll.y, -40.0f);
    bench.m_root.m_events.clear();

    struct Case
    {
        int nLocalY;
        int nSelected;
    };
    const Case cases[] = {{5, 1}, {24, 1}, {25, 2}, {204, 7}, {30, 2}};
    for (const Case& c : cases)
    {
        bench.m_root.m_events.clear();
        bench.Down(150, 50 + c.nLocalY);
        EXPECT_EQ(bench.Frame(kDt), 1);
        bench.Up(150, 50 + c.nLocalY);
        bench.Frame(kDt);
        EXPECT_EQ(pBox->GetSelectedIndex(), c.nSelected) << "y " << c.nLocalY;
        EXPECT_EQ(bench.m_root.Codes(EVENT_LIST_SELECT),
                  (std::vector<Event>{{42, EVENT_LIST_SELECT, 150, 50 + c.nLocalY}}));
    }
}

TEST_F(ListBoxBench, PressBelowTheLastRowReportsButKeepsTheSelection)
{
    Fill(3);
    pBox->SetSelectedIndex(1);
    bench.Down(150, 50 + 150);
    bench.Frame(kDt);
    EXPECT_EQ(pBox->GetSelectedIndex(), 1);
    EXPECT_EQ(bench.m_root.Codes(EVENT_LIST_SELECT), (std::vector<Event>{{42, EVENT_LIST_SELECT, 150, 200}}));
}

TEST_F(ListBoxBench, OutsideTheTextAreaNothingIsSelected)
{
    Fill(3);
    pView->m_nHoverRow = 1;
    bench.Down(100 + 5, 50 + 20);
    bench.Frame(kDt);
    EXPECT_EQ(pBox->GetSelectedIndex(), -1);
    EXPECT_EQ(pView->m_nHoverRow, -1);
    EXPECT_EQ(bench.m_root.CountCode(EVENT_LIST_SELECT), 0);

    bench.Move(150, 50 + 40);
    bench.Frame(kDt);
    EXPECT_EQ(pView->m_nHoverRow, 1);
    bench.Move(20, 20);
    bench.Frame(kDt);
    EXPECT_EQ(pView->m_nHoverRow, 1) << "outside the list the hover row stays";
}

// After a removal the list shows a valid window of rows: the position is
// kept inside the new range and the rows follow it.
TEST_F(ListBoxBench, RemovingRowsWhileScrolledKeepsAValidWindow)
{
    struct Case
    {
        const char* pszName;
        int nRows;
        bool bToEnd;
        int nRemove;
        int nPosition;
    };
    const Case cases[] = {
        {"end, scrolled to the end", 10, true, 9, 70},
        {"top, scrolled to the end", 10, true, 0, 70},
        {"middle, scrolled to the end", 10, true, 5, 70},
        {"top, scrolled part way", 10, false, 0, 40},
        {"end, scrolled part way", 10, false, 9, 40},
        {"the rows then fit", 7, true, 3, 0},
    };
    for (const Case& c : cases)
    {
        pBox->Clear();
        Fill(c.nRows);
        if (c.bToEnd)
            ScrollToEnd();
        else
            DragThumbTo(56);
        pView->m_nHoverRow = c.nRows - 1;
        const String strNext = pBox->GetItemText(c.nRemove + 1);
        pBox->SetSelectedIndex(2);
        pBox->RemoveItem(c.nRemove);
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(pBox->GetItemCount(), c.nRows - 1);
        EXPECT_EQ(pBox->GetSelectedIndex(), -1);
        EXPECT_EQ(pBar->GetPosition(), c.nPosition);
        EXPECT_STREQ(pBox->GetItemText(c.nRemove).GetBuffer(), strNext.GetBuffer());
        ExpectConsistent(c.pszName);
        // The bar keeps working from there.
        bench.Down(295, 50 + 10);
        bench.Frames(3, kDt);
        bench.Up(295, 50 + 10);
        bench.Frame(kDt);
        ExpectConsistent("after the up arrow");
    }
}

TEST_F(ListBoxBench, RemovingOutsideTheItemsChangesNothing)
{
    Fill(3);
    pBox->SetSelectedIndex(1);
    pBox->RemoveItem(3);
    pBox->RemoveItem(-1);
    EXPECT_EQ(pBox->GetItemCount(), 3);
    EXPECT_EQ(pBox->GetSelectedIndex(), 1);
    EXPECT_STREQ(pBox->GetItemText(7).GetBuffer(), "");
    pBox->InsertItem("x", 5, nullptr);
    EXPECT_EQ(pBox->GetItemCount(), 3);
}

TEST_F(ListBoxBench, InsertKeepsImagesWithTheirRows)
{
    std::unique_ptr<SpriteAction> pImage(MakeImage(16, 20));
    pBox->AddItem("a", nullptr);
    pBox->AddItem("b", pImage.get());
    pBox->AddItem("c", nullptr);
    pBox->InsertItem("new", 0, nullptr);
    ASSERT_EQ(pBox->GetItemCount(), 4);
    const char* expected[] = {"new", "a", "b", "c"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(pBox->GetItemText(i).GetBuffer(), expected[i]);
    EXPECT_EQ(pView->m_arrImages[2], pImage.get());
    EXPECT_EQ(pView->m_arrImages[0], nullptr);
    EXPECT_EQ(pView->m_nRowHeight, 30) << "an image lower than the rows leaves their height";
    pBox->RemoveItem(1);
    EXPECT_EQ(pView->m_arrImages[1], pImage.get());
}

// A taller image raises the row height, and the range already counts it.
TEST_F(ListBoxBench, TallerImageRaisesTheRowsAndTheRange)
{
    std::unique_ptr<SpriteAction> pImage(MakeImage(24, 40));
    Fill(5);
    EXPECT_EQ(pBar->m_nRange, 0);
    pBox->AddItem("tall", pImage.get());
    EXPECT_EQ(pView->m_nRowHeight, 40);
    EXPECT_FLOAT_EQ(pView->m_vLargestImage.x, 24.0f);
    EXPECT_EQ(pBar->m_nRange, 6 * 40 - 200);
    ScrollToEnd();
    EXPECT_EQ(pBar->GetPosition(), 40);
    ExpectConsistent("scrolled to the tall row");
}

TEST_F(ListBoxBench, ClearResetsTheListButKeepsTheRowHeight)
{
    Fill(10);
    ScrollToEnd();
    pBox->SetSelectedIndex(4);
    pView->m_nHoverRow = 9;
    pBox->Clear();
    EXPECT_EQ(pBox->GetItemCount(), 0);
    EXPECT_EQ(pBox->GetSelectedIndex(), -1);
    EXPECT_EQ(pView->m_nRowHeight, 30);
    EXPECT_EQ(pBar->GetPosition(), 0);
    ExpectConsistent("cleared");
}

TEST_F(ListBoxBench, DisablingReachesTheScrollBar)
{
    Fill(10);
    pBox->SetEnabled(0);
    EXPECT_EQ(pBar->m_bEnabled, 0);
    EXPECT_EQ(pBar->m_pThumb->m_bVisible, 0);
    pBox->SetEnabled(1);
    EXPECT_EQ(pBar->m_pThumb->m_bVisible, 1);
}

// Drawn with the device left balanced, scrolled or not.
TEST_F(ListBoxBench, RendersBalanced)
{
    Rv2D dev;
    ASSERT_EQ(dev.Create(0), 1);
    std::unique_ptr<SpriteAction> pImage(MakeImage(16, 20));
    Fill(10);
    pBox->AddItem("with image", pImage.get());
    DragThumbTo(56);
    pView->m_nHoverRow = 2;
    pBox->SetSelectedIndex(3);
    bench.m_root.Render(&dev);
    EXPECT_EQ(dev.IsStateStackEmpty(), 1);
    pBox->SetEnabled(0);
    bench.m_root.Render(&dev);
    EXPECT_EQ(dev.IsStateStackEmpty(), 1);
}

// A list box with no parent is its own listener: a click must not loop.
TEST(ListBoxRoot, ClickOnARootListBoxEnds)
{
    std::unique_ptr<SpriteCollection> pSkins = MakeSkins();
    ListBox box;
    box.m_nID = 0x10001;
    box.ApplySkin(pSkins.get());
    box.LayoutFromSkin();
    box.AddItem("only", nullptr);
    InputState input;
    input.m_aMouse[MOUSE_LBUTTON_DOWN].bSet = 1;
    input.m_aMouse[MOUSE_LBUTTON_DOWN].pt = Point(50, 10);
    int bAccept = 0;
    EXPECT_EQ(box.Process(0.03f, &input, &bAccept, Vector2(0.0f, 0.0f)), 1);
    EXPECT_EQ(box.GetSelectedIndex(), 0);
}

TEST(ListBoxPlacement, TakesTheLayersCorner)
{
    ListBox box;
    EXPECT_EQ(box.SetPositionFromLayer(nullptr), 0);
    std::unique_ptr<SpriteLayer> pLayer(scrolltest::MakeLayer(33, 44, 10, 10));
    EXPECT_EQ(box.SetPositionFromLayer(pLayer.get()), 1);
    EXPECT_EQ(box.m_nX, 33);
    EXPECT_EQ(box.m_nY, 44);
}
