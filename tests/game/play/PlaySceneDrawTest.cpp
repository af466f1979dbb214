// The play scene's frame on the off-screen back buffer, with the generated
// game data.
#include "engine/core/Color.h"
#include "engine/frame/CpuClock.h"
#include "engine/graphics/Surface.h"
#include "game/NumberFormat.h"
#include "tests/game/play/PlaySceneFixture.h"

#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
// These two serve as both pixel count and row stride, so every surface passed to the helpers must
// hold 640 x 480 16-bit pixels with no padding between rows.
const int W = 640;
const int H = 480;

// Returns a copy, so a snapshot stays as it was when the next frame is drawn over the surface, and
// two snapshots compare pixel by pixel.
std::vector<uint16_t> Pixels(Surface* pSurface)
{
    return std::vector<uint16_t>(pSurface->GetPixels(), pSurface->GetPixels() + W * H);
}

// The 3 x 3 mean with the edges repeated, on 8-bit channels widened from RGB565.
std::vector<uint16_t> BoxBlur(const std::vector<uint16_t>& src)
{
    // The means go into a second buffer, because a pixel blurred in place would feed into the
    // means of its right and lower neighbours.
    std::vector<uint16_t> out(src.size());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
        {
            int r = 0, g = 0, b = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    // Clamping keeps nine samples at the border, so the divisor is 9 everywhere.
                    // At the corner (0, 0) the corner pixel itself counts four times.
                    const int xx = std::min(std::max(x + dx, 0), W - 1);
                    const int yy = std::min(std::max(y + dy, 0), H - 1);
                    const Color c = Color::From565(src[yy * W + xx]);
                    r += c.GetR();
                    g += c.GetG();
                    b += c.GetB();
                }
            // The integer division drops the remainder, so a channel sum of 100 gives 11. The
            // pause test compares these pixels exactly, so other rounding here would fail it.
            out[y * W + x] = Color(r / 9, g / 9, b / 9).To565();
        }
    return out;
}

// Uncompressed 24-bit, top row first.
void WriteTga(const std::string& strPath, Surface* pSurface)
{
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    // Width and height are stored low byte first: 640 becomes 128, 2 and 480 becomes 224, 1. The 2
    // marks uncompressed true colour, and 0x20 puts the first row at the top.
    const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, W & 255, W >> 8, H & 255, H >> 8, 24, 0x20};
    out.write(reinterpret_cast<const char*>(header), sizeof(header));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
        {
            const Color c = Color::From565(pSurface->GetPixels()[y * W + x]);
            // TGA stores each pixel as blue, green, red.
            const char bgr[3] = {static_cast<char>(c.GetB()), static_cast<char>(c.GetG()), static_cast<char>(c.GetR())};
            out.write(bgr, 3);
        }
}
}

// The play scene in a run folder that sees the generated data, with a back buffer.
class PlaySceneDrawTest : public PlaySceneTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its data or its device.
        const fs::path run(VZ_RUN_DIR);
        ASSERT_TRUE(fs::exists(run / "Data" / "Gems.kvp") && fs::exists(run / "Data" / "BG1.kvp"))
            << "no generated play data in " << VZ_RUN_DIR;
        // The links are created under relative names, so they land in the current directory. The
        // error code keeps a link left by an earlier test from throwing.
        for (const char* pszFolder : {"Data", "KTZ"})
        {
            std::error_code ec;
            fs::create_directory_symlink(run / pszFolder, pszFolder, ec);
        }
        ASSERT_EQ(1, m_Share->m_Device.Create(0));
        MarkEveryTutorialSeen();
        // The pointer off the board, so no group is hovered.
        m_Share->m_vCursor = Vector2(639.0f, 479.0f);
    }
    Rv2D& Device() { return m_Share->m_Device; }
    Surface* Back() { return m_Share->m_Device.GetBackBuffer(); }
    // Enters and runs until the play time has begun and the eggs have landed.
    void EnterPlay(PlayScene& scene, int nMode = GAME_MODE_CLASSIC)
    {
        EnterScene(scene, nMode);
        // The ready time is read after EnterScene has returned, so a value set while entering the
        // scene is the one used.
        RunUntil(scene, scene.m_fReadyTime + 0.5f, 0.1f);
    }
    // A state pushed without its pop, or an origin left moved, would carry over into whatever is
    // drawn next. The checks are non-fatal, and pszWhen tells which call failed.
    void ExpectBalanced(const char* pszWhen)
    {
        EXPECT_EQ(1, Device().IsStateStackEmpty()) << pszWhen;
        EXPECT_EQ(0.0f, Device().GetOrigin().x) << pszWhen;
        EXPECT_EQ(0.0f, Device().GetOrigin().y) << pszWhen;
    }
    // A frame drawn again without running the stage.
    void Redraw(PlayScene& scene) { ASSERT_EQ(1, scene.Render()); }
};

