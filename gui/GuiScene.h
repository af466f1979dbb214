#pragma once

#include <cstdint>

#include "engine/frame/Scene.h"
#include "engine/core/Vector2.h"
#include "gui/WindowContainerVZ.h"

// A ready-made scene whose second base is its root container: each frame it
// snapshots the mouse events, processes its controls (their events reach
// OnGuiEvent), runs OnUpdate and clears the frame's mouse events; it draws
// OnRender first and the controls on top.
class GuiScene : public Scene, public WindowContainerVZ
{
public:
    GuiScene();
    ~GuiScene() override;

    int Enter() override;
    int Leave() override;
    int Update(float fElapsedTime, int bPaused) override;
    int Render() override;
    // The root container's own drawing, which Render() calls.
    using WindowContainerVZ::Render;

    virtual int OnEnter();
    virtual int OnLeave();
    virtual int OnUpdate(float fElapsedTime, int bPaused);
    virtual int OnRender();
    virtual int OnGuiEvent(int nID, int nCode, intptr_t p1, intptr_t p2);

    // Relays the root container's events to OnGuiEvent; 0 when it returns 0.
    int OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2) override;

    Vector2 m_vMouse;
    int m_bMouseMoved;
    int m_bLButtonDown;
    int m_bLButtonUp;
    int m_bLButtonHeld;
    int m_bRButtonDown;
    int m_bRButtonUp;
    int m_bRButtonHeld;
    int m_bAutoRender;
    int m_bAutoProcessKTZ;
    int m_bAutoRelease;
    int m_bAutoInput;
    int m_bAcceptAction;
};
