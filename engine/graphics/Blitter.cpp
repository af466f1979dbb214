#include "engine/graphics/Blitter.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "engine/graphics/AlphaSpanList.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#define VZ_BLIT_SSE2 1
#endif

namespace
{
struct BlendTable
{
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
// value for every a and v they meet. Every value stays below 2^16, so eight
// pixels fit one SSE2 register as 16-bit lanes.
inline uint16_t Blend565(uint16_t s, uint16_t d, unsigned a)
{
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
        const long a = nScale == -1 ? m : (static_cast<long>(m) * nScale) >> 8;
        pWeights[m] = static_cast<unsigned char>(a <= 0 || a >= 64 || m > 63 ? 0 : a);
    }
}

// One row of each kind, pixel by pixel: the whole loop where SSE2 is missing,
// else the last few pixels of each row.
void RowKeyedCopy(uint16_t* __restrict pD, const uint16_t* __restrict pS, int n, uint16_t wKey)
{
    for (int i = 0; i < n; ++i)
    {
        const uint16_t s = pS[i];
        pD[i] = s == wKey ? pD[i] : s;
    }
}

void RowBlendConst(uint16_t* __restrict pD, const uint16_t* __restrict pS, int n, unsigned a, int bKeyed,
                   uint16_t wKey)
{
    for (int i = 0; i < n; ++i)
    {
        const uint16_t s = pS[i], d = pD[i];
        const uint16_t o = Blend565(s, d, a);
        pD[i] = bKeyed && s == wKey ? d : o;
    }
}

void RowAddConst(uint16_t* __restrict pD, const uint16_t* __restrict pS, int n, unsigned a, int bKeyed, uint16_t wKey)
{
    for (int i = 0; i < n; ++i)
    {
        const uint16_t s = pS[i], d = pD[i];
        const uint16_t o = Add565(s, d, a);
        pD[i] = bKeyed && s == wKey ? d : o;
    }
}

void RowBlendMap(uint16_t* __restrict pD, const uint16_t* __restrict pS, const uint8_t* __restrict pM, int n,
                 const unsigned char* pWeights, int bKeyed, uint16_t wKey)
{
    for (int i = 0; i < n; ++i)
    {
        const uint16_t s = pS[i], d = pD[i];
        const unsigned a = pWeights[pM[i]];
        uint16_t o = Blend565(s, d, a);
        o = a == 63 ? s : o;
        pD[i] = bKeyed && s == wKey ? d : o;
    }
}

void RowAddMap(uint16_t* __restrict pD, const uint16_t* __restrict pS, const uint8_t* __restrict pM, int n,
               const unsigned char* pWeights, int bKeyed, uint16_t wKey)
{
    for (int i = 0; i < n; ++i)
    {
        const uint16_t s = pS[i], d = pD[i];
        const uint16_t o = Add565(s, d, pWeights[pM[i]]);
        pD[i] = bKeyed && s == wKey ? d : o;
    }
}

#if VZ_BLIT_SSE2
inline __m128i Load8(const uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store8(uint16_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
// Lanes of mask from b, the others from a.
inline __m128i Select(__m128i mask, __m128i b, __m128i a)
{
    return _mm_or_si128(_mm_and_si128(mask, b), _mm_andnot_si128(mask, a));
}
// Eight alpha-map values as 16-bit lanes.
inline __m128i LoadMap8(const uint8_t* p)
{
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}

// (w * c + 32) >> 6 on each lane.
inline __m128i Weigh(__m128i c, __m128i w)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(c, w), _mm_set1_epi16(32)), 6);
}

// The scalar Blend565 on eight pixels; a = 0 leaves d as it is.
inline __m128i Blend8(__m128i s, __m128i d, __m128i a, __m128i b)
{
    const __m128i k31 = _mm_set1_epi16(31), k63 = _mm_set1_epi16(63);
    __m128i r = _mm_add_epi16(Weigh(_mm_srli_epi16(s, 11), a), Weigh(_mm_srli_epi16(d, 11), b));
    __m128i g = _mm_add_epi16(Weigh(_mm_and_si128(_mm_srli_epi16(s, 5), k63), a),
                              Weigh(_mm_and_si128(_mm_srli_epi16(d, 5), k63), b));
    __m128i bl = _mm_add_epi16(Weigh(_mm_and_si128(s, k31), a), Weigh(_mm_and_si128(d, k31), b));
    r = _mm_min_epi16(r, k31);
    g = _mm_min_epi16(g, k63);
    bl = _mm_min_epi16(bl, k31);
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 5)), bl);
}

// The scalar Add565 on eight pixels; a = 0 leaves d as it is.
inline __m128i Add8(__m128i s, __m128i d, __m128i a)
{
    const __m128i k31 = _mm_set1_epi16(31), k63 = _mm_set1_epi16(63);
    const __m128i r = _mm_min_epi16(_mm_add_epi16(_mm_srli_epi16(d, 11), Weigh(_mm_srli_epi16(s, 11), a)), k31);
    const __m128i g = _mm_min_epi16(
        _mm_add_epi16(_mm_and_si128(_mm_srli_epi16(d, 5), k63), Weigh(_mm_and_si128(_mm_srli_epi16(s, 5), k63), a)),
        k63);
    const __m128i bl = _mm_min_epi16(_mm_add_epi16(_mm_and_si128(d, k31), Weigh(_mm_and_si128(s, k31), a)), k31);
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 5)), bl);
}

