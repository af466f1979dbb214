#pragma once

#include <cstdint>

// The game's picture is a 640 x 480 RGB565 memory surface; the display layer
// shows it in a window (fullscreen, or 1280 x 960 with "Double.vkz").

// Shows one frame; nPitch is in pixels. Pumps pending events too, so a scene
// that presents from inside a long update stays responsive. Returns 1 when shown.
int Display_Present(const uint16_t* pPixels, int nWidth, int nHeight, int nPitch);
