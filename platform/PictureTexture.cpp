#include "platform/PictureTexture.h"

#include <SDL.h>
#include <cstring>

#include "platform/PixelConvert.h"
#include "platform/PlatformLog.h"

namespace
{
// The layout of a 32-bit format, or -1 for one we do not convert to.
int LayoutOf(Uint32 dwFormat)
{
    switch (dwFormat)
    {
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_RGB888:
        return PIXEL_LAYOUT_BGRA;
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_BGR888:
        return PIXEL_LAYOUT_RGBA;
    default:
        return -1;
    }
}
// 1 when this SDL widens the components of RGB565 into the format as
// ConvertRgb565To32 does (SDL versions have differed), tried on every value
// of each component.
int SdlWidensAsWeDo(Uint32 dwFormat)
{
    uint16_t probe[64];
    uint32_t sdl[64], ours[64];
    for (int i = 0; i < 64; ++i)
        probe[i] = static_cast<uint16_t>((i & 31) << 11 | i << 5 | (31 - (i & 31)));
    if (SDL_ConvertPixels(64, 1, SDL_PIXELFORMAT_RGB565, probe, sizeof(probe), dwFormat, sdl, sizeof(sdl)) != 0)
        return 0;
    ConvertRgb565To32(probe, 64, ours, sizeof(ours), 64, 1, LayoutOf(dwFormat));
    for (int i = 0; i < 64; ++i)
        if ((ours[i] ^ sdl[i]) & 0x00FFFFFFu)
            return 0;
    return 1;
}
} // namespace

PictureTexture::PictureTexture()
    : m_pRenderer(nullptr), m_pTexture(nullptr), m_dwFormat(SDL_PIXELFORMAT_RGB565), m_nLayout(-1), m_nWidth(0),
      m_nHeight(0)
{
}

PictureTexture::~PictureTexture() { Release(); }

void PictureTexture::Release()
{
    if (m_pTexture)
        SDL_DestroyTexture(m_pTexture);
    m_pTexture = nullptr;
    m_pRenderer = nullptr;
    m_nWidth = 0;
    m_nHeight = 0;
}

uint32_t PictureTexture::ChooseFormat(SDL_Renderer* pRenderer)
{
    SDL_RendererInfo info;
    if (!pRenderer || SDL_GetRendererInfo(pRenderer, &info) != 0)
        return SDL_PIXELFORMAT_RGB565;
    // The software renderer lists the same formats on every display, but
    // draws fastest in its window's own: then its scaled copy converts nothing.
    SDL_Window* pWindow = SDL_RenderGetWindow(pRenderer);
    if ((info.flags & SDL_RENDERER_SOFTWARE) && pWindow)
    {
        const Uint32 dwWindowFormat = SDL_GetWindowPixelFormat(pWindow);
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (info.texture_formats[i] == dwWindowFormat &&
                (dwWindowFormat == SDL_PIXELFORMAT_RGB565 || LayoutOf(dwWindowFormat) >= 0))
                return dwWindowFormat;
    }
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (info.texture_formats[i] == SDL_PIXELFORMAT_RGB565 || LayoutOf(info.texture_formats[i]) >= 0)
                return info.texture_formats[i];
    // A renderer that lists none of them converts RGB565 itself.
    return SDL_PIXELFORMAT_RGB565;
}

int PictureTexture::Prepare(SDL_Renderer* pRenderer, int w, int h)
{
    if (m_pTexture && pRenderer == m_pRenderer && w == m_nWidth && h == m_nHeight)
        return 1;
    Release();
    if (!pRenderer || w <= 0 || h <= 0)
        return 0;
    m_dwFormat = ChooseFormat(pRenderer);
    m_pTexture = SDL_CreateTexture(pRenderer, m_dwFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!m_pTexture)
    {
        Platform_LogF("Error : cannot make the picture texture (%s)", SDL_GetError());
        return 0;
    }
    // The picture is opaque: drawn as a copy, never blended.
    SDL_SetTextureBlendMode(m_pTexture, SDL_BLENDMODE_NONE);
    // Where this SDL widens otherwise, SDL converts, so the picture shows as ever.
    m_nLayout = LayoutOf(m_dwFormat);
    if (m_nLayout >= 0 && !SdlWidensAsWeDo(m_dwFormat))
        m_nLayout = -1;
    m_pRenderer = pRenderer;
    m_nWidth = w;
    m_nHeight = h;
    return 1;
}

int PictureTexture::Upload(const uint16_t* pPixels, int w, int h, int nPitch)
{
    if (!m_pTexture || !pPixels || w != m_nWidth || h != m_nHeight || nPitch < w)
        return 0;
    void* pTarget = nullptr;
    int nTargetPitch = 0;
    if (SDL_LockTexture(m_pTexture, nullptr, &pTarget, &nTargetPitch) != 0)
        return 0;
    if (m_nLayout >= 0)
        ConvertRgb565To32(pPixels, nPitch, pTarget, nTargetPitch, w, h, m_nLayout);
    else if (m_dwFormat != SDL_PIXELFORMAT_RGB565)
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB565, pPixels, nPitch * 2, m_dwFormat, pTarget, nTargetPitch);
    else
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<unsigned char*>(pTarget) + static_cast<long>(y) * nTargetPitch,
                        pPixels + static_cast<long>(y) * nPitch, sizeof(uint16_t) * static_cast<size_t>(w));
    SDL_UnlockTexture(m_pTexture);
    return 1;
}
