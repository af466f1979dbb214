/*
 * Plays effects and music through SDL_mixer, and still accepts sound files when no device is open.
 * Loading creates a clip, registers it in g_clips and, for an effect, reserves a mixer channel;
 * play, stop and query then work through the handles in the clip. Music shares a single stream, so
 * g_pMusicClip records whose piece was started last. Audio_Close takes the handles from the clips
 * but leaves the clips to be freed by their owner.
 */
#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

struct AudioClip
{
    int bMusic;
    Mix_Chunk* pChunk;     // effects, null while no device is open
    Mix_Music* pMusic;     // music pieces, null while no device is open
    std::vector<unsigned char> data; // a music stream reads its bytes while it plays
    int nChannel;          // the effect's own mixer channel, -1 for music
};

namespace
{
int g_bOpen = 0;
std::string g_strError;
std::vector<AudioClip*> g_clips;         // every live clip
std::vector<AudioClip*> g_channelOwners; // index = mixer channel
AudioClip* g_pMusicClip = nullptr;       // the clip last started on the music stream

// Replaces the previous message; a later success doesn't clear it.
void SetError(const char* pszText)
{
    g_strError = pszText ? pszText : "";
}

void SetSdlError(const char* pszWhat)
{
    g_strError = std::string(pszWhat) + ": " + SDL_GetError();
}

// Gives each effect a channel of its own, so effects don't cut each other off. A freed slot is
// reused first; otherwise the list and the mixer's channel count grow together, since the index is
// the channel number.
int TakeChannel(AudioClip* pClip)
{
    for (size_t i = 0; i < g_channelOwners.size(); ++i)
    {
        if (!g_channelOwners[i])
        {
            g_channelOwners[i] = pClip;
            return static_cast<int>(i);
        }
    }
    g_channelOwners.push_back(pClip);
    Mix_AllocateChannels(static_cast<int>(g_channelOwners.size()));
    return static_cast<int>(g_channelOwners.size() - 1);
}

// Empties the slot without removing it, because erasing would shift the channel numbers of the
// clips behind it.
void ReleaseChannel(AudioClip* pClip)
{
    if (pClip->nChannel >= 0 && pClip->nChannel < static_cast<int>(g_channelOwners.size()) &&
        g_channelOwners[pClip->nChannel] == pClip)
        g_channelOwners[pClip->nChannel] = nullptr;
    pClip->nChannel = -1;
}

// Stops the clip and frees what the mixer holds for it; the clip stays valid.
void UnloadFromMixer(AudioClip* pClip)
{
    if (pClip->pChunk)
    {
        // Playback is halted before the sample memory is freed. The channel number is needed for
        // that, so the channel is released last.
        if (pClip->nChannel >= 0)
            Mix_HaltChannel(pClip->nChannel);
        Mix_FreeChunk(pClip->pChunk);
        pClip->pChunk = nullptr;
    }
    if (pClip->pMusic)
    {
        // The stream is halted only for its current piece; freeing another clip leaves the music
        // running.
        if (g_pMusicClip == pClip)
            Mix_HaltMusic();
        Mix_FreeMusic(pClip->pMusic);
        pClip->pMusic = nullptr;
    }
    if (g_pMusicClip == pClip)
        g_pMusicClip = nullptr;
    ReleaseChannel(pClip);
}

int HasTag(const unsigned char* p, size_t nSize, size_t nAt, const char* pszTag)
{
    const size_t n = std::strlen(pszTag);
    // The length is tested first, so a short file is never read past its end.
    return nSize >= nAt + n && std::memcmp(p + nAt, pszTag, n) == 0;
}

// Without a device nothing is decoded for playing; the bytes are only checked.
int CheckWithoutDevice(const unsigned char* p, size_t nSize, int bMusic)
{
    if (bMusic)
    {
        if (HasTag(p, nSize, 0, "MThd") || (HasTag(p, nSize, 0, "RIFF") && HasTag(p, nSize, 8, "RMID")))
            return 1;
        SetError("not a MIDI file");
        return 0;
    }
    if (!HasTag(p, nSize, 0, "RIFF"))
    {
        SetError("not a WAV file");
        return 0;
    }
    // The cast to int relies on the size limit in Audio_LoadClip.
    SDL_RWops* pRw = SDL_RWFromConstMem(p, static_cast<int>(nSize));
    if (!pRw)
    {
        SetSdlError("SDL_RWFromConstMem");
        return 0;
    }
    SDL_AudioSpec format;
    Uint8* pBuf = nullptr;
    Uint32 nLen = 0;
    // The 1 makes SDL close pRw, on failure too. The decoded samples serve only as proof that the
    // file is readable and are freed at once.
    if (!SDL_LoadWAV_RW(pRw, 1, &format, &pBuf, &nLen))
    {
        SetSdlError("SDL_LoadWAV_RW");
        return 0;
    }
    SDL_FreeWAV(pBuf);
    return 1;
}
}

