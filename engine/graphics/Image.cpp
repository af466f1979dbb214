/*
 * Reads picture files into a pixel buffer that the Image owns. Load tries TGA first, then JPEG,
 * then GIF, and for the last two looks for a companion mask file that becomes the alpha channel.
 * TGA data is decoded here from a whole file held in memory, while the other formats go through
 * LoadJpeg and LoadGif. Every load starts by releasing the old picture, so a failed load leaves
 * the Image empty.
 */
#include "engine/graphics/Image.h"

#include <cstring>
#include <new>
#include <vector>

#include "engine/core/FileReader.h"
#include "engine/graphics/ImageFile.h"
#include "engine/core/Log.h"

namespace
{
unsigned ReadU16(const unsigned char* p) { return p[0] | p[1] << 8; }

// JPEG, then GIF, or GIF, then JPEG: the mask tries its image's own format first.
bool LoadMaskAs(const String& strPath, int bJpeg, unsigned char** ppPixels, int* pWidth, int* pHeight)
{
    return bJpeg ? LoadJpeg(strPath, ppPixels, pWidth, pHeight) : LoadGif(strPath, ppPixels, pWidth, pHeight);
}
} // namespace

// Reads the whole file in one call. The size limit is checked before the vector grows, and a short
// read clears it, so a failure never leaves partial data. An empty file succeeds with an empty
// vector.
int ReadOpenImageFile(FileReader* pReader, std::vector<unsigned char>* pOut)
{
    pOut->clear();
    const unsigned int nSize = pReader->GetSize();
    if (nSize > IMAGE_MAX_FILE_SIZE)
        return 0;
    pOut->resize(nSize);
    if (nSize > 0 && pReader->Read(pOut->data(), nSize) != nSize)
    {
        pOut->clear();
        return 0;
    }
    return 1;
}

int ReadImageFile(const String& strPath, std::vector<unsigned char>* pOut)
{
    pOut->clear();
    FileReader reader;
    if (!reader.Open(strPath, 0x100000))
        return 0;
    if (ReadOpenImageFile(&reader, pOut))
        return 1;
    // Only the oversize case is logged; a failed open or a short read returns 0 silently.
    if (reader.GetSize() > IMAGE_MAX_FILE_SIZE)
        Log("Error : Image file too large (" + strPath + ")");
    return 0;
}

int ReadExact(InputStream* pIn, void* pBuf, int n)
{
    // A negative count has to be refused before the cast: -1 would turn into 4294967295.
    if (pIn == nullptr || n < 0)
        return 0;
    return pIn->Read(pBuf, static_cast<unsigned int>(n)) == static_cast<unsigned int>(n);
}

Image::Image()
    : m_pPixels(nullptr), m_nBitsPerPixel(0), m_nAlphaBits(0), m_nHeight(0), m_nWidth(0), m_nImageFormat(0),
      m_bLoaded(0)
{
}

Image::~Image() { Release(); }

void Image::Release()
{
    // The buffer is freed with delete[], so each pointer stored in m_pPixels must come from new[],
    // including those handed over by the decoders.
    delete[] m_pPixels;
    m_pPixels = nullptr;
    m_nBitsPerPixel = 0;
    m_nAlphaBits = 0;
    m_nHeight = 0;
    m_nWidth = 0;
    m_nImageFormat = 0;
    m_bLoaded = 0;
}

int Image::LoadTga(const String& strPath)
{
    Release();
    std::vector<unsigned char> data;
    if (!ReadImageFile(strPath, &data))
        return 0;
    return LoadTgaFromMemory(data.data(), data.size());
}

