// Showing one 640 x 480 RGB565 frame in a 1280 x 960 window on SDL's software
// renderer (what machines without a GPU driver get, Xvfb and virtual machines
// among them), under the dummy video driver: our conversion into the
// renderer's preferred texture format and SDL's own conversion of an RGB565
// texture, beside a plain upload of a frame already in that format (the
// floor: the same drawing with nothing to convert). The conversions alone,
// ours and SDL_ConvertPixels, are timed too.

#include <benchmark/benchmark.h>
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchTable.h"
#include "platform/PictureTexture.h"
#include "platform/PixelConvert.h"

namespace
{
const int kW = 640;
const int kH = 480;

// The fixed start value gives every run the same picture, so timings from separate runs compare.
uint32_t g_nSeed = 77;
uint16_t NextPixel()
{
    // Unsigned arithmetic wraps at 2^32 by definition. Bits 8 to 23 are taken because the lowest
    // bits of such a generator repeat after very few steps.
    g_nSeed = g_nSeed * 1103515245u + 12345u;
    return static_cast<uint16_t>(g_nSeed >> 8);
}

// Everything the five runs share, built once. Each early return in the constructor leaves bReady
// at 0, and Run then touches none of the other members.
struct Screen
{
    SDL_Window* pWindow = nullptr;
    SDL_Renderer* pRenderer = nullptr;
    std::vector<uint16_t> picture;
    std::vector<uint32_t> converted; // the picture already in the texture's format
    // Target of the two bare conversions, kept apart from converted so that the plain upload's
    // input stays as it was built.
    std::vector<uint32_t> scratch;
    PictureTexture ours;
    SDL_Texture* pRgb565 = nullptr;
    SDL_Texture* pPlain = nullptr;
    uint32_t dwFormat = 0;
    int bReady = 0;

    Screen()
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return;
        pWindow = SDL_CreateWindow("bench", 0, 0, 2 * kW, 2 * kH, SDL_WINDOW_HIDDEN);
        pRenderer = pWindow ? SDL_CreateRenderer(pWindow, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (!pRenderer)
            return;
        // SDL reads this hint when a texture is created, so it has to be set before the textures
        // below.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        picture.resize(static_cast<size_t>(kW) * kH);
        for (uint16_t& p : picture)
            p = NextPixel();
        // The format is asked for only after Prepare has succeeded; converted, pPlain and both
        // bare conversions then all follow it.
        if (!ours.Prepare(pRenderer, kW, kH))
            return;
        dwFormat = ours.GetFormat();
        converted.resize(picture.size());
        scratch.resize(picture.size());
        // SDL takes row lengths in bytes: 640 * 2 = 1280 for the RGB565 side, 640 * 4 = 2560 for
        // the 32-bit side.
        SDL_ConvertPixels(kW, kH, SDL_PIXELFORMAT_RGB565, picture.data(), kW * 2, dwFormat, converted.data(), kW * 4);
        pRgb565 = SDL_CreateTexture(pRenderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, kW, kH);
        pPlain = SDL_CreateTexture(pRenderer, dwFormat, SDL_TEXTUREACCESS_STREAMING, kW, kH);
        if (!pRgb565 || !pPlain)
            return;
        // Without blending SDL_RenderCopy overwrites the window's pixels, so a format with an
        // alpha channel adds no mixing work to the drawing.
        SDL_SetTextureBlendMode(pRgb565, SDL_BLENDMODE_NONE);
        SDL_SetTextureBlendMode(pPlain, SDL_BLENDMODE_NONE);
        bReady = 1;
    }

