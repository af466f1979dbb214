// The nine-slice frame drawer and the framework's resources.

#include "tests/gui/GuiTestUtil.h"

#include <cstdlib>

#include "engine/graphics/BitmapFont.h"
#include "engine/frame/ShareData.h"
#include "engine/graphics/SpriteCollection.h"
#include "gui/DrawFrame.h"

using namespace guitest;

namespace
{

// One colour per piece (0xAARRGGBB), and the markers in column 0 of the
// top edge and centre tiles that show where each tile starts.
const uint32_t kPieceColors[FRAME_PIECE_COUNT] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u, 0xFF00FFFFu,
                                                 0xFF800000u, 0xFF008000u, 0xFF000080u, 0xFFFFFFFFu};
const uint32_t kTopMarker = 0xFF808080u;
const uint32_t kCentreMarker = 0xFF404040u;

uint16_t To565(uint32_t argb) { return Color(argb & 0xFFFFFFu).To565(); }

struct PieceDef
{
    int w;
    int h;
    float ox;
    float oy;
    uint32_t marker; // column 0, or 0 for none
};

class Frames : public GuiBench
{
protected:
    // Corners 8 x 8 outside the rectangle; edges 8 x 4 (left and right 8 wide,
    // stepping 3 down; top and bottom stepping 7 across); centre 8 x 8.
    Sprite* MakeSkin(const std::vector<Rect>& rects = std::vector<Rect>(), int nPieces = FRAME_PIECE_COUNT,
                     int bRects = 1)
    {
        const PieceDef pieces[FRAME_PIECE_COUNT] = {
            {8, 8, -8.0f, -8.0f, 0}, {8, 8, 0.0f, -8.0f, 0}, {8, 8, -8.0f, 0.0f, 0},
            {8, 8, 0.0f, 0.0f, 0},   {8, 4, -8.0f, 0.0f, 0}, {8, 4, 0.0f, -4.0f, kTopMarker},
            {8, 4, 0.0f, 0.0f, 0},   {8, 4, 0.0f, 0.0f, 0},  {8, 8, 0.0f, 0.0f, kCentreMarker},
        };
        std::vector<std::vector<LayerDef>> actions;
        for (int i = 0; i < nPieces; ++i)
        {
            const PieceDef& s = pieces[i];
            const uint32_t color = kPieceColors[i];
            const uint32_t marker = s.marker;
            const std::string strImage = m_Sprites.PaintedImage(
                "piece" + std::to_string(i) + ".tga", s.w, s.h,
                [color, marker](int x, int) { return x == 0 && marker != 0 ? marker : color; });
            const Rect rect = i < static_cast<int>(rects.size()) ? rects[i] : Rect(0, 0, s.w - 1, s.h - 1);
            if (bRects)
                actions.push_back({LayerRect(strImage, s.ox, s.oy, rect)});
            else
                actions.push_back({Layer(strImage, s.ox, s.oy)});
        }
        return m_Sprites.Make(actions);
    }

    // Every drawn pixel lies in [left, right) x [top, bottom).
    int AllInside(int left, int top, int right, int bottom)
    {
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (Pixel(x, y) != 0 && (x < left || x >= right || y < top || y >= bottom))
                    return 0;
        return 1;
    }
    int CountColor(uint32_t argb)
    {
        int n = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                n += Pixel(x, y) == To565(argb);
        return n;
    }
    std::vector<int> MarkersInRow(int y, uint32_t marker)
    {
        std::vector<int> v;
        for (int x = 0; x < 640; ++x)
            if (Pixel(x, y) == To565(marker))
                v.push_back(x);
        return v;
    }

    TestSprites m_Sprites;
};

