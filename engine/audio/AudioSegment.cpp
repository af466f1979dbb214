/*
 * Owns one AudioClip, freed in the destructor, and passes playing, stopping and the playing query
 * to the platform's audio layer.
 */
#include "engine/audio/AudioSegment.h"

#include "platform/Audio.h"

AudioSegment::AudioSegment(AudioClip* pClip) : m_pClip(pClip) {}

AudioSegment::~AudioSegment()
{
    Audio_FreeClip(m_pClip);
}

int AudioSegment::Play(int bLoop)
{
    return Audio_PlayClip(m_pClip, bLoop);
}

void AudioSegment::Stop()
{
    Audio_StopClip(m_pClip);
}

int AudioSegment::IsPlaying() const
{
    return Audio_IsClipPlaying(m_pClip);
}