// The weights of eight alpha-map values, as MakeWeights gives them.
inline __m128i Weights8(const uint8_t* pM, int nScale, const unsigned char* pWeights)
{
    if (nScale > 256)
    {
        // Only opacities above 1 come here: their products leave 16 bits.
        const uint16_t w[8] = {pWeights[pM[0]], pWeights[pM[1]], pWeights[pM[2]], pWeights[pM[3]],
                               pWeights[pM[4]], pWeights[pM[5]], pWeights[pM[6]], pWeights[pM[7]]};
        return Load8(w);
    }
    const __m128i m = LoadMap8(pM);
    // Map values above 63 draw nothing; m * nScale stays below 2^16 here.
    const __m128i a = nScale == -1 ? m : _mm_srli_epi16(_mm_mullo_epi16(m, _mm_set1_epi16(static_cast<short>(nScale))), 8);
    return _mm_andnot_si128(_mm_cmpgt_epi16(m, _mm_set1_epi16(63)), a);
}

// Lanes 8 - n .. 7 set: the last n pixels of a row, when its last block of
// eight overlaps the block before it (whose lanes are final already).
const uint16_t kTailLanes[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
inline __m128i TailMask(int n) { return Load8(kTailLanes + n); }

inline __m128i BlendMap8(__m128i s, __m128i d, const uint8_t* pM, int nScale, const unsigned char* pWeights,
                         __m128i skip)
{
    const __m128i a = Weights8(pM, nScale, pWeights);
    __m128i o = Blend8(s, d, a, _mm_sub_epi16(_mm_set1_epi16(64), a));
    o = Select(_mm_cmpeq_epi16(a, _mm_set1_epi16(63)), s, o);
    return Select(skip, d, o);
}

inline uint64_t Map8(const uint8_t* p)
{
    uint64_t v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}
#endif

#if VZ_BLIT_SSE2 && (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
// The same blends on sixteen pixels where the processor has AVX2; each row
// function does the row's whole blocks of sixteen and says how many pixels it did,
// the SSE2 loop does the rest. Chosen at start-up, so one build runs everywhere.
#define VZ_BLIT_AVX2 1
#define VZ_AVX2 __attribute__((target("avx2")))

int HasAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? 1 : 0;
}
const int g_bHasAvx2 = HasAvx2();
int g_bAvx2 = g_bHasAvx2;

VZ_AVX2 inline __m256i Load16(const uint16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
VZ_AVX2 inline void Store16(uint16_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
VZ_AVX2 inline __m256i Select16(__m256i mask, __m256i b, __m256i a) { return _mm256_blendv_epi8(a, b, mask); }

VZ_AVX2 inline __m256i Weigh16(__m256i c, __m256i w)
{
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(c, w), _mm256_set1_epi16(32)), 6);
}

// The scalar Blend565 on sixteen pixels: (w * c + 32) >> 6 is the rounded
// high half of c * (w << 9) (or, for green in place, of (c << 5) * (w << 4));
// the weight 64 (a = 0) is taken as 32767, which gives c itself for every c here.
VZ_AVX2 inline __m256i Blend16(__m256i s, __m256i d, __m256i a, __m256i b)
{
    const __m256i k31 = _mm256_set1_epi16(31), k63 = _mm256_set1_epi16(63), kGreen = _mm256_set1_epi16(0x07E0);
    const __m256i wa = _mm256_slli_epi16(a, 9), wb = _mm256_min_epu16(_mm256_slli_epi16(b, 9), _mm256_set1_epi16(32767));
    const __m256i ga = _mm256_slli_epi16(a, 4), gb = _mm256_slli_epi16(b, 4);
    __m256i r = _mm256_add_epi16(_mm256_mulhrs_epi16(_mm256_srli_epi16(s, 11), wa),
                                 _mm256_mulhrs_epi16(_mm256_srli_epi16(d, 11), wb));
    __m256i g = _mm256_add_epi16(_mm256_mulhrs_epi16(_mm256_and_si256(s, kGreen), ga),
                                 _mm256_mulhrs_epi16(_mm256_and_si256(d, kGreen), gb));
    __m256i bl = _mm256_add_epi16(_mm256_mulhrs_epi16(_mm256_and_si256(s, k31), wa),
                                  _mm256_mulhrs_epi16(_mm256_and_si256(d, k31), wb));
    r = _mm256_min_epi16(r, k31);
    g = _mm256_min_epi16(g, k63);
    bl = _mm256_min_epi16(bl, k31);
    return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(r, 11), _mm256_slli_epi16(g, 5)), bl);
}

VZ_AVX2 int RowBlendConstAvx2(uint16_t* pD, const uint16_t* pS, int n, int a, int bKeyed, uint16_t wKey)
{
    const __m256i va = _mm256_set1_epi16(static_cast<short>(a)), vb = _mm256_set1_epi16(static_cast<short>(64 - a));
    const __m256i key = _mm256_set1_epi16(static_cast<short>(wKey));
    const __m256i keyMask = _mm256_set1_epi16(static_cast<short>(bKeyed ? -1 : 0));
    int i = 0;
    for (; i + 16 <= n; i += 16)
    {
        const __m256i s = Load16(pS + i), d = Load16(pD + i);
        const __m256i skip = _mm256_and_si256(keyMask, _mm256_cmpeq_epi16(s, key));
        Store16(pD + i, Select16(skip, d, Blend16(s, d, va, vb)));
    }
    return i;
}

