#pragma once

// The one table from SDL keys to the game's virtual-key codes
// (platform/VirtualKeys.h). nScancode is an SDL_Scancode, nKeycode the
// SDL_Keycode the current layout gives it. Letters follow the layout (as the
// Windows key codes do) and fall back to the key's place when the layout
// gives no Latin letter; every other key goes by its place. Both Shift keys
// give VKEY_SHIFT, both Ctrl keys VKEY_CONTROL, both Alt keys VKEY_MENU; the
// numeric pad gives digits with Num Lock on and the cursor keys with it off.
// 0 for keys the game has no code for.
unsigned int Platform_SdlKeyToVirtualKey(int nScancode, int nKeycode, int bNumLock);

// The code a Ctrl+key typed on Windows that the game's edit box acts on:
// Ctrl+A 1, Ctrl+C 3, Ctrl+V 22, Ctrl+X 24; 0 for every other key.
int Platform_ControlCharForKey(unsigned int nVirtKey);
