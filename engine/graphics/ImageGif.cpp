#include <cstring>
#include <new>
#include <vector>

#include "engine/graphics/Image.h"
#include "engine/graphics/ImageFile.h"
#include "engine/core/Log.h"

namespace
{
class GifBytes
{
public:
    GifBytes(const unsigned char* pData, size_t nSize) : m_pData(pData), m_nSize(nSize), m_nPos(0) {}
    int Has(size_t n) const { return m_nSize - m_nPos >= n; }
    int Byte() { return Has(1) ? m_pData[m_nPos++] : -1; }
    unsigned U16() { const unsigned v = m_pData[m_nPos] | m_pData[m_nPos + 1] << 8; m_nPos += 2; return v; }
    const unsigned char* Take(size_t n) { const unsigned char* p = m_pData + m_nPos; m_nPos += n; return p; }

    // A chain of data sub-blocks (count byte, bytes; count 0 ends it). 0 when
    // the file ends inside it. pOut, when given, gets the bytes.
    int ReadSubBlocks(std::vector<unsigned char>* pOut)
    {
        for (;;)
        {
            const int n = Byte();
            if (n < 0)
                return 0;
            if (n == 0)
                return 1;
            if (!Has(static_cast<size_t>(n)))
            {
                if (pOut != nullptr) // keep what is there: the picture decodes as far as it goes
                    pOut->insert(pOut->end(), m_pData + m_nPos, m_pData + m_nSize);
                m_nPos = m_nSize;
                return 0;
            }
            const unsigned char* p = Take(static_cast<size_t>(n));
            if (pOut != nullptr)
                pOut->insert(pOut->end(), p, p + n);
        }
    }

private:
    const unsigned char* m_pData;
    size_t m_nSize;
    size_t m_nPos;
};

void ReadPalette(GifBytes& in, int nPacked, unsigned char* pPalette)
{
    const size_t nEntries = static_cast<size_t>(1) << ((nPacked & 7) + 1);
    std::memset(pPalette, 0, 256 * 3);
    std::memcpy(pPalette, in.Take(nEntries * 3), nEntries * 3);
}

// The most pixels nBits bits of codes can decode to. Without clear codes
// every code yields at most one pixel more than the one before it (and never
// more than the 4096-entry table holds), and the code width grows exactly as
// the decoder's; a clear code only starts both over, so this is the maximum.
unsigned long long MaxPixels(unsigned long long nBits, int nMinCode, unsigned long long nWanted)
{
    int nNext = (1 << nMinCode) + 2;
    int nSize = nMinCode + 1;
    unsigned long long nLength = 0;
    unsigned long long nPixels = 0;
    while (nBits >= static_cast<unsigned long long>(nSize) && nPixels < nWanted)
    {
        nBits -= static_cast<unsigned long long>(nSize);
        if (nLength < 4096)
            ++nLength;
        nPixels += nLength;
        if (nLength >= 2 && nNext < 4096)
        {
            ++nNext;
            if (nNext >= (1 << nSize) && nSize < 12)
                ++nSize;
        }
    }
    return nPixels;
}

class LzwBits
{
public:
    LzwBits(const std::vector<unsigned char>& data) : m_Data(data), m_nBit(0) {}
    // -1 when the data ends.
    int Read(int nBits)
    {
        if (m_nBit + static_cast<size_t>(nBits) > m_Data.size() * 8)
            return -1;
        int v = 0;
        for (int i = 0; i < nBits; ++i, ++m_nBit)
            v |= ((m_Data[m_nBit >> 3] >> (m_nBit & 7)) & 1) << i;
        return v;
    }

private:
    const std::vector<unsigned char>& m_Data;
    size_t m_nBit;
};
} // namespace

