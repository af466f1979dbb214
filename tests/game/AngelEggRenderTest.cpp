/*
 * Draws an AngelEgg into a back buffer and reads the pixels back to check where it stands, which
 * way it faces and when it is no longer drawn. The fixture builds a two-action sprite from bitmaps
 * it writes itself, clears the screen to grey and lends the sprite to the rig's first angel. The
 * cases set the angel's fields directly, call Render, then count red and green pixels or probe
 * single ones. The screen has to be grey before a counted draw, since a leftover block would be
 * counted again.
 */
#include "game/AngelEgg.h"

#include "engine/core/Color.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/Rv2D.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteLayer.h"
#include "engine/graphics/SpritePicture.h"
#include "engine/graphics/Surface.h"
#include "tests/support/MediaTestUtil.h"
#include "tests/support/ScratchFolder.h"
#include "tests/game/AngelEggFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const uint32_t RED = 0xFF0000;
const uint32_t GREEN = 0x00FF00;
const uint32_t GREY = 0x808080;

// An angel sprite whose action 0 (flying left or standing) is a red 4 x 3
// block and action 1 (flying right) a green one, on a board of 45-pixel cells.
class AngelRender : public ::testing::Test
{
protected:
    AngelRender() : m_Scratch("angel_render_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        mediatest::WriteFile("red.bmp", mediatest::MakeBmp(4, 3, std::vector<uint32_t>(12, RED)));
        mediatest::WriteFile("green.bmp", mediatest::MakeBmp(4, 3, std::vector<uint32_t>(12, GREEN)));
        // The order of the two calls matters: the first action gets index 0 and the second index
        // 1, and the flight direction picks between them by index.
        m_Sprite.AddAction("LEFT", Action("red.bmp"));
        m_Sprite.AddAction("RIGHT", Action("green.bmp"));
        m_Device.Create(0);
        const Color grey(GREY);
        m_Device.Clear(&grey);
        FillBoard(m_Rig.m_Board, {"01", "10"}, 45);
        m_Rig.m_Angels[0].m_pSprite = &m_Sprite;
    }

    // Builds an action of one layer with one picture at offset 0, 0. Nothing here deletes the
    // objects made with new: each is handed to the next one up, and the action goes to a sprite
    // through AddAction.
    SpriteAction* Action(const char* pszFile)
    {
        SpritePicture* pPicture = new SpritePicture;
        pPicture->SetCache(&m_Cache);
        EXPECT_EQ(1, pPicture->LoadBitmap(pszFile));
        SpriteLayer* pLayer = new SpriteLayer;
        pLayer->SetCache(&m_Cache);
        pLayer->AddPictureKey(pPicture, 0.0f);
        pLayer->AddOffsetKey(new Vector2(0.0f, 0.0f), 0.0f);
        SpriteAction* pAction = new SpriteAction;
        pAction->AddLayer(pLayer);
        return pAction;
    }

    // Colours are compared in 565 form, so an expected colour must go through To565 as well. A
    // failed read gives 0x1234, which equals none of red (0xF800), green (0x07E0) and grey
    // (0x8410).
    uint16_t Pixel(int x, int y)
    {
        Color c;
        if (!m_Device.GetBackBuffer()->GetPixel(&c, x, y))
            return 0x1234;
        return c.To565();
    }

    // The number of pixels of the colour in the part of the screen the cases reach.
    int Count(uint32_t nColour)
    {
        int n = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                n += Pixel(x, y) == Color(nColour).To565() ? 1 : 0;
        return n;
    }

    // Members are destroyed in reverse order: the rig, whose angel points at the sprite, goes
    // before the sprite, and the sprite before the cache its pictures were given.
    ScratchFolder m_Scratch;
    ImageCache m_Cache;
    Sprite m_Sprite;
    Rv2D m_Device;
    AngelRig m_Rig;
};

// The block's corner is the flight position plus half a 45-pixel cell, cut to 22: 100, 50 gives
// 122, 72. Halfway to 200, 150 the position is 150, 100, which gives 172, 122. The sleeper has
// flown 0.2 of 0.8 seconds, a quarter of its 400 pixels, so its x is 0 and its block starts at 22.
struct RenderCase
{
    const char* pszName;
    Vector2 vPos;
    Vector2 vTargetPos;
    float fTimer;
    float fClock;
    int nState;
    uint32_t nColour; // GREY: nothing drawn
    int nLeft;        // top-left of the block
    int nTop;
};

