/*
 * Plays small WAV files built in memory through the Audio functions and reads the outcome back
 * with Audio_IsClipPlaying and Audio_GetLoadedBytes. The fixture opens the device before each of
 * its tests and closes it afterwards, so a clip has to be loaded, played and freed within that
 * span. The last test names a driver that cannot open, and there clips still load but refuse to
 * play.
 */
#include "platform/Audio.h"
#include "tests/support/ScopedAudioDriver.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Puts the lowest byte first, as RIFF requires, whatever the host's byte order: 22050 is 0x5622
// and goes in as 22 56 00 00.
void PutU32(std::vector<unsigned char>& v, uint32_t n)
{
    for (int i = 0; i < 4; ++i)
        v.push_back(static_cast<unsigned char>(n >> (8 * i)));
}

void PutU16(std::vector<unsigned char>& v, uint16_t n)
{
    v.push_back(static_cast<unsigned char>(n));
    v.push_back(static_cast<unsigned char>(n >> 8));
}

// A mono 16-bit 22050 Hz square wave of the given length.
std::vector<unsigned char> MakeWav(int nMilliseconds)
{
    const uint32_t nRate = 22050;
    // Multiplying before dividing keeps the fraction of a second: 20 ms gives 441000 / 1000 = 441
    // samples, and 10 ms gives 220 after truncation.
    const uint32_t nSamples = nRate * static_cast<uint32_t>(nMilliseconds) / 1000;
    std::vector<unsigned char> v;
    const char* riff = "RIFF";
    v.insert(v.end(), riff, riff + 4);
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 8 + 16 of format chunk and
    // 8 of data header make 36, then two bytes a sample.
    PutU32(v, 36 + nSamples * 2);
    const char* wavefmt = "WAVEfmt ";
    v.insert(v.end(), wavefmt, wavefmt + 8);
    // The format chunk is 16 bytes long: PCM, one channel, the rate, 44100 bytes a second, 2 bytes
    // a frame, 16 bits a sample. These must agree with the samples written below.
    PutU32(v, 16);
    PutU16(v, 1);
    PutU16(v, 1);
    PutU32(v, nRate);
    PutU32(v, nRate * 2);
    PutU16(v, 2);
    PutU16(v, 16);
    const char* data = "data";
    v.insert(v.end(), data, data + 4);
    PutU32(v, nSamples * 2);
    // The level flips every 50 samples, so a period is 100 samples or about 220 Hz. Read as signed
    // 16-bit values the two levels are 8192 and -8192.
    for (uint32_t i = 0; i < nSamples; ++i)
        PutU16(v, (i / 50) % 2 ? 0x2000 : 0xE000);
    return v;
}

// Polls instead of assuming how fast the dummy device consumes samples.
int WaitUntilSilent(AudioClip* pClip)
{
    // Gives up after 300 waits of 10 ms, about three seconds, so a clip that never ends fails the
    // test instead of hanging it.
    for (int i = 0; i < 300; ++i)
    {
        if (!Audio_IsClipPlaying(pClip))
            return 1;
        SDL_Delay(10);
    }
    return 0;
}

class AudioDeviceTest : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without a device.
    void SetUp() override { ASSERT_EQ(Audio_Open(), 1) << Audio_GetError(); }
    void TearDown() override { Audio_Close(); }
};

TEST_F(AudioDeviceTest, EffectPlaysStopsAndEnds)
{
    // Two seconds is far longer than the checks take, so the silence after Audio_StopClip comes
    // from the stop and not from the clip's end.
    const std::vector<unsigned char> wav = MakeWav(2000);
    AudioClip* pClip = Audio_LoadClip(wav.data(), wav.size(), 0);
    ASSERT_NE(pClip, nullptr) << Audio_GetError();
    EXPECT_EQ(Audio_IsClipPlaying(pClip), 0);
    EXPECT_EQ(Audio_PlayClip(pClip, 0), 1);
    EXPECT_EQ(Audio_IsClipPlaying(pClip), 1);
    Audio_StopClip(pClip);
    EXPECT_EQ(Audio_IsClipPlaying(pClip), 0);

    const std::vector<unsigned char> shortWav = MakeWav(20);
    AudioClip* pShort = Audio_LoadClip(shortWav.data(), shortWav.size(), 0);
    ASSERT_NE(pShort, nullptr);
    EXPECT_EQ(Audio_PlayClip(pShort, 0), 1);
    EXPECT_EQ(WaitUntilSilent(pShort), 1);
    Audio_FreeClip(pShort);
    Audio_FreeClip(pClip);
}

