/*
 * Loads a font of 256 glyph cells on one 16-bit sheet, measures text, and draws it to a device or
 * a GC. Loading fills the metrics and paints the sheet white on black; SetColor later repaints
 * those pixels, so the colour is a state of the font and the colour arguments of the draw calls
 * have no effect. Walk places the glyphs for both targets and stacks Thai signs on the letter
 * before them. Measure repeats Walk's advance rules without drawing, so the two must change
 * together.
 */
#include "engine/graphics/BitmapFont.h"

#include "engine/core/FileReader.h"
#include "engine/graphics/GC.h"
#include "engine/graphics/Image.h"
#include "engine/core/InputStream.h"
#include "engine/core/Log.h"
#include "engine/graphics/Rv2D.h"
#include "engine/graphics/SpriteMath.h"
#include "engine/core/StreamString.h"
#include "engine/core/StreamValues.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// No glyph, shift or sheet side of a font goes beyond the largest surface.
const unsigned int MAX_FONT_COORD = 16384;

// Codes are single bytes in the Thai TIS-620 layout, with ASCII in the lower half.
const int CODE_SPACE = 0x20;
const int CODE_NEWLINE = 0x0A;
const int CODE_KO_KAI = 0xA1; // the width that combining signs step back by
const int CODE_SARA_AA = 0xD2;
const int CODE_SARA_AM = 0xD3;

// The bound keeps the sums of shifts and glyph width in Walk far from overflowing an int.
int InShiftRange(int32_t v)
{
    return v >= -static_cast<int32_t>(MAX_FONT_COORD) && v <= static_cast<int32_t>(MAX_FONT_COORD);
}
}

BitmapFont::BitmapFont()
{
    Reset();
}

BitmapFont::~BitmapFont()
{
    m_Sheet.Release();
}

void BitmapFont::Reset()
{
    m_Sheet.Release();
    m_nUnused1 = 0;
    m_nUnused2 = 0;
    m_nUnused3 = 0;
    m_nUpperShift = 0;
    m_nToneShift = 0;
    m_strName.Empty();
    std::memset(m_aGlyphX, 0, sizeof(m_aGlyphX));
    std::memset(m_aGlyphY, 0, sizeof(m_aGlyphY));
    std::memset(m_aGlyphWidth, 0, sizeof(m_aGlyphWidth));
    std::memset(m_aGlyphHeight, 0, sizeof(m_aGlyphHeight));
    // These two must match the colours ReadRuns paints with, because SetColor finds text and
    // background pixels by comparing with them.
    m_TextColor = Color(0xFFFFFFu);
    m_KeyColor = Color(0u);
}

// Po pla, fo fa, fo fan and lo chula have a tall stroke where an upper sign would sit, so Walk
// moves such signs to the left.
int BitmapFont::IsThaiAscender(int c)
{
    return c == 0xBB || c == 0xBD || c == 0xBF || c == 0xCC;
}

// Sara am (0xD3) counts as an upper vowel because of its ring above the letter, although unlike
// the others it also takes width.
int BitmapFont::IsThaiUpperVowel(int c)
{
    return c == 0xD1 || (c >= 0xD3 && c <= 0xD7);
}

// Maitaikhu (0xE7) and thanthakhat (0xEC) are included with the four tone marks, so they are
// shifted in the same way.
int BitmapFont::IsThaiToneSign(int c)
{
    return c >= 0xE7 && c <= 0xEC;
}

int BitmapFont::IsThaiLowerVowel(int c)
{
    return c == 0xD8 || c == 0xD9;
}

// Signs that do not advance the pen, in Walk and Measure alike. Sara am is not among them, as it
// widens the line by the width of sara aa.
int BitmapFont::IsThaiCombining(int c)
{
    return c == 0xD1 || (c >= 0xD4 && c <= 0xDA) || (c >= 0xE7 && c <= 0xEE);
}

int BitmapFont::LoadFromFile(const String& strPath)
{
    FileReader reader;
    if (!reader.Open(strPath, 0x100000))
        return 0;
    const int bOk = LoadFromStream(&reader);
    reader.Close();
    // Only a file that opened but failed to parse is logged here; a file that cannot be opened
    // just gives 0.
    if (!bOk)
        Log("Error : Damaged font file in BitmapFont::LoadFromFile:" + strPath);
    return bOk;
}

