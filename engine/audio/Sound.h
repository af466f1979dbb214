#pragma once

#include "engine/core/String.h"

class AudioSegment;

// One sound effect or music piece. Playing, stopping and asking act on this
// sound alone; without sound output they do nothing. Whether sound is on is
// the caller's test (the sound option).
class Sound
{
public:
    Sound();
    ~Sound();

    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // A path ending in "mid" or "rmi" (any case) is a MIDI piece. 1 when loaded.
    int Load(const String& strPath);
    // Once, or over and over with bLoop; 1 when it started.
    int Play(int bLoop);
    void Stop();
    int Unload();
    int IsPlaying() const;

    int IsLoaded() const { return m_bLoaded; }
    int IsMidi() const { return m_bMidi; }

private:
    int m_bLoaded;
    AudioSegment* m_pSegment;
    int m_bMidi;
};