// An effect is held once, converted to the device's format: its bytes are
// its length at the device's rate and channels, and they go with the clip.
TEST_F(AudioDeviceTest, EffectIsHeldInTheDevicesFormatAtItsLength)
{
    int nFreq = 0, nChannels = 0;
    Uint16 nFormat = 0;
    ASSERT_NE(Mix_QuerySpec(&nFreq, &nFormat, &nChannels), 0);
    // The count is compared with this starting value, so bytes already held do not matter.
    const size_t nBefore = Audio_GetLoadedBytes();
    const std::vector<unsigned char> wav = MakeWav(2000);
    AudioClip* pClip = Audio_LoadClip(wav.data(), wav.size(), 0);
    ASSERT_NE(pClip, nullptr) << Audio_GetError();
    // Two seconds at 44100 Hz in 16-bit stereo would be 2 * 44100 * 2 * 2 = 352800 bytes. The one
    // percent margin allows for rounding when the rate is converted.
    const double fWant = 2.0 * nFreq * nChannels * (SDL_AUDIO_BITSIZE(nFormat) / 8);
    const double fHeld = static_cast<double>(Audio_GetLoadedBytes() - nBefore);
    EXPECT_NEAR(fHeld, fWant, fWant * 0.01);
    EXPECT_EQ(Audio_PlayClip(pClip, 0), 1);
    // The clip is still playing when it is freed, and its bytes must go all the same.
    Audio_FreeClip(pClip);
    EXPECT_EQ(Audio_GetLoadedBytes(), nBefore);
}

TEST_F(AudioDeviceTest, LoopedEffectPlaysOnUntilStopped)
{
    const std::vector<unsigned char> wav = MakeWav(10);
    AudioClip* pClip = Audio_LoadClip(wav.data(), wav.size(), 0);
    ASSERT_NE(pClip, nullptr);
    EXPECT_EQ(Audio_PlayClip(pClip, 1), 1);
    // The wait is some fifteen times the clip's length, so a clip still playing afterwards must
    // have started over.
    SDL_Delay(150);
    EXPECT_EQ(Audio_IsClipPlaying(pClip), 1);
    Audio_StopClip(pClip);
    EXPECT_EQ(Audio_IsClipPlaying(pClip), 0);
    Audio_FreeClip(pClip);
}

TEST_F(AudioDeviceTest, EffectsHaveTheirOwnChannels)
{
    const std::vector<unsigned char> wav = MakeWav(2000);
    AudioClip* pA = Audio_LoadClip(wav.data(), wav.size(), 0);
    AudioClip* pB = Audio_LoadClip(wav.data(), wav.size(), 0);
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    EXPECT_EQ(Audio_PlayClip(pA, 1), 1);
    // Both clips come from the same bytes, yet playing one must not make the other count as
    // playing.
    EXPECT_EQ(Audio_IsClipPlaying(pB), 0);
    EXPECT_EQ(Audio_PlayClip(pB, 1), 1);
    EXPECT_EQ(Audio_IsClipPlaying(pA), 1);
    Audio_StopClip(pA);
    EXPECT_EQ(Audio_IsClipPlaying(pA), 0);
    EXPECT_EQ(Audio_IsClipPlaying(pB), 1);

    // A freed clip's channel goes to the next clip, which must not inherit its state.
    Audio_FreeClip(pB);
    AudioClip* pC = Audio_LoadClip(wav.data(), wav.size(), 0);
    ASSERT_NE(pC, nullptr);
    EXPECT_EQ(Audio_IsClipPlaying(pC), 0);
    Audio_FreeClip(pC);
    Audio_FreeClip(pA);
}

