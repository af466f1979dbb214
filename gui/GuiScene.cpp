/*
 * Drives a scene's frame around its root container and keeps the pointer state that the scene's
 * own code reads. Update copies the mouse events into the members before the controls and OnUpdate
 * run, so both work on the same events. The pointer position travels from one scene to the next
 * through m_vGuiMouse in the shared data. The m_bAuto flags, set at construction, let a scene
 * switch off single steps.
 */
#include "gui/GuiScene.h"

#include "engine/frame/ShareData.h"
#include "platform/MessageBox.h"

GuiScene::GuiScene()
    : m_bMouseMoved(0), m_bLButtonDown(0), m_bLButtonUp(0), m_bLButtonHeld(0), m_bRButtonDown(0), m_bRButtonUp(0),
      m_bRButtonHeld(0), m_bAutoRender(1), m_bAutoProcessKTZ(1), m_bAutoRelease(1), m_bAutoInput(1),
      m_bAcceptAction(0)
{
}

GuiScene::~GuiScene() {}

int GuiScene::Enter()
{
    // Taken before OnEnter, so an override can already use the pointer position the previous scene
    // left, even if the mouse has not moved since.
    if (m_pShareData != nullptr)
        m_vMouse = m_pShareData->m_vGuiMouse;
    return OnEnter();
}

int GuiScene::Leave()
{
    // OnLeave comes first, while the controls are still in the container.
    const int r = OnLeave();
    if (m_pShareData != nullptr)
        m_pShareData->m_vGuiMouse = m_vMouse;
    if (m_bAutoRelease)
        RemoveAll();
    return r;
}

int GuiScene::Update(float fElapsedTime, int bPaused)
{
    // Null without shared data: the snapshot and the clearing are then skipped, and the controls
    // are processed with a null input.
    InputState* pInput = m_pShareData != nullptr ? &m_pShareData->m_InputState : nullptr;
    if (m_bAutoInput && pInput != nullptr)
    {
        // Read in this order, so the last set event gives the position and
        // an up after a down in one frame leaves the button released.
        const MouseEvent& move = pInput->m_aMouse[MOUSE_MOVE];
        const MouseEvent& ldown = pInput->m_aMouse[MOUSE_LBUTTON_DOWN];
        const MouseEvent& lup = pInput->m_aMouse[MOUSE_LBUTTON_UP];
        const MouseEvent& rdown = pInput->m_aMouse[MOUSE_RBUTTON_DOWN];
        const MouseEvent& rup = pInput->m_aMouse[MOUSE_RBUTTON_UP];
        m_bMouseMoved = move.bSet != 0;
        if (m_bMouseMoved)
            m_vMouse = Vector2(static_cast<float>(move.pt.x), static_cast<float>(move.pt.y));
        // The down and up flags last one frame, the held flag stays until an up event. Pressed in
        // frame 1 and released in frame 5, it reads 1 in frames 1 to 4 and 0 from frame 5.
        m_bLButtonDown = ldown.bSet != 0;
        if (m_bLButtonDown)
        {
            m_vMouse = Vector2(static_cast<float>(ldown.pt.x), static_cast<float>(ldown.pt.y));
            m_bLButtonHeld = 1;
        }
        m_bLButtonUp = lup.bSet != 0;
        if (m_bLButtonUp)
        {
            m_vMouse = Vector2(static_cast<float>(lup.pt.x), static_cast<float>(lup.pt.y));
            m_bLButtonHeld = 0;
        }
        m_bRButtonDown = rdown.bSet != 0;
        if (m_bRButtonDown)
        {
            m_vMouse = Vector2(static_cast<float>(rdown.pt.x), static_cast<float>(rdown.pt.y));
            m_bRButtonHeld = 1;
        }
        m_bRButtonUp = rup.bSet != 0;
        if (m_bRButtonUp)
        {
            m_vMouse = Vector2(static_cast<float>(rup.pt.x), static_cast<float>(rup.pt.y));
            m_bRButtonHeld = 0;
        }
    }

    // Reset before the controls receive its address, so OnUpdate finds this frame's value and not
    // an older one.
    m_bAcceptAction = 0;
    if (m_bAutoProcessKTZ)
    {
        if (!WindowContainerVZ::Process(fElapsedTime, pInput, &m_bAcceptAction, Vector2(0.0f, 0.0f)))
        {
            Platform_MessageBox("m_bAutoProcessKTZ Error WindowContainerVZ::Process( fElapsedTime , input , "
                                "bAcceptAction , vOrigin ) ) ",
                                "Error", MESSAGEBOX_ICON_ERROR, MESSAGEBOX_OWNER_NONE);
            return 0;
        }
    }

    const int r = OnUpdate(fElapsedTime, bPaused);

    // The flags stay set until cleared, so without this one click would be handled again in the
    // next frame. It comes after OnUpdate, which may read the events itself.
    if (m_bAutoInput && pInput != nullptr)
    {
        for (int i = 0; i < MOUSE_EVENT_COUNT; ++i)
            pInput->m_aMouse[i].bSet = 0;
    }
    return r;
}

int GuiScene::Render()
{
    const int r = OnRender();
    if (m_bAutoRender && m_pShareData != nullptr)
        WindowContainerVZ::Render(&m_pShareData->m_Device);
    return r;
}

int GuiScene::OnEnter() { return 1; }

int GuiScene::OnLeave() { return 1; }

int GuiScene::OnUpdate(float, int) { return 1; }

int GuiScene::OnRender() { return 1; }

int GuiScene::OnGuiEvent(int, int, intptr_t, intptr_t) { return 1; }

int GuiScene::OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2)
{
    // A 0 from OnGuiEvent keeps the event from the container's own handler; the default returns 1
    // and lets it through.
    if (!OnGuiEvent(nID, nCode, p1, p2))
        return 0;
    return WindowContainerVZ::OnEvent(nID, nCode, p1, p2);
}
