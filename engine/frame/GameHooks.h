#pragma once

class Application;

// Supplied by the game as free functions.
const char* GetGameTitle();
Application* CreateApplication();
void DestroyApplication(Application* pApp);
int GetScreenWidth();
int GetScreenHeight();

// The same hooks as the engine's main function takes them: the game's main
// names them, so the engine itself never depends on the game's library.
struct GameHooks
{
    const char* (*pGetGameTitle)();
    Application* (*pCreateApplication)();
    void (*pDestroyApplication)(Application*);
    int (*pGetScreenWidth)();
    int (*pGetScreenHeight)();
};

inline GameHooks GetGameHooks()
{
    return GameHooks{GetGameTitle, CreateApplication, DestroyApplication, GetScreenWidth, GetScreenHeight};
}
