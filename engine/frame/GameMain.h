#pragma once

#include "platform/Events.h"

class Application;

// 1 while the window is neither minimised nor hidden (the loop polls), 0
// while it is (the loop waits for events).
extern int g_bActive;
// 1 while the window has the focus; without it the loop neither updates nor draws.
extern int g_bFocused;
extern Application* g_pApplication;

// The program: start-up, main loop and shut-down. Returns the exit status:
// 0 after a normal run and for a second start, 1 when the game could not start.
struct GameHooks;

int RunGame(const GameHooks& hooks);

// One window event to the application's handlers; a double-size window's
// mouse positions are halved here. Returns 0 for a quit, else 1.
int DispatchPlatformEvent(Application* pApp, const PlatformEvent& event);
