/*
 * Keeps the process's single sound output and the list of live sounds. InitSound creates the
 * manager and opens the device, CreateSegmentFromFile turns files into playable segments, and
 * ShutdownSound unloads the registered sounds before the manager goes. The manager can exist while
 * the initialised flag is 0, namely after the device failed to open. The globals have no lock, so
 * calls from several threads need their own order.
 */
#include "engine/audio/AudioManager.h"

#include "engine/core/Array.h"
#include "engine/audio/AudioSegment.h"
#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "engine/audio/Sound.h"
#include "engine/core/StreamValues.h"
#include "platform/Audio.h"

#include <vector>

namespace
{
AudioManager* g_pAudioManager = nullptr;
int g_bAudioInitialised = 0;

// Far above any sound of the game; a larger file is refused, not read.
const unsigned int MAX_SOUND_FILE_SIZE = 256u * 1024u * 1024u;

// Built on first use, so a Sound constructed during static start-up finds it.
Array<Sound*>& Registry()
{
    static Array<Sound*> registry;
    return registry;
}
}

AudioManager::AudioManager() : m_bDeviceOpen(0) {}

AudioManager::~AudioManager()
{
    if (m_bDeviceOpen)
        Audio_Close();
}

int AudioManager::Initialize()
{
    // A failed open leaves the flag at 0, so a later call tries again; an open device is not
    // opened twice.
    if (!m_bDeviceOpen)
        m_bDeviceOpen = Audio_Open();
    return m_bDeviceOpen;
}

AudioSegment* AudioManager::CreateSegmentFromFile(const String& strPath, int bMidi)
{
    // Read through a block, so that the size is checked before the file is taken in whole.
    FileReader reader;
    if (!reader.Open(strPath, 0x100000))
    {
        Log("Error : Can't open file in Sound::Load:" + strPath);
        return nullptr;
    }
    const unsigned int nSize = reader.GetSize();
    // Checked before the vector is sized, so a wrong length cannot ask for a huge block of memory.
    if (nSize == 0 || nSize > MAX_SOUND_FILE_SIZE)
    {
        Log("Error : Invalid sound file size in Sound::Load:" + strPath);
        return nullptr;
    }
    std::vector<unsigned char> data(nSize);
    if (!ReadBytes(reader, data.data(), nSize))
    {
        Log("Error : Can't read file in Sound::Load:" + strPath);
        return nullptr;
    }
    reader.Close();
    AudioClip* pClip = Audio_LoadClip(data.data(), data.size(), bMidi);
    if (!pClip)
    {
        Log("Error : Can't load sound in Sound::Load:" + strPath + " (" + Audio_GetError() + ")");
        return nullptr;
    }
    // The new segment belongs to the caller, and deleting it frees the clip.
    return new AudioSegment(pClip);
}

int InitSound(WindowHandle)
{
    if (g_bAudioInitialised)
        return 0;
    // A manager left by an earlier failed start is used again, not leaked.
    if (!g_pAudioManager)
        g_pAudioManager = new AudioManager;
    if (!g_pAudioManager->Initialize())
    {
        Log(String("Error : No audio device, the game runs without sound (") + Audio_GetError() + ")");
        // The manager stays in place, so GetAudioManager is not null although this returns 0.
        return 0;
    }
    g_bAudioInitialised = 1;
    return 1;
}

int ShutdownSound()
{
    if (!g_pAudioManager)
        return 0;
    const int bWasOn = g_bAudioInitialised;
    Array<Sound*>& registry = Registry();
    while (registry.GetCount() > 0)
    {
        Sound* pSound = registry[registry.GetCount() - 1];
        // Taken out before Unload, so the count falls on each pass and the loop ends.
        registry.RemoveAt(registry.GetCount() - 1);
        pSound->Unload();
    }
    // Last, because the destructor closes the device, which the sounds may still need while they
    // unload.
    delete g_pAudioManager;
    g_pAudioManager = nullptr;
    g_bAudioInitialised = 0;
    return bWasOn;
}

AudioManager* GetAudioManager()
{
    return g_pAudioManager;
}

int IsAudioInitialised()
{
    return g_bAudioInitialised;
}

void RegisterSound(Sound* pSound)
{
    Registry().PushBack(pSound);
}

void UnregisterSound(Sound* pSound)
{
    Array<Sound*>& registry = Registry();
    // Runs backwards because RemoveAt moves later entries down; duplicates all go, and a sound
    // that ShutdownSound already took out is simply not found.
    for (int i = registry.GetCount() - 1; i >= 0; --i)
    {
        if (registry[i] == pSound)
            registry.RemoveAt(i);
    }
}

int GetRegisteredSoundCount()
{
    return Registry().GetCount();
}
