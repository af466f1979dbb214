#pragma once

// Indices into InputState's held and released flags. One key can set up to
// three slots: its raw slot, its letter slot and its game slot.
enum KeySlot
{
    // Game slots: named keys the scenes test (slot 23 is never set).
    KEY_SLOT_MINUS = 0,
    KEY_SLOT_PLUS = 1,
    KEY_SLOT_LBRACKET = 2,
    KEY_SLOT_RBRACKET = 3,
    KEY_SLOT_SEMICOLON = 4,
    KEY_SLOT_QUOTE = 5,
    KEY_SLOT_UP = 6,
    KEY_SLOT_DOWN = 7,
    KEY_SLOT_LEFT = 8,
    KEY_SLOT_RIGHT = 9,
    KEY_SLOT_RETURN = 10,
    KEY_SLOT_X = 11, // also numeric pad 0
    KEY_SLOT_1 = 12, // 1..3 also numeric pad 1..3
    KEY_SLOT_2 = 13,
    KEY_SLOT_3 = 14,
    KEY_SLOT_Q = 15, // Q W E / A S D also numeric pad 4..9
    KEY_SLOT_W = 16,
    KEY_SLOT_E = 17,
    KEY_SLOT_A = 18,
    KEY_SLOT_S = 19,
    KEY_SLOT_D = 20,
    KEY_SLOT_Z = 21, // also numeric pad multiply
    KEY_SLOT_C = 22,
    KEY_SLOT_UNUSED = 23,

    // Raw slots 24..108: one per virtual key of the ranges below.
    KEY_SLOT_RAW_FIRST = 24,
    KEY_SLOT_RAW_BACK = 28,
    KEY_SLOT_RAW_TAB = 29,
    KEY_SLOT_RAW_CLEAR = 30,
    KEY_SLOT_RAW_RETURN = 31,
    KEY_SLOT_RAW_SHIFT = 32,
    KEY_SLOT_RAW_CONTROL = 33,
    KEY_SLOT_RAW_ALT = 34,
    KEY_SLOT_RAW_PAUSE = 35,
    KEY_SLOT_RAW_CAPITAL = 36,
    KEY_SLOT_RAW_ESCAPE = 37,
    KEY_SLOT_RAW_SPACE = 42,
    KEY_SLOT_RAW_PRIOR = 43,
    KEY_SLOT_RAW_NEXT = 44,
    KEY_SLOT_RAW_END = 45,
    KEY_SLOT_RAW_HOME = 46,
    KEY_SLOT_RAW_LEFT = 47,
    KEY_SLOT_RAW_UP = 48,
    KEY_SLOT_RAW_RIGHT = 49,
    KEY_SLOT_RAW_DOWN = 50,
    KEY_SLOT_RAW_INSERT = 55,
    KEY_SLOT_RAW_DELETE = 56,
    KEY_SLOT_RAW_NUMPAD0 = 61, // numeric pad 0..9 are 61..70
    KEY_SLOT_RAW_F1 = 77,      // F1..F24 are 77..100
    KEY_SLOT_RAW_NUMLOCK = 101,
    KEY_SLOT_RAW_SCROLL = 102,
    KEY_SLOT_RAW_LSHIFT = 103,
    KEY_SLOT_RAW_RSHIFT = 104,
    KEY_SLOT_RAW_LCONTROL = 105,
    KEY_SLOT_RAW_RCONTROL = 106,
    KEY_SLOT_RAW_LALT = 107,
    KEY_SLOT_RAW_RALT = 108,

    // Letter slots 109..134: A..Z (virtual key + 44).
    KEY_SLOT_LETTER_A = 109,
    KEY_SLOT_LETTER_Z = 134,

    KEY_SLOT_COUNT = 135
};

// Codes queued beside typed characters for the editing keys.
enum TextKeyCode
{
    TEXT_KEY_DELETE = 10000,
    TEXT_KEY_BACKSPACE = 10001,
    TEXT_KEY_END = 10002,
    TEXT_KEY_HOME = 10003,
    TEXT_KEY_LEFT = 10004,
    TEXT_KEY_UP = 10005,
    TEXT_KEY_RIGHT = 10006,
    TEXT_KEY_DOWN = 10007,
    TEXT_KEY_RETURN = 10013
};

// The slot tables; each returns -1 when the key has no slot of that kind.
int GetRawKeySlot(unsigned int nVirtKey);
int GetLetterKeySlot(unsigned int nVirtKey);
// Numeric pad 0..multiply take slot key - 85; the rest come from the named table.
int GetGameKeySlot(unsigned int nVirtKey);
// The editing code a key queues, or 0.
int GetTextKeyCode(unsigned int nVirtKey);
