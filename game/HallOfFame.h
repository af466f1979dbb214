#pragma once

#include "engine/core/InputStream.h"
#include "engine/core/OutputStream.h"
#include "engine/core/String.h"
#include "game/AchievementTable.h"

class GameShareData;

// A player's achievement counters: one protected pair (value word and check
// word) per achievement, so that a counter edited in memory or in "HOF.dat"
// reads as 0 instead of the edited number. The same body is embedded in every
// saved stage as the counters the stage began with.
class HallOfFame
{
public:
    enum
    {
        // The stored body: filler, the 24 value words, filler, the 24 check
        // words, filler.
        BODY_BYTES = 2592,
        VALUES_OFFSET = 400,
        CHECKS_OFFSET = 1296
    };

    // Every counter the protected form of 0.
    HallOfFame();
    virtual ~HallOfFame();

    // The plain counter. A damaged entry is reset to 0 and reads 0; an index
    // outside 0..23 reads 0.
    int GetValue(int nIndex);
    // Stores the counter in protected form; 0 for an index outside 0..23.
    int SetValue(int nValue, int nIndex);
    // The counter is at or above the achievement's threshold (signed).
    int IsAchieved(int nIndex);
    // Reads every entry once, which resets the damaged ones.
    void ValidateAll();

    // The 2,592-byte body, filler as zeros. Returns 1.
    int Write(OutputStream& out) const;
    // The body in the same layout, then every damaged entry reset. A stream
    // that ends inside the body leaves every counter 0, logs an error and
    // returns 0.
    int Read(InputStream& in);

    // Through the packed container. 0 when the file cannot be written; the
    // old file is kept then.
    int SaveToFile(const String& strPath) const;
    // 0, the record untouched, when the file does not open; 0, every counter
    // 0, when it is too short to hold the body.
    int LoadFromFile(const String& strPath);

    // "HOF.dat" in the current player's "HOF\" folder (made when missing).
    static String GetPlayerFilePath(GameShareData& share);

    unsigned int m_nValues[ACHIEVEMENT_COUNT];
    unsigned int m_nChecks[ACHIEVEMENT_COUNT];

private:
    enum ReadResult
    {
        READ_SHORT,
        READ_VALID,
        READ_REPAIRED
    };

    void Reset();
    int CountDamaged() const;
    ReadResult ReadBody(InputStream& in);
};
