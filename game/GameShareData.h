#pragma once

#include "engine/core/String.h"
#include "engine/core/Vector2.h"
#include "game/GameMode.h"
#include "game/ShareDataEx.h"

// The game's one shared-data object: adds what one scene hands to the next.
class GameShareData : public ShareDataEx
{
public:
    GameShareData();
    ~GameShareData() override;

    // The player's folder for a mode (a GameMode, or MODE_DIRECTORY_HOF),
    // ending in "\": e.g. "profile\ALICE\Classic_Mode\". Any other nMode gives
    // the profile path itself. The last folder of the result is created when
    // missing (one level only: a missing parent stays missing). With no
    // player the path is relative to the working folder ("Classic_Mode\")
    // and nothing is created.
    String GetModeDirectory(int nMode);

    // The cursor each scene stores on Leave and takes on Enter.
    Vector2 m_vCursor;
    // The replay file chosen in the replay list, for the replay-any-file scene.
    String m_strReplayFile;
};
