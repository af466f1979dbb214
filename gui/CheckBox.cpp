/*
 * Flips a checked flag when a press and its release both land inside, and draws the box with its
 * marks. Process arms on the press, keeps taking the pointer action while armed and sends the
 * toggle event on release. RenderContent reads the flags it leaves to choose the marks drawn over
 * the skin.
 */
#include "gui/CheckBox.h"

#include "engine/graphics/Rv2D.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteCollection.h"
#include "gui/GuiResources.h"

namespace
{
// The check box skin's actions after the nine frame pieces.
const int kActionChecked = 9;
const int kActionPressed = 10;

void DrawMark(Rv2D* pDevice, Sprite* pSkin, int nAction, const Vector2& pos, float fTime)
{
    // A skin without this action gets no mark; returning before PushState keeps pushes and pops
    // paired.
    SpriteAction* pAction = pSkin->GetAction(nAction);
    if (pAction == nullptr)
        return;
    pDevice->PushState();
    pAction->Draw(pDevice, pos, fTime);
    pDevice->PopState();
}
} // namespace

CheckBox::CheckBox() : m_bArmed(0), m_bPressedInside(0), m_bChecked(0) {}

CheckBox::~CheckBox() {}

int CheckBox::Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin)
{
    if (!IsVisible())
        return 1;
    // Disabled while armed: the press is lost, as a button's is. Kept, it
    // would hold every later frame's pointer action until a release outside.
    if (m_bArmed && !IsEnabled())
    {
        m_bArmed = 0;
        m_bPressedInside = 0;
    }
    Window::Process(fElapsedTime, input, bAcceptAction, vOrigin);
    if (*bAcceptAction)
        return 1;

    const PointerEvents ev = PeekPointerEvents(input, vOrigin);
    if (!ev.Any())
    {
        // No pointer event this frame, but a held press still keeps the action from others.
        if (m_bArmed)
            *bAcceptAction = 1;
        return 1;
    }
    Vector2 local;
    ScreenToLocal(local, ev.v);
    if (IsInside(local))
    {
        if (ev.bDown)
        {
            m_bArmed = 1;
            *bAcceptAction = 1;
        }
        if (!m_bArmed)
            return 1;
        m_bPressedInside = 1;
        if (ev.bUp)
        {
            m_bArmed = 0;
            *bAcceptAction = 1;
            // Flipped before the event, so a handler reading m_bChecked sees the new value.
            m_bChecked = !m_bChecked;
            SendEvent(EVENT_CHECKBOX_TOGGLE, ev.v);
            m_bPressedInside = 0;
        }
        if (ev.bMove)
            *bAcceptAction = 1;
    }
    else
    {
        if (!m_bArmed)
            return 1;
        // Released outside: nothing toggles.
        if (ev.bUp)
        {
            m_bArmed = 0;
            m_bPressedInside = 0;
        }
        if (ev.bMove)
            *bAcceptAction = 1;
    }
    if (m_bArmed)
        *bAcceptAction = 1;
    return 1;
}

int CheckBox::RenderContent(Rv2D* pDevice)
{
    if (!IsVisible())
        return 1;
    SpriteCollection* pSprites = GuiResources::GetSprites();
    Sprite* pSkin = pSprites->FindSprite("CHECKBOX_001_N");
    // The disabled skin is optional: without it the normal one is drawn, and with neither nothing
    // is.
    if (!IsEnabled())
    {
        Sprite* pDisabled = pSprites->FindSprite("CHECKBOX_001_D");
        if (pDisabled != nullptr)
            pSkin = pDisabled;
    }
    if (pSkin == nullptr)
        return 1;
    // The skin is drawn at a fixed time of 0, while the marks follow m_fAnimTime.
    DrawImage(pDevice, pSkin, 0, 0, m_nWidth, m_nHeight, 0.0f, 1);
    const Vector2 centre(static_cast<float>(m_nWidth) * 0.5f, static_cast<float>(m_nHeight) * 0.5f);
    if (m_bPressedInside)
        DrawMark(pDevice, pSkin, kActionPressed, centre, m_fAnimTime);
    // Drawn last, so it lies over the pressed mark when a checked box is held down.
    if (m_bChecked)
        DrawMark(pDevice, pSkin, kActionChecked, centre, m_fAnimTime);
    return 1;
}
