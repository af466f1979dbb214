#pragma once

#include "platform/Display.h"

class InputDevices;

// One key of a device bound to an input bit.
struct KeyMapEntry
{
    int nDevice;
    unsigned int dwMask;
    unsigned int dwKeyCode;
};

// Keyboard keys (by their keyboard scan code) to controller input bits. Made
// and configured by the game, read by nothing.
class KeyMap
{
public:
    static constexpr int ENTRY_COUNT = 14;

    KeyMap();
    virtual ~KeyMap() {}

    KeyMapEntry m_aEntries[ENTRY_COUNT];
    InputDevices* m_pDevices;
    WindowHandle m_hWnd;
};
