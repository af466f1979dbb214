#include "engine/GameHooks.h"
#include "engine/GameMain.h"

int main() { return RunGame(GetGameHooks()); }
