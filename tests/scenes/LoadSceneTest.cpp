#include "scenes/LoadScene.h"

#include "tests/scenes/SceneTestHost.h"
#include "engine/core/Color.h"

#include <cstdint>
#include <vector>

namespace
{
const float kStep = 0.05f;
// The cache's progress per new image: the bar is full after 373.
const float kImageStep = 0.0026809652f;

class LoadSceneTest : public SceneTestHost
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(HaveGameData()) << "no generated data in " << VZ_RUN_DIR;
        m_pScene = AddScene<LoadScene>("SCENE_LOAD");
    }

    // Steps of one frame until the scene asks for the title; the seconds that took.
    float RunUntilTitle(float fLimit)
    {
        float fTime = 0.0f;
        while (m_pScene->m_strNextScene.IsEmpty() && fTime < fLimit)
        {
            m_pScene->Update(kStep, 0);
            fTime += kStep;
        }
        return fTime;
    }

    LoadScene* m_pScene = nullptr;
};
}

TEST_F(LoadSceneTest, PreloadFillsTheBarHoldsItAndThenAsksForTheTitle)
{
    ASSERT_EQ(m_pScene->Enter(), 1);
    EXPECT_STREQ(m_pData->m_strPreloadCollection.GetBuffer(), "Data\\AllFile.kvp");
    const int nImagesBefore = m_pData->m_ImageCache.GetCount();

    // The animation shows alone for three quarters of a second.
    float fTime = 0.0f;
    while (fTime + kStep <= LoadScene::PRELOAD_DELAY)
    {
        m_pScene->Update(kStep, 0);
        fTime += kStep;
    }
    EXPECT_EQ(m_pScene->m_bPreloaded, 0);
    EXPECT_EQ(m_pData->m_ImageCache.GetCount(), nImagesBefore);
    m_pScene->Update(kStep, 0);
    ASSERT_EQ(m_pScene->m_bPreloaded, 1);

    // One step of the bar per new image, and the images stay in the cache.
    const int nNew = m_pData->m_ImageCache.GetCount() - nImagesBefore;
    ASSERT_GT(nNew, 0) << "the preload brought no image";
    const float fAfterPreload = static_cast<float>(m_pData->m_ImageCache.GetCount()) * kImageStep;
    EXPECT_FLOAT_EQ(m_pScene->m_fProgress, fAfterPreload);
    EXPECT_EQ(m_pData->m_ImageCache.m_pListener, nullptr);
    EXPECT_GT(m_pData->m_PreloadCollection.GetSpriteCount(), 0);

    // The options may have switched the sound off meanwhile: read at the end.
    mediatest::WriteFile("Sound.dat", {0, 0, 0, 0});
    // Each image is a fixed step of the bar, so a data set of more images than
    // the steps fill leaves the bar full (or past it) at once and only the hold remains.
    const float fFill = fAfterPreload < 1.0f ? (1.0f - fAfterPreload) / LoadScene::FILL_RATE : 0.0f;
    const float fExpected = fFill + LoadScene::HOLD_TIME;
    const float fTaken = RunUntilTitle(30.0f);
    EXPECT_NEAR(fTaken, fExpected, 3 * kStep);
    EXPECT_STREQ(m_pScene->m_strNextScene.GetBuffer(), "SCENE_TITLE");
    EXPECT_FLOAT_EQ(m_pScene->m_fProgress, fAfterPreload < 1.0f ? 1.0f : fAfterPreload);
    EXPECT_EQ(m_pData->m_bSoundOn, 0);
    EXPECT_EQ(m_pData->m_nSoundSetting, 0);

    // The next screen's cursor starts at the bottom-right corner.
    m_pData->m_vCursor = Vector2(10.0f, 20.0f);
    m_pScene->Leave();
    EXPECT_EQ(m_pData->m_vCursor.x, 640.0f);
    EXPECT_EQ(m_pData->m_vCursor.y, 480.0f);
    EXPECT_GT(m_pData->m_ImageCache.GetCount(), 0) << "the preloaded images outlive the loading screen";
}

// Without anything to preload the bar fills from empty; a level past full
// (more images than the bar counts) leaves only the hold.
TEST_F(LoadSceneTest, TheBarFillsFromWhereThePreloadLeftIt)
{
    struct Case
    {
        float fStartLevel;
        float fExpectedSeconds;
    };
    const Case cases[] = {
        {0.0f, 1.0f / LoadScene::FILL_RATE + LoadScene::HOLD_TIME},
        {0.5f, 0.5f / LoadScene::FILL_RATE + LoadScene::HOLD_TIME},
        {1.4f, LoadScene::HOLD_TIME},
    };
    for (const Case& c : cases)
    {
        ASSERT_EQ(m_pScene->Enter(), 1);
        m_pData->m_strPreloadCollection.Empty();
        m_pScene->m_fClock = LoadScene::PRELOAD_DELAY;
        m_pScene->Update(kStep, 0);
        ASSERT_EQ(m_pScene->m_bPreloaded, 1);
        EXPECT_EQ(m_pScene->m_fProgress, 0.0f) << "nothing loaded, nothing shown";
        m_pScene->OnLoadProgress(c.fStartLevel);
        EXPECT_EQ(m_pScene->m_fProgress, c.fStartLevel);
        EXPECT_NEAR(RunUntilTitle(30.0f), c.fExpectedSeconds, 3 * kStep) << c.fStartLevel;
        EXPECT_STREQ(m_pScene->m_strNextScene.GetBuffer(), "SCENE_TITLE");
        m_pScene->m_strNextScene.Empty();
        m_pScene->Leave();
    }
}

