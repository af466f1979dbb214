#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/Bytes.h"

// A picture in memory: rows from the top, each pixel 0xAARRGGBB, not premultiplied.
struct Picture
{
    int nWidth = 0;
    int nHeight = 0;
    std::vector<uint32_t> aPixels;

    Picture() {}
    Picture(int w, int h, uint32_t dwFill = 0) : nWidth(w), nHeight(h), aPixels(static_cast<size_t>(w) * h, dwFill) {}
    uint32_t Get(int x, int y) const { return aPixels[static_cast<size_t>(y) * nWidth + x]; }
    void Set(int x, int y, uint32_t v) { aPixels[static_cast<size_t>(y) * nWidth + x] = v; }
    int HasTransparency() const;
};

// TGA, rows bottom-up: 32 bits with 8 alpha bits, or 24 bits without alpha;
// run-length (type 10) where that is smaller, else uncompressed (type 2).
Bytes WriteTga(const Picture& pic, int bAlpha);
// An opaque picture as the game's 16-bit surfaces hold it: a BMP of RGB565
// rows in the game's packed container, which inflates it as the BMP loader
// opens it. Dithered backdrops, which no run-length form shrinks, pack small.
Bytes WritePackedBmp(const Picture& pic);
// GIF87a/89a with an exact palette; 0 when the picture holds more than 256 colours.
int WriteGif(const Picture& pic, Bytes* pOut);
// A preview for looking at the data (PNG through cairo).
int WritePng(const Picture& pic, const std::string& strPath);

// Pixels that stay visible must not turn into RGB565 black, which the fonts and
// keyed pictures use as their transparent colour.
uint32_t AvoidKeyBlack(uint32_t dwRgb);
int Is565Black(uint32_t dwRgb);