int BitmapFont::ReadRuns(InputStream& in, int nWidth, int nHeight)
{
    // The runs are read in full before the sheet is made, so that a file cut
    // short never costs a sheet; the list grows only with bytes that arrived
    // (every run takes at least one).
    const long long nTotal = static_cast<long long>(nWidth) * nHeight;
    std::vector<uint32_t> runs;
    long long nCovered = 0;
    while (nCovered < nTotal)
    {
        uint8_t nShort = 0;
        if (!ReadUInt8(in, nShort))
            return 0;
        uint32_t nRun = nShort;
        // A byte of 1 to 255 is the run itself, and a 0 byte announces a 32-bit count. A byte 3,
        // then a 0 byte with the count 300, means 3 black pixels followed by 300 white ones.
        if (nShort == 0 && !ReadUInt32(in, nRun))
            return 0;
        const long long nLeft = nTotal - nCovered;
        // A run longer than the rest of the sheet is cut, so the fill below ends exactly at the
        // last pixel: with 10 left, a run of 200 counts as 10.
        if (nRun > nLeft)
            nRun = static_cast<uint32_t>(nLeft);
        // Runs of 0 are stored too, because a run's index decides its colour.
        runs.push_back(nRun);
        nCovered += nRun;
    }
    if (!m_Sheet.Create(nWidth, nHeight) || !m_Sheet.CreateGC())
        return 0;
    const uint16_t aColors[2] = {Color(0u).To565(), Color(0xFFFFFFu).To565()};
    // Runs alternate black and white, the first black; a run of 0 only
    // switches the colour. The sheet's pitch is its width, so the pixels are
    // one block in reading order.
    uint16_t* pPixels = m_Sheet.GetPixels();
    long long nPos = 0;
    for (size_t i = 0; i < runs.size(); ++i)
    {
        std::fill(pPixels + nPos, pPixels + nPos + runs[i], aColors[i % 2]);
        nPos += runs[i];
    }
    return 1;
}

int BitmapFont::LoadFromStream(InputStream* pIn)
{
    // The old font is dropped before anything is checked, so even a null stream leaves this one
    // empty.
    Reset();
    if (!pIn)
        return 0;
    InputStream& in = *pIn;
    // Header values wait here until the whole stream has passed its checks; only the last two, the
    // shifts, are tested for range.
    int32_t aHeader[5] = {0, 0, 0, 0, 0};
    int bOk = ReadString(in, m_strName);
    for (int i = 0; bOk && i < 5; ++i)
        bOk = ReadInt32(in, aHeader[i]);
    // The stream holds the tables one after another: all 256 x values, then y, widths and heights.
    unsigned int* aTables[4] = {m_aGlyphX, m_aGlyphY, m_aGlyphWidth, m_aGlyphHeight};
    for (int t = 0; bOk && t < 4; ++t)
    {
        for (int c = 0; bOk && c < 256; ++c)
        {
            uint32_t v = 0;
            // The limit also lets the draw calls cast these values to int without changing them. A
            // rejected value may already be in its table, but the Reset on failure wipes it.
            bOk = ReadUInt32(in, v) && v <= MAX_FONT_COORD;
            aTables[t][c] = v;
        }
    }
    int32_t nWidth = 0;
    int32_t nHeight = 0;
    bOk = bOk && ReadInt32(in, nWidth) && ReadInt32(in, nHeight);
    bOk = bOk && InShiftRange(aHeader[3]) && InShiftRange(aHeader[4]);
    bOk = bOk && nWidth >= 0 && nHeight >= 0 && nWidth <= static_cast<int32_t>(MAX_FONT_COORD) &&
          nHeight <= static_cast<int32_t>(MAX_FONT_COORD) &&
          static_cast<long long>(nWidth) * nHeight <= IMAGE_MAX_PIXELS;
    // A zero side is accepted and leaves the sheet empty: such a font can already measure text,
    // and LoadImage can supply its picture.
    if (bOk && nWidth != 0 && nHeight != 0)
        bOk = ReadRuns(in, nWidth, nHeight);
    if (!bOk)
    {
        Reset();
        return 0;
    }
    m_nUnused1 = aHeader[0];
    m_nUnused2 = aHeader[1];
    m_nUnused3 = aHeader[2];
    m_nUpperShift = aHeader[3];
    m_nToneShift = aHeader[4];
    return 1;
}

// Replaces the sheet and keeps the glyph tables. The colours go back to white on black, so the
// next SetColor looks for those two in the new picture.
int BitmapFont::LoadImage(const String& strPath)
{
    m_TextColor = Color(0xFFFFFFu);
    m_KeyColor = Color(0u);
    return m_Sheet.LoadFromFile(strPath);
}

