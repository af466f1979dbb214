#pragma once

// The names under which the scene factory registers the game's scenes; a
// scene asks for another by writing one of them into its m_strNextScene.
inline constexpr char SCENE_NAME_STD_GAMEPLAY[] = "STD_GAMEPLAY";
inline constexpr char SCENE_NAME_PLAY[] = "SCENE_PLAY_ZELVORA";
inline constexpr char SCENE_NAME_SHOW_RESULT[] = "SCENE_SHOW_RESULT";
inline constexpr char SCENE_NAME_LOAD_REPLAY[] = "SCENE_LOAD_REPLAY";
inline constexpr char SCENE_NAME_HALL_OF_FAME[] = "SCENE_HALL_OF_FAME";
inline constexpr char SCENE_NAME_PLAY_SCREENSAVER[] = "SCENE_PLAY_ZELVORA_SCREENSAVER";
inline constexpr char SCENE_NAME_PLAY_REPLAY[] = "SCENE_PLAY_ZELVORA_REPLAY";
inline constexpr char SCENE_NAME_PLAY_REPLAY_ANY_FILE[] = "SCENE_PLAY_ZELVORA_REPLAYANYFILE";
inline constexpr char SCENE_NAME_SELECT_PROFILE[] = "SCENE_SELECT_PROFILE";
inline constexpr char SCENE_NAME_UPGRADE_OPTION[] = "SCENE_UPGRADEOPTION";
inline constexpr char SCENE_NAME_CREDIT[] = "SCENE_CREDIT";
inline constexpr char SCENE_NAME_LOAD[] = "SCENE_LOAD";
inline constexpr char SCENE_NAME_MAIN_MENU[] = "SCENE_MAIN_MENU";
inline constexpr char SCENE_NAME_OPTION[] = "SCENE_OPTION";
inline constexpr char SCENE_NAME_TITLE[] = "SCENE_TITLE";
inline constexpr char SCENE_NAME_HIGH_SCORE[] = "SCENE_HIGH_SCORE";
// No scene bears it: the front end ends the game by asking for it.
inline constexpr char SCENE_NAME_EXIT[] = "Exit";
