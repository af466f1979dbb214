/*
 * Reads the two records at the head of a saved stage and derives the gain from them; the file
 * version opens the packed head and passes it to the stream version. On every failure all three
 * records are left reset.
 */
#include "game/StageRecords.h"

#include "engine/core/Log.h"
#include "engine/core/PackedFileHead.h"
#include "game/MoneyRange.h"

#include <cstdint>

int ReadStageRecords(InputStream& in, GameProgress aRecords[STAGE_RECORD_COUNT])
{
    // The gain record is never read, so apart from money and score it keeps its reset state.
    for (int i = 0; i < STAGE_RECORD_COUNT; ++i)
        aRecords[i].Reset();
    // Stored order: the ended record comes first.
    if (!aRecords[STAGE_RECORD_ENDED].Read(in) || !aRecords[STAGE_RECORD_BEGAN].Read(in))
    {
        // The first record may already be filled when the second fails.
        for (int i = 0; i < STAGE_RECORD_COUNT; ++i)
            aRecords[i].Reset();
        return 0;
    }
    const GameProgress& ended = aRecords[STAGE_RECORD_ENDED];
    const GameProgress& began = aRecords[STAGE_RECORD_BEGAN];
    GameProgress& gain = aRecords[STAGE_RECORD_GAIN];
    // Values read from a file: their difference may not fit an int.
    gain.SetMoney(ClampToMoneyRange(static_cast<int64_t>(ended.GetMoney()) - began.GetMoney()));
    gain.SetSummaryScore(ClampToMoneyRange(static_cast<int64_t>(ended.GetSummaryScore()) - began.GetSummaryScore()));
    return 1;
}

int ReadStageRecordsFromFile(const String& strPath, GameProgress aRecords[STAGE_RECORD_COUNT])
{
    PackedFileHead head;
    if (!head.Open(strPath, 2 * GameProgress::RECORD_BYTES))
    {
        // ReadStageRecords, which resets otherwise, is not reached here.
        for (int i = 0; i < STAGE_RECORD_COUNT; ++i)
            aRecords[i].Reset();
        return 0;
    }
    if (!ReadStageRecords(head, aRecords))
    {
        Log("Error : " + strPath + " is too short to hold a stage's two records");
        return 0;
    }
    return 1;
}
