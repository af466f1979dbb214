/*
 * Runs the clocks, input and drawing shared by the sliding screens. A derived scene brackets its
 * life with EnterSlide and LeaveSlide, passing its own sprite set, and calls UpdateSlide each
 * frame. Two clocks drive the rest: m_fSlideIn counts from entry, while m_fSlideOut stays at
 * exactly 0 until leaving begins, and that 0 is what the other methods test.
 */
#include "scenes/SlideScene.h"

#include <initializer_list>

#include "engine/frame/InputState.h"
#include "engine/frame/ShareData.h"
#include "engine/graphics/Rv2D.h"
#include "engine/graphics/Sprite.h"
#include "game/GameShareData.h"
#include "scenes/FrontEnd.h"

namespace
{
const char* const BACKGROUND_SET_FILE = "data\\BG1.kvp";
const char* const CURSOR_SET_FILE = "data\\MouseCursor.kvp";
const int CURSOR_SPRITE = 0;
}

SlideScene::SlideScene(int nBackgroundSprite)
    : m_fSlideIn(0.0f), m_fSlideOut(0.0f), m_pBackground(nullptr), m_pCursor(nullptr),
      m_nBackgroundSprite(nBackgroundSprite)
{
}

SlideScene::~SlideScene() {}

void SlideScene::EnterSlide(SpriteCollection* pScreenSet, const char* pszScreenSet)
{
    GameShareData* pData = GetGameShareData(this);
    m_fSlideIn = 0.0f;
    m_fSlideOut = 0.0f;
    m_strPendingScene.Empty();
    if (pData)
        m_ptCursor = Point(static_cast<int>(pData->m_vCursor.x), static_cast<int>(pData->m_vCursor.y));
    if (m_pShareData)
    {
        // The cache has to be set before the sets are loaded below, or their images would not go
        // through it.
        m_BackgroundSet.SetCache(&m_pShareData->m_ImageCache);
        m_CursorSet.SetCache(&m_pShareData->m_ImageCache);
        pScreenSet->SetCache(&m_pShareData->m_ImageCache);
    }
    m_BackgroundSet.LoadFromFile(BACKGROUND_SET_FILE);
    m_CursorSet.LoadFromFile(CURSOR_SET_FILE);
    pScreenSet->LoadFromFile(pszScreenSet);
    m_pBackground = m_BackgroundSet.GetSprite(m_nBackgroundSprite);
    m_pCursor = m_CursorSet.GetSprite(CURSOR_SPRITE);
}

void SlideScene::LeaveSlide(SpriteCollection* pScreenSet)
{
    GameShareData* pData = GetGameShareData(this);
    StopFrontEndMusic(pData);
    if (pData)
        pData->m_vCursor = Vector2(static_cast<float>(m_ptCursor.x), static_cast<float>(m_ptCursor.y));
    m_BackgroundSet.Clear();
    m_CursorSet.Clear();
    pScreenSet->Clear();
    // These sprites came from the sets just cleared, so the pointers must not be kept.
    m_pBackground = nullptr;
    m_pCursor = nullptr;
}

// The slide-in clock keeps running during the slide-out, since it also times the cursor's action
// in Render.
void SlideScene::AdvanceSlide(float fElapsedTime)
{
    m_fSlideIn += fElapsedTime;
    if (m_fSlideOut != 0.0f)
        m_fSlideOut += fElapsedTime;
}

void SlideScene::ProcessSlide(float fElapsedTime)
{
    InputState* pInput = m_pShareData ? &m_pShareData->m_InputState : nullptr;
    int bAcceptAction = 0;
    WindowContainerVZ::Process(fElapsedTime, pInput, &bAcceptAction, Vector2(0.0f, 0.0f));
    if (pInput)
    {
        // Read, not used up.
        for (const int nKind : {MOUSE_MOVE, MOUSE_LBUTTON_DOWN, MOUSE_LBUTTON_UP})
        {
            // If several events are set, the last kind in the list wins: with a move and a
            // release, the cursor ends at the release point.
            const MouseEvent& e = pInput->m_aMouse[nKind];
            if (e.bSet)
                m_ptCursor = e.pt;
        }
    }
    // Started at 0.01 with frames of 0.25, the clock passes 1 on the fourth frame, at 1.01.
    if (m_fSlideOut > 1.0f)
        m_strNextScene = m_strPendingScene;
}

void SlideScene::UpdateSlide(float fElapsedTime)
{
    AdvanceSlide(fElapsedTime);
    ProcessSlide(fElapsedTime);
}

int SlideScene::IsAcceptingInput() const { return m_fSlideIn >= 1.0f && m_fSlideOut == 0.0f; }

void SlideScene::RenderOverSlide(Rv2D*) {}

int SlideScene::Render()
{
    if (!m_pShareData)
        return 1;
    Rv2D* pDevice = &m_pShareData->m_Device;
    const Vector2 origin(0.0f, 0.0f);

    pDevice->PushState();
    // The outer state covers the whole frame and this inner one just the slide's translation.
    pDevice->PushState();
    Vector2 vMove(0.0f, 0.0f);
    int nAction = 1;
    float fTime = m_fSlideIn;
    GetSlide(&vMove, &nAction, &fTime);
    pDevice->Translate(vMove, 1);

    // The background stays in place; only its own action shows the slide.
    if (m_pBackground)
    {
        pDevice->PushState();
        // Undoes the translation for the background alone, within its own pushed state.
        pDevice->SetOrigin(origin, 1);
        m_pBackground->DrawAction(pDevice, nAction, origin, fTime);
        pDevice->PopState();
    }
    WindowContainerVZ::Render(pDevice);
    RenderOverSlide(pDevice);
    // Ends the translation before the cursor is drawn: with content moved by 400, a cursor at
    // (100, 50) still appears there.
    pDevice->PopState();

    if (m_pCursor)
        m_pCursor->DrawAction(pDevice, 0, Vector2(static_cast<float>(m_ptCursor.x), static_cast<float>(m_ptCursor.y)),
                              m_fSlideIn);
    pDevice->PopState();
    return 1;
}
