#pragma once

#include "engine/core/Array.h"
#include "engine/frame/KeySlot.h"
#include "engine/frame/MouseEvent.h"

// The frame's input, filled by the application's key and mouse handlers and
// read by the scenes. Scenes clear the released flags they act on.
// A key that goes down stays held until the frame that follows has been
// updated, even when it went up again before it: a quick press between two
// updates is seen as held once and as released.
class InputState
{
public:
    InputState();

    // Slots outside 0..KEY_SLOT_COUNT-1 are ignored.
    void SetKeyDown(int nSlot);
    void SetKeyUp(int nSlot);

    // Typed characters (0..255) and TextKeyCodes, oldest first.
    int PushChar(int nCode);
    // 0 when empty (*pCode untouched); pCode may be null.
    int PopChar(int* pCode);
    int GetCharCount() const { return m_aChars.GetCount(); }

    // After every update: the queue and the left-button and move events go;
    // the right-button events stay for their consumers. Keys that went up in
    // the frame of their press are let go here.
    void ClearFrame();
    void FreeCharQueue();
    // Everything back to the state at construction.
    void ClearAll();

    int IsHeld(int nSlot) const;
    int IsReleased(int nSlot) const;

    int m_bHeld[KEY_SLOT_COUNT];
    int m_bReleased[KEY_SLOT_COUNT];
    MouseEvent m_aMouse[MOUSE_EVENT_COUNT];
    Array<int> m_aChars;
    // Went down since the last frame ended (auto-repeats do not count).
    int m_bPressedInFrame[KEY_SLOT_COUNT];
    // Went up in the frame of its press: held until that frame ends.
    int m_bUpAfterFrame[KEY_SLOT_COUNT];
};