TEST_F(AudioDeviceTest, BadBytesAreRefused)
{
    // The RIFF and WAVE marks are right but no format chunk follows, so looking at the marks alone
    // would not refuse it.
    const unsigned char junk[] = "RIFF\x10\0\0\0WAVEjunkjunkjunk";
    EXPECT_EQ(Audio_LoadClip(junk, sizeof(junk), 0), nullptr);
    EXPECT_STRNE(Audio_GetError(), "");
    EXPECT_EQ(Audio_LoadClip(nullptr, 10, 0), nullptr);
    EXPECT_EQ(Audio_IsClipPlaying(nullptr), 0);
    EXPECT_EQ(Audio_PlayClip(nullptr, 0), 0);
    Audio_StopClip(nullptr);
    const std::vector<unsigned char> wav = MakeWav(100);
    EXPECT_EQ(Audio_LoadClip(wav.data(), 0, 0), nullptr);
    // The format chunk's body starts at byte 20 and is 16 bytes long, so 30 bytes end in the
    // middle of it.
    const std::vector<unsigned char> cut(wav.begin(), wav.begin() + 30);
    EXPECT_EQ(Audio_LoadClip(cut.data(), cut.size(), 0), nullptr);
}

TEST_F(AudioDeviceTest, CloseSilencesLoadedClips)
{
    const std::vector<unsigned char> wav = MakeWav(2000);
    AudioClip* pClip = Audio_LoadClip(wav.data(), wav.size(), 0);
    ASSERT_NE(pClip, nullptr);
    EXPECT_EQ(Audio_PlayClip(pClip, 1), 1);
    Audio_Close();
    EXPECT_EQ(Audio_IsClipPlaying(pClip), 0);
    EXPECT_EQ(Audio_PlayClip(pClip, 0), 0);
    ASSERT_EQ(Audio_Open(), 1);
    // Opening the device again does not revive a clip from before the close. It stays a valid
    // handle that refuses to play and still has to be freed.
    EXPECT_EQ(Audio_PlayClip(pClip, 0), 0);
    Audio_FreeClip(pClip);
}

TEST(AudioNoDeviceTest, EverythingIsAHarmlessNoOp)
{
    // Has to be in place before Audio_Open, which picks the driver.
    const ScopedAudioDriver driver("no_such_audio_driver");
    EXPECT_EQ(Audio_Open(), 0);
    EXPECT_EQ(Audio_IsOpen(), 0);
    EXPECT_STRNE(Audio_GetError(), "");
    // The failed start-up leaves the audio subsystem down again.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    const std::vector<unsigned char> wav = MakeWav(100);
    AudioClip* pClip = Audio_LoadClip(wav.data(), wav.size(), 0);
    ASSERT_NE(pClip, nullptr) << Audio_GetError();
    EXPECT_EQ(Audio_PlayClip(pClip, 1), 0);
    EXPECT_EQ(Audio_IsClipPlaying(pClip), 0);
    EXPECT_EQ(Audio_IsClipPlaying(nullptr), 0);
    Audio_StopClip(pClip);
    Audio_FreeClip(pClip);

    // A bare 14-byte MIDI header: length 6, format 0, one track, 0x60 ticks to the quarter note.
    // The literal's terminator is left out of the size passed below.
    const unsigned char midi[] = "MThd\0\0\0\x06\0\0\0\x01\0\x60";
    AudioClip* pMidi = Audio_LoadClip(midi, sizeof(midi) - 1, 1);
    EXPECT_NE(pMidi, nullptr);
    EXPECT_EQ(Audio_PlayClip(pMidi, 0), 0);
    Audio_FreeClip(pMidi);

    const unsigned char junk[] = "not a sound at all";
    EXPECT_EQ(Audio_LoadClip(junk, sizeof(junk), 0), nullptr);
    EXPECT_EQ(Audio_LoadClip(junk, sizeof(junk), 1), nullptr);
    Audio_Close();
}

}