TEST_F(AngelRender, TheAngelSitsMidCellAndFacesItsFlight)
{
    const RenderCase cases[] = {
        {"standing", {100.0f, 50.0f}, {100.0f, 50.0f}, 0.0f, 0.0f, AngelEgg::STATE_IDLE, RED, 122, 72},
        {"flying right, halfway", {100.0f, 50.0f}, {200.0f, 150.0f}, 1.5f, 2.0f, AngelEgg::STATE_BUSY, GREEN, 172, 122},
        {"less than a pixel right", {100.0f, 50.0f}, {100.5f, 50.0f}, 0.0f, 2.0f, AngelEgg::STATE_BUSY, RED, 122, 72},
        {"flying left, arrived", {300.0f, 50.0f}, {90.0f, 10.0f}, 5.0f, 2.0f, AngelEgg::STATE_BUSY, RED, 112, 32},
        {"asleep, flying off", {100.0f, 50.0f}, {-300.0f, 50.0f}, 0.2f, 0.2f, AngelEgg::STATE_ASLEEP, RED, 22, 72},
        {"asleep, off and gone", {100.0f, 200.0f}, {100.0f, 200.0f}, 0.0f, 0.8f, AngelEgg::STATE_ASLEEP, GREY, 0, 0},
        {"asleep long ago", {100.0f, 200.0f}, {100.0f, 200.0f}, 0.0f, 30.0f, AngelEgg::STATE_ASLEEP, GREY, 0, 0},
    };
    for (const RenderCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        const Color grey(GREY);
        m_Device.Clear(&grey);
        AngelEgg& angel = m_Rig.m_Angels[0];
        angel.m_vPos = c.vPos;
        angel.m_vTargetPos = c.vTargetPos;
        angel.m_fTimer = c.fTimer;
        angel.m_fClock = c.fClock;
        angel.m_nState = c.nState;
        EXPECT_EQ(1, angel.Render(&m_Device));
        if (c.nColour == GREY)
        {
            EXPECT_EQ(0, Count(RED) + Count(GREEN));
            continue;
        }
        // Twelve pixels are the whole 4 x 3 block; the two opposite corners and the grey pixel to
        // the left then fix its place.
        EXPECT_EQ(12, Count(c.nColour));
        EXPECT_EQ(0, Count(c.nColour == RED ? GREEN : RED));
        EXPECT_EQ(Color(c.nColour).To565(), Pixel(c.nLeft, c.nTop));
        EXPECT_EQ(Color(c.nColour).To565(), Pixel(c.nLeft + 3, c.nTop + 2));
        EXPECT_EQ(Color(GREY).To565(), Pixel(c.nLeft - 1, c.nTop));
    }
}

TEST_F(AngelRender, AnAngelPutToSleepAfterItsFirstMomentsIsNoLongerDrawn)
{
    AngelEgg& angel = m_Rig.m_Angels[0];
    angel.m_vPos = Vector2(200.0f, 200.0f);
    angel.m_vTargetPos = angel.m_vPos;
    angel.Update(1.0f); // clock 1.0, past 0.8
    // Falling asleep does not restart the clock, so the angel counts as gone at once.
    angel.SetSleeping(true);
    angel.Render(&m_Device);
    EXPECT_EQ(0, Count(RED) + Count(GREEN));
}

TEST_F(AngelRender, NothingIsDrawnWithoutADeviceABoardOrASpriteWithActions)
{
    AngelEgg& angel = m_Rig.m_Angels[0];
    angel.m_vPos = Vector2(100.0f, 50.0f);
    angel.m_vTargetPos = angel.m_vPos;
    EXPECT_EQ(1, angel.Render(nullptr));

    angel.m_pBoard = nullptr;
    EXPECT_EQ(1, angel.Render(&m_Device));
    // Put back so that the next calls depend on the sprite alone.
    angel.m_pBoard = &m_Rig.m_Board;

    Sprite empty;
    angel.m_pSprite = &empty;
    EXPECT_EQ(1, angel.Render(&m_Device));
    angel.m_pSprite = nullptr;
    EXPECT_EQ(1, angel.Render(&m_Device));
    // The screen is not cleared between the calls above, so one count covers them all.
    EXPECT_EQ(0, Count(RED) + Count(GREEN));

    // A sprite with only its first action: flying right draws nothing.
    Sprite oneAction;
    oneAction.AddAction("LEFT", Action("red.bmp"));
    angel.m_pSprite = &oneAction;
    angel.m_vTargetPos = Vector2(300.0f, 50.0f);
    EXPECT_EQ(1, angel.Render(&m_Device));
    EXPECT_EQ(0, Count(RED) + Count(GREEN));
}
}
