#pragma once

#include <cstddef>

// Sound output over SDL2_mixer. A clip is one loaded sound: an effect owns a
// mixer channel of its own, so stopping or asking about it never touches
// another sound; a music piece (MIDI) plays on the mixer's one music stream
// and replaces the piece playing there. Without an open device clips can
// still be loaded (the bytes are checked), and every play, stop and query is
// a harmless no-op.
struct AudioClip;

// Opens the audio device; 1 when it is open (also when it already was).
// A failure leaves nothing initialised behind.
int Audio_Open();
// Stops everything and closes the device; clips still loaded become silent.
void Audio_Close();
int Audio_IsOpen();

// The bytes are copied. bMusic selects the music stream (MIDI files).
// Null when the bytes are no sound the mixer can play; Audio_GetError says why.
AudioClip* Audio_LoadClip(const void* pData, size_t nSize, int bMusic);
void Audio_FreeClip(AudioClip* pClip);

// Starts the clip from its beginning; 1 when it started.
int Audio_PlayClip(AudioClip* pClip, int bLoop);
void Audio_StopClip(AudioClip* pClip);
// 1 only while this very clip is sounding; any error counts as not playing.
int Audio_IsClipPlaying(const AudioClip* pClip);

// The bytes the loaded clips hold (the mixer's decoded samples and any file
// bytes kept), for the memory report.
size_t Audio_GetLoadedBytes();

// The last error of the audio layer, never null.
const char* Audio_GetError();