int BitmapFont::DrawGlyph(Rv2D* pDevice, int nCode, int x, int y, const Color*, int bHasAlpha, float fAlpha)
{
    if (!pDevice)
        return 0;
    // The mask keeps the index within the 256 entries, even for a negative code that came from a
    // signed char.
    const int c = nCode & 0xFF;
    return pDevice->DrawSurfaceRect(&m_Sheet, static_cast<int>(m_aGlyphX[c]), static_cast<int>(m_aGlyphY[c]),
                                    static_cast<int>(m_aGlyphWidth[c]), static_cast<int>(m_aGlyphHeight[c]), x, y, 1,
                                    &m_KeyColor, bHasAlpha, fAlpha);
}

int BitmapFont::DrawGlyphToGC(GC* pGC, int nCode, int x, int y, const Color*, int bHasAlpha, float fAlpha)
{
    if (!pGC)
        return 0;
    const int c = nCode & 0xFF;
    return pGC->Blit(&m_Sheet, static_cast<int>(m_aGlyphX[c]), static_cast<int>(m_aGlyphY[c]),
                     static_cast<int>(m_aGlyphWidth[c]), static_cast<int>(m_aGlyphHeight[c]), x, y, 1, &m_KeyColor,
                     bHasAlpha, fAlpha);
}

// Draws to the device if there is one, otherwise to the GC, and returns the pen's x after the last
// character, which belongs to the last line only. pColor is merely passed along.
long long BitmapFont::Walk(const String& strText, int x, int y, Rv2D* pDevice, GC* pGC, const Color* pColor,
                           int bHasAlpha, float fAlpha)
{
    // The pen runs in 64 bits: a long text of wide glyphs cannot overflow it.
    long long px = x;
    long long py = y;
    // The letter 'a' is in none of the Thai classes, so the first character sees no tall letter or
    // vowel before it.
    int prev = 'a';
    int prev2 = 'a';
    const int nLength = strText.GetLength();
    const int nKoKai = static_cast<int>(m_aGlyphWidth[CODE_KO_KAI]);
    for (int i = 0; i < nLength; ++i)
    {
        const int c = static_cast<unsigned char>(strText.GetAt(i));
        const int next = i + 1 < nLength ? static_cast<unsigned char>(strText.GetAt(i + 1)) : 0;
        int dx = 0;
        int dy = 0;
        // A sign right after a tall letter moves left, clear of its stroke.
        if (IsThaiAscender(prev) && (IsThaiUpperVowel(c) || IsThaiToneSign(c)))
            dx = -m_nUpperShift;
        // A tone sign above an upper vowel is raised; y grows downwards, hence the minus.
        if (IsThaiUpperVowel(prev) && IsThaiToneSign(c))
            dy = -m_nToneShift;
        // Sara am follows its tone sign in the text, so the tone has to look ahead and make room
        // for the ring that comes next.
        if (next == CODE_SARA_AM && IsThaiToneSign(c))
            dy -= m_nToneShift;
        // With a vowel between the tall letter and the tone sign, the letter is two characters
        // back. The first test needs a tall letter as prev and this one a vowel, so the left shift
        // is applied at most once.
        if (IsThaiAscender(prev2) && (IsThaiUpperVowel(prev) || IsThaiLowerVowel(prev)) && IsThaiToneSign(c))
            dx -= m_nUpperShift;
        // The pen has already passed the letter, so its signs step back by the width of ko kai:
        // with the pen at 50 and a width of 10, the sign is drawn at 40. Sara am is included here
        // for its ring.
        if ((c >= 0xD1 && c <= 0xDA && c != CODE_SARA_AA) || (c >= 0xE7 && c <= 0xEE))
            dx -= nKoKai;

        if (c != CODE_SPACE)
        {
            // The 64-bit pen is brought into int range only for drawing; the pen itself keeps its
            // exact value.
            const int gx = ClampCoord(px + dx);
            const int gy = ClampCoord(py + dy);
            if (pDevice)
                DrawGlyph(pDevice, c, gx, gy, pColor, bHasAlpha, fAlpha);
            else if (pGC)
                DrawGlyphToGC(pGC, c, gx, gy, pColor, bHasAlpha, fAlpha);
        }

        // The ring was drawn above the previous letter; the body follows as a sara aa glyph at the
        // unshifted pen, and only that body advances it.
        if (c == CODE_SARA_AM)
        {
            const int gx = ClampCoord(px);
            const int gy = ClampCoord(py);
            if (pDevice)
                DrawGlyph(pDevice, CODE_SARA_AA, gx, gy, pColor, bHasAlpha, fAlpha);
            else if (pGC)
                DrawGlyphToGC(pGC, CODE_SARA_AA, gx, gy, pColor, bHasAlpha, fAlpha);
            px += m_aGlyphWidth[CODE_SARA_AA];
        }
        else if (IsThaiCombining(c))
        {
        }
        else if (c == CODE_NEWLINE)
        {
            // A new line returns to the caller's x, not to 0.
            px = x;
            py += GetLineHeight();
        }
        else
            px += m_aGlyphWidth[c];
        prev2 = prev;
        prev = c;
    }
    return px;
}

