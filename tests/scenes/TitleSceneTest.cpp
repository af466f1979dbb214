#include "scenes/TitleScene.h"

#include "game/GameApp.h"

#include "tests/scenes/SceneTestHost.h"
#include "engine/audio/AudioManager.h"
#include "engine/frame/KeySlot.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"

#include <sys/stat.h>

namespace
{
namespace fs = std::filesystem;

const float kStep = 0.05f;

class TitleSceneTest : public SceneTestHost
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(HaveGameData()) << "no generated data in " << VZ_RUN_DIR;
        m_pScene = AddScene<TitleScene>("SCENE_TITLE");
    }

    // Steps until the scene names its next scene; the seconds that took.
    float RunUntilDone(float fLimit)
    {
        float fTime = 0.0f;
        while (m_pScene->m_strNextScene.IsEmpty() && fTime < fLimit)
        {
            m_pScene->Update(kStep, 0);
            fTime += kStep;
        }
        return fTime;
    }

    TitleScene* m_pScene = nullptr;
};
}

// Every frame plays out in turn; after the last the title leads on, to the
// main menu only when a player folder exists.
TEST_F(TitleSceneTest, PlaysEveryFrameAndThenLeadsOn)
{
    const struct
    {
        int bProfile;
        const char* pszNext;
    } cases[] = {{0, "SCENE_SELECT_PROFILE"}, {1, "SCENE_MAIN_MENU"}};
    for (const auto& c : cases)
    {
        if (c.bProfile)
            fs::create_directories("profile/ALICE");
        ASSERT_EQ(m_pScene->Enter(), 1);
        ASSERT_NE(m_pScene->m_pSprite, nullptr);
        const int nFrames = m_pScene->m_pSprite->GetActionCount();
        ASSERT_GE(nFrames, 2);
        float fTotal = 0.0f;
        for (int i = 0; i < nFrames; ++i)
            fTotal += m_pScene->m_pSprite->GetAction(i)->GetLength();

        int nLastFrame = 0;
        float fTime = 0.0f;
        while (m_pScene->m_strNextScene.IsEmpty() && fTime < fTotal + 5.0f)
        {
            m_pScene->Update(kStep, 0);
            fTime += kStep;
            EXPECT_GE(m_pScene->m_nFrame, nLastFrame) << "frames only go forward";
            EXPECT_LE(m_pScene->m_nFrame, nLastFrame + 1) << "no frame is skipped";
            nLastFrame = m_pScene->m_nFrame;
        }
        EXPECT_EQ(nLastFrame, nFrames - 1);
        EXPECT_NEAR(fTime, fTotal, (nFrames + 1) * kStep);
        EXPECT_STREQ(m_pScene->m_strNextScene.GetBuffer(), c.pszNext);
        m_pScene->m_strNextScene.Empty();
        m_pScene->Leave();
        EXPECT_EQ(m_pScene->m_pSprite, nullptr);
    }
}

// Return or Escape end the title, but only once the current frame has been
// shown for more than a second; an early key is used up without effect.
TEST_F(TitleSceneTest, ReturnOrEscapeEndItAfterTheFirstSecondOfAFrame)
{
    const struct
    {
        int nSlot;
        float fPressedAt;
        int bEnds;
    } cases[] = {
        {KEY_SLOT_RETURN, 0.5f, 0},
        {KEY_SLOT_RAW_ESCAPE, 0.5f, 0},
        {KEY_SLOT_RETURN, 1.2f, 1},
        {KEY_SLOT_RAW_ESCAPE, 1.2f, 1},
    };
    for (const auto& c : cases)
    {
        ASSERT_EQ(m_pScene->Enter(), 1);
        // Long enough for the key's time, still within the first frame.
        ASSERT_GT(m_pScene->m_pSprite->GetAction(0)->GetLength(), 1.25f);
        while (m_pScene->m_fFrameTime + kStep < c.fPressedAt)
            m_pScene->Update(kStep, 0);
        m_pData->m_InputState.m_bReleased[c.nSlot] = 1;
        m_pScene->Update(kStep, 0);
        EXPECT_EQ(m_pData->m_InputState.m_bReleased[c.nSlot], 0) << "the key is used up";
        EXPECT_EQ(m_pScene->m_strNextScene.IsEmpty(), c.bEnds ? 0 : 1) << c.nSlot << " at " << c.fPressedAt;
        // An early key is not remembered: the frames go on.
        if (!c.bEnds)
        {
            m_pScene->Update(kStep, 0);
            EXPECT_TRUE(m_pScene->m_strNextScene.IsEmpty());
        }
        m_pScene->m_strNextScene.Empty();
        m_pScene->Leave();
    }
}

// Only a plain folder in "profile" is a player.
TEST_F(TitleSceneTest, OnlyAPlainFolderCountsAsAPlayer)
{
    EXPECT_EQ(TitleScene::HasAnyProfile(), 0);
    EXPECT_TRUE(mediatest::LogContains("Can't Find Save Data Directory"));

    fs::create_directory("profile");
    EXPECT_EQ(TitleScene::HasAnyProfile(), 0) << "empty";
    mediatest::WriteFile("profile/nplay.dat", {0, 0, 0, 0});
    EXPECT_EQ(TitleScene::HasAnyProfile(), 0) << "a file is no player";
    fs::create_directory("profile/.hidden");
    EXPECT_EQ(TitleScene::HasAnyProfile(), 0) << "a hidden folder is no player";
    fs::create_directory("elsewhere");
    fs::create_directory_symlink("../elsewhere", "profile/LINK");
    EXPECT_EQ(TitleScene::HasAnyProfile(), 0) << "a link is no player";
    fs::create_directory("profile/LOCKED");
    chmod("profile/LOCKED", 0500);
    EXPECT_EQ(TitleScene::HasAnyProfile(), 0) << "a read-only folder is no player";
    fs::create_directory("profile/BOB");
    EXPECT_EQ(TitleScene::HasAnyProfile(), 1);
}

// The title's music plays from Enter while sound is on, and every piece is
// stopped when it is left.
TEST_F(TitleSceneTest, PlaysItsMusicOnlyWhileSoundIsOn)
{
    ASSERT_EQ(InitSound(nullptr), 1);
    for (int i = 0; i < ShareDataEx::MUSIC_COUNT; ++i)
        ASSERT_EQ(m_pData->m_aMusic[i].Load(GameApp::GetMusicFile(i)), 1) << i;
    for (const int bSoundOn : {1, 0})
    {
        m_pData->m_bSoundOn = bSoundOn;
        m_pData->m_aMusic[0].Play(1); // the menu's music, from before
        ASSERT_EQ(m_pScene->Enter(), 1);
        EXPECT_EQ(m_pData->m_aMusic[2].IsPlaying(), bSoundOn);
        m_pScene->Leave();
        for (int i = 0; i < ShareDataEx::MUSIC_COUNT; ++i)
            EXPECT_EQ(m_pData->m_aMusic[i].IsPlaying(), 0) << i;
    }
    EXPECT_TRUE(mediatest::LogContains("Scene SCENE_TITLE entered"));
    EXPECT_TRUE(mediatest::LogContains("Scene SCENE_TITLE left"));
    m_pData.reset();
    ShutdownSound();
}