TEST_F(PlaySceneDrawTest, FirstFrameCoversTheScreenAndPlayFrameDrawsEveryEggAtItsCell)
{
    TestPlayScene scene;
    // The buffer holds 16-bit pixels and cannot keep this colour exactly, so the search below
    // compares with its RGB565 value. Any pixel still equal to it counts as not painted.
    const Color sentinel(1, 254, 3);
    Device().Clear(&sentinel);
    EnterScene(scene, GAME_MODE_CLASSIC);
    int nLeft = 0;
    for (uint16_t v : Pixels(Back()))
        nLeft += v == sentinel.To565() ? 1 : 0;
    EXPECT_EQ(0, nLeft) << "the ready background covers the whole screen";

    RunUntil(scene, scene.m_fReadyTime + 0.5f, 0.1f);
    ASSERT_EQ(1, scene.m_bBackgroundCached);
    Board* pBoard = scene.GetBoard();
    ASSERT_NE(nullptr, pBoard);
    ASSERT_GT(pBoard->GetCellWidth(), 0);
    // The order must match the board's colour numbers, since nColour indexes the loaded pictures
    // directly: 0 is red, 3 is blue.
    const char* apszColour[4] = {"Red", "Yellow", "Green", "Blue"};
    Surface eggs[4];
    for (int c = 0; c < 4; ++c)
        ASSERT_EQ(1, eggs[c].LoadFromImage(String("Data/Gems/") + apszColour[c] + ".tga"));

    const int ox = static_cast<int>(scene.m_vBoardOrigin.x);
    const int oy = static_cast<int>(scene.m_vBoardOrigin.y);
    int nChecked = 0;
    for (int x = 0; x < pBoard->GetColumns(); ++x)
        for (int y = 0; y < pBoard->GetRows(); ++y)
        {
            const BoardCell* pCell = pBoard->CellAt(x, y);
            ASSERT_NE(nullptr, pCell);
            ASSERT_EQ(0.0f, pCell->fSpeed) << "the eggs have landed";
            // A rare move, a selection glow or a sign over the egg changes its middle.
            const float T = 35.25f * y + 22.35f * x + scene.m_fClock + 160.0f;
            // With a clock of 14.5, cell (0, 0) has T = 174.5, which is cut to 174 = 6 x 29, so
            // the cell is skipped. The clock must still be that of the frame on the back buffer.
            if (pCell->nSpecial != SPECIAL_NONE || static_cast<int>(T) % 29 == 0 || pBoard->SelectionFlagAt(x, y))
                continue;
            // One pixel stands for the whole egg: the same middle offset is read in the picture
            // and, shifted by the board origin and the cell's position, on the screen.
            const int cx = pBoard->GetCellWidth() / 2;
            const int cy = pBoard->GetCellHeight() / 2;
            Color want, got;
            ASSERT_EQ(1, eggs[pCell->nColour].GetPixel(&want, cx, cy));
            ASSERT_EQ(1, Back()->GetPixel(&got, ox + static_cast<int>(pCell->vPos.x) + cx,
                                          oy + static_cast<int>(pCell->vPos.y) + cy));
            EXPECT_EQ(want.To565(), got.To565()) << "cell " << x << "," << y  << " colour " << pCell->nColour;
            ++nChecked;
        }
    // Without this the test would pass even if every cell had been skipped. On an 8 x 8 board at
    // least 33 cells must have been compared.
    EXPECT_GT(nChecked, pBoard->GetColumns() * pBoard->GetRows() / 2);
    ExpectBalanced("play frame");
}

