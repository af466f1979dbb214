// The blits the game makes each frame, timed with our blitters and, on the same
// pictures in the same run, with pixman and with SDL's software blitter, each
// peer in every form that may be its fastest for the work: pixman on our
// r5g6b5 + a8 pictures and in its own fast formats (premultiplied a8r8g8b8
// sprites, glyphs as a solid colour through an a8 mask), SDL with and without
// RLE acceleration. After the runs a table gives our time over each peer's,
// names the form each ran in, and our ratio to each peer's best form.

#include <benchmark/benchmark.h>
#include <pixman.h>
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchTable.h"

#include "engine/core/Color.h"
#include "engine/graphics/Blitter.h"
#include "engine/graphics/GC.h"
#include "engine/graphics/Surface.h"

namespace
{
// Both sizes are even, which the 16-bit pictures rely on: a row of 640 pixels is 1280 bytes, or
// 320 whole 32-bit words, as pixman's strides require.
const int kScreenW = 640;
const int kScreenH = 480;
const int kSpriteSide = 46;
const int kSprites = 100;
const int kGlyphW = 8;
const int kGlyphH = 14;
const int kGlyphCols = 16; // glyphs per row of the sheet
const int kGlyphRows = 4;
const int kGlyphs = 500;
const int kSmallFills = 200;
const float kFade = 0.4f; // weight 25 of 64; SDL and pixman get 102 of 255

// The fixed seed gives the same pictures and places on each start. All draws share this one
// sequence, so an extra draw in the constructor changes everything generated after it.
uint32_t g_nSeed = 2024;
uint32_t NextRandom()
{
    // Unsigned arithmetic wraps modulo 2^32 by definition. The shift drops the low 8 bits, which
    // repeat with short periods in such a generator and would show in the callers' small
    // remainders; 24 bits are left.
    g_nSeed = g_nSeed * 1103515245u + 12345u;
    return g_nSeed >> 8;
}

struct Place
{
    // x and y are the position on the screen. sx and sy depend on the list: the glyph's corner in
    // the sheet for glyphPlaces, width and height for fills, and unused zeros for sprites.
    int x, y, sx, sy;
};

// 8-bit alpha from a 0..63 map value.
uint8_t To255(int m) { return static_cast<uint8_t>((m * 255 + 31) / 63); }

// Straight alpha, as SDL's blend mode expects. The alpha is ORed in, so the top byte of GetValue()
// has to be clear.
uint32_t To8888(uint16_t p, uint8_t alpha)
{
    const Color c = Color::From565(p);
    return static_cast<uint32_t>(alpha) << 24 | c.GetValue();
}

// pixman's a8r8g8b8 holds colours multiplied by their alpha.
uint32_t ToPremultiplied(uint16_t p, uint8_t alpha)
{
    const uint32_t v = Color::From565(p).GetValue();
    // Truncating division: channel 200 at alpha 102 gives 20400 / 255 = 80. Alpha 255 leaves a
    // channel as it was and alpha 0 clears it, so no channel exceeds the alpha.
    const uint32_t r = ((v >> 16) & 0xFF) * alpha / 255, g = ((v >> 8) & 0xFF) * alpha / 255, b = (v & 0xFF) * alpha / 255;
    return static_cast<uint32_t>(alpha) << 24 | r << 16 | g << 8 | b;
}

// The same pictures for every contender.
struct Pictures
{
    // Ours.
    Surface back, picture, sprite, glyphs;
    // pixman, on buffers of its own.
    std::vector<uint16_t> pmBackBits, pmPictureBits, pmSpriteBits, pmGlyphBits;
    std::vector<uint8_t> pmSpriteMaskBits, pmGlyphMaskBits;
    std::vector<uint32_t> pmSprite8888Bits, pmPicture8888Bits;
    // The bits images use the vectors' memory directly, without a copy. A vector must therefore
    // not be resized or reassigned once its image exists, and what pixman_fill writes to
    // pmBackBits is what pmBack shows.
    pixman_image_t *pmBack, *pmPicture, *pmSprite, *pmSpriteMask, *pmGlyphs, *pmGlyphMask, *pmFadeMask;
    pixman_image_t *pmSprite8888, *pmPictureX888, *pmGlyphColour;
    // SDL; the RLE twins are the same pictures with RLE acceleration.
    SDL_Surface *sdlBack, *sdlPicture, *sdlFadePicture, *sdlSprite, *sdlSpriteRle, *sdlGlyphs, *sdlGlyphsRle;

