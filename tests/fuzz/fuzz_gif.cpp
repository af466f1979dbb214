// Any bytes as a GIF file: the decoder either refuses them or gives a whole
// width x height block of 24-bit pixels, never larger than its codes could fill.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/graphics/Image.h"

namespace
{
volatile unsigned g_nSink = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    unsigned char* pPixels = nullptr;
    int w = -1, h = -1;
    if (!LoadGifFromMemory(pData, nSize, &pPixels, &w, &h))
    {
        if (pPixels != nullptr)
            std::abort();
        return 0;
    }
    if (pPixels == nullptr || w <= 0 || h <= 0 || w > IMAGE_MAX_SIDE || h > IMAGE_MAX_SIDE)
        std::abort();
    // At most 4096 pixels per code of at least two bits.
    const size_t nPixels = static_cast<size_t>(w) * h;
    if (nPixels > nSize * 4 * 4096 + 4096)
        std::abort();
    unsigned nSum = 0;
    for (size_t i = 0; i < nPixels * 3; ++i)
        nSum += pPixels[i];
    delete[] pPixels;
    g_nSink = nSum; // the reads must happen
    return 0;
}