TEST_F(PlaySceneDrawTest, GaugeFillWidthFollowsItsValue)
{
    TestPlayScene scene;
    EnterPlay(scene);
    // The low-gauge banner would cover the trough.
    scene.m_pTextSprite = nullptr;
    // The width is measured along this single row, 459.
    const int y = 452 + 7;
    // The frame with an empty gauge is the baseline. Redraw does not run the stage, so the gauge
    // value is the one thing changed between the frames compared.
    scene.m_fGauge = 0.0f;
    Redraw(scene);
    const std::vector<uint16_t> empty = Pixels(Back());

    struct Case
    {
        float fGauge;
        int nWidth;
    };
    // The fill's pictures (inclusive rectangles) shrink by 15 pixels every
    // thirtieth of the gauge.
    const Case cases[] = {{1.0f, 450}, {1.5f, 450}, {1.0f - 0.5f / 30.0f, 450}, {0.75f, 345},
                          {1.0f - 15.5f / 30.0f, 225}, {0.5f / 30.0f, 15}, {-0.5f, 0}};
    // A started thirtieth counts as a whole one: 0.75 is 22.5 thirtieths, drawn as 23 x 15 = 345
    // pixels, and 0.5 / 30 still shows 15. Values above 1 draw like 1, and negative ones draw
    // nothing.
    for (const Case& c : cases)
    {
        scene.m_fGauge = c.fGauge;
        Redraw(scene);
        // nRight stays -1 when no pixel differs, which is read as width 0. Both ends are
        // inclusive, so a full fill from 20 to 469 is 450 wide.
        int nLeft = W, nRight = -1;
        for (int x = 0; x < W; ++x)
            if (Back()->GetPixels()[y * W + x] != empty[y * W + x])
            {
                nLeft = std::min(nLeft, x);
                nRight = x;
            }
        EXPECT_EQ(c.nWidth, nRight < 0 ? 0 : nRight - nLeft + 1) << "gauge " << c.fGauge;
        // The left edge stays put, so the fill must shrink from the right.
        if (nRight >= 0)
            EXPECT_EQ(20, nLeft) << "gauge " << c.fGauge;
    }

    // Only the classic game has the gauge.
    TestPlayScene other;
    EnterPlay(other, GAME_MODE_RELAX);
    // The low-gauge banner depends on the gauge too, and with it the two frames below would differ
    // for another reason.
    other.m_pTextSprite = nullptr;
    other.m_fGauge = 0.0f;
    Redraw(other);
    const std::vector<uint16_t> none = Pixels(Back());
    other.m_fGauge = 1.0f;
    Redraw(other);
    EXPECT_EQ(none, Pixels(Back()));
}

TEST_F(PlaySceneDrawTest, ScoreIsDrawnWithThousandsSeparatorsRightAligned)
{
    TestPlayScene scene;
    EnterPlay(scene);
    for (float fScore : {0.0f, 7.9f, 1234.0f, 1234567.0f})
    {
        scene.m_fShownScore = fScore;
        Redraw(scene);
        // The copy has to be taken before the test draws its own text onto the same back buffer.
        std::vector<uint16_t> drawn = Pixels(Back());
        // The cast cuts the fraction, so a shown score of 7.9 must appear as 7.
        const String strText = FormatThousands(static_cast<int>(fScore));
        const int w = scene.m_FontScore.GetTextWidth(strText);
        // The same text over it again, where the score belongs, changes nothing.
        scene.m_FontScoreShadow.DrawText(&Device(), 620 - w + 1, 35 + 1, strText, nullptr, 0, 1.0f);
        // The text goes over its shadow, offset by one pixel. In the reverse order the shadow
        // would cover parts of the digits and the frame would change.
        scene.m_FontScore.DrawText(&Device(), 620 - w, 35, strText, nullptr, 0, 1.0f);
        EXPECT_EQ(drawn, Pixels(Back())) << strText.GetBuffer();
    }
    // The separators are there: the score's left edge sits where the wide text starts.
    EXPECT_STREQ("1,234,567", FormatThousands(1234567).GetBuffer());
    scene.m_fShownScore = 1234567.0f;
    Redraw(scene);
    std::vector<uint16_t> big = Pixels(Back());
    scene.m_fShownScore = 0.0f;
    Redraw(scene);
    std::vector<uint16_t> zero = Pixels(Back());
    // The two frames differ where the digits differ, so the leftmost changed pixel in this area is
    // the left edge of the long score.
    int nLeft = W;
    for (int y = 20; y < 70; ++y)
        for (int x = 400; x < 640; ++x)
            if (big[y * W + x] != zero[y * W + x])
                nLeft = std::min(nLeft, x);
    const int wWide = scene.m_FontScore.GetTextWidth("1,234,567");
    const int wBare = scene.m_FontScore.GetTextWidth("1234567");
    ASSERT_GT(wWide, wBare);
    // If the widths were 90 and 80, the edge would have to lie from 530 to 539. Text without
    // separators would start at 540 or later.
    EXPECT_LE(620 - wWide, nLeft);
    EXPECT_LT(nLeft, 620 - wBare);
}

