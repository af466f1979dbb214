/*
 * Passes each frame's input and drawing on to owned child windows. Input runs from the last child
 * to the first and drawing from first to last, so the child on top gets the first chance at a
 * click. Children are held twice: the array gives the order, the map finds duplicates and drives
 * deletion, so both must change together.
 */
#include "gui/WindowContainerVZ.h"

WindowContainerVZ::WindowContainerVZ() {}

WindowContainerVZ::~WindowContainerVZ() { RemoveAll(); }

int WindowContainerVZ::Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin)
{
    if (!IsVisible())
        return 1;
    // The container's own pointer events come before any child's.
    Window::Process(fElapsedTime, input, bAcceptAction, vOrigin);
    if (*bAcceptAction)
        return 1;
    // Children added by a listener during the loop wait for the next frame.
    const int n = m_arrChildren.GetCount();
    for (int i = n - 1; i >= 0; --i)
    {
        Window* pChild = m_arrChildren[i];
        if (pChild == nullptr)
            continue;
        // Each child works on a copy that can only raise the shared flag, never clear it. Children
        // after a taker are still called, which keeps their clocks running.
        int bLocal = *bAcceptAction;
        pChild->Process(fElapsedTime, input, &bLocal, vOrigin);
        if (bLocal)
            *bAcceptAction = 1;
    }
    return 1;
}

// Pushes no device state, so PostRender must not pop any; the two overrides belong together.
int WindowContainerVZ::PreRender(Rv2D*) { return 1; }

int WindowContainerVZ::PostRender(Rv2D*) { return 1; }

int WindowContainerVZ::RenderContent(Rv2D* pDevice)
{
    if (!IsVisible())
        return 1;
    const int n = m_arrChildren.GetCount();
    for (int i = 0; i < n; ++i)
    {
        Window* pChild = m_arrChildren[i];
        if (pChild != nullptr)
            pChild->Render(pDevice);
    }
    return 1;
}

int WindowContainerVZ::IsContainer() { return 1; }

WindowContainerVZ* WindowContainerVZ::GetListener()
{
    if (m_pListener != nullptr)
        return m_pListener;
    if (m_pParent != nullptr)
        return m_pParent->GetListener();
    return this;
}

int WindowContainerVZ::OnEvent(int, int, intptr_t, intptr_t) { return 1; }

int WindowContainerVZ::AddChild(Window* pChild)
{
    // Checks this container only. A window may be in just one container at a time, as each deletes
    // what it holds.
    if (pChild == nullptr || m_mapChildren.Contains(pChild))
        return 0;
    pChild->m_pParent = this;
    m_mapChildren.Insert(pChild, pChild);
    m_arrChildren.PushBack(pChild);
    return 1;
}

int WindowContainerVZ::RemoveAll()
{
    // Deleted in address order, as the map holds them.
    const int n = m_mapChildren.GetCount();
    for (int i = 0; i < n; ++i)
        delete m_mapChildren.GetNode(i)->pValue;
    m_arrChildren.Clear();
    m_mapChildren.Clear();
    return 1;
}
