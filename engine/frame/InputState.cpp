/*
 * Keeps keys, typed characters and mouse events between updates. A key released in the frame of
 * its press stays held until ClearFrame, which lets it go. Released flags outlast ClearFrame; in
 * this class only ClearAll resets them.
 */
#include "engine/frame/InputState.h"

namespace
{
int IsValidSlot(int nSlot) { return nSlot >= 0 && nSlot < KEY_SLOT_COUNT; }
}

InputState::InputState() { ClearAll(); }

void InputState::SetKeyDown(int nSlot)
{
    if (!IsValidSlot(nSlot))
        return;
    // An auto-repeat finds the key already held and marks no new press, so its release takes
    // effect at once.
    if (!m_bHeld[nSlot])
        m_bPressedInFrame[nSlot] = 1;
    m_bHeld[nSlot] = 1;
    // For down, up, down within one frame this cancels the pending release, and ClearFrame leaves
    // the key held.
    m_bUpAfterFrame[nSlot] = 0;
}

void InputState::SetKeyUp(int nSlot)
{
    if (!IsValidSlot(nSlot))
        return;
    m_bReleased[nSlot] = 1;
    if (m_bPressedInFrame[nSlot])
        m_bUpAfterFrame[nSlot] = 1;
    else
        m_bHeld[nSlot] = 0;
}

int InputState::PushChar(int nCode)
{
    m_aChars.PushBack(nCode);
    return 1;
}

int InputState::PopChar(int* pCode)
{
    if (m_aChars.GetCount() == 0)
        return 0;
    if (pCode)
        *pCode = m_aChars[0];
    m_aChars.RemoveAt(0);
    return 1;
}

void InputState::ClearFrame()
{
    m_aChars.Clear();
    m_aMouse[MOUSE_LBUTTON_DOWN].bSet = 0;
    m_aMouse[MOUSE_LBUTTON_UP].bSet = 0;
    m_aMouse[MOUSE_MOVE].bSet = 0;
    for (int i = 0; i < KEY_SLOT_COUNT; ++i)
    {
        if (m_bUpAfterFrame[i])
            m_bHeld[i] = 0;
        m_bUpAfterFrame[i] = 0;
        m_bPressedInFrame[i] = 0;
    }
}

void InputState::FreeCharQueue() { m_aChars.Clear(); }

void InputState::ClearAll()
{
    for (int i = 0; i < KEY_SLOT_COUNT; ++i)
    {
        m_bHeld[i] = 0;
        m_bReleased[i] = 0;
        m_bPressedInFrame[i] = 0;
        m_bUpAfterFrame[i] = 0;
    }
    for (MouseEvent& e : m_aMouse)
    {
        e.bSet = 0;
        e.pt = Point();
    }
    m_aChars.Clear();
}

int InputState::IsHeld(int nSlot) const { return IsValidSlot(nSlot) ? m_bHeld[nSlot] : 0; }

int InputState::IsReleased(int nSlot) const { return IsValidSlot(nSlot) ? m_bReleased[nSlot] : 0; }