TEST_F(PlaySceneDrawTest, PauseFreezesTheFrameAndBlursItOnePassEveryTwelveFrames)
{
    TestPlayScene scene;
    EnterPlay(scene);
    scene.m_bQuitRequested = 1;
    // The first paused frame takes the frozen copy and does no blurring, so the progress is still
    // 0 and the twelve frames of a pass are counted from the next one.
    Frame(scene, 0.05f);
    ASSERT_EQ(1, scene.m_bScreenFrozen);
    EXPECT_EQ(0, scene.m_nBlurProgress);
    const std::vector<uint16_t> frozen = Pixels(&scene.m_FrozenScreen);
    ExpectBalanced("freezing frame");

    std::vector<uint16_t> expected = frozen;
    for (int nPass = 1; nPass <= 7; ++nPass)
    {
        // Eleven frames must leave the frozen picture untouched. The twelfth shows the finished
        // pass, so a half-blurred picture never counts as correct.
        for (int i = 0; i < 11; ++i)
            Frame(scene, 0.05f);
        EXPECT_EQ(expected, Pixels(&scene.m_FrozenScreen)) << "unchanged inside pass " << nPass;
        Frame(scene, 0.05f);
        expected = BoxBlur(expected);
        ASSERT_EQ(expected, Pixels(&scene.m_FrozenScreen)) << "after pass " << nPass;
        ExpectBalanced("blurring frame");
    }
    // The progress counts pixels: each pass adds 640 x 480 = 307200, and seven passes make
    // 2150400.
    EXPECT_EQ(7 * W * H, scene.m_nBlurProgress);
    // These frames would be enough for two more passes, which shows that an ordinary pause stops
    // at seven.
    for (int i = 0; i < 24; ++i)
        Frame(scene, 0.05f);
    EXPECT_EQ(expected, Pixels(&scene.m_FrozenScreen)) << "later paused frames change nothing";
    EXPECT_EQ(7 * W * H, scene.m_nBlurProgress);

    // A tutorial pop-up lets the blur go on further.
    scene.m_nOpenTutorialPopup = 0;
    // The quit request is still set here, so the scene stays paused and the eighth pass starts
    // from the picture left by the seventh.
    for (int i = 0; i < 12; ++i)
        Frame(scene, 0.05f);
    EXPECT_EQ(8 * W * H, scene.m_nBlurProgress);
    EXPECT_EQ(1, scene.m_bScreenFrozen);
    EXPECT_TRUE(BoxBlur(expected) == Pixels(&scene.m_FrozenScreen));

    // Running again clears the freeze.
    scene.m_nOpenTutorialPopup = -1;
    scene.m_bQuitRequested = 0;
    Frame(scene, 0.05f);
    // With the flag and the progress both reset, the next pause starts from a new copy instead of
    // continuing the old blur.
    EXPECT_EQ(0, scene.m_bScreenFrozen);
    EXPECT_EQ(0, scene.m_nBlurProgress);
}

TEST_F(PlaySceneDrawTest, DeviceStacksAreBalancedAfterEveryPhase)
{
    struct Case
    {
        int nMode;
        int bAutoPlay;
    };
    for (const Case& c : {Case{GAME_MODE_CLASSIC, 0}, Case{GAME_MODE_RELAX, 0}, Case{GAME_MODE_CLASSIC, 1}})
    {
        TestPlayScene scene;
        // This is set before entering, so the first frame is already drawn in auto-play.
        scene.m_bScreensaver = c.bAutoPlay;
        EnterScene(scene, c.nMode);
        ExpectBalanced("first frame");
        // The stage clock jumped to each phase: ready, "Go", play, the last
        // seconds, closing and past the end; with a click and a pause in each.
        const float R = scene.m_fReadyTime;
        const float L = scene.m_fTimeLimit;
        // The limits come from the entered scene, so the phases follow its own ready time and time
        // limit.
        for (float t : {1.0f, 3.5f, R + 0.5f, R + 100.0f, R + L - 5.0f, R + L + 0.5f, R + L + 3.0f, R + L + 6.0f})
        {
            // Once a next scene has been named the stage is over, and the remaining times are left
            // out.
            if (!scene.m_strNextScene.IsEmpty())
                break;
            scene.m_fClock = t;
            int cx = 0, cy = 0;
            if (FindGroup(scene, &cx, &cy))
                ClickCell(scene, cx, cy);
            for (int i = 0; i < 4; ++i)
            {
                // Frames 0 and 1 run normally, frame 2 freezes the screen, and frame 3 draws the
                // pause on top of the frozen picture.
                scene.m_bQuitRequested = i == 2 || i == 3;
                Frame(scene, 0.05f);
                EXPECT_EQ(1, Device().IsStateStackEmpty())
                    << "mode " << c.nMode << " auto-play " << c.bAutoPlay << " at t " << t << " frame " << i;
            }
            scene.m_bQuitRequested = 0;
        }
        ExpectBalanced("last frame");
    }
}