// Works on a local buffer and sets the members only once decoding has succeeded. Rows stay in the
// order the file stores them, as the origin bits of the descriptor byte are not consulted.
int Image::LoadTgaFromMemory(const unsigned char* pData, size_t nSize)
{
    Release();
    if (pData == nullptr || nSize < 18)
        return 0;
    const unsigned nIdLength = pData[0];
    const unsigned nMapType = pData[1];
    const unsigned nType = pData[2];
    if (nMapType == 1)
        return 0; // palette images are not read
    if (nType != 2 && nType != 10 && nType != 3 && nType != 11)
        return 0;
    const int w = static_cast<int>(ReadU16(pData + 12));
    const int h = static_cast<int>(ReadU16(pData + 14));
    const int nBpp = pData[16];
    const int nAlphaBits = pData[17] & 0x0F;
    if (nBpp != 8 && nBpp != 16 && nBpp != 24 && nBpp != 32)
        return 0;
    if (nAlphaBits != 0 && nAlphaBits != 8)
        return 0;
    // Checked before any size is multiplied or allocated, since both sides come straight from the
    // file.
    if (!IsImageSizeAllowed(w, h))
        return 0;
    // The pixels follow the 18-byte header and the optional id field. Once this position is known
    // to lie within the data, the subtraction for nRemain can't wrap.
    size_t nPos = 18 + nIdLength;
    if (nPos > nSize)
        return 0;
    const size_t nPixelBytes = static_cast<size_t>(nBpp / 8);
    const size_t nCount = static_cast<size_t>(w) * static_cast<size_t>(h);
    const size_t nRemain = nSize - nPos;
    const int bRle = nType == 10 || nType == 11;
    // Never allocate more than the rest of the file could describe: a packet
    // of 1 + pixel bytes covers at most 128 pixels.
    if (!bRle && nCount * nPixelBytes > nRemain)
        return 0;
    // The added 128 makes up for the division rounding down. With 24-bit pixels a packet takes at
    // least 4 bytes, so 10 remaining bytes allow 2 * 128 + 128 = 384 pixels at most.
    if (bRle && nCount > nRemain / (1 + nPixelBytes) * 128 + 128)
        return 0;
    unsigned char* pPixels = new (std::nothrow) unsigned char[nCount * nPixelBytes];
    if (pPixels == nullptr)
        return 0;
    if (!bRle)
        std::memcpy(pPixels, pData + nPos, nCount * nPixelBytes);
    else
    {
        size_t nDone = 0;
        while (nDone < nCount)
        {
            if (nPos >= nSize)
            {
                delete[] pPixels;
                return 0;
            }
            const unsigned nHeader = pData[nPos++];
            // The low seven bits hold the length minus one and the top bit marks a repeated pixel:
            // 0x83 repeats one stored pixel 4 times, 0x03 is followed by 4 separate pixels.
            size_t nRun = (nHeader & 0x7F) + 1;
            if (nRun > nCount - nDone)
                nRun = nCount - nDone; // a packet past the last pixel is cut there
            if (nHeader & 0x80)
            {
                if (nSize - nPos < nPixelBytes)
                {
                    delete[] pPixels;
                    return 0;
                }
                for (size_t i = 0; i < nRun; ++i)
                    std::memcpy(pPixels + (nDone + i) * nPixelBytes, pData + nPos, nPixelBytes);
                nPos += nPixelBytes;
            }
            else
            {
                // The whole packet is stored even when it is cut.
                const size_t nStored = ((nHeader & 0x7F) + 1) * nPixelBytes;
                // Only the pixels still needed must be present, so a cut last packet may lack its
                // tail.
                if (nSize - nPos < nRun * nPixelBytes)
                {
                    delete[] pPixels;
                    return 0;
                }
                std::memcpy(pPixels + nDone * nPixelBytes, pData + nPos, nRun * nPixelBytes);
                // Stopping at nSize keeps nPos from passing the end, which the unsigned
                // subtractions rely on. Example: a raw packet of 5 pixels at 3 bytes with 2 pixels
                // left copies 6 bytes and advances 15, or to the end if that is nearer.
                nPos += nStored < nSize - nPos ? nStored : nSize - nPos;
            }
            nDone += nRun;
        }
    }
    m_pPixels = pPixels;
    m_nBitsPerPixel = nBpp;
    m_nAlphaBits = nAlphaBits;
    m_nWidth = w;
    m_nHeight = h;
    m_nImageFormat = (nType == 3 || nType == 11) ? FORMAT_GREY : (nBpp == 32 ? FORMAT_RGBA : FORMAT_RGB);
    m_bLoaded = 1;
    return 1;
}

// Returns 1 as soon as the colour picture is loaded. A mask that is absent, of the wrong size or
// impossible to merge just leaves the picture as 24-bit RGB.
int Image::Load(const String& strPath)
{
    if (LoadTga(strPath))
        return 1;
    Release();
    // Windows bitmaps are left to Surface::LoadFromBmp.
    {
        FileReader reader;
        char magic[2] = {0, 0};
        if (reader.Open(strPath, 0) && reader.Read(magic, 2) == 2 && magic[0] == 'B' && magic[1] == 'M')
            return 0;
    }
    unsigned char* pPixels = nullptr;
    int w = 0, h = 0;
    int bJpeg = 1;
    if (!LoadJpeg(strPath, &pPixels, &w, &h))
    {
        bJpeg = 0;
        if (!LoadGif(strPath, &pPixels, &w, &h))
            return 0;
    }
    m_pPixels = pPixels;
    m_nWidth = w;
    m_nHeight = h;
    m_nBitsPerPixel = 24;
    m_nAlphaBits = 0;
    m_nImageFormat = FORMAT_RGB;
    m_bLoaded = 1;

    String strExt;
    // For "a\b.jpg" holding JPEG data the order is "a\b_A.JPG", "a\b_A.GIF", then "a\b_A" read as
    // JPEG and as GIF. The format that decoded picks the first suffix, not the extension in the
    // path; a path without an extension tries only the bare name.
    const String strBase = MakeMaskPath(strPath, &strExt);
    const String strOwn = bJpeg ? ".JPG" : ".GIF";
    const String strOther = bJpeg ? ".GIF" : ".JPG";
    unsigned char* pMask = nullptr;
    int mw = 0, mh = 0;
    bool bMask = false;
    if (!strExt.IsEmpty())
    {
        bMask = LoadMaskAs(strBase + strOwn, bJpeg, &pMask, &mw, &mh);
        if (!bMask)
            bMask = LoadMaskAs(strBase + strOther, !bJpeg, &pMask, &mw, &mh);
    }
    if (!bMask)
        bMask = LoadMaskAs(strBase, bJpeg, &pMask, &mw, &mh);
    if (!bMask)
        bMask = LoadMaskAs(strBase, !bJpeg, &pMask, &mw, &mh);
    if (bMask)
    {
        // A mask of another size is ignored.
        if (mw == w && mh == h)
        {
            unsigned char* pMerged = nullptr;
            // Both buffers have 3 bytes per pixel, and the first byte of each mask pixel becomes
            // the alpha. The old pixels are freed only after the merge has produced a new buffer.
            MergeAlphaMask(&pMerged, m_pPixels, pMask, &w, &h, 3, 3);
            if (pMerged != nullptr)
            {
                delete[] m_pPixels;
                m_pPixels = pMerged;
                m_nBitsPerPixel = 32;
                m_nAlphaBits = 8;
                m_nImageFormat = FORMAT_RGBA;
            }
        }
        delete[] pMask;
    }
    return 1;
}

