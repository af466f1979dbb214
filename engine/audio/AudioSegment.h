#pragma once

struct AudioClip;

// One loaded sound file in the audio layer: an effect with its own mixer
// channel, or a music piece on the music stream. Owns its clip.
class AudioSegment
{
public:
    explicit AudioSegment(AudioClip* pClip);
    virtual ~AudioSegment();

    AudioSegment(const AudioSegment&) = delete;
    AudioSegment& operator=(const AudioSegment&) = delete;

    // 1 when the sound started; a music piece replaces the piece playing.
    virtual int Play(int bLoop);
    void Stop();
    // 1 only while this sound is actually sounding.
    int IsPlaying() const;

private:
    AudioClip* m_pClip;
};
