/*
 * Turns a key press into the game's virtual-key code, and a few of those codes into control
 * characters for an edit box. The first function tries its rules in order and returns at the first
 * hit: letter by layout, letter by place, digit row, function keys, numeric pad table, fixed
 * table, then letter by place once more, with 0 when nothing fits. The second takes a code such as
 * the first returns and does not look at whether Ctrl is held. Neither keeps state, so the result
 * depends on the arguments alone.
 */
#include "platform/KeyTranslate.h"

#include <SDL.h>

#include "platform/VirtualKeys.h"

namespace
{
// The search returns the first match, so a scancode belongs in one row only. Several scancodes may
// share a code, as both Return keys and the keypad Enter do.
struct KeyByPlace
{
    SDL_Scancode nScancode;
    unsigned int nVirtKey;
};

// Keys that mean the same whatever the layout.
const KeyByPlace kKeys[] = {
    {SDL_SCANCODE_BACKSPACE, VKEY_BACK},
    {SDL_SCANCODE_TAB, VKEY_TAB},
    {SDL_SCANCODE_CLEAR, VKEY_CLEAR},
    {SDL_SCANCODE_RETURN, VKEY_RETURN},
    {SDL_SCANCODE_RETURN2, VKEY_RETURN},
    {SDL_SCANCODE_KP_ENTER, VKEY_RETURN},
    {SDL_SCANCODE_LSHIFT, VKEY_SHIFT},
    {SDL_SCANCODE_RSHIFT, VKEY_SHIFT},
    {SDL_SCANCODE_LCTRL, VKEY_CONTROL},
    {SDL_SCANCODE_RCTRL, VKEY_CONTROL},
    {SDL_SCANCODE_LALT, VKEY_MENU},
    {SDL_SCANCODE_RALT, VKEY_MENU},
    {SDL_SCANCODE_PAUSE, VKEY_PAUSE},
    {SDL_SCANCODE_CAPSLOCK, VKEY_CAPITAL},
    {SDL_SCANCODE_ESCAPE, VKEY_ESCAPE},
    {SDL_SCANCODE_SPACE, VKEY_SPACE},
    {SDL_SCANCODE_PAGEUP, VKEY_PRIOR},
    {SDL_SCANCODE_PAGEDOWN, VKEY_NEXT},
    {SDL_SCANCODE_END, VKEY_END},
    {SDL_SCANCODE_HOME, VKEY_HOME},
    {SDL_SCANCODE_LEFT, VKEY_LEFT},
    {SDL_SCANCODE_UP, VKEY_UP},
    {SDL_SCANCODE_RIGHT, VKEY_RIGHT},
    {SDL_SCANCODE_DOWN, VKEY_DOWN},
    {SDL_SCANCODE_SELECT, VKEY_SELECT},
    {SDL_SCANCODE_EXECUTE, VKEY_EXECUTE},
    {SDL_SCANCODE_PRINTSCREEN, VKEY_SNAPSHOT},
    {SDL_SCANCODE_INSERT, VKEY_INSERT},
    {SDL_SCANCODE_DELETE, VKEY_DELETE},
    {SDL_SCANCODE_HELP, VKEY_HELP},
    {SDL_SCANCODE_LGUI, VKEY_LWIN},
    {SDL_SCANCODE_RGUI, VKEY_RWIN},
    {SDL_SCANCODE_APPLICATION, VKEY_APPS},
    {SDL_SCANCODE_KP_MULTIPLY, VKEY_MULTIPLY},
    {SDL_SCANCODE_KP_PLUS, VKEY_ADD},
    {SDL_SCANCODE_KP_MINUS, VKEY_SUBTRACT},
    {SDL_SCANCODE_KP_DIVIDE, VKEY_DIVIDE},
    {SDL_SCANCODE_NUMLOCKCLEAR, VKEY_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, VKEY_SCROLL},
    // Punctuation by its place on a US board, as the Windows codes name it.
    {SDL_SCANCODE_SEMICOLON, VKEY_OEM_1},
    {SDL_SCANCODE_EQUALS, VKEY_OEM_PLUS},
    {SDL_SCANCODE_COMMA, VKEY_OEM_COMMA},
    {SDL_SCANCODE_MINUS, VKEY_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, VKEY_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VKEY_OEM_2},
    {SDL_SCANCODE_GRAVE, VKEY_OEM_3},
    {SDL_SCANCODE_LEFTBRACKET, VKEY_OEM_4},
    {SDL_SCANCODE_BACKSLASH, VKEY_OEM_5},
    {SDL_SCANCODE_RIGHTBRACKET, VKEY_OEM_6},
    {SDL_SCANCODE_APOSTROPHE, VKEY_OEM_7},
    {SDL_SCANCODE_NONUSBACKSLASH, VKEY_OEM_102},
};

// Numeric pad 0..9 and the decimal point: with Num Lock off they are cursor keys.
struct PadKey
{
    SDL_Scancode nScancode;
    unsigned int nWithNumLock;
    unsigned int nWithoutNumLock;
};

// The pad's Enter and arithmetic keys stand in kKeys instead, because Num Lock does not change
// them.
const PadKey kPadKeys[] = {
    {SDL_SCANCODE_KP_0, VKEY_NUMPAD0 + 0, VKEY_INSERT}, {SDL_SCANCODE_KP_1, VKEY_NUMPAD0 + 1, VKEY_END},
    {SDL_SCANCODE_KP_2, VKEY_NUMPAD0 + 2, VKEY_DOWN},   {SDL_SCANCODE_KP_3, VKEY_NUMPAD0 + 3, VKEY_NEXT},
    {SDL_SCANCODE_KP_4, VKEY_NUMPAD0 + 4, VKEY_LEFT},   {SDL_SCANCODE_KP_5, VKEY_NUMPAD0 + 5, VKEY_CLEAR},
    {SDL_SCANCODE_KP_6, VKEY_NUMPAD0 + 6, VKEY_RIGHT},  {SDL_SCANCODE_KP_7, VKEY_NUMPAD0 + 7, VKEY_HOME},
    {SDL_SCANCODE_KP_8, VKEY_NUMPAD0 + 8, VKEY_UP},     {SDL_SCANCODE_KP_9, VKEY_NUMPAD0 + 9, VKEY_PRIOR},
    {SDL_SCANCODE_KP_PERIOD, VKEY_DECIMAL, VKEY_DELETE},
};
}

