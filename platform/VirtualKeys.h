#pragma once

// Key codes as the game's input tables know them: the Windows virtual-key
// numbering, which the key slots and the stored key maps are built on.
// The SDL keys are turned into these in one place (platform/KeyTranslate.h).
enum VirtualKey
{
    VKEY_NONE = 0,
    VKEY_LBUTTON = 0x01,
    VKEY_RBUTTON = 0x02,
    VKEY_CANCEL = 0x03,
    VKEY_MBUTTON = 0x04,
    VKEY_BACK = 0x08,
    VKEY_TAB = 0x09,
    VKEY_CLEAR = 0x0C,
    VKEY_RETURN = 0x0D,
    VKEY_SHIFT = 0x10,
    VKEY_CONTROL = 0x11,
    VKEY_MENU = 0x12, // Alt
    VKEY_PAUSE = 0x13,
    VKEY_CAPITAL = 0x14,
    VKEY_ESCAPE = 0x1B,
    VKEY_SPACE = 0x20,
    VKEY_PRIOR = 0x21, // Page Up
    VKEY_NEXT = 0x22,  // Page Down
    VKEY_END = 0x23,
    VKEY_HOME = 0x24,
    VKEY_LEFT = 0x25,
    VKEY_UP = 0x26,
    VKEY_RIGHT = 0x27,
    VKEY_DOWN = 0x28,
    VKEY_SELECT = 0x29,
    VKEY_PRINT = 0x2A,
    VKEY_EXECUTE = 0x2B,
    VKEY_SNAPSHOT = 0x2C,
    VKEY_INSERT = 0x2D,
    VKEY_DELETE = 0x2E,
    VKEY_HELP = 0x2F,
    VKEY_0 = 0x30, // '0'..'9' are 0x30..0x39
    VKEY_A = 0x41, // 'A'..'Z' are 0x41..0x5A
    VKEY_Z = 0x5A,
    VKEY_LWIN = 0x5B,
    VKEY_RWIN = 0x5C,
    VKEY_APPS = 0x5D,
    VKEY_NUMPAD0 = 0x60, // numeric pad 0..9 are 0x60..0x69
    VKEY_NUMPAD9 = 0x69,
    VKEY_MULTIPLY = 0x6A,
    VKEY_ADD = 0x6B,
    VKEY_SEPARATOR = 0x6C,
    VKEY_SUBTRACT = 0x6D,
    VKEY_DECIMAL = 0x6E,
    VKEY_DIVIDE = 0x6F,
    VKEY_F1 = 0x70, // F1..F24 are 0x70..0x87
    VKEY_F24 = 0x87,
    VKEY_NUMLOCK = 0x90,
    VKEY_SCROLL = 0x91,
    VKEY_LSHIFT = 0xA0,
    VKEY_RSHIFT = 0xA1,
    VKEY_LCONTROL = 0xA2,
    VKEY_RCONTROL = 0xA3,
    VKEY_LMENU = 0xA4,
    VKEY_RMENU = 0xA5,
    VKEY_OEM_1 = 0xBA,      // ;:
    VKEY_OEM_PLUS = 0xBB,   // =+
    VKEY_OEM_COMMA = 0xBC,  // ,<
    VKEY_OEM_MINUS = 0xBD,  // -_
    VKEY_OEM_PERIOD = 0xBE, // .>
    VKEY_OEM_2 = 0xBF,      // /?
    VKEY_OEM_3 = 0xC0,      // `~
    VKEY_OEM_4 = 0xDB,      // [{
    VKEY_OEM_5 = 0xDC,      // \|
    VKEY_OEM_6 = 0xDD,      // ]}
    VKEY_OEM_7 = 0xDE,      // '"
    VKEY_OEM_102 = 0xE2     // the extra key beside left Shift on 102-key boards
};
