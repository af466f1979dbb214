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
    Uint8* pSamples;       // the chunk's samples when we made them, freed with it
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
        if (pClip->nChannel >= 0)
            Mix_HaltChannel(pClip->nChannel);
        Mix_FreeChunk(pClip->pChunk);
        pClip->pChunk = nullptr;
        SDL_free(pClip->pSamples);
        pClip->pSamples = nullptr;
    }
    if (pClip->pMusic)
    {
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

// Bytes of converted samples taken from the stream at a time, and the bytes of
// the file's samples put into it at a time: the stream's work buffers stay small.
const int kStreamPiece = 64 * 1024;

// Appends what the stream has converted to *ppOut (growing it as needed); 0
// when memory runs out.
int TakeFromStream(SDL_AudioStream* pStream, Uint8** ppOut, size_t* pnOut, size_t* pnCapacity)
{
    int nAvailable;
    while ((nAvailable = SDL_AudioStreamAvailable(pStream)) > 0)
    {
        if (*pnOut + static_cast<size_t>(nAvailable) > *pnCapacity)
        {
            const size_t nCapacity = *pnOut + static_cast<size_t>(nAvailable) + kStreamPiece;
            Uint8* pGrown = static_cast<Uint8*>(SDL_realloc(*ppOut, nCapacity));
            if (!pGrown)
                return 0;
            *ppOut = pGrown;
            *pnCapacity = nCapacity;
        }
        const int nGot = SDL_AudioStreamGet(pStream, *ppOut + *pnOut, nAvailable);
        if (nGot <= 0)
            break;
        *pnOut += static_cast<size_t>(nGot);
    }
    return 1;
}

// A WAV's samples in the device's format, in a block of exactly their size,
// as a chunk that does not own them (*ppSamples does). SDL_mixer's own loader
// keeps the buffer it converted in, several times the samples' size.
Mix_Chunk* LoadChunkExactly(const unsigned char* p, size_t nSize, Uint8** ppSamples)
{
    *ppSamples = nullptr;
    int nFreq = 0, nChannels = 0;
    Uint16 nFormat = 0;
    if (!Mix_QuerySpec(&nFreq, &nFormat, &nChannels))
    {
        SetSdlError("Mix_QuerySpec");
        return nullptr;
    }
    SDL_RWops* pRw = SDL_RWFromConstMem(p, static_cast<int>(nSize));
    SDL_AudioSpec wavFormat;
    Uint8* pWav = nullptr;
    Uint32 nLen = 0;
    if (!pRw || !SDL_LoadWAV_RW(pRw, 1, &wavFormat, &pWav, &nLen))
    {
        SetSdlError("SDL_LoadWAV_RW");
        return nullptr;
    }
    SDL_AudioStream* pStream = SDL_NewAudioStream(wavFormat.format, wavFormat.channels, static_cast<int>(wavFormat.freq), nFormat,
                                                  static_cast<Uint8>(nChannels), nFreq);
    if (!pStream)
    {
        SetSdlError("SDL_NewAudioStream");
        SDL_FreeWAV(pWav);
        return nullptr;
    }
    // The converted size, known well enough to allocate once: frames times
    // the rate ratio, plus room for the resampler's rounding.
    const int nInFrame = SDL_AUDIO_BITSIZE(wavFormat.format) / 8 * wavFormat.channels;
    const int nOutFrame = SDL_AUDIO_BITSIZE(nFormat) / 8 * nChannels;
    const Uint64 nFrames = nInFrame > 0 ? nLen / static_cast<Uint32>(nInFrame) : 0;
    const int kPads = 2; // blocks of silence after the sound; see below
    const Uint64 nPadFrames = nInFrame > 0 ? kPads * (4096 / nInFrame) : 0;
    const Uint64 nGuess = ((nFrames + nPadFrames) * static_cast<Uint64>(nFreq) / (wavFormat.freq ? wavFormat.freq : 1) + 64) * nOutFrame;
    size_t nCapacity = static_cast<size_t>(nGuess);
    Uint8* pOut = static_cast<Uint8*>(SDL_malloc(nCapacity));
    size_t nOut = 0;
    int bOk = pOut != nullptr;
    const Uint32 nPiece = static_cast<Uint32>(nInFrame > 0 ? kStreamPiece / nInFrame * nInFrame : kStreamPiece);
    // Whole frames only: a last frame cut short is dropped. The resampler
    // keeps the last samples back even through a flush, so silence follows
    // the sound into the stream and the result is cut to the sound's length.
    const Uint32 nWhole = nInFrame > 0 ? nLen / static_cast<Uint32>(nInFrame) * static_cast<Uint32>(nInFrame) : 0;
    const size_t nWant = static_cast<size_t>((nFrames * static_cast<Uint64>(nFreq) + static_cast<Uint64>(wavFormat.freq) / 2) /
                                             (wavFormat.freq ? wavFormat.freq : 1)) *
                         static_cast<size_t>(nOutFrame);
    const Uint8 nSilence = SDL_AUDIO_ISSIGNED(wavFormat.format) ? 0 : 0x80;
    Uint8 silence[4096];
    SDL_memset(silence, nSilence, sizeof(silence));
    const Uint32 nPadding = nInFrame > 0 ? sizeof(silence) / static_cast<Uint32>(nInFrame) * static_cast<Uint32>(nInFrame) : 0;
    Uint32 nDone = 0;
    int nPads = 0;
    while (bOk)
    {
        const int bLast = nDone >= nWhole && nPads >= kPads;
        if (nDone < nWhole)
        {
            const Uint32 n = nWhole - nDone < nPiece ? nWhole - nDone : nPiece;
            bOk = SDL_AudioStreamPut(pStream, pWav + nDone, static_cast<int>(n)) == 0;
            nDone += n;
        }
        else if (!bLast)
        {
            bOk = SDL_AudioStreamPut(pStream, silence, static_cast<int>(nPadding)) == 0;
            ++nPads;
        }
        else
            bOk = SDL_AudioStreamFlush(pStream) == 0;
        if (bOk)
            bOk = TakeFromStream(pStream, &pOut, &nOut, &nCapacity);
        if (bLast)
            break;
    }
    if (nOut > nWant)
        nOut = nWant;
    SDL_FreeAudioStream(pStream);
    SDL_FreeWAV(pWav);
    if (!bOk || nOut == 0 || nOut > 0xFFFFFFFFu)
    {
        SetError(bOk ? "empty sound" : "cannot convert the sound");
        SDL_free(pOut);
        return nullptr;
    }
    if (nOut < nCapacity)
    {
        Uint8* pExact = static_cast<Uint8*>(SDL_realloc(pOut, nOut));
        if (pExact)
            pOut = pExact;
    }
    Mix_Chunk* pChunk = Mix_QuickLoad_RAW(pOut, static_cast<Uint32>(nOut));
    if (!pChunk)
    {
        SetSdlError("Mix_QuickLoad_RAW");
        SDL_free(pOut);
        return nullptr;
    }
    *ppSamples = pOut;
    return pChunk;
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
    if (nSize > 0x7FFFFFFF)
    {
        SetError("sound file too large");
        return nullptr;
    }
    const unsigned char* p = static_cast<const unsigned char*>(pData);
    AudioClip* pClip = new AudioClip();
    pClip->bMusic = bMusic ? 1 : 0;
    pClip->pChunk = nullptr;
    pClip->pSamples = nullptr;
    pClip->pMusic = nullptr;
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
        pClip->pChunk = LoadChunkExactly(p, nSize, &pClip->pSamples);
        if (!pClip->pChunk)
        {
            delete pClip;
            return nullptr;
        }
        pClip->nChannel = TakeChannel(pClip);
    }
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

size_t Audio_GetLoadedBytes()
{
    size_t n = 0;
    for (const AudioClip* pClip : g_clips)
        n += (pClip->pChunk ? pClip->pChunk->alen : 0) + pClip->data.size();
    return n;
}

const char* Audio_GetError()
{
    // The pointer is good only until the next error is stored; copy the text to keep it.
    return g_strError.c_str();
}
