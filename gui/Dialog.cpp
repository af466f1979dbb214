#include "gui/Dialog.h"

#include "engine/graphics/Rv2D.h"
#include "engine/graphics/SpriteCollection.h"
#include "gui/GuiResources.h"

Dialog::Dialog() : m_bDragging(0), m_bDraggable(1), m_pSkin(nullptr) {}

Dialog::~Dialog() {}

int Dialog::Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin)
{
    // Being disabled or hidden ends a drag, so it cannot resume when the dialog comes back.
    if (!IsEnabled())
        m_bDragging = 0;
    if (!IsVisible())
    {
        m_bDragging = 0;
        return 1;
    }

    const PointerEvents ev = PeekPointerEvents(input, vOrigin);
    // While dragging, neither the dialog's own events nor its children run.
    if (!m_bDragging)
    {
        WindowContainerVZ::Process(fElapsedTime, input, bAcceptAction, vOrigin);
        if (*bAcceptAction)
            return 1;
    }

    if (m_bDraggable && m_bDragging)
    {
        *bAcceptAction = 1;
        if (ev.Any())
        {
            // Moves by the pointer's movement since the last step, so the
            // dialog keeps its place under the pointer.
            Vector2 pos;
            GetPosition(pos);
            // With the anchor at (100, 50) and the pointer at (108, 47), the dialog moves by (8,
            // -3).
            SetPosition(pos + (ev.v - m_vDragAnchor));
            m_vDragAnchor = ev.v;
        }
    }
    if (!ev.Any())
        return 1;

    Vector2 local;
    ScreenToLocal(local, ev.v);
    if (IsInside(local))
    {
        if (m_bDraggable)
        {
            if (ev.bDown)
            {
                // The event goes out before the flag and anchor are set; a further press during a
                // drag sends no second one.
                if (!m_bDragging)
                    SendEvent(EVENT_DIALOG_DRAGSTART, ev.v);
                m_bDragging = 1;
                m_vDragAnchor = ev.v;
            }
            if (ev.bUp)
                m_bDragging = 0;
        }
        *bAcceptAction = 1;
    }
    return 1;
}

int Dialog::PreRender(Rv2D* pDevice)
{
    // The window's part comes first, so that the reset has the last word on the clip.
    Window::PreRender(pDevice);
    // Skins and children may reach beyond the dialog's area.
    pDevice->ResetClip();
    return 1;
}

int Dialog::PostRender(Rv2D* pDevice) { return Window::PostRender(pDevice); }

int Dialog::RenderContent(Rv2D* pDevice)
{
    if (!IsVisible())
        return 1;
    Sprite* pSkin = m_pSkin != nullptr ? m_pSkin : GuiResources::GetSprites()->FindSprite("DIALOG_001");
    if (pSkin != nullptr)
        DrawImage(pDevice, pSkin, 0, 0, m_nWidth, m_nHeight, m_fAnimTime, 1);
    return WindowContainerVZ::RenderContent(pDevice);
}

int Dialog::SetSkin(Sprite* p)
{
    // Only the pointer is kept; neither this call nor the destructor frees a skin.
    m_pSkin = p;
    return 1;
}

Sprite* Dialog::GetSkin() { return m_pSkin; }

void Dialog::SetDraggable(int b) { m_bDraggable = b; }