TEST_F(Frames, OutsideModeCornersAndEdgesAroundTheCentre)
{
    Sprite* pSkin = MakeSkin();
    EXPECT_EQ(DrawFrame(&m_Device, pSkin, 10, 10, 110, 60, 0.0f, 0), 1);
    EXPECT_TRUE(m_Device.IsStateStackEmpty());
    // The top-left corner covers (2..9, 2..9).
    EXPECT_EQ(Pixel(2, 2), To565(kPieceColors[FRAME_TOP_LEFT]));
    EXPECT_EQ(Pixel(9, 9), To565(kPieceColors[FRAME_TOP_LEFT]));
    EXPECT_EQ(Pixel(1, 2), 0);
    EXPECT_EQ(CountColor(kPieceColors[FRAME_TOP_LEFT]), 64);
    // The centre covers x 10..109 and y 10..59.
    EXPECT_EQ(Pixel(11, 10), To565(kPieceColors[FRAME_CENTER]));
    EXPECT_EQ(Pixel(109, 59), To565(kPieceColors[FRAME_CENTER]));
    EXPECT_EQ(Pixel(110, 30), To565(kPieceColors[FRAME_RIGHT]));
    EXPECT_EQ(Pixel(50, 60), To565(kPieceColors[FRAME_BOTTOM]));
    EXPECT_EQ(Pixel(117, 67), To565(kPieceColors[FRAME_BOTTOM_RIGHT]));
    EXPECT_TRUE(AllInside(2, 2, 118, 68));
    // Edge tiles step by their span less one and overlap; centre tiles abut.
    std::vector<int> top;
    std::vector<int> centre;
    for (int k = 0; 7 * k < 100; ++k)
        top.push_back(10 + 7 * k);
    for (int k = 0; 8 * k < 100; ++k)
        centre.push_back(10 + 8 * k);
    EXPECT_EQ(MarkersInRow(8, kTopMarker), top);
    EXPECT_EQ(MarkersInRow(30, kCentreMarker), centre);
}

TEST_F(Frames, InsideModeKeepsTheWholeFrameInside)
{
    Sprite* pSkin = MakeSkin();
    // The rectangle becomes (18, 18, 102, 52) before drawing.
    DrawFrame(&m_Device, pSkin, 10, 10, 110, 60, 0.0f, 1);
    EXPECT_TRUE(AllInside(10, 10, 110, 60));
    EXPECT_EQ(Pixel(10, 10), To565(kPieceColors[FRAME_TOP_LEFT]));
    EXPECT_EQ(Pixel(17, 17), To565(kPieceColors[FRAME_TOP_LEFT]));
    EXPECT_EQ(Pixel(102, 52), To565(kPieceColors[FRAME_BOTTOM_RIGHT]));
    EXPECT_EQ(Pixel(109, 59), To565(kPieceColors[FRAME_BOTTOM_RIGHT]));
    EXPECT_EQ(Pixel(18, 18), To565(kCentreMarker)) << "the centre starts at (18, 18)";
    EXPECT_EQ(Pixel(19, 18), To565(kPieceColors[FRAME_CENTER]));
    EXPECT_EQ(Pixel(101, 51), To565(kPieceColors[FRAME_CENTER]));
}

TEST_F(Frames, ZeroWidthDrawsCornersAndSideEdgesOnly)
{
    Sprite* pSkin = MakeSkin();
    DrawFrame(&m_Device, pSkin, 50, 10, 50, 60, 0.0f, 0);
    for (int piece : {FRAME_TOP_LEFT, FRAME_TOP_RIGHT, FRAME_BOTTOM_LEFT, FRAME_BOTTOM_RIGHT, FRAME_LEFT, FRAME_RIGHT})
        EXPECT_GT(CountColor(kPieceColors[piece]), 0) << piece;
    for (int piece : {FRAME_TOP, FRAME_BOTTOM, FRAME_CENTER})
        EXPECT_EQ(CountColor(kPieceColors[piece]), 0) << piece;
    EXPECT_TRUE(MarkersInRow(8, kTopMarker).empty());
    // A negative size draws no tile along it either.
    ClearScreen();
    DrawFrame(&m_Device, pSkin, 50, 60, 40, 10, 0.0f, 0);
    EXPECT_EQ(CountColor(kPieceColors[FRAME_CENTER]), 0);
    EXPECT_EQ(CountColor(kPieceColors[FRAME_LEFT]), 0);
    EXPECT_TRUE(m_Device.IsStateStackEmpty());
}

