/*
 * Tests blending of 16-bit pixels with 5, 6 and 5 bits per component against a slow reference.
 * RefBlend and RefAdd work out one pixel from the blend table, and the loop tests compare whole
 * rows from the fast functions with them. OnePixel instead sends a single pixel through the GC to
 * see which weight or rule a set of arguments leads to. As the reference trusts the table, the
 * table's own values have a separate test. The last test covers filling and its clipping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Blitter.h"
#include "engine/Color.h"
#include "engine/GC.h"
#include "engine/Surface.h"

namespace
{
// Components are not masked, so they must already fit their 5, 6 and 5 bits. Px(31, 40, 3) is
// 0xFD03.
uint16_t Px(int r5, int g6, int b5) { return static_cast<uint16_t>(r5 << 11 | g6 << 5 | b5); }

int Clamp(int v, int nMax) { return v > nMax ? nMax : v; }

// The blend as the table defines it: T[a][s] + T[64 - a][d] per component, clamped.
uint16_t RefBlend(uint16_t s, uint16_t d, int a)
{
    // The weight must lie in 0 to 64, as both a and 64 - a select a row.
    const unsigned char* T = GetBlendRow(a);
    const unsigned char* U = GetBlendRow(64 - a);
    const int r = Clamp(T[s >> 11] + U[d >> 11], 31);
    const int g = Clamp(T[(s >> 5) & 63] + U[(d >> 5) & 63], 63);
    const int b = Clamp(T[s & 31] + U[d & 31], 31);
    return Px(r, g, b);
}

uint16_t RefAdd(uint16_t s, uint16_t d, int a)
{
    // Only the source is weighted here; the destination counts in full, which is why the clamp
    // matters even at small weights.
    const unsigned char* T = GetBlendRow(a);
    return Px(Clamp((d >> 11) + T[s >> 11], 31), Clamp(((d >> 5) & 63) + T[(s >> 5) & 63], 63),
              Clamp((d & 31) + T[s & 31], 31));
}

// A one-pixel source over a one-pixel destination through the GC.
struct OnePixel
{
    // Each Draw leaves its result in dst, so a second one would start from that and not from the
    // original pixel.
    Surface src, dst;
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
        dst.CreateGC();
    }
    uint16_t Draw(int nMode, int bKeyed, Color key, int bHasAlpha, float fAlpha)
    {
        dst.GetGC()->SetBlendMode(nMode);
        dst.GetGC()->Blit(&src, 0, 0, 1, 1, 0, 0, bKeyed, &key, bHasAlpha, fAlpha);
        return dst.GetPixels()[0];
    }
};

// The two colours differ in every component, so a copy, a blend and an untouched pixel can be told
// apart.
const uint16_t kS = Px(31, 40, 3);
const uint16_t kD = Px(2, 17, 30);
const Color kNoKey(1, 2, 3); // To565 is 0: no source pixel here matches it
} // namespace

TEST(BlendTable, RowsFollowTheRoundedProduct)
{
    for (int v = 0; v < 256; ++v)
    {
        EXPECT_EQ(GetBlendRow(0)[v], 0);
        EXPECT_EQ(GetBlendRow(64)[v], v);
        // Halves round up: 5 gives 3 and 4 gives 2.
        EXPECT_EQ(GetBlendRow(32)[v], (v + 1) / 2);
    }
    // A weight of 1 leaves 5-bit components alone on the destination side.
    for (int v = 0; v <= 31; ++v)
    {
        // 31 / 64 is about 0.48 and rounds to 0, while 31 * 63 / 64 is about 30.5 and rounds to
        // 31.
        EXPECT_EQ(GetBlendRow(1)[v], 0);
        EXPECT_EQ(GetBlendRow(63)[v], v);
    }
}

// The fast loops must give the table's result for every weight and many pixels,
// at every position within a row (vector bodies and their tails).
TEST(BlendLoops, MatchTheTableForEveryWeight)
{
    // 37 is no multiple of 4, 8 or 16, so loops of such widths leave a tail to be tested.
    const int n = 37;
    std::vector<uint16_t> src(n), dst0(n), dst(n);
    std::vector<uint8_t> map(n);
    // A fixed seed gives the same pixels on every run, so a failure can be repeated. The low 8
    // bits are dropped because they repeat quickly in this kind of generator.
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int round = 0; round < 20; ++round)
    {
        for (int i = 0; i < n; ++i)
        {
            src[i] = static_cast<uint16_t>(next());
            dst0[i] = static_cast<uint16_t>(next());
            map[i] = static_cast<uint8_t>(next() % 64);
        }
        // Extremes of every component are in there too.
        src[0] = 0xFFFF;
        dst0[0] = 0xFFFF;
        src[1] = 0;
        dst0[1] = 0xFFFF;
        // Weights 0 and 63 are left out: for a constant blend the opacity cases below expect an
        // untouched pixel and a plain copy there.
        for (int a = 1; a <= 62; ++a)
        {
            BlitJob job = {dst.data(), n, src.data(), n, nullptr, 0, n, 1, 0, 0};
            // The loops blend in place, so each run needs the original destination back. The sizes
            // are equal, so the pointer in the job stays valid.
            dst = dst0;
            BlitBlendConst(job, a);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(dst[i], RefBlend(src[i], dst0[i], a)) << "a=" << a << " i=" << i;
            dst = dst0;
            BlitAddConst(job, a);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(dst[i], RefAdd(src[i], dst0[i], a)) << "a=" << a << " i=" << i;
        }
        BlitJob job = {dst.data(), n, src.data(), n, map.data(), n, n, 1, 0, 0};
        dst = dst0;
        // With -1 the map's values are used as they are, and 63, the largest, counts as a full
        // copy.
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
            // 128 halves the map: 40 becomes 20, 1 becomes 0 and leaves the pixel alone, and 63
            // becomes 31, so no value copies here.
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
    // Half of 1 rounds up to 1 on both sides, so mixing 1 with 1 gives 2.
    EXPECT_EQ(RefBlend(Px(1, 0, 0), Px(1, 0, 0), 32), Px(2, 0, 0));
    // Full white over full white at half weight would round to 32 and 64: clamped.
    OnePixel p(0xFFFF, 0xFFFF, 0, 0);
    EXPECT_EQ(p.Draw(0, 0, kNoKey, 1, 0.5f), 0xFFFF);
}

struct OpacityCase
{
    const char* pszName;
    int nMode;     // 0 blend, 1 additive
    int bMap;      // source has an alpha map
    int m;         // its value
    int bHasAlpha;
    float fAlpha;
    int nExpect;   // -1 unchanged, -2 copy, else the weight
};

TEST(BlitOpacity, WeightsFromOpacityAndAlphaMap)
{
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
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
    };
    for (const OpacityCase& c : cases)
    {
        OnePixel p(kS, kD, c.bMap, c.m);
        const uint16_t got = p.Draw(c.nMode, 0, kNoKey, c.bHasAlpha, c.fAlpha);
        // Stands for -1, the unchanged pixel, unless one of the branches below replaces it.
        uint16_t want = kD;
        if (c.nExpect == -2)
            want = kS;
        else if (c.nExpect >= 0)
            want = c.nMode == 1 ? RefAdd(kS, kD, c.nExpect) : RefBlend(kS, kD, c.nExpect);
        EXPECT_EQ(got, want) << c.pszName;
    }
}

TEST(BlitKey, KeyedPixelsAreSkippedOnEveryRoad)
{
    // Black, and a colour whose every component is non-zero (so that adding it shows).
    const Color black(0, 0, 0);
    // Made from the source pixel itself, so the key matches it exactly.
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
        OnePixel keyed(kS, kD, r.bMap, 63);
        EXPECT_EQ(keyed.Draw(r.nMode, 1, key, r.bHasAlpha, r.fAlpha), kD) << r.pszName;
        OnePixel unkeyed(kS, kD, r.bMap, 63);
        // The same draw without the key must change the pixel, which shows that the key caused the
        // skip above.
        EXPECT_NE(unkeyed.Draw(r.nMode, 0, key, r.bHasAlpha, r.fAlpha), kD) << r.pszName;
        OnePixel blackKeyed(0, kD, r.bMap, 63);
        EXPECT_EQ(blackKeyed.Draw(r.nMode, 1, black, r.bHasAlpha, r.fAlpha), kD) << r.pszName;
        // Adding black changes nothing, so in additive mode a drawn pixel could not be told from a
        // skipped one.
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
            // The source pixel is not magenta, so what is tested is that a magenta key stops the
            // whole draw and not just matching pixels.
            OnePixel p(kS, kD, 0, 0);
            EXPECT_EQ(p.dst.BlitAlpha(&p.src, 0, 0, 1, 1, 0, 0, bKeyed, &magenta, 0, 1.0f), 0);
            EXPECT_EQ(p.dst.BlitAdditive(&p.src, 0, 0, 1, 1, 0, 0, bKeyed, &magenta, 0, 1.0f), 0);
            // Also shows that the two calls before it left the destination alone.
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
    // The corners are given in reverse; columns and rows 5 to 9 are filled and 10 stays black.
    s.GetGC()->FillRect(10, 10, 5, 5, &white);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
        {
            const bool in = x >= 5 && x <= 9 && y >= 5 && y <= 9;
            EXPECT_EQ(s.GetPixels()[y * 12 + x], in ? 0xFFFF : 0) << x << "," << y;
        }
    // Off the surface: cut, never written outside.
    s.GetGC()->FillRect(-100, -100, 100, 2, &white);
    // The cut rectangle covers rows 0 and 1: index 11 is the last pixel of row 0, and index 24
    // below is the first of row 2.
    EXPECT_EQ(s.GetPixels()[11], 0xFFFF);
    EXPECT_EQ(s.GetPixels()[2 * 12], 0);
}
