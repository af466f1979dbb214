#pragma once

#include <cstdint>

#include "engine/core/Array.h"
#include "gui/SortedPtrMap.h"
#include "gui/Window.h"

// A window that owns child windows and receives the events of every control
// whose listener resolves to it. The last child added is processed first and
// drawn last (on top). A plain container neither translates nor clips: its
// children draw in its parent's coordinates, so it is used as a root at (0, 0).
class WindowContainerVZ : public Window
{
public:
    WindowContainerVZ();
    ~WindowContainerVZ() override;

    int Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin) override;
    int PreRender(Rv2D* pDevice) override;
    int PostRender(Rv2D* pDevice) override;
    int RenderContent(Rv2D* pDevice) override;
    int IsContainer() override;
    // A root without an own listener is its own listener.
    WindowContainerVZ* GetListener() override;

    // p1 carries a String* for the edit box's events, so both are
    // pointer-wide. The default does nothing; scenes override it.
    virtual int OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2);

    // Takes ownership; 0 for null or a child already held.
    int AddChild(Window* pChild);
    // Deletes every child. Never from inside this container's Process or
    // RenderContent (a listener): the loops keep their count.
    int RemoveAll();

    int GetChildCount() const { return m_arrChildren.GetCount(); }
    Window* GetChild(int i) const { return i >= 0 && i < m_arrChildren.GetCount() ? m_arrChildren[i] : nullptr; }

    SortedPtrMap m_mapChildren;
    // In the order added.
    Array<Window*> m_arrChildren;
};
