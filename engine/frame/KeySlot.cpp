/*
 * Turns virtual key codes into slot numbers for held and released flags, and into editing codes
 * for text input. The four lookups are independent: each tests a range or scans a constant table,
 * keeps no state, and returns -1 for an unknown key, or 0 where an editing code is asked for. One
 * key can answer to several of them: the left arrow (0x25) has raw slot 47, game slot 8 and a text
 * code.
 */
#include "engine/frame/KeySlot.h"

#include "platform/VirtualKeys.h"

namespace
{
// A range's first slot must follow the last slot of the range before it, or two keys would share a
// flag: 0x10 to 0x14 takes 32 to 36, so the next starts at 37.
struct RawRange
{
    unsigned int nFirstKey;
    unsigned int nLastKey;
    int nFirstSlot;
};

// Every virtual key of these ranges has its own slot, in ascending key order.
const RawRange kRawRanges[] = {
    {0x01, 0x04, 24},  {0x08, 0x08, 28},  {0x09, 0x09, 29},  {0x0C, 0x0C, 30},  {0x0D, 0x0D, 31},
    {0x10, 0x14, 32},  {0x1B, 0x2F, 37},  {0x5B, 0x5D, 58},  {0x60, 0x87, 61},  {0x90, 0x90, 101},
    {0x91, 0x91, 102}, {0xA0, 0xA5, 103},
};

struct GameKey
{
    unsigned int nKey;
    int nSlot;
};

const GameKey kGameKeys[] = {
    {VKEY_OEM_MINUS, KEY_SLOT_MINUS}, {VKEY_OEM_PLUS, KEY_SLOT_PLUS}, {VKEY_OEM_4, KEY_SLOT_LBRACKET},
    {VKEY_OEM_6, KEY_SLOT_RBRACKET},  {VKEY_OEM_1, KEY_SLOT_SEMICOLON}, {VKEY_OEM_7, KEY_SLOT_QUOTE},
    {VKEY_UP, KEY_SLOT_UP},           {VKEY_DOWN, KEY_SLOT_DOWN},     {VKEY_LEFT, KEY_SLOT_LEFT},
    {VKEY_RIGHT, KEY_SLOT_RIGHT},     {VKEY_RETURN, KEY_SLOT_RETURN}, {'X', KEY_SLOT_X},
    {'1', KEY_SLOT_1},                {'2', KEY_SLOT_2},              {'3', KEY_SLOT_3},
    {'Q', KEY_SLOT_Q},                {'W', KEY_SLOT_W},              {'E', KEY_SLOT_E},
    {'A', KEY_SLOT_A},                {'S', KEY_SLOT_S},              {'D', KEY_SLOT_D},
    {'Z', KEY_SLOT_Z},                {'C', KEY_SLOT_C},
};

struct TextKey
{
    unsigned int nKey;
    int nCode;
};

const TextKey kTextKeys[] = {
    {VKEY_BACK, TEXT_KEY_BACKSPACE}, {VKEY_RETURN, TEXT_KEY_RETURN}, {VKEY_END, TEXT_KEY_END},
    {VKEY_HOME, TEXT_KEY_HOME},      {VKEY_LEFT, TEXT_KEY_LEFT},     {VKEY_UP, TEXT_KEY_UP},
    {VKEY_RIGHT, TEXT_KEY_RIGHT},    {VKEY_DOWN, TEXT_KEY_DOWN},     {VKEY_DELETE, TEXT_KEY_DELETE},
};
}

int GetRawKeySlot(unsigned int nVirtKey)
{
    for (const RawRange& r : kRawRanges)
    {
        // Both ends are inclusive. F1 (0x70) falls in 0x60 to 0x87 and gives 61 + 16 = 77.
        if (nVirtKey >= r.nFirstKey && nVirtKey <= r.nLastKey)
            return r.nFirstSlot + static_cast<int>(nVirtKey - r.nFirstKey);
    }
    return -1;
}

int GetLetterKeySlot(unsigned int nVirtKey)
{
    // A is 65, so letters land on 109 to 134, right behind the last raw slot.
    if (nVirtKey >= VKEY_A && nVirtKey <= VKEY_Z)
        return static_cast<int>(nVirtKey) + 44;
    return -1;
}

int GetGameKeySlot(unsigned int nVirtKey)
{
    // Pad keys 96 to 106 map to 11 to 21, so this relies on the enum order from KEY_SLOT_X to
    // KEY_SLOT_Z.
    if (nVirtKey >= VKEY_NUMPAD0 && nVirtKey <= VKEY_MULTIPLY)
        return static_cast<int>(nVirtKey) - 85;
    for (const GameKey& g : kGameKeys)
    {
        if (g.nKey == nVirtKey)
            return g.nSlot;
    }
    return -1;
}

int GetTextKeyCode(unsigned int nVirtKey)
{
    for (const TextKey& t : kTextKeys)
    {
        if (t.nKey == nVirtKey)
            return t.nCode;
    }
    return 0;
}