bool LoadGifFromMemory(const unsigned char* pData, size_t nSize, unsigned char** ppPixels, int* pWidth, int* pHeight)
{
    if (pData == nullptr)
        return false;
    GifBytes in(pData, nSize);
    if (!in.Has(13))
        return false;
    const unsigned char* pSig = in.Take(6);
    if (std::memcmp(pSig, "GIF87", 5) != 0 && std::memcmp(pSig, "GIF89", 5) != 0)
        return false;
    in.U16();
    in.U16();
    const int nScreenPacked = in.Byte();
    in.Byte();
    in.Byte();
    unsigned char palette[256 * 3];
    std::memset(palette, 0, sizeof(palette));
    if (nScreenPacked & 0x80)
    {
        if (!in.Has((static_cast<size_t>(1) << ((nScreenPacked & 7) + 1)) * 3))
            return false;
        ReadPalette(in, nScreenPacked, palette);
    }

    int nTransparent = -1;
    for (;;)
    {
        const int b = in.Byte();
        if (b < 0 || b == 0x3B)
            return false; // no image before the end
        if (b == 0x2C)
            break;
        if (b != 0x21)
            continue;
        const int nLabel = in.Byte();
        if (nLabel < 0)
            return false;
        std::vector<unsigned char> ext;
        if (!in.ReadSubBlocks(nLabel == 0xF9 ? &ext : nullptr))
            return false;
        if (nLabel == 0xF9 && ext.size() >= 4 && (ext[0] & 1))
            nTransparent = ext[3];
    }

    if (!in.Has(9))
        return false;
    in.U16();
    in.U16();
    const int w = static_cast<int>(in.U16());
    const int h = static_cast<int>(in.U16());
    const int nPacked = in.Byte();
    if (!IsImageSizeAllowed(w, h))
        return false;
    if (nPacked & 0x80)
    {
        if (!in.Has((static_cast<size_t>(1) << ((nPacked & 7) + 1)) * 3))
            return false;
        ReadPalette(in, nPacked, palette); // replaces the global table
    }
    const int bInterlaced = (nPacked & 0x40) != 0;
    const int nMinCode = in.Byte();
    // Literal codes must leave room in the 4096-entry table.
    if (nMinCode < 1 || nMinCode > 11)
        return false;
    std::vector<unsigned char> data;
    in.ReadSubBlocks(&data);

    // A picture larger than the codes in the file could fill is refused
    // before anything is allocated for it.
    const unsigned long long nCount = static_cast<unsigned long long>(w) * h;
    if (MaxPixels(data.size() * 8ull, nMinCode, nCount) < nCount)
        return false;

    const size_t nRow = static_cast<size_t>(w) * 3;
    // Zeroed: what the code stream does not reach stays black.
    unsigned char* pPixels = new (std::nothrow) unsigned char[nRow * h]();
    if (pPixels == nullptr)
        return false;

    // Row order: plain, or the four interlace passes.
    std::vector<int> rows(static_cast<size_t>(h));
    if (bInterlaced)
    {
        static const int kStart[4] = {0, 4, 2, 1};
        static const int kStep[4] = {8, 8, 4, 2};
        size_t k = 0;
        for (int p = 0; p < 4; ++p)
            for (int y = kStart[p]; y < h; y += kStep[p])
                rows[k++] = y;
    }
    else
        for (int y = 0; y < h; ++y)
            rows[static_cast<size_t>(y)] = y;

    std::vector<unsigned short> prefix(4096), suffix(4096);
    std::vector<unsigned short> stack(4097);
    const int nClear = 1 << nMinCode;
    const int nEnd = nClear + 1;
    int nNext = nClear + 2;
    int nSize2 = nMinCode + 1;
    int nPrev = -1;
    int nPrevFirst = 0;
    unsigned long long nDone = 0;
    LzwBits bits(data);

    auto emit = [&](int nIndex) {
        // The block runs bottom-up: picture row y is block row h - 1 - y.
        const size_t y = static_cast<size_t>(h - 1 - rows[static_cast<size_t>(nDone / w)]);
        unsigned char* p = pPixels + y * nRow + static_cast<size_t>(nDone % w) * 3;
        if (nIndex != nTransparent && nIndex < 256)
        {
            p[0] = palette[nIndex * 3 + 2];
            p[1] = palette[nIndex * 3 + 1];
            p[2] = palette[nIndex * 3];
        }
        ++nDone;
    };

    while (nDone < nCount)
    {
        const int nCode = bits.Read(nSize2);
        if (nCode < 0 || nCode == nEnd || nCode > nNext)
            break;
        if (nCode == nClear)
        {
            nSize2 = nMinCode + 1;
            nNext = nClear + 2;
            nPrev = -1;
            continue;
        }
        if (nPrev < 0)
        {
            // Only a literal can follow a clear code.
            if (nCode >= nClear)
                break;
            emit(nCode);
            nPrev = nCode;
            nPrevFirst = nCode;
            continue;
        }
        // Unwind the string of the code (or of the previous code plus its first byte).
        size_t nTop = 0;
        int c = nCode;
        if (nCode == nNext)
        {
            stack[nTop++] = static_cast<unsigned short>(nPrevFirst);
            c = nPrev;
        }
        while (c > nEnd)
        {
            stack[nTop++] = suffix[static_cast<size_t>(c)];
            c = prefix[static_cast<size_t>(c)];
        }
        stack[nTop++] = static_cast<unsigned short>(c);
        const int nFirst = c;
        while (nTop > 0 && nDone < nCount)
            emit(stack[--nTop]);
        if (nNext < 4096)
        {
            prefix[static_cast<size_t>(nNext)] = static_cast<unsigned short>(nPrev);
            suffix[static_cast<size_t>(nNext)] = static_cast<unsigned short>(nFirst);
            ++nNext;
            // At or past: with a minimum code size of 1 the first free code (4)
            // is a power of two already, and the width must still grow after it.
            if (nNext >= (1 << nSize2) && nSize2 < 12)
                ++nSize2;
        }
        nPrev = nCode;
        nPrevFirst = nFirst;
    }

    *ppPixels = pPixels;
    *pWidth = w;
    *pHeight = h;
    return true;
}

bool LoadGif(const String& strPath, unsigned char** ppPixels, int* pWidth, int* pHeight)
{
    std::vector<unsigned char> data;
    if (!ReadImageFile(strPath, &data))
        return false;
    if (LoadGifFromMemory(data.data(), data.size(), ppPixels, pWidth, pHeight))
        return true;
    // Files of other formats pass through here too: only a GIF is reported.
    if (data.size() >= 5 && (std::memcmp(data.data(), "GIF87", 5) == 0 || std::memcmp(data.data(), "GIF89", 5) == 0))
        Log("Error : Bad GIF file (" + strPath + ")");
    return false;
}