    std::vector<Place> sprites, glyphPlaces, fills;

    // Our surfaces are filled first and the peers' pictures are then converted from them, so the
    // order matters: a change to our pixels after the copies would leave the contenders drawing
    // different pictures.
    Pictures()
    {
        back.Create(kScreenW, kScreenH);
        back.CreateGC();
        picture.Create(kScreenW, kScreenH);
        for (int i = 0; i < kScreenW * kScreenH; ++i)
        {
            back.GetPixels()[i] = static_cast<uint16_t>(NextRandom());
            picture.GetPixels()[i] = static_cast<uint16_t>(NextRandom());
        }

        // An egg: opaque inside, a soft rim, transparent corners.
        sprite.Create(kSpriteSide, kSpriteSide);
        sprite.CreateAlphaMap();
        for (int y = 0; y < kSpriteSide; ++y)
            for (int x = 0; x < kSpriteSide; ++x)
            {
                // The centre lies between pixels, at 22.5, so coordinates are doubled to stay
                // whole: x = 0 gives -45 and x = 45 gives 45.
                const int dx = 2 * x - (kSpriteSide - 1), dy = 2 * y - (kSpriteSide - 1);
                const int d2 = dx * dx + dy * dy; // (2r)^2
                int m = 0;
                // Opaque up to radius 20, falling to transparent at radius 23. For x = 44, y = 23
                // the offsets are 43 and 1, d2 is 1850, and m = 63 - 250 * 63 / 516 = 33. The
                // division never exceeds 62 on the rim, so m stays in 1..63 there.
                if (d2 <= 40 * 40)
                    m = 63;
                else if (d2 < 46 * 46)
                    m = 63 - (d2 - 1600) * 63 / (46 * 46 - 1600);
                sprite.GetAlphaMap()[y * kSpriteSide + x] = static_cast<uint8_t>(m);
                // The largest values are 45 * 31 / 46 = 30 for red and 45 * 63 / 46 = 61 for
                // green, so each fits its 5 or 6 bits and no field spills into the next.
                sprite.GetPixels()[y * kSpriteSide + x] =
                    static_cast<uint16_t>((x * 31 / kSpriteSide) << 11 | (y * 63 / kSpriteSide) << 5 | 9);
            }

        // Glyphs: light strokes on the black key.
        const int gw = kGlyphW * kGlyphCols, gh = kGlyphH * kGlyphRows;
        glyphs.Create(gw, gh);
        // Draws of 0, 1 and 2 out of ten become strokes. The colour is repeated for pixman's solid
        // fill below, and the 0 background is the key in every keyed form, so a change here has to
        // be made there too.
        for (int i = 0; i < gw * gh; ++i)
            glyphs.GetPixels()[i] = NextRandom() % 10 < 3 ? 0xF7BE : 0;

        // The + 1 lets a sprite touch the right and bottom edges (x up to 594, y up to 434) but
        // not cross them, so no contender has to clip. A braced list is evaluated left to right,
        // which fixes the order of the two draws.
        for (int i = 0; i < kSprites; ++i)
            sprites.push_back({static_cast<int>(NextRandom() % (kScreenW - kSpriteSide + 1)),
                               static_cast<int>(NextRandom() % (kScreenH - kSpriteSide + 1)), 0, 0});
        for (int i = 0; i < kGlyphs; ++i)
        {
            const int g = static_cast<int>(NextRandom() % (kGlyphCols * kGlyphRows));
            // Seventy glyphs a line, 9 pixels apart: the last starts at 629 and ends inside the
            // 640. Picture 37 of the sheet is column 5, row 2, so its source corner is (40, 28).
            glyphPlaces.push_back({8 + (i % 70) * 9, 10 + (i / 70) * 16, (g % kGlyphCols) * kGlyphW,
                                   (g / kGlyphCols) * kGlyphH});
        }
        // Here the last two values are the width and height; the ranges keep each rectangle wholly
        // on the screen.
        for (int i = 0; i < kSmallFills; ++i)
            fills.push_back({static_cast<int>(NextRandom() % (kScreenW - 30)),
                             static_cast<int>(NextRandom() % (kScreenH - 12)), 30, 12});

        // pixman copies of the same pixels; strides are whole 32-bit words.
        pmBackBits.assign(back.GetPixels(), back.GetPixels() + kScreenW * kScreenH);
        pmPictureBits.assign(picture.GetPixels(), picture.GetPixels() + kScreenW * kScreenH);
        pmSpriteBits.assign(sprite.GetPixels(), sprite.GetPixels() + kSpriteSide * kSpriteSide);
        pmGlyphBits.assign(glyphs.GetPixels(), glyphs.GetPixels() + gw * gh);
        // A row of 46 one-byte values is rounded up to 48. The two padding bytes stay 0, and the
        // loop below must step by this stride, not by the sprite's width.
        const int nMaskStride = (kSpriteSide + 3) & ~3;
        pmSpriteMaskBits.assign(static_cast<size_t>(nMaskStride) * kSpriteSide, 0);
        for (int y = 0; y < kSpriteSide; ++y)
            for (int x = 0; x < kSpriteSide; ++x)
                pmSpriteMaskBits[y * nMaskStride + x] = To255(sprite.GetAlphaMap()[y * kSpriteSide + x]);
        // No padding is needed here: a row of the sheet is 8 * 16 = 128 bytes, already whole
        // words, so gw serves as the stride. A glyph width or column count that breaks this needs
        // rounding as above.
        pmGlyphMaskBits.resize(static_cast<size_t>(gw) * gh);
        for (int i = 0; i < gw * gh; ++i)
            pmGlyphMaskBits[i] = glyphs.GetPixels()[i] == 0 ? 0 : 255;
        pmBack = pixman_image_create_bits(PIXMAN_r5g6b5, kScreenW, kScreenH,
                                          reinterpret_cast<uint32_t*>(pmBackBits.data()), kScreenW * 2);
        pmPicture = pixman_image_create_bits(PIXMAN_r5g6b5, kScreenW, kScreenH,
                                             reinterpret_cast<uint32_t*>(pmPictureBits.data()), kScreenW * 2);
        // The stride is in bytes: 46 * 2 = 92, which is 23 whole words only because the side is
        // even.
        pmSprite = pixman_image_create_bits(PIXMAN_r5g6b5, kSpriteSide, kSpriteSide,
                                            reinterpret_cast<uint32_t*>(pmSpriteBits.data()), kSpriteSide * 2);
        pmSpriteMask = pixman_image_create_bits(PIXMAN_a8, kSpriteSide, kSpriteSide,
                                                reinterpret_cast<uint32_t*>(pmSpriteMaskBits.data()), nMaskStride);
        pmGlyphs = pixman_image_create_bits(PIXMAN_r5g6b5, gw, gh, reinterpret_cast<uint32_t*>(pmGlyphBits.data()),
                                            gw * 2);
        pmGlyphMask = pixman_image_create_bits(PIXMAN_a8, gw, gh,
                                               reinterpret_cast<uint32_t*>(pmGlyphMaskBits.data()), gw);
        // pixman's colour channels have 16 bits; times 257 repeats the byte, so 0x66 becomes
        // 0x6666. As a mask only the alpha counts, hence the zero colours.
        const pixman_color_t fade = {0, 0, 0, static_cast<uint16_t>(102 * 257)};
        pmFadeMask = pixman_image_create_solid_fill(&fade);
        // pixman's own fast formats for the same work.
        pmSprite8888Bits.resize(static_cast<size_t>(kSpriteSide) * kSpriteSide);
        for (int i = 0; i < kSpriteSide * kSpriteSide; ++i)
            pmSprite8888Bits[i] = ToPremultiplied(sprite.GetPixels()[i], To255(sprite.GetAlphaMap()[i]));
        pmSprite8888 = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSpriteSide, kSpriteSide, pmSprite8888Bits.data(),
                                                kSpriteSide * 4);
        pmPicture8888Bits.resize(static_cast<size_t>(kScreenW) * kScreenH);
        for (int i = 0; i < kScreenW * kScreenH; ++i)
            pmPicture8888Bits[i] = To8888(picture.GetPixels()[i], 255);
        pmPictureX888 = pixman_image_create_bits(PIXMAN_x8r8g8b8, kScreenW, kScreenH, pmPicture8888Bits.data(),
                                                 kScreenW * 4);
        const Color glyphColour = Color::From565(0xF7BE);
        // With full alpha the premultiplied colour equals the plain one, so the channels need no
        // scaling beyond 8 to 16 bits.
        const pixman_color_t stroke = {static_cast<uint16_t>(glyphColour.GetR() * 257),
                                       static_cast<uint16_t>(glyphColour.GetG() * 257),
                                       static_cast<uint16_t>(glyphColour.GetB() * 257), 0xFFFF};
        pmGlyphColour = pixman_image_create_solid_fill(&stroke);