VZ_AVX2 int RowBlendMapAvx2(uint16_t* pD, const uint16_t* pS, const uint8_t* pM, int n, int nScale,
                            const unsigned char* pWeights, int bKeyed, uint16_t wKey)
{
    const __m256i key = _mm256_set1_epi16(static_cast<short>(wKey));
    const __m256i keyMask = _mm256_set1_epi16(static_cast<short>(bKeyed ? -1 : 0));
    const __m256i k63 = _mm256_set1_epi16(63), k64 = _mm256_set1_epi16(64);
    const __m256i scale = _mm256_set1_epi16(static_cast<short>(nScale));
    int i = 0;
    for (; i + 16 <= n; i += 16)
    {
        const __m128i m8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pM + i));
        // Runs of clear and of opaque pixels are the rule in sprites.
        if (_mm_testz_si128(m8, m8))
            continue;
        const __m256i s = Load16(pS + i);
        const __m256i skip = _mm256_and_si256(keyMask, _mm256_cmpeq_epi16(s, key));
        if (nScale == -1 && _mm_movemask_epi8(_mm_cmpeq_epi8(m8, _mm_set1_epi8(63))) == 0xFFFF)
        {
            Store16(pD + i, Select16(skip, Load16(pD + i), s));
            continue;
        }
        const __m256i m = _mm256_cvtepu8_epi16(m8);
        __m256i a;
        if (nScale > 256)
        {
            // Only opacities above 1 come here: their products leave 16 bits.
            uint16_t w[16];
            for (int k = 0; k < 16; ++k)
                w[k] = pWeights[pM[i + k]];
            a = Load16(w);
        }
        else
        {
            a = nScale == -1 ? m : _mm256_srli_epi16(_mm256_mullo_epi16(m, scale), 8);
            a = _mm256_andnot_si256(_mm256_cmpgt_epi16(m, k63), a);
        }
        const __m256i d = Load16(pD + i);
        __m256i o = Blend16(s, d, a, _mm256_sub_epi16(k64, a));
        o = Select16(_mm256_cmpeq_epi16(a, k63), s, o);
        Store16(pD + i, Select16(skip, d, o));
    }
    return i;
}
#endif

// ---- Blits through the alpha map's runs ----
// Clear runs are skipped, opaque runs copied (or drawn at one weight when an
// opacity applies), and the partly transparent pixels blended in pieces: a
// piece is the block of eight that starts at its first pixel not yet done
// (moved left to end with the row where the row is shorter) and draws exactly
// the partly transparent pixels in it from that pixel on. So every such pixel
// is drawn once, and pieces of one row overlap only where the last one was
// moved left, over lanes it leaves alone.

// The weight of the map value 63 at a scale, 0 where nothing is drawn.
int OpaqueWeight(int nScale)
{
    const long a = nScale == -1 ? 63 : (63L * nScale) >> 8;
    return a <= 0 || a >= 64 ? 0 : static_cast<int>(a);
}

#if VZ_BLIT_SSE2
// Lanes 0 .. n - 1 set.
const uint16_t kHeadLanes[16] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0};
inline __m128i HeadMask(int n) { return Load8(kHeadLanes + 8 - n); }
// Lanes lo .. hi - 1 set.
inline __m128i LaneRange(int lo, int hi) { return _mm_andnot_si128(HeadMask(lo), HeadMask(hi)); }

// The next block of eight over the run [*pi, e) of a row of w >= 8 pixels:
// whole blocks from the start, then one that ends the run, placed at the run
// where the row has room and else at the row's end. *pMask gets the run's lanes.
inline int NextBlock(int* pi, int e, int w, __m128i* pMask)
{
    const int i = *pi;
    if (e - i >= 8)
    {
        *pi = i + 8;
        *pMask = _mm_set1_epi16(-1);
        return i;
    }
    *pi = e;
    const int p = i + 8 <= w ? i : w - 8;
    *pMask = LaneRange(i - p, e - p);
    return p;
}

// Lanes whose map value is partly transparent (1..62).
inline __m128i PartialLanes(__m128i m)
{
    const __m128i clear = _mm_or_si128(_mm_cmpeq_epi16(m, _mm_setzero_si128()), _mm_cmpgt_epi16(m, _mm_set1_epi16(62)));
    return _mm_andnot_si128(clear, _mm_set1_epi16(-1));
}

// n pixels; the blocks of a run may overlap, as a copy writes the same again.
inline void CopyRun(uint16_t* pD, const uint16_t* pS, int n)
{
    if (n >= 8)
    {
        int i = 0;
        for (; i + 16 <= n; i += 16)
        {
            const __m128i a = Load8(pS + i), b = Load8(pS + i + 8);
            Store8(pD + i, a);
            Store8(pD + i + 8, b);
        }
        if (i + 8 <= n)
        {
            Store8(pD + i, Load8(pS + i));
            i += 8;
        }
        if (i < n)
            Store8(pD + n - 8, Load8(pS + n - 8));
        return;
    }
    if (n >= 4)
    {
        uint64_t v0, v1;
        std::memcpy(&v0, pS, 8);
        std::memcpy(&v1, pS + n - 4, 8);
        std::memcpy(pD, &v0, 8);
        std::memcpy(pD + n - 4, &v1, 8);
        return;
    }
    for (int i = 0; i < n; ++i)
        pD[i] = pS[i];
}

