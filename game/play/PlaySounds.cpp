/*
 * Limits how often each sound effect plays: the caller resets the timers, advances them by elapsed
 * time, and a play request is tested against its effect's interval.
 */
#include "game/play/PlaySounds.h"

#include "engine/audio/Sound.h"
#include "game/ShareDataEx.h"

static_assert(PLAY_SOUND_COUNT == ShareDataEx::SOUND_COUNT, "one interval per effect");

const float SoundMinIntervals[PLAY_SOUND_COUNT] = {
    0.33f, 0.44f, 0.46f, 0.48f, 0.63f, 0.16f, 0.96f, 0.78f, 1.12f, // 0-8
    1.0f,  0.8f,  0.33f, 2.29f, 2.29f, 1.63f, 2.29f, 1.73f, 0.8f,  // 9-17
    0.16f, 0.5f,  2.3f,  1.6f,  1.74f, 2.3f,  2.3f,  1.74f, 1.74f, // 18-26
    1.19f, 1.74f, 1.74f, 2.3f,  2.3f,  0.63f,                      // 27-32
};

void ResetSoundTimers(float* pTimers)
{
    for (int i = 0; i < PLAY_SOUND_COUNT; ++i)
        pTimers[i] = SOUND_TIMER_START;
}

void AdvanceSoundTimers(float* pTimers, float fElapsedTime)
{
    for (int i = 0; i < PLAY_SOUND_COUNT; ++i)
        pTimers[i] += fElapsedTime;
}

int PlayTimedSound(float* pTimers, int nId, int bSoundOn, Sound* pSounds)
{
    // Checked first, because nId indexes both the timers and the intervals.
    if (!bSoundOn || nId < 0 || nId >= PLAY_SOUND_COUNT)
        return 0;
    if (!(pTimers[nId] > SoundMinIntervals[nId]))
        return 0;
    // Restarts even when pSounds is null, so timing and result do not depend on having sounds to
    // play.
    pTimers[nId] = 0.0f;
    if (pSounds)
        pSounds[nId].Play(0);
    return 1;
}
