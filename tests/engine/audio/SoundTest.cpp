#include "engine/audio/AudioManager.h"
#include "engine/audio/Sound.h"

#include "tests/support/MediaTestUtil.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScopedAudioDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace
{

using mediatest::LogContains;
using mediatest::MakeWav;
using mediatest::WriteFile;

void Sleep(int nMilliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(nMilliseconds));
}

// Each test writes its files and reads its log in a folder of its own: the
// tests run side by side, and one must not read a file another is rewriting.
class SoundTest : public ::testing::Test
{
protected:
    SoundTest() : m_Scratch("sound_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
    }
    void SetUp() override
    {
        mediatest::EnableLog();
        WriteFile("snd_long.wav", MakeWav(2000));
        WriteFile("snd_short.wav", MakeWav(10));
    }
    void TearDown() override { ShutdownSound(); }

    ScratchFolder m_Scratch;
};

TEST_F(SoundTest, PlaysLoopsAndStopsEachSoundAlone)
{
    ASSERT_EQ(InitSound(nullptr), 1);
    EXPECT_EQ(InitSound(nullptr), 0) << "a second start is refused";

    Sound a, b, loop;
    ASSERT_EQ(a.Load("snd_long.wav"), 1);
    ASSERT_EQ(b.Load("snd_long.wav"), 1);
    ASSERT_EQ(loop.Load("snd_short.wav"), 1);
    EXPECT_EQ(a.IsMidi(), 0);
    EXPECT_EQ(a.IsPlaying(), 0);

    EXPECT_EQ(a.Play(0), 1);
    EXPECT_EQ(b.Play(0), 1);
    EXPECT_EQ(a.IsPlaying(), 1);
    EXPECT_EQ(b.IsPlaying(), 1);
    a.Stop();
    EXPECT_EQ(a.IsPlaying(), 0);
    EXPECT_EQ(b.IsPlaying(), 1) << "stopping one effect leaves the other";

    // 10 ms long: only a loop can still be sounding after 150 ms.
    EXPECT_EQ(loop.Play(1), 1);
    Sleep(150);
    EXPECT_EQ(loop.IsPlaying(), 1);
    loop.Stop();
    EXPECT_EQ(loop.IsPlaying(), 0);
}

TEST_F(SoundTest, MidiIsChosenByExtensionAndReplacesTheMusicPlaying)
{
    // The music stream decodes WAV too, so WAV bytes under MIDI names stand in
    // for pieces wherever the mixer has no MIDI decoder.
    WriteFile("snd_piece1.MID", MakeWav(2000));
    WriteFile("snd_piece2.rmi", MakeWav(2000));
    WriteFile("snd_tone.mid.wav", MakeWav(100));
    ASSERT_EQ(InitSound(nullptr), 1);

    struct ExtCase
    {
        const char* pszPath;
        int bMidi;
    };
    const ExtCase cases[] = {{"snd_piece1.MID", 1}, {"snd_piece2.rmi", 1}, {"snd_tone.mid.wav", 0}};
    for (const ExtCase& c : cases)
    {
        Sound s;
        EXPECT_EQ(s.Load(c.pszPath), 1) << c.pszPath;
        EXPECT_EQ(s.IsMidi(), c.bMidi) << c.pszPath;
    }

    Sound piece1, piece2, effect;
    ASSERT_EQ(piece1.Load("snd_piece1.MID"), 1);
    ASSERT_EQ(piece2.Load("snd_piece2.rmi"), 1);
    ASSERT_EQ(effect.Load("snd_long.wav"), 1);
    EXPECT_EQ(piece1.Play(1), 1);
    EXPECT_EQ(effect.Play(0), 1);
    EXPECT_EQ(piece1.IsPlaying(), 1);
    EXPECT_EQ(piece2.Play(1), 1);
    EXPECT_EQ(piece1.IsPlaying(), 0) << "the new piece replaces the old";
    EXPECT_EQ(piece2.IsPlaying(), 1);
    EXPECT_EQ(effect.IsPlaying(), 1) << "effects mix over the music";
    piece1.Stop();
    EXPECT_EQ(piece2.IsPlaying(), 1) << "stopping a piece that was replaced leaves the new one";
    piece2.Stop();
    EXPECT_EQ(piece2.IsPlaying(), 0);
}

