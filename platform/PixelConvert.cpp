/*
 * Turns RGB565 pixels into opaque 32-bit ones, with red or blue in the low byte as the layout
 * asks. ConvertRgb565To32 goes row by row: SSE2, where present, takes eight pixels at a time and
 * Widen does what is left of the row, or all of it without SSE2. Both ways do the same integer
 * arithmetic, so a change to one belongs in the other too, or the last columns differ in shade.
 */
#include "platform/PixelConvert.h"


#if defined(__SSE2__)
#include <emmintrin.h>
#define VZ_CONVERT_SSE2 1
#endif

namespace
{
// v * 255 / 31 rounded down is (v * 2106) >> 8 for every v up to 31; v / 24
// is (v * 43) >> 10 for every v up to 63. Both products fit 16 bits.
inline uint32_t Widen5(uint32_t v) { return (v * 2106) >> 8; }
// Full green gives 63 * 4 + 2 = 254, so white becomes 255, 254, 255.
inline uint32_t Widen6(uint32_t v) { return (v << 2) + ((v * 43) >> 10); }

inline uint32_t Widen(uint16_t p, int nLayout)
{
    const uint32_t r = Widen5(p >> 11), g = Widen6((p >> 5) & 63), b = Widen5(p & 31);
    return nLayout == PIXEL_LAYOUT_RGBA ? 0xFF000000u | b << 16 | g << 8 | r : 0xFF000000u | r << 16 | g << 8 | b;
}
} // namespace

void ConvertRgb565To32(const uint16_t* pSrc, int nSrcPitch, void* pDst, int nDstPitchBytes, int w, int h,
                       int nLayout)
{
    if (pSrc == nullptr || pDst == nullptr || w <= 0 || h <= 0)
        return;
    for (int y = 0; y < h; ++y)
    {
        // The source pitch counts pixels, the target pitch bytes; hence the byte pointer in the
        // next step.
        const uint16_t* pS = pSrc + static_cast<long>(y) * nSrcPitch;
        uint32_t* pD = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(pDst) + static_cast<long>(y) * nDstPitchBytes);
        int x = 0;
#if VZ_CONVERT_SSE2
        // Eight pixels at a time: each component widened in 16-bit lanes, then
        // the low and high halves of the 32-bit pixels interleaved.
        const __m128i k31 = _mm_set1_epi16(31), k63 = _mm_set1_epi16(63), k2106 = _mm_set1_epi16(2106),
                      k43 = _mm_set1_epi16(43), kAlpha = _mm_set1_epi16(static_cast<short>(0xFF00));
        for (; x + 8 <= w; x += 8)
        {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pS + x));
            // 31 * 2106 = 65286 sets the top bit of its lane, so the shift must be the logical
            // one.
            const __m128i r = _mm_srli_epi16(_mm_mullo_epi16(_mm_srli_epi16(s, 11), k2106), 8);
            const __m128i g6 = _mm_and_si128(_mm_srli_epi16(s, 5), k63);
            const __m128i g = _mm_add_epi16(_mm_slli_epi16(g6, 2), _mm_srli_epi16(_mm_mullo_epi16(g6, k43), 10));
            const __m128i b = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(s, k31), k2106), 8);
            const __m128i lowByte = nLayout == PIXEL_LAYOUT_RGBA ? r : b;
            const __m128i highByte = nLayout == PIXEL_LAYOUT_RGBA ? b : r;
            const __m128i lo = _mm_or_si128(lowByte, _mm_slli_epi16(g, 8));
            const __m128i hi = _mm_or_si128(highByte, kAlpha);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pD + x), _mm_unpacklo_epi16(lo, hi));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pD + x + 4), _mm_unpackhi_epi16(lo, hi));
        }
#endif
        // With w = 13 the wide loop stops at x = 8 and five pixels remain.
        for (; x < w; ++x)
            pD[x] = Widen(pS[x], nLayout);
    }
}