// An opaque run [i, e) at one weight: 63 copies, else blend (or add) at it.
void OpaqueRun(uint16_t* pD, const uint16_t* pS, int i, int e, int w, int a, int bAdditive, int bKeyed, uint16_t wKey)
{
    if (a == 63 && !bAdditive && !bKeyed)
    {
        CopyRun(pD + i, pS + i, e - i);
        return;
    }
    const __m128i va = _mm_set1_epi16(static_cast<short>(a)), vb = _mm_set1_epi16(static_cast<short>(64 - a));
    const __m128i key = _mm_set1_epi16(static_cast<short>(wKey));
    const __m128i keyMask = _mm_set1_epi16(static_cast<short>(bKeyed ? -1 : 0));
    while (i < e)
    {
        __m128i mask;
        const int p = NextBlock(&i, e, w, &mask);
        const __m128i s = Load8(pS + p), d = Load8(pD + p);
        const __m128i o = a == 63 && !bAdditive ? s : bAdditive ? Add8(s, d, va) : Blend8(s, d, va, vb);
        mask = _mm_andnot_si128(_mm_and_si128(keyMask, _mm_cmpeq_epi16(s, key)), mask);
        Store8(pD + p, Select(mask, o, d));
    }
}

struct PieceRoad
{
    int nScale;
    const unsigned char* pWeights;
    int bAdditive;
    int bKeyed;
    __m128i key;
};

// The weights of eight map values (16-bit lanes), as MakeWeights gives them.
inline __m128i WeightsOf8(__m128i m, const PieceRoad& road)
{
    if (road.nScale > 256)
    {
        // Only opacities above 1 come here: their products leave 16 bits.
        uint16_t v[8];
        Store8(v, m);
        for (uint16_t& w : v)
            w = road.pWeights[w];
        return Load8(v);
    }
    const __m128i a =
        road.nScale == -1 ? m : _mm_srli_epi16(_mm_mullo_epi16(m, _mm_set1_epi16(static_cast<short>(road.nScale))), 8);
    return _mm_andnot_si128(_mm_cmpgt_epi16(m, _mm_set1_epi16(63)), a);
}

// Eight lanes of pieces drawn: the partly transparent lanes that from marks
// take the blend (or sum), every other lane keeps d.
inline __m128i DrawLanes8(__m128i s, __m128i d, __m128i m, __m128i from, const PieceRoad& road)
{
    const __m128i a = WeightsOf8(m, road);
    __m128i o;
    if (road.bAdditive)
        o = Add8(s, d, a);
    else
        o = Select(_mm_cmpeq_epi16(a, _mm_set1_epi16(63)), s, Blend8(s, d, a, _mm_sub_epi16(_mm_set1_epi16(64), a)));
    __m128i mask = _mm_and_si128(PartialLanes(m), from);
    if (road.bKeyed)
        mask = _mm_andnot_si128(_mm_cmpeq_epi16(s, road.key), mask);
    return Select(mask, o, d);
}

// One piece: the block of eight at pD, pS, pM, drawing its partly transparent
// lanes lo .. hi - 1.
inline void DrawPiece(uint16_t* pD, const uint16_t* pS, const uint8_t* pM, int lo, int hi, const PieceRoad& road)
{
    Store8(pD, DrawLanes8(Load8(pS), Load8(pD), LoadMap8(pM), LaneRange(lo, hi), road));
}

inline __m128i Load4(const uint16_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
inline void Store4(uint16_t* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }
// Four map values as the low 16-bit lanes.
inline __m128i LoadMap4(const uint8_t* p)
{
    int v;
    std::memcpy(&v, p, sizeof(v));
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(v), _mm_setzero_si128());
}

// Two short pieces, the blocks of four at pD1 and pD2, in one block of eight;
// the later one is stored first, so that where it was moved left over the
// earlier one the earlier one's pixels win.
inline void DrawShortPiecePair(uint16_t* pD1, const uint16_t* pS1, const uint8_t* pM1, int lo1, uint16_t* pD2,
                               const uint16_t* pS2, const uint8_t* pM2, int lo2, const PieceRoad& road)
{
    const __m128i s = _mm_unpacklo_epi64(Load4(pS1), Load4(pS2));
    const __m128i d = _mm_unpacklo_epi64(Load4(pD1), Load4(pD2));
    const __m128i m = _mm_unpacklo_epi64(LoadMap4(pM1), LoadMap4(pM2));
    const __m128i out = DrawLanes8(s, d, m, _mm_or_si128(LaneRange(lo1, 4), LaneRange(4 + lo2, 8)), road);
    Store4(pD2, _mm_unpackhi_epi64(out, out));
    Store4(pD1, out);
}
#endif

