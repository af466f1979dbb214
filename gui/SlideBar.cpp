/*
 * Handles a left press on a bar and draws the bar's skin. Process lets the window take the pointer
 * first and acts only if the action is still free, then claims it and notifies the listener.
 * RenderContent chooses the sprite anew on each call, so a skin set or cleared later shows at the
 * next drawing.
 */
#include "gui/SlideBar.h"

#include "engine/graphics/Rv2D.h"
#include "engine/graphics/SpriteCollection.h"
#include "gui/GuiResources.h"

SlideBar::SlideBar() : m_pNormalSkin(nullptr), m_pDisabledSkin(nullptr) {}

SlideBar::~SlideBar() {}

int SlideBar::Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin)
{
    if (!IsVisible())
        return 1;
    Window::Process(fElapsedTime, input, bAcceptAction, vOrigin);
    if (*bAcceptAction)
        return 1;
    const PointerEvents ev = PeekPointerEvents(input, vOrigin);
    if (!ev.bDown)
        return 1;
    Vector2 local;
    ScreenToLocal(local, ev.v);
    if (IsInside(local))
    {
        *bAcceptAction = 1;
        SendEvent(EVENT_LBUTTONDOWN, ev.v);
    }
    return 1;
}

int SlideBar::RenderContent(Rv2D* pDevice)
{
    if (!IsVisible())
        return 1;
    SpriteCollection* pSprites = GuiResources::GetSprites();
    Sprite* pNormal = m_pNormalSkin != nullptr ? m_pNormalSkin : pSprites->FindSprite("SLIDEBAR_001_N");
    Sprite* pDisabled = m_pDisabledSkin != nullptr ? m_pDisabledSkin : pSprites->FindSprite("SLIDEBAR_001_D");
    // A disabled bar without any disabled sprite falls back to the normal one; if that is missing
    // as well, nothing is drawn.
    Sprite* pSkin = !IsEnabled() && pDisabled != nullptr ? pDisabled : pNormal;
    if (pSkin != nullptr)
    {
        pDevice->PushState();
        // Always at the skin's start, not at the bar's clock.
        DrawImage(pDevice, pSkin, 0, 0, m_nWidth, m_nHeight, 0.0f, 1);
        pDevice->PopState();
    }
    return 1;
}

int SlideBar::SetNormalSkin(Sprite* p)
{
    m_pNormalSkin = p;
    return 1;
}

int SlideBar::SetDisabledSkin(Sprite* p)
{
    m_pDisabledSkin = p;
    return 1;
}

Sprite* SlideBar::GetNormalSkin() { return m_pNormalSkin; }

Sprite* SlideBar::GetDisabledSkin() { return m_pDisabledSkin; }
