// The main menu's and the play screen's data, read as the game reads them:
// every sprite, action and layer the screens look up by name or index is
// there, controls are placed on the screen with pictures that can be hit,
// backgrounds cover the screen, overlays that must go away end see-through,
// and the texts the game writes fit the cards they are written on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/tools/RunFolder.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/core/Point.h"
#include "engine/core/Rect.h"
#include "gui/DrawFrame.h"

namespace
{
using datatest::CountUnpainted;
using datatest::kTimes;
using datatest::kUnpainted;
using datatest::Overlap;

// Fixture for the tests below. The Painted helpers read whatever the back buffer of m_Device holds
// at that moment, so a picture must be drawn on a cleared buffer just before they are called. Both
// Draw overloads clear first; a test that draws by itself, with an offset or several actions on
// top of each other, has to call Clear() before it. The helpers are protected: the TEST_F bodies
// reach them because they derive from this class, the free Expect functions do not.
class DataScreens : public datatest::ScreenRunFolder
{
protected:
    // The back buffer has 640 * 480 = 307200 pixels; what is not counted as unpainted was touched
    // by a draw since the last clear.
    int Painted() { return 640 * 480 - CountUnpainted(m_Device); }
    // The rectangle is half open, so a 46 pixel cell at 200 is asked for as (200, 200, 246, 246).
    // Nothing is clamped to the screen here, unlike in PaintedNear; callers pass coordinates that
    // lie on it.
    int PaintedIn(int l, int t, int r, int b)
    {
        int n = 0;
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                n += PaintedAt(x, y);
        return n;
    }
    // Painted pixels in a band of 40 around the rectangle [l, r) x [t, b): what
    // a small sprite drawn off its place would leave.
    int PaintedNear(int l, int t, int r, int b)
    {
        int n = 0;
        // The band is cut at the screen's edges so that no pixel outside the buffer is asked for.
        // For the cell (200, 200, 246, 246) it runs over x and y from 160 to 285, leaving out 200
        // to 245. Paint farther away than 40 pixels is not noticed, which keeps the check cheap
        // for tests that repeat it for many actions and times.
        for (int y = std::max(0, t - 40); y < std::min(480, b + 40); ++y)
            for (int x = std::max(0, l - 40); x < std::min(640, r + 40); ++x)
                n += (x < l || x >= r || y < t || y >= b) && PaintedAt(x, y);
        return n;
    }
    // Painted pixels outside the rectangle [l, r) x [t, b).
    int PaintedOutside(int l, int t, int r, int b)
    {
        int n = 0;
        // Walks the whole screen, so it finds stray paint at any distance but costs a pass over
        // 307200 pixels. Use it for screen-sized pictures and PaintedNear for small ones in long
        // loops.
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                n += (x < l || x >= r || y < t || y >= b) && PaintedAt(x, y);
        return n;
    }
    // Draws one action of a sprite alone on a cleared buffer. The result is 0 when the sprite or
    // the action is missing, so ASSERT_EQ(Draw(...), 1) checks the lookup and the drawing in one
    // step. The buffer is cleared before the lookup, so a failed call leaves no pixels of the
    // picture before it to be counted by mistake.
    int Draw(const Sprite* pSprite, int nAction, float t, float x = 0, float y = 0)
    {
        Clear();
        const SpriteAction* pAction = pSprite != nullptr ? pSprite->GetAction(nAction) : nullptr;
        if (pAction == nullptr)
            return 0;
        pAction->Draw(&m_Device, Vector2(x, y), t);
        return 1;
    }
    // The same for an action already looked up, mostly by name. It draws at (0, 0) and takes no
    // offset; a test that needs one clears and draws by itself, as the time door test does.
    int Draw(const SpriteAction* pAction, float t)
    {
        Clear();
        if (pAction == nullptr)
            return 0;
        pAction->Draw(&m_Device, Vector2(0, 0), t);
        return 1;
    }
};

// No rectangle: zero wide and high (Rect's own constructor orders the edges).
Rect NoRect()
{
    // Edges are inclusive, so with left and top at 0 a right and bottom of -1 give a width of -1 -
    // 0 + 1 = 0. They are assigned afterwards because the constructor with four edges would swap
    // them into (-1, -1, 0, 0), a rectangle two pixels wide. OnScreen refuses the result through
    // its width test.
    Rect rc;
    rc.right = -1;
    rc.bottom = -1;
    return rc;
}

// The place a layer gives a control: its picture's rectangle at time 0.
Rect LayerBounds(const Sprite* pSprite, const char* pszAction, int nLayer)
{
    // A missing sprite, action or layer, or a layer without bounds at time 0, ends in NoRect, so
    // callers may pass the result of FindSprite on unchecked. The empty rectangle still has left
    // and top at 0, which looks like a valid corner: to find out whether the layer exists, test
    // Width or OnScreen, not the position.
    Rect rc = NoRect();
    const SpriteAction* pAction = pSprite != nullptr ? pSprite->FindAction(pszAction) : nullptr;
    const SpriteLayer* pLayer = pAction != nullptr ? pAction->GetLayer(nLayer) : nullptr;
    if (pLayer == nullptr || pLayer->GetBounds(&rc, 0.0f) != 1)
        return NoRect();
    return rc;
}

// Right and bottom are the last column and row inside the rectangle, hence the + 1: left 100 and
// right 107 are 8 pixels. The other way round, a rectangle built from a corner and a size needs
// right = left + width - 1, as the tests below write it.
int Width(const Rect& rc) { return rc.right - rc.left + 1; }
int Height(const Rect& rc) { return rc.bottom - rc.top + 1; }
// Since right and bottom are inclusive, 639 and 479 are the largest values that pass. The width
// test is there for NoRect, whose left and top of 0 and right and bottom of -1 would pass the
// other four comparisons.
int OnScreen(const Rect& rc) { return rc.left >= 0 && rc.top >= 0 && rc.right < 640 && rc.bottom < 480 && Width(rc) > 0; }

// A control's image: action 0, layer 0, its picture and size at time 0.
struct Skin
{
    // Null means there is no usable image, and this is the field to test for it. The skin only
    // points at the picture and does not own it, so the SpriteCollection it was found in has to
    // stay alive while the skin is used.
    const SpritePicture* pPicture = nullptr;
    Rect rc = NoRect();
};

// Most checks take a control's size from here and its position from a layer of another sprite,
// because the placing layers give a corner while the control's own image decides how large it is
// on the screen.
Skin SkinOf(const Sprite* pSprite)
{
    Skin s;
    const SpriteAction* pAction = pSprite != nullptr ? pSprite->GetAction(0) : nullptr;
    const SpriteLayer* pLayer = pAction != nullptr ? pAction->GetLayer(0) : nullptr;
    // The order matters: the layer must exist before it is asked for anything, and the picture
    // count is tested before GetPicture(0) is called. On each of these failures the function
    // leaves pPicture null.
    if (pLayer == nullptr || pLayer->GetPictureCount() < 1 || pLayer->GetBounds(&s.rc, 0.0f) != 1)
        return s;
    s.pPicture = pLayer->GetPicture(0);
    return s;
}

// Hit-tested on its pixels: an alpha map, the middle hit, a rounded corner missed.
void ExpectHitOnItsPixels(const Sprite* pSprite, const std::string& strName)
{
    // The trace puts the sprite's name into each failure below, which would otherwise point at
    // this shared function without telling which control was meant. A failing ASSERT leaves this
    // function alone; the test that called it goes on with its next statement.
    SCOPED_TRACE(strName);
    const Skin s = SkinOf(pSprite);
    ASSERT_NE(s.pPicture, nullptr) << "no image at action 0, layer 0, time 0";
    ASSERT_NE(s.pPicture->GetSurface(), nullptr);
    EXPECT_TRUE(s.pPicture->GetSurface()->HasAlpha()) << "the controls are hit-tested through the alpha map";
    // The whole image is hit-tested: a dialog's veil under its card must not
    // take the corner either.
    const SpriteAction* pAction = pSprite->GetAction(0);
    // The middle in the image's own coordinates, since the hit test below gets (0, 0) as the
    // sprite's position. With left 10 and a width of 108 it is 10 + 54 = 64, inside 10 to 117.
    const Vector2 mid(static_cast<float>(s.rc.left + Width(s.rc) / 2), static_cast<float>(s.rc.top + Height(s.rc) / 2));
    EXPECT_EQ(pAction->HitTest(mid, Vector2(0, 0), 0.0f, 0), 0) << "the middle is not hit";
    // The top left pixel of the bounds lies inside the rectangle but in the see-through part of a
    // rounded corner. A hit test that looked at the rectangle alone would report a hit here, so
    // this pair of checks, middle hit and corner missed, tells the two ways apart.
    EXPECT_EQ(pAction->HitTest(Vector2(static_cast<float>(s.rc.left), static_cast<float>(s.rc.top)), Vector2(0, 0),
                               0.0f, 0),
              -1)
        << "the rounded corner is hit";
}

// The button triples of a screen: same size, hit on their pixels, hover and
// press look different from normal.
void ExpectButton(DataScreens* pTest, SpriteCollection& coll, const std::string& strNormal,
                  const std::string& strOver, const std::string& strPress)
{
    // The order normal, hover, pressed is relied on below, both by the messages, which pick the
    // name by index, and by the three skins taken from the array.
    const Sprite* apSkins[3] = {coll.FindSprite(strNormal.c_str()), coll.FindSprite(strOver.c_str()),
                                coll.FindSprite(strPress.c_str())};
    for (int i = 0; i < 3; ++i)
    {
        // The three sprites are looked up by names built from strings, so the message gives the
        // full name that was not found. The check comes before the skins are compared, as these
        // dereference the sprites' pictures.
        ASSERT_NE(apSkins[i], nullptr) << (i == 0 ? strNormal : i == 1 ? strOver : strPress);
        ExpectHitOnItsPixels(apSkins[i], i == 0 ? strNormal : i == 1 ? strOver : strPress);
    }
    // The looks share one place on the screen, and a look of another size would make the button
    // jump when the pointer enters it or presses it.
    const Skin n = SkinOf(apSkins[0]), o = SkinOf(apSkins[1]), p = SkinOf(apSkins[2]);
    EXPECT_EQ(Width(n.rc), Width(o.rc)) << strNormal;
    EXPECT_EQ(Height(n.rc), Height(p.rc)) << strNormal;
    // The looks are told apart by the names of their pictures, not by their pixels, so each state
    // needs a picture file of its own. Using the normal picture again for hover or press fails
    // here.
    EXPECT_NE(n.pPicture->GetName(), o.pPicture->GetName()) << strNormal << ": no hover look";
    EXPECT_NE(n.pPicture->GetName(), p.pPicture->GetName()) << strNormal << ": no pressed look";
    (void)pTest;
}

// ---------------------------------------------------------------- main menu

TEST_F(DataScreens, MainMenuBackgroundAndFadesCoverTheScreenAtEveryTime)
{
    SpriteCollection menu;
    ASSERT_EQ(Load(menu, "data\\mainmenu.kvp"), 1);
    for (const char* pszName : {"BG1", "FADE_IN", "FADE_OUT"})
    {
        const Sprite* pSprite = menu.FindSprite(pszName);
        ASSERT_NE(pSprite, nullptr) << pszName;
        for (float t : kTimes)
        {
            // Draw clears to the unpainted colour first, so a single pixel the picture does not
            // reach is counted on the next line. The fades have to cover the screen as well as the
            // background does, at each of the sampled times.
            ASSERT_EQ(Draw(pSprite, 0, t), 1) << pszName;
            EXPECT_EQ(CountUnpainted(m_Device), 0) << pszName << " at " << t;
        }
    }
    // The fades take time and run between black and the menu.
    for (const char* pszName : {"FADE_IN", "FADE_OUT"})
    {
        // The lookups are not tested again: the loop above ends the test if a sprite or its action
        // 0 is missing. The limits keep a fade long enough to be seen, over 0.2 s, and short
        // enough not to hold up the player, under 2 s.
        const float fLength = menu.FindSprite(pszName)->GetAction(0)->GetLength();
        EXPECT_GT(fLength, 0.2f) << pszName;
        EXPECT_LT(fLength, 2.0f) << pszName;
    }
    ASSERT_EQ(Draw(menu.FindSprite("FADE_IN"), 0, 0.0f), 1);
    // The middle pixel, at index 240 * 640 + 320 = 153920, of the fade-in's first frame serves as
    // the reference for black instead of a fixed value. It is copied out because the next Draw
    // overwrites the buffer. The time 10 used below lies far beyond the longest fade allowed
    // above, so it shows the state in which a fade comes to rest.
    const uint16_t wBlack = m_Device.GetBackBuffer()->GetPixels()[240 * 640 + 320];
    ASSERT_EQ(Draw(menu.FindSprite("FADE_IN"), 0, 10.0f), 1);
    EXPECT_NE(m_Device.GetBackBuffer()->GetPixels()[240 * 640 + 320], wBlack) << "the fade-in ends on black";
    ASSERT_EQ(Draw(menu.FindSprite("FADE_OUT"), 0, 10.0f), 1);
    EXPECT_EQ(m_Device.GetBackBuffer()->GetPixels()[240 * 640 + 320], wBlack) << "the fade-out ends elsewhere";

    // The full-screen menu dialog's frame draws nothing over the background.
    const Sprite* pEmpty = menu.FindSprite("DIALOG_EMPTY");
    ASSERT_NE(pEmpty, nullptr);
    Clear();
    // DrawFrame takes a sprite that is not const, which is the reason for the cast. The frame is
    // drawn at full screen size, and since it must leave the background visible, the count of
    // painted pixels afterwards has to be exactly 0.
    DrawFrame(&m_Device, const_cast<Sprite*>(pEmpty), 0, 0, 640, 480, 0.0f, 1);
    EXPECT_EQ(Painted(), 0);
}

TEST_F(DataScreens, MainMenuButtonsStandOnTheScreenApartAndAreHitOnTheirPixels)
{
    SpriteCollection menu;
    ASSERT_EQ(Load(menu, "data\\mainmenu.kvp"), 1);
    const Sprite* pMenu = menu.FindSprite("MENU");
    ASSERT_NE(pMenu, nullptr);
    // Layer k of MENU/POS places menu button k; layer 0 the welcome text and the
    // player's name 22 pixels under it.
    const char* apButtons[] = {"BUTTON_HIGH_SCORE", "BUTTON_OPTION", "BUTTON_CHANGE",
                               "BUTTON_EXIT",       "BUTTON_CREDIT", "BUTTON_PLAYGAME"};
    std::vector<Rect> aPlaced;
    const Rect welcome = LayerBounds(pMenu, "POS", 0);
    ASSERT_TRUE(OnScreen(welcome));
    EXPECT_GE(Height(welcome), 16) << "the welcome text's line";
    // The player's name is written 22 pixels below the welcome text and has no layer of its own,
    // so the text's rectangle is made 22 pixels deeper. As the first entry of the list it is then
    // compared with each of the six buttons.
    aPlaced.push_back(Rect(welcome.left, welcome.top, welcome.right, welcome.bottom + 22));
    // The layers are counted from 1 here because layer 0 belongs to the text, whereas the array of
    // names starts at 0: layer 1 places apButtons[0], the high score button, and layer 6 places
    // apButtons[5]. The order of the names must follow the order of the layers.
    for (int k = 1; k <= 6; ++k)
    {
        const std::string strName = apButtons[k - 1];
        ExpectButton(this, menu, strName + "_NORMAL", strName + "_OVER", strName + "_CLICK");
        const Rect at = LayerBounds(pMenu, "POS", k);
        const Skin skin = SkinOf(menu.FindSprite((strName + "_NORMAL").c_str()));
        // The corner comes from the placing layer and the size from the button's own image. With a
        // corner at x 500 and an image 108 wide, the right edge is 500 + 108 - 1 = 607, the last
        // column the button covers.
        const Rect rc(at.left, at.top, at.left + Width(skin.rc) - 1, at.top + Height(skin.rc) - 1);
        EXPECT_TRUE(OnScreen(rc)) << strName;
        // Each new rectangle is compared with the ones placed before it and only then added. That
        // covers each pair once and never compares a control with itself.
        for (const Rect& other : aPlaced)
            EXPECT_FALSE(Overlap(rc, other)) << strName << " lies over another control";
        aPlaced.push_back(rc);
    }
}

TEST_F(DataScreens, ModeDialogHoldsFiveModeButtonsAndBackInsideIt)
{
    SpriteCollection menu;
    ASSERT_EQ(Load(menu, "data\\mainmenu.kvp"), 1);
    const Sprite* pDialog = menu.FindSprite("DLG_PLAYGAME");
    ASSERT_NE(pDialog, nullptr);
    ExpectHitOnItsPixels(pDialog, "DLG_PLAYGAME");
    const SpriteAction* pPos = pDialog->FindAction("POS");
    ASSERT_NE(pPos, nullptr);
    ASSERT_GT(pPos->GetLayerCount(), 0);
    // The last layer of the dialog's POS action gives its place on the screen. The count is tested
    // above, as an empty action would ask for layer -1 here.
    const Rect at = LayerBounds(pDialog, "POS", pPos->GetLayerCount() - 1);
    const Skin face = SkinOf(pDialog);
    const Rect dialog(at.left, at.top, at.left + Width(face.rc) - 1, at.top + Height(face.rc) - 1);
    ASSERT_TRUE(OnScreen(dialog));

    // Seven layers: Back, the five choices (the hall of fame is the fifth), an end.
    const Sprite* pMenu = menu.FindSprite("MENU");
    ASSERT_NE(pMenu, nullptr);
    const SpriteAction* pModes = pMenu->FindAction("PLAYGAME_POS");
    ASSERT_NE(pModes, nullptr);
    // The exact count matters because the layers are found by index: a layer inserted or removed
    // would move each button after it to another one's place. The loop reads layers 0 to 5 and
    // leaves the end layer out.
    ASSERT_EQ(pModes->GetLayerCount(), 7);
    std::vector<Rect> aPlaced;
    for (int k = 0; k <= 5; ++k)
    {
        const std::string strName = k == 0 ? "BUTTON_PLAY_BACK" : "BUTTON_PLAY_MODE" + std::to_string(k);
        ExpectButton(this, menu, strName + "_NORMAL", strName + "_OVER", strName + "_CLICK");
        // These positions are relative to the dialog's top left corner, not to the screen. That is
        // why the check below compares them with 0 and with the size of the dialog's face; a
        // button whose right edge is Width - 1 touches the last column and still passes.
        const Rect pos = LayerBounds(pMenu, "PLAYGAME_POS", k);
        const Skin skin = SkinOf(menu.FindSprite((strName + "_NORMAL").c_str()));
        const Rect rc(pos.left, pos.top, pos.left + Width(skin.rc) - 1, pos.top + Height(skin.rc) - 1);
        EXPECT_TRUE(rc.left >= 0 && rc.top >= 0 && rc.right < Width(face.rc) && rc.bottom < Height(face.rc))
            << strName << " leaves its dialog";
        for (const Rect& other : aPlaced)
            EXPECT_FALSE(Overlap(rc, other)) << strName;
        aPlaced.push_back(rc);
    }

    // The help panel (sprite 67) comes in above the dialog and takes the help
    // text, written from (120, 60): six lines of the widest one.
    const Sprite* pHelp = menu.GetSprite(67);
    ASSERT_NE(pHelp, nullptr);
    // The panel is looked at twice, at time 0, when nothing may show, and at 0.2 s, when it must
    // already be large enough to carry the text. Both draws use the position (0, 0), so what the
    // panel paints and what its bounds say are screen coordinates.
    ASSERT_EQ(Draw(pHelp, 0, 0.0f), 1);
    EXPECT_EQ(Painted(), 0) << "the panel starts out of sight";
    BitmapFont font;
    ASSERT_EQ(font.LoadFromFile("KTZ\\Data\\QT.zxn"), 1);
    ASSERT_EQ(font.LoadImage("KTZ\\Data\\Font_QT_Blue.gif"), 1);
    int w = 0, h = 0;
    // The string holds the same line breaks the game writes, because the measured width is that of
    // the widest line and the height grows with the number of lines. A change of the text or of
    // its breaks has to be made here as well.
    font.MeasureText(" Within each game play in each stage,there will be\r\n a time limit.  You must earn up to the "
                     "score\r\n set to pass that stage in order to play the next\r\n stage and upgrade your items "
                     "within the game. \r\n Game will end once time limit runs out before you\r\n earn enough score "
                     "to pass that stage.",
                     &w, &h);
    // Guards the check after it: had the font measured nothing, the second point would lie next to
    // the first and the test would say little about the panel.
    ASSERT_GT(w, 100);
    ASSERT_EQ(Draw(pHelp, 0, 0.2f), 1);
    // The text starts at (120, 60), and the panel has to reach two pixels beyond it at the top
    // left and at the bottom right. For a text 400 wide and 120 high the points tested are (118,
    // 58) and (522, 182).
    EXPECT_TRUE(PaintedAt(118, 58) && PaintedAt(122 + w, 62 + h)) << "the help text runs off its panel";
    Rect panel;
    pHelp->GetAction(0)->GetBounds(&panel, 0.2f);
    for (const Rect& button : aPlaced)
    {
        // The buttons were collected in the dialog's coordinates while the panel's bounds are on
        // the screen, so the dialog's corner is added before the two are compared. A button at 30
        // in a dialog at 150 stands at 180.
        const Rect rc(button.left + dialog.left, button.top + dialog.top, button.right + dialog.left,
                      button.bottom + dialog.top);
        EXPECT_FALSE(Overlap(panel, rc)) << "the panel hides a mode button";
    }
    EXPECT_FALSE(Overlap(panel, dialog)) << "the panel covers the mode dialog's title";
}

TEST_F(DataScreens, MainMenuDialogsArePlacedWithTheirButtonsInside)
{
    SpriteCollection menu;
    ASSERT_EQ(Load(menu, "data\\mainmenu.kvp"), 1);
    // The exit dialog: DIALOG_SMALL at DIALOG_SMALL_POS/DLG_POS, Yes and No at POS 0 and 1.
    const Sprite* pSmall = menu.FindSprite("DIALOG_SMALL");
    const Sprite* pSmallPos = menu.FindSprite("DIALOG_SMALL_POS");
    ASSERT_NE(pSmall, nullptr);
    ASSERT_NE(pSmallPos, nullptr);
    ExpectHitOnItsPixels(pSmall, "DIALOG_SMALL");
    ASSERT_NE(pSmallPos->FindAction("DLG_POS"), nullptr);
    Rect exitAt;
    // This dialog is placed by the bounds of the whole action, not by a single layer as most
    // others are. The action was found by name on the line above, so the pointer is valid here.
    pSmallPos->FindAction("DLG_POS")->GetBounds(&exitAt, 0.0f);
    EXPECT_TRUE(OnScreen(exitAt));
    const Skin small = SkinOf(pSmall);
    for (int k = 0; k < 2; ++k)
    {
        const std::string strName = k == 0 ? "BUTTON_YES" : "BUTTON_NO";
        ExpectButton(this, menu, strName + "_NORMAL", strName + "_OVER", strName + "_CLICK");
        // Yes and No are placed relative to the dialog's face. The test below adds the width of
        // the button's own image to the layer's corner: left + width is the first column after the
        // button, so it may be equal to the width of the face.
        const Rect rc = LayerBounds(pSmallPos, "POS", k);
        const Skin skin = SkinOf(menu.FindSprite((strName + "_NORMAL").c_str()));
        EXPECT_TRUE(rc.left >= 0 && rc.top >= 0 && rc.left + Width(skin.rc) <= Width(small.rc) &&
                    rc.top + Height(skin.rc) <= Height(small.rc))
            << strName;
    }

    // The continue dialog: DIALOG (placed by the last layer of action 1) with
    // Continue, New, Back and the three-line question from POSITION.
    const Sprite* pDialog = menu.FindSprite("DIALOG");
    const Sprite* pPosition = menu.FindSprite("POSITION");
    ASSERT_NE(pDialog, nullptr);
    ASSERT_NE(pPosition, nullptr);
    ExpectHitOnItsPixels(pDialog, "DIALOG");
    const SpriteAction* pPlace = pDialog->GetAction(1);
    ASSERT_NE(pPlace, nullptr);
    ASSERT_GT(pPlace->GetLayerCount(), 0);
    Rect at;
    // Action 1 of the dialog holds its place, again in the last layer, while action 0 holds the
    // image. The test of the layer count before this line keeps the index from becoming -1.
    ASSERT_EQ(pPlace->GetLayer(pPlace->GetLayerCount() - 1)->GetBounds(&at, 0.0f), 1);
    const Skin face = SkinOf(pDialog);
    EXPECT_TRUE(OnScreen(Rect(at.left, at.top, at.left + Width(face.rc) - 1, at.top + Height(face.rc) - 1)));
    const char* apKeys[] = {"CONTINUE", "NEWGAME", "EXIT"};
    for (int k = 0; k < 3; ++k)
    {
        const std::string strKey = apKeys[k];
        ExpectButton(this, menu, "NORMAL_" + strKey, "HILIGHT_" + strKey, "PRESS_" + strKey);
        const Rect rc = pPosition->GetAction(0) != nullptr ? LayerBounds(pPosition, "POS", k) : NoRect();
        const Skin skin = SkinOf(menu.FindSprite(("NORMAL_" + strKey).c_str()));
        // The width test is needed for a missing layer: NoRect has its corner at (0, 0), and a
        // button put there would seem to fit into the dialog.
        EXPECT_TRUE(Width(rc) > 0 && rc.left + Width(skin.rc) <= Width(face.rc) &&
                    rc.top + Height(skin.rc) <= Height(face.rc))
            << strKey;
    }
    BitmapFont font;
    ASSERT_EQ(font.LoadFromFile("KTZ\\Data\\QT.zxn"), 1);
    int w = 0, h = 0;
    // The widest line and the height of the three lines are measured with the font's table alone;
    // no sheet of glyphs is loaded, as nothing is drawn. The layer that holds the question must be
    // at least that large, and it must not reach past the dialog's face.
    font.MeasureText("Continue your last game? If you don't\r\nyour saved game will be lost or back\r\nto game menu.",
                     &w, &h);
    const Rect question = LayerBounds(pPosition, "POS", 3);
    EXPECT_GE(Width(question), w) << "the question is cut";
    EXPECT_GE(Height(question), h);
    EXPECT_LE(question.right, Width(face.rc));
}

// The place a dialog stands at: the bounds of an action of a sprite, or of its last layer.
Rect PlaceOf(const SpriteCollection& coll, const char* pszSprite, int nAction, int bLastLayer)
{
    const Sprite* pSprite = coll.FindSprite(pszSprite);
    const SpriteAction* pAction = pSprite != nullptr ? pSprite->GetAction(nAction) : nullptr;
    Rect rc = NoRect();
    // A missing sprite or action, or an action without layers, gives NoRect, which the caller
    // catches with OnScreen. The count also protects the index of the last layer below.
    if (pAction == nullptr || pAction->GetLayerCount() < 1)
        return rc;
    // The screens use two ways of placing a dialog, and the flag has to follow the one the data is
    // made for. The bounds of the whole action may be larger than those of its last layer, so the
    // wrong choice can give another corner.
    if (bLastLayer)
        pAction->GetLayer(pAction->GetLayerCount() - 1)->GetBounds(&rc, 0.0f);
    else
        pAction->GetBounds(&rc, 0.0f);
    return rc;
}

// Every dialog that comes up over a screen, and the hall of fame's enlarged
// trophies: each is drawn at its place, at a time it stands still (a view at
// rest, or as it starts to go).
TEST_F(DataScreens, DialogsOverAScreenDimAllOfItWhereverTheyAreDraggedAndTakeThePointerOnTheirCardAlone)
{
    SpriteCollection menu, profile, result, high, replay, hof;
    ASSERT_EQ(Load(menu, "data\\mainmenu.kvp"), 1);
    ASSERT_EQ(Load(profile, "data\\SelectProfile.kvp"), 1);
    ASSERT_EQ(Load(result, "data\\ShowResult.kvp"), 1);
    ASSERT_EQ(Load(high, "data\\high.kvp"), 1);
    ASSERT_EQ(Load(replay, "data\\ShowReplay.kvp"), 1);
    ASSERT_EQ(Load(hof, "data\\hof.kvp"), 1);
    // One dialog to look at: the set and the name it is found by, the rectangle whose corner it is
    // drawn at, and the time to draw it at. The pointers refer to the collections declared at the
    // top of the test, which outlive the list.
    struct Case
    {
        const SpriteCollection* pColl;
        std::string strSkin;
        Rect place;
        float fTime;
    };
    // These two places are shared by several dialogs, so they are looked up once. In each call the
    // last argument tells whether the whole action's bounds or the last layer's are wanted.
    const Rect small = PlaceOf(menu, "DIALOG_SMALL_POS", 1, 0);
    const Rect profileSmall = PlaceOf(profile, "DIALOG_SMALL_POS", 1, 0);
    std::vector<Case> aCases = {
        {&menu, "DIALOG_SMALL", small, 0.0f},
        {&menu, "DLG_PLAYGAME", PlaceOf(menu, "DLG_PLAYGAME", 1, 1), 0.0f},
        {&menu, "DIALOG", PlaceOf(menu, "DIALOG", 1, 1), 0.0f},
        {&profile, "DIALOG_SMALL", profileSmall, 0.0f},
        {&profile, "DIALOG_SMALL_PLEASE_SEL", profileSmall, 0.0f},
        {&profile, "DIALOG_SMALL_ARE_U_DEL", profileSmall, 0.0f},
        {&profile, "DIALOG_SMALL_DUPLICATE_PLAY", profileSmall, 0.0f},
        {&profile, "DIALOG_SMALL_PL_ENTER_NAME", profileSmall, 0.0f},
        // The save dialog over the result, and the question over both.
        {&result, "DLG_VIEW", PlaceOf(result, "POSITION", 0, 1), 0.0f},
        {&result, "DLG_CONFIRM2", PlaceOf(result, "POS_CONFIRM2", 0, 1), 0.0f},
        {&high, "EDIT_NAME_DLG", PlaceOf(high, "EDIT_NAME_POS", 1, 0), 0.0f},
        {&high, "DLG_CONFIRM", PlaceOf(high, "DLG_POS", 0, 1), 0.0f},
        {&replay, "DLG_CONFIRM", PlaceOf(replay, "POS_CONFIRM", 0, 1), 0.0f},
    };
    const Rect hofScreen = PlaceOf(hof, "HOF_POSITION", 0, 1);
    for (int i = 0; i < 24; ++i)
    {
        const std::string strIn = "TRP_ANIMATEIN_" + std::to_string(i);
        const Sprite* pIn = hof.FindSprite(strIn.c_str());
        ASSERT_NE(pIn, nullptr) << strIn;
        // An entering view is taken one second after its animation has ended, when it rests in
        // place; a leaving view is taken at 0, before it has begun to fade. The 24 trophies add 48
        // cases to the 13 dialogs above, and with three positions each that makes 183 pictures to
        // examine.
        aCases.push_back({&hof, strIn, hofScreen, pIn->GetAction(0)->GetLength() + 1.0f});
        aCases.push_back({&hof, "TRP_ANIMATEOUT_" + std::to_string(i), hofScreen, 0.0f});
    }
    // White shows dimming best: a black veil at half strength turns 255 into about 127, which lies
    // between the limits 60 and 200 used below. A part without a veil stays at 255, and a part
    // that is covered instead of dimmed falls towards 0.
    const Color white(255, 255, 255);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.strSkin);
        const Sprite* pSkin = c.pColl->FindSprite(c.strSkin.c_str());
        ASSERT_NE(pSkin, nullptr);
        ASSERT_TRUE(OnScreen(c.place));
        const SpriteAction* pImage = pSkin->GetAction(0);
        ASSERT_NE(pImage, nullptr);
        // The card: the first layer, where it stands at the case's time.
        Rect card = NoRect();
        // The bounds are relative to the dialog's corner and depend on the time, as a trophy's
        // card may move or grow while it comes in. The card must be layer 0; with the veil in its
        // place the rectangle would span the screen, and hardly a pixel would be left to examine.
        ASSERT_EQ(pImage->GetLayer(0)->GetBounds(&card, c.fTime), 1);
        // At rest, and pulled towards two opposite corners. A veil that moves with its dialog has
        // to be larger than the screen to pass: it must reach from x -220 to 639 + 200 = 839 and
        // from y -160 to 479 + 150 = 629 when the dialog is not dragged.
        for (const Point& drag : {Point(0, 0), Point(-200, -150), Point(220, 160)})
        {
            m_Device.Clear(&white);
            // The card's corner on the screen is the sum of the dialog's place, the drag and the
            // card's offset within the dialog. It may be negative after a drag to the upper left;
            // the loops below visit the screen's own pixels, so a card that is partly outside does
            // no harm.
            const int x = c.place.left + drag.x + card.left, y = c.place.top + drag.y + card.top;
            const Vector2 at(static_cast<float>(c.place.left + drag.x), static_cast<float>(c.place.top + drag.y));
            pImage->Draw(&m_Device, at, c.fTime);
            const int w = Width(card), h = Height(card);
            int nBright = 0, nDark = 0;
            for (int py = 0; py < 480; ++py)
                for (int px = 0; px < 640; ++px)
                {
                    // The card may be as light or as dark as it likes, so its pixels are left out.
                    // Here w and h are counts, which makes x + w the first column behind the card
                    // and the comparison a strict one.
                    if (px >= x && px < x + w && py >= y && py < y + h)
                        continue;
                    // The buffer holds 16 bit pixels, five bits of red, six of green and five of
                    // blue, so they are widened to a colour before the mean of the three channels
                    // is taken. The small loss of precision does not matter with limits as far
                    // apart as 60 and 200.
                    const Color pixel = Color::From565(m_Device.GetBackBuffer()->GetPixels()[py * 640 + px]);
                    const int nLight = (pixel.GetR() + pixel.GetG() + pixel.GetB()) / 3;
                    nBright += nLight > 200;
                    nDark += nLight < 60;
                }
            EXPECT_EQ(nBright, 0) << "a part of the screen is left undimmed, dragged by " << drag.x << ", " << drag.y;
            EXPECT_EQ(nDark, 0) << "the screen is hidden, not dimmed";

            // The pointer finds the card, and nothing of the dialog around it:
            // a press beside the card neither drags the dialog nor is swallowed.
            const Vector2 mid(static_cast<float>(x + w / 2), static_cast<float>(y + h / 2));
            EXPECT_EQ(pImage->HitTest(mid, at, c.fTime, 0), 0) << "the card is not hit";
            // Two corners of the screen and four points beside the card, level with its middle.
            // The card covers x to x + w - 1, so both x - 2 and x + w + 1 leave one pixel free
            // between the point and the card's edge.
            for (const Point& pt : {Point(0, 0), Point(639, 479), Point(x - 2, y + h / 2), Point(x + w + 1, y + h / 2),
                                    Point(x + w / 2, y - 2), Point(x + w / 2, y + h + 1)})
            {
                // After a drag the card may cover a corner of the screen, where a hit is right, so
                // such a point is left out.
                if (pt.x >= x && pt.x < x + w && pt.y >= y && pt.y < y + h)
                    continue;
                EXPECT_EQ(pImage->HitTest(Vector2(static_cast<float>(pt.x), static_cast<float>(pt.y)), at, c.fTime, 0),
                          -1)
                    << "the dialog takes the pointer at " << pt.x << ", " << pt.y << ", dragged by " << drag.x << ", "
                    << drag.y;
            }
        }
    }

    // A view fades in and out with its veil: nothing is dimmed before it
    // shows, nor once it has gone.
    for (int i = 0; i < 24; ++i)
    {
        for (const char* pszPrefix : {"TRP_ANIMATEIN_", "TRP_ANIMATEOUT_"})
        {
            const std::string strName = pszPrefix + std::to_string(i);
            SCOPED_TRACE(strName);
            const SpriteAction* pView = hof.FindSprite(strName.c_str())->GetAction(0);
            const int bIn = std::string(pszPrefix) == "TRP_ANIMATEIN_";
            // The entering view is taken at its very start and the leaving one a second after its
            // end. Both moments must leave the white screen as it is, veil included, or the screen
            // would darken or brighten with a jump.
            const float t = bIn ? 0.0f : pView->GetLength() + 1.0f;
            m_Device.Clear(&white);
            pView->Draw(&m_Device, Vector2(static_cast<float>(hofScreen.left), static_cast<float>(hofScreen.top)), t);
            int nShaded = 0;
            // The comparison is made with white in the buffer's own 16 bit form and is exact: even
            // the faintest shade counts as dimming here, unlike in the check with limits above.
            for (int p = 0; p < 640 * 480; ++p)
                nShaded += m_Device.GetBackBuffer()->GetPixels()[p] != white.To565();
            EXPECT_EQ(nShaded, 0) << (bIn ? "the screen is dimmed before the view comes in"
                                          : "the screen stays dimmed after the view has gone");
        }
    }
}

