#pragma once

#include "engine/core/Array.h"
#include "engine/frame/KeyMap.h"
#include "engine/frame/ShareData.h"
#include "engine/audio/Sound.h"
#include "engine/core/String.h"
#include "platform/Display.h"

class InputDevices;

// The game's part of the shared data: the player, the mode, the input devices
// and the game's sounds. Construction reads the sound setting ("Sound.dat")
// and the last player ("profile\nplay.dat"); destruction writes the player back.
class ShareDataEx : public ShareData
{
public:
    // The effects, indexed by sound id, and the music pieces; the game's
    // application loads them from their files.
    static constexpr int SOUND_COUNT = 33;
    static constexpr int MUSIC_COUNT = 5;
    static constexpr int KEY_MAP_COUNT = 2;

    ShareDataEx();
    ~ShareDataEx() override;

    // "profile\" + the player's name; empty with no player. A name that is
    // not a player's name (IsPlayerName) counts as no player (logged), so
    // that no path is ever built from it.
    String GetProfilePath() const;
    // 1 when the current player's name is a player's name and its folder
    // exists: only then may a game be played and saved.
    int HasPlayerFolder() const;
    // 1 when "profile\nplay.dat" gave the player. 0 when it does not open,
    // or when it is damaged, too long for a name or names no player (all
    // logged): the name then stays as it was.
    int LoadLastPlayer();
    // Writes the current name to "profile\nplay.dat" (never creating
    // "profile"); 1 when the file was written, 0 otherwise.
    int SaveLastPlayer();

    // The summary score after the last stage end or game over.
    int m_nLastSummaryScore;
    // A GameMode.
    int m_nGameMode;
    // 1 while the high-score screen may take a new entry.
    int m_bHighScoreEntry;
    // Empty when there is no player.
    String m_strPlayerName;
    // Owned; made by the game's application when it starts its devices.
    InputDevices* m_pInputDevices;
    WindowHandle m_hWnd;
    KeyMap m_aKeyMaps[KEY_MAP_COUNT];
    // The device numbers key map 0 uses.
    Array<int> m_aDeviceNumbers;
    // Declared before the music so that the music goes first at destruction.
    Sound m_aSounds[SOUND_COUNT];
    Sound m_aMusic[MUSIC_COUNT];

private:
    void ReadSoundSetting();
};
