#pragma once

#include "gui/Window.h"

// A push button: a press inside arms it, a release inside clicks. An armed
// button holds the frame's pointer action until it is released.
class Button : public Window
{
public:
    Button();
    ~Button() override;

    int Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin) override;
    // Two pushes: the window's, then one for the press offset of the content.
    int PreRender(Rv2D* pDevice) override;
    int PostRender(Rv2D* pDevice) override;
    int RenderContent(Rv2D* pDevice) override;

    // Null skins: the framework's "BUTTON_001_N", "_H" and "_P".
    virtual int SetNormalSkin(Sprite* p);
    virtual int SetHoverSkin(Sprite* p);
    virtual int SetPressedSkin(Sprite* p);
    virtual Sprite* GetNormalSkin();
    virtual Sprite* GetHoverSkin();
    virtual Sprite* GetPressedSkin();
    virtual void GetPressOffset(Vector2& out);
    virtual int SetPressOffset(const Vector2& v);

    int m_bArmed;
    // Armed with the pointer inside: the content moves by the press offset.
    int m_bPressedInside;
    Sprite* m_pNormalSkin;
    Sprite* m_pHoverSkin;
    Sprite* m_pPressedSkin;
    // While pressed the skin stays in place and only the content moves.
    int m_bKeepFrame;
    Vector2 m_vPressOffset;
};