// The gate picture shows from the left up to the level, never past the bar:
// beyond it the screen stays as it is at level 0.
TEST_F(LoadSceneTest, TheGateGrowsFromTheLeftOfTheBar)
{
    ASSERT_EQ(m_pScene->Enter(), 1);
    m_pScene->m_bPreloaded = 1;
    const int nLeft = 120, nRow = 392 + 10, nBarWidth = 400; // the bar in the generated data
    Surface* pBack = m_pData->m_Device.GetBackBuffer();
    // Each call moves the animation on by 0.2 s: start each from the same time.
    auto RowAt = [&](float fLevel) {
        m_pScene->m_fClock = 0.0f;
        m_pScene->OnLoadProgress(fLevel);
        std::vector<Color> row;
        for (int x = nLeft; x < nLeft + nBarWidth + 8; ++x)
        {
            Color c;
            pBack->GetPixel(&c, x, nRow);
            row.push_back(c);
        }
        return row;
    };
    const std::vector<Color> empty = RowAt(0.0f);
    int nDiffering = 0;
    for (int x = 0; x < nBarWidth; ++x)
    {
        Color gate;
        ASSERT_EQ(m_pScene->m_surfGate.GetPixel(&gate, x, 10), 1);
        nDiffering += gate == empty[x] ? 0 : 1;
    }
    ASSERT_GT(nDiffering, nBarWidth / 2) << "the gate must show against the empty bar";

    const struct
    {
        float fLevel;
        int nShownWidth;
    } cases[] = {{0.25f, 100}, {0.5f, 200}, {1.0f, 400}, {2.0f, 400}};
    for (const auto& c : cases)
    {
        const std::vector<Color> row = RowAt(c.fLevel);
        for (int x = 0; x < static_cast<int>(row.size()); ++x)
        {
            Color gate;
            if (x < c.nShownWidth)
            {
                m_pScene->m_surfGate.GetPixel(&gate, x, 10);
                EXPECT_TRUE(row[x] == gate) << c.fLevel << " at " << x;
            }
            else
            {
                EXPECT_TRUE(row[x] == empty[x]) << c.fLevel << " at " << x;
            }
        }
    }
}

TEST_F(LoadSceneTest, TheVersionLabelIsBuiltOnEveryVisit)
{
    for (int i = 0; i < 2; ++i)
    {
        m_pScene->Enter();
        EXPECT_STREQ(LoadScene::GetVersionLabel().GetBuffer(), "V.F.1.200.101.Mar.29.2006.16.53");
        m_pScene->Leave();
    }
}

// The sound setting is read again as the title is asked for; a missing or
// short file means sound on, and a short one is reported.
TEST_F(LoadSceneTest, TheSoundSettingIsReadAtTheEnd)
{
    const struct
    {
        int bWrite;
        std::vector<unsigned char> bytes;
        int nExpected;
        int bReported;
    } cases[] = {
        {0, {}, 1, 0},
        {1, {0, 0, 0, 0}, 0, 0},
        {1, {1, 0, 0, 0}, 1, 0},
        {1, {0, 0}, 1, 1},
    };
    for (const auto& c : cases)
    {
        std::filesystem::remove("Sound.dat");
        if (c.bWrite)
            mediatest::WriteFile("Sound.dat", c.bytes);
        m_pData->m_bSoundOn = 7;
        ASSERT_EQ(m_pScene->Enter(), 1);
        m_pData->m_strPreloadCollection.Empty();
        m_pScene->m_fClock = LoadScene::PRELOAD_DELAY;
        m_pScene->Update(kStep, 0);
        m_pScene->OnLoadProgress(1.0f);
        RunUntilTitle(10.0f);
        ASSERT_STREQ(m_pScene->m_strNextScene.GetBuffer(), "SCENE_TITLE");
        EXPECT_EQ(m_pData->m_bSoundOn, c.nExpected) << c.bytes.size();
        EXPECT_EQ(m_pData->m_nSoundSetting, c.nExpected) << c.bytes.size();
        EXPECT_EQ(mediatest::LogContains("Error : Sound.dat is shorter than 4 bytes"), c.bReported) << c.bytes.size();
        m_pScene->m_strNextScene.Empty();
        m_pScene->Leave();
    }
}
