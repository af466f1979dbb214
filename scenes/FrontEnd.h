#pragma once

class GameShareData;
class InputState;
class Scene;
class Vector2;

// What every front-end scene shares: the game's shared data, its music and
// effects (played only while the sound option is on); each visit is logged
// with LogSceneEntered and LogSceneLeft (engine/frame/Scene.h).

// The scene's shared data as the game's own; null outside the game.
GameShareData* GetGameShareData(const Scene* pScene);

// Music piece nPiece (0..4) over and over, while sound is on.
void PlayFrontEndMusic(GameShareData* pData, int nPiece);
// All five pieces: exactly one piece plays at a time.
void StopFrontEndMusic(GameShareData* pData);
// Effect nSoundId once, while sound is on.
void PlayFrontEndEffect(GameShareData* pData, int nSoundId);

// The cursor at each of the frame's pointer move, left press and left
// release, in that order; the events are used up here. Null input moves nothing.
void FollowPointer(InputState* pInput, Vector2* pCursor);

// The effects of the menus: the pointer entering a control, and a click.
const int SOUND_ID_HOVER = 0;
const int SOUND_ID_CLICK = 1;
