/*
 * Wraps one AudioSegment, which Load creates through the audio manager and Unload deletes. Play,
 * Stop and IsPlaying pass the call on only while audio is initialised and a segment is held;
 * otherwise they return 0 or do nothing. Load drops the old segment first, so a failed load leaves
 * the sound empty.
 */
#include "engine/audio/Sound.h"

#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSegment.h"
#include "engine/core/Log.h"

namespace
{
int IsMidiPath(const String& strPath)
{
    if (strPath.GetLength() < 3)
        return 0;
    String strExt = strPath.Right(3);
    strExt.MakeLower();
    return strExt == "mid" || strExt == "rmi";
}
}

Sound::Sound() : m_bLoaded(0), m_pSegment(nullptr), m_bMidi(0)
{
    RegisterSound(this);
}

Sound::~Sound()
{
    Unload();
    UnregisterSound(this);
}

int Sound::Load(const String& strPath)
{
    Unload();
    if (strPath.IsEmpty())
        return 0;
    // Set before the manager is looked up, so IsMidi answers for the last non-empty path even when
    // its loading failed.
    m_bMidi = IsMidiPath(strPath);
    AudioManager* pManager = GetAudioManager();
    if (!pManager)
    {
        Log("Error : Sound is not started in Sound::Load:" + strPath);
        return 0;
    }
    m_pSegment = pManager->CreateSegmentFromFile(strPath, m_bMidi);
    if (!m_pSegment)
        return 0;
    m_bLoaded = 1;
    return 1;
}

int Sound::Play(int bLoop)
{
    if (!IsAudioInitialised() || !m_pSegment)
        return 0;
    return m_pSegment->Play(bLoop);
}

void Sound::Stop()
{
    if (IsAudioInitialised() && m_pSegment)
        m_pSegment->Stop();
}

int Sound::Unload()
{
    delete m_pSegment;
    m_pSegment = nullptr;
    m_bLoaded = 0;
    return 1;
}

int Sound::IsPlaying() const
{
    if (!IsAudioInitialised() || !m_pSegment)
        return 0;
    return m_pSegment->IsPlaying();
}
