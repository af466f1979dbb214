#pragma once

#include <cstdint>

// The runs of an alpha map, row by row, so that a blit skips the clear runs,
// copies the opaque ones and blends only the pixels in between. Clear runs
// (0, and the values above 63 that draw nothing) are not stored. The partly
// transparent pixels come in pieces of at most eight columns, each starting
// at the first such pixel that the piece before it left: a blitter blends a
// piece as one block, and each such pixel belongs to exactly one piece.
enum AlphaSpanKind
{
    SPAN_PIECE = 0,
    SPAN_OPAQUE = 1, // 63 throughout
    // A piece whose partly transparent pixels all lie in its first four
    // columns: two of them fill one block of eight.
    SPAN_SHORT_PIECE = 2
};

struct AlphaSpan
{
    uint16_t nStart;
    uint16_t nEnd; // exclusive
    uint8_t nKind; // an AlphaSpanKind
};

class AlphaSpanList
{
public:
    AlphaSpanList();
    ~AlphaSpanList();

    AlphaSpanList(const AlphaSpanList&) = delete;
    AlphaSpanList& operator=(const AlphaSpanList&) = delete;

    enum
    {
        PIECE_COLUMNS = 8,
        SHORT_PIECE_COLUMNS = 4
    };

    // 1 with the runs of the w x h map; 0 (the list empty) for a map so broken
    // up that its runs would take more room than the map itself, or no memory.
    int Build(const uint8_t* pMap, int w, int h);
    void Clear();
    int IsBuilt() const { return m_pRowStart != nullptr; }

    // The runs of row y, left to right; y must lie inside the map.
    const AlphaSpan* GetRow(int y, int* pCount) const
    {
        *pCount = m_pRowStart[y + 1] - m_pRowStart[y];
        return m_pSpans + m_pRowStart[y];
    }
    int GetSpanCount() const { return m_nSpans; }
    int GetWidth() const { return m_nWidth; }
    // Bytes held, for the memory report.
    long GetBytes() const;

private:
    AlphaSpan* m_pSpans;
    int* m_pRowStart; // height + 1 entries
    int m_nSpans;
    int m_nWidth;
    int m_nHeight;
};
