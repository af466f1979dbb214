// The generated sounds and texts: every effect and music piece the game loads
// is a WAV the engine takes, short effects start and end in silence, and the
// music loops without a click.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/tools/RunFolder.h"
#include "engine/audio/AudioManager.h"
#include "engine/graphics/BitmapFont.h"
#include "engine/audio/Sound.h"
#include "game/GameApp.h"
#include "game/ShareDataEx.h"

namespace
{

struct Wav
{
    int nChannels = 0;
    int nRate = 0;
    int nBits = 0;
    std::vector<int> aSamples; // the first channel
};

uint32_t U32(const std::vector<uint8_t>& b, size_t i)
{
    return b[i] | b[i + 1] << 8 | b[i + 2] << 16 | static_cast<uint32_t>(b[i + 3]) << 24;
}

// A plain PCM file: "RIFF", "WAVE", a "fmt " chunk, then the "data" chunk.
int ParseWav(const std::vector<uint8_t>& b, Wav* pOut)
{
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE" || U32(b, 4) != b.size() - 8)
        return 0;
    size_t i = 12;
    int bFormat = 0;
    while (i + 8 <= b.size())
    {
        const std::string strId(b.begin() + static_cast<long>(i), b.begin() + static_cast<long>(i) + 4);
        const uint32_t n = U32(b, i + 4);
        if (i + 8 + n > b.size())
            return 0;
        if (strId == "fmt ")
        {
            if (n < 16 || (b[i + 8] | b[i + 9] << 8) != 1)
                return 0;
            pOut->nChannels = b[i + 10] | b[i + 11] << 8;
            pOut->nRate = static_cast<int>(U32(b, i + 12));
            pOut->nBits = b[i + 22] | b[i + 23] << 8;
            bFormat = 1;
        }
        else if (strId == "data" && bFormat && pOut->nBits == 16 && pOut->nChannels > 0)
        {
            for (size_t k = i + 8; k + 1 < i + 8 + n; k += 2 * static_cast<size_t>(pOut->nChannels))
                pOut->aSamples.push_back(static_cast<int16_t>(b[k] | b[k + 1] << 8));
            return 1;
        }
        i += 8 + n + (n & 1);
    }
    return 0;
}

int Peak(const std::vector<int>& a)
{
    int n = 0;
    for (int v : a)
        n = std::max(n, std::abs(v));
    return n;
}

class DataSounds : public datatest::RunFolder
{
protected:
    void SetUp() override
    {
        datatest::RunFolder::SetUp();
        ASSERT_EQ(InitSound(nullptr), 1);
    }
    void TearDown() override
    {
        ShutdownSound();
        datatest::RunFolder::TearDown();
    }
    static Wav ReadWav(const char* pszPath)
    {
        Wav wav;
        EXPECT_EQ(ParseWav(ReadAll(pszPath), &wav), 1) << pszPath;
        EXPECT_TRUE(wav.nRate == 22050 || wav.nRate == 44100) << pszPath;
        EXPECT_TRUE(wav.nChannels == 1 || wav.nChannels == 2) << pszPath;
        return wav;
    }
};

TEST_F(DataSounds, EveryEffectLoadsAndIsShortAndEndsInSilence)
{
    for (int id = 0; id < ShareDataEx::SOUND_COUNT; ++id)
    {
        const char* pszPath = GameApp::GetSoundFile(id);
        SCOPED_TRACE(std::string("effect ") + std::to_string(id) + " " + pszPath);
        Sound sound;
        EXPECT_EQ(sound.Load(pszPath), 1);
        const Wav wav = ReadWav(pszPath);
        ASSERT_FALSE(wav.aSamples.empty());
        const double fSeconds = static_cast<double>(wav.aSamples.size()) / wav.nRate;
        // The hover and click sounds come with every pointer move over a control.
        EXPECT_LE(fSeconds, id < 2 ? 0.25 : 3.0);
        EXPECT_GE(fSeconds, 0.03);
        const int nPeak = Peak(wav.aSamples);
        EXPECT_GE(nPeak, 4000) << "too quiet to hear";
        EXPECT_LT(nPeak, 32767) << "clipped";
        // No click where it starts or stops.
        EXPECT_LE(std::abs(wav.aSamples.front()), 400);
        EXPECT_LE(std::abs(wav.aSamples.back()), 64);
    }
}

TEST_F(DataSounds, MusicLoopsWithoutAClick)
{
    for (int i = 0; i < ShareDataEx::MUSIC_COUNT; ++i)
    {
        const char* pszPath = GameApp::GetMusicFile(i);
        SCOPED_TRACE(pszPath);
        Sound sound;
        EXPECT_EQ(sound.Load(pszPath), 1);
        const Wav wav = ReadWav(pszPath);
        const std::vector<int>& s = wav.aSamples;
        ASSERT_GT(s.size(), static_cast<size_t>(wav.nRate) * 8) << "a loop of at least a few bars";
        EXPECT_GE(Peak(s), 8000);
        EXPECT_LT(Peak(s), 32767);
        // Across the seam the wave moves like it does around it: a jump far above
        // the usual step from sample to sample is a click at every repeat.
        const size_t n = s.size();
        std::vector<int> aSteps;
        for (size_t i = 0; i < 64; ++i)
        {
            aSteps.push_back(std::abs(s[n - 2 - i] - s[n - 1 - i]));
            aSteps.push_back(std::abs(s[i + 1] - s[i]));
        }
        std::sort(aSteps.begin(), aSteps.end());
        const int nUsual = aSteps[aSteps.size() / 2];
        EXPECT_LE(std::abs(s[0] - s[n - 1]), 3 * nUsual + 32) << "the loop point jumps";
    }
}

TEST_F(DataSounds, CreditsTextIsPlainLinesThatFitTheCreditsWindow)
{
    const std::vector<uint8_t> text = ReadAll("Data\\Credits.txt");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "a last line without a line feed is dropped";
    BitmapFont font;
    ASSERT_EQ(font.LoadFromFile("Data\\Font2.zxn"), 1);
    SpriteCollection credit;
    credit.SetCache(&m_Cache);
    ASSERT_EQ(credit.LoadFromFile("data\\Credit.kvp"), 1);
    ASSERT_NE(credit.GetSprite(0), nullptr);
    const SpriteAction* pRect = credit.GetSprite(0)->FindAction("RECT");
    ASSERT_NE(pRect, nullptr);
    Rect rc;
    ASSERT_EQ(pRect->GetLayer(0)->GetBounds(&rc, 0.0f), 1);

    std::string strLine;
    int nHeadings = 0, nLines = 0;
    for (uint8_t c : text)
    {
        EXPECT_NE(c, '\r');
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << "byte " << int(c);
        if (c != '\n')
        {
            strLine += static_cast<char>(c);
            continue;
        }
        ++nLines;
        if (!strLine.empty() && strLine[0] == '>')
        {
            ++nHeadings;
            strLine.erase(0, 1);
        }
        // The line is centred in the window; its outline reaches one pixel further each side.
        EXPECT_LE(font.GetTextWidth(strLine.c_str()) + 2, rc.Width()) << strLine;
        strLine.clear();
    }
    EXPECT_GE(nLines, 5);
    EXPECT_GE(nHeadings, 2);
}

} // namespace
