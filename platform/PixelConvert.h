#pragma once

#include <cstdint>

// The 32-bit layouts a display may want the RGB565 picture in, by their bytes
// in memory: B, G, R, A (SDL's ARGB8888 and RGB888) or R, G, B, A (ABGR8888
// and BGR888). The fourth byte is always 0xFF.
enum PixelLayout
{
    PIXEL_LAYOUT_BGRA = 0,
    PIXEL_LAYOUT_RGBA = 1
};

// Converts w x h pixels (pitches in pixels and in bytes). Each component is
// widened as SDL 2 widens it (five bits v to v * 255 / 31 rounded down, six
// bits v to 4v + v / 24), so a converted picture shows exactly as SDL's own
// conversion of it.
void ConvertRgb565To32(const uint16_t* pSrc, int nSrcPitch, void* pDst, int nDstPitchBytes, int w, int h,
                       int nLayout);
