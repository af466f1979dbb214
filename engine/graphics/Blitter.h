#pragma once

#include <cstdint>

class AlphaSpanList;

// The software blitters on raw RGB565 rows. Callers have clipped already:
// every row of every buffer holds at least nWidth pixels.

// T[a][v] = floor((a * v + 32) / 64), a = 0..64: row 0 all zeros, row 64 identity.
const unsigned char* GetBlendRow(int a);

struct BlitJob
{
    uint16_t* pDst;
    int nDstPitch; // pixels
    const uint16_t* pSrc;
    int nSrcPitch; // pixels
    const uint8_t* pAlpha; // 0..63 per source pixel, or null
    int nAlphaPitch;
    int nWidth;
    int nHeight;
    int bKeyed;
    uint16_t wKey; // source pixels equal to it are skipped when bKeyed
    // The source's alpha-map runs, or null, and where the block starts in them.
    const AlphaSpanList* pSpans;
    int nSpanX;
    int nSpanY;
};

// Plain copy (and keyed copy).
void BlitCopy(const BlitJob& job);
// One weight a (1..63; 63 copies) for every pixel.
void BlitBlendConst(const BlitJob& job, int a);
// Weight from the alpha map; nScale is trunc(opacity * 256), or -1 to use the map as it is.
void BlitBlendMap(const BlitJob& job, int nScale);
// Additive: d + T[a][s] per component, clamped.
void BlitAddConst(const BlitJob& job, int a);
void BlitAddMap(const BlitJob& job, int nScale);
// 0 keeps the blitters to SSE2 where the processor has AVX2 too (so that tests
// run both roads); returns the previous setting.
int SetBlitWideLanes(int bAllowed);
// Fills w x h pixels.
void FillPixels(uint16_t* pDst, int nPitch, int w, int h, uint16_t wColor);
