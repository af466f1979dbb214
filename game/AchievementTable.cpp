/*
 * Holds the name and threshold of each achievement in one constant table and looks them up by
 * index. Both lookups check the index first, so one outside the table yields 0 or an empty string
 * instead of a read past its ends.
 */
#include "game/AchievementTable.h"

namespace
{
// Entries are found by position alone, so their order must follow AchievementIndex: index 11,
// ACHIEVEMENT_PERFECT_2, finds the entry with threshold 2.
struct AchievementEntry
{
    const char* pszName;
    int nThreshold;
};

// Shown to the player exactly as they stand, spelling included.
const AchievementEntry kAchievements[ACHIEVEMENT_COUNT] = {
    {"100 Combos", 100},
    {"300 Combos", 300},
    {"500 Combos", 500},
    {"700 Combos", 700},
    {"1,000 Vuzizidu", 1000},
    {"10,000 Vuzizidu", 10000},
    {"100,000 Vuzizidu", 100000},
    {"1 Million Vuzizidu", 1000000},
    {"1 Perfect In 1 Game\r\n( Classic Mode Only )", 1},
    {"3 Perfects In 1 Game\r\n( Classic Mode Only )", 3},
    {"4 Perfects In 1 Game\r\n( Classic Mode Only )", 4},
    {"2 Perfect In 1 Game\r\n( Classic Mode Only )", 2},
    {"5 Perfects In 1 Game\r\n", 5},
    {"All Upgrade Classic Mode", 1},
    {"All Upgrade Relax Mode", 1},
    {"Cannot Get Anything", 1},
    {"Perfect On Color1 Upgraded\r\n( Classic Mode Only )", 1},
    {"Perfect On Color2 Upgraded\r\n( Classics Mode Only )", 1},
    {"Perfect On Color3 Upgraded\r\n( Classics Mode Only )", 1},
    {"Perfect On Color4 Upgraded\r\n( Classics Mode Only )", 1},
    {"Score More than 1 Million In 1 Game\r\n( Classic Mode Only )", 1000000},
    {"Score More than 5 Million In 1 Game\r\n( Classic Mode Only )", 5000000},
    {"Summary Score More than 30 Millions\r\n( Classic Mode Only )", 30000000},
    {"Summary Score More than 100 Millions", 100000000},
};

int IsIndex(int nIndex) { return nIndex >= 0 && nIndex < ACHIEVEMENT_COUNT ? 1 : 0; }
}

int GetAchievementThreshold(int nIndex) { return IsIndex(nIndex) ? kAchievements[nIndex].nThreshold : 0; }

// The pointer refers to a string literal, so it stays valid for the whole run and must not be
// freed.
const char* GetAchievementName(int nIndex) { return IsIndex(nIndex) ? kAchievements[nIndex].pszName : ""; }