        // SDL surfaces, each set up for its blit once, outside the timed loops.
        sdlBack = SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 16, SDL_PIXELFORMAT_RGB565);
        sdlPicture = SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 16, SDL_PIXELFORMAT_RGB565);
        // The same pixels as sdlPicture on a surface of its own, because blend mode and alpha
        // modulation belong to the source surface and would otherwise turn the plain copy into a
        // fade.
        sdlFadePicture = SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 16, SDL_PIXELFORMAT_RGB565);
        CopyInto(sdlBack, back.GetPixels(), kScreenW, kScreenH);
        CopyInto(sdlPicture, picture.GetPixels(), kScreenW, kScreenH);
        CopyInto(sdlFadePicture, picture.GetPixels(), kScreenW, kScreenH);
        SDL_SetSurfaceBlendMode(sdlPicture, SDL_BLENDMODE_NONE);
        SDL_SetSurfaceBlendMode(sdlFadePicture, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(sdlFadePicture, 102);

        sdlSprite = SDL_CreateRGBSurfaceWithFormat(0, kSpriteSide, kSpriteSide, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < kSpriteSide; ++y)
        {
            // SDL chooses the pitch, in bytes, and it may be wider than the pixels, so each row is
            // found from the pitch.
            uint32_t* pRow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(sdlSprite->pixels) + y * sdlSprite->pitch);
            for (int x = 0; x < kSpriteSide; ++x)
                pRow[x] = To8888(sprite.GetPixels()[y * kSpriteSide + x],
                                 To255(sprite.GetAlphaMap()[y * kSpriteSide + x]));
        }
        SDL_SetSurfaceBlendMode(sdlSprite, SDL_BLENDMODE_BLEND);
        // RLE is set on the surface itself, so the accelerated form needs its own copy; setting it
        // on sdlSprite would change the plain SDL case as well.
        sdlSpriteRle = SDL_ConvertSurface(sdlSprite, sdlSprite->format, 0);
        SDL_SetSurfaceBlendMode(sdlSpriteRle, SDL_BLENDMODE_BLEND);
        // This only requests the encoding, which SDL does at a later blit. After that the pixels
        // may not be accessed directly without locking the surface.
        SDL_SetSurfaceRLE(sdlSpriteRle, 1);

        sdlGlyphs = SDL_CreateRGBSurfaceWithFormat(0, gw, gh, 16, SDL_PIXELFORMAT_RGB565);
        CopyInto(sdlGlyphs, glyphs.GetPixels(), gw, gh);
        SDL_SetSurfaceBlendMode(sdlGlyphs, SDL_BLENDMODE_NONE);
        // The key is a pixel value in the surface's own format; 0 is the background given to the
        // sheet above.
        SDL_SetColorKey(sdlGlyphs, SDL_TRUE, 0);
        sdlGlyphsRle = SDL_ConvertSurface(sdlGlyphs, sdlGlyphs->format, 0);
        SDL_SetSurfaceBlendMode(sdlGlyphsRle, SDL_BLENDMODE_NONE);
        SDL_SetColorKey(sdlGlyphsRle, SDL_TRUE, 0);
        SDL_SetSurfaceRLE(sdlGlyphsRle, 1);
    }

    // Copies row by row from tightly packed pixels to SDL's pitch. The w * 2 bytes per row make it
    // fit for 16-bit surfaces only.
    static void CopyInto(SDL_Surface* p, const uint16_t* pPixels, int w, int h)
    {
        for (int y = 0; y < h; ++y)
            SDL_memcpy(static_cast<uint8_t*>(p->pixels) + y * p->pitch, pPixels + y * w, w * 2);
    }
};