#if VZ_BLIT_AVX2
// Two pieces in one pass of sixteen lanes; the later one is stored first, so
// that where it was moved left over the earlier one the earlier one's pixels win.
VZ_AVX2 inline void DrawPiecePair(uint16_t* pD1, const uint16_t* pS1, const uint8_t* pM1, int lo1, uint16_t* pD2,
                           const uint16_t* pS2, const uint8_t* pM2, int lo2, const PieceRoad& road)
{
    const __m256i s = _mm256_inserti128_si256(_mm256_castsi128_si256(Load8(pS1)), Load8(pS2), 1);
    const __m256i d = _mm256_inserti128_si256(_mm256_castsi128_si256(Load8(pD1)), Load8(pD2), 1);
    const __m128i m8 = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pM1)),
                                          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pM2)));
    const __m256i m = _mm256_cvtepu8_epi16(m8);
    const __m256i k63 = _mm256_set1_epi16(63);
    __m256i a;
    if (road.nScale > 256)
    {
        uint16_t w[16];
        for (int k = 0; k < 8; ++k)
        {
            w[k] = road.pWeights[pM1[k]];
            w[8 + k] = road.pWeights[pM2[k]];
        }
        a = Load16(w);
    }
    else
    {
        a = road.nScale == -1 ? m : _mm256_srli_epi16(_mm256_mullo_epi16(m, _mm256_set1_epi16(static_cast<short>(road.nScale))), 8);
        a = _mm256_andnot_si256(_mm256_cmpgt_epi16(m, k63), a);
    }
    __m256i o;
    if (road.bAdditive)
    {
        const __m256i k31 = _mm256_set1_epi16(31);
        const __m256i r = _mm256_min_epi16(_mm256_add_epi16(_mm256_srli_epi16(d, 11), Weigh16(_mm256_srli_epi16(s, 11), a)), k31);
        const __m256i g = _mm256_min_epi16(_mm256_add_epi16(_mm256_and_si256(_mm256_srli_epi16(d, 5), k63),
                                                            Weigh16(_mm256_and_si256(_mm256_srli_epi16(s, 5), k63), a)),
                                           k63);
        const __m256i bl = _mm256_min_epi16(_mm256_add_epi16(_mm256_and_si256(d, k31), Weigh16(_mm256_and_si256(s, k31), a)), k31);
        o = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(r, 11), _mm256_slli_epi16(g, 5)), bl);
    }
    else
    {
        o = Blend16(s, d, a, _mm256_sub_epi16(_mm256_set1_epi16(64), a));
        o = Select16(_mm256_cmpeq_epi16(a, k63), s, o);
    }
    // Partly transparent lanes from each piece's first lane on, less the keyed ones.
    const __m256i clear = _mm256_or_si256(_mm256_cmpeq_epi16(m, _mm256_setzero_si256()), _mm256_cmpgt_epi16(m, _mm256_set1_epi16(62)));
    const __m256i from = _mm256_inserti128_si256(_mm256_castsi128_si256(LaneRange(lo1, 8)), LaneRange(lo2, 8), 1);
    __m256i skip = clear;
    if (road.bKeyed)
        skip = _mm256_or_si256(skip, _mm256_cmpeq_epi16(s, _mm256_broadcastsi128_si256(road.key)));
    const __m256i mask = _mm256_andnot_si256(skip, from);
    const __m256i out = Select16(mask, o, d);
    Store8(pD2, _mm256_extracti128_si256(out, 1));
    Store8(pD1, _mm256_castsi256_si128(out));
}
#endif

#if VZ_BLIT_SSE2
// Row j of a span blit: its destination, source and map rows and the runs of
// its source row.
struct SpanRow
{
    uint16_t* pD;
    const uint16_t* pS;
    const uint8_t* pM;
    const AlphaSpan* pSpan;
    const AlphaSpan* pEnd;
};

inline SpanRow GetSpanRow(const BlitJob& job, int j)
{
    SpanRow row;
    row.pD = job.pDst + static_cast<long>(j) * job.nDstPitch;
    row.pS = job.pSrc + static_cast<long>(j) * job.nSrcPitch;
    row.pM = job.pAlpha + static_cast<long>(j) * job.nAlphaPitch;
    int nCount = 0;
    row.pSpan = job.pSpans->GetRow(job.nSpanY + j, &nCount);
    row.pEnd = row.pSpan + nCount;
    return row;
}

PieceRoad MakePieceRoad(const BlitJob& job, int nScale, const unsigned char* pWeights, int bAdditive)
{
    PieceRoad road;
    road.nScale = nScale;
    road.pWeights = pWeights;
    road.bAdditive = bAdditive;
    road.bKeyed = job.bKeyed;
    road.key = _mm_set1_epi16(static_cast<short>(job.wKey));
    return road;
}


