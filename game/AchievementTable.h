#pragma once

// The 24 achievements a player can reach: their names, as the hall of fame
// and the play scene's pop-ups show them, and the counter each must reach.
enum
{
    ACHIEVEMENT_COUNT = 24
};

// The achievements by index. The table order is not the threshold order:
// the Perfect achievements 8 to 11 need 1, 3, 4 and 2 Perfects.
enum AchievementIndex
{
    ACHIEVEMENT_COMBO_100 = 0,
    ACHIEVEMENT_COMBO_300 = 1,
    ACHIEVEMENT_COMBO_500 = 2,
    ACHIEVEMENT_COMBO_700 = 3,
    ACHIEVEMENT_EGGS_1000 = 4,
    ACHIEVEMENT_EGGS_10000 = 5,
    ACHIEVEMENT_EGGS_100000 = 6,
    ACHIEVEMENT_EGGS_1000000 = 7,
    ACHIEVEMENT_PERFECT_1 = 8,
    ACHIEVEMENT_PERFECT_3 = 9,
    ACHIEVEMENT_PERFECT_4 = 10,
    ACHIEVEMENT_PERFECT_2 = 11,
    ACHIEVEMENT_PERFECT_5 = 12,
    ACHIEVEMENT_ALL_UPGRADES_CLASSIC = 13,
    ACHIEVEMENT_ALL_UPGRADES_RELAX = 14,
    ACHIEVEMENT_NO_MOVE = 15,
    ACHIEVEMENT_PERFECT_COLOUR_0 = 16,
    ACHIEVEMENT_PERFECT_COLOUR_1 = 17,
    ACHIEVEMENT_PERFECT_COLOUR_2 = 18,
    ACHIEVEMENT_PERFECT_COLOUR_3 = 19,
    ACHIEVEMENT_STAGE_SCORE_1M = 20,
    ACHIEVEMENT_STAGE_SCORE_5M = 21,
    ACHIEVEMENT_SUMMARY_30M = 22,
    ACHIEVEMENT_SUMMARY_100M = 23
};

// The longest name the names table holds, without its terminator.
const int ACHIEVEMENT_NAME_MAX = 255;

// The counter at or above which the achievement is reached; 0 for an index
// outside 0..23.
int GetAchievementThreshold(int nIndex);

// The achievement's name (lines separated by "\r\n"); "" for an index
// outside 0..23.
const char* GetAchievementName(int nIndex);
