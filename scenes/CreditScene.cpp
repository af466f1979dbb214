/*
 * Shows the credits as outlined text that scrolls up through a window over an animated background,
 * until Return or a left click asks for the main menu. Enter takes the window from the background
 * sprite, then has BuildText draw the whole text once onto one tall surface. After that Update
 * only moves the scroll position and DrawScroll copies the visible part of the surface, fading it
 * at both edges. Leave releases the surface and the sprites, so each entry builds them afresh.
 */
#include "scenes/CreditScene.h"

#include <string>

#include "engine/core/Color.h"
#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "engine/frame/InputState.h"
#include "engine/frame/KeySlot.h"
#include "engine/frame/ShareData.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/GC.h"
#include "engine/graphics/Rv2D.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteLayer.h"
#include "game/SceneNames.h"
#include "scenes/FrontEnd.h"

namespace
{
const char* const CREDIT_COLLECTION_FILE = "data\\Credit.kvp";
const char* const CREDITS_TEXT_FILE = "Data\\Credits.txt";
const char* const CREDITS_FONT_FILE = "Data\\Font2.zxn";
const int READ_BUFFER_SIZE = 0x100000;
const int BACKGROUND_SPRITE = 0;

// The surface's background: the key colour of every copy to the screen.
const Color TEXT_KEY(0, 255, 0);
const Color OUTLINE_COLOUR(255, 255, 255);
const Color TEXT_COLOUR(0, 0, 255);
const Color HEADING_COLOUR(255, 0, 0);

// The outline: the text drawn once at each of the eight neighbours.
const int OUTLINE_STEPS[8][2] = {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};

// 0 when the list is full already.
int AddLine(const std::string& strLine, int nMaxLines, StringArray* pLines)
{
    // The test comes before the add, so a text of exactly nMaxLines lines is not reported as cut;
    // only a further line is.
    if (pLines->GetCount() >= nMaxLines)
        return 0;
    pLines->Add(String(strLine.c_str()));
    return 1;
}
}

CreditScene::CreditScene()
    : m_fClock(0.0f), m_fScrollTime(0.0f), m_pBackground(nullptr), m_nScrollStart(0), m_nScroll(0),
      m_pDevice(nullptr)
{
}

CreditScene::~CreditScene() {}

int CreditScene::Enter()
{
    LogSceneEntered(this);
    m_fClock = 0.0f;
    m_fScrollTime = 0.0f;
    // Without share data there is no device, and Render then draws nothing but still reports
    // success.
    m_pDevice = m_pShareData ? &m_pShareData->m_Device : nullptr;
    if (m_pShareData)
        m_Sprites.SetCache(&m_pShareData->m_ImageCache);
    m_Sprites.LoadFromFile(CREDIT_COLLECTION_FILE);
    m_pBackground = m_Sprites.GetSprite(BACKGROUND_SPRITE);

    // The text window is the bounds of the first layer of the sprite's RECT action, taken at time
    // 0. If any link of that chain is missing, a default Rect stands in.
    const SpriteAction* pRect = m_pBackground ? m_pBackground->FindAction("RECT") : nullptr;
    const SpriteLayer* pLayer = pRect ? pRect->GetLayer(0) : nullptr;
    if (!pLayer || !pLayer->GetBounds(&m_rcText, 0.0f))
        m_rcText = Rect();
    // DrawScroll adds the window's top to the scroll, so subtracting it here makes the first
    // source row -FADE_ROWS - height: the text starts FADE_ROWS rows below the window's bottom
    // edge. m_rcText must be set before this and before BuildText, which takes its width.
    m_nScrollStart = -FADE_ROWS - m_rcText.Height() - m_rcText.top;
    m_nScroll = m_nScrollStart;
    BuildText();
    // The credits are silent: the menu's music stopped when it was left.
    return 1;
}