int IsImageSizeAllowed(long long w, long long h)
{
    // The sides are bounded before the product is formed, and zero or negative sizes fail at the
    // first two tests.
    return w >= 1 && h >= 1 && w <= IMAGE_MAX_SIDE && h <= IMAGE_MAX_SIDE && w * h <= IMAGE_MAX_PIXELS ? 1 : 0;
}

// Replaces the caller's buffer with a new one, so other pointers to the old pixels become invalid.
// If the arguments are unusable or memory runs out, the buffer stays as it was, unflipped.
void FlipRows(unsigned char** ppPixels, int* pWidth, int* pHeight, int nBytesPerPixel)
{
    if (ppPixels == nullptr || *ppPixels == nullptr || *pWidth <= 0 || *pHeight <= 0 || nBytesPerPixel <= 0)
        return;
    const size_t nRow = static_cast<size_t>(*pWidth) * nBytesPerPixel;
    const int h = *pHeight;
    unsigned char* pNew = new (std::nothrow) unsigned char[nRow * h];
    if (pNew == nullptr)
        return;
    // With 3 rows, new rows 0, 1, 2 come from old rows 2, 1, 0.
    for (int i = 0; i < h; ++i)
        std::memcpy(pNew + nRow * i, *ppPixels + nRow * (h - 1 - i), nRow);
    delete[] *ppPixels;
    *ppPixels = pNew;
}

// Builds a new 4-byte-per-pixel buffer that the caller must free with delete[]; the inputs are
// left untouched. A null *ppOut is the only sign of failure. Both inputs must cover the same width
// and height, which can't be checked here.
void MergeAlphaMask(unsigned char** ppOut, const unsigned char* pColor, const unsigned char* pMask, int* pWidth,
                    int* pHeight, int nColorBytes, int nMaskBytes)
{
    *ppOut = nullptr;
    if (pColor == nullptr || pMask == nullptr || *pWidth <= 0 || *pHeight <= 0 || nColorBytes < 3 || nMaskBytes < 1)
        return;
    const size_t n = static_cast<size_t>(*pWidth) * *pHeight;
    unsigned char* pOut = new (std::nothrow) unsigned char[n * 4];
    if (pOut == nullptr)
        return;
    for (size_t i = 0; i < n; ++i)
    {
        // With 3-byte inputs, pixel 2 takes colour bytes 6 to 8 and mask byte 6, and fills output
        // bytes 8 to 11.
        pOut[4 * i] = pColor[nColorBytes * i];
        pOut[4 * i + 1] = pColor[nColorBytes * i + 1];
        pOut[4 * i + 2] = pColor[nColorBytes * i + 2];
        pOut[4 * i + 3] = pMask[nMaskBytes * i];
    }
    *ppOut = pOut;
}

// Puts "_A" after the base name and hands the extension back separately, dot included: "d\x.y.gif"
// gives "d\x.y_A" and ".gif".
String MakeMaskPath(const String& strPath, String* pExt)
{
    const int n = strPath.GetLength();
    // Only a backslash separates folders. Without one, -1 makes the folder empty and the name the
    // whole path.
    int nSlash = -1;
    for (int i = 0; i < n; ++i)
        if (strPath.GetAt(i) == '\\')
            nSlash = i;
    const String strDir = strPath.Left(nSlash + 1);
    const String strName = strPath.Mid(nSlash + 1, n - nSlash - 1);
    // The dot is searched in the name alone, so a dot in a folder name is not taken for an
    // extension.
    int nDot = -1;
    for (int i = 0; i < strName.GetLength(); ++i)
        if (strName.GetAt(i) == '.')
            nDot = i;
    String strBase = strName;
    String strExt;
    if (nDot >= 0)
    {
        strBase = strName.Left(nDot);
        strExt = strName.Mid(nDot, strName.GetLength() - nDot);
    }
    if (pExt != nullptr)
        *pExt = strExt;
    return strDir + strBase + "_A";
}