// ---------------------------------------------------------------- shop

TEST_F(DataScreens, ShopHelpBarSpansTheUpgradeColumnAndTheTextsHaveADarkPlate)
{
    SpriteCollection shop;
    ASSERT_EQ(Load(shop, "data\\UpgradeOption.kvp"), 1);
    const Sprite* pBoard = shop.FindSprite("DLG");
    const Sprite* pPlaces = shop.FindSprite("POSITION");
    ASSERT_NE(pBoard, nullptr);
    ASSERT_NE(pPlaces, nullptr);
    const Skin board = SkinOf(shop.FindSprite("BTN_UPGRADE_NORMAL"));
    // Layers 0..6 of POSITION place the upgrades, one column.
    Rect column = LayerBounds(pPlaces, "POSITION", 0);
    for (int i = 1; i <= 6; ++i)
    {
        // Each upgrade must share its left edge with the first one, and the rectangle's bottom
        // follows the layers down, so that after the loop it spans from the first upgrade to the
        // last.
        const Rect at = LayerBounds(pPlaces, "POSITION", i);
        EXPECT_EQ(at.left, column.left) << "upgrade " << i;
        column.bottom = at.bottom;
    }
    // The layers give positions, so the right edge is derived from the width of the upgrade
    // button's image. The help bar has to end at the same column, which ties its width to that of
    // the button.
    column.right = column.left + Width(board.rc) - 1;
    const Rect help = LayerBounds(pBoard, "IMAGE", 1);
    EXPECT_EQ(help.left, column.left) << "the help bar and the upgrades stand apart";
    EXPECT_EQ(help.right, column.right) << "the help bar and the upgrades stand apart";
    const Rect face = LayerBounds(pBoard, "IMAGE", pBoard->GetAction(0)->GetLayerCount() - 1);
    EXPECT_LE(column.right, face.right - 12) << "the column touches the board's border";
    // The game writes its help centred in (334, 25, 280, 30) of the board.
    EXPECT_EQ(help.left + help.right, 334 + 334 + 280 - 1) << "the help line is off its bar's middle";
    // The eggs beside the egg upgrades stand clear of the column and of the plate.
    const Rect info = LayerBounds(pBoard, "IMAGE", 2);
    for (int i = 0; i < 4; ++i)
    {
        // Layers 3 to 6 of the board are the four eggs. Each has to stand in the gap between the
        // plate, layer 2, and the column of upgrades, with more than 4 pixels to either side.
        const Rect egg = LayerBounds(pBoard, "IMAGE", 3 + i);
        EXPECT_LT(egg.right + 4, column.left) << "egg " << i;
        EXPECT_GT(egg.left, info.right + 4) << "egg " << i;
    }
    // Stage, score and money are white: their plate is dark from (53, 55) to (283, 150).
    ASSERT_EQ(Draw(pBoard, 0, 0.0f), 1);
    long long nLight = 0, nCount = 0;
    for (int y = 55; y < 150; ++y)
        for (int x = 53; x < 283; ++x)
        {
            // The board is drawn at (0, 0), so these are the board's own coordinates. The mean is
            // taken over 95 rows of 230 pixels, 21850 in all, so a light ornament does not spoil
            // the result while a plate that is light as a whole does.
            const Color pixel = Color::From565(m_Device.GetBackBuffer()->GetPixels()[y * 640 + x]);
            nLight += (pixel.GetR() + pixel.GetG() + pixel.GetB()) / 3;
            ++nCount;
        }
    EXPECT_LT(nLight / nCount, 120) << "white texts on a light plate";
}

