// The generated sprite files, read as the game reads them: every file loads
// with all its pictures, and every sprite, action and layer that the game
// looks up is there with what its user needs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/RunFolder.h"
#include "engine/core/Rect.h"
#include "gui/DrawFrame.h"
#include "gui/GuiResources.h"
#include "engine/graphics/BitmapFont.h"

namespace
{
using datatest::CountUnpainted;
using datatest::ExpectPicturesLoaded;
using datatest::kTimes;
using datatest::kUnpainted;

// The half-open rectangle matches the way the tests call DrawFrame: a frame drawn from 100 to 260
// may touch column 259 but not 260.
class DataSprites : public datatest::ScreenRunFolder
{
protected:
    // Whether nothing was painted outside the rectangle [l, r) x [t, b).
    int PaintedOnlyInside(int l, int t, int r, int b)
    {
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if ((x < l || x >= r || y < t || y >= b) && PaintedAt(x, y))
                    return 0;
        return 1;
    }
};

TEST_F(DataSprites, EverySpriteFileLoadsWithAllItsPicturesUnderUpperCaseNames)
{
    // The paths are collected relative to the working directory, which is how the tests below name
    // their files as well.
    std::vector<std::string> aFiles;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
    {
        const std::string strExt = entry.path().extension().string();
        if (entry.is_regular_file() && (strExt == ".kvp" || strExt == ".spr"))
            aFiles.push_back(entry.path().lexically_relative(".").string());
    }
    // Directory iteration has no fixed order. Sorting makes the files run, and fail, in the same
    // order each time.
    std::sort(aFiles.begin(), aFiles.end());
    // An empty or wrong folder would otherwise pass, as the loop below would have nothing to
    // check.
    ASSERT_GE(aFiles.size(), 7u);
    for (const std::string& strFile : aFiles)
    {
        SCOPED_TRACE(strFile);
        // Holds pointers into coll or single, both of which live for just this round of the loop,
        // so the list is made anew for each file.
        std::vector<Sprite*> aSprites;
        SpriteCollection coll;
        Sprite single;
        // Both extensions are four characters long and the list holds no other files, so the
        // substring cannot start before the name. A .kvp is read as a collection of sprites, a
        // .spr as a single one.
        if (strFile.substr(strFile.size() - 4) == ".kvp")
        {
            ASSERT_EQ(Load(coll, strFile.c_str()), 1);
            ASSERT_GT(coll.GetSpriteCount(), 0);
            for (int i = 0; i < coll.GetSpriteCount(); ++i)
            {
                ASSERT_NE(coll.GetSprite(i), nullptr) << "sprite " << i;
                // This also catches two sprites of one name, because a name leads to a single
                // index and so cannot match both.
                aSprites.push_back(coll.GetSprite(i));
                // Found by name at its own index: the name is stored in upper case.
                EXPECT_EQ(coll.IndexOf(coll.GetSprite(i)->GetName()), i) << coll.GetSprite(i)->GetName().GetBuffer();
            }
        }
        else
        {
            ASSERT_EQ(Load(single, strFile.c_str()), 1);
            aSprites.push_back(&single);
        }
        for (Sprite* pSprite : aSprites)
        {
            ASSERT_GT(pSprite->GetActionCount(), 0);
            ExpectPicturesLoaded(pSprite, strFile + " " + pSprite->GetName().GetBuffer());
        }
    }
}

// The number of actions is a minimum, so a skin may have more than the table asks for.
struct SkinCase
{
    const char* pszName;
    int nActions;
};

// The framework's default skins: nine-slice frames, the check box's with its tick
// (action 9) and its pressed shade (action 10).
const SkinCase kSkins[] = {
    {"DIALOG_001", 9},     {"BUTTON_001_N", 9},   {"BUTTON_001_H", 9},   {"BUTTON_001_P", 9},
    {"EDIT_001_N", 9},     {"EDIT_001_D", 9},     {"SLIDEBAR_001_N", 9}, {"SLIDEBAR_001_D", 9},
    {"LIST_001_N", 9},     {"LIST_001_D", 9},     {"CHECKBOX_001_N", 11}, {"CHECKBOX_001_D", 11},
};

TEST_F(DataSprites, FrameworkSkinsAreNineSliceFramesThatFillTheirRectangle)
{
    SpriteCollection skins;
    ASSERT_EQ(Load(skins, "KTZ\\Data\\KTZ.kvp"), 1);
    for (const SkinCase& skin : kSkins)
    {
        SCOPED_TRACE(skin.pszName);
        Sprite* pSkin = skins.FindSprite(skin.pszName);
        ASSERT_NE(pSkin, nullptr);
        ASSERT_GE(pSkin->GetActionCount(), skin.nActions);
        // The pieces are the first actions of a skin, in the order the drawer numbers them. The
        // check box's tick and shade come after them.
        for (int a = 0; a < FRAME_PIECE_COUNT; ++a)
        {
            // The drawer sizes each tile by its first picture's sub-rectangle and
            // places the corners by their first offset key.
            const SpriteLayer* pLayer = pSkin->GetAction(a)->GetLayer(0);
            ASSERT_NE(pLayer, nullptr) << "action " << a;
            ASSERT_GT(pLayer->GetPictureCount(), 0);
            ASSERT_TRUE(pLayer->GetPicture(0)->HasRect()) << "action " << a;
            const Rect* pRect = pLayer->GetPicture(0)->GetRect();
            // The edges of a Rect are inclusive: a tile from 4 to 4 is one pixel long, yet right -
            // left is 0. A tile from 4 to 5 is the shortest that passes.
            EXPECT_GE(pRect->right - pRect->left, 1) << "an edge tile one pixel long would step by 0";
            EXPECT_GE(pRect->bottom - pRect->top, 1);
            ASSERT_GT(pLayer->GetOffsetKeyCount(), 0);
            ASSERT_NE(pLayer->GetOffsetKey(0), nullptr);
        }
        int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
        // The left and top insets count inwards from the near edges and are positive, the right
        // and bottom ones count back from the far edges and are negative. That is why the loops
        // below add all four.
        GetFrameInsets(pSkin, &nLeft, &nTop, &nRight, &nBottom);
        EXPECT_GT(nLeft, 0);
        EXPECT_GT(nTop, 0);
        EXPECT_LT(nRight, 0);
        EXPECT_LT(nBottom, 0);

        // Drawn inside a rectangle the frame stays in it and covers its middle.
        Clear();
        DrawFrame(&m_Device, pSkin, 100, 100, 260, 150, 0.0f, 1);
        EXPECT_TRUE(PaintedOnlyInside(100, 100, 260, 150));
        // Row 125 and column 180 run through the middle of the frame. Across, every seventh pixel
        // is sampled; down, every row is.
        for (int x = 100 + nLeft; x < 260 + nRight; x += 7)
            EXPECT_TRUE(PaintedAt(x, 125)) << "a gap in the frame at x " << x;
        for (int y = 100 + nTop; y < 150 + nBottom; ++y)
            EXPECT_TRUE(PaintedAt(180, y)) << "a gap in the frame at y " << y;
    }
}

TEST_F(DataSprites, ButtonsShowHoverAndPressAndTheCheckBoxItsTick)
{
    SpriteCollection skins;
    ASSERT_EQ(Load(skins, "KTZ\\Data\\KTZ.kvp"), 1);
    std::vector<uint16_t> aFaces;
    for (const char* pszName : {"BUTTON_001_N", "BUTTON_001_H", "BUTTON_001_P"})
    {
        Sprite* pSkin = skins.FindSprite(pszName);
        ASSERT_NE(pSkin, nullptr) << pszName;
        Clear();
        DrawFrame(&m_Device, pSkin, 100, 100, 220, 130, 0.0f, 1);
        // The point lies halfway across the button and 8 rows below its top, so the three skins
        // are compared at the same spot of the face.
        aFaces.push_back(PixelAt(160, 108));
    }
    EXPECT_NE(aFaces[0], aFaces[1]) << "hover looks like normal";
    EXPECT_NE(aFaces[0], aFaces[2]) << "pressed looks like normal";
    EXPECT_NE(aFaces[1], aFaces[2]) << "pressed looks like hover";
    // Rounded corners: the frames' pictures carry alpha maps.
    for (const char* pszName : {"BUTTON_001_N", "BUTTON_001_H", "BUTTON_001_P", "DIALOG_001"})
    {
        Clear();
        DrawFrame(&m_Device, skins.FindSprite(pszName), 100, 100, 220, 130, 0.0f, 1);
        EXPECT_FALSE(PaintedAt(100, 100)) << pszName;
        // The far edges 220 and 130 are exclusive, so (219, 129) is the last pixel of the lower
        // right corner.
        EXPECT_FALSE(PaintedAt(219, 129)) << pszName;
    }

    // The box draws its tick (9) and pressed shade (10) at its centre.
    for (const char* pszName : {"CHECKBOX_001_N", "CHECKBOX_001_D"})
        for (int nAction : {9, 10})
        {
            SCOPED_TRACE(std::string(pszName) + " action " + std::to_string(nAction));
            Sprite* pSkin = skins.FindSprite(pszName);
            ASSERT_NE(pSkin, nullptr);
            Clear();
            // The position given is the centre of the mark, not its upper left corner: the paint
            // must cover (300, 200) and stay within ten pixels or so of it on each side.
            pSkin->DrawAction(&m_Device, nAction, Vector2(300, 200), 0.0f);
            EXPECT_TRUE(PaintedAt(300, 200));
            EXPECT_TRUE(PaintedOnlyInside(290, 190, 310, 210)) << "drawn off its centre";
        }
}

TEST_F(DataSprites, LoadingScreenAnimatesFullScreenBehindAGateBarThatFitsItsTrough)
{
    SpriteCollection load;
    ASSERT_EQ(Load(load, "data\\Load.kvp"), 1);
    ASSERT_NE(load.GetSprite(0), nullptr);
    const SpriteAction* pAction = load.GetSprite(0)->GetAction(0);
    ASSERT_NE(pAction, nullptr);
    // The order of the layers matters: layer 0 marks the place of the bar and layer 1 is the
    // animation behind it.
    ASSERT_GE(pAction->GetLayerCount(), 2);
    Rect bar;
    ASSERT_EQ(pAction->GetLayer(0)->GetBounds(&bar, 0.0f), 1) << "the bar's layer needs a picture and an offset at 0";
    EXPECT_GE(bar.left, 0);
    EXPECT_GE(bar.top, 0);
    EXPECT_LT(bar.right, 640);
    EXPECT_LT(bar.bottom, 480);
    // Bounds include their last pixel, hence the + 1: a bar from 100 to 199 is 100 pixels wide and
    // just passes.
    EXPECT_GE(bar.right - bar.left + 1, 100);

    Surface gate;
    ASSERT_EQ(gate.LoadFromFile("DATA\\MainMenu\\gate_preload.tga"), 1);
    ASSERT_FALSE(gate.IsEmpty());
    // A gate smaller than the bar would run out before the bar is full.
    EXPECT_GE(gate.GetWidth(), bar.right - bar.left + 1) << "the gate is revealed over the whole bar";
    EXPECT_GE(gate.GetHeight(), bar.bottom - bar.top + 1);

    const SpriteLayer* pAnimation = pAction->GetLayer(1);
    ASSERT_NE(pAnimation, nullptr);
    EXPECT_GT(pAnimation->GetLength(), 0.0f) << "the loading screen moves";
    // The screen is cleared to black before every frame: the animation covers it at all times.
    for (float t : kTimes)
    {
        Clear();
        // Only the animation is drawn, so a hole in it cannot hide under the bar.
        pAnimation->Draw(&m_Device, Vector2(0, 0), t);
        EXPECT_EQ(CountUnpainted(m_Device), 0) << "at " << t;
    }
}

TEST_F(DataSprites, TitleFramesPlayOverAnOpaqueBackground)
{
    Sprite title;
    ASSERT_EQ(Load(title, "data\\Title.spr"), 1);
    ASSERT_GE(title.GetActionCount(), 2) << "action 1 is the background";
    // Action 1 at time 0 is the background of every frame.
    Clear();
    title.DrawAction(&m_Device, 1, Vector2(0, 0), 0.0f);
    EXPECT_EQ(CountUnpainted(m_Device), 0);
    float fTotal = 0;
    // The background action has a length like the others and counts towards the total.
    for (int a = 0; a < title.GetActionCount(); ++a)
    {
        const float fLength = title.GetAction(a)->GetLength();
        EXPECT_GT(fLength, 0.5f) << "frame " << a << " passes before a key could end it";
        fTotal += fLength;
    }
    EXPECT_LT(fTotal, 20.0f) << "the title is short";
}

TEST_F(DataSprites, CreditsBackgroundIsOpaqueAndItsTextWindowFitsTheScreen)
{
    SpriteCollection credit;
    ASSERT_EQ(Load(credit, "data\\Credit.kvp"), 1);
    Sprite* pSprite = credit.GetSprite(0);
    ASSERT_NE(pSprite, nullptr);
    for (float t : kTimes)
    {
        Clear();
        pSprite->DrawAction(&m_Device, 0, Vector2(0, 0), t);
        EXPECT_EQ(CountUnpainted(m_Device), 0) << "at " << t;
    }
    const SpriteAction* pRect = pSprite->FindAction("RECT");
    ASSERT_NE(pRect, nullptr);
    ASSERT_NE(pRect->GetLayer(0), nullptr);
    Rect rc;
    // The bounds are inclusive, so right may be at most 639 and bottom at most 479. With the
    // smallest height allowed below, 160 rows, the two fades take 100 and leave 60 rows of plain
    // text.
    ASSERT_EQ(pRect->GetLayer(0)->GetBounds(&rc, 0.0f), 1);
    EXPECT_GE(rc.left, 0);
    EXPECT_GE(rc.top, 0);
    EXPECT_LT(rc.right, 640);
    EXPECT_LT(rc.bottom, 480);
    // Its upper and lower 50 rows fade; the rows between are drawn plain.
    EXPECT_GE(rc.bottom - rc.top + 1, 160);
    EXPECT_GE(rc.right - rc.left + 1, 300);
}

TEST_F(DataSprites, CursorsPointWithTheirTip)
{
    Sprite cursor;
    ASSERT_EQ(Load(cursor, "data\\CURSOR.spr"), 1);
    SpriteCollection cursors;
    ASSERT_EQ(Load(cursors, "data\\MouseCursor.kvp"), 1);
    ASSERT_NE(cursors.GetSprite(0), nullptr);
    struct Case
    {
        Sprite* pSprite;
        int nAction;
    };
    // Both actions of the single cursor and the first action of the collection's cursor must keep
    // to the same hot spot. The table points at the local objects above, which outlive both loops.
    const Case aCases[] = {{&cursor, 0}, {&cursor, 1}, {cursors.GetSprite(0), 0}};
    for (const Case& c : aCases)
        for (float t : kTimes)
        {
            SCOPED_TRACE("action " + std::to_string(c.nAction) + " at " + std::to_string(t));
            ASSERT_NE(c.pSprite->GetAction(c.nAction), nullptr);
            Clear();
            c.pSprite->DrawAction(&m_Device, c.nAction, Vector2(320, 240), t);
            EXPECT_TRUE(PaintedAt(320, 240)) << "the hot spot is the tip";
            EXPECT_FALSE(PaintedAt(337, 242)) << "the arrow's box is see-through beside the arrow";
            // Four pixels are allowed to the left of the tip and above it, which leaves room for a
            // glow; the rest of the 36 x 48 area lies to the right and below.
            EXPECT_TRUE(PaintedOnlyInside(316, 236, 352, 284)) << "the arrow lies below and right of its tip";
        }
    // Nothing of an arrow or its glow is cut off by its picture's edge, which
    // would show as a square patch beside the pointer: every border pixel is clear.
    for (const Case& c : aCases)
    {
        const SpritePicture* pPicture = c.pSprite->GetAction(c.nAction)->GetLayer(0)->GetPicture(0);
        ASSERT_NE(pPicture, nullptr);
        const Surface* pSurface = pPicture->GetSurface();
        // The alpha values are read only once the surface is known to have them, so this check has
        // to stop the test.
        ASSERT_TRUE(pSurface && pSurface->HasAlpha()) << pPicture->GetName().GetBuffer();
        const int w = pSurface->GetWidth(), h = pSurface->GetHeight();
        int nEdge = 0;
        // The four corners are counted twice, by the rows and by the columns. That does no harm,
        // because the only total accepted is 0.
        for (int x = 0; x < w; ++x)
            nEdge += (pSurface->GetAlpha(x, 0) != 0) + (pSurface->GetAlpha(x, h - 1) != 0);
        for (int y = 0; y < h; ++y)
            nEdge += (pSurface->GetAlpha(0, y) != 0) + (pSurface->GetAlpha(w - 1, y) != 0);
        EXPECT_EQ(nEdge, 0) << pPicture->GetName().GetBuffer() << " is cut at its edge";
    }
}

TEST_F(DataSprites, PreloadHoldsEveryPictureOfTheGamesScreens)
{
    SpriteCollection preload;
    ASSERT_EQ(Load(preload, "Data\\AllFile.kvp"), 1);
    // Taken before any screen is loaded, as it is the figure that the last check compares with.
    const int nPreloaded = m_Cache.GetCount();
    EXPECT_GT(nPreloaded, 10);
    // Loading the screens afterwards finds every image already in the cache.
    SpriteCollection load, credit, cursors;
    Sprite title, cursor;
    ASSERT_EQ(Load(load, "data\\Load.kvp"), 1);
    ASSERT_EQ(Load(credit, "data\\Credit.kvp"), 1);
    ASSERT_EQ(Load(cursors, "data\\MouseCursor.kvp"), 1);
    ASSERT_EQ(Load(title, "data\\Title.spr"), 1);
    ASSERT_EQ(Load(cursor, "data\\CURSOR.spr"), 1);
    // The menu's and the play screen's collections too.
    const char* apScreens[] = {"data\\mainmenu.kvp", "data\\BG1.kvp",      "data\\Gems.kvp", "data\\Special.kvp",
                               "data\\GagePower.kvp", "data\\Bot01.kvp",     "data\\Text.kvp", "data\\hof.kvp",
                               "data\\TTR.kvp",       "data\\Dlg_Quit.kvp"};
    // The collections are kept in one vector, so all of them are still alive when the cache is
    // counted.
    std::vector<SpriteCollection> aScreens(sizeof(apScreens) / sizeof(apScreens[0]));
    for (size_t i = 0; i < aScreens.size(); ++i)
        ASSERT_EQ(Load(aScreens[i], apScreens[i]), 1) << apScreens[i];
    // A picture used by a screen but not listed in the preload file would be a new entry and raise
    // the count. A new screen file is covered only once its name is added to the list above.
    EXPECT_EQ(m_Cache.GetCount(), nPreloaded);
}

TEST_F(DataSprites, FrameworkLoadsItsFontsAndSkinsFromTheRunFolder)
{
    ASSERT_EQ(GuiResources::Load(), 1);
    for (int i = 0; i < 4; ++i)
    {
        BitmapFont* pFont = GuiResources::GetFont(i);
        ASSERT_NE(pFont, nullptr);
        EXPECT_GT(pFont->GetLineHeight(), 0) << "font " << i;
        EXPECT_FALSE(pFont->GetSheet()->IsEmpty()) << "font " << i;
        EXPECT_GT(pFont->GetTextWidth("Accept"), 20) << "font " << i;
    }
    // The same table as in the frame test, so a skin added there is also looked up through the
    // framework's own loading.
    for (const SkinCase& skin : kSkins)
        EXPECT_NE(GuiResources::GetSprites()->FindSprite(skin.pszName), nullptr) << skin.pszName;
    // The resources are reached through static calls and are not members of the fixture, so the
    // test gives them back itself.
    GuiResources::Release();
}

} // namespace
