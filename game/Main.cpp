// The game's entry point: the engine runs the game through the five hooks
// that game/GameApp.cpp supplies.
#include "engine/frame/GameHooks.h"
#include "engine/frame/GameMain.h"

int main() { return RunGame(GetGameHooks()); }
