// The data of the screens beside the game: the options, the credits, the
// hall of fame's enlarged trophies and the unentered field of eggs, read as
// those scenes read them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/tools/RunFolder.h"
#include "engine/core/Rect.h"
#include "engine/core/StringArray.h"
#include "engine/graphics/BitmapFont.h"
#include "game/AchievementTable.h"
#include "gui/GuiFontIndex.h"
#include "gui/GuiResources.h"
#include "gui/ImageButton.h"
#include "gui/TextAlign.h"
#include "scenes/CreditScene.h"

namespace
{
using datatest::CountUnpainted;
using datatest::kTimes;
using datatest::kUnpainted;
using datatest::Overlap;

class DataSideScreens : public datatest::ScreenRunFolder
{
protected:
    void Draw(const Sprite* pSprite, float t)
    {
        m_Device.Clear(&kUnpainted);
        pSprite->DrawAction(&m_Device, 0, Vector2(0, 0), t);
    }
};

Rect BoundsAt(const SpriteAction* pAction, float t)
{
    Rect rc(0, 0, -1, -1);
    if (!pAction || pAction->GetBounds(&rc, t) != 1)
        return Rect(0, 0, -1, -1);
    return rc;
}

// The card of a view: the first layer; the veil under it spans the screen.
Rect CardAt(const SpriteAction* pAction, float t)
{
    const SpriteLayer* pCard = pAction ? pAction->GetLayer(0) : nullptr;
    Rect rc(0, 0, -1, -1);
    if (!pCard || pCard->GetBounds(&rc, t) != 1)
        return Rect(0, 0, -1, -1);
    return rc;
}

Rect LayerBounds(const Sprite* pSprite, const char* pszAction, int nLayer)
{
    const SpriteAction* pAction = pSprite ? pSprite->FindAction(pszAction) : nullptr;
    const SpriteLayer* pLayer = pAction ? pAction->GetLayer(nLayer) : nullptr;
    Rect rc(0, 0, -1, -1);
    if (!pLayer || pLayer->GetBounds(&rc, 0.0f) != 1)
        return Rect(0, 0, -1, -1);
    return rc;
}

Rect Moved(const Rect& rc, int x, int y) { return Rect(rc.left + x, rc.top + y, rc.right + x, rc.bottom + y); }
int Inside(const Rect& inner, const Rect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}
const Rect kScreen(0, 0, 639, 479);
}

TEST_F(DataSideScreens, OptionsScreenCoversTheScreenAndFadesThroughBlack)
{
    SpriteCollection option;
    ASSERT_EQ(Load(option, "data\\Option.kvp"), 1);
    for (const char* pszName : {"BG", "FADE_IN", "FADE_OUT"})
    {
        const Sprite* pSprite = option.FindSprite(pszName);
        ASSERT_NE(pSprite, nullptr) << pszName;
        ASSERT_NE(pSprite->GetAction(0), nullptr) << pszName;
        for (float t : kTimes)
        {
            Draw(pSprite, t);
            EXPECT_EQ(CountUnpainted(m_Device), 0) << pszName << " at " << t;
        }
    }
    // The data's black is a hair above the key colour black.
    auto IsBlack = [](uint16_t w) { return (w >> 11) < 2 && ((w >> 5) & 0x3F) < 4 && (w & 0x1F) < 2; };
    const float fIn = option.FindSprite("FADE_IN")->GetAction(0)->GetLength();
    const float fOut = option.FindSprite("FADE_OUT")->GetAction(0)->GetLength();
    EXPECT_TRUE(fIn > 0.2f && fIn < 2.0f);
    EXPECT_TRUE(fOut > 0.2f && fOut < 2.0f);
    Draw(option.FindSprite("FADE_IN"), 0.0f);
    EXPECT_TRUE(IsBlack(PixelAt(320, 240))) << "the fade-in starts elsewhere than black";
    Draw(option.FindSprite("FADE_IN"), fIn);
    const uint16_t wEnd = PixelAt(320, 240);
    Draw(option.FindSprite("BG"), 0.0f);
    EXPECT_EQ(wEnd, PixelAt(320, 240)) << "the fade-in does not end on the screen";
    Draw(option.FindSprite("FADE_OUT"), fOut);
    EXPECT_TRUE(IsBlack(PixelAt(320, 240))) << "the fade-out ends elsewhere than black";
}

