#include "tests/platform/KeyEventRig.h"

#include <gtest/gtest.h>

namespace
{

TEST(DisplayMouseTest, PictureKeepsItsAspectInAnyWindow)
{
    struct
    {
        int nWindowW, nWindowH;
        int nX, nY, nW, nH;
    } const cases[] = {
        {640, 480, 0, 0, 640, 480},    {1280, 960, 0, 0, 1280, 960}, {1024, 768, 0, 0, 1024, 768},
        {1920, 1080, 240, 0, 1440, 1080}, // bars left and right
        {800, 1000, 0, 200, 800, 600},    // bars above and below
        {1, 1, 0, 0, 1, 1},               // never smaller than one pixel
        {0, 0, 0, 0, 1, 1},
    };
    for (const auto& c : cases)
    {
        int nX = -1, nY = -1, nW = -1, nH = -1;
        Platform_FitPicture(c.nWindowW, c.nWindowH, 640, 480, &nX, &nY, &nW, &nH);
        EXPECT_EQ(nX, c.nX) << c.nWindowW << "x" << c.nWindowH;
        EXPECT_EQ(nY, c.nY) << c.nWindowW << "x" << c.nWindowH;
        EXPECT_EQ(nW, c.nW) << c.nWindowW << "x" << c.nWindowH;
        EXPECT_EQ(nH, c.nH) << c.nWindowW << "x" << c.nWindowH;
    }
}

// A click reaches the input state once in 640 x 480 coordinates, however
// large the window: mapped by the layer at normal size, halved by the frame
// in the double-size window.
TEST(DisplayMouseTest, ClicksReachTheGameInPicturePixels)
{
    struct
    {
        int nWindowW, nWindowH;
        int bDoubleSize;
        int nClickX, nClickY;
        int nGameX, nGameY;
    } const cases[] = {
        {1280, 960, 1, 300, 200, 150, 100},
        {1280, 960, 1, 1279, 959, 639, 479},
        {1280, 960, 1, 0, 0, 0, 0},
        {1280, 960, 1, 1, 1, 0, 0},
        {640, 480, 0, 300, 200, 300, 200},
        {1024, 768, 0, 512, 384, 320, 240},
        {1024, 768, 0, 1023, 767, 639, 479},
        {1920, 1080, 0, 960, 540, 320, 240},
        {1920, 1080, 0, 240, 0, 0, 0},
        {1920, 1080, 0, 100, 500, 0, 222},   // in the left bar: clamped to the edge
        {1920, 1080, 0, 1919, 1079, 639, 479}, // in the right bar
        {1920, 1080, 0, 5000, -20, 639, 0},  // outside the window altogether
    };
    for (const auto& c : cases)
    {
        KeyEventRig rig;
        rig.m_App.m_bDoubleSize = c.bDoubleSize;
        rig.m_Translator.SetGeometry(c.nWindowW, c.nWindowH, 640, 480, c.bDoubleSize);
        rig.Button(1, SDL_BUTTON_LEFT, c.nClickX, c.nClickY);
        const MouseEvent& down = rig.Input().m_aMouse[MOUSE_LBUTTON_DOWN];
        EXPECT_EQ(down.bSet, 1);
        EXPECT_EQ(down.pt.x, c.nGameX) << c.nWindowW << " " << c.nClickX << "," << c.nClickY;
        EXPECT_EQ(down.pt.y, c.nGameY) << c.nWindowW << " " << c.nClickX << "," << c.nClickY;

        SDL_Event event;
        std::memset(&event, 0, sizeof(event));
        event.type = SDL_MOUSEMOTION;
        event.motion.x = c.nClickX;
        event.motion.y = c.nClickY;
        rig.Send(event);
        const MouseEvent& move = rig.Input().m_aMouse[MOUSE_MOVE];
        EXPECT_EQ(move.bSet, 1);
        EXPECT_EQ(move.pt.x, c.nGameX);
        EXPECT_EQ(move.pt.y, c.nGameY);
    }
}

TEST(DisplayMouseTest, DoubleClickIsTwoPressesAndOtherButtonsAreNoClicks)
{
    KeyEventRig rig;
    InputState& input = rig.Input();
    rig.Button(1, SDL_BUTTON_LEFT, 10, 10, 1);
    rig.Button(0, SDL_BUTTON_LEFT, 10, 10, 1);
    input.ClearFrame();
    // The second press of a double click is reported once, as a plain press.
    rig.Button(1, SDL_BUTTON_LEFT, 12, 14, 2);
    EXPECT_EQ(input.m_aMouse[MOUSE_LBUTTON_DOWN].bSet, 1);
    EXPECT_EQ(input.m_aMouse[MOUSE_LBUTTON_DOWN].pt.x, 12);
    EXPECT_EQ(input.m_aMouse[MOUSE_LBUTTON_UP].bSet, 0);
    input.ClearFrame();
    rig.Button(1, SDL_BUTTON_MIDDLE, 30, 30);
    rig.Button(1, SDL_BUTTON_X1, 30, 30);
    for (const MouseEvent& e : input.m_aMouse)
        EXPECT_EQ(e.bSet, 0);
    rig.Button(1, SDL_BUTTON_RIGHT, 40, 41);
    EXPECT_EQ(input.m_aMouse[MOUSE_RBUTTON_DOWN].bSet, 1);
    EXPECT_EQ(input.m_aMouse[MOUSE_RBUTTON_DOWN].pt.y, 41);
}

} // namespace
