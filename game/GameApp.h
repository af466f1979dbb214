#pragma once

#include "engine/frame/Application.h"

class GameShareData;

// The game's application: creates the game's shared data with the GUI
// framework's resources, registers every scene of the game by name (the
// scene factory), starts on the loading screen, and creates the input
// devices and the game's sounds.
class GameApp : public Application
{
public:
    GameApp();
    ~GameApp() override;

    // 1 when the shared data exists afterwards.
    int CreateShareData() override;
    int CreateScenes(int) override;
    int InitDevices(int) override;

    // The effect file of a sound id (0..32) and the file of a music piece
    // (0..4); null outside the range. Id 32 names the same file as id 4.
    static const char* GetSoundFile(int nSoundId);
    static const char* GetMusicFile(int nPiece);

    // Null before CreateShareData.
    GameShareData* GetGameShareData() const;
};
