#include <cstring>
#include <new>
#include <vector>

#include "engine/core/FileReader.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageFile.h"
#include "engine/core/Log.h"
#include "engine/core/PackedFileReader.h"
#include "engine/graphics/Surface.h"
#include "platform/MessageBox.h"

namespace
{
unsigned ReadU16(const unsigned char* p) { return p[0] | p[1] << 8; }
unsigned ReadU32(const unsigned char* p)
{
    return static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8 | static_cast<unsigned>(p[2]) << 16 |
           static_cast<unsigned>(p[3]) << 24;
}

// The whole content, inflated when the file is a "QK" container.
int ReadBmpFile(const String& strPath, std::vector<unsigned char>* pOut)
{
    PackedFileReader packed;
    FileReader plain;
    FileReader* pReader = &packed;
    if (!packed.Open(strPath, 0x100000))
    {
        if (!plain.Open(strPath, 0x100000))
            return 0;
        pReader = &plain;
    }
    return ReadOpenImageFile(pReader, pOut);
}
} // namespace

int Surface::LoadFromBmpBytes(const unsigned char* pData, size_t nSize)
{
    Release();
    // File header (14 bytes) and information header (40 bytes).
    if (pData == nullptr || nSize < 54 || pData[0] != 'B' || pData[1] != 'M')
        return 0;
    if (ReadU16(pData + 6) != 0 || ReadU16(pData + 8) != 0)
        return 0;
    const size_t nOffset = ReadU32(pData + 10);
    const int w = static_cast<int>(ReadU32(pData + 18));
    const int nRawHeight = static_cast<int>(ReadU32(pData + 22));
    const int nBpp = static_cast<int>(ReadU16(pData + 28));
    // Rows run bottom-up; a negative height stores them top-down.
    const int bTopDown = nRawHeight < 0;
    if (nRawHeight == -2147483647 - 1)
        return 0;
    const int h = bTopDown ? -nRawHeight : nRawHeight;
    if (!IsImageSizeAllowed(w, h))
        return 0;
    if (nBpp != 16 && nBpp != 24)
        return 0;
    const size_t nRow = (static_cast<size_t>(nBpp / 8) * w + 3) & ~static_cast<size_t>(3);
    if (nOffset > nSize || nRow * h > nSize - nOffset)
        return 0;
    if (!Create(w, h))
        return 1; // no surface could be made: empty, but the file was good
    const unsigned char* pBlock = pData + nOffset;
    for (int y = 0; y < h; ++y)
    {
        const unsigned char* pIn = pBlock + nRow * (bTopDown ? y : h - 1 - y);
        uint16_t* pOut = m_pPixels + static_cast<size_t>(y) * w;
        if (nBpp == 16)
        {
            // The file holds RGB565 already.
            for (int x = 0; x < w; ++x)
                pOut[x] = static_cast<uint16_t>(ReadU16(pIn + 2 * x));
        }
        else
        {
            for (int x = 0; x < w; ++x)
                pOut[x] = Color(pIn[3 * x + 2], pIn[3 * x + 1], pIn[3 * x]).To565();
        }
    }
    return 1;
}

int Surface::LoadFromBmp(const String& strPath)
{
    // A file that does not load leaves the surface empty, not holding an older picture.
    Release();
    std::vector<unsigned char> data;
    if (ReadBmpFile(strPath, &data) && LoadFromBmpBytes(data.data(), data.size()))
        return 1;
    Log("Error : Create Bitmap failed at Surface::LoadFromBmp(" + strPath + ")");
    Platform_MessageBox("Some File are Missing", "", MESSAGEBOX_ICON_NONE, MESSAGEBOX_OWNER_NONE);
    return 0;
}