// The pictures are built on the first call, which comes from Run before its timed loop. All cases
// then share them, so each one draws over what earlier ones left in the three back buffers.
Pictures& Get()
{
    static Pictures pictures;
    return pictures;
}

const Color kBlack(0, 0, 0);
const Color kFillColor(40, 90, 200);

// Each case: our form, pixman's and SDL's.
void OursCopy(Pictures& p)
{
    // Across our Blit calls, the flag before kBlack is 1 just for the keyed glyphs, and the flag
    // before the weight is 1 just for the fade; a plain copy sets neither.
    p.back.GetGC()->Blit(&p.picture, 0, 0, kScreenW, kScreenH, 0, 0, 0, &kBlack, 0, 1.0f);
}
void PixmanCopy(Pictures& p)
{
    pixman_image_composite32(PIXMAN_OP_SRC, p.pmPicture, nullptr, p.pmBack, 0, 0, 0, 0, 0, 0, kScreenW, kScreenH);
}
void SdlCopy(Pictures& p)
{
    // SDL writes the clipped rectangle back into rc, so it is built anew for each blit instead of
    // being shared.
    SDL_Rect rc = {0, 0, kScreenW, kScreenH};
    SDL_BlitSurface(p.sdlPicture, nullptr, p.sdlBack, &rc);
}