// The two sound boxes and Accept lie on the card, apart; a box looks
// different checked and clear and keeps its size; the texts the game writes
// fit beside the tick box.
TEST_F(DataSideScreens, OptionsControlsStandOnTheCardWithRoomForTheirTexts)
{
    SpriteCollection option;
    ASSERT_EQ(Load(option, "data\\Option.kvp"), 1);
    ASSERT_EQ(GuiResources::Load(), 1);
    const Sprite* pBack = option.FindSprite("BG");
    ASSERT_NE(pBack, nullptr);
    // The card is the first layer of the screen.
    const Rect card = LayerBounds(pBack, "SHOW", 0);
    ASSERT_TRUE(Inside(card, kScreen));
    ASSERT_GT(card.Width(), 200);
    const Sprite* pPlaces = option.FindSprite("POSITION");
    ASSERT_NE(pPlaces, nullptr);
    ASSERT_NE(pPlaces->FindAction("POS"), nullptr);
    ASSERT_EQ(pPlaces->FindAction("POS")->GetLayerCount(), 3);

    const struct
    {
        const char* apSkins[3];
        const char* pszText;
        int bBox;
    } controls[] = {
        {{"NORMAL_ON", "HILIGHT_ON", "PRESS_ON"}, "Sound On", 1},
        {{"NORMAL_OFF", "HILIGHT_OFF", "PRESS_OFF"}, "Sound Off", 1},
        {{"NORMAL_BACK", "HILIGHT_BACK", "PRESS_BACK"}, "Accept", 0},
    };
    std::vector<Rect> aPlaced;
    for (int k = 0; k < 3; ++k)
    {
        const auto& c = controls[k];
        SCOPED_TRACE(c.pszText);
        const Sprite* apSkin[3];
        for (int i = 0; i < 3; ++i)
        {
            apSkin[i] = option.FindSprite(c.apSkins[i]);
            ASSERT_NE(apSkin[i], nullptr) << c.apSkins[i];
            ASSERT_NE(apSkin[i]->GetAction(0), nullptr) << c.apSkins[i];
        }
        const Rect face = BoundsAt(apSkin[0]->GetAction(0), 0.0f);
        for (int i = 1; i < 3; ++i)
        {
            const Rect other = BoundsAt(apSkin[i]->GetAction(0), 0.0f);
            EXPECT_TRUE(other.Width() == face.Width() && other.Height() == face.Height()) << c.apSkins[i];
        }
        const Rect at = LayerBounds(pPlaces, "POS", k);
        const Rect placed = Moved(face, at.left, at.top);
        EXPECT_TRUE(Inside(placed, card)) << "off the card";
        for (const Rect& other : aPlaced)
            EXPECT_FALSE(Overlap(placed, other)) << "over another control";
        aPlaced.push_back(placed);

        // Normal and the checked or pressed look differ in the middle.
        Draw(apSkin[0], 0.0f);
        const uint16_t wNormal = PixelAt(face.Width() / 2, face.Height() / 4);
        Draw(apSkin[2], 0.0f);
        EXPECT_NE(PixelAt(face.Width() / 2, face.Height() / 4), wNormal) << "checked looks like clear";
        // The face is hit on its own pixels: its corner is see-through.
        Draw(apSkin[0], 0.0f);
        EXPECT_EQ(PixelAt(face.left, face.top), kUnpainted.To565()) << "square corners";

        // Centred text clears the tick box on the left.
        const int nText = GuiResources::GetFont(GUI_FONT_BLACK)->GetTextWidth(c.pszText);
        const int nLeftOfText = (face.Width() - nText) / 2;
        EXPECT_GE(nLeftOfText, c.bBox ? 44 : 10) << "the text runs into the box";
        EXPECT_GE(face.Height(), GuiResources::GetFont(GUI_FONT_BLACK)->GetLineHeight() + 10);
    }
    GuiResources::Release();
}

// The whole credits text fits in the text surface's bound and is taller than
// the window, so that it scrolls through.
TEST_F(DataSideScreens, CreditsTextFitsTheBoundOfItsSurface)
{
    BitmapFont font;
    ASSERT_EQ(font.LoadFromFile("Data\\Font2.zxn"), 1);
    const int h = font.GetLineHeight();
    ASSERT_GT(h, 0);
    StringArray aLines;
    int bCut = 1;
    ASSERT_EQ(CreditScene::ReadLines("Data\\Credits.txt", 100000, &aLines, &bCut), 1);
    const int nHeight = (aLines.GetCount() + 1) * h;
    EXPECT_LE(nHeight, static_cast<int>(CreditScene::MAX_TEXT_HEIGHT));
    SpriteCollection credit;
    ASSERT_EQ(Load(credit, "data\\Credit.kvp"), 1);
    const Rect window = LayerBounds(credit.GetSprite(0), "RECT", 0);
    EXPECT_GT(nHeight, window.Height()) << "the credits fit in the window: nothing scrolls";
}

