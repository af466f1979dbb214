#pragma once

#include <cstdint>

// The game's picture is a 640 x 480 RGB565 memory surface; the display layer
// shows it in a window (fullscreen, or 1280 x 960 with "Double.vkz").

// The one game window; opaque above the platform layer.
struct PlatformWindow;
typedef PlatformWindow* WindowHandle;

// Opens the window hidden: fullscreen on the desktop with the nWidth x nHeight
// picture scaled up with its aspect kept, or, with bDoubleSize, a window of
// twice the picture's size. Null on failure (logged). One window at a time.
WindowHandle Display_Open(const char* pszTitle, int nWidth, int nHeight, int bDoubleSize);
// Shows the window and hides the system cursor (the scenes draw their own).
void Display_Show();
void Display_Close();
// At exit, after sound: closes the display and everything else SDL started.
void Platform_Shutdown();
WindowHandle Display_GetWindow();

// Shows one frame; nPitch is in pixels. Pumps pending events too, so a scene
// that presents from inside a long update stays responsive. The first frame
// of each main-loop turn is shown; further frames within the turn only update
// the picture, and are shown at most once per display refresh. Returns 1 when
// shown or held, and 1 without a window (nothing to show to: off-screen tests).
int Display_Present(const uint16_t* pPixels, int nWidth, int nHeight, int nPitch);

// Paces the main loop: called once per loop turn, it waits so that turns come
// no faster than about 60 a second, whether or not a frame was presented, and
// ends the turn for Display_Present.
void Display_PaceFrame();