void OursFade(Pictures& p)
{
    p.back.GetGC()->Blit(&p.picture, 0, 0, kScreenW, kScreenH, 0, 0, 0, &kBlack, 1, kFade);
}
void PixmanFade(Pictures& p)
{
    // The solid mask scales the opaque picture to 0.4 before OVER, leaving 0.6 of the back: 200
    // over 100 gives about 140.
    pixman_image_composite32(PIXMAN_OP_OVER, p.pmPicture, p.pmFadeMask, p.pmBack, 0, 0, 0, 0, 0, 0, kScreenW,
                             kScreenH);
}
void PixmanFadeX888(Pictures& p)
{
    pixman_image_composite32(PIXMAN_OP_OVER, p.pmPictureX888, p.pmFadeMask, p.pmBack, 0, 0, 0, 0, 0, 0, kScreenW,
                             kScreenH);
}
void SdlFade(Pictures& p)
{
    SDL_Rect rc = {0, 0, kScreenW, kScreenH};
    SDL_BlitSurface(p.sdlFadePicture, nullptr, p.sdlBack, &rc);
}

void OursSprites(Pictures& p)
{
    GC* pGC = p.back.GetGC();
    for (const Place& s : p.sprites)
        pGC->Blit(&p.sprite, 0, 0, kSpriteSide, kSpriteSide, s.x, s.y, 0, &kBlack, 0, 1.0f);
}
// The same on processors without AVX2.
void OursSpritesSse2(Pictures& p)
{
    // The switch outlives this call, so the former setting is put back; otherwise later runs of
    // our other cases would use the narrow path too. Both switches fall inside the timed loop,
    // once per hundred sprites.
    const int bWas = SetBlitWideLanes(0);
    OursSprites(p);
    SetBlitWideLanes(bWas);
}
void PixmanSprites(Pictures& p)
{
    for (const Place& s : p.sprites)
        pixman_image_composite32(PIXMAN_OP_OVER, p.pmSprite, p.pmSpriteMask, p.pmBack, 0, 0, 0, 0, s.x, s.y,
                                 kSpriteSide, kSpriteSide);
}
void Pixman8888Sprites(Pictures& p)
{
    // No mask: the alpha is in the sprite's pixels, already multiplied in.
    for (const Place& s : p.sprites)
        pixman_image_composite32(PIXMAN_OP_OVER, p.pmSprite8888, nullptr, p.pmBack, 0, 0, 0, 0, s.x, s.y,
                                 kSpriteSide, kSpriteSide);
}
// One loop for both SDL forms, so that they differ in nothing but the surface.
void BlitSdlSprites(Pictures& p, SDL_Surface* pSprite)
{
    for (const Place& s : p.sprites)
    {
        SDL_Rect rc = {s.x, s.y, kSpriteSide, kSpriteSide};
        SDL_BlitSurface(pSprite, nullptr, p.sdlBack, &rc);
    }
}
void SdlSprites(Pictures& p) { BlitSdlSprites(p, p.sdlSprite); }
void SdlRleSprites(Pictures& p) { BlitSdlSprites(p, p.sdlSpriteRle); }