unsigned int Platform_SdlKeyToVirtualKey(int nScancode, int nKeycode, int bNumLock)
{
    // SDL gives letter keys lower-case keycodes. On a French layout the key at Q's place has
    // keycode 'a', so it gives VKEY_A + 0 whatever its scancode.
    if (nKeycode >= 'a' && nKeycode <= 'z')
        return static_cast<unsigned int>(nKeycode - 'a') + VKEY_A;
    if (nScancode >= SDL_SCANCODE_A && nScancode <= SDL_SCANCODE_Z)
    {
        // A layout that puts a Latin letter here has been handled above; a
        // non-Latin layout (Thai) keeps the letter of the key's place.
        const int bLatinKeycode = nKeycode > 0 && nKeycode < 0x80;
        // Keycode 0 and those from 0x80 up land here: a Thai letter on SDL_SCANCODE_C gives VKEY_A
        // + 2. Other ASCII keycodes go on; neither table lists a letter's place, so they reach the
        // last letter check.
        if (!bLatinKeycode)
            return static_cast<unsigned int>(nScancode - SDL_SCANCODE_A) + VKEY_A;
    }
    // The digit row: 1..9 then 0 in SDL's order.
    if (nScancode >= SDL_SCANCODE_1 && nScancode <= SDL_SCANCODE_9)
        return static_cast<unsigned int>(nScancode - SDL_SCANCODE_1) + VKEY_0 + 1;
    // SDL numbers 0 after 9, so the range above cannot take it in.
    if (nScancode == SDL_SCANCODE_0)
        return VKEY_0;
    if (nScancode >= SDL_SCANCODE_F1 && nScancode <= SDL_SCANCODE_F12)
        return static_cast<unsigned int>(nScancode - SDL_SCANCODE_F1) + VKEY_F1;
    // SDL's codes for F13 to F24 do not follow on from F12, hence a second range: F13 gives
    // VKEY_F1 + 12 and F24 gives VKEY_F1 + 23.
    if (nScancode >= SDL_SCANCODE_F13 && nScancode <= SDL_SCANCODE_F24)
        return static_cast<unsigned int>(nScancode - SDL_SCANCODE_F13) + VKEY_F1 + 12;
    for (const PadKey& k : kPadKeys)
    {
        if (k.nScancode == nScancode)
            return bNumLock ? k.nWithNumLock : k.nWithoutNumLock;
    }
    for (const KeyByPlace& k : kKeys)
    {
        if (k.nScancode == nScancode)
            return k.nVirtKey;
    }
    // A letter key that a Latin layout moved elsewhere (a punctuation keycode on a letter's place).
    if (nScancode >= SDL_SCANCODE_A && nScancode <= SDL_SCANCODE_Z)
        return static_cast<unsigned int>(nScancode - SDL_SCANCODE_A) + VKEY_A;
    return 0;
}

int Platform_ControlCharForKey(unsigned int nVirtKey)
{
    // Each result is the letter's position in the alphabet: V is the 22nd, so 22. The labels rely
    // on letter key codes being equal to upper-case ASCII.
    switch (nVirtKey)
    {
    case 'A':
        return 1;
    case 'C':
        return 3;
    case 'V':
        return 22;
    case 'X':
        return 24;
    default:
        return 0;
    }
}
