/*
 * Converts an alpha map into spans per row, held in one shared array with an index of row starts.
 * Build runs the same row scan twice, once to count and once to write, so both passes must make
 * identical decisions. A map whose list would outgrow it is refused, and a failed Build leaves the
 * list empty.
 */
#include "engine/graphics/AlphaSpanList.h"

#include <cstddef>
#include <new>

namespace
{
// 0 clear, 1 opaque, 2 partly transparent.
int KindOf(uint8_t m) { return m == 63 ? 1 : (m == 0 || m > 63) ? 0 : 2; }

// A null pOut makes this a no-op, which lets the counting pass use the same code as the writing
// pass.
void Put(AlphaSpan* pOut, int n, int x, int e, int nKind)
{
    if (pOut == nullptr)
        return;
    pOut[n].nStart = static_cast<uint16_t>(x);
    pOut[n].nEnd = static_cast<uint16_t>(e);
    pOut[n].nKind = static_cast<uint8_t>(nKind);
}

// No partly transparent pixel in [x, e).
int NoPartial(const uint8_t* pRow, int x, int e)
{
    for (; x < e; ++x)
        if (KindOf(pRow[x]) == 2)
            return 0;
    return 1;
}

// The opaque runs and pieces of one row, written to pOut when given; their count.
int ScanRow(const uint8_t* pRow, int w, AlphaSpan* pOut)
{
    int n = 0;
    int nNext = 0; // the first column that no piece covers
    int x = 0;
    while (x < w)
    {
        const int nKind = KindOf(pRow[x]);
        int e = x + 1;
        while (e < w && KindOf(pRow[e]) == nKind)
            ++e;
        if (nKind == 1)
            Put(pOut, n++, x, e, SPAN_OPAQUE);
        else if (nKind == 2)
        {
            // A piece may reach past its own run, so the next partial run starts only where that
            // piece ended. In a wide row with columns 0 to 2 partial, 3 opaque and 4 to 9 partial,
            // the pieces are 0 to 8 and 8 to 16 (ends exclusive), and the opaque span at 3 lies
            // inside the first.
            for (int p = x > nNext ? x : nNext; p < e; p += AlphaSpanList::PIECE_COLUMNS)
            {
                nNext = p + AlphaSpanList::PIECE_COLUMNS;
                const int nEnd = nNext < w ? nNext : w;
                const int nShortEnd = p + AlphaSpanList::SHORT_PIECE_COLUMNS;
                // In that row the first piece is full because columns 4 to 7 are partial; the
                // second is short if 12 to 15 hold no partial pixel.
                Put(pOut, n++, p, nEnd, nShortEnd >= nEnd || NoPartial(pRow, nShortEnd, nEnd) ? SPAN_SHORT_PIECE : SPAN_PIECE);
            }
        }
        x = e;
    }
    return n;
}
} // namespace

AlphaSpanList::AlphaSpanList() : m_pSpans(nullptr), m_pRowStart(nullptr), m_nSpans(0), m_nWidth(0), m_nHeight(0) {}

AlphaSpanList::~AlphaSpanList() { Clear(); }

void AlphaSpanList::Clear()
{
    delete[] m_pSpans;
    delete[] m_pRowStart;
    m_pSpans = nullptr;
    m_pRowStart = nullptr;
    m_nSpans = 0;
    m_nWidth = 0;
    m_nHeight = 0;
}

int AlphaSpanList::Build(const uint8_t* pMap, int w, int h)
{
    // The old list goes first, so every refusal below leaves an empty one.
    Clear();
    if (pMap == nullptr || w <= 0 || h <= 0 || w > 65535)
        return 0;
    // Counted first, so that the list takes exactly its size.
    long nCount = 0;
    for (int y = 0; y < h; ++y)
        nCount += ScanRow(pMap + static_cast<long>(y) * w, w, nullptr);
    const long nBytes = nCount * static_cast<long>(sizeof(AlphaSpan)) + (h + 1) * static_cast<long>(sizeof(int));
    if (nBytes > static_cast<long>(w) * h)
        return 0; // the map's own loop is as good for it
    m_pRowStart = new (std::nothrow) int[static_cast<size_t>(h) + 1];
    // A wholly clear map has no spans but still counts as built, because IsBuilt looks at the row
    // starts.
    m_pSpans = nCount > 0 ? new (std::nothrow) AlphaSpan[static_cast<size_t>(nCount)] : nullptr;
    if (m_pRowStart == nullptr || (nCount > 0 && m_pSpans == nullptr))
    {
        Clear();
        return 0;
    }
    int n = 0;
    for (int y = 0; y < h; ++y)
    {
        m_pRowStart[y] = n;
        n += ScanRow(pMap + static_cast<long>(y) * w, w, m_pSpans + n);
    }
    // This extra entry closes the last row, since GetRow subtracts neighbouring starts.
    m_pRowStart[h] = n;
    m_nSpans = n;
    m_nWidth = w;
    m_nHeight = h;
    return 1;
}

long AlphaSpanList::GetBytes() const
{
    if (!IsBuilt())
        return 0;
    return m_nSpans * static_cast<long>(sizeof(AlphaSpan)) + (m_nHeight + 1) * static_cast<long>(sizeof(int));
}
