#pragma once

#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;

// The streaming texture that shows the game's RGB565 picture, in the format
// the renderer prefers (see ChooseFormat), so that drawing it needs no
// conversion by the renderer. The picture is
// converted straight into the texture's memory.
class PictureTexture
{
public:
    PictureTexture();
    ~PictureTexture();

    PictureTexture(const PictureTexture&) = delete;
    PictureTexture& operator=(const PictureTexture&) = delete;

    // A texture of w x h for the renderer, made again when the size changes;
    // 0 (logged) when none can be made.
    int Prepare(SDL_Renderer* pRenderer, int w, int h);
    // Copies the picture in; 0 on failure. Pitch in pixels.
    int Upload(const uint16_t* pPixels, int w, int h, int nPitch);
    void Release();

    SDL_Texture* GetTexture() const { return m_pTexture; }
    // The SDL pixel format chosen.
    uint32_t GetFormat() const { return m_dwFormat; }

    // The format a texture for this renderer is made in: the first of its
    // formats that is RGB565 or one of the 32-bit layouts we convert to; on
    // the software renderer its window's own format where it is one of them.
    static uint32_t ChooseFormat(SDL_Renderer* pRenderer);

private:
    SDL_Renderer* m_pRenderer;
    SDL_Texture* m_pTexture;
    uint32_t m_dwFormat;
    int m_nLayout; // PixelLayout of our conversion, or -1 where SDL converts
    int m_nWidth;
    int m_nHeight;
};