// ---------------------------------------------------------------- play screen

TEST_F(DataScreens, PlayBackgroundCoversTheScreenInEveryPhaseAndItsPartsStayInPlace)
{
    SpriteCollection bg;
    ASSERT_EQ(Load(bg, "data\\BG1.kvp"), 1);
    const Sprite* pBack = bg.GetSprite(0);
    ASSERT_NE(pBack, nullptr);
    // The tests after this reach the actions 0 to 6 by index, so fewer than seven would make them
    // ask for actions that do not exist.
    ASSERT_GE(pBack->GetActionCount(), 7);
    // 0 ready (0..5 s), 1 play, 2 closing (0..5 s from the end), each opaque.
    for (int a : {0, 1, 2})
        for (float t : {0.0f, 0.5f, 2.5f, 4.99f, 5.0f, 300.0f})
        {
            ASSERT_EQ(Draw(pBack, a, t), 1);
            EXPECT_EQ(CountUnpainted(m_Device), 0) << "action " << a << " at " << t;
        }
    // The shop's, the result's and the replay list's backgrounds.
    for (int i = 1; i <= 3; ++i)
    {
        ASSERT_EQ(Draw(bg.GetSprite(i), 0, 0.0f), 1) << "sprite " << i;
        EXPECT_EQ(CountUnpainted(m_Device), 0) << "sprite " << i;
    }
    // 5 the field under the largest board (10 x 9 cells of 46 at (15, 23)),
    // 6 the right-hand panel, clear of the board.
    ASSERT_EQ(Draw(pBack, 5, 1.0f), 1);
    // The two opposite corners of the largest board. Ten cells of 46 from x 15 end at 15 + 460 - 1
    // = 474, and nine from y 23 end at 23 + 414 - 1 = 436.
    EXPECT_TRUE(PaintedAt(15, 23) && PaintedAt(474, 436));
    ASSERT_EQ(Draw(pBack, 6, 1.0f), 1);
    // The panel owns the columns from 480 on. Since the board ends at 474, a few columns stay free
    // between them, and the panel must not paint there either.
    EXPECT_EQ(PaintedOutside(480, 0, 640, 480), 0) << "the panel reaches into the board";
    EXPECT_TRUE(PaintedAt(620, 50)) << "no score plate";
    EXPECT_TRUE(PaintedAt(570, 120)) << "no time window";

    // The play phase's background (1 with 5 and 6 over it) is drawn once and
    // kept for the whole stage: it must not move.
    std::vector<uint16_t> aFirst;
    for (float t : {5.0f, 61.7f, 250.25f})
    {
        Clear();
        // The three actions are drawn over each other in this order, the way the kept picture is
        // built. They are drawn directly, not through the fixture's Draw, which would clear the
        // buffer before each one and leave just the last.
        for (int a : {1, 5, 6})
            pBack->GetAction(a)->Draw(&m_Device, Vector2(0, 0), t);
        const uint16_t* pPixels = m_Device.GetBackBuffer()->GetPixels();
        const std::vector<uint16_t> aNow(pPixels, pPixels + 640 * 480);
        // The first round's picture becomes the reference and is compared with itself; the later
        // rounds are compared with it. The pixels are copied into a vector because the next
        // Clear() overwrites the buffer the pointer leads to.
        if (aFirst.empty())
            aFirst = aNow;
        EXPECT_TRUE(aNow == aFirst) << "the kept play background changes by " << t;
    }

    for (const char* pszName : {"BG_CLOSEDOOR", "BG_BAR3_ANIMATE", "BG_HOUSE_1_IN", "BG_HOUSE_1_NOTIN", "BG_HOUSE_2_IN",
                                "BG_HOUSE_2_NOTIN", "BG_GAGE", "BG_TIMEDOOR", "BG_TIMEDOORCLOSE"})
    {
        const SpriteAction* pAction = pBack->FindAction(pszName);
        ASSERT_NE(pAction, nullptr) << pszName;
        for (float t : kTimes)
        {
            ASSERT_EQ(Draw(pAction, t), 1);
            EXPECT_EQ(PaintedOutside(0, 0, 640, 480), 0) << pszName;
        }
    }
    // The eggs fall home at x 508..553 and vanish behind the house from y 344 down.
    ASSERT_EQ(Draw(pBack->FindAction("BG_HOUSE_2_NOTIN"), 50.0f), 1);
    // Ten columns from 508 to 553, five pixels apart, are tested in the row just below the y at
    // which the eggs begin to vanish. A gap in the house front at one of them would let a falling
    // egg show through.
    for (int x = 508; x < 554; x += 5)
        EXPECT_TRUE(PaintedAt(x, 345)) << "the house front leaves the egg in sight at x " << x;
    // The auto-play's closed doors cover the time's place.
    ASSERT_EQ(Draw(pBack->FindAction("BG_CLOSEDOOR"), 20.0f), 1);
    EXPECT_TRUE(PaintedAt(570, 120) && PaintedAt(540, 110) && PaintedAt(600, 130));
}