TEST_F(PlaySceneDrawTest, BoardWithoutCellSizeOrResourcesDrawsSafely)
{
    TestPlayScene scene;
    EnterPlay(scene);
    Board* pBoard = scene.GetBoard();
    // The hover count and the points text are switched on along with the zero size, so drawing
    // that depends on the cell size is asked for as well.
    pBoard->SetCellWidth(0);
    pBoard->SetCellHeight(0);
    pBoard->m_nSelectCount = 5;
    scene.m_fPopupTimer = 0.5f;
    scene.m_strPointsText = "+50";
    Redraw(scene);
    ExpectBalanced("cell size 0");
    Frame(scene, 0.1f);
    ExpectBalanced("cell size 0 after a frame");

    // Nothing loaded at all: no board, no sprites, empty fonts.
    TestPlayScene bare;
    // This scene is never entered and gets just the shared data, which stays owned by m_Share.
    // Render must still return 1, as Redraw asserts.
    bare.m_pShareData = m_Share.get();
    Redraw(bare);
    ExpectBalanced("no stage");
}

TEST_F(PlaySceneDrawTest, HoverCountNamesTheGroupShare)
{
    TestPlayScene scene;
    EnterPlay(scene);
    scene.m_pTextSprite = nullptr;
    Board* pBoard = scene.GetBoard();
    const int nCells = pBoard->GetColumns() * pBoard->GetRows();
    // The selected cell is the same in every frame and the baseline has a count of 0, so any
    // difference comes from the count.
    pBoard->m_nSelectX = 1;
    pBoard->m_nSelectY = 1;
    pBoard->m_nSelectCount = 0;
    Redraw(scene);
    const std::vector<uint16_t> plain = Pixels(Back());
    struct Case
    {
        int nCount;
        const char* pszSuffix;
    };
    // The divisions round up to the smallest count that reaches the share. On 64 cells, 90 percent
    // gives 585 / 10 = 58 and 80 percent gives 521 / 10 = 52.
    const Case cases[] = {{2, ""},
                          {nCells, "\r\n( Perfect x7 )"},
                          {(nCells * 9 + 9) / 10, "\r\n( Triple x3 )"},
                          {(nCells * 8 + 9) / 10, "\r\n( Double x2 )"}};
    for (const Case& c : cases)
    {
        pBoard->m_nSelectCount = c.nCount;
        Redraw(scene);
        const std::vector<uint16_t> drawn = Pixels(Back());
        EXPECT_NE(plain, drawn);
        const String strCount(c.nCount, 10);
        int w = 0, h = 0;
        // Just the number is measured, without the suffix, so the number stays centred in the cell
        // whatever line follows below it.
        scene.m_FontText.MeasureText(strCount, &w, &h);
        const String strText = strCount + c.pszSuffix;
        // The extra cell width is there because column 1 is selected. With an origin of 100, a
        // cell width of 40 and a text width of 20, x is 100 + 40 + 10 + 2 = 152.
        const int x = static_cast<int>(scene.m_vBoardOrigin.x) + pBoard->GetCellWidth() + (pBoard->GetCellWidth() - w) / 2 + 2;
        const int y = static_cast<int>(scene.m_vBoardOrigin.y) + pBoard->GetCellHeight() + (pBoard->GetCellHeight() - h) / 2 + 2;
        scene.m_FontTextShadow.DrawText(&Device(), x + 1, y + 1, strText, nullptr, 0, 1.0f);
        scene.m_FontText.DrawText(&Device(), x, y, strText, nullptr, 0, 1.0f);
        EXPECT_EQ(drawn, Pixels(Back())) << c.nCount << " of " << nCells;
    }
}

