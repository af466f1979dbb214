#pragma once

// The three ways to play; stored as an int in the shared data and the records.
enum GameMode
{
    GAME_MODE_CLASSIC = 0,
    GAME_MODE_RELAX = 1,
    GAME_MODE_SHORTGAME = 2
};

// Not a mode: asks GameShareData::GetModeDirectory for the player's
// hall-of-fame folder.
const int MODE_DIRECTORY_HOF = -1;