TEST_F(Frames, TilesOfZeroOrNegativeStepAreDrawnOnceAndTheDrawerEnds)
{
    // Edge tiles one pixel long in their direction (step 0) and reversed
    // sub-rectangles (negative steps), for every edge and the centre.
    Rect reversed;
    reversed.left = 7;
    reversed.top = 3;
    reversed.right = 0;
    reversed.bottom = 0;
    const Rect corner(0, 0, 7, 7);
    const std::vector<Rect> onePixel = {corner,          corner,          corner,          corner,
                                        Rect(0, 0, 7, 0), Rect(0, 0, 0, 3), Rect(0, 0, 7, 0), Rect(0, 0, 0, 3),
                                        Rect(0, 0, 0, 0)};
    const std::vector<Rect> backwards = {corner, corner, corner, corner, reversed, reversed, reversed, reversed,
                                         reversed};
    for (const std::vector<Rect>* pRects : {&onePixel, &backwards})
    {
        ClearScreen();
        Sprite* pSkin = MakeSkin(*pRects);
        EXPECT_EQ(DrawFrame(&m_Device, pSkin, 10, 10, 110, 60, 0.0f, 0), 1);
        EXPECT_TRUE(m_Device.IsStateStackEmpty());
        EXPECT_TRUE(AllInside(2, 2, 118, 68));
    }
    // One-pixel tiles: the top edge's single column appears once; a
    // one-pixel centre tile still abuts (step 1) and fills the rectangle.
    ClearScreen();
    DrawFrame(&m_Device, MakeSkin(onePixel), 10, 10, 110, 60, 0.0f, 0);
    EXPECT_EQ(MarkersInRow(8, kTopMarker), std::vector<int>{10});
    EXPECT_EQ(CountColor(kCentreMarker), 100 * 50);
}

TEST_F(Frames, EdgeWithoutSubRectangleIsOneTile)
{
    Sprite* pSkin = MakeSkin(std::vector<Rect>(), FRAME_PIECE_COUNT, 0);
    DrawFrame(&m_Device, pSkin, 10, 10, 110, 60, 0.0f, 0);
    // The left edge, 4 high, is drawn once at the top: rows 10..13.
    EXPECT_EQ(CountColor(kPieceColors[FRAME_LEFT]), 8 * 4);
    EXPECT_EQ(Pixel(5, 13), To565(kPieceColors[FRAME_LEFT]));
    EXPECT_EQ(Pixel(5, 14), 0);
    // Without a sub-rectangle the centre is not drawn.
    EXPECT_EQ(CountColor(kPieceColors[FRAME_CENTER]), 0);
    EXPECT_EQ(CountColor(kCentreMarker), 0);
}

TEST_F(Frames, DeviceStateIsTheSameAfterwards)
{
    Sprite* pSkin = MakeSkin();
    m_Device.Translate(Vector2(5.0f, 7.0f), 0);
    m_Device.SetClip(3, 4, 300, 200);
    DrawFrame(&m_Device, pSkin, 10, 10, 110, 60, 0.0f, 1);
    EXPECT_TRUE(m_Device.IsStateStackEmpty());
    EXPECT_EQ(m_Device.GetOrigin().x, 5.0f);
    EXPECT_EQ(m_Device.GetOrigin().y, 7.0f);
    EXPECT_EQ(m_Device.GetClipLeft(), 3);
    EXPECT_EQ(m_Device.GetClipTop(), 4);
    EXPECT_EQ(m_Device.GetClipRight(), 300);
    EXPECT_EQ(m_Device.GetClipBottom(), 200);
    // Drawn relative to the caller's origin.
    EXPECT_EQ(Pixel(15, 17), To565(kPieceColors[FRAME_TOP_LEFT]));
}