// Whole rows: pieces wait and are drawn two to a block, where the processor
// has AVX2 two pieces of eight in sixteen lanes, else two short pieces in
// eight (a long piece then alone). A piece may be drawn while another waits,
// as each loads and stores its pixels in one go. Built into each of the two
// below, so that only the first is made of AVX2 instructions.
__attribute__((always_inline)) inline void BlitWholeRows(const BlitJob& job, int nScale, const unsigned char* pWeights,
                                                         int bAdditive, int bAvx2)
{
    const int w = job.nWidth;
    const int nOpaque = OpaqueWeight(nScale);
    const int bPlainCopy = nOpaque == 63 && !bAdditive && !job.bKeyed;
    const PieceRoad road = MakePieceRoad(job, nScale, pWeights, bAdditive);
    uint16_t* pWaitD = nullptr;
    const uint16_t* pWaitS = nullptr;
    const uint8_t* pWaitM = nullptr;
    int nWaitLo = 0;
    for (int j = 0; j < job.nHeight; ++j)
    {
        const SpanRow row = GetSpanRow(job, j);
        for (const AlphaSpan* pSpan = row.pSpan; pSpan != row.pEnd; ++pSpan)
        {
            const int x = pSpan->nStart;
            if (pSpan->nKind == SPAN_OPAQUE)
            {
                if (bPlainCopy)
                    CopyRun(row.pD + x, row.pS + x, pSpan->nEnd - x);
                else if (nOpaque != 0)
                    OpaqueRun(row.pD, row.pS, x, pSpan->nEnd, w, nOpaque, bAdditive, job.bKeyed, job.wKey);
                continue;
            }
            // Moved left to end with the row where the row is too short for it.
            const int nColumns = bAvx2 || pSpan->nKind == SPAN_PIECE ? 8 : 4;
            const int p = x + nColumns <= w ? x : w - nColumns;
            if (!bAvx2 && nColumns == 8)
            {
                DrawPiece(row.pD + p, row.pS + p, row.pM + p, x - p, 8, road);
                continue;
            }
            if (pWaitD == nullptr)
            {
                pWaitD = row.pD + p;
                pWaitS = row.pS + p;
                pWaitM = row.pM + p;
                nWaitLo = x - p;
                continue;
            }
#if VZ_BLIT_AVX2
            if (bAvx2)
                DrawPiecePair(pWaitD, pWaitS, pWaitM, nWaitLo, row.pD + p, row.pS + p, row.pM + p, x - p, road);
            else
#endif
                DrawShortPiecePair(pWaitD, pWaitS, pWaitM, nWaitLo, row.pD + p, row.pS + p, row.pM + p, x - p, road);
            pWaitD = nullptr;
        }
    }
    if (pWaitD == nullptr)
        return;
    // The last one alone; paired with itself, its second half draws nothing.
    if (bAvx2)
        DrawPiece(pWaitD, pWaitS, pWaitM, nWaitLo, 8, road);
    else
        DrawShortPiecePair(pWaitD, pWaitS, pWaitM, nWaitLo, pWaitD, pWaitS, pWaitM, 4, road);
}

void BlitMapSpansSse2(const BlitJob& job, int nScale, const unsigned char* pWeights, int bAdditive)
{
    BlitWholeRows(job, nScale, pWeights, bAdditive, 0);
}

#if VZ_BLIT_AVX2
VZ_AVX2 void BlitMapSpansAvx2(const BlitJob& job, int nScale, const unsigned char* pWeights, int bAdditive)
{
    BlitWholeRows(job, nScale, pWeights, bAdditive, 1);
}
#endif

// The map blits (blend or additive) through the runs; rows of at least eight pixels.
void BlitMapSpans(const BlitJob& job, int nScale, const unsigned char* pWeights, int bAdditive)
{
    const int w = job.nWidth;
    const int x0 = job.nSpanX;
    if (x0 == 0 && w == job.pSpans->GetWidth())
    {
#if VZ_BLIT_AVX2
        if (g_bAvx2)
        {
            BlitMapSpansAvx2(job, nScale, pWeights, bAdditive);
            return;
        }
#endif
        BlitMapSpansSse2(job, nScale, pWeights, bAdditive);
        return;
    }
    // A block cut by the clip may reach into the next piece's: pieces are
    // drawn one after the other here.
    const int nOpaque = OpaqueWeight(nScale);
    const PieceRoad road = MakePieceRoad(job, nScale, pWeights, bAdditive);
    for (int j = 0; j < job.nHeight; ++j)
    {
        const SpanRow row = GetSpanRow(job, j);
        // A piece leaves the opaque lanes alone and loads and stores its
        // pixels in one go: runs and pieces may come in any order.
        for (const AlphaSpan* pSpan = row.pSpan; pSpan != row.pEnd; ++pSpan)
        {
            const int x = std::max(pSpan->nStart - x0, 0);
            const int e = std::min(pSpan->nEnd - x0, w);
            if (x >= e)
                continue;
            if (pSpan->nKind == SPAN_OPAQUE)
            {
                if (nOpaque != 0)
                    OpaqueRun(row.pD, row.pS, x, e, w, nOpaque, bAdditive, job.bKeyed, job.wKey);
                continue;
            }
            // Moved left to end with the row where the row is too short for it.
            const int p = x + 8 <= w ? x : w - 8;
            DrawPiece(row.pD + p, row.pS + p, row.pM + p, x - p, e - p, road);
        }
    }
}
#endif
} // namespace

namespace
{
// The map blits go through the source's runs where it has them; 1 when done.
int BlitThroughSpans(const BlitJob& job, int nScale, int bAdditive)
{
#if VZ_BLIT_SSE2
    if (job.pSpans != nullptr && job.nWidth >= 8)
    {
        // The table is read only above opacity 1.
        unsigned char weights[256];
        if (nScale > 256)
            MakeWeights(nScale, weights);
        BlitMapSpans(job, nScale, weights, bAdditive);
        return 1;
    }
#else
    (void)job;
    (void)nScale;
    (void)bAdditive;
#endif
    return 0;
}
} // namespace

int SetBlitWideLanes(int bAllowed)
{
#if VZ_BLIT_AVX2
    const int bWas = g_bAvx2;
    g_bAvx2 = bAllowed && g_bHasAvx2;
    return bWas;
#else
    (void)bAllowed;
    return 0;
#endif
}