TEST_F(DataScreens, PlayGardenShowsNoEggBetweenTheTrayAndTheGauge)
{
    SpriteCollection bg;
    ASSERT_EQ(Load(bg, "data\\BG1.kvp"), 1);
    const Sprite* pBack = bg.GetSprite(0);
    ASSERT_NE(pBack, nullptr);
    Rect tray;
    // Action 5 is the field the board lies on; it is needed for its extent here, and the picture
    // examined below is that of the background alone.
    ASSERT_EQ(pBack->GetAction(5)->GetBounds(&tray, 1.0f), 1);
    // Ensures there is something to look at: with the tray ending at row 469 or above, at least
    // the ten rows from 470 to 479 are examined.
    ASSERT_LT(tray.bottom, 470);
    // Under the tray only the meadow shows: each row is one smooth colour.
    ASSERT_EQ(Draw(pBack, 1, 10.0f), 1);
    for (int y = tray.bottom + 1; y < 480; ++y)
    {
        const uint16_t* pRow = m_Device.GetBackBuffer()->GetPixels() + y * 640;
        // Each row has its own reference, the pixel in its middle, so the meadow may change its
        // colour from top to bottom. Along a row the three channels together may differ by less
        // than 60, enough for a soft gradient but not for the outline of an egg.
        const Color mid = Color::From565(pRow[(tray.left + tray.right) / 2]);
        for (int x = std::max(0, tray.left); x <= tray.right; ++x)
        {
            const Color c = Color::From565(pRow[x]);
            const int d = std::abs(c.GetR() - mid.GetR()) + std::abs(c.GetG() - mid.GetG()) +
                          std::abs(c.GetB() - mid.GetB());
            // An ASSERT inside the loops stops at the first pixel that stands out. A picture with
            // an egg in it would otherwise fail hundreds of times, once for each of its pixels.
            ASSERT_LT(d, 60) << "something stands in the meadow at " << x << ", " << y;
        }
    }
}

TEST_F(DataScreens, TimeDoorsOpenAtTheStartAndCloseWhenTheTimeIsUp)
{
    SpriteCollection bg;
    ASSERT_EQ(Load(bg, "data\\BG1.kvp"), 1);
    const Sprite* pBack = bg.GetSprite(0);
    ASSERT_NE(pBack, nullptr);
    const SpriteAction* pOpen = pBack->FindAction("BG_TIMEDOOR");
    const SpriteAction* pClose = pBack->FindAction("BG_TIMEDOORCLOSE");
    ASSERT_TRUE(pOpen && pClose);
    // Drawn 5 pixels higher, over the time written at y 105.
    struct Case
    {
        const SpriteAction* pAction;
        float t;
        int bCovered;
    };
    // The opening doors cover the time at 0 and are out of sight from 3 s on; the closing doors
    // stay hidden up to 300 s, cover the time at 306 s and remain shut at 400 s. The late times
    // make sure that neither action starts over when the clock runs on beyond its length.
    const Case aCases[] = {{pOpen, 0.0f, 1}, {pOpen, 3.0f, 0}, {pOpen, 10.0f, 0}, {pOpen, 306.0f, 0},
                           {pClose, 0.0f, 0}, {pClose, 10.0f, 0}, {pClose, 300.0f, 0}, {pClose, 306.0f, 1},
                           {pClose, 400.0f, 1}};
    for (const Case& c : aCases)
    {
        Clear();
        c.pAction->Draw(&m_Device, Vector2(0, -5), c.t);
        // The two points lie left and right of the middle of the time window, so one door leaf
        // alone is not enough. A covered case needs both points painted.
        EXPECT_EQ(PaintedAt(560, 120) && PaintedAt(580, 120), c.bCovered)
            << (c.pAction == pOpen ? "BG_TIMEDOOR" : "BG_TIMEDOORCLOSE") << " at " << c.t;
        // When the doors are open it is not enough that the two points are free: nothing of the
        // doors may be left at the sides either, so the whole screen has to be unpainted.
        if (!c.bCovered)
            EXPECT_EQ(Painted(), 0) << "a door left in sight at " << c.t;
    }
}

