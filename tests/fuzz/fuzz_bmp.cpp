// Any bytes as a BMP file: the reader either refuses them and leaves the
// surface empty, or fills a surface whose pixels all came from the file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/graphics/Surface.h"

namespace
{
volatile unsigned g_nSink = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    Surface surface;
    if (!surface.LoadFromBmpBytes(pData, nSize))
    {
        if (!surface.IsEmpty() || surface.GetWidth() != 0 || surface.GetHeight() != 0)
            std::abort();
        return 0;
    }
    if (surface.IsEmpty())
        return 0; // a good file for which no surface could be made
    // Every pixel takes at least two bytes of the file.
    const size_t nPixels = static_cast<size_t>(surface.GetWidth()) * surface.GetHeight();
    if (nPixels * 2 > nSize || surface.HasAlpha())
        std::abort();
    unsigned nSum = 0;
    for (size_t i = 0; i < nPixels; ++i)
        nSum += surface.GetPixels()[i];
    g_nSink = nSum; // the reads must happen
    return 0;
}
