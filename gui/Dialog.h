#pragma once

#include "gui/WindowContainerVZ.h"

// A container with a frame skin that can be dragged with the left button and
// swallows every click on its area that no child takes. It draws itself and
// its children in its own coordinates, unclipped.
class Dialog : public WindowContainerVZ
{
public:
    Dialog();
    ~Dialog() override;

    int Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin) override;
    int PreRender(Rv2D* pDevice) override;
    int PostRender(Rv2D* pDevice) override;
    int RenderContent(Rv2D* pDevice) override;

    // Null: the framework's "DIALOG_001".
    virtual int SetSkin(Sprite* p);
    virtual Sprite* GetSkin();
    virtual void SetDraggable(int b);

    // The pointer position at the last drag step.
    Vector2 m_vDragAnchor;
    int m_bDragging;
    int m_bDraggable;
    Sprite* m_pSkin;
};