void OursGlyphs(Pictures& p)
{
    GC* pGC = p.back.GetGC();
    for (const Place& g : p.glyphPlaces)
        pGC->Blit(&p.glyphs, g.sx, g.sy, kGlyphW, kGlyphH, g.x, g.y, 1, &kBlack, 0, 1.0f);
}
void PixmanGlyphs(Pictures& p)
{
    // Source and mask take the same offset; they are two views of one sheet, and different offsets
    // would cut one glyph with another's shape.
    for (const Place& g : p.glyphPlaces)
        pixman_image_composite32(PIXMAN_OP_OVER, p.pmGlyphs, p.pmGlyphMask, p.pmBack, g.sx, g.sy, g.sx, g.sy, g.x,
                                 g.y, kGlyphW, kGlyphH);
}
void PixmanSolidGlyphs(Pictures& p)
{
    // A solid source has no position, so its offset is 0 and the mask offset alone selects the
    // glyph.
    for (const Place& g : p.glyphPlaces)
        pixman_image_composite32(PIXMAN_OP_OVER, p.pmGlyphColour, p.pmGlyphMask, p.pmBack, 0, 0, g.sx, g.sy, g.x,
                                 g.y, kGlyphW, kGlyphH);
}
void BlitSdlGlyphs(Pictures& p, SDL_Surface* pSheet)
{
    for (const Place& g : p.glyphPlaces)
    {
        SDL_Rect src = {g.sx, g.sy, kGlyphW, kGlyphH};
        SDL_Rect rc = {g.x, g.y, kGlyphW, kGlyphH};
        SDL_BlitSurface(pSheet, &src, p.sdlBack, &rc);
    }
}
void SdlGlyphs(Pictures& p) { BlitSdlGlyphs(p, p.sdlGlyphs); }
void SdlRleGlyphs(Pictures& p) { BlitSdlGlyphs(p, p.sdlGlyphsRle); }