// Writes a frame with eggs in flight and explosions to look at:
// build/<dir>/testrun/game_play/play_frame.tga, rows top down (convert play_frame.tga play_frame.png).
TEST_F(PlaySceneDrawTest, FrameDumpForViewing)
{
    TestPlayScene scene;
    EnterPlay(scene);
    int cx = 0, cy = 0;
    ASSERT_TRUE(FindGroup(scene, &cx, &cy));
    ClickCell(scene, cx, cy);
    Frame(scene, 0.05f);
    Frame(scene, 0.1f);
    Frame(scene, 0.1f);
    // Without removed eggs on the board the picture would show no explosions.
    ASSERT_GT(scene.GetBoard()->m_RemovedPos.GetCount(), 0);
    const fs::path out = fs::path(VZ_BINARY_DIR) / "testrun" / "game_play" / "play_frame.tga";
    // The output stream creates the file but not its folders, so game_play must already exist.
    WriteTga(out.string(), Back());
    EXPECT_TRUE(fs::exists(out));
    ExpectBalanced("dump frame");
}

TEST_F(PlaySceneDrawTest, SlowMachinesSkipTheGroupExplosionsButNotASingleOne)
{
    TestPlayScene scene;
    EnterPlay(scene);
    ASSERT_NE(nullptr, scene.m_pCpuClock);
    int cx = 0, cy = 0;
    ASSERT_TRUE(FindGroup(scene, &cx, &cy));
    ClickCell(scene, cx, cy);
    Frame(scene, 0.05f);
    Board* pBoard = scene.GetBoard();
    ASSERT_GE(pBoard->m_RemovedPos.GetCount(), 2);
    // Combo bursts are drawn on slow machines too, so they are kept out until the end of the test.
    pBoard->m_nCombo = 0;
    // Each call sets its own clock speed before drawing, so the order in which the comparisons
    // below evaluate their arguments does not matter.
    auto DrawnAt = [&](uint32_t dwMHz) {
        scene.m_pCpuClock->m_dwMHz = dwMHz;
        Redraw(scene);
        return Pixels(Back());
    };
    // The eggs of one group share their age.
    for (int i = 0; i < pBoard->m_RemovedAge.GetCount(); ++i)
        pBoard->m_RemovedAge[i] = 0.1f;
    // The two speeds sit on either side of the limit: 1400 MHz still counts as fast, 1399 does
    // not.
    EXPECT_NE(DrawnAt(1400), DrawnAt(1399)) << "a group explodes egg by egg only on a fast machine";

    // One egg of its own (an angel's removal) explodes on both.
    while (pBoard->m_RemovedPos.GetCount() > 1)
    {
        // The four arrays describe the same eggs by index, so an entry must leave all of them
        // together. Entry 0 is the one that remains.
        pBoard->m_RemovedPos.RemoveAt(1);
        pBoard->m_RemovedColour.RemoveAt(1);
        pBoard->m_RemovedSpecial.RemoveAt(1);
        pBoard->m_RemovedAge.RemoveAt(1);
    }
    const std::vector<uint16_t> fast = DrawnAt(3000);
    EXPECT_EQ(fast, DrawnAt(800));
    // And its big-combo bursts come on top.
    pBoard->m_nCombo = 500;
    EXPECT_NE(fast, DrawnAt(800));
    ExpectBalanced("explosions");
}

TEST_F(PlaySceneDrawTest, AutoPlayDrawsNoTimeNoBannersAndNoCursor)
{
    TestPlayScene scene;
    scene.m_bScreensaver = 1;
    // Without the classic gauge, the gauge's value shows only in the low-gauge banner.
    EnterPlay(scene, GAME_MODE_RELAX);
    ASSERT_EQ(1, scene.IsAutoPlay());
    // The cursor and the frame's texts would change the picture; the auto-play shows none.
    scene.m_fGauge = 0.05f;
    Redraw(scene);
    const std::vector<uint16_t> drawn = Pixels(Back());
    scene.m_ptCursor = Point(200, 200);
    if (scene.GetFrame())
        scene.GetFrame()->SetCursor(200, 200);
    // The gauge goes from a low value to a middle one and the cursor has moved, so a banner or
    // cursor drawn in either frame would make the pictures differ.
    scene.m_fGauge = 0.5f;
    Redraw(scene);
    EXPECT_EQ(drawn, Pixels(Back()));
    ExpectBalanced("auto-play");
}
