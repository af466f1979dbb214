#pragma once

#include "gui/Window.h"

class Sprite;

// A bar-shaped control that takes a left press on its area and reports it.
// It keeps no value of its own: the scroll bar's track derives from it and
// leaves the stepping of the position to the scroll bar.
class SlideBar : public Window
{
public:
    SlideBar();
    ~SlideBar() override;

    // A press inside takes the action and is reported a second time as
    // EVENT_LBUTTONDOWN, after the window's own pointer events.
    int Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin) override;
    // The skin at time 0, inside the bar's area.
    int RenderContent(Rv2D* pDevice) override;

    // Null skins: the framework's "SLIDEBAR_001_N" and "SLIDEBAR_001_D".
    virtual int SetNormalSkin(Sprite* p);
    virtual int SetDisabledSkin(Sprite* p);
    virtual Sprite* GetNormalSkin();
    virtual Sprite* GetDisabledSkin();

    // Not owned.
    Sprite* m_pNormalSkin;
    Sprite* m_pDisabledSkin;
};