int Audio_Open()
{
    if (g_bOpen)
        return 1;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        SetSdlError("SDL_InitSubSystem(SDL_INIT_AUDIO)");
        return 0;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
    {
        SetSdlError("Mix_OpenAudio");
        // Undoes the subsystem start, so a failed open leaves nothing behind and can be tried
        // again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    // MIDI plays only where the mixer has a MIDI decoder; WAV needs no codec.
    Mix_Init(MIX_INIT_MID);
    // The owner list is empty at this point, so this drops the mixer's default channels;
    // TakeChannel adds them one by one.
    Mix_AllocateChannels(static_cast<int>(g_channelOwners.size()));
    g_bOpen = 1;
    return 1;
}

void Audio_Close()
{
    if (!g_bOpen)
        return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    // Clips give up their handles while the mixer is still open. They stay in g_clips, and
    // Audio_FreeClip still works on them afterwards, as null handles lead to no mixer call.
    for (AudioClip* pClip : g_clips)
        UnloadFromMixer(pClip);
    g_channelOwners.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_bOpen = 0;
}

int Audio_IsOpen()
{
    return g_bOpen;
}

AudioClip* Audio_LoadClip(const void* pData, size_t nSize, int bMusic)
{
    if (!pData || nSize == 0)
    {
        SetError("empty sound file");
        return nullptr;
    }
    // SDL_RWFromConstMem takes the size as an int, so this keeps the casts below from overflowing.
    if (nSize > 0x7FFFFFFF)
    {
        SetError("sound file too large");
        return nullptr;
    }
    const unsigned char* p = static_cast<const unsigned char*>(pData);
    AudioClip* pClip = new AudioClip();
    pClip->bMusic = bMusic ? 1 : 0;
    pClip->pChunk = nullptr;
    pClip->pMusic = nullptr;
    // Stays -1 for an effect accepted without a device as well.
    pClip->nChannel = -1;

    if (!g_bOpen)
    {
        if (!CheckWithoutDevice(p, nSize, pClip->bMusic))
        {
            delete pClip;
            return nullptr;
        }
    }
    else if (pClip->bMusic)
    {
        // Copied because the stream reads from memory during playback, when the caller's buffer
        // may be gone. An effect needs no copy, since it is decoded completely while loading.
        pClip->data.assign(p, p + nSize);
        SDL_RWops* pRw = SDL_RWFromConstMem(pClip->data.data(), static_cast<int>(nSize));
        pClip->pMusic = pRw ? Mix_LoadMUS_RW(pRw, 1) : nullptr;
        if (!pClip->pMusic)
        {
            SetSdlError("Mix_LoadMUS_RW");
            delete pClip;
            return nullptr;
        }
    }
    else
    {
        SDL_RWops* pRw = SDL_RWFromConstMem(p, static_cast<int>(nSize));
        pClip->pChunk = pRw ? Mix_LoadWAV_RW(pRw, 1) : nullptr;
        if (!pClip->pChunk)
        {
            SetSdlError("Mix_LoadWAV_RW");
            delete pClip;
            return nullptr;
        }
        pClip->nChannel = TakeChannel(pClip);
    }
    // Registered only after loading succeeded, so the error paths above can simply delete the
    // clip.
    g_clips.push_back(pClip);
    return pClip;
}

void Audio_FreeClip(AudioClip* pClip)
{
    if (!pClip)
        return;
    // Must precede the delete: an open music stream still reads from the clip's data.
    UnloadFromMixer(pClip);
    g_clips.erase(std::remove(g_clips.begin(), g_clips.end(), pClip), g_clips.end());
    delete pClip;
}

int Audio_PlayClip(AudioClip* pClip, int bLoop)
{
    if (!g_bOpen || !pClip)
        return 0;
    if (pClip->pMusic)
    {
        // A loop count of -1 repeats until halted, 0 plays once. Starting a piece replaces the one
        // on the stream.
        if (Mix_PlayMusic(pClip->pMusic, bLoop ? -1 : 0) != 0)
        {
            SetSdlError("Mix_PlayMusic");
            return 0;
        }
        g_pMusicClip = pClip;
        return 1;
    }
    if (pClip->pChunk && pClip->nChannel >= 0)
    {
        // Always the clip's own channel, so playing an effect again restarts it instead of
        // layering a second copy.
        if (Mix_PlayChannel(pClip->nChannel, pClip->pChunk, bLoop ? -1 : 0) < 0)
        {
            SetSdlError("Mix_PlayChannel");
            return 0;
        }
        return 1;
    }
    // Reached by a clip without handles, such as one loaded while no device was open.
    return 0;
}

void Audio_StopClip(AudioClip* pClip)
{
    if (!g_bOpen || !pClip)
        return;
    if (pClip->pMusic)
    {
        // Stopping a piece that isn't the current one must not silence the other.
        if (g_pMusicClip == pClip)
        {
            Mix_HaltMusic();
            g_pMusicClip = nullptr;
        }
        return;
    }
    if (pClip->pChunk && pClip->nChannel >= 0)
        Mix_HaltChannel(pClip->nChannel);
}

int Audio_IsClipPlaying(const AudioClip* pClip)
{
    if (!g_bOpen || !pClip)
        return 0;
    if (pClip->pMusic)
        return g_pMusicClip == pClip && Mix_PlayingMusic() > 0;
    if (pClip->pChunk && pClip->nChannel >= 0)
        return Mix_Playing(pClip->nChannel) > 0 && Mix_GetChunk(pClip->nChannel) == pClip->pChunk;
    return 0;
}

const char* Audio_GetError()
{
    // The pointer is good only until the next error is stored; copy the text to keep it.
    return g_strError.c_str();
}
