/*
 * Tests the per-effect timers that keep a sound cue from repeating too quickly. The fixture holds
 * one timer per effect and resets them all before a test; advancing adds the frame's time to them,
 * and an accepted play returns 1 and zeroes that effect's timer. A play is accepted only while
 * sound is on, the id is in range and the timer is strictly above the effect's minimum interval.
 * Null is passed for the sounds where only the timing matters.
 */
#include "game/play/PlaySounds.h"

#include "engine/audio/Sound.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class PlaySounds : public ::testing::Test
{
protected:
    void SetUp() override { ResetSoundTimers(m_fTimers); }

    float m_fTimers[PLAY_SOUND_COUNT];
};

TEST_F(PlaySounds, EveryEffectPlaysFirstAfterTheSceneStarts)
{
    for (int nId = 0; nId < PLAY_SOUND_COUNT; ++nId)
    {
        // The reset value lies above every interval, so the first request is accepted without any
        // time having passed.
        EXPECT_EQ(1, PlayTimedSound(m_fTimers, nId, 1, nullptr)) << nId;
        EXPECT_EQ(0.0f, m_fTimers[nId]) << nId;
        EXPECT_EQ(0, PlayTimedSound(m_fTimers, nId, 1, nullptr)) << "at once again " << nId;
    }
}

TEST_F(PlaySounds, AnEffectPlaysAgainOnlyStrictlyPastItsInterval)
{
    for (int nId = 0; nId < PLAY_SOUND_COUNT; ++nId)
    {
        m_fTimers[nId] = SoundMinIntervals[nId];
        EXPECT_EQ(0, PlayTimedSound(m_fTimers, nId, 1, nullptr)) << nId;
        EXPECT_EQ(SoundMinIntervals[nId], m_fTimers[nId]) << "a refused play keeps the timer " << nId;
        // The very next float above the interval is enough, which pins the comparison as "greater
        // than" and not "greater or equal".
        m_fTimers[nId] = std::nextafter(SoundMinIntervals[nId], 100.0f);
        EXPECT_EQ(1, PlayTimedSound(m_fTimers, nId, 1, nullptr)) << nId;
    }
}

TEST_F(PlaySounds, IntervalsFollowTheEffects)
{
    // Landings (18) and door passes (5) are the quickest cues; the combo-end
    // fanfares the slowest; the angel's removal (32) matches the removal click (4).
    EXPECT_EQ(0.16f, SoundMinIntervals[5]);
    EXPECT_EQ(0.16f, SoundMinIntervals[18]);
    EXPECT_EQ(2.3f, SoundMinIntervals[20]);
    EXPECT_EQ(SoundMinIntervals[4], SoundMinIntervals[32]);
    for (int nId = 0; nId < PLAY_SOUND_COUNT; ++nId)
    {
        EXPECT_GT(SoundMinIntervals[nId], 0.0f) << nId;
        EXPECT_LT(SoundMinIntervals[nId], SOUND_TIMER_START) << nId;
    }
}

struct CueCase
{
    const char* pszName;
    int nId;
    float fStep;  // the frame's elapsed time
    int nFrames;  // frames in a row that ask for the effect
    int nPlays;
};

// At 60 frames a second 0.16 s is 9.6 frames, so landings play on frames 1, 11, 21 and so on to
// 111: 12 plays in 120 frames. With 0.1 s steps two steps are needed, giving frames 1, 3, 5, 7 and
// 9.
const CueCase kCueCases[] = {
    {"two landings 0.1 s apart", 18, 0.1f, 2, 1},
    {"landings every 0.1 s", 18, 0.1f, 10, 5},
    {"landings at 60 frames a second for 2 s", 18, 1.0f / 60.0f, 120, 12},
    {"angel removals at 60 frames a second for 2 s", 32, 1.0f / 60.0f, 120, 4},
    {"stage-clock window of 0.1 s", 6, 1.0f / 60.0f, 6, 1},
    {"combo fanfare asked for 1.5 s", 21, 0.05f, 30, 1},
    {"combo fanfare asked for 3.5 s", 21, 0.05f, 70, 3},
};

TEST_F(PlaySounds, CuesAskedForEveryFrameKeepTheirIntervals)
{
    for (const CueCase& c : kCueCases)
    {
        // Without this a case would start with the timers left by the case before it.
        ResetSoundTimers(m_fTimers);
        int nPlays = 0;
        for (int i = 0; i < c.nFrames; ++i)
        {
            // As the play scene's frame does: the timers first, then the cues.
            AdvanceSoundTimers(m_fTimers, c.fStep);
            nPlays += PlayTimedSound(m_fTimers, c.nId, 1, nullptr);
        }
        EXPECT_EQ(c.nPlays, nPlays) << c.pszName;
    }
}

TEST_F(PlaySounds, AdvancingMovesEveryTimerAlike)
{
    // The play puts timer 3 at zero while the others stay at the start value, so a timer that
    // missed the advance would show.
    PlayTimedSound(m_fTimers, 3, 1, nullptr);
    AdvanceSoundTimers(m_fTimers, 0.25f);
    for (int nId = 0; nId < PLAY_SOUND_COUNT; ++nId)
        EXPECT_EQ(nId == 3 ? 0.25f : SOUND_TIMER_START + 0.25f, m_fTimers[nId]) << nId;
}

TEST_F(PlaySounds, SoundOffPlaysNothingAndKeepsTheTimers)
{
    for (int nId = 0; nId < PLAY_SOUND_COUNT; ++nId)
    {
        EXPECT_EQ(0, PlayTimedSound(m_fTimers, nId, 0, nullptr)) << nId;
        EXPECT_EQ(SOUND_TIMER_START, m_fTimers[nId]) << nId;
    }
}

TEST_F(PlaySounds, IdsOutsideTheEffectsAreRefused)
{
    // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus is applied.
    for (const int nId : {-1, static_cast<int>(PLAY_SOUND_COUNT), 1000, -2147483647 - 1})
        EXPECT_EQ(0, PlayTimedSound(m_fTimers, nId, 1, nullptr)) << nId;
    for (int nId = 0; nId < PLAY_SOUND_COUNT; ++nId)
        EXPECT_EQ(SOUND_TIMER_START, m_fTimers[nId]) << nId;
}

TEST_F(PlaySounds, EffectsWithoutSoundDataPlaySilently)
{
    // No audio device under test and nothing loaded: the play is still counted.
    Sound aSounds[PLAY_SOUND_COUNT];
    EXPECT_EQ(1, PlayTimedSound(m_fTimers, 32, 1, aSounds));
    EXPECT_EQ(0.0f, m_fTimers[32]);
    EXPECT_EQ(0, aSounds[32].IsPlaying());
}
}
