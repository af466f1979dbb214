#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/Display.h"
#include "platform/DisplayInternal.h"
#include "platform/PictureTexture.h"
#include "platform/PixelConvert.h"

namespace
{
// Every RGB565 value, in rows of odd length so that the vector loop's tail runs too.
TEST(PixelConvert, EveryColourAsSdlConvertsIt)
{
    const int w = 257, h = 256; // 65792 pixels: every value, then a few again
    std::vector<uint16_t> src(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = static_cast<uint16_t>(i);
    const struct
    {
        Uint32 dwFormat;
        int nLayout;
    } formats[] = {{SDL_PIXELFORMAT_ARGB8888, PIXEL_LAYOUT_BGRA}, {SDL_PIXELFORMAT_ABGR8888, PIXEL_LAYOUT_RGBA}};
    for (const auto& f : formats)
    {
        std::vector<uint32_t> ours(src.size() + w, 0x12345678u), sdl(src.size());
        // A wider destination row: the pitch is honoured and the gap untouched.
        ConvertRgb565To32(src.data(), w, ours.data(), (w + 1) * 4, w, h - 1, f.nLayout);
        ASSERT_EQ(SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB565, src.data(), w * 2, f.dwFormat, sdl.data(), w * 4), 0);
        for (int y = 0; y < h - 1; ++y)
        {
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(ours[static_cast<size_t>(y) * (w + 1) + x], sdl[static_cast<size_t>(y) * w + x])
                    << SDL_GetPixelFormatName(f.dwFormat) << " pixel " << src[static_cast<size_t>(y) * w + x];
            ASSERT_EQ(ours[static_cast<size_t>(y) * (w + 1) + w], 0x12345678u);
        }
    }
}

// The window's pixel at the centre of the picture, as the renderer shows it.
uint32_t ShownCentre()
{
    SDL_Renderer* pRenderer = SDL_GetRenderer(Display_GetSdlWindow());
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(pRenderer, &w, &h);
    const SDL_Rect rc = {w / 2, h / 2, 1, 1};
    uint32_t v = 0;
    SDL_RenderReadPixels(pRenderer, &rc, SDL_PIXELFORMAT_ARGB8888, &v, 4);
    return v & 0xFFFFFF;
}

// An RGB565 colour as the window shows it.
uint32_t Shown(uint16_t wColour)
{
    uint32_t v = 0;
    SDL_ConvertPixels(1, 1, SDL_PIXELFORMAT_RGB565, &wColour, 2, SDL_PIXELFORMAT_ARGB8888, &v, 4);
    return v & 0xFFFFFF;
}

void Present(uint16_t wColour)
{
    const std::vector<uint16_t> frame(640 * 480, wColour);
    ASSERT_EQ(Display_Present(frame.data(), 640, 480, 640), 1);
}

// Each main-loop turn shows its frame. Frames that come faster, within one
// turn, only update the picture; a refresh after the last frame shown, the
// latest is shown.
TEST(DisplayPresent, FramesWithinATurnShowTheLatestOncePerRefresh)
{
    ASSERT_NE(Display_Open("present test", 640, 480, 1), nullptr);
    Display_Show();
    Present(0xF800);
    EXPECT_EQ(ShownCentre(), Shown(0xF800));
    Present(0x07E0); // within the same turn, at once: held
    EXPECT_EQ(ShownCentre(), Shown(0xF800));
    Present(0x001F);
    EXPECT_EQ(ShownCentre(), Shown(0xF800));
    for (uint16_t wColour : {0x07E0, 0x001F, 0xFFFF, 0x1234})
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(18));
        Present(wColour);
        EXPECT_EQ(ShownCentre(), Shown(wColour)) << wColour;
    }
    // The main loop's turns: every frame shown, however quickly they follow.
    for (uint16_t wColour : {0x0842, 0x1084, 0x2108})
    {
        Display_PaceFrame();
        Present(wColour);
        EXPECT_EQ(ShownCentre(), Shown(wColour)) << wColour;
    }
    Display_Close();
}

// On the software renderer the picture goes into the window's own format, so
// that its scaled copy converts nothing.
TEST(DisplayPresent, SoftwareRendererTakesTheWindowsFormat)
{
    SDL_Window* pWindow = SDL_CreateWindow("format", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_NE(pWindow, nullptr);
    SDL_Renderer* pRenderer = SDL_CreateRenderer(pWindow, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(pRenderer, nullptr);
    EXPECT_EQ(PictureTexture::ChooseFormat(pRenderer), SDL_GetWindowPixelFormat(pWindow));
    PictureTexture texture;
    ASSERT_EQ(texture.Prepare(pRenderer, 32, 24), 1);
    const std::vector<uint16_t> frame(32 * 24, 0x07E0);
    EXPECT_EQ(texture.Upload(frame.data(), 32, 24, 32), 1);
    EXPECT_EQ(texture.Upload(frame.data(), 31, 24, 32), 0); // not the texture's size
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture.GetTexture(), &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_NONE);
    texture.Release();
    SDL_DestroyRenderer(pRenderer);
    SDL_DestroyWindow(pWindow);
}
} // namespace
