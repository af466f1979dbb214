#pragma once

// Every mask of the game's protected values, in one place. Saved files depend
// on them: a file written with other masks reads as damaged, so never change them.

// Protected pair (achievement counters, tutorial flags):
// value word = value ^ A, check word = value word ^ B, read mask C = A ^ B.
constexpr unsigned int PAIR_VALUE_MASK = 0x6D2B79F5u;
constexpr unsigned int PAIR_CHECK_MASK = 0x1B873593u;
constexpr unsigned int PAIR_READ_MASK = PAIR_VALUE_MASK ^ PAIR_CHECK_MASK;

// The board's stage score: the same construction with its own masks.
constexpr unsigned int SCORE_VALUE_MASK = 0x3C6EF372u;
constexpr unsigned int SCORE_CHECK_MASK = 0x9E3779B9u;
constexpr unsigned int SCORE_READ_MASK = SCORE_VALUE_MASK ^ SCORE_CHECK_MASK;

// The game-progress record: value words are value ^ V, mirror words are
// value word ^ M, and K masks the words of the check sum and the sum itself.
constexpr unsigned int PROGRESS_VALUE_MASK = 0x5BD1E995u;
constexpr unsigned int PROGRESS_MIRROR_MASK = 0x85EBCA6Bu;
constexpr unsigned int PROGRESS_CHECK_MASK = 0xC2B2AE35u;
