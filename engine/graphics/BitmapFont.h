#pragma once

#include "engine/core/Color.h"
#include "engine/core/String.h"
#include "engine/graphics/Surface.h"

class GC;
class InputStream;
class Rv2D;

// A bitmap font: for each single-byte code a rectangle on a glyph sheet and
// an advance width, read from a ".zxn" description. The sheet is a separate
// image (LoadImage) or stored run-length coded in the description. Text is
// TIS-620: Thai vowels and tone marks are placed over or under the previous
// glyph. Sheet pixels of the key colour are transparent.
class BitmapFont
{
public:
    BitmapFont();
    virtual ~BitmapFont();

    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    // 0 when the file is missing or damaged (after an "Error : " line for a
    // damaged one); the font is empty then.
    int LoadFromFile(const String& strPath);
    // 0 when the description is cut short or out of range; the font is empty then.
    int LoadFromStream(InputStream* pIn);
    // A separate sheet image; text colour white, key colour black.
    int LoadImage(const String& strPath);

    virtual int DrawGlyph(Rv2D* pDevice, int nCode, int x, int y, const Color* pColor, int bHasAlpha, float fAlpha);
    virtual int DrawGlyphToGC(GC* pGC, int nCode, int x, int y, const Color* pColor, int bHasAlpha, float fAlpha);

    // pColor is not used: text has the colour of the sheet (see SetColor).
    int DrawText(Rv2D* pDevice, int x, int y, const String& strText, const Color* pColor, int bHasAlpha,
                 float fAlpha);
    int DrawTextToGC(GC* pGC, int x, int y, const String& strText, const Color* pColor, int bHasAlpha, float fAlpha);

    // The widest line and (1 + newlines) line heights.
    int MeasureText(const String& strText, int* pWidth, int* pHeight) const;
    int GetTextWidth(const String& strText) const;
    int GetTextHeight(const String& strText) const;

    // Recolours the sheet's text pixels in place.
    int SetColor(const Color* pColor);

    int GetLineHeight() const { return static_cast<int>(m_aGlyphHeight[0]); }
    int GetGlyphX(int nCode) const { return static_cast<int>(m_aGlyphX[nCode & 0xFF]); }
    int GetGlyphY(int nCode) const { return static_cast<int>(m_aGlyphY[nCode & 0xFF]); }
    int GetGlyphWidth(int nCode) const { return static_cast<int>(m_aGlyphWidth[nCode & 0xFF]); }
    int GetGlyphHeight(int nCode) const { return static_cast<int>(m_aGlyphHeight[nCode & 0xFF]); }
    int GetUpperShift() const { return m_nUpperShift; }
    int GetToneShift() const { return m_nToneShift; }
    const String& GetName() const { return m_strName; }
    const Color& GetTextColor() const { return m_TextColor; }
    const Color& GetKeyColor() const { return m_KeyColor; }
    Surface* GetSheet() { return &m_Sheet; }

    static int IsThaiAscender(int c);
    static int IsThaiUpperVowel(int c);
    static int IsThaiToneSign(int c);
    static int IsThaiLowerVowel(int c);
    // Drawn over the previous glyph without advancing.
    static int IsThaiCombining(int c);

protected:
    // Back to the state after construction.
    void Reset();
    // The layout shared by drawing and measuring: draws through the device or
    // the context when one is given; returns the widest line's width.
    long long Walk(const String& strText, int x, int y, Rv2D* pDevice, GC* pGC, const Color* pColor, int bHasAlpha,
                   float fAlpha);
    long long Measure(const String& strText, int* pLines) const;
    int ReadRuns(InputStream& in, int nWidth, int nHeight);

    Surface m_Sheet;
    int m_nUnused2;
    int m_nUnused3;
    int m_nUpperShift;
    int m_nToneShift;
    String m_strName;
    int m_nUnused1;
    unsigned int m_aGlyphX[256];
    unsigned int m_aGlyphY[256];
    unsigned int m_aGlyphWidth[256];
    unsigned int m_aGlyphHeight[256];
    Color m_TextColor;
    Color m_KeyColor;
};
