/*
 * Draws rectangles of RGB565 pixels onto a surface: copies, weighted blends, saturating adds and
 * solid fills. The weight is one constant for the whole block or comes per pixel from an alpha
 * map, which MakeWeights can first scale by an opacity. Weights that draw run from 1 to 63, and
 * the blends treat 63 as a full copy. The inner loops go through Blend565 and Add565, while
 * GetBlendRow hands out the same rounding as a table. Pixel pitches count pixels, not bytes,
 * nothing is clipped here, and only the unkeyed copy allows source and destination to overlap.
 */
#include "engine/Blitter.h"

#include <algorithm>
#include <cstring>

namespace
{
struct BlendTable
{
    // Row a holds v * a / 64 rounded to nearest for every byte v: row 32 turns 31 into (992 + 32)
    // / 64 = 16. The largest entry is row 64 at 255, which stays 255 and so fits the byte.
    unsigned char m_Rows[65][256];
    BlendTable()
    {
        for (int a = 0; a <= 64; ++a)
            for (int v = 0; v < 256; ++v)
                m_Rows[a][v] = static_cast<unsigned char>((a * v + 32) / 64);
    }
};

const BlendTable g_Table;

// The loops below compute T[a][v] as (a * v + 32) >> 6, which is the table's
// value for every a and v they meet, so that the compiler can run them on
// several pixels at a time. Every value stays below 2^16.
inline uint16_t Blend565(uint16_t s, uint16_t d, unsigned a)
{
    // Both weights add up to 64, but each product is rounded by itself, so a sum can pass the
    // channel's limit. Red 31 over red 31 at a = 32 gives 16 + 16 = 32; without the clamp that bit
    // would fall out of the 16-bit pixel and red would become 0.
    const unsigned b = 64 - a;
    unsigned r = ((a * (s >> 11) + 32) >> 6) + ((b * (d >> 11) + 32) >> 6);
    unsigned g = ((a * ((s >> 5) & 63) + 32) >> 6) + ((b * ((d >> 5) & 63) + 32) >> 6);
    unsigned bl = ((a * (s & 31) + 32) >> 6) + ((b * (d & 31) + 32) >> 6);
    r = r > 31 ? 31 : r;
    g = g > 63 ? 63 : g;
    bl = bl > 31 ? 31 : bl;
    return static_cast<uint16_t>(r << 11 | g << 5 | bl);
}

inline uint16_t Add565(uint16_t s, uint16_t d, unsigned a)
{
    // Only the source is weighted; the destination counts in full and the sum stops at the
    // channel's maximum. Red 31 at a = 32 over red 20 gives 20 + 16 = 36, stored as 31.
    unsigned r = (d >> 11) + ((a * (s >> 11) + 32) >> 6);
    unsigned g = ((d >> 5) & 63) + ((a * ((s >> 5) & 63) + 32) >> 6);
    unsigned bl = (d & 31) + ((a * (s & 31) + 32) >> 6);
    r = r > 31 ? 31 : r;
    g = g > 63 ? 63 : g;
    bl = bl > 31 ? 31 : bl;
    return static_cast<uint16_t>(r << 11 | g << 5 | bl);
}

// The weight of each alpha-map value at an opacity, 0 standing for every
// weight that draws nothing (a blend at weight 0 leaves the destination).
void MakeWeights(int nScale, unsigned char* pWeights)
{
    for (int m = 0; m < 256; ++m)
    {
        // An opacity of 256 keeps the map's value and 128 halves it: 63 * 128 >> 8 = 31. At 255
        // even 63 becomes 62, so the full-copy weight is no longer reached. A negative opacity
        // gives no positive weight, so nothing is drawn.
        const long a = (static_cast<long>(m) * nScale) >> 8;
        pWeights[m] = static_cast<unsigned char>(a <= 0 || a >= 64 || m > 63 ? 0 : a);
    }
}
} // namespace

const unsigned char* GetBlendRow(int a)
{
    // An out-of-range weight gets the nearest end row, so the pointer always leads to 256 valid
    // entries that last as long as the program.
    if (a < 0)
        a = 0;
    if (a > 64)
        a = 64;
    return g_Table.m_Rows[a];
}

void BlitCopy(const BlitJob& job)
{
    const int w = job.nWidth;
    if (w <= 0 || job.nHeight <= 0)
        return;
    if (!job.bKeyed)
    {
        // With no gap between rows on either side the block is one run of memory, and memmove
        // copes with overlap by itself.
        if (job.nDstPitch == w && job.nSrcPitch == w)
        {
            std::memmove(job.pDst, job.pSrc, sizeof(uint16_t) * static_cast<size_t>(w) * job.nHeight);
            return;
        }
        // A block moved down within one surface is copied from its last row up,
        // so that no row is overwritten before it is read.
        const int bUp = reinterpret_cast<uintptr_t>(job.pDst) > reinterpret_cast<uintptr_t>(job.pSrc);
        for (int k = 0; k < job.nHeight; ++k)
        {
            const int j = bUp ? job.nHeight - 1 - k : k;
            std::memmove(job.pDst + static_cast<long>(j) * job.nDstPitch, job.pSrc + static_cast<long>(j) * job.nSrcPitch,
                         sizeof(uint16_t) * static_cast<size_t>(w));
        }
        return;
    }
    const uint16_t wKey = job.wKey;
    for (int j = 0; j < job.nHeight; ++j)
    {
        uint16_t* __restrict pD = job.pDst + static_cast<long>(j) * job.nDstPitch;
        const uint16_t* __restrict pS = job.pSrc + static_cast<long>(j) * job.nSrcPitch;
        for (int i = 0; i < w; ++i)
        {
            const uint16_t s = pS[i];
            // Every pixel is written, a keyed one with its own old value, which keeps the loop
            // free of branches. The __restrict pointers require that source and destination do not
            // overlap here.
            pD[i] = s == wKey ? pD[i] : s;
        }
    }
}

