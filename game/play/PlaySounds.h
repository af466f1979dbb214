#pragma once

class Sound;

// The play scene's timed sounds: each effect plays again only after its own
// minimum interval, so that a cue met on many frames in a row (a landing, a
// combo step, a clock window) sounds once.
enum
{
    PLAY_SOUND_COUNT = 33
};

// Seconds between two plays of each effect, by sound id.
extern const float SoundMinIntervals[PLAY_SOUND_COUNT];

// A fresh scene's timers: long past every interval, so any first cue plays.
const float SOUND_TIMER_START = 20.0f;

// The timers are the play scene's own (one float per sound id); the clock
// that advances them is the caller's.
void ResetSoundTimers(float* pTimers);
void AdvanceSoundTimers(float* pTimers, float fElapsedTime);

// With sound on and the effect's timer strictly past its interval: the timer
// restarts at 0 and effect nId of pSounds (when there are any) plays once;
// returns 1. Otherwise nothing changes and 0 is returned, as for an id
// outside 0..PLAY_SOUND_COUNT-1.
int PlayTimedSound(float* pTimers, int nId, int bSoundOn, Sound* pSounds);

// What plays the play scene's timed sounds for the objects it owns (the
// angel eggs): the play scene, whose PlaySound applies the intervals above
// and always returns 1.
class PlaySoundHost
{
public:
    virtual ~PlaySoundHost() {}
    virtual int PlaySound(int nId) = 0;
};
