#pragma once

#include <cstdint>

#include "engine/core/Rect.h"
#include "engine/core/String.h"
#include "engine/core/Vector2.h"
#include "gui/GuiEventCode.h"
#include "gui/GuiFontIndex.h"
#include "gui/GuiObject.h"
#include "gui/TextAlign.h"

class InputState;
class Rv2D;
class Sprite;
class WindowContainerVZ;

// Base of every control. Positions are relative to the parent; event points
// are screen coordinates plus the frame's origin. Once a frame the owner calls
// Process with the frame's input and a shared accept flag, and Render on the
// 2-D device.
class Window : public GuiObject
{
public:
    Window();
    ~Window() override;

    virtual void ScreenToLocal(Vector2& out, const Vector2& pt);
    virtual void LocalToScreen(Vector2& out, const Vector2& pt);
    virtual int SetPosition(const Vector2& v);
    virtual int SetSize(const Vector2& v);
    virtual void GetPosition(Vector2& out);
    virtual void GetSize(Vector2& out);
    // Inclusive edges: one wider and one higher than the window.
    virtual void GetRect(Rect& out);
    virtual int HitTest(const Vector2& pt);
    // All four edges included: a window 100 wide is hit for x 0..100.
    virtual int IsInside(const Vector2& ptLocal);
    // Reads the frame's pointer events without consuming them; sends
    // 4, 3, 1, 2 inside and 5 on leaving. Never takes the action itself
    // unless disabled and clicked.
    virtual int Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin);
    // Translates to the window and clips to its area.
    virtual int PreRender(Rv2D* pDevice);
    virtual int PostRender(Rv2D* pDevice);
    virtual int RenderContent(Rv2D* pDevice);
    virtual int Render(Rv2D* pDevice);
    virtual void GetText(String& out);
    virtual int SetText(const String& s);
    virtual int GetFontIndex();
    virtual int GetTextRect(int* x, int* y, int* w, int* h);
    // pAlign must not be null.
    virtual int DrawText(Rv2D* pDevice, const String& text, int nFont, const int* pAlign, const Rect* pRect);
    // Null text, alignment or rectangle: the window's own; font -1: GetFontIndex.
    virtual int DrawTextEx(Rv2D* pDevice, int nFont, const String* pText, const int* pAlign, const Rect* pRect);
    // The nine-slice frame of the framework by default.
    virtual int DrawImage(Rv2D* pDevice, Sprite* pSkin, int left, int top, int right, int bottom, float fTime,
                          int bInside);
    virtual int GetAlign();
    virtual int SetAlign(int nAlign);
    virtual void SetEnabled(int b);
    // 0 also when an ancestor is disabled.
    virtual int IsEnabled();
    virtual void SetVisible(int b);
    // 0 also when an ancestor is hidden.
    virtual int IsVisible();
    virtual int IsMouseOver();
    virtual int IsContainer();
    // Own listener, else the parent's; null for a root without one.
    virtual WindowContainerVZ* GetListener();
    virtual int SetListener(WindowContainerVZ* p);
    virtual WindowContainerVZ* GetOwnListener();

    WindowContainerVZ* GetParent() const { return m_pParent; }

    // Sends nCode with the event point to the listener; dropped without one.
    void SendEvent(int nCode, const Vector2& v);

    // The owner writes the id directly; it goes with every event.
    int m_nID;
    // Advances while visible; skins are drawn at this time.
    float m_fAnimTime;
    int m_bEnabled;
    int m_bVisible;
    int m_bMouseOver;
    String m_strText;
    int m_nX;
    int m_nY;
    int m_nWidth;
    int m_nHeight;
    // Not owned: the parent owns this window.
    WindowContainerVZ* m_pParent;
    int m_nAlign;
    WindowContainerVZ* m_pListener;
};

// The frame's left-down, move and left-up events, read without consuming them.
struct PointerEvents
{
    int bDown;
    int bMove;
    int bUp;
    // The point of the last one set (down, move, up), plus the origin.
    Vector2 v;

    int Any() const { return bDown || bMove || bUp; }
};

PointerEvents PeekPointerEvents(const InputState* input, const Vector2& vOrigin);