// Returns 0 only when the file cannot be opened; a cut text still gives 1, with *pbCut set.
// Carriage returns are dropped wherever they stand, so both kinds of line ending read the same.
int CreditScene::ReadLines(const String& strPath, int nMaxLines, StringArray* pLines, int* pbCut)
{
    pLines->Clear();
    *pbCut = 0;
    FileReader reader;
    if (!reader.Open(strPath, READ_BUFFER_SIZE))
        return 0;
    std::string strLine;
    // Tells an unfinished last line from a finished one: "a\nb" gives two lines, while "a\n" gives
    // one and no empty line after it. Both this and strLine live outside the read loop because a
    // line may run across two blocks.
    int bPending = 0;
    unsigned char aBlock[4096];
    unsigned int nRead = 0;
    while ((nRead = reader.Read(aBlock, sizeof(aBlock))) > 0)
    {
        for (unsigned int i = 0; i < nRead; ++i)
        {
            const unsigned char c = aBlock[i];
            if (c == '\r')
                continue;
            if (c != '\n')
            {
                strLine += static_cast<char>(c);
                bPending = 1;
                continue;
            }
            if (!AddLine(strLine, nMaxLines, pLines))
            {
                *pbCut = 1;
                return 1;
            }
            strLine.clear();
            bPending = 0;
        }
    }
    // The last line counts without its line feed too.
    if (bPending && !AddLine(strLine, nMaxLines, pLines))
        *pbCut = 1;
    return 1;
}

void CreditScene::BuildText()
{
    m_TextSurface.Release();
    // Two copies of one font, so that the outline keeps its colour while the text's changes
    // between body and heading.
    BitmapFont outlineFont;
    BitmapFont textFont;
    outlineFont.LoadFromFile(CREDITS_FONT_FILE);
    textFont.LoadFromFile(CREDITS_FONT_FILE);
    outlineFont.SetColor(&OUTLINE_COLOUR);
    textFont.SetColor(&TEXT_COLOUR);

    // Each line is one line height; the whole text, every line with its line
    // feed, one more.
    const int nLineHeight = textFont.GetLineHeight();
    if (nLineHeight <= 0)
    {
        Log("Error : the credits font has no height in CreditScene::BuildText " + String(CREDITS_FONT_FILE));
        return;
    }
    const int nMaxLines = MAX_TEXT_HEIGHT / nLineHeight - 1;
    StringArray aLines;
    int bCut = 0;
    // When the file does not open the list stays empty, and the surface is one line high with
    // nothing but the key colour.
    ReadLines(CREDITS_TEXT_FILE, nMaxLines, &aLines, &bCut);
    if (bCut)
        LogF("Error : the credits are cut after %d lines in CreditScene::BuildText", nMaxLines);
    const int nHeight = (aLines.GetCount() + 1) * nLineHeight;
    if (!m_TextSurface.Create(m_rcText.Width(), nHeight) || !m_TextSurface.CreateGC())
    {
        // The window then stays empty.
        Log("Error : Create text surface failed in CreditScene::BuildText");
        m_TextSurface.Release();
        return;
    }
    m_TextSurface.Fill(&TEXT_KEY);
    GC* pGC = m_TextSurface.GetGC();
    int bRed = 0;
    int y = 0;
    for (int i = 0; i < aLines.GetCount(); ++i)
    {
        String strLine = aLines[i];
        // A leading ">" marks a heading and is not drawn. bRed remembers the font's present
        // colour, so SetColor is called only where headings and body text meet.
        if (!strLine.IsEmpty() && strLine.GetAt(0) == '>')
        {
            strLine = strLine.Mid(1, strLine.GetLength() - 1);
            if (!bRed)
                textFont.SetColor(&HEADING_COLOUR);
            bRed = 1;
        }
        else if (bRed)
        {
            textFont.SetColor(&TEXT_COLOUR);
            bRed = 0;
        }
        const int x = (m_TextSurface.GetWidth() - textFont.GetTextWidth(strLine)) / 2;
        // The outline goes down first, since the text must cover the middle of the eight shifted
        // copies.
        for (const int* pStep : OUTLINE_STEPS)
            outlineFont.DrawTextToGC(pGC, x + pStep[0], y + pStep[1], strLine, nullptr, 0, 0.0f);
        textFont.DrawTextToGC(pGC, x, y, strLine, nullptr, 0, 0.0f);
        y += textFont.GetTextHeight(strLine);
    }
}