    // The same drawing for every contender: cleared, scaled 2x, shown.
    void Show(SDL_Texture* pTexture)
    {
        const SDL_Rect rc = {0, 0, 2 * kW, 2 * kH};
        SDL_SetRenderDrawColor(pRenderer, 0, 0, 0, 255);
        SDL_RenderClear(pRenderer);
        SDL_RenderCopy(pRenderer, pTexture, nullptr, &rc);
        SDL_RenderPresent(pRenderer);
    }
};

// Built on the first call, which comes after main has set the video driver; a global object would
// start SDL too early.
Screen& Get()
{
    static Screen screen;
    return screen;
}

void PresentOurs(Screen& s)
{
    s.ours.Upload(s.picture.data(), kW, kH, kW);
    s.Show(s.ours.GetTexture());
}
// Upload and drawing are timed together, so SDL's conversion is counted whichever of the two steps
// does it.
void PresentSdlRgb565(Screen& s)
{
    SDL_UpdateTexture(s.pRgb565, nullptr, s.picture.data(), kW * 2);
    s.Show(s.pRgb565);
}
void PresentPlain(Screen& s)
{
    SDL_UpdateTexture(s.pPlain, nullptr, s.converted.data(), kW * 4);
    s.Show(s.pPlain);
}
void ConvertOurs(Screen& s)
{
    // ABGR8888 and BGR888 hold red in the lowest byte and get the RGBA layout; every other format
    // is handled as BGRA.
    ConvertRgb565To32(s.picture.data(), kW, s.scratch.data(), kW * 4, kW, kH,
                      s.dwFormat == SDL_PIXELFORMAT_ABGR8888 || s.dwFormat == SDL_PIXELFORMAT_BGR888 ? PIXEL_LAYOUT_RGBA
                                                                                                    : PIXEL_LAYOUT_BGRA);
}
void ConvertSdl(Screen& s)
{
    SDL_ConvertPixels(kW, kH, SDL_PIXELFORMAT_RGB565, s.picture.data(), kW * 2, s.dwFormat, s.scratch.data(), kW * 4);
}

typedef void (*Step)(Screen&);

void Run(benchmark::State& state, Step pStep)
{
    Screen& s = Get();
    if (!s.bReady)
    {
        state.SkipWithError("no software renderer");
        return;
    }
    // One untimed pass first, so that first-use costs such as touching new memory stay out of the
    // measured loop.
    pStep(s);
    for (auto _ : state)
    {
        pStep(s);
        // Makes the compiler assume that memory is read here, so the writes into scratch, which no
        // code reads, are not dropped.
        benchmark::ClobberMemory();
    }
}
} // namespace

int main(int argc, char** argv)
{
    // The dummy driver unless the caller picked one.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The names are also the keys for GetNs below, so a renamed entry must be changed in both
    // places.
    const struct
    {
        const char* pszName;
        Step pStep;
    } kRuns[] = {
        {"present/ours", PresentOurs},           {"present/sdl_rgb565", PresentSdlRgb565},
        {"present/plain_upload", PresentPlain},  {"convert/ours", ConvertOurs},
        {"convert/sdl_convert_pixels", ConvertSdl},
    };
    for (const auto& r : kRuns)
        benchmark::RegisterBenchmark(r.pszName, Run, r.pStep)->Unit(benchmark::kMicrosecond);
    TableReporter reporter;
    if (RunBenchmarks(&argc, argv, &reporter))
        return 1;

    const double ours = reporter.GetNs("present/ours");
    const double sdl = reporter.GetNs("present/sdl_rgb565");
    const double plain = reporter.GetNs("present/plain_upload");
    const double convOurs = reporter.GetNs("convert/ours");
    const double convSdl = reporter.GetNs("convert/sdl_convert_pixels");
    // If no run has built the screen yet, Get builds it here; a screen that failed before Prepare
    // finished has format 0, which SDL names as unknown.
    std::printf("\nSoftware renderer, 640 x 480 picture in a 1280 x 960 window, texture format %s\n",
                SDL_GetPixelFormatName(Get().dwFormat));
    // Ratios are printed only when each time they use is above zero, which also keeps the
    // divisions valid.
    if (ours > 0 && sdl > 0 && plain > 0)
    {
        std::printf("present: ours %.0f us, SDL converting an RGB565 texture %.0f us, plain upload %.0f us\n",
                    ours / 1e3, sdl / 1e3, plain / 1e3);
        std::printf("ours/SDL %.2f, ours/plain upload %.2f\n", ours / sdl, ours / plain);
    }
    if (convOurs > 0 && convSdl > 0)
        std::printf("conversion alone: ours %.0f us, SDL_ConvertPixels %.0f us, ours/SDL %.2f\n", convOurs / 1e3,
                    convSdl / 1e3, convOurs / convSdl);
    SDL_Quit();
    return 0;
}
