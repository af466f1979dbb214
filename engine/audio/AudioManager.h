#pragma once

#include "engine/core/String.h"
#include "platform/Display.h"

class AudioSegment;
class Sound;

// The process's sound output. Created by InitSound; while it exists sounds can
// be loaded, also when no audio device could be opened (then nothing plays).
class AudioManager
{
public:
    AudioManager();
    ~AudioManager();

    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // Opens the audio device; 0 when there is none.
    int Initialize();
    int IsDeviceOpen() const { return m_bDeviceOpen; }

    // Reads a whole sound file (WAV; bMidi: a MIDI piece for the music
    // stream). Null after an "Error : " log line when it cannot be used.
    AudioSegment* CreateSegmentFromFile(const String& strPath, int bMidi);

private:
    int m_bDeviceOpen;
};

// 0 when sound is already on or no audio device exists (the game runs on
// silently). The window is not needed by the audio layer.
int InitSound(WindowHandle hWnd);
// Unloads every registered sound (last first) and ends sound output; 0 when
// sound was not on. Also frees what a failed InitSound left.
int ShutdownSound();

// Null before InitSound and after ShutdownSound.
AudioManager* GetAudioManager();
// 1 between a successful InitSound and ShutdownSound.
int IsAudioInitialised();

// Every Sound enters the registry when constructed and leaves it when destroyed.
void RegisterSound(Sound* pSound);
void UnregisterSound(Sound* pSound);
int GetRegisteredSoundCount();
