/*
 * Turns pointer events into a click and draws the button for its current state. Process keeps two
 * flags: one set by a press inside and cleared by a release, the other telling whether the armed
 * pointer is inside. PreRender and RenderContent read the second to shift the content and choose
 * the skin. PreRender, RenderContent and PostRender must run in that order, since PostRender pops
 * the state PreRender pushed.
 */
#include "gui/Button.h"

#include "engine/graphics/Rv2D.h"
#include "engine/graphics/SpriteCollection.h"
#include "gui/GuiResources.h"

Button::Button()
    : m_bArmed(0), m_bPressedInside(0), m_pNormalSkin(nullptr), m_pHoverSkin(nullptr), m_pPressedSkin(nullptr),
      m_bKeepFrame(1), m_vPressOffset(1.0f, 1.0f)
{
}

Button::~Button() {}

int Button::Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin)
{
    if (!IsVisible())
        return 1;
    // Disabled while armed: the press is lost.
    if (m_bArmed && !IsEnabled())
    {
        m_bArmed = 0;
        m_bPressedInside = 0;
    }
    // The base class goes first; once the action is taken, there or before this call, the button
    // ignores the pointer and leaves both flags as they are.
    Window::Process(fElapsedTime, input, bAcceptAction, vOrigin);
    if (*bAcceptAction)
        return 1;

    const PointerEvents ev = PeekPointerEvents(input, vOrigin);
    if (ev.Any())
    {
        Vector2 local;
        ScreenToLocal(local, ev.v);
        if (IsInside(local))
        {
            if (ev.bDown)
            {
                m_bArmed = 1;
                *bAcceptAction = 1;
            }
            // A pointer merely passing over, or pressed elsewhere and dragged in, takes no action.
            if (!m_bArmed)
                return 1;
            m_bPressedInside = 1;
            // Down and up in one event still click: the press above arms and this releases.
            if (ev.bUp)
            {
                m_bArmed = 0;
                *bAcceptAction = 1;
                // The handler runs with m_bArmed already 0 and m_bPressedInside still 1; the
                // latter is cleared after it returns.
                SendEvent(EVENT_BUTTON_CLICK, ev.v);
                m_bPressedInside = 0;
            }
            if (ev.bMove)
                *bAcceptAction = 1;
        }
        else
        {
            if (!m_bArmed)
                return 1;
            // Released outside: no click, and the release is left to others.
            if (ev.bUp)
                m_bArmed = 0;
            if (ev.bMove)
                *bAcceptAction = 1;
            m_bPressedInside = 0;
        }
    }
    // Reached without pointer events too, so a held button keeps the action on a still frame.
    if (m_bArmed)
        *bAcceptAction = 1;
    return 1;
}

int Button::PreRender(Rv2D* pDevice)
{
    Window::PreRender(pDevice);
    pDevice->PushState();
    if (m_bPressedInside)
        pDevice->Translate(m_vPressOffset, 0);
    return 1;
}

int Button::PostRender(Rv2D* pDevice)
{
    pDevice->PopState();
    Window::PostRender(pDevice);
    return 1;
}

int Button::RenderContent(Rv2D* pDevice)
{
    if (!IsVisible())
        return 1;
    SpriteCollection* pSprites = GuiResources::GetSprites();
    Sprite* pNormal = m_pNormalSkin != nullptr ? m_pNormalSkin : pSprites->FindSprite("BUTTON_001_N");
    Sprite* pPressed = m_pPressedSkin != nullptr ? m_pPressedSkin : pSprites->FindSprite("BUTTON_001_P");
    Sprite* pHover = m_pHoverSkin != nullptr ? m_pHoverSkin : pSprites->FindSprite("BUTTON_001_H");

    // Pressed wins over hover, and a missing skin draws nothing rather than falling back to
    // another state's.
    if (m_bPressedInside)
    {
        if (pPressed != nullptr)
        {
            if (m_bKeepFrame)
            {
                // Cancels the press offset for the skin only.
                pDevice->PushState();
                // With the default offset, +1 from PreRender and -1 here leave the skin at 0 while
                // the text below moves by 1.
                pDevice->Translate(-m_vPressOffset, 0);
                DrawImage(pDevice, pPressed, 0, 0, m_nWidth, m_nHeight, m_fAnimTime, 1);
                pDevice->PopState();
            }
            else
            {
                DrawImage(pDevice, pPressed, 0, 0, m_nWidth, m_nHeight, m_fAnimTime, 1);
            }
        }
    }
    else if (IsMouseOver() && IsEnabled())
    {
        if (pHover != nullptr)
            DrawImage(pDevice, pHover, 0, 0, m_nWidth, m_nHeight, m_fAnimTime, 1);
    }
    else if (pNormal != nullptr)
    {
        DrawImage(pDevice, pNormal, 0, 0, m_nWidth, m_nHeight, m_fAnimTime, 1);
    }

    if (!IsEnabled())
    {
        // A light copy one pixel down and right under the disabled colour.
        pDevice->PushOrigin();
        pDevice->Translate(Vector2(1.0f, 1.0f), 0);
        DrawTextEx(pDevice, GUI_FONT_WHITE, nullptr, nullptr, nullptr);
        pDevice->PopOrigin();
        DrawTextEx(pDevice, GUI_FONT_BROWN, nullptr, nullptr, nullptr);
    }
    else
    {
        DrawTextEx(pDevice, IsMouseOver() ? GUI_FONT_BLUE : GUI_FONT_BLACK, nullptr, nullptr, nullptr);
    }
    return 1;
}

// The button keeps the pointer and does not delete the sprite, which must outlive its use here;
// null brings the default back at the next draw.
int Button::SetNormalSkin(Sprite* p)
{
    m_pNormalSkin = p;
    return 1;
}

int Button::SetHoverSkin(Sprite* p)
{
    m_pHoverSkin = p;
    return 1;
}

int Button::SetPressedSkin(Sprite* p)
{
    m_pPressedSkin = p;
    return 1;
}

Sprite* Button::GetNormalSkin() { return m_pNormalSkin; }

Sprite* Button::GetHoverSkin() { return m_pHoverSkin; }

Sprite* Button::GetPressedSkin() { return m_pPressedSkin; }

void Button::GetPressOffset(Vector2& out) { out = m_vPressOffset; }

int Button::SetPressOffset(const Vector2& v)
{
    m_vPressOffset = v;
    return 1;
}
