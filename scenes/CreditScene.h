#pragma once

#include "engine/core/Rect.h"
#include "engine/core/String.h"
#include "engine/core/StringArray.h"
#include "engine/frame/Scene.h"
#include "engine/graphics/SpriteCollection.h"
#include "engine/graphics/Surface.h"

class Rv2D;
class Sprite;

// The credits: "Data\Credits.txt" drawn once, outlined, into a surface of
// its own, which scrolls up through the window of the screen's RECT layer
// (its upper and lower 50 rows fade) over and over, until Return or a click
// ends it. Lines that begin with ">" are headings, drawn red.
class CreditScene : public Scene
{
public:
    enum
    {
        // Rows of the window that fade in at the top and out at the bottom.
        FADE_ROWS = 50,
        // The text surface never grows taller: a longer text is cut there.
        MAX_TEXT_HEIGHT = 8192
    };
    // Pixels a second the text moves up.
    static constexpr float SCROLL_SPEED = 40.0f;

    CreditScene();
    ~CreditScene() override;

    int Enter() override;
    int Leave() override;
    int Update(float fElapsedTime, int bPaused) override;
    int Render() override;

    // The text surface from the credits file and the credits font.
    virtual void BuildText();
    // The text surface in the window, faded at its top and bottom.
    virtual void DrawScroll();

    // The lines of a text file, carriage returns dropped; a last line
    // without a line feed is kept. At most nMaxLines are taken; *pbCut
    // tells whether more were left off. 0 (no lines) when the file does not open.
    static int ReadLines(const String& strPath, int nMaxLines, StringArray* pLines, int* pbCut);

    float m_fClock;
    float m_fScrollTime;
    SpriteCollection m_Sprites;
    Sprite* m_pBackground;
    Rect m_rcText;
    Surface m_TextSurface;
    int m_nScrollStart;
    int m_nScroll;
    Rv2D* m_pDevice;
};