TEST_F(DataScreens, GaugeEmptiesFromTheRightAsItsTimeRuns)
{
    SpriteCollection bg;
    ASSERT_EQ(Load(bg, "data\\BG1.kvp"), 1);
    ASSERT_NE(bg.GetSprite(0), nullptr);
    const SpriteAction* pGauge = bg.GetSprite(0)->FindAction("BG_GAGE");
    ASSERT_NE(pGauge, nullptr);
    // The fill's layer alone: its width at times 0 (full) .. 1 (empty).
    const SpriteLayer* pFill = pGauge->GetLayer(0);
    ASSERT_NE(pFill, nullptr);
    // Larger than any count of pixels the screen can give, so the first comparison passes and the
    // full gauge becomes the first value to shrink from.
    int nLast = 1 << 30;
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f})
    {
        Clear();
        pFill->Draw(&m_Device, Vector2(0, 0), t);
        const int n = Painted();
        EXPECT_LT(n, nLast) << "the gauge does not shrink at " << t;
        nLast = n;
        if (t < 1.0f)
        {
            // A shrinking count alone would also fit a gauge that empties from the left or towards
            // its middle. That the left end at (24, 460) stays painted until the time reaches 1
            // shows that the fill draws back from the right.
            EXPECT_TRUE(PaintedAt(24, 460)) << "the fill leaves its left end at " << t;
        }
    }
    EXPECT_LT(nLast, 40) << "an empty gauge still shows its fill";
    // The action must last for the whole range of 0 to 1 in which the gauge is used. The small
    // tolerance allows for a length that is stored in floating point and comes out a trace below
    // 1.
    EXPECT_TRUE(bg.GetSprite(0)->FindAction("BG_GAGE")->GetLength() >= 1.0f - 1e-6f);
}

TEST_F(DataScreens, AngelWindowsAreThreeButtonsInARowClearOfTheExitButton)
{
    SpriteCollection bg;
    ASSERT_EQ(Load(bg, "data\\BG1.kvp"), 1);
    // The exit button's place, 60 by 30 pixels in the lower right, with inclusive edges. It is
    // written out here and has to be changed together with the button.
    const Rect exitButton(565, 450, 624, 479);
    for (const char* pszPrefix : {"BG_BOT", "BG_CBOT"})
    {
        const std::string strPrefix = pszPrefix;
        const Sprite* pPlaces = bg.FindSprite((strPrefix + "1").c_str());
        ASSERT_NE(pPlaces, nullptr) << strPrefix;
        ASSERT_NE(pPlaces->GetAction(0), nullptr);
        ASSERT_GE(pPlaces->GetAction(0)->GetLayerCount(), 3);
        std::vector<Rect> aPlaced;
        for (int i = 1; i <= 3; ++i)
        {
            const std::string strName = strPrefix + std::to_string(i) + "_BTN";
            const Sprite* pSkin = bg.FindSprite(strName.c_str());
            ASSERT_NE(pSkin, nullptr) << strName;
            ExpectHitOnItsPixels(pSkin, strName);
            Rect at;
            // The first sprite of each row places all three windows: window i stands at layer i -
            // 1 of its action 0. The size is taken from the window's own button sprite afterwards.
            ASSERT_EQ(pPlaces->GetAction(0)->GetLayer(i - 1)->GetBounds(&at, 0.0f), 1) << strName;
            const Skin skin = SkinOf(pSkin);
            const Rect rc(at.left, at.top, at.left + Width(skin.rc) - 1, at.top + Height(skin.rc) - 1);
            EXPECT_TRUE(OnScreen(rc)) << strName;
            EXPECT_GE(rc.left, 480) << strName << " lies over the board";
            EXPECT_FALSE(Overlap(rc, exitButton)) << strName;
            EXPECT_GE(Width(rc), 40) << strName << " is too narrow for its word";
            for (const Rect& other : aPlaced)
                EXPECT_FALSE(Overlap(rc, other)) << strName;
            aPlaced.push_back(rc);
        }
    }
    // Awake and asleep windows stand in the same places.
    for (int i = 0; i < 3; ++i)
    {
        const Rect a = LayerBounds(bg.FindSprite("BG_BOT1"), "POS", i);
        const Rect b = LayerBounds(bg.FindSprite("BG_CBOT1"), "POS", i);
        EXPECT_TRUE(a.left == b.left && a.top == b.top) << "window " << i;
    }
}

TEST_F(DataScreens, EggsHaveEveryActionOfTheBoardAndStayInTheirCell)
{
    SpriteCollection gems;
    ASSERT_EQ(Load(gems, "data\\Gems.kvp"), 1);
    ASSERT_GE(gems.GetSpriteCount(), 8);
    std::vector<std::string> aLooks;
    for (int c = 0; c < 8; ++c)
    {
        const Sprite* pGem = gems.GetSprite(c);
        ASSERT_NE(pGem, nullptr);
        ASSERT_GE(pGem->GetActionCount(), 8) << "sprite " << c;
        for (int a = 0; a < 8; ++a)
            for (float t : {0.0f, 160.0f, 161.37f, 203.5f})
            {
                SCOPED_TRACE("sprite " + std::to_string(c) + " action " + std::to_string(a) + " at " +
                             std::to_string(t));
                // The egg is drawn with its cell's corner at (200, 200), so a cell of 46 covers
                // 200 to 245 and (223, 225) lies near its middle. The position is far enough from
                // the screen's edges for the band of 40 pixels around it to be examined in full.
                ASSERT_EQ(Draw(pGem, a, t, 200, 200), 1);
                EXPECT_TRUE(PaintedAt(223, 225)) << "the egg is not in its cell";
                // The selected egg's glow may spill a few pixels; nothing else leaves the cell.
                const int m = a == 6 ? 6 : 0;
                // For action 6 the permitted area grows by 6 pixels on each side, from 194 to 251;
                // for the other actions a single pixel outside the cell fails, as it would be
                // drawn over the neighbouring egg.
                EXPECT_EQ(PaintedNear(200 - m, 200 - m, 246 + m, 246 + m), 0);
            }
        // The picture's name stands for the look of the egg at action 0. It is copied into a
        // string of its own, so the list does not depend on the lifetime of the buffer that
        // GetName() hands out.
        aLooks.push_back(SkinOf(pGem).pPicture->GetName().GetBuffer());
    }
    // Eight different eggs: four colours, each with its upgraded look.
    for (size_t i = 0; i < aLooks.size(); ++i)
        for (size_t j = i + 1; j < aLooks.size(); ++j)
            EXPECT_NE(aLooks[i], aLooks[j]) << i << " and " << j;

    // Explosions: each action bursts at once and is gone before the removal
    // record ends (2 s).
    const Sprite* pBoom = gems.FindSprite("BOOM");
    ASSERT_NE(pBoom, nullptr);
    ASSERT_GE(pBoom->GetActionCount(), 3);
    for (int a = 0; a < 3; ++a)
    {
        // The explosion is drawn at (300, 200), so (323, 223) is the middle of its cell. It has to
        // show after 0.05 s, while 1.99 s is the last moment before its record goes away: what is
        // still painted then would disappear with a jump.
        ASSERT_EQ(Draw(pBoom, a, 0.05f, 300, 200), 1);
        EXPECT_TRUE(PaintedAt(323, 223)) << "action " << a;
        ASSERT_EQ(Draw(pBoom, a, 1.99f, 300, 200), 1);
        EXPECT_EQ(Painted(), 0) << "action " << a << " still shows at the end";
    }
}

TEST_F(DataScreens, SpecialSignsAngelsAndGaugeSkinsLoadWithTheirActions)
{
    SpriteCollection special;
    ASSERT_EQ(Load(special, "data\\Special.kvp"), 1);
    ASSERT_GE(special.GetSpriteCount(), 4);
    for (int c = 0; c < 4; ++c)
    {
        ASSERT_NE(special.GetSprite(c), nullptr);
        ASSERT_GE(special.GetSprite(c)->GetActionCount(), 4) << "sprite " << c;
        for (int a = 0; a < 4; ++a)
            for (float t : kTimes)
            {
                ASSERT_EQ(Draw(special.GetSprite(c), a, t, 200, 200), 1);
                // A cell has 46 * 46 = 2116 pixels, and more than 20 painted ones are enough to
                // show that the sign is there at all. The next line allows it to stand out a
                // little: 3 pixels to the left, right and bottom, and 6 at the top.
                EXPECT_GT(PaintedIn(200, 200, 246, 246), 20) << "sprite " << c << " action " << a << " at " << t;
                EXPECT_EQ(PaintedNear(197, 194, 249, 249), 0) << "sprite " << c << " action " << a;
            }
    }

    // The angels: sprite i for angel i, 0 flying left and 1 right, centred on
    // their point; an asleep angel is drawn from 0.8 s down to 0.
    SpriteCollection angels;
    ASSERT_EQ(Load(angels, "data\\Bot01.kvp"), 1);
    ASSERT_GE(angels.GetSpriteCount(), 3);
    for (int i = 0; i < 3; ++i)
        for (int a = 0; a < 2; ++a)
            for (float t : {0.0f, 0.4f, 0.8f, 3.3f, 77.7f})
            {
                // The angel's own position is its centre, not its corner as with the eggs. Drawn
                // at (320, 240) it must stay within 290 to 349 across and 205 to 274 down, so an
                // action that is drawn from a corner instead is noticed.
                ASSERT_EQ(Draw(angels.GetSprite(i), a, t, 320, 240), 1) << "angel " << i << " action " << a;
                EXPECT_TRUE(PaintedAt(320, 244)) << "angel " << i << " action " << a << " at " << t;
                EXPECT_EQ(PaintedNear(290, 205, 350, 275), 0) << "angel " << i << " is off its point";
            }

    SpriteCollection gauge;
    ASSERT_EQ(Load(gauge, "data\\GagePower.kvp"), 1);
    EXPECT_GT(gauge.GetSpriteCount(), 0);
}

TEST_F(DataScreens, BannersShowInTheirPhaseAndEndSeeThrough)
{
    SpriteCollection text;
    ASSERT_EQ(Load(text, "data\\Text.kvp"), 1);
    const Sprite* pText = text.GetSprite(0);
    const Sprite* pBonus = text.FindSprite("BONUS_TIME");
    ASSERT_NE(pText, nullptr);
    ASSERT_NE(pBonus, nullptr);
    ASSERT_GE(pText->GetActionCount(), 4);
    ASSERT_GE(pBonus->GetActionCount(), 3);
    struct Case
    {
        const Sprite* pSprite;
        int nAction;
        float t;
        int bShown;
    };
    // Times as the play scene gives them: 0 the ready phase's 0..5 s, 1 the
    // closing's 0..5 s, 2 the last ten seconds and on (0..15 s), 3 the stage
    // clock while the gauge is low; the bonuses from their start (10 at first).
    const Case aCases[] = {
        {pText, 0, 1.5f, 1},   {pText, 0, 3.8f, 1},   {pText, 0, 4.99f, 0},  {pText, 1, 1.0f, 1},
        {pText, 1, 4.99f, 0},  {pText, 2, 0.5f, 1},   {pText, 2, 9.0f, 0},   {pText, 2, 15.0f, 0},
        {pText, 3, 100.0f, 1}, {pText, 3, 250.3f, 1}, {pBonus, 0, 1.0f, 1},  {pBonus, 1, 1.0f, 1},
        {pBonus, 2, 1.0f, 1},  {pBonus, 0, 10.0f, 0}, {pBonus, 1, 10.0f, 0}, {pBonus, 2, 10.0f, 0},
    };
    for (const Case& c : aCases)
    {
        ASSERT_EQ(Draw(c.pSprite, c.nAction, c.t), 1);
        // A banner counts as shown above 500 painted pixels. The number separates a legible text
        // from the last remains of a fade, so up to 500 pixels still count as gone.
        EXPECT_EQ(Painted() > 500, c.bShown) << (c.pSprite == pText ? "TEXT" : "BONUS_TIME") << " action "
                                             << c.nAction << " at " << c.t;
        // Banners belong over the board. The columns from 490 on are the panel with score and
        // time, which has to stay readable while a banner is up.
        EXPECT_EQ(PaintedOutside(0, 0, 490, 480), 0) << "a banner reaches over the panel";
    }
}