TEST_F(SoundTest, BadFilesFailWithALogLine)
{
    ASSERT_EQ(InitSound(nullptr), 1);
    mediatest::Bytes junk;
    junk.Raw("RIFF").U32(100).Raw("WAVEfmt ").U32(16);
    WriteFile("snd_cut.wav", junk.Data());
    WriteFile("snd_junk.mid", std::vector<unsigned char>(64, 0x55));

    Sound s;
    EXPECT_EQ(s.Load(""), 0);
    EXPECT_EQ(s.Load("snd_missing.wav"), 0);
    EXPECT_TRUE(LogContains("Error : Can't open file in Sound::Load:snd_missing.wav"));
    EXPECT_EQ(s.Load("snd_cut.wav"), 0);
    EXPECT_TRUE(LogContains("Error : Can't load sound in Sound::Load:snd_cut.wav"));
    EXPECT_EQ(s.Load("snd_junk.mid"), 0);
    EXPECT_TRUE(LogContains("Error : Can't load sound in Sound::Load:snd_junk.mid"));
    EXPECT_EQ(s.IsLoaded(), 0);
    EXPECT_EQ(s.Play(0), 0);
    EXPECT_EQ(s.IsPlaying(), 0);

    // A file far larger than any sound is refused by its size, before it is read.
    {
        std::ofstream("snd_huge.wav").put('R');
    }
    ASSERT_EQ(truncate("snd_huge.wav", 300LL * 1024 * 1024), 0);
    EXPECT_EQ(s.Load("snd_huge.wav"), 0);
    EXPECT_TRUE(LogContains("Error : Invalid sound file size in Sound::Load:snd_huge.wav"));
    WriteFile("snd_empty.wav", {});
    EXPECT_EQ(s.Load("snd_empty.wav"), 0);
    EXPECT_TRUE(LogContains("Error : Invalid sound file size in Sound::Load:snd_empty.wav"));

    // A failed load drops what the sound held before.
    ASSERT_EQ(s.Load("snd_long.wav"), 1);
    EXPECT_EQ(s.Load("snd_missing.wav"), 0);
    EXPECT_EQ(s.IsLoaded(), 0);
    EXPECT_EQ(s.Play(0), 0);
}

TEST_F(SoundTest, NothingHappensBeforeInitSound)
{
    Sound s;
    EXPECT_EQ(s.Load("snd_long.wav"), 0);
    EXPECT_EQ(s.Play(1), 0);
    EXPECT_EQ(s.IsPlaying(), 0);
    s.Stop();
    EXPECT_EQ(ShutdownSound(), 0);
}

TEST_F(SoundTest, RegistryFollowsEverySoundAndShutdownUnloadsThem)
{
    ASSERT_EQ(InitSound(nullptr), 1);
    const int nBefore = GetRegisteredSoundCount();
    Sound kept;
    ASSERT_EQ(kept.Load("snd_long.wav"), 1);
    {
        Sound gone;
        ASSERT_EQ(gone.Load("snd_long.wav"), 1);
        EXPECT_EQ(gone.Play(1), 1);
        EXPECT_EQ(GetRegisteredSoundCount(), nBefore + 2);
    }
    // The destroyed sound left the registry: shut-down must not reach it.
    EXPECT_EQ(GetRegisteredSoundCount(), nBefore + 1);
    EXPECT_EQ(kept.Play(1), 1);
    EXPECT_EQ(ShutdownSound(), 1);
    EXPECT_EQ(kept.IsLoaded(), 0);
    EXPECT_EQ(kept.IsPlaying(), 0);
    EXPECT_EQ(GetRegisteredSoundCount(), nBefore);
    EXPECT_EQ(GetAudioManager(), nullptr);
    EXPECT_EQ(ShutdownSound(), 0);
}

TEST_F(SoundTest, WithoutAnAudioDeviceTheGameRunsSilently)
{
    const ScopedAudioDriver driver("no_such_audio_driver");
    EXPECT_EQ(InitSound(nullptr), 0);
    EXPECT_TRUE(LogContains("Error : No audio device"));
    EXPECT_EQ(IsAudioInitialised(), 0);

    // Loading still works, so the sounds are ready should a start succeed.
    Sound s;
    EXPECT_EQ(s.Load("snd_long.wav"), 1);
    EXPECT_EQ(s.Play(1), 0);
    EXPECT_EQ(s.IsPlaying(), 0);
    s.Stop();

    // A retry reuses what the failed start left; shut-down frees it.
    EXPECT_EQ(InitSound(nullptr), 0);
    EXPECT_NE(GetAudioManager(), nullptr);
    EXPECT_EQ(ShutdownSound(), 0);
    EXPECT_EQ(GetAudioManager(), nullptr);
    EXPECT_EQ(s.IsLoaded(), 0);
}

TEST_F(SoundTest, AStartAfterAFailedOneUsesWhatItLeft)
{
    {
        const ScopedAudioDriver driver("no_such_audio_driver");
        ASSERT_EQ(InitSound(nullptr), 0);
    }
    AudioManager* pLeft = GetAudioManager();
    ASSERT_NE(pLeft, nullptr);
    Sound s;
    ASSERT_EQ(s.Load("snd_long.wav"), 1) << "loaded while the device is missing";
    // The device is there now: the same manager opens it, nothing is leaked.
    ASSERT_EQ(InitSound(nullptr), 1);
    EXPECT_EQ(GetAudioManager(), pLeft);
    EXPECT_EQ(IsAudioInitialised(), 1);
    Sound t;
    ASSERT_EQ(t.Load("snd_long.wav"), 1);
    EXPECT_EQ(t.Play(0), 1);
    EXPECT_EQ(t.IsPlaying(), 1);
    EXPECT_EQ(ShutdownSound(), 1);
    EXPECT_EQ(t.IsPlaying(), 0);
}

}
