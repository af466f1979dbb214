/*
 * Checks blits, fills and the blend table by comparing their pixels with slow reference rules or
 * with expected blocks worked out by hand. RefWeight decides whether a pixel is skipped, copied or
 * mixed at some weight, RefBlend and RefAdd do the mixing from the table rows, and RefBlit applies
 * both to a whole block. The random tests fill surfaces from a seeded generator, compute the
 * wanted pixels first, then run the real blit and compare the entire destination, so a stray write
 * outside the block fails too. OnePixel shrinks the same path to one source pixel over one
 * destination pixel for the tables of opacity and key cases. A destination needs its GC created
 * before anything is drawn through it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/graphics/Blitter.h"
#include "engine/core/Color.h"
#include "engine/graphics/GC.h"
#include "engine/graphics/Surface.h"

namespace
{
// Packs without masking, so r5 and b5 must be 0 to 31 and g6 0 to 63; a larger value would spill
// into the neighbouring component.
uint16_t Px(int r5, int g6, int b5) { return static_cast<uint16_t>(r5 << 11 | g6 << 5 | b5); }

// Only the upper end is limited, which is enough here because the arguments are sums of unsigned
// table entries and shifted components and cannot be negative.
int Clamp(int v, int nMax) { return v > nMax ? nMax : v; }

// The blend as the table defines it: T[a][s] + T[64 - a][d] per component, clamped.
uint16_t RefBlend(uint16_t s, uint16_t d, int a)
{
    // The two rows belong to weights that add up to 64, so a must lie in 0 to 64 for both lookups
    // to stay within the rows.
    const unsigned char* T = GetBlendRow(a);
    const unsigned char* U = GetBlendRow(64 - a);
    const int r = Clamp(T[s >> 11] + U[d >> 11], 31);
    // Both lookups may round up, so the sum can pass the component's maximum: 31 over 31 at weight
    // 32 gives 16 + 16 = 32. Without the clamp that would carry into the next component.
    const int g = Clamp(T[(s >> 5) & 63] + U[(d >> 5) & 63], 63);
    const int b = Clamp(T[s & 31] + U[d & 31], 31);
    return Px(r, g, b);
}

// The destination keeps its full value and only the source is scaled. For kS over kD at weight 32,
// red is 2 + 16 = 18, green is 17 + 20 = 37, and blue is 30 + 2 = 32, which is held at 31.
uint16_t RefAdd(uint16_t s, uint16_t d, int a)
{
    const unsigned char* T = GetBlendRow(a);
    return Px(Clamp((d >> 11) + T[s >> 11], 31), Clamp(((d >> 5) & 63) + T[(s >> 5) & 63], 63),
              Clamp((d & 31) + T[s & 31], 31));
}

// A one-pixel source over a one-pixel destination through the GC.
struct OnePixel
{
    Surface src, dst;
    // The value m matters only when bMap is set. Without a map the blit takes its weight from the
    // opacity alone.
    OnePixel(uint16_t s, uint16_t d, int bMap, int m)
    {
        src.Create(1, 1);
        dst.Create(1, 1);
        src.GetPixels()[0] = s;
        dst.GetPixels()[0] = d;
        if (bMap)
        {
            src.CreateAlphaMap();
            src.GetAlphaMap()[0] = static_cast<uint8_t>(m);
        }
        // Draw fetches this GC, so it has to exist before the first call.
        dst.CreateGC();
    }
    // The blend mode stays set in the GC, so it is set again on each call. The destination is not
    // reset: a second Draw works on the result of the first, which is why tests build a new
    // OnePixel unless they expect nothing to be drawn.
    uint16_t Draw(int nMode, int bKeyed, Color key, int bHasAlpha, float fAlpha)
    {
        dst.GetGC()->SetBlendMode(nMode);
        dst.GetGC()->Blit(&src, 0, 0, 1, 1, 0, 0, bKeyed, &key, bHasAlpha, fAlpha);
        return dst.GetPixels()[0];
    }
};

// The two colours differ in all three components, so copy, skip and mix can be told apart, and the
// destination's blue of 30 is close enough to the top to make additive drawing clamp.
const uint16_t kS = Px(31, 40, 3);
const uint16_t kD = Px(2, 17, 30);
const Color kNoKey(1, 2, 3); // To565 is 0: no source pixel here matches it
} // namespace

// The rows hold v * weight / 64 rounded to nearest, with halves going up: row 32 turns 1 into 1,
// not 0. For 31, weight 1 gives 0.48 and so 0, while weight 63 gives 30.52 and so 31.
TEST(BlendTable, RowsFollowTheRoundedProduct)
{
    for (int v = 0; v < 256; ++v)
    {
        EXPECT_EQ(GetBlendRow(0)[v], 0);
        EXPECT_EQ(GetBlendRow(64)[v], v);
        EXPECT_EQ(GetBlendRow(32)[v], (v + 1) / 2);
    }
    // A weight of 1 leaves 5-bit components alone on the destination side.
    for (int v = 0; v <= 31; ++v)
    {
        EXPECT_EQ(GetBlendRow(1)[v], 0);
        EXPECT_EQ(GetBlendRow(63)[v], v);
    }
}

// The fast loops must give the table's result for every weight and many pixels,
// at every position within a row (vector bodies and their tails).
TEST(BlendLoops, MatchTheTableForEveryWeight)
{
    // 37 is two groups of sixteen plus 5, or four groups of eight plus 5, so either width leaves a
    // tail of single pixels.
    const int n = 37;
    std::vector<uint16_t> src(n), dst0(n), dst(n);
    std::vector<uint8_t> map(n);
    uint32_t seed = 12345;
    auto next = [&seed]() {
        // The unsigned product wraps modulo 2^32 by design. The low bits of such a generator
        // repeat after short periods, so the result drops the lowest eight.
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int round = 0; round < 20; ++round)
    {
        for (int i = 0; i < n; ++i)
        {
            src[i] = static_cast<uint16_t>(next());
            dst0[i] = static_cast<uint16_t>(next());
            // Values stay within 0 to 63 because the expectations below pass them to RefBlend,
            // which looks up row 64 - a and has no answer for larger ones.
            map[i] = static_cast<uint8_t>(next() % 64);
        }
        // Extremes of every component are in there too.
        src[0] = 0xFFFF;
        // White over white drives the clamps in all three components, and the next pair, black
        // over white, shows the destination's share alone.
        dst0[0] = 0xFFFF;
        src[1] = 0;
        dst0[1] = 0xFFFF;
        // Weights 0 and 63 are left out because for a blend they mean skip and copy, which
        // RefBlend does not model.
        for (int a = 1; a <= 62; ++a)
        {
            // The job keeps the pointer from dst.data(), and dst is reassigned from dst0
            // afterwards. That works because the two vectors have equal sizes and the assignment
            // reuses the buffer; a change of size here would leave the job pointing at freed
            // memory.
            BlitJob job = {dst.data(), n, src.data(), n, nullptr, 0, n, 1, 0, 0, nullptr, 0, 0};
            dst = dst0;
            BlitBlendConst(job, a);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(dst[i], RefBlend(src[i], dst0[i], a)) << "a=" << a << " i=" << i;
            dst = dst0;
            BlitAddConst(job, a);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(dst[i], RefAdd(src[i], dst0[i], a)) << "a=" << a << " i=" << i;
        }
        BlitJob job = {dst.data(), n, src.data(), n, map.data(), n, n, 1, 0, 0, nullptr, 0, 0};
        dst = dst0;
        // With -1 the map values are used as weights unscaled, so 0 leaves the pixel, 63 copies it
        // and the rest blend.
        BlitBlendMap(job, -1);
        for (int i = 0; i < n; ++i)
        {
            const uint16_t want = map[i] == 0 ? dst0[i] : map[i] == 63 ? src[i] : RefBlend(src[i], dst0[i], map[i]);
            ASSERT_EQ(dst[i], want) << i;
        }
        dst = dst0;
        BlitBlendMap(job, 128);
        for (int i = 0; i < n; ++i)
        {
            // The second argument counts in 256ths, so 128 is half opacity. A map value of 63
            // becomes 63 * 128 >> 8 = 31 and 1 becomes 0, so the copy case cannot occur here but
            // the skip case can.
            const int a = (map[i] * 128) >> 8;
            const uint16_t want = a == 0 ? dst0[i] : RefBlend(src[i], dst0[i], a);
            ASSERT_EQ(dst[i], want) << i;
        }
    }
}

TEST(BlendLoops, WorkedValues)
{
    // Each half is rounded on its own.
    EXPECT_EQ(RefBlend(Px(31, 0, 0), Px(0, 0, 0), 32), Px(16, 0, 0));
    // Weight 32 turns 1 into 1 on both sides, so a colour blended with itself can come out
    // brighter. The fast loops have to reproduce this rather than a single rounding of the sum.
    EXPECT_EQ(RefBlend(Px(1, 0, 0), Px(1, 0, 0), 32), Px(2, 0, 0));
    // Full white over full white at half weight would round to 32 and 64: clamped.
    OnePixel p(0xFFFF, 0xFFFF, 0, 0);
    // An opacity of 0.5 is weight 32. A result that wrapped instead of clamping would not be
    // 0xFFFF.
    EXPECT_EQ(p.Draw(0, 0, kNoKey, 1, 0.5f), 0xFFFF);
}

// One row of the opacity table, drawn with kS over kD.
struct OpacityCase
{
    const char* pszName;
    int nMode;     // 0 blend, 1 additive
    int bMap;      // source has an alpha map
    int m;         // its value
    // When this is 0 the opacity is ignored: a plain source is copied and a mapped one uses its
    // map values as they are.
    int bHasAlpha;
    float fAlpha;
    int nExpect;   // -1 unchanged, -2 copy, else the weight
};

TEST(BlitOpacity, WeightsFromOpacityAndAlphaMap)
{
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    // Without a map the weight is the opacity times 64, cut to a whole number: 0.999 gives 63,
    // which copies when blending but adds with weight 63 in additive mode. Exactly 1.0 is a case
    // of its own and copies in both modes. Anything above 1.0 reaches 64 or more and draws
    // nothing, rather than being limited to full opacity.
    const OpacityCase cases[] = {
        {"half", 0, 0, 0, 1, 0.5f, 32},
        {"no opacity flag copies", 0, 0, 0, 0, 0.5f, -2},
        {"exactly one copies", 0, 0, 0, 1, 1.0f, -2},
        {"just below one copies", 0, 0, 0, 1, 0.999f, -2},
        {"above one draws nothing", 0, 0, 0, 1, 1.5f, -1},
        {"huge draws nothing", 0, 0, 0, 1, 1e30f, -1},
        {"zero draws nothing", 0, 0, 0, 1, 0.0f, -1},
        {"below 1/64 draws nothing", 0, 0, 0, 1, 0.015f, -1},
        {"1/64 is weight 1", 0, 0, 0, 1, 0.015625f, 1},
        {"negative draws nothing", 0, 0, 0, 1, -0.5f, -1},
        {"NaN draws nothing", 0, 0, 0, 1, kNaN, -1},
        {"map 63 copies", 0, 1, 63, 1, 1.0f, -2},
        {"map 0 skips", 0, 1, 0, 1, 1.0f, -1},
        {"map 40", 0, 1, 40, 1, 1.0f, 40},
        {"map 63 at half is 31", 0, 1, 63, 1, 0.5f, 31},
        {"map without opacity flag ignores opacity", 0, 1, 40, 0, 0.2f, 40},
        {"map at opacity above one", 0, 1, 40, 1, 1.5f, 60},
        {"map 63 at opacity above one draws nothing", 0, 1, 63, 1, 1.5f, -1},
        {"map at negative opacity", 0, 1, 40, 1, -1.0f, -1},
        {"additive half", 1, 0, 0, 1, 0.5f, 32},
        {"additive full copies", 1, 0, 0, 1, 1.0f, -2},
        {"additive without flag copies", 1, 0, 0, 0, 0.3f, -2},
        {"additive map 63 adds", 1, 1, 63, 1, 1.0f, 63},
        {"additive just below one adds", 1, 0, 0, 1, 0.999f, 63},
        // At and near the ends of the opacity range.
        {"63/64 copies", 0, 0, 0, 1, 0.984375f, -2},
        {"just below 63/64 is weight 62", 0, 0, 0, 1, 0.984374f, 62},
        {"just above one draws nothing", 0, 0, 0, 1, 1.0000001f, -1},
        {"just below 1/64 draws nothing", 0, 0, 0, 1, 0.0156249f, -1},
        {"smallest positive draws nothing", 0, 0, 0, 1, 1e-45f, -1},
        {"minus zero draws nothing", 0, 0, 0, 1, -0.0f, -1},
        {"additive 1/64 adds green only", 1, 0, 0, 1, 0.015625f, 1},
        {"additive just above one draws nothing", 1, 0, 0, 1, 1.0000001f, -1},
        {"additive zero draws nothing", 1, 0, 0, 1, 0.0f, -1},
        // Full and zero alpha maps at and near the ends of the opacity range.
        {"map 63 just below one is 62", 0, 1, 63, 1, 0.999f, 62},
        {"map 63 at 1/64 is weight 0", 0, 1, 63, 1, 0.015625f, -1},
        {"map 63 at 5/256 is weight 1", 0, 1, 63, 1, 0.01953125f, 1},
        {"map 63 at zero draws nothing", 0, 1, 63, 1, 0.0f, -1},
        {"map 0 at half draws nothing", 0, 1, 0, 1, 0.5f, -1},
        {"map 0 above one draws nothing", 0, 1, 0, 1, 1.5f, -1},
        {"map 1 at full", 0, 1, 1, 1, 1.0f, 1},
        {"map 62 at full", 0, 1, 62, 1, 1.0f, 62},
        {"map 63 without opacity flag copies", 0, 1, 63, 0, 0.0f, -2},
        {"map NaN opacity draws nothing", 0, 1, 63, 1, kNaN, -1},
        {"additive map 0 draws nothing", 1, 1, 0, 1, 1.0f, -1},
        {"additive map 63 at half", 1, 1, 63, 1, 0.5f, 31},
        {"additive map 40 above one", 1, 1, 40, 1, 1.5f, 60},
        // Only mode 1 adds; every other mode blends.
        {"mode 2 blends", 2, 0, 0, 1, 0.5f, 32},
        {"mode -1 blends a map", -1, 1, 63, 1, 1.0f, -2},
    };
    for (const OpacityCase& c : cases)
    {
        OnePixel p(kS, kD, c.bMap, c.m);
        const uint16_t got = p.Draw(c.nMode, 0, kNoKey, c.bHasAlpha, c.fAlpha);
        // Starting from kD covers the -1 cases, which match neither branch below.
        uint16_t want = kD;
        if (c.nExpect == -2)
            want = kS;
        else if (c.nExpect >= 0)
            want = c.nMode == 1 ? RefAdd(kS, kD, c.nExpect) : RefBlend(kS, kD, c.nExpect);
        // The smallest visible step still shows: at weight 1 only green moves, from 17 to 18,
        // because 40 / 64 rounds up to 1 while 31 / 64 and 3 / 64 round to 0.
        EXPECT_EQ(got, want) << c.pszName;
    }
}

TEST(BlitKey, KeyedPixelsAreSkippedOnEveryRoad)
{
    // Black, and a colour whose every component is non-zero (so that adding it shows).
    const Color black(0, 0, 0);
    // The key is made from the source colour itself, so the single source pixel must match it.
    const Color key = Color::From565(kS);
    struct Road
    {
        const char* pszName;
        int bMap, bHasAlpha;
        float fAlpha;
        int nMode;
    } roads[] = {
        {"copy", 0, 0, 1.0f, 0},      {"full opacity", 0, 1, 1.0f, 0}, {"opacity", 0, 1, 0.5f, 0},
        {"near one", 0, 1, 0.999f, 0}, {"alpha map", 1, 1, 1.0f, 0},   {"map at opacity", 1, 1, 0.5f, 0},
        {"additive", 0, 1, 0.5f, 1},   {"additive map", 1, 1, 1.0f, 1},
    };
    for (const Road& r : roads)
    {
        // Map value 63 would draw on the mapped roads, so an unchanged destination can only come
        // from the key.
        OnePixel keyed(kS, kD, r.bMap, 63);
        EXPECT_EQ(keyed.Draw(r.nMode, 1, key, r.bHasAlpha, r.fAlpha), kD) << r.pszName;
        OnePixel unkeyed(kS, kD, r.bMap, 63);
        // The control run: the same road without the key flag must change the pixel, otherwise the
        // check above would pass for a road that never draws.
        EXPECT_NE(unkeyed.Draw(r.nMode, 0, key, r.bHasAlpha, r.fAlpha), kD) << r.pszName;
        OnePixel blackKeyed(0, kD, r.bMap, 63);
        EXPECT_EQ(blackKeyed.Draw(r.nMode, 1, black, r.bHasAlpha, r.fAlpha), kD) << r.pszName;
        // Adding black leaves the destination as it was, so the unkeyed control proves something
        // only in the blending mode.
        if (r.nMode == 0)
        {
            OnePixel blackUnkeyed(0, kD, r.bMap, 63);
            EXPECT_NE(blackUnkeyed.Draw(r.nMode, 0, black, r.bHasAlpha, r.fAlpha), kD) << r.pszName;
        }
    }
}

TEST(BlitKey, MagentaDrawsNothingWhateverTheFlag)
{
    const Color magenta(255, 0, 255);
    for (int bKeyed = 0; bKeyed <= 1; ++bKeyed)
        for (int nMode = 0; nMode <= 1; ++nMode)
        {
            // The source is kS, which does not match magenta, so it is the key argument that stops
            // the blit and not a pixel comparison. One OnePixel serves all three calls because
            // none of them may change it.
            OnePixel p(kS, kD, 0, 0);
            EXPECT_EQ(p.dst.BlitAlpha(&p.src, 0, 0, 1, 1, 0, 0, bKeyed, &magenta, 0, 1.0f), 0);
            EXPECT_EQ(p.dst.BlitAdditive(&p.src, 0, 0, 1, 1, 0, 0, bKeyed, &magenta, 0, 1.0f), 0);
            EXPECT_EQ(p.Draw(nMode, bKeyed, magenta, 1, 0.5f), kD);
        }
}

TEST(Fill, CornersInAnyOrderRightAndBottomExclusive)
{
    Surface s;
    ASSERT_EQ(s.Create(12, 12), 1);
    ASSERT_EQ(s.CreateGC(), 1);
    const Color black(0, 0, 0), white(255, 255, 255);
    s.GetGC()->Clear(&black);
    // The first corner is the larger one. After ordering, the block runs from 5 up to but not
    // including 10 on both axes, so column and row 10 stay black.
    s.GetGC()->FillRect(10, 10, 5, 5, &white);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
        {
            const bool in = x >= 5 && x <= 9 && y >= 5 && y <= 9;
            EXPECT_EQ(s.GetPixels()[y * 12 + x], in ? 0xFFFF : 0) << x << "," << y;
        }
    // Off the surface: cut, never written outside.
    s.GetGC()->FillRect(-100, -100, 100, 2, &white);
    // Index 11 is the last pixel of row 0 and must be filled; index 2 * 12 starts row 2, which is
    // the exclusive bottom edge and must stay black.
    EXPECT_EQ(s.GetPixels()[11], 0xFFFF);
    EXPECT_EQ(s.GetPixels()[2 * 12], 0);
}

namespace
{
// The weight rule on its own, in wide arithmetic: -2 copy, -1 skip, else the weight.
int RefWeight(int bMap, int m, int bHasAlpha, float fAlpha, int bAdditive)
{
    // Wide enough for a map value times the capped opacity below, so the product cannot overflow.
    long long a = 0;
    if (bMap && m > 63)
        return -1; // not a map value: drawn as clear, whatever the opacity
    if (!bMap)
    {
        // Exactly 1.0 must be caught before scaling: it would give 64, which the range check
        // further down treats as nothing to draw.
        if (!bHasAlpha || fAlpha == 1.0f)
            return -2;
        // Only NaN differs from itself. It has to leave before the conversion to an integer, which
        // is undefined for NaN.
        if (!(fAlpha == fAlpha))
            return -1;
        const double v = static_cast<double>(fAlpha) * 64.0;
        // The value is capped before the cast because converting a double outside the integer's
        // range is undefined. The caps lie far outside 0 to 64, so 1e30 still ends up as draws
        // nothing.
        a = v >= 1e6 ? 1000000 : v <= -1e6 ? -1000000 : static_cast<long long>(v);
    }
    else
    {
        // A map without the opacity flag is drawn as if the opacity were full, whatever fAlpha
        // holds.
        const float o = bHasAlpha ? fAlpha : 1.0f;
        if (o == 1.0f)
            a = m;
        else
        {
            if (!(o == o))
                return -1;
            // The opacity becomes a whole number of 256ths first and is multiplied by the map
            // value afterwards, so two truncations take place. Map 40 at 1.5 gives 40 * 384 >> 8 =
            // 60; map 63 at 0.999 gives 63 * 255 >> 8 = 62, not 63, so it blends instead of
            // copying.
            const double v = static_cast<double>(o) * 256.0;
            const long long t = v >= 1e9 ? 1000000000 : v <= -1e9 ? -1000000000 : static_cast<long long>(v);
            a = (m * t) >> 8;
        }
    }
    // Weights of 64 and more are skipped, not limited. That is why map 63 at opacity 1.5, which
    // comes to 94, draws nothing while map 40 at the same opacity still draws.
    if (a <= 0 || a >= 64)
        return -1;
    // When blending, 63 is taken as fully opaque, so the destination's last 64th is dropped.
    // Additive drawing keeps 63 as a real weight because the destination is added in full anyway.
    if (a == 63 && !bAdditive)
        return -2;
    return static_cast<int>(a);
}

// The tests also fill this by position in a braced list, so the order of the fields matters.
struct BlitArgs
{
    int sx, sy, w, h, x, y;
    int bKeyed;
    // Compared with source pixels in RGB565, while the GC receives the key as a Color; the tests
    // must pass the same key in both forms.
    uint16_t wKey;
    int bHasAlpha;
    float fAlpha;
    int nMode;
};

// Every pixel of the requested block whose source and destination both exist
// is drawn by the pixel rule; nothing else changes.
void RefBlit(std::vector<uint16_t>& dst, int dw, int dh, const Surface& src, const BlitArgs& b)
{
    const int sw = src.GetWidth(), sh = src.GetHeight();
    // A null map tells the loop below that the weight comes from the opacity alone.
    const uint8_t* pMap = src.HasAlpha() ? src.GetAlphaMap() : nullptr;
    for (long long j = 0; j < b.h; ++j)
        for (long long i = 0; i < b.w; ++i)
        {
            // The sums are made in long long because the counters are, so a start near the limits
            // of int cannot overflow.
            const long long dx = b.x + i, dy = b.y + j, px = b.sx + i, py = b.sy + j;
            // A pixel missing on either side is simply left out. Source and destination advance
            // together, so clipping one side shifts nothing and stretches nothing.
            if (dx < 0 || dy < 0 || dx >= dw || dy >= dh || px < 0 || py < 0 || px >= sw || py >= sh)
                continue;
            const uint16_t s = src.GetPixels()[py * sw + px];
            uint16_t& d = dst[dy * dw + dx];
            // The key is tested before the weight, so a keyed pixel is left alone even where the
            // map or opacity would copy it.
            if (b.bKeyed && s == b.wKey)
                continue;
            const int a = RefWeight(pMap != nullptr, pMap != nullptr ? pMap[py * sw + px] : 0, b.bHasAlpha, b.fAlpha,
                                    b.nMode == 1);
            // A weight of -1 matches neither branch and leaves the destination as it is.
            if (a == -2)
                d = s;
            else if (a >= 0)
                d = b.nMode == 1 ? RefAdd(s, d, a) : RefBlend(s, d, a);
        }
}

// Shared by the generators below. A test sets it before drawing numbers, so its sequence does not
// depend on which tests ran earlier and a failing round can be repeated.
uint32_t g_nSeed = 1;
uint32_t Next()
{
    g_nSeed = g_nSeed * 1103515245u + 12345u;
    return g_nSeed >> 8;
}
// Both ends are included, and hi must not be below lo: with hi one less than lo the divisor would
// be 0.
int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }

// Pixels from a small palette (the key, the extremes of each component) mixed with random ones,
// so that keyed runs, clamping and every loop's tail are all met.
uint16_t SomePixel(uint16_t wKey)
{
    // Besides the extremes it holds 0x0821, which is 1 in each component, and 0xF7DE, which is one
    // below the maximum in each. These are the values where rounding and clamping decide the
    // result.
    static const uint16_t kPalette[] = {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x0821, 0xF7DE};
    const uint32_t r = Next() % 10;
    if (r < 2)
        return wKey;
    // The 7 must equal the number of entries in kPalette. About two pixels in ten are the key,
    // three come from the palette and the rest are random.
    if (r < 5)
        return kPalette[Next() % 7];
    return static_cast<uint16_t>(Next());
}

// A block anywhere around both surfaces, of any size up to past their edges.
void RandomBlock(BlitArgs* pB, int sw, int sh, int dw, int dh)
{
    // Starts reach from before the first pixel to past the last, and the sizes include 0 and
    // exceed the largest source used, 70 by 12. Blocks that miss one or both surfaces entirely are
    // therefore part of the test.
    pB->sx = Range(-8, sw);
    pB->sy = Range(-3, sh);
    pB->w = Range(0, 75);
    pB->h = Range(0, 14);
    pB->x = Range(-20, dw + 2);
    pB->y = Range(-4, dh + 1);
}

uint8_t SomeAlpha()
{
    const uint32_t r = Next() % 9;
    // Two values in nine are clear and two opaque, one is 1 or 2, where a lowered opacity easily
    // gives weight 0, one is above 63, and the remaining three are anything from 0 to 63.
    return static_cast<uint8_t>(r < 2 ? 0 : r < 4 ? 63 : r == 4 ? 1 + Next() % 2 : r == 5 ? 64 + Next() % 192 : Next() % 64);
}
} // namespace

// Random blits of every kind, size and position against the pixel rule: catches
// wrong weights, keys, clipping and the fast loops' bodies and tails alike.
TEST(BlitModel, RandomBlitsFollowThePixelRule)
{
    const float kOpacities[] = {0.0f,  0.001f, 0.015625f, 0.02f,  0.25f,      0.5f,  0.75f,
                                0.96f, 0.984375f, 0.999f, 1.0f, 1.0000001f, 1.5f, -0.5f};
    g_nSeed = 777;
    for (int round = 0; round < 1500; ++round)
    {
        const int sw = Range(1, 70), sh = Range(1, 12), dw = Range(1, 80), dh = Range(1, 12);
        // Half of the rounds key on black, the others on a random colour. SomePixel receives the
        // same key so that matching pixels do turn up.
        const uint16_t wKey = static_cast<uint16_t>(Next() % 2 ? 0 : Next());
        Surface src, dst;
        ASSERT_EQ(src.Create(sw, sh), 1);
        ASSERT_EQ(dst.Create(dw, dh), 1);
        ASSERT_EQ(dst.CreateGC(), 1);
        const int bMap = Next() % 2;
        if (bMap)
            ASSERT_EQ(src.CreateAlphaMap(), 1);
        for (int k = 0; k < sw * sh; ++k)
        {
            src.GetPixels()[k] = SomePixel(wKey);
            if (bMap)
                src.GetAlphaMap()[k] = SomeAlpha();
        }
        for (int k = 0; k < dw * dh; ++k)
            dst.GetPixels()[k] = SomePixel(wKey);
        BlitArgs b;
        RandomBlock(&b, sw, sh, dw, dh);
        b.bKeyed = Next() % 2;
        b.wKey = wKey;
        b.bHasAlpha = Next() % 4 != 0;
        b.fAlpha = kOpacities[Next() % (sizeof(kOpacities) / sizeof(kOpacities[0]))];
        b.nMode = Next() % 3 == 0 ? 1 : 0;
        // The copy must be taken and RefBlit run on it before the real blit, so that both start
        // from the same destination pixels.
        std::vector<uint16_t> want(dst.GetPixels(), dst.GetPixels() + dw * dh);
        RefBlit(want, dw, dh, src, b);
        const Color key = Color::From565(wKey);
        dst.GetGC()->SetBlendMode(b.nMode);
        // The result is 1 even when the block lies wholly outside and no pixel is drawn.
        EXPECT_EQ(dst.GetGC()->Blit(&src, b.sx, b.sy, b.w, b.h, b.x, b.y, b.bKeyed, &key, b.bHasAlpha, b.fAlpha), 1);
        const std::vector<uint16_t> got(dst.GetPixels(), dst.GetPixels() + dw * dh);
        ASSERT_EQ(got, want) << "round " << round << " src " << sw << "x" << sh << " dst " << dw << "x" << dh
                             << " block " << b.sx << "," << b.sy << " " << b.w << "x" << b.h << " at " << b.x << ","
                             << b.y << " keyed " << b.bKeyed << " map " << bMap << " flag " << b.bHasAlpha
                             << " opacity " << b.fAlpha << " mode " << b.nMode;
    }
}

// Maps made of runs, as pictures have them (clear, opaque, partly transparent
// and values above 63, each run 1 to 20 pixels), so that the blits go through
// the map's runs and pieces: whole and clipped, onto itself, at every opacity
// and mode, sixteen lanes at a time and eight.
TEST(BlitModel, RunMapsFollowThePixelRule)
{
    const float kOpacities[] = {1.0f, 1.0f, 1.0f, 0.5f, 0.999f, 0.02f, 1.0000001f, 1.5f, -0.5f};
    g_nSeed = 4242;
    // The call returns the previous setting, which is kept so that it can be restored at the end.
    const int bWas = SetBlitWideLanes(1);
    for (int round = 0; round < 3000; ++round)
    {
        const int bWide = round % 2;
        SetBlitWideLanes(bWide);
        const int sw = Range(1, 70), sh = Range(1, 12);
        const int bSelf = Next() % 8 == 0;
        // For a blit onto itself the destination has to have the source's size, because want is
        // built with dw and dh and RefBlit indexes with them.
        const int dw = bSelf ? sw : Range(1, 80), dh = bSelf ? sh : Range(1, 12);
        const uint16_t wKey = static_cast<uint16_t>(Next() % 2 ? 0 : Next());
        Surface src, other;
        ASSERT_EQ(src.Create(sw, sh), 1);
        ASSERT_EQ(src.CreateAlphaMap(), 1);
        uint8_t* pMap = src.GetAlphaMap();
        // The loop has no step of its own: the inner loop advances k. Range gives at least 1, so
        // each turn moves on, and the bound on k stops the last run at the end of the map. Runs
        // may continue from one row into the next.
        for (int k = 0; k < sw * sh;)
        {
            const int nKind = static_cast<int>(Next() % 4);
            for (int n = Range(1, 20); n > 0 && k < sw * sh; --n, ++k)
                pMap[k] = static_cast<uint8_t>(nKind == 0 ? 0 : nKind == 1 ? 63 : nKind == 2 ? Range(1, 62) : Range(64, 255));
        }
        for (int k = 0; k < sw * sh; ++k)
            src.GetPixels()[k] = SomePixel(wKey);
        Surface* pDst = bSelf ? &src : &other;
        if (!bSelf)
        {
            ASSERT_EQ(other.Create(dw, dh), 1);
            for (int k = 0; k < dw * dh; ++k)
                other.GetPixels()[k] = SomePixel(wKey);
        }
        ASSERT_EQ(pDst->CreateGC(), 1);
        BlitArgs b;
        if (Next() % 2)
        {
            // The whole picture, inside the destination.
            b.sx = 0;
            b.sy = 0;
            b.w = sw;
            b.h = sh;
            // If the destination is smaller than the picture in one direction, the picture starts
            // at 0 there and is cut at the far edge.
            b.x = dw >= sw ? Range(0, dw - sw) : 0;
            b.y = dh >= sh ? Range(0, dh - sh) : 0;
        }
        else
        {
            RandomBlock(&b, sw, sh, dw, dh);
        }
        b.bKeyed = Next() % 3 == 0;
        b.wKey = wKey;
        // The flag is on in all rounds; full opacity is covered by the 1.0 entries, which fill a
        // third of the list.
        b.bHasAlpha = 1;
        b.fAlpha = kOpacities[Next() % (sizeof(kOpacities) / sizeof(kOpacities[0]))];
        b.nMode = Next() % 3 == 0 ? 1 : 0;
        // Onto itself the blit reads the block as it was.
        Surface copy;
        ASSERT_EQ(copy.Create(sw, sh), 1);
        std::copy(src.GetPixels(), src.GetPixels() + sw * sh, copy.GetPixels());
        ASSERT_EQ(copy.CreateAlphaMap(), 1);
        // Going through a const reference picks a const-qualified GetAlphaMap, so reading the map
        // does not ask src for write access just before the blit under test.
        const uint8_t* pMapNow = static_cast<const Surface&>(src).GetAlphaMap();
        std::copy(pMapNow, pMapNow + sw * sh, copy.GetAlphaMap());
        std::vector<uint16_t> want(pDst->GetPixels(), pDst->GetPixels() + dw * dh);
        RefBlit(want, dw, dh, copy, b);
        const Color key = Color::From565(wKey);
        pDst->GetGC()->SetBlendMode(b.nMode);
        pDst->GetGC()->Blit(&src, b.sx, b.sy, b.w, b.h, b.x, b.y, b.bKeyed, &key, b.bHasAlpha, b.fAlpha);
        const std::vector<uint16_t> got(pDst->GetPixels(), pDst->GetPixels() + dw * dh);
        ASSERT_EQ(got, want) << "round " << round << " src " << sw << "x" << sh << " dst " << dw << "x" << dh
                             << " block " << b.sx << "," << b.sy << " " << b.w << "x" << b.h << " at " << b.x << ","
                             << b.y << " keyed " << b.bKeyed << " opacity " << b.fAlpha << " mode " << b.nMode
                             << " self " << bSelf << " wide " << bWide;
    }
    // Restores the lane setting for whatever runs after this test.
    SetBlitWideLanes(bWas);
}

// A map changed after a blit is drawn as it is now, not as its runs were.
TEST(BlitModel, ChangedMapIsDrawnAsItIsNow)
{
    Surface src, dst;
    ASSERT_EQ(src.Create(16, 1), 1);
    ASSERT_EQ(dst.Create(16, 1), 1);
    ASSERT_EQ(dst.CreateGC(), 1);
    ASSERT_EQ(src.CreateAlphaMap(), 1);
    std::fill_n(src.GetPixels(), 16, kS);
    const Color noKey = kNoKey;
    std::fill_n(dst.GetPixels(), 16, kD);
    // Nothing has been written to the new map yet, and the source is expected to arrive as a plain
    // copy: a fresh map counts as opaque.
    dst.GetGC()->Blit(&src, 0, 0, 16, 1, 0, 0, 0, &noKey, 0, 1.0f);
    EXPECT_EQ(dst.GetPixels()[3], kS);
    // These writes come after a blit has already used the map. The next blit must skip pixel 3 and
    // mix pixel 4 at half weight: red 16 + 1 = 17, green 20 + 9 = 29, blue 2 + 15 = 17.
    src.GetAlphaMap()[3] = 0;
    src.GetAlphaMap()[4] = 32;
    // Without this reset pixel 3 would still hold kS from the first blit, and the skip could not
    // be seen.
    std::fill_n(dst.GetPixels(), 16, kD);
    dst.GetGC()->Blit(&src, 0, 0, 16, 1, 0, 0, 0, &noKey, 0, 1.0f);
    EXPECT_EQ(dst.GetPixels()[2], kS);
    EXPECT_EQ(dst.GetPixels()[3], kD);
    EXPECT_EQ(dst.GetPixels()[4], RefBlend(kS, kD, 32));
}

// A 640-wide blend of every opacity step over a full row: the long loops' bodies.
TEST(BlitModel, FullRowsAtEveryOpacityStep)
{
    g_nSeed = 99;
    Surface src, dst;
    ASSERT_EQ(src.Create(640, 3), 1);
    ASSERT_EQ(dst.Create(640, 3), 1);
    ASSERT_EQ(dst.CreateGC(), 1);
    for (int k = 0; k < 640 * 3; ++k)
        src.GetPixels()[k] = SomePixel(0);
    std::vector<uint16_t> start(640 * 3);
    for (uint16_t& v : start)
        v = SomePixel(0);
    const Color black(0, 0, 0);
    for (int nMode = 0; nMode <= 1; ++nMode)
        for (int a = 0; a <= 65; ++a)
            for (int bKeyed = 0; bKeyed <= 1; ++bKeyed)
            {
                const BlitArgs b = {0, 0, 640, 3, 0, 0, bKeyed, 0, 1, a / 64.0f, nMode};
                // The destination is put back on every pass, since the previous pass left its
                // result there.
                std::copy(start.begin(), start.end(), dst.GetPixels());
                std::vector<uint16_t> want = start;
                RefBlit(want, 640, 3, src, b);
                dst.GetGC()->SetBlendMode(nMode);
                dst.GetGC()->Blit(&src, 0, 0, 640, 3, 0, 0, bKeyed, &black, 1, b.fAlpha);
                ASSERT_EQ(std::vector<uint16_t>(dst.GetPixels(), dst.GetPixels() + 640 * 3), want)
                    << "a=" << a << " mode " << nMode << " keyed " << bKeyed;
            }
}

struct ClipCase
{
    const char* pszName;
    int sx, sy, w, h, x, y;
    // The drawn block on the 10 x 6 destination (right and bottom exclusive) and the
    // source pixel at its top-left corner; an empty block means nothing is drawn.
    int x1, y1, x2, y2, nSrcX, nSrcY;
};

// An 8 x 5 source whose pixels name their own position, onto a 10 x 6 destination.
TEST(BlitClip, SourceAndDestinationAreCutToOneSize)
{
    // On each axis the number of columns or rows dropped at the start is the larger of the two
    // cuts, not their sum. In "both negative" the source lacks 2 columns and the destination 4, so
    // 4 are dropped: drawing starts at source column -2 + 4 = 2 and 8 - 4 = 4 columns remain.
    const ClipCase cases[] = {
        {"inside", 0, 0, 8, 5, 1, 1, 1, 1, 9, 6, 0, 0},
        {"source origin inside", 2, 1, 3, 2, 4, 3, 4, 3, 7, 5, 2, 1},
        {"left edge starts later in the source", 0, 0, 8, 5, -5, 0, 0, 0, 3, 5, 5, 0},
        {"top edge starts lower in the source", 1, 0, 4, 5, 0, -3, 0, 0, 4, 2, 1, 3},
        {"right edge", 0, 0, 8, 5, 6, 0, 6, 0, 10, 5, 0, 0},
        {"bottom edge", 0, 0, 8, 5, 0, 4, 0, 4, 8, 6, 0, 0},
        {"negative source column moves the destination", -3, 0, 8, 5, 0, 0, 3, 0, 8, 5, 0, 0},
        {"negative source row moves the destination", 0, -2, 8, 5, 0, 0, 0, 2, 8, 5, 0, 0},
        {"both negative: the larger cut wins", -2, -1, 8, 5, -4, -3, 0, 0, 4, 2, 2, 2},
        {"block wider than the source is not stretched", 5, 0, 9, 2, 0, 0, 0, 0, 3, 2, 5, 0},
        {"block taller than the source is not stretched", 0, 3, 2, 9, 0, 0, 0, 0, 2, 2, 0, 3},
        {"wider than both", 0, 0, 30, 30, 0, 0, 0, 0, 8, 5, 0, 0},
        {"cut on every side", -1, -1, 40, 40, -3, -2, 0, 0, 6, 4, 2, 1},
        {"at the right border draws nothing", 0, 0, 8, 5, 10, 0, 0, 0, 0, 0, 0, 0},
        {"at the bottom border draws nothing", 0, 0, 8, 5, 0, 6, 0, 0, 0, 0, 0, 0},
        {"left of the surface draws nothing", 0, 0, 8, 5, -8, 0, 0, 0, 0, 0, 0, 0},
        {"above the surface draws nothing", 0, 0, 8, 5, 0, -6, 0, 0, 0, 0, 0, 0},
        {"source beyond its right edge draws nothing", 8, 0, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0},
        {"source too far left draws nothing", -9, 0, 8, 5, 0, 0, 0, 0, 0, 0, 0, 0},
        {"zero width draws nothing", 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0},
        {"negative size draws nothing", 0, 0, -3, -3, 2, 2, 0, 0, 0, 0, 0, 0},
        {"far-off position draws nothing", 0, 0, 8, 5, 2147483647, -2147483647 - 1, 0, 0, 0, 0, 0, 0},
        {"huge size is cut", 0, 0, 2147483647, 2147483647, 9, 5, 9, 5, 10, 6, 0, 0},
        {"huge negative start is cut", -2147483647 - 1, 0, 2147483647, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    // Source pixels run from 0x0101 to 0x0508, so this value cannot be mistaken for a drawn one.
    const uint16_t kUntouched = 0xFFFF;
    for (int nRoad = 0; nRoad < 4; ++nRoad)
    {
        // Copy, keyed copy, opacity and alpha map: every road clips alike.
        for (const ClipCase& c : cases)
        {
            Surface src, dst;
            ASSERT_EQ(src.Create(8, 5), 1);
            ASSERT_EQ(dst.Create(10, 6), 1);
            ASSERT_EQ(dst.CreateGC(), 1);
            if (nRoad == 3)
                ASSERT_EQ(src.CreateAlphaMap(), 1);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 8; ++x)
                    src.GetPixels()[y * 8 + x] = static_cast<uint16_t>((y + 1) << 8 | (x + 1));
            std::fill_n(dst.GetPixels(), 60, kUntouched);
            // This key is 0 in RGB565, a value no source pixel has, so the keyed road takes its
            // own path but skips nothing.
            const Color key(1, 2, 3);
            // Opacity 63/64 draws the pixel itself, so that the position shows on this road too.
            dst.GetGC()->Blit(&src, c.sx, c.sy, c.w, c.h, c.x, c.y, nRoad == 1, &key, nRoad == 2, 0.984375f);
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 10; ++x)
                {
                    // An empty expected block, with both corners at 0, makes this false
                    // everywhere, so the case then demands an untouched destination.
                    const bool in = x >= c.x1 && x < c.x2 && y >= c.y1 && y < c.y2;
                    const uint16_t want = in ? static_cast<uint16_t>((c.nSrcY + y - c.y1 + 1) << 8 |
                                                                     (c.nSrcX + x - c.x1 + 1))
                                             : kUntouched;
                    ASSERT_EQ(dst.GetPixels()[y * 10 + x], want)
                        << c.pszName << " road " << nRoad << " at " << x << "," << y;
                }
        }
    }
}

// A surface drawn onto itself reads the block as it was before the blit.
TEST(BlitClip, OverlappingBlitOntoItself)
{
    for (int nRoad = 0; nRoad < 3; ++nRoad)
    {
        // Down and right, then up and left: both overlaps, rows and columns.
        for (int nDir = 0; nDir < 2; ++nDir)
        {
            Surface s;
            ASSERT_EQ(s.Create(20, 5), 1);
            ASSERT_EQ(s.CreateGC(), 1);
            std::vector<uint16_t> before(100);
            // Numbering from 1 gives each pixel its own value and keeps 0, the key's RGB565 value,
            // out of the picture.
            for (int k = 0; k < 100; ++k)
                before[k] = s.GetPixels()[k] = static_cast<uint16_t>(k + 1);
            // The first direction moves the block from (0,0) to (3,2), the second moves it back
            // the other way.
            const int sx = nDir == 0 ? 0 : 3, sy = nDir == 0 ? 0 : 2, x = nDir == 0 ? 3 : 0, y = nDir == 0 ? 2 : 0;
            const Color key(1, 2, 3);
            s.GetGC()->Blit(&s, sx, sy, 15, 3, x, y, nRoad == 1, &key, nRoad == 2, 0.984375f);
            for (int py = 0; py < 5; ++py)
                for (int px = 0; px < 20; ++px)
                {
                    const bool in = px >= x && px < x + 15 && py >= y && py < y + 3;
                    // In the first direction (6,4) takes its pixel from (3,2), which is before[43]
                    // = 44. But (3,2) is itself a target and receives 1, so a plain top-to-bottom
                    // copy would carry that 1 on to (6,4).
                    const uint16_t want = in ? before[(py - y + sy) * 20 + px - x + sx] : before[py * 20 + px];
                    ASSERT_EQ(s.GetPixels()[py * 20 + px], want)
                        << "road " << nRoad << " direction " << nDir << " at " << px << "," << py;
                }
        }
    }
}

// A fill is cut to the surface on every side; corners far outside never wrap.
TEST(Fill, ClippedOnEverySide)
{
    // The corners go to a 7 by 5 surface. The case that spans the full range of int has a width
    // that does not fit in an int, so it fails if the size is computed before the corners are cut.
    struct FillCase
    {
        int x1, y1, x2, y2;
        int ex1, ey1, ex2, ey2; // expected block, exclusive
    } cases[] = {
        {-5, -5, 3, 2, 0, 0, 3, 2},
        {4, 3, 50, 50, 4, 3, 7, 5},
        {7, 0, 20, 5, 0, 0, 0, 0},
        {0, 0, 0, 5, 0, 0, 0, 0},
        {-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647, 0, 0, 7, 5},
        {3, 3, 3, 4, 0, 0, 0, 0},
        {6, 4, 7, 5, 6, 4, 7, 5},
    };
    for (const FillCase& c : cases)
    {
        Surface s;
        ASSERT_EQ(s.Create(7, 5), 1);
        ASSERT_EQ(s.CreateGC(), 1);
        const Color black(0, 0, 0), white(255, 255, 255);
        s.GetGC()->Clear(&black);
        s.GetGC()->FillRect(c.x1, c.y1, c.x2, c.y2, &white);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
            {
                const bool in = x >= c.ex1 && x < c.ex2 && y >= c.ey1 && y < c.ey2;
                EXPECT_EQ(s.GetPixels()[y * 7 + x], in ? 0xFFFF : 0)
                    << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " at " << x << "," << y;
            }
    }
}

// Every run length and start, short and long: the fill's wide stores, their
// overlapping last block and the odd pixel at either end of a long run.
TEST(Fill, EveryStartAndLengthExactly)
{
    // The filled run lies in the middle row, so a write running past either end lands in pixels
    // that are checked as well.
    const int kW = 1030, kH = 3;
    Surface s;
    ASSERT_EQ(s.Create(kW, kH), 1);
    ASSERT_EQ(s.CreateGC(), 1);
    const Color black(0, 0, 0), colour(40, 90, 200);
    const uint16_t c = colour.To565();
    std::vector<int> lengths;
    for (int n = 1; n <= 40; ++n)
        lengths.push_back(n);
    // Lengths just below, at and above 512 and 1024, up to the full width of the row.
    for (int n : {511, 512, 513, 514, 600, 1025, 1026, 1027, 1029, 1030})
        lengths.push_back(n);
    for (int n : lengths)
        for (int x1 = 0; x1 <= 3 && x1 + n <= kW; ++x1)
        {
            s.GetGC()->Clear(&black);
            s.GetGC()->FillRect(x1, 1, x1 + n, 2, &colour);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                {
                    const bool in = y == 1 && x >= x1 && x < x1 + n;
                    ASSERT_EQ(s.GetPixels()[y * kW + x], in ? c : 0) << "start " << x1 << " length " << n << " at " << x
                                                                     << "," << y;
                }
        }
    // The whole surface is one run.
    s.GetGC()->Clear(&colour);
    // Clear has to reach all 3090 pixels, with no gap where one row ends and the next begins.
    for (int k = 0; k < kW * kH; ++k)
        ASSERT_EQ(s.GetPixels()[k], c) << k;
}

// Only the key colour that is magenta itself stops a blit, on every road; a colour
// that merely shares magenta's RGB565 value is an ordinary key.
TEST(BlitKey, MagentaStopsEveryRoadAndOnlyMagenta)
{
    // The near colours differ from magenta by so little that RGB565 cannot show it: 254 and 255
    // both become 31, and a green of 3 becomes 0. The stop must therefore compare the full colour,
    // yet ignore bits above its 24.
    struct KeyCase
    {
        const char* pszName;
        Color key;
        int bStops;
    } keys[] = {
        {"magenta", Color(255, 0, 255), 1},
        {"magenta with bits above the colour", Color(0xAAFF00FFu), 1},
        {"near magenta", Color(254, 0, 255), 0},
        {"near magenta in green", Color(255, 3, 255), 0},
    };
    struct Road
    {
        int bMap, bHasAlpha;
        float fAlpha;
        int nMode;
    } roads[] = {{0, 0, 1.0f, 0}, {0, 1, 1.0f, 0}, {0, 1, 0.5f, 0}, {1, 0, 1.0f, 0}, {1, 1, 0.5f, 0},
                 {0, 1, 0.5f, 1}, {1, 1, 1.0f, 1}};
    for (const KeyCase& k : keys)
        for (const Road& r : roads)
            for (int bKeyed = 0; bKeyed <= 1; ++bKeyed)
            {
                OnePixel p(kS, kD, r.bMap, 63);
                p.dst.GetGC()->SetBlendMode(r.nMode);
                // Calls the surface's own methods, because their result tells a stopped blit (0)
                // from a drawn one (1), which the GC's result does not.
                const int nResult = r.nMode == 1 ? p.dst.BlitAdditive(&p.src, 0, 0, 1, 1, 0, 0, bKeyed, &k.key,
                                                                      r.bHasAlpha, r.fAlpha)
                                                 : p.dst.BlitAlpha(&p.src, 0, 0, 1, 1, 0, 0, bKeyed, &k.key,
                                                                   r.bHasAlpha, r.fAlpha);
                EXPECT_EQ(nResult, k.bStops ? 0 : 1) << k.pszName;
                // Near magenta has to draw even with the key flag on, since kS does not match it;
                // the comparison therefore checks both directions.
                EXPECT_EQ(p.dst.GetPixels()[0] == kD, k.bStops == 1)
                    << k.pszName << " map " << r.bMap << " opacity " << r.fAlpha << " mode " << r.nMode;
                // Through the GC the result is always 1.
                OnePixel q(kS, kD, r.bMap, 63);
                // A second pair is needed because p may already have been drawn on.
                q.dst.GetGC()->SetBlendMode(r.nMode);
                EXPECT_EQ(q.dst.GetGC()->Blit(&q.src, 0, 0, 1, 1, 0, 0, bKeyed, &k.key, r.bHasAlpha, r.fAlpha), 1);
                EXPECT_EQ(q.dst.GetPixels()[0] == kD, k.bStops == 1) << k.pszName;
            }
    // A source pixel of magenta's RGB565 value is skipped when keyed by near magenta.
    OnePixel p(Color(255, 0, 255).To565(), kD, 0, 0);
    // The blit itself goes ahead here, and it is the pixel comparison in RGB565 that leaves the
    // destination at kD.
    EXPECT_EQ(p.Draw(0, 1, Color(254, 0, 255), 0, 1.0f), kD);
}