// The enlarged trophy comes to rest clear of the name field and of Back.
TEST_F(DataSideScreens, HallOfFameViewsRestBelowTheNameField)
{
    SpriteCollection hof;
    ASSERT_EQ(Load(hof, "data\\hof.kvp"), 1);
    const Rect nameField(185, 80, 479, 124);
    const Sprite* pPlaces = hof.FindSprite("HOF_POSITION");
    ASSERT_NE(pPlaces, nullptr);
    const Sprite* pBack = hof.FindSprite("BACK_N");
    ASSERT_NE(pBack, nullptr);
    const Rect backAt = LayerBounds(pPlaces, "ANIMATION_1", 0);
    const Rect back = Moved(BoundsAt(pBack->GetAction(0), 0.0f), backAt.left, backAt.top);
    for (int i = 0; i < 24; ++i)
    {
        SCOPED_TRACE(i);
        const Sprite* pIn = hof.FindSprite(("TRP_ANIMATEIN_" + std::to_string(i)).c_str());
        ASSERT_NE(pIn, nullptr);
        const SpriteAction* pAction = pIn->GetAction(0);
        ASSERT_NE(pAction, nullptr);
        const Rect rest = CardAt(pAction, pAction->GetLength() + 1.0f);
        EXPECT_TRUE(Inside(rest, kScreen));
        EXPECT_FALSE(Overlap(rest, nameField)) << "the name is written over the view";
        EXPECT_FALSE(Overlap(rest, back)) << "the view hides Back";
        // It leaves from where it rests.
        const Sprite* pOut = hof.FindSprite(("TRP_ANIMATEOUT_" + std::to_string(i)).c_str());
        ASSERT_NE(pOut, nullptr);
        const Rect start = CardAt(pOut->GetAction(0), 0.0f);
        EXPECT_TRUE(start.left == rest.left && start.top == rest.top) << "the view jumps as it goes";
    }
}

// The name of the trophy under the pointer, and Back's, is written centred in
// the field at (185, 80), 295 x 45, as the scene writes it: every line stays
// on the plate under it, clear of its border.
TEST_F(DataSideScreens, HallOfFameNamesStayOnTheirPlate)
{
    SpriteCollection hof;
    ASSERT_EQ(Load(hof, "data\\hof.kvp"), 1);
    ASSERT_EQ(GuiResources::Load(), 1);
    const Rect plate = LayerBounds(hof.FindSprite("HOF_BG"), "IMAGE", 1);
    ASSERT_GT(plate.Width(), 0);
    // Inside the border, with a little room.
    const Rect inner(plate.left + 5, plate.top + 4, plate.right - 5, plate.bottom - 4);
    ImageButton field;
    field.SetPosition(Vector2(185.0f, 80.0f));
    field.SetSize(Vector2(295.0f, 45.0f));
    field.SetAlign(ALIGN_CENTER);
    field.SetEnabled(0);
    std::vector<std::string> aNames = {"Back To Main Menu"};
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
        aNames.push_back(GetAchievementName(i));
    for (const std::string& strName : aNames)
    {
        SCOPED_TRACE(strName);
        m_Device.Clear(&kUnpainted);
        field.SetText(strName.c_str());
        field.Render(&m_Device);
        // Emptier than empty: the edges close in on the first pixel written.
        Rect ink;
        ink.left = 640;
        ink.top = 480;
        ink.right = -1;
        ink.bottom = -1;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
            {
                if (PixelAt(x, y) == kUnpainted.To565())
                    continue;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        ASSERT_LE(ink.left, ink.right) << "nothing written";
        EXPECT_TRUE(Inside(ink, inner)) << "the name runs over its plate: " << ink.left << "," << ink.top << " to "
                                        << ink.right << "," << ink.bottom << " on " << plate.left << ","
                                        << plate.top << " to " << plate.right << "," << plate.bottom;
    }
    GuiResources::Release();
}

// The unentered field: 9 x 10 cells of 48 over the play background, each
// egg's looping moves inside its cell.
TEST_F(DataSideScreens, DemoFieldEggsMoveInsideTheirCells)
{
    SpriteCollection bg, gems;
    ASSERT_EQ(Load(bg, "data\\BG1.kvp"), 1);
    ASSERT_EQ(Load(gems, "data\\Gems.kvp"), 1);
    ASSERT_NE(bg.GetSprite(0), nullptr);
    Draw(bg.GetSprite(0), 0.0f);
    EXPECT_EQ(CountUnpainted(m_Device), 0) << "the background leaves the screen uncovered";
    ASSERT_GE(gems.GetSpriteCount(), 4);
    for (int c = 0; c < 4; ++c)
        for (int a = 2; a <= 5; ++a)
        {
            const SpriteAction* pMove = gems.GetSprite(c)->GetAction(a);
            ASSERT_NE(pMove, nullptr) << "colour " << c << " action " << a;
            for (float t : kTimes)
            {
                const Rect rc = BoundsAt(pMove, t + 160.0f);
                EXPECT_TRUE(Inside(rc, Rect(-1, -6, 48, 48))) << "colour " << c << " action " << a << " at " << t;
            }
        }
}