void BlitBlendConst(const BlitJob& job, int a)
{
    if (a <= 0 || a >= 64)
        return;
    // 63 is the full weight, yet the formula is not exact there: green 0 over green 63 would give
    // (1 * 63 + 32) >> 6 = 1. Copying gives the source unchanged and still honours the key.
    if (a == 63)
    {
        BlitCopy(job);
        return;
    }
    const unsigned ua = static_cast<unsigned>(a);
    const uint16_t wKey = job.wKey;
    const int bKeyed = job.bKeyed;
    for (int j = 0; j < job.nHeight; ++j)
    {
        uint16_t* __restrict pD = job.pDst + static_cast<long>(j) * job.nDstPitch;
        const uint16_t* __restrict pS = job.pSrc + static_cast<long>(j) * job.nSrcPitch;
        if (bKeyed)
        {
            for (int i = 0; i < job.nWidth; ++i)
            {
                const uint16_t s = pS[i], d = pD[i];
                const uint16_t o = Blend565(s, d, ua);
                pD[i] = s == wKey ? d : o;
            }
        }
        else
        {
            for (int i = 0; i < job.nWidth; ++i)
                pD[i] = Blend565(pS[i], pD[i], ua);
        }
    }
}

void BlitBlendMap(const BlitJob& job, int nScale)
{
    unsigned char weights[256];
    // An nScale of -1 is a mark, not an opacity: the map's values are then the weights themselves,
    // and those above 63 draw nothing.
    const int bDirect = nScale == -1;
    if (!bDirect)
        MakeWeights(nScale, weights);
    const uint16_t wKey = job.wKey;
    const int bKeyed = job.bKeyed;
    for (int j = 0; j < job.nHeight; ++j)
    {
        uint16_t* __restrict pD = job.pDst + static_cast<long>(j) * job.nDstPitch;
        const uint16_t* __restrict pS = job.pSrc + static_cast<long>(j) * job.nSrcPitch;
        const uint8_t* __restrict pM = job.pAlpha + static_cast<long>(j) * job.nAlphaPitch;
        if (bDirect)
        {
            for (int i = 0; i < job.nWidth; ++i)
            {
                const uint16_t s = pS[i], d = pD[i];
                const unsigned m = pM[i];
                const unsigned a = m > 63 ? 0 : m;
                // Weight 0 needs no branch, since the blend then returns d exactly: (64 * d + 32)
                // >> 6 = d in each channel.
                uint16_t o = Blend565(s, d, a);
                o = a == 63 ? s : o;
                pD[i] = bKeyed && s == wKey ? d : o;
            }
        }
        else
        {
            for (int i = 0; i < job.nWidth; ++i)
            {
                const uint16_t s = pS[i], d = pD[i];
                const unsigned a = weights[pM[i]];
                uint16_t o = Blend565(s, d, a);
                o = a == 63 ? s : o;
                pD[i] = bKeyed && s == wKey ? d : o;
            }
        }
    }
}

void BlitAddConst(const BlitJob& job, int a)
{
    if (a <= 0 || a >= 64)
        return;
    const unsigned ua = static_cast<unsigned>(a);
    const uint16_t wKey = job.wKey;
    const int bKeyed = job.bKeyed;
    for (int j = 0; j < job.nHeight; ++j)
    {
        uint16_t* __restrict pD = job.pDst + static_cast<long>(j) * job.nDstPitch;
        const uint16_t* __restrict pS = job.pSrc + static_cast<long>(j) * job.nSrcPitch;
        for (int i = 0; i < job.nWidth; ++i)
        {
            const uint16_t s = pS[i], d = pD[i];
            const uint16_t o = Add565(s, d, ua);
            pD[i] = bKeyed && s == wKey ? d : o;
        }
    }
}

void BlitAddMap(const BlitJob& job, int nScale)
{
    unsigned char weights[256];
    if (nScale == -1)
    {
        // The direct mode gets a table too, so one loop serves both modes. Weight 0 adds (0 + 32)
        // >> 6 = 0 and leaves the pixel as it was.
        for (int m = 0; m < 256; ++m)
            weights[m] = static_cast<unsigned char>(m > 63 ? 0 : m);
    }
    else
        MakeWeights(nScale, weights);
    const uint16_t wKey = job.wKey;
    const int bKeyed = job.bKeyed;
    for (int j = 0; j < job.nHeight; ++j)
    {
        uint16_t* __restrict pD = job.pDst + static_cast<long>(j) * job.nDstPitch;
        const uint16_t* __restrict pS = job.pSrc + static_cast<long>(j) * job.nSrcPitch;
        const uint8_t* __restrict pM = job.pAlpha + static_cast<long>(j) * job.nAlphaPitch;
        for (int i = 0; i < job.nWidth; ++i)
        {
            const uint16_t s = pS[i], d = pD[i];
            const uint16_t o = Add565(s, d, weights[pM[i]]);
            pD[i] = bKeyed && s == wKey ? d : o;
        }
    }
}

void FillPixels(uint16_t* pDst, int nPitch, int w, int h, uint16_t wColor)
{
    if (w <= 0 || h <= 0)
        return;
    if (nPitch == w)
    {
        std::fill_n(pDst, static_cast<size_t>(w) * h, wColor);
        return;
    }
    // Row by row, so that the pixels between the width and the pitch keep their values.
    for (int j = 0; j < h; ++j)
        std::fill_n(pDst + static_cast<long>(j) * nPitch, w, wColor);
}
