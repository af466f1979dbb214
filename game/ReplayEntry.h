#pragma once

#include "engine/core/String.h"
#include "game/GameProgress.h"
#include "game/StageRecords.h"

// One saved replay of the "Replay" folder: its path as listed and the two
// records it begins with, with what its stage earned.
struct ReplayEntry
{
    // "Replay\" + the file name as the folder listing gives it.
    String m_strPath;
    // Indexed by StageRecord.
    GameProgress m_aRecords[STAGE_RECORD_COUNT];
};