TEST_F(DataScreens, QuitDialogSitsOnTheScreenWithYesAndNoInside)
{
    SpriteCollection quit;
    ASSERT_EQ(Load(quit, "data\\Dlg_Quit.kvp"), 1);
    const Sprite* pDialog = quit.FindSprite("DIALOG_SMALL");
    const Sprite* pPos = quit.FindSprite("DIALOG_SMALL_POS");
    ASSERT_NE(pDialog, nullptr);
    ASSERT_NE(pPos, nullptr);
    ExpectHitOnItsPixels(pDialog, "DIALOG_SMALL");
    const Skin face = SkinOf(pDialog);
    // The quit dialog's own place is layer 3 of the action whose layers 0 and 1 place Yes and No.
    // The first is a position on the screen, the other two are positions inside the dialog.
    const Rect at = LayerBounds(pPos, "POS", 3);
    EXPECT_TRUE(OnScreen(Rect(at.left, at.top, at.left + Width(face.rc) - 1, at.top + Height(face.rc) - 1)));
    for (int k = 0; k < 2; ++k)
    {
        const std::string strName = k == 0 ? "BUTTON_YES" : "BUTTON_NO";
        ExpectButton(this, quit, strName + "_NORMAL", strName + "_OVER", strName + "_CLICK");
        const Rect rc = LayerBounds(pPos, "POS", k);
        const Skin skin = SkinOf(quit.FindSprite((strName + "_NORMAL").c_str()));
        EXPECT_TRUE(rc.left >= 0 && rc.top >= 0 && rc.left + Width(skin.rc) <= Width(face.rc) &&
                    rc.top + Height(skin.rc) <= Height(face.rc))
            << strName;
        // The game writes "Yes" and "No" on them.
        EXPECT_GE(Width(skin.rc), 50);
    }
}

// The pop-ups: the entrance ends in place and can be pressed there, the exit
// ends see-through.
void ExpectPopup(DataScreens* pTest, const Sprite* pIn, const Sprite* pOut, const Vector2& at, const std::string& strName,
                 Rv2D& dev, int (*painted)(Rv2D&))
{
    // Shared by the achievements, the trophies and the tutorial. The device and the counting
    // function are handed in, since a free function can't use the fixture's protected members. A
    // missing sprite ends this function but not the test around it, so callers that use pIn
    // afterwards have to test it themselves.
    SCOPED_TRACE(strName);
    ASSERT_NE(pIn, nullptr);
    ASSERT_NE(pOut, nullptr);
    const SpriteAction* pEnter = pIn->GetAction(0);
    const SpriteAction* pLeave = pOut->GetAction(0);
    ASSERT_TRUE(pEnter && pLeave);
    EXPECT_GT(pEnter->GetLength(), 0.1f);
    EXPECT_GT(pLeave->GetLength(), 0.1f);
    // The card, its first layer: a veil under it spans the screen.
    Rect rc;
    // Five seconds after the end of the entrance the card has come to rest, and this is the place
    // where the player sees and presses it. The bounds are relative to the pop-up's position, so
    // that is added on the next line to get the rectangle on the screen.
    ASSERT_EQ(pEnter->GetLayer(0)->GetBounds(&rc, pEnter->GetLength() + 5.0f), 1);
    const Rect onScreen(rc.left + static_cast<int>(at.x), rc.top + static_cast<int>(at.y),
                        rc.right + static_cast<int>(at.x), rc.bottom + static_cast<int>(at.y));
    EXPECT_TRUE(OnScreen(onScreen));
    const Vector2 mid(static_cast<float>(onScreen.left + Width(onScreen) / 2),
                      static_cast<float>(onScreen.top + Height(onScreen) / 2));
    // Any result from 0 up is a hit and -1 a miss. The hit test gets the pop-up's position and the
    // same late time as the bounds, so the point and the picture belong to the same moment.
    EXPECT_GE(pEnter->HitTest(mid, at, pEnter->GetLength() + 5.0f, 0), 0) << "the shown pop-up can't be pressed";
    EXPECT_TRUE(SkinOf(pIn).pPicture && SkinOf(pIn).pPicture->GetSurface()->HasAlpha());
    dev.Clear(&kUnpainted);
    // Just after the animation's end, where the last frame stays. The buffer is cleared first, so
    // whatever is counted next comes from the leaving pop-up: one opaque pixel in its final frame
    // would remain on the screen.
    pLeave->Draw(&dev, at, pLeave->GetLength() + 0.01f);
    EXPECT_EQ(painted(dev), 0) << "the leaving pop-up stays in sight";
    (void)pTest;
}

// Does the same as the fixture's Painted(), but as a free function with the device as its
// argument, so that it can be passed to ExpectPopup as a pointer.
int PaintedPixels(Rv2D& dev) { return 640 * 480 - CountUnpainted(dev); }

TEST_F(DataScreens, AchievementPopupsCarryTheNameWhereThePlaySceneWritesIt)
{
    SpriteCollection hof;
    ASSERT_EQ(Load(hof, "data\\hof.kvp"), 1);
    const Sprite* pPos = hof.FindSprite("HOF_POSITION");
    ASSERT_NE(pPos, nullptr);
    const SpriteAction* pPlaces = pPos->FindAction("ANIMATION_1");
    ASSERT_NE(pPlaces, nullptr);
    // Back, the 24 trophies of the hall of fame, and the pop-ups' place.
    ASSERT_EQ(pPlaces->GetLayerCount(), 26);
    Rect at;
    ASSERT_EQ(pPlaces->GetLayer(25)->GetBounds(&at, 0.0f), 1);
    const Vector2 place(static_cast<float>(at.left), static_cast<float>(at.top));

    // The longest name, two lines, written centred from y 380 in the text font.
    BitmapFont font;
    ASSERT_EQ(font.LoadFromFile("KTZ\\Data\\QT.zxn"), 1);
    int w = 0, h = 0;
    font.MeasureText("Summary Score More than 30 Millions\r\n( Classic Mode Only )", &w, &h);
    for (int i = 0; i < 24; ++i)
    {
        const std::string strIn = "NEW_ANIMATEIN_" + std::to_string(i);
        const Sprite* pIn = hof.FindSprite(strIn.c_str());
        ExpectPopup(this, pIn, hof.FindSprite(("NEW_ANIMATEOUT_" + std::to_string(i)).c_str()), place, strIn,
                    m_Device, PaintedPixels);
        // ExpectPopup has already reported a missing sprite but could not end this test, so the
        // round is skipped here before the pointer is used.
        if (pIn == nullptr)
            continue;
        Clear();
        pIn->GetAction(0)->Draw(&m_Device, place, 30.0f);
        // The name is centred on the screen and starts at y 380; the card has to reach two pixels
        // beyond it at both corners. For a name 300 wide the points lie at x 170 - 2 = 168 and 470
        // + 2 = 472. At 30 s the entrance must have ended and the card be at its full size.
        EXPECT_TRUE(PaintedAt((640 - w) / 2 - 2, 378) && PaintedAt((640 + w) / 2 + 2, 382 + h))
            << strIn << ": the name runs off its card";
    }
}

TEST_F(DataScreens, HallOfFameHasEveryTrophyInItsPlaceOverAFullBackground)
{
    SpriteCollection hof;
    ASSERT_EQ(Load(hof, "data\\hof.kvp"), 1);
    const Sprite* pBack = hof.FindSprite("HOF_BG");
    ASSERT_NE(pBack, nullptr);
    ASSERT_EQ(Draw(pBack, 0, 0.0f), 1);
    EXPECT_EQ(CountUnpainted(m_Device), 0) << "the background leaves the screen uncovered";
    ExpectButton(this, hof, "BACK_N", "BACK_O", "BACK_C");
    const Sprite* pPos = hof.FindSprite("HOF_POSITION");
    ASSERT_NE(pPos, nullptr);
    // The field for the player's name on this screen, with inclusive edges. It is part of no layer
    // that is looked up here, so it is given as numbers, and no trophy may cover it.
    const Rect nameField(185, 80, 479, 124);
    std::vector<Rect> aPlaced;
    for (int i = 0; i < 24; ++i)
    {
        const std::string strNum = std::to_string(i);
        ExpectButton(this, hof, "TRP_N_" + strNum, "TRP_O_" + strNum, "TRP_C_" + strNum);
        const Sprite* pLocked = hof.FindSprite(("TRP_B_" + strNum).c_str());
        ASSERT_NE(pLocked, nullptr) << strNum;
        ExpectHitOnItsPixels(pLocked, "TRP_B_" + strNum);
        // The locked picture and the trophy share a place: the same size.
        const Skin locked = SkinOf(pLocked), reached = SkinOf(hof.FindSprite(("TRP_N_" + strNum).c_str()));
        EXPECT_TRUE(Width(locked.rc) == Width(reached.rc) && Height(locked.rc) == Height(reached.rc)) << strNum;
        // Layer 0 is the Back button, so trophy i stands at layer i + 1. The size comes from the
        // reached trophy, which is allowed because the locked picture was just found to be of the
        // same size.
        const Rect at = LayerBounds(pPos, "ANIMATION_1", i + 1);
        const Rect rc(at.left, at.top, at.left + Width(reached.rc) - 1, at.top + Height(reached.rc) - 1);
        EXPECT_TRUE(OnScreen(rc)) << strNum;
        EXPECT_FALSE(Overlap(rc, nameField)) << strNum;
        for (const Rect& other : aPlaced)
            EXPECT_FALSE(Overlap(rc, other)) << strNum;
        aPlaced.push_back(rc);
        ExpectPopup(this, hof.FindSprite(("TRP_ANIMATEIN_" + strNum).c_str()),
                    hof.FindSprite(("TRP_ANIMATEOUT_" + strNum).c_str()), Vector2(0, 0), "TRP_ANIMATEIN_" + strNum,
                    m_Device, PaintedPixels);
    }
}

TEST_F(DataScreens, TutorialPopupsHoldTheirPageTextBelowThePicture)
{
    SpriteCollection ttr;
    ASSERT_EQ(Load(ttr, "data\\TTR.kvp"), 1);
    const Sprite* pPos = ttr.FindSprite("TTR_POSITION");
    ASSERT_NE(pPos, nullptr);
    const SpriteAction* pPlaces = pPos->FindAction("ANIMATION_1");
    ASSERT_NE(pPlaces, nullptr);
    ASSERT_GT(pPlaces->GetLayerCount(), 0);
    Rect at;
    // The last layer of the action gives the pop-ups' place, however many layers come before it.
    // The count is tested above, so the index can't be negative.
    ASSERT_EQ(pPlaces->GetLayer(pPlaces->GetLayerCount() - 1)->GetBounds(&at, 0.0f), 1);
    const Vector2 place(static_cast<float>(at.left), static_cast<float>(at.top));

    // The pages are written centred from y 100, after their leading line breaks;
    // the widest line and the deepest page (twelve lines) must stay on the card.
    BitmapFont font;
    ASSERT_EQ(font.LoadFromFile("KTZ\\Data\\QT.zxn"), 1);
    const int w = font.GetTextWidth("Keep an eye on the power gage. Once the power gage is empty,");
    // The bottom of the deepest page: the text begins at y 100 and twelve lines follow. With a
    // line height of 20 that is 100 + 240 = 340, and the card has to be painted down to 342.
    const int nBottom = 100 + 12 * font.GetLineHeight();
    for (int i = 0; i < 12; ++i)
    {
        const std::string strIn = "TTR_ANIMATEIN_" + std::to_string(i);
        const Sprite* pIn = ttr.FindSprite(strIn.c_str());
        ExpectPopup(this, pIn, ttr.FindSprite(("TTR_ANIMATEOUT_" + std::to_string(i)).c_str()), place, strIn,
                    m_Device, PaintedPixels);
        if (pIn == nullptr)
            continue;
        Clear();
        pIn->GetAction(0)->Draw(&m_Device, place, 30.0f);
        EXPECT_TRUE(PaintedAt((640 - w) / 2 - 2, 98) && PaintedAt((640 + w) / 2 + 2, nBottom + 2))
            << strIn << ": the page's text runs off its card";
    }
}