const unsigned char* GetBlendRow(int a)
{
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
    // Keyed: source and destination never share memory here (a surface drawn
    // onto itself is drawn from a copy), so the last block of a row may overlap
    // the one before it: writing a keyed pixel twice gives the same result.
    const uint16_t wKey = job.wKey;
    for (int j = 0; j < job.nHeight; ++j)
    {
        uint16_t* pD = job.pDst + static_cast<long>(j) * job.nDstPitch;
        const uint16_t* pS = job.pSrc + static_cast<long>(j) * job.nSrcPitch;
#if VZ_BLIT_SSE2
        if (w >= 8)
        {
            const __m128i key = _mm_set1_epi16(static_cast<short>(wKey));
            for (int i = 0;; i += 8)
            {
                if (i > w - 8)
                    i = w - 8;
                const __m128i s = Load8(pS + i);
                Store8(pD + i, Select(_mm_cmpeq_epi16(s, key), Load8(pD + i), s));
                if (i == w - 8)
                    break;
            }
            continue;
        }
#endif
        RowKeyedCopy(pD, pS, w, wKey);
    }
}

void BlitBlendConst(const BlitJob& job, int a)
{
    if (a <= 0 || a >= 64)
        return;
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
        uint16_t* pD = job.pDst + static_cast<long>(j) * job.nDstPitch;
        const uint16_t* pS = job.pSrc + static_cast<long>(j) * job.nSrcPitch;
        int i = 0;
#if VZ_BLIT_SSE2
        const __m128i va = _mm_set1_epi16(static_cast<short>(a)), vb = _mm_set1_epi16(static_cast<short>(64 - a));
        const __m128i key = _mm_set1_epi16(static_cast<short>(wKey));
        const __m128i keyMask = _mm_set1_epi16(static_cast<short>(bKeyed ? -1 : 0));
#if VZ_BLIT_AVX2
        if (g_bAvx2 && job.nWidth >= 16)
            i = RowBlendConstAvx2(pD, pS, job.nWidth, a, bKeyed, wKey);
#endif
        if (job.nWidth >= 8)
        {
            for (; i + 8 <= job.nWidth; i += 8)
            {
                const __m128i s = Load8(pS + i), d = Load8(pD + i);
                Store8(pD + i, Select(_mm_and_si128(keyMask, _mm_cmpeq_epi16(s, key)), d, Blend8(s, d, va, vb)));
            }
            if (i < job.nWidth)
            {
                const int p = job.nWidth - 8;
                const __m128i s = Load8(pS + p), d = Load8(pD + p);
                const __m128i o = Select(_mm_and_si128(keyMask, _mm_cmpeq_epi16(s, key)), d, Blend8(s, d, va, vb));
                Store8(pD + p, Select(TailMask(job.nWidth - i), o, d));
            }
            continue;
        }
#endif
        RowBlendConst(pD + i, pS + i, job.nWidth - i, ua, bKeyed, wKey);
    }
}

void BlitBlendMap(const BlitJob& job, int nScale)
{
    if (nScale < -1)
        return; // every weight is negative
    if (BlitThroughSpans(job, nScale, 0))
        return;
    // The table is read only by the pixel-by-pixel rows and above opacity 1.
    unsigned char weights[256];
#if VZ_BLIT_SSE2
    if (job.nWidth < 8 || nScale > 256)
#endif
        MakeWeights(nScale, weights);
    const uint16_t wKey = job.wKey;
    const int bKeyed = job.bKeyed;
    for (int j = 0; j < job.nHeight; ++j)
    {
        uint16_t* pD = job.pDst + static_cast<long>(j) * job.nDstPitch;
        const uint16_t* pS = job.pSrc + static_cast<long>(j) * job.nSrcPitch;
        const uint8_t* pM = job.pAlpha + static_cast<long>(j) * job.nAlphaPitch;
        int i = 0;
#if VZ_BLIT_SSE2
        const __m128i key = _mm_set1_epi16(static_cast<short>(bKeyed ? wKey : 0));
        const __m128i keyMask = _mm_set1_epi16(static_cast<short>(bKeyed ? -1 : 0));
        const int w = job.nWidth;
#if VZ_BLIT_AVX2
        if (g_bAvx2 && w >= 16)
            i = RowBlendMapAvx2(pD, pS, pM, w, nScale, weights, bKeyed, wKey);
#endif
        for (; w >= 8 && i + 8 <= w; i += 8)
        {
            // Runs of clear and of opaque pixels are the rule in sprites.
            const uint64_t v = Map8(pM + i);
            if (v == 0)
                continue;
            const __m128i s = Load8(pS + i);
            const __m128i skip = _mm_and_si128(keyMask, _mm_cmpeq_epi16(s, key));
            if (nScale == -1 && v == 0x3F3F3F3F3F3F3F3Full)
            {
                Store8(pD + i, Select(skip, Load8(pD + i), s));
                continue;
            }
            Store8(pD + i, BlendMap8(s, Load8(pD + i), pM + i, nScale, weights, skip));
        }
        if (w >= 8)
        {
            if (i < w)
            {
                const int p = w - 8;
                const __m128i s = Load8(pS + p), d = Load8(pD + p);
                const __m128i skip = _mm_and_si128(keyMask, _mm_cmpeq_epi16(s, key));
                Store8(pD + p, Select(TailMask(w - i), BlendMap8(s, d, pM + p, nScale, weights, skip), d));
            }
            continue;
        }
#endif
        RowBlendMap(pD + i, pS + i, pM + i, job.nWidth - i, weights, bKeyed, wKey);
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
        uint16_t* pD = job.pDst + static_cast<long>(j) * job.nDstPitch;
        const uint16_t* pS = job.pSrc + static_cast<long>(j) * job.nSrcPitch;
        int i = 0;
#if VZ_BLIT_SSE2
        const __m128i va = _mm_set1_epi16(static_cast<short>(a));
        const __m128i key = _mm_set1_epi16(static_cast<short>(bKeyed ? wKey : 0));
        const __m128i keyMask = _mm_set1_epi16(static_cast<short>(bKeyed ? -1 : 0));
        if (job.nWidth >= 8)
        {
            for (;; i += 8)
            {
                const int bTail = i + 8 > job.nWidth;
                const int p = bTail ? job.nWidth - 8 : i;
                const __m128i s = Load8(pS + p), d = Load8(pD + p);
                const __m128i skip = _mm_and_si128(keyMask, _mm_cmpeq_epi16(s, key));
                __m128i o = Select(skip, d, Add8(s, d, va));
                if (bTail)
                    o = Select(TailMask(job.nWidth - i), o, d);
                Store8(pD + p, o);
                if (p + 8 == job.nWidth)
                    break;
            }
            continue;
        }
#endif
        RowAddConst(pD + i, pS + i, job.nWidth - i, ua, bKeyed, wKey);
    }
}