void OursClear(Pictures& p) { p.back.GetGC()->Clear(&kFillColor); }
void PixmanClear(Pictures& p)
{
    // Unlike the image calls, pixman_fill takes its stride in 32-bit words: 640 pixels of 16 bits
    // are 320. The colour must already be in the 565 format of the buffer.
    pixman_fill(reinterpret_cast<uint32_t*>(p.pmBackBits.data()), kScreenW / 2, 16, 0, 0, kScreenW, kScreenH,
                kFillColor.To565());
}
void SdlClear(Pictures& p) { SDL_FillRect(p.sdlBack, nullptr, kFillColor.To565()); }

void OursFills(Pictures& p)
{
    GC* pGC = p.back.GetGC();
    // Our FillRect is given right and bottom edges, the peers width and height: a fill at (100,
    // 50) passes 130 and 62 here.
    for (const Place& f : p.fills)
        pGC->FillRect(f.x, f.y, f.x + f.sx, f.y + f.sy, &kFillColor);
}
void PixmanFills(Pictures& p)
{
    for (const Place& f : p.fills)
        pixman_fill(reinterpret_cast<uint32_t*>(p.pmBackBits.data()), kScreenW / 2, 16, f.x, f.y, f.sx, f.sy,
                    kFillColor.To565());
}
void SdlFills(Pictures& p)
{
    for (const Place& f : p.fills)
    {
        SDL_Rect rc = {f.x, f.y, f.sx, f.sy};
        SDL_FillRect(p.sdlBack, &rc, kFillColor.To565());
    }
}

// The common signature lets Run time any contender; one call draws the whole case, for example all
// 500 glyphs.
typedef void (*DrawFn)(Pictures&);

// One peer's form of a case: its library and what it was given.
struct Peer
{
    // Joined to the case name as "case/key" both when registering and when looking up the result,
    // so it must be unique within its case.
    const char* pszKey;  // run name suffix
    // Also the index into main's best and pszBest arrays, so no value but 0 and 1 is allowed.
    int bSdl;            // 1 SDL, 0 pixman
    const char* pszForm; // printed in the table
    DrawFn pDraw;
};

// Slots a case leaves out are zero-initialized, and a null pDraw marks them as empty. Both loops
// over the peers in main must keep testing for it.
const int kMaxPeers = 4;

struct Case
{
    const char* pszName;
    DrawFn pOurs;
    Peer peers[kMaxPeers];
};

// A new case needs at least one form from each library to get its "best forms" line.
const Case kCases[] = {
    {"copy_640x480",
     OursCopy,
     {{"pixman", 0, "SRC r5g6b5 -> r5g6b5", PixmanCopy}, {"sdl", 1, "RGB565 -> RGB565 copy", SdlCopy}}},
    {"fade_640x480_at_0.4",
     OursFade,
     {{"pixman", 0, "r5g6b5 IN solid a8 OVER r5g6b5", PixmanFade},
      {"pixman_x888", 0, "x8r8g8b8 IN solid a8 OVER r5g6b5", PixmanFadeX888},
      {"sdl", 1, "RGB565 alpha mod 102 blend", SdlFade}}},
    {"sprites_100x_46x46_alpha_map",
     OursSprites,
     {{"pixman", 0, "r5g6b5 IN a8 OVER r5g6b5", PixmanSprites},
      {"pixman_8888", 0, "premultiplied a8r8g8b8 OVER r5g6b5", Pixman8888Sprites},
      {"sdl", 1, "ARGB8888 blend", SdlSprites},
      {"sdl_rle", 1, "ARGB8888 blend, RLE", SdlRleSprites}}},
    {"sprites_100x_46x46_sse2_only",
     OursSpritesSse2,
     {{"pixman_8888", 0, "premultiplied a8r8g8b8 OVER r5g6b5", Pixman8888Sprites},
      {"sdl_rle", 1, "ARGB8888 blend, RLE", SdlRleSprites}}},
    {"glyphs_500x_8x14_keyed",
     OursGlyphs,
     {{"pixman", 0, "r5g6b5 IN a8 OVER r5g6b5", PixmanGlyphs},
      {"pixman_solid", 0, "solid colour IN a8 OVER r5g6b5", PixmanSolidGlyphs},
      {"sdl", 1, "RGB565 colour key", SdlGlyphs},
      {"sdl_rle", 1, "RGB565 colour key, RLE", SdlRleGlyphs}}},
    {"fill_640x480",
     OursClear,
     {{"pixman", 0, "pixman_fill r5g6b5", PixmanClear}, {"sdl", 1, "SDL_FillRect RGB565", SdlClear}}},
    {"fills_200x_30x12",
     OursFills,
     {{"pixman", 0, "pixman_fill r5g6b5", PixmanFills}, {"sdl", 1, "SDL_FillRect RGB565", SdlFills}}},
};

