/*
 * Fills the key table at construction: the defaults come first, and any remaining entries are
 * zeroed.
 */
#include "engine/frame/KeyMap.h"

#include "engine/frame/InputDevices.h"

KeyMap::KeyMap() : m_pDevices(nullptr), m_hWnd(nullptr)
{
    // Arrows, 0, minus, P, left bracket and Return of device 0.
    static const KeyMapEntry kDefaults[] = {
        {0, INPUT_BIT_UP, 0xC8}, {0, INPUT_BIT_DOWN, 0xD0}, {0, INPUT_BIT_LEFT, 0xCB},
        {0, INPUT_BIT_RIGHT, 0xCD}, {0, 0x8, 0x0B}, {0, 0x1, 0x0C},
        {0, 0x4, 0x19}, {0, 0x2, 0x1A}, {0, 0x100, 0x1C},
    };
    const int nDefaults = static_cast<int>(sizeof(kDefaults) / sizeof(kDefaults[0]));
    // The bound is the table's size, so no entry stays unset and a longer default list could not
    // overrun it.
    for (int i = 0; i < ENTRY_COUNT; ++i)
    {
        if (i < nDefaults)
            m_aEntries[i] = kDefaults[i];
        else
            m_aEntries[i] = KeyMapEntry{0, 0, 0};
    }
}