void BlitAddMap(const BlitJob& job, int nScale)
{
    if (nScale < -1)
        return;
    if (BlitThroughSpans(job, nScale, 1))
        return;
    unsigned char weights[256];
#if VZ_BLIT_SSE2
    if (job.nWidth < 8 || nScale > 256)
#endif
        MakeWeights(nScale, weights);
    const uint16_t wKey = job.wKey;
    const int bKeyed = job.bKeyed;
    for (int j = 0; j < job.nHeight; ++j)
    {
        uint16_t* pD = job.pDst + static_cast<long>(j) * job.nDstPitch;
        const uint16_t* pS = job.pSrc + static_cast<long>(j) * job.nSrcPitch;
        const uint8_t* pM = job.pAlpha + static_cast<long>(j) * job.nAlphaPitch;
        int i = 0;
#if VZ_BLIT_SSE2
        const __m128i key = _mm_set1_epi16(static_cast<short>(bKeyed ? wKey : 0));
        const __m128i keyMask = _mm_set1_epi16(static_cast<short>(bKeyed ? -1 : 0));
        if (job.nWidth >= 8)
        {
            for (;; i += 8)
            {
                const int bTail = i + 8 > job.nWidth;
                const int p = bTail ? job.nWidth - 8 : i;
                if (bTail || Map8(pM + p) != 0)
                {
                    const __m128i s = Load8(pS + p), d = Load8(pD + p);
                    const __m128i skip = _mm_and_si128(keyMask, _mm_cmpeq_epi16(s, key));
                    __m128i o = Select(skip, d, Add8(s, d, Weights8(pM + p, nScale, weights)));
                    if (bTail)
                        o = Select(TailMask(job.nWidth - i), o, d);
                    Store8(pD + p, o);
                }
                if (p + 8 == job.nWidth)
                    break;
            }
            continue;
        }
#endif
        RowAddMap(pD + i, pS + i, pM + i, job.nWidth - i, weights, bKeyed, wKey);
    }
}

void FillPixels(uint16_t* pDst, int nPitch, int w, int h, uint16_t wColor)
{
    if (w <= 0 || h <= 0)
        return;
    if (nPitch == w)
    {
        // One run over the whole block.
        w *= h;
        h = 1;
    }
    for (int j = 0; j < h; ++j)
    {
        uint16_t* pD = pDst + static_cast<long>(j) * nPitch;
        if (w >= 512)
        {
            // Long runs go to the C library's wide fill, which picks the
            // machine's widest stores; it writes pixel pairs from a 4-byte boundary.
            long n = w;
            if (reinterpret_cast<uintptr_t>(pD) & 2)
            {
                *pD++ = wColor;
                --n;
            }
            std::wmemset(reinterpret_cast<wchar_t*>(pD), static_cast<wchar_t>(static_cast<uint32_t>(wColor) * 0x10001u),
                         static_cast<size_t>(n / 2));
            if (n & 1)
                pD[n - 1] = wColor;
            continue;
        }
#if VZ_BLIT_SSE2
        if (w >= 8)
        {
            // The last block may overlap the one before it: it writes the same colour.
            const __m128i c = _mm_set1_epi16(static_cast<short>(wColor));
            Store8(pD, c);
            // Aligned stores from the first 16-byte boundary on, four at a time.
            long i = static_cast<long>((16 - (reinterpret_cast<uintptr_t>(pD) & 15)) & 15) / 2;
            for (; i + 32 <= w; i += 32)
            {
                _mm_store_si128(reinterpret_cast<__m128i*>(pD + i), c);
                _mm_store_si128(reinterpret_cast<__m128i*>(pD + i + 8), c);
                _mm_store_si128(reinterpret_cast<__m128i*>(pD + i + 16), c);
                _mm_store_si128(reinterpret_cast<__m128i*>(pD + i + 24), c);
            }
            for (; i + 8 <= w; i += 8)
                _mm_store_si128(reinterpret_cast<__m128i*>(pD + i), c);
            Store8(pD + w - 8, c);
            continue;
        }
#endif
        std::fill_n(pD, w, wColor);
    }
}