TEST_F(Frames, MissingPiecesAndSkins)
{
    // Only the four corners: the rest is simply not drawn.
    Sprite* pCorners = MakeSkin(std::vector<Rect>(), 4);
    EXPECT_EQ(DrawFrame(&m_Device, pCorners, 10, 10, 110, 60, 0.0f, 1), 1);
    EXPECT_EQ(CountColor(kPieceColors[FRAME_TOP_LEFT]), 64);
    EXPECT_EQ(CountColor(kPieceColors[FRAME_CENTER]), 0);
    EXPECT_EQ(DrawFrame(&m_Device, nullptr, 10, 10, 110, 60, 0.0f, 1), 1);
    Sprite empty;
    EXPECT_EQ(DrawFrame(&m_Device, &empty, 10, 10, 110, 60, 0.0f, 1), 1);
    EXPECT_TRUE(m_Device.IsStateStackEmpty());
    int l = 1;
    int t = 1;
    int r = 1;
    int b = 1;
    GetFrameInsets(&empty, &l, &t, &r, &b);
    EXPECT_EQ(l + t + r + b, 0);
}

class FrameworkResources : public ::testing::Test
{
protected:
    void SetUp() override { LoadFrameworkResources(); }
};

TEST_F(FrameworkResources, ReleaseEmptiesTheSkinsBeforeTheirCacheAndKeepsTheFonts)
{
    SpriteCollection* pSprites = GuiResources::GetSprites();
    ASSERT_NE(pSprites->FindSprite("DIALOG_001"), nullptr) << "framework skins missing";
    for (const char* pszName : {"BUTTON_001_N", "BUTTON_001_H", "BUTTON_001_P", "EDIT_001_N", "EDIT_001_D",
                                "SLIDEBAR_001_N", "SLIDEBAR_001_D", "LIST_001_N", "LIST_001_D", "CHECKBOX_001_N",
                                "CHECKBOX_001_D"})
        EXPECT_NE(pSprites->FindSprite(pszName), nullptr) << pszName;
    EXPECT_EQ(pSprites->GetCache(), GuiResources::GetImageCache());
    EXPECT_GT(GuiResources::GetImageCache()->GetCount(), 0);
    const int nWidth = GuiResources::GetFont(3)->GetTextWidth("Menu");
    EXPECT_GT(nWidth, 0);

    EXPECT_EQ(GuiResources::Release(), 1);
    EXPECT_EQ(pSprites->GetSpriteCount(), 0);
    EXPECT_EQ(GuiResources::GetImageCache()->GetCount(), 0);
    EXPECT_EQ(GuiResources::GetFont(3)->GetTextWidth("Menu"), nWidth);
    // Skins drawn after the release find nothing, and nothing dangles.
    Rv2D device;
    ASSERT_EQ(device.Create(0), 1);
    EXPECT_EQ(DrawFrame(&device, pSprites->FindSprite("DIALOG_001"), 0, 0, 100, 100, 0.0f, 1), 1);
}

TEST(FrameworkHandOver, SharedDataLoadsAndReleasesTheFramework)
{
    // The game hands the framework's load and release to the shared data.
    ShareData::SetGuiResourceFuncs(&GuiResources::Load, &GuiResources::Release);
    {
        ShareData share;
        char szHome[PATH_MAX];
        ASSERT_NE(getcwd(szHome, sizeof(szHome)), nullptr);
        ASSERT_EQ(chdir(VZ_RUN_DIR), 0);
        EXPECT_EQ(share.InitGuiResources(), 1);
        ASSERT_EQ(chdir(szHome), 0);
        EXPECT_NE(GuiResources::GetSprites()->FindSprite("BUTTON_001_N"), nullptr);
    }
    EXPECT_EQ(GuiResources::GetSprites()->GetSpriteCount(), 0);
    EXPECT_EQ(GuiResources::GetImageCache()->GetCount(), 0);
    ShareData::SetGuiResourceFuncs(nullptr, nullptr);
}

TEST_F(FrameworkResources, ProgramExitsCleanlyWithTheSkinsLoaded)
{
    // At exit the framework's objects are destroyed without a release: the
    // sprites hand their images back while the cache still exists, and the
    // sanitizers see no freed memory touched or leaked.
    EXPECT_EXIT(
        {
            ASSERT_NE(GuiResources::GetSprites()->FindSprite("DIALOG_001"), nullptr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