// One iteration is one full drawing of the case, so the reported time covers all its sprites,
// glyphs or fills, not a single one.
void Run(benchmark::State& state, DrawFn pDraw)
{
    Pictures& p = Get();
    pDraw(p); // SDL builds its blit map (and RLE data) on the first call
    for (auto _ : state)
    {
        pDraw(p);
        // Makes the compiler treat the pixels as read, so it can't drop or merge the writes of
        // successive iterations.
        benchmark::ClobberMemory();
    }
}
} // namespace

int main(int argc, char** argv)
{
    // Registration has to precede RunBenchmarks, which runs what is registered by then.
    for (const Case& c : kCases)
    {
        benchmark::RegisterBenchmark((std::string(c.pszName) + "/ours").c_str(), Run, c.pOurs)
            ->Unit(benchmark::kNanosecond);
        for (const Peer& peer : c.peers)
            if (peer.pDraw != nullptr)
                benchmark::RegisterBenchmark((std::string(c.pszName) + "/" + peer.pszKey).c_str(), Run, peer.pDraw)
                    ->Unit(benchmark::kNanosecond);
    }
    TableReporter reporter;
    if (RunBenchmarks(&argc, argv, &reporter))
        return 1;

    std::printf("\n%-30s %10s  %-38s %10s %9s\n", "case", "ours ns", "peer, as it ran", "peer ns", "ours/peer");
    for (const Case& c : kCases)
    {
        const double ours = reporter.GetNs(std::string(c.pszName) + "/ours");
        // GetNs returns 0 for a run that did not happen, for instance one left out by a filter
        // option; without our time there is no ratio to print.
        if (ours <= 0.0)
            continue;
        // Index 0 is pixman and 1 is SDL; 0.0 means no form of that library has a time yet.
        double best[2] = {0.0, 0.0};
        const char* pszBest[2] = {"", ""};
        for (const Peer& peer : c.peers)
        {
            if (peer.pDraw == nullptr)
                continue;
            // The lookup for "pixman" can't pick up "pixman_8888": beyond the exact name, GetNs
            // accepts only names that go on with a slash.
            const double ns = reporter.GetNs(std::string(c.pszName) + "/" + peer.pszKey);
            if (ns <= 0.0)
                continue;
            std::printf("%-30s %10.0f  %-6s %-36s %10.0f %9.2f\n", c.pszName, ours, peer.bSdl ? "SDL" : "pixman",
                        peer.pszForm, ns, ours / ns);
            // If pixman's forms took 900 and 600 ns, 600 is kept along with its description; with
            // ours at 300 the summary then shows 0.50. Below 1 means ours was faster.
            if (best[peer.bSdl] == 0.0 || ns < best[peer.bSdl])
            {
                best[peer.bSdl] = ns;
                pszBest[peer.bSdl] = peer.pszForm;
            }
        }
        // Both bests are divisors, so the summary is left out when either library has no result.
        if (best[0] > 0.0 && best[1] > 0.0)
            std::printf("%-30s best forms: ours/pixman %.2f (%s), ours/SDL %.2f (%s)\n", c.pszName, ours / best[0],
                        pszBest[0], ours / best[1], pszBest[1]);
    }
    return 0;
}