// Gives the widest line and the number of lines: lines of 30 and 45 pixels give 45 and 2. Empty
// text counts as one line of width 0, and a trailing newline adds a line.
long long BitmapFont::Measure(const String& strText, int* pLines) const
{
    long long nWidest = 0;
    long long nLine = 0;
    int nLines = 1;
    const int nLength = strText.GetLength();
    for (int i = 0; i < nLength; ++i)
    {
        const int c = static_cast<unsigned char>(strText.GetAt(i));
        if (c == CODE_NEWLINE)
        {
            if (nLine > nWidest)
                nWidest = nLine;
            nLine = 0;
            ++nLines;
        }
        else if (c == CODE_SARA_AM)
            nLine += m_aGlyphWidth[CODE_SARA_AA];
        else if (!IsThaiCombining(c))
            nLine += m_aGlyphWidth[c];
    }
    if (nLine > nWidest)
        nWidest = nLine;
    *pLines = nLines;
    return nWidest;
}

int BitmapFont::DrawText(Rv2D* pDevice, int x, int y, const String& strText, const Color* pColor, int bHasAlpha,
                         float fAlpha)
{
    if (!pDevice)
        return 0;
    Walk(strText, x, y, pDevice, nullptr, pColor, bHasAlpha, fAlpha);
    return 1;
}

int BitmapFont::DrawTextToGC(GC* pGC, int x, int y, const String& strText, const Color* pColor, int bHasAlpha,
                             float fAlpha)
{
    if (!pGC)
        return 0;
    Walk(strText, x, y, nullptr, pGC, pColor, bHasAlpha, fAlpha);
    return 1;
}

int BitmapFont::MeasureText(const String& strText, int* pWidth, int* pHeight) const
{
    int nLines = 1;
    const long long nWidth = Measure(strText, &nLines);
    const long long nHeight = static_cast<long long>(nLines) * GetLineHeight();
    // Sizes beyond the int range are held at its maximum, so they cannot turn negative.
    if (pWidth)
        *pWidth = nWidth > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(nWidth);
    if (pHeight)
        *pHeight = nHeight > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(nHeight);
    return 1;
}

int BitmapFont::GetTextWidth(const String& strText) const
{
    int nWidth = 0;
    MeasureText(strText, &nWidth, nullptr);
    return nWidth;
}

int BitmapFont::GetTextHeight(const String& strText) const
{
    int nHeight = 0;
    MeasureText(strText, nullptr, &nHeight);
    return nHeight;
}

int BitmapFont::SetColor(const Color* pColor)
{
    if (!pColor)
        return 0;
    // The copy keeps the value even if pColor points at one of the font's own colours, which are
    // overwritten below.
    const Color newColor = *pColor;
    // Black text needs a key of another colour: grey.
    const Color newKey = newColor.To565() == 0 ? Color(128, 128, 128) : Color(0u);
    // Comparison is done on 565 values because the sheet stores those; a dark colour that converts
    // to 0 is treated as black.
    const uint16_t wOldText = m_TextColor.To565();
    const uint16_t wOldKey = m_KeyColor.To565();
    const uint16_t wNewText = newColor.To565();
    const uint16_t wNewKey = newKey.To565();
    // Text pixels take the new colour and background pixels the new key; any
    // other pixel stays. Moving the background along keeps glyph cells
    // transparent when the key changes (to or from grey).
    if (!m_Sheet.IsEmpty())
    {
        uint16_t* pPixels = m_Sheet.GetPixels();
        const int nPitch = m_Sheet.GetPitch();
        for (int yy = 0; yy < m_Sheet.GetHeight(); ++yy)
        {
            uint16_t* pRow = pPixels + static_cast<long>(yy) * nPitch;
            for (int xx = 0; xx < m_Sheet.GetWidth(); ++xx)
            {
                // Both replacements must share one pass. Going from white on black to black on
                // grey, a text pixel just turned black would match the old key in a second pass
                // and vanish into the background.
                if (pRow[xx] == wOldText)
                    pRow[xx] = wNewText;
                else if (pRow[xx] == wOldKey)
                    pRow[xx] = wNewKey;
            }
        }
    }
    // Stored only after the repaint, which needs the old pair; from here on both members describe
    // the sheet's pixels again.
    m_KeyColor = newKey;
    m_TextColor = newColor;
    return 1;
}
