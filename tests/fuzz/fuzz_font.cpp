// Any bytes as a ".zxn" glyph description: loading ends cleanly (a damaged
// one leaves the font empty), and the font measures, draws and recolours any
// text, the input's own tail taken as the text.

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/GC.h"
#include "engine/graphics/Rv2D.h"
#include "engine/graphics/Surface.h"
#include "tests/fuzz/FuzzMedia.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
Rv2D* g_pDevice = nullptr;
Surface* g_pTarget = nullptr;

// Recolouring walks the whole sheet; beyond this the run would only slow down.
const long long RECOLOUR_PIXELS = 512 * 512;
// Painting a sheet of millions of pixels takes a sanitized build a good part
// of a second; such sheets take the same path as small ones, so the run
// passes them by (sheets beyond the reader's range still go in: they must fail).
const long long PAINT_PIXELS = 1024 * 1024;
const long long READER_SHEET_PIXELS = 4096LL * 4096LL;

int32_t ReadI32(const uint8_t* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// The sheet the description asks for, 0 when it does not get that far.
long long DeclaredSheetPixels(const uint8_t* pData, size_t nSize)
{
    if (nSize < 4)
        return 0;
    const uint32_t nName = static_cast<uint32_t>(ReadI32(pData));
    if (nName > nSize || 4128u + nName > nSize)
        return 0;
    const long long w = ReadI32(pData + 4120 + nName);
    const long long h = ReadI32(pData + 4124 + nName);
    return w > 0 && h > 0 ? w * h : 0;
}

void DrawEverywhere(BitmapFont& font, const String& strText)
{
    font.DrawText(g_pDevice, 5, 7, strText, nullptr, 0, 0.0f);
    font.DrawText(g_pDevice, -40, 470, strText, nullptr, 1, 0.5f);
    font.DrawTextToGC(g_pTarget->GetGC(), 3, 3, strText, nullptr, 0, 0.0f);
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzmedia::Setup(argc, argv);
    g_pDevice = new Rv2D;
    fuzzmedia::Require(g_pDevice->Create(0) == 1);
    g_pTarget = new Surface;
    fuzzmedia::Require(g_pTarget->Create(40, 30) == 1 && g_pTarget->CreateGC() == 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    using fuzzmedia::Require;
    const long long nSheet = DeclaredSheetPixels(pData, nSize);
    if (nSheet > PAINT_PIXELS && nSheet <= READER_SHEET_PIXELS)
        return -1; // not kept in the corpus
    mediatest::MemoryIn in(std::vector<unsigned char>(pData, pData + nSize));
    BitmapFont font;
    if (!font.LoadFromStream(&in))
    {
        Require(font.GetLineHeight() == 0 && font.GetSheet()->IsEmpty() && font.GetName().IsEmpty());
        return 0;
    }
    const size_t nText = nSize < 48 ? nSize : 48;
    const std::string strTail(reinterpret_cast<const char*>(pData + nSize - nText), nText);
    const String strText(strTail.c_str());
    int nWidth = -1;
    int nHeight = -1;
    Require(font.MeasureText(strText, &nWidth, &nHeight) == 1);
    Require(nWidth >= 0 && nHeight >= 0);
    DrawEverywhere(font, strText);
    const Surface* pSheet = font.GetSheet();
    if (static_cast<long long>(pSheet->GetWidth()) * pSheet->GetHeight() <= RECOLOUR_PIXELS)
    {
        const Color black(0u);
        const Color red(0xFF0000u);
        font.SetColor(&black);
        Require(font.GetKeyColor() != black);
        DrawEverywhere(font, strText);
        font.SetColor(&red);
        Require(font.GetKeyColor() == black);
        DrawEverywhere(font, strText);
    }
    return 0;
}
