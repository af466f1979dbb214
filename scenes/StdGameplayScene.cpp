/*
 * Shows a fixed grid of looping egg sprites over a background, all animated from one running
 * clock. Enter loads the sprite sets and looks up the background, Update clears the screen and
 * advances the clock, and Render draws background, panel and cells in that order. Within a frame
 * Update has to come before Render, as its clear would otherwise wipe the finished picture.
 */
#include "scenes/StdGameplayScene.h"

#include "engine/core/Color.h"
#include "engine/frame/ShareData.h"
#include "engine/graphics/Rv2D.h"
#include "engine/graphics/Sprite.h"
#include "gui/DrawFrame.h"

namespace
{
const char* const BACKGROUND_SET_FILE = "data\\BG1.kvp";
const char* const GEM_SET_FILE = "data\\Gems.kvp";
const int BACKGROUND_SPRITE = 0;

// The field inside its frame.
const int FIELD_LEFT = 30;
const int FIELD_TOP = 24;
const int FIELD_RIGHT = 513;
const int FIELD_BOTTOM = 459;

// The eggs' looping moves (wobble, hop, shine, squash), taken in turn.
const int FIRST_MOVE_ACTION = 2;
const int MOVE_ACTIONS = 4;
// Each cell's clock runs this far ahead of the one before, so no two move together.
const float CELL_TIME_STEP = 0.37f;
}

StdGameplayScene::StdGameplayScene() : m_fClock(0.0f), m_pPanel(nullptr), m_pBackground(nullptr) {}

StdGameplayScene::~StdGameplayScene() {}

int StdGameplayScene::Enter()
{
    m_fClock = 0.0f;
    if (m_pShareData)
    {
        m_BackgroundSet.SetCache(&m_pShareData->m_ImageCache);
        m_GemSet.SetCache(&m_pShareData->m_ImageCache);
    }
    m_BackgroundSet.LoadFromFile(BACKGROUND_SET_FILE);
    m_GemSet.LoadFromFile(GEM_SET_FILE);
    m_pBackground = m_BackgroundSet.GetSprite(BACKGROUND_SPRITE);
    return 1;
}

int StdGameplayScene::Leave()
{
    m_PanelSet.Clear();
    m_BackgroundSet.Clear();
    m_GemSet.Clear();
    m_pPanel = nullptr;
    // This pointer was looked up in the set cleared above, so it must not outlive it.
    m_pBackground = nullptr;
    return 1;
}

int StdGameplayScene::Update(float fElapsedTime, int)
{
    if (m_pShareData)
    {
        const Color black(0, 0, 0);
        m_pShareData->m_Device.Clear(&black);
    }
    m_fClock += fElapsedTime;
    return 1;
}

Sprite* StdGameplayScene::GetGemSprite(int nColumn, int nRow) const
{
    // Cells on a rising diagonal share a sprite and direct neighbours differ: column 3, row 2
    // gives 5 % 4 = 1, while column 4, row 2 gives 2.
    return m_GemSet.GetSprite((nColumn + nRow) % GEM_COLOURS);
}

void StdGameplayScene::DrawPanel(int left, int top, int right, int bottom)
{
    if (!m_pPanel || !m_pShareData)
        return;
    DrawFrame(&m_pShareData->m_Device, m_pPanel, left, top, right, bottom, m_fClock, 0);
}

int StdGameplayScene::Render()
{
    if (!m_pShareData)
        return 1;
    Rv2D* pDevice = &m_pShareData->m_Device;
    if (m_pBackground)
        m_pBackground->DrawAction(pDevice, 0, Vector2(0.0f, 0.0f), m_fClock);
    DrawPanel(FIELD_LEFT, FIELD_TOP, FIELD_RIGHT, FIELD_BOTTOM);

    pDevice->PushState();
    pDevice->Translate(Vector2(static_cast<float>(FIELD_LEFT), static_cast<float>(FIELD_TOP)), 1);
    // The limits count from the translated corner: 483 wide and 435 high. Ten rows of 48 reach
    // 480, so the clip keeps the last row inside the frame.
    pDevice->IntersectClipLeft(0);
    pDevice->IntersectClipTop(0);
    pDevice->IntersectClipRight(FIELD_RIGHT - FIELD_LEFT);
    pDevice->IntersectClipBottom(FIELD_BOTTOM - FIELD_TOP);
    for (int nRow = 0; nRow < ROWS; ++nRow)
    {
        for (int nColumn = 0; nColumn < COLUMNS; ++nColumn)
        {
            const Sprite* pGem = GetGemSprite(nColumn, nRow);
            if (!pGem)
                continue;
            const int nCell = nRow * COLUMNS + nColumn;
            // Stays within actions 2 to 5: column 1, row 1 gives 2 + 3 % 4 = 5.
            const int nMove = FIRST_MOVE_ACTION + (nColumn + 2 * nRow) % MOVE_ACTIONS;
            const Vector2 at(static_cast<float>(nColumn * CELL_SIZE), static_cast<float>(nRow * CELL_SIZE));
            pGem->DrawAction(pDevice, nMove, at, m_fClock + CELL_TIME_STEP * static_cast<float>(nCell));
        }
    }
    // Undoes both the shift and the clip for whatever is drawn next.
    pDevice->PopState();
    return 1;
}
