#pragma once

#include "gui/Window.h"

// A checked state that a press and release inside toggles; every toggle is
// reported with EVENT_CHECKBOX_TOGGLE after m_bChecked has changed.
class CheckBox : public Window
{
public:
    CheckBox();
    ~CheckBox() override;

    int Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin) override;
    int RenderContent(Rv2D* pDevice) override;

    int m_bArmed;
    // Set by every pointer event inside while armed; cleared on release.
    int m_bPressedInside;
    // The owner may read and write it directly.
    int m_bChecked;
};
