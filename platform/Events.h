#pragma once

// What the game's window receives, in the terms of its input handlers.
enum PlatformEventType
{
    PLATFORM_EVENT_NONE = 0,
    PLATFORM_EVENT_QUIT,         // window closed, or SIGINT / SIGTERM
    PLATFORM_EVENT_KEY_DOWN,     // nKey: virtual key (repeats included)
    PLATFORM_EVENT_KEY_UP,       // nKey: virtual key
    PLATFORM_EVENT_CHAR,         // nValue: TIS-620 byte, or Ctrl code 1, 3, 22, 24
    PLATFORM_EVENT_MOUSE_MOVE,   // nX, nY, nFlags
    PLATFORM_EVENT_LBUTTON_DOWN, // every press, double clicks included
    PLATFORM_EVENT_LBUTTON_UP,
    PLATFORM_EVENT_RBUTTON_DOWN,
    PLATFORM_EVENT_RBUTTON_UP,
    PLATFORM_EVENT_FOCUS,  // nValue: 1 gained, 0 lost
    PLATFORM_EVENT_ACTIVE, // nValue: 0 minimised or hidden, 1 shown again
    PLATFORM_EVENT_PAINT   // the window needs its picture again
};

// Mouse flags as the handlers receive them (button and modifier state).
enum PlatformMouseFlag
{
    MOUSE_FLAG_LBUTTON = 0x01,
    MOUSE_FLAG_RBUTTON = 0x02,
    MOUSE_FLAG_SHIFT = 0x04,
    MOUSE_FLAG_CONTROL = 0x08,
    MOUSE_FLAG_MBUTTON = 0x10
};

// Mouse positions: in the double-size window they are window pixels
// (0..2w-1, the frame halves them); otherwise picture pixels (0..w-1).
struct PlatformEvent
{
    int nType;
    unsigned int nKey;
    int nX;
    int nY;
    unsigned int nFlags;
    int nValue;
};

// Takes the oldest pending event without waiting; 0 when there is none.
int Platform_PeekEvent(PlatformEvent* pEvent);
// Waits up to nTimeoutMs for an event; 0 when none came.
int Platform_WaitEvent(PlatformEvent* pEvent, int nTimeoutMs);
// Moves the system's pending events into the game's queue (Present calls it).
void Platform_PumpEvents();
// Drops everything queued (the window closes).
void Platform_ClearEvents();