TEST_F(DataScreens, PlaySceneFontsLoadWithTheirSheets)
{
    struct FontCase
    {
        const char* pszTable;
        const char* pszSheet;
    };
    const FontCase aFonts[] = {
        {"KTZ\\Data\\QT.zxn", "KTZ\\Data\\Font_QT_White.gif"}, {"KTZ\\Data\\QT.zxn", "KTZ\\Data\\Font_QT_B.gif"},
        {"Data\\Font\\KVRM.zxn", "Data\\Font\\KVRM_R.GIF"},    {"Data\\Font\\KVRM.zxn", "Data\\Font\\KVRM_B.GIF"},
        {"Data\\Font\\KVRM.zxn", "Data\\Font\\KVRM_W.GIF"},
    };
    for (const FontCase& f : aFonts)
    {
        BitmapFont font;
        // The table holds the widths and the sheet the glyphs. One table serves several sheets
        // that differ in colour, so each pair is loaded into a font of its own.
        ASSERT_EQ(font.LoadFromFile(f.pszTable), 1) << f.pszTable;
        ASSERT_EQ(font.LoadImage(f.pszSheet), 1) << f.pszSheet;
        EXPECT_GT(font.GetTextWidth("1,234,567"), 30) << f.pszSheet;
    }
    // The time, written centred at x 570, fits its window even as "Ready".
    BitmapFont time;
    ASSERT_EQ(time.LoadFromFile("Data\\Font\\KVRM.zxn"), 1);
    // Centred at 570, a text of 88 pixels runs from 526 to 614, which is the room the window
    // gives. The widest thing written there is the word, so it is measured instead of digits.
    EXPECT_LE(time.GetTextWidth("Ready"), 88);
}


// ---------------------------------------------- stage result, replay list

TEST_F(DataScreens, ResultAndReplayListBackgroundsCoverTheScreenInTheirThreePhases)
{
    SpriteCollection bg;
    ASSERT_EQ(Load(bg, "data\\BG1.kvp"), 1);
    // Sprite 2 the stage result's, 3 the replay list's: 0 sliding in, 1 open, 2 sliding out.
    for (int nSprite : {2, 3})
    {
        const Sprite* pSprite = bg.GetSprite(nSprite);
        ASSERT_NE(pSprite, nullptr) << nSprite;
        // Exactly three actions, one for each phase, because the phase is used as the index. Even
        // while it slides in or out the background must leave no gap at the edge it moves away
        // from.
        ASSERT_EQ(pSprite->GetActionCount(), 3) << nSprite;
        for (int a = 0; a < 3; ++a)
            for (float t : kTimes)
            {
                ASSERT_EQ(Draw(pSprite, a, t), 1);
                EXPECT_EQ(CountUnpainted(m_Device), 0) << "sprite " << nSprite << " action " << a << " at " << t;
            }
    }
}

// The list box of both screens takes sprites 0-12 of the screen's set by
// index: 0 the list with its five layout layers, 1 the track, 2-4 the thumb,
// 5-7 and 8-10 the arrows, 12 the disabled list.
TEST_F(DataScreens, ReplayListBoxesAreSkinnedBySpritesZeroToTwelve)
{
    for (const char* pszFile : {"data\\ShowResult.kvp", "data\\ShowReplay.kvp"})
    {
        SCOPED_TRACE(pszFile);
        SpriteCollection set;
        ASSERT_EQ(Load(set, pszFile), 1);
        // Thirteen sprites are needed for the indexes 0 to 12. Since the list box finds its parts
        // by index, a sprite inserted near the front of the set would give each later part the
        // wrong picture.
        ASSERT_GE(set.GetSpriteCount(), 13);
        for (int i = 0; i < set.GetSpriteCount(); ++i)
            datatest::ExpectPicturesLoaded(set.GetSprite(i), std::string(pszFile) + " sprite " + std::to_string(i));
        // The enabled and the disabled list have to carry the same five layers, as the layout is
        // read from whichever of the two is in use. Layer 4 is the whole area, and the other four
        // must lie inside it.
        for (int nList : {0, 12})
        {
            const SpriteAction* pLayout = set.GetSprite(nList)->GetAction(0);
            ASSERT_NE(pLayout, nullptr);
            ASSERT_EQ(pLayout->GetLayerCount(), 5) << nList;
            Rect area = NoRect();
            ASSERT_EQ(pLayout->GetLayer(4)->GetBounds(&area, 0.0f), 1);
            // Arrows, track and text inside the list area, the text left of the bar.
            for (int l = 0; l < 4; ++l)
            {
                Rect rc = NoRect();
                ASSERT_EQ(pLayout->GetLayer(l)->GetBounds(&rc, 0.0f), 1);
                EXPECT_TRUE(rc.left >= area.left && rc.right <= area.right && rc.top >= area.top &&
                            rc.bottom <= area.bottom)
                    << "layout layer " << l;
            }
        }
        // The thumb and the two arrows are groups of three sprites each, beginning at 2, 5 and 8.
        // Within a group the first two must be different pictures, and the first and third must
        // have the same width.
        for (int nFirst : {2, 5, 8})
        {
            const Sprite* p[3] = {set.GetSprite(nFirst), set.GetSprite(nFirst + 1), set.GetSprite(nFirst + 2)};
            for (const Sprite* pSkin : p)
                ASSERT_NE(pSkin, nullptr);
            EXPECT_NE(SkinOf(p[0]).pPicture->GetName(), SkinOf(p[1]).pPicture->GetName()) << nFirst;
            EXPECT_EQ(Width(SkinOf(p[0]).rc), Width(SkinOf(p[2]).rc)) << nFirst;
        }
    }
}

// A dialog's face, the layer that places it on the screen, and the layers
// that place its children inside it (each child by its own image's size).
struct DialogPlan
{
    // The sprite whose image gives the dialog its size. All the names are plain pointers and are
    // not copied, so they have to outlive the plan; the tests pass string literals.
    const char* pszFace;
    // The sprite whose first action holds the layers for the dialog and for its children. The
    // layer of the dialog is a position on the screen, those of the children are counted from the
    // dialog's corner.
    const char* pszPlaces;
    int nDialogLayer;
    struct Child
    {
        int nLayer;
        // The image that gives the child its size. Two children may name the same one, as two
        // buttons with the same skin do.
        const char* pszImage;
    };
    std::vector<Child> aChildren;
};

void ExpectDialogPlan(SpriteCollection& set, const DialogPlan& plan)
{
    SCOPED_TRACE(plan.pszFace);
    const Sprite* pFace = set.FindSprite(plan.pszFace);
    const Sprite* pPlaces = set.FindSprite(plan.pszPlaces);
    ASSERT_NE(pFace, nullptr);
    ASSERT_NE(pPlaces, nullptr);
    const Skin face = SkinOf(pFace);
    ASSERT_NE(face.pPicture, nullptr);
    // The first action is used whatever it is called: its name is asked for and passed on, because
    // LayerBounds looks actions up by name.
    const Rect at = LayerBounds(pPlaces, pPlaces->GetActionName(0).GetBuffer(), plan.nDialogLayer);
    EXPECT_TRUE(OnScreen(Rect(at.left, at.top, at.left + Width(face.rc) - 1, at.top + Height(face.rc) - 1)))
        << "placed at " << at.left << "," << at.top;
    std::vector<Rect> aPlaced;
    for (const DialogPlan::Child& c : plan.aChildren)
    {
        const Rect rcAt = LayerBounds(pPlaces, pPlaces->GetActionName(0).GetBuffer(), c.nLayer);
        // Stops at a layer that does not exist or has no picture. Its empty rectangle would start
        // at (0, 0), and the child put there would seem to lie inside the dialog.
        ASSERT_GT(Width(rcAt), 0) << "layer " << c.nLayer;
        const Sprite* pImage = set.FindSprite(c.pszImage);
        ASSERT_NE(pImage, nullptr) << c.pszImage;
        const Skin skin = SkinOf(pImage);
        const Rect rc(rcAt.left, rcAt.top, rcAt.left + Width(skin.rc) - 1, rcAt.top + Height(skin.rc) - 1);
        EXPECT_TRUE(rc.left >= 0 && rc.top >= 0 && rc.right < Width(face.rc) && rc.bottom < Height(face.rc))
            << "layer " << c.nLayer << " (" << c.pszImage << ") lies outside the dialog";
        for (const Rect& other : aPlaced)
            EXPECT_FALSE(Overlap(rc, other)) << "layer " << c.nLayer << " lies over another control";
        aPlaced.push_back(rc);
    }
}

TEST_F(DataScreens, ResultScreenHasItsThreeDialogsWithTheirControlsInside)
{
    SpriteCollection set;
    ASSERT_EQ(Load(set, "data\\ShowResult.kvp"), 1);
    ExpectHitOnItsPixels(set.FindSprite("DLG_CONFIRM"), "DLG_CONFIRM");
    ExpectHitOnItsPixels(set.FindSprite("DLG_CONFIRM2"), "DLG_CONFIRM2");
    ExpectButton(this, set, "BTN_CONFIRM_N", "BTN_CONFIRM_H", "BTN_CONFIRM_P");
    ExpectButton(this, set, "BTN_CONFIRM_N2", "BTN_CONFIRM_H2", "BTN_CONFIRM_P2");
    ExpectButton(this, set, "BTN_NORMAL", "BTN_HILIGHT", "BTN_PRESS");
    // The result: its text box (layer 1), OK and Save Replay.
    ExpectDialogPlan(set, {"DLG_CONFIRM", "POS_CONFIRM", 5, {{1, "EDITBOX_CONFIRM"}, {2, "BTN_CONFIRM_N"}, {3, "BTN_CONFIRM_N"}}});
    // The save dialog: the list, Save, Cancel, the name box; the panel goes up or down.
    ExpectDialogPlan(set, {"DLG_VIEW", "POSITION", 7, {{0, "LIST"}, {2, "BTN_NORMAL"}, {3, "BTN_NORMAL"}, {5, "EDITBOX"}}});
    ExpectDialogPlan(set, {"DLG_CONFIRM2", "POS_CONFIRM2", 4, {{1, "BTN_CONFIRM_N2"}, {2, "BTN_CONFIRM_N2"}}});
}

TEST_F(DataScreens, ReplayListHasItsDialogsWithTheirControlsInside)
{
    SpriteCollection set;
    ASSERT_EQ(Load(set, "data\\ShowReplay.kvp"), 1);
    ExpectHitOnItsPixels(set.FindSprite("DLG_CONFIRM"), "DLG_CONFIRM");
    ExpectButton(this, set, "BTN_CONFIRM_N", "BTN_CONFIRM_H", "BTN_CONFIRM_P");
    ExpectButton(this, set, "BTN_NORMAL", "BTN_HILIGHT", "BTN_PRESS");
    ExpectDialogPlan(set, {"DLG_VIEW", "POSITION", 8,
                           {{0, "LIST"}, {2, "BTN_NORMAL"}, {3, "BTN_NORMAL"}, {4, "BTN_NORMAL"}, {6, "EDITBOX"}}});
    ExpectDialogPlan(set, {"DLG_CONFIRM", "POS_CONFIRM", 4, {{1, "BTN_CONFIRM_N"}, {2, "BTN_CONFIRM_N"}}});
}

