#pragma once

#include "gui/Window.h"
#include "gui/WindowContainerVZ.h"

// The control with that id, anywhere under the container, the first found
// depth first; null when there is none.
inline Window* FindControl(WindowContainerVZ* pContainer, int nID)
{
    for (int i = 0; i < pContainer->GetChildCount(); ++i)
    {
        Window* pChild = pContainer->GetChild(i);
        if (pChild->m_nID == nID)
            return pChild;
        if (pChild->IsContainer())
        {
            if (Window* pFound = FindControl(static_cast<WindowContainerVZ*>(pChild), nID))
                return pFound;
        }
    }
    return nullptr;
}