int CreditScene::Leave()
{
    if (m_pShareData)
    {
        // The key or click that ended the credits must not reach the menu.
        InputState& input = m_pShareData->m_InputState;
        for (int i = 0; i < KEY_SLOT_COUNT; ++i)
        {
            input.m_bHeld[i] = 0;
            input.m_bReleased[i] = 0;
        }
        for (const int nKind : {MOUSE_LBUTTON_DOWN, MOUSE_LBUTTON_UP, MOUSE_MOVE})
            input.m_aMouse[nKind].bSet = 0;
    }
    m_TextSurface.Release();
    m_Sprites.Clear();
    // The pointer came from m_Sprites, which has just been cleared.
    m_pBackground = nullptr;
    LogSceneLeft(this);
    return 1;
}

int CreditScene::Update(float fElapsedTime, int)
{
    m_fClock += fElapsedTime;
    m_fScrollTime += fElapsedTime;
    if (m_pShareData)
    {
        InputState& input = m_pShareData->m_InputState;
        MouseEvent& press = input.m_aMouse[MOUSE_LBUTTON_DOWN];
        const int bPressed = press.bSet;
        // The press is used up here, so one click is acted on once.
        press.bSet = 0;
        if (input.m_bHeld[KEY_SLOT_RETURN] || bPressed)
            m_strNextScene = SCENE_NAME_MAIN_MENU;
    }
    // Worked out from the whole time of this round, not added up frame by frame: at 30 rows a
    // second a 0.016 s step is 0.48 rows, which would be cut to 0 each time and never move.
    m_nScroll = m_nScrollStart + static_cast<int>(SCROLL_SPEED * m_fScrollTime);
    if (m_nScroll > m_TextSurface.GetHeight())
    {
        // Past its last row the text comes up from below again.
        m_nScroll = m_nScrollStart;
        // Only the scroll time restarts; m_fClock runs on, so the background's animation does not
        // jump when the text comes round.
        m_fScrollTime = 0.0f;
    }
    return 1;
}

int CreditScene::Render()
{
    if (!m_pDevice)
        return 1;
    const Color black(0, 0, 0);
    m_pDevice->Clear(&black);
    if (m_pBackground)
        m_pBackground->DrawAction(m_pDevice, 0, Vector2(0.0f, 0.0f), m_fClock);
    DrawScroll();
    return 1;
}

void CreditScene::DrawScroll()
{
    if (!m_pDevice || m_TextSurface.IsEmpty())
        return;
    const int L = m_rcText.left;
    const int T = m_rcText.top;
    const int W = m_rcText.Width();
    const int H = m_rcText.Height();
    // The surface row that falls on the window's top row. It is negative while the text is still
    // coming up from below.
    const int s = T + m_nScroll;
    // Each row is a copy of its own because the factor changes per row: 0 at the top edge, 0.2 ten
    // rows down. Beyond row 50 it would pass 1.
    for (int i = 0; i < FADE_ROWS; ++i)
        m_pDevice->DrawSurfaceRect(&m_TextSurface, 0, s + i, W, 1, L, T + i, 1, &TEXT_KEY, 1,
                                   static_cast<float>(i) * 0.02f);
    int nRows = H - 2 * FADE_ROWS;
    // Surface rows left below the top band. With 600 rows, s at 500 and bands of 20, 80 are left,
    // and the middle copy is shortened to that when the window has room for more.
    const int nLeft = m_TextSurface.GetHeight() - (T + m_nScroll) - FADE_ROWS;
    if (nLeft < nRows)
        nRows = nLeft;
    if (nRows > 0)
        m_pDevice->DrawSurfaceRect(&m_TextSurface, 0, s + FADE_ROWS, W, nRows, L, T + FADE_ROWS, 1, &TEXT_KEY, 0,
                                   1.0f);
    // The top band mirrored: the factor starts at 1 and falls by 0.02 a row towards the bottom
    // edge.
    for (int i = 0; i < FADE_ROWS; ++i)
        m_pDevice->DrawSurfaceRect(&m_TextSurface, 0, s + H - FADE_ROWS + i, W, 1, L, T + H - FADE_ROWS + i, 1,
                                   &TEXT_KEY, 1, 1.0f - static_cast<float>(i) * 0.02f);
}
