// Any bytes as a TGA file: the reader either refuses them or gives a picture
// whose every byte can be read, and the surface made from it matches its size.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/graphics/Image.h"
#include "engine/graphics/Surface.h"

namespace
{
volatile unsigned g_nSink = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    Image image;
    if (!image.LoadTgaFromMemory(pData, nSize))
    {
        if (image.IsLoaded() || image.GetPixels() != nullptr)
            std::abort();
        return 0;
    }
    const size_t nBytes = static_cast<size_t>(image.GetWidth()) * image.GetHeight() * (image.GetBitsPerPixel() / 8);
    // A picture never needs more memory than the file could describe.
    if (nBytes > nSize * 128 + 1024)
        std::abort();
    unsigned nSum = 0;
    for (size_t i = 0; i < nBytes; ++i)
        nSum += image.GetPixels()[i];
    Surface surface;
    if (!surface.CopyFromImage(image) || surface.GetWidth() != image.GetWidth() ||
        surface.GetHeight() != image.GetHeight())
        std::abort();
    if (surface.HasAlpha() != (image.GetBitsPerPixel() == 32 && image.GetAlphaBits() == 8))
        std::abort();
    const int w = surface.GetWidth(), h = surface.GetHeight();
    if (surface.HasAlpha() && surface.GetAlpha(w - 1, h - 1) > 63)
        std::abort();
    g_nSink = nSum; // the reads must happen
    return 0;
}