// The information panel, in both of its heights, clears the name box and the
// buttons and stays inside the dialog; its labels' text layer is inside it.
TEST_F(DataScreens, ReplayPanelsClearTheNameBoxAndButtonsAtBothHeights)
{
    const struct
    {
        const char* pszFile;
        // The two positions of the panel inside the dialog, near the bottom and near the top. They
        // are not in the data but are numbers the screens use, so they have to be kept the same
        // here.
        int nLowY, nHighY;
        // The two screens have a different number of buttons, which moves the name box from layer
        // 5 to layer 6; the buttons' own layers are listed for the same reason.
        int nEditLayer;
        std::vector<int> aButtons;
    } screens[] = {{"data\\ShowResult.kvp", 267, 63, 5, {2, 3}}, {"data\\ShowReplay.kvp", 253, 50, 6, {2, 3, 4}}};
    for (const auto& s : screens)
    {
        SCOPED_TRACE(s.pszFile);
        SpriteCollection set;
        ASSERT_EQ(Load(set, s.pszFile), 1);
        const Skin dialog = SkinOf(set.FindSprite("DLG_VIEW"));
        const Sprite* pPanel = set.FindSprite("DLG_TEXT");
        ASSERT_NE(pPanel, nullptr);
        Rect face = NoRect();
        ASSERT_EQ(pPanel->GetAction(0)->GetBounds(&face, 0.0f), 1);
        Rect text = NoRect();
        ASSERT_EQ(pPanel->GetAction(0)->GetLayer(0)->GetBounds(&text, 0.0f), 1);
        // The labels sit at +0, +30 and +60 under the text layer, 10 in from its
        // sides, each a whole line high: "Game Summary" keeps its descender.
        BitmapFont font;
        ASSERT_EQ(font.LoadFromFile("KTZ\\Data\\QT.zxn"), 1);
        EXPECT_GE(Height(text), font.GetLineHeight()) << "a label cuts its line's foot";
        // A line's name, 10 in from the left, and the largest score, ending 10
        // in from the right, stay apart (the name ends in a space).
        EXPECT_LE(10 + font.GetTextWidth("Game Summary ") + font.GetTextWidth("2,147,483,647") + 10, Width(text))
            << "the score runs into its name";
        EXPECT_LE(font.GetTextWidth("SHORTGAME_MODE"), Width(text));
        // The third label is written 60 pixels below the text layer and is as high as the layer,
        // so its foot is at text.bottom + 60 and must not pass the panel's edge.
        EXPECT_LE(text.bottom + 60, face.bottom);
        EXPECT_GE(text.left - 10, face.left);
        EXPECT_LE(text.right + 10, face.right);
        const Rect place = LayerBounds(set.FindSprite("DLG_TEXT_POS"), "POS", 0);
        const Skin edit = SkinOf(set.FindSprite("EDITBOX"));
        const Rect editAt = LayerBounds(set.FindSprite("POSITION"), "POS", s.nEditLayer);
        // What the panel must not cover, in the dialog's coordinates: the name box in the size of
        // its own image, the list in the size of its layer, and then the buttons. The panel's
        // rectangle below uses the same coordinates.
        std::vector<Rect> aOthers = {Rect(editAt.left, editAt.top, editAt.left + Width(edit.rc) - 1, editAt.top + Height(edit.rc) - 1),
                                     LayerBounds(set.FindSprite("POSITION"), "POS", 0)};
        for (int nButton : s.aButtons)
            aOthers.push_back(LayerBounds(set.FindSprite("POSITION"), "POS", nButton));
        for (int y : {s.nLowY, s.nHighY})
        {
            // The column comes from the data and the row from the screen's two positions. Each
            // position is tested against the dialog's size and against the controls, since one
            // that is free at the bottom says nothing about the one at the top.
            const Rect rc(place.left, y, place.left + Width(face) - 1, y + Height(face) - 1);
            EXPECT_LT(rc.right, Width(dialog.rc)) << y;
            EXPECT_LT(rc.bottom, Height(dialog.rc)) << y;
            for (const Rect& other : aOthers)
                EXPECT_FALSE(Overlap(rc, other)) << "at " << y << " the panel covers " << other.left << "," << other.top;
        }
    }
}

// ---------------------------------------------------------- high scores

TEST_F(DataScreens, HighScoresPlaceBothTablesOnTheirCardsAndTheLongestScoreFits)
{
    SpriteCollection high;
    ASSERT_EQ(Load(high, "data\\high.kvp"), 1);
    for (int i = 0; i < high.GetSpriteCount(); ++i)
        datatest::ExpectPicturesLoaded(high.GetSprite(i), "high.kvp sprite " + std::to_string(i));
    const Sprite* pBackground = high.FindSprite("BG1");
    ASSERT_NE(pBackground, nullptr);
    for (float t : kTimes)
    {
        ASSERT_EQ(Draw(pBackground, 0, t), 1);
        EXPECT_EQ(CountUnpainted(m_Device), 0) << t;
    }
    BitmapFont font;
    ASSERT_EQ(font.LoadFromFile("KTZ\\Data\\QT.zxn"), 1);
    ASSERT_EQ(font.LoadImage("KTZ\\Data\\Font_QT_W.gif"), 1);
    BitmapFont shadow;
    ASSERT_EQ(shadow.LoadFromFile("KTZ\\Data\\QT.zxn"), 1);
    ASSERT_EQ(shadow.LoadImage("KTZ\\Data\\Font_QT_B.gif"), 1);
    const Sprite* pTable = high.FindSprite("HIGH_SCORE");
    ASSERT_NE(pTable, nullptr);
    const struct
    {
        const char* pszPlaces;
        const char* pszCard;
    } tables[] = {{"SCORE_POS_MODE1", "CLASSIC"}, {"SCORE_POS_MODE2", "SHORT"}};
    for (const auto& t : tables)
    {
        SCOPED_TRACE(t.pszPlaces);
        const SpriteAction* pPlaces = pTable->FindAction(t.pszPlaces);
        ASSERT_NE(pPlaces, nullptr);
        ASSERT_EQ(pPlaces->GetLayerCount(), 10) << "five names, then five scores";
        // The card of the table: its layer of the background.
        Rect card = NoRect();
        const SpriteAction* pBack = pBackground->GetAction(0);
        // The card has no name of its own in the background, so it is recognised by the file name
        // of its picture. The name is turned to upper case first, which makes the search
        // independent of how the data spells it. Layers without a picture are passed over before
        // GetPicture(0) is called.
        for (int l = 0; l < pBack->GetLayerCount(); ++l)
        {
            const SpriteLayer* pLayer = pBack->GetLayer(l);
            if (pLayer->GetPictureCount() > 0 &&
                std::string(pLayer->GetPicture(0)->GetName().GetUpper().GetBuffer()).find(std::string("HIGH\\") + t.pszCard) !=
                    std::string::npos)
                pLayer->GetBounds(&card, 0.0f);
        }
        // If no layer matched, the rectangle is still empty, and the rows below would fail one by
        // one without telling why.
        ASSERT_GT(Width(card), 0) << "no card for the table";
        for (int i = 0; i < 5; ++i)
        {
            Rect name = NoRect();
            Rect score = NoRect();
            ASSERT_EQ(pPlaces->GetLayer(i)->GetBounds(&name, 0.0f), 1);
            // Names are in the layers 0 to 4 and scores in 5 to 9, so row i uses the layers i and
            // 5 + i.
            ASSERT_EQ(pPlaces->GetLayer(5 + i)->GetBounds(&score, 0.0f), 1);
            // Name and score must lie within the card's border, and beneath each row at least the
            // height of one more line must remain before the card ends.
            for (const Rect& rc : {name, score})
                EXPECT_TRUE(rc.left > card.left && rc.right < card.right && rc.top > card.top &&
                            rc.bottom + font.GetLineHeight() < card.bottom)
                    << "row " << i;
            EXPECT_EQ(name.top, score.top) << "a row is one line";
            // The largest score ends at the right edge and starts right of the name's place.
            EXPECT_LE(font.GetTextWidth("2,000,000,000"), Width(score)) << "row " << i;
            EXPECT_LT(name.right, score.left) << "row " << i;
        }
    }
}

TEST_F(DataScreens, HighScoreButtonsAndDialogsSitOnTheScreenWithTheirControlsInside)
{
    SpriteCollection high;
    ASSERT_EQ(Load(high, "data\\high.kvp"), 1);
    ExpectButton(this, high, "BUTTON_BACK_NORMAL", "BUTTON_BACK_OVER", "BUTTON_BACK_CLICK");
    ExpectButton(this, high, "BUTTON_SEND_NORMAL", "BUTTON_SEND_OVER", "BUTTON_SEND_CLICK");
    ExpectButton(this, high, "BTN_NORMAL", "BTN_HILIGHT", "BTN_PRESS");
    // Back and Reset: 108 x 38 each, on the screen, side by side.
    const Sprite* pButtons = high.FindSprite("BUTTON_POS");
    ASSERT_NE(pButtons, nullptr);
    const Rect back = LayerBounds(pButtons, "POS", 0);
    const Rect reset = LayerBounds(pButtons, "POS", 1);
    for (const Rect& at : {back, reset})
        EXPECT_TRUE(OnScreen(Rect(at.left, at.top, at.left + 107, at.top + 37)));
    EXPECT_FALSE(Overlap(Rect(back.left, back.top, back.left + 107, back.top + 37),
                         Rect(reset.left, reset.top, reset.left + 107, reset.top + 37)));
    EXPECT_EQ(Width(SkinOf(high.FindSprite("BUTTON_BACK_NORMAL")).rc), 108);
    EXPECT_EQ(Height(SkinOf(high.FindSprite("BUTTON_BACK_NORMAL")).rc), 38);

    // The name dialog: placed by the bounds of EDIT_NAME_POS's DLG_POS, its Ok
    // (POS layer 1), label (action 0, layer 2) and the name box (EDIT_POS).
    ExpectHitOnItsPixels(high.FindSprite("EDIT_NAME_DLG"), "EDIT_NAME_DLG");
    const Skin nameFace = SkinOf(high.FindSprite("EDIT_NAME_DLG"));
    const Sprite* pNamePos = high.FindSprite("EDIT_NAME_POS");
    ASSERT_NE(pNamePos, nullptr);
    Rect dialogAt = NoRect();
    ASSERT_NE(pNamePos->FindAction("DLG_POS"), nullptr);
    // Once more the bounds of a whole action give the dialog's place; the controls inside it are
    // found through single layers of POS and of the sprite's first action.
    ASSERT_EQ(pNamePos->FindAction("DLG_POS")->GetBounds(&dialogAt, 0.0f), 1);
    EXPECT_TRUE(OnScreen(Rect(dialogAt.left, dialogAt.top, dialogAt.left + Width(nameFace.rc) - 1,
                              dialogAt.top + Height(nameFace.rc) - 1)));
    const Rect ok = LayerBounds(pNamePos, "POS", 1);
    const Skin okSkin = SkinOf(high.FindSprite("BTN_NORMAL"));
    const Rect label = LayerBounds(pNamePos, pNamePos->GetActionName(0).GetBuffer(), 2);
    const Sprite* pEditPos = high.FindSprite("EDIT_POS");
    ASSERT_NE(pEditPos, nullptr);
    const Rect box = LayerBounds(pEditPos, pEditPos->GetActionName(0).GetBuffer(), 0);
    const Rect text = LayerBounds(pEditPos, pEditPos->GetActionName(0).GetBuffer(), 1);
    const Skin edit = SkinOf(high.FindSprite("EDIT"));
    // The button and the box take their size from their images, while the label has no image and
    // uses the rectangle of its layer. All three are relative to the dialog's corner.
    const Rect aInside[] = {Rect(ok.left, ok.top, ok.left + Width(okSkin.rc) - 1, ok.top + Height(okSkin.rc) - 1), label,
                            Rect(box.left, box.top, box.left + Width(edit.rc) - 1, box.top + Height(edit.rc) - 1)};
    for (const Rect& rc : aInside)
        EXPECT_TRUE(rc.left >= 0 && rc.top >= 0 && rc.right < Width(nameFace.rc) && rc.bottom < Height(nameFace.rc))
            << rc.left << "," << rc.top;
    // The text area starts at least one pixel to the right of the box's corner and one below it,
    // and it ends no later than the box's last column and row, so that what is typed does not run
    // over the frame.
    EXPECT_TRUE(text.left > box.left && text.right < box.left + Width(edit.rc) && text.top > box.top &&
                text.bottom < box.top + Height(edit.rc))
        << "the name's text area lies in its box";

    // The reset question: placed by layer 4 of DLG_POS; Yes, No and its label inside.
    ExpectHitOnItsPixels(high.FindSprite("DLG_CONFIRM"), "DLG_CONFIRM");
    const Skin resetFace = SkinOf(high.FindSprite("DLG_CONFIRM"));
    const Sprite* pResetPos = high.FindSprite("DLG_POS");
    ASSERT_NE(pResetPos, nullptr);
    const std::string strAction = pResetPos->GetActionName(0).GetBuffer();
    const Rect resetAt = LayerBounds(pResetPos, strAction.c_str(), 4);
    EXPECT_TRUE(OnScreen(Rect(resetAt.left, resetAt.top, resetAt.left + Width(resetFace.rc) - 1,
                              resetAt.top + Height(resetFace.rc) - 1)));
    for (int l = 0; l < 3; ++l)
    {
        const Rect at = LayerBounds(pResetPos, strAction.c_str(), l);
        // Layers 0 and 1 are the buttons and get the size of the button image measured above for
        // Ok, which has the same skin. Layer 2 is the label, whose own rectangle is the room for
        // its text.
        const Rect rc = l < 2 ? Rect(at.left, at.top, at.left + Width(okSkin.rc) - 1, at.top + Height(okSkin.rc) - 1) : at;
        EXPECT_TRUE(rc.left >= 0 && rc.top >= 0 && rc.right < Width(resetFace.rc) && rc.bottom < Height(resetFace.rc))
            << "layer " << l;
    }
}

} // namespace
