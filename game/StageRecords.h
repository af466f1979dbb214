#pragma once

#include "engine/core/InputStream.h"
#include "engine/core/String.h"
#include "game/GameProgress.h"

// A saved stage or replay ("Replay.Opt", "LastGame.Opt", "Replay\*.RP")
// begins with two progress records: the game as the stage ended and as it
// began. The stage result and the replay list read them, and what the stage
// earned, here and nowhere else.
enum StageRecord
{
    STAGE_RECORD_ENDED = 0,
    STAGE_RECORD_BEGAN = 1,
    // Only money and summary score: ended minus began, clamped.
    STAGE_RECORD_GAIN = 2,
    STAGE_RECORD_COUNT = 3
};

// 1 when both records were read (a record that fails its check reads as
// zeros but its mode); 0 when the stream ends inside them (all three reset).
int ReadStageRecords(InputStream& in, GameProgress aRecords[STAGE_RECORD_COUNT]);
// The file's head only, never the rest of it; 0 when it does not open, its
// packed stream is damaged or it is too short to hold both records (logged).
int ReadStageRecordsFromFile(const String& strPath, GameProgress aRecords[STAGE_RECORD_COUNT]);
