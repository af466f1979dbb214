/*
 * Takes the hall of fame screen through whole visits and checks what each one leaves on the
 * screen, in the sound slots and on disk. The fixture makes the player ALICE with a folder for the
 * record and adds one scene, which some tests enter and leave several times. SaveRecord() has to
 * come before Enter(), because a visit shows what the record held at that point. Run() and
 * ClickAt() feed the scene simulated time in fixed steps, while some tests call Update() or
 * OnEvent() directly. m_pData carries cursor, input, sounds and player name between test and
 * scene.
 */
#include "scenes/HallOfFameScene.h"

#include "tests/scenes/SceneTestHost.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Color.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "game/GameApp.h"
#include "game/HallOfFame.h"
#include "gui/GuiEventCode.h"
#include "gui/ImageButton.h"
#include "gui/ImageDialog.h"
#include "gui/ImageDialogEx.h"

#include <chrono>
#include <set>
#include <string>

namespace
{
namespace fs = std::filesystem;

const float kStep = 0.05f;
const char* const kRecordPath = "profile/ALICE/HOF/HOF.dat";

class HallOfFameSceneTest : public SceneTestHost
{
protected:
    void SetUp() override
    {
        // A failed ASSERT ends SetUp() at once and GoogleTest then skips the test body, so no test
        // goes on with a null m_pScene.
        ASSERT_TRUE(fs::exists(fs::path(VZ_RUN_DIR) / "Data" / "hof.kvp")) << "no generated hall of fame in " << VZ_RUN_DIR;
        MakePlayer("ALICE");
        fs::create_directories("profile/ALICE/HOF");
        m_pScene = AddScene<HallOfFameScene>("SCENE_HALL_OF_FAME");
    }

    // A record in which exactly these achievements are reached.
    static void SaveRecord(const std::set<int>& reached)
    {
        HallOfFame record;
        // An unreached achievement gets its threshold less one, the highest value that must still
        // count as locked: a threshold of 150 gives 149. A comparison that is off by one would
        // show here.
        for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
            record.SetValue(reached.count(i) ? GetAchievementThreshold(i) : GetAchievementThreshold(i) - 1, i);
        ASSERT_EQ(record.SaveToFile("profile\\ALICE\\HOF\\HOF.dat"), 1);
    }

    // The bases have the top bit set, so the sum is made unsigned and then cast to int: base
    // 0xF0010000 and index 23 give 0xF0010017, which is negative as an int.
    static int Id(uint32_t dwBase, int i) { return static_cast<int>(dwBase + static_cast<uint32_t>(i)); }
    Window* Control(uint32_t dwBase, int i) { return FindControl(m_pScene, Id(dwBase, i)); }
    void ClickAt(const Point& pt) { PointerClick(m_pScene, pt, kStep); }
    void Run(float fSeconds)
    {
        // Whole steps, so the time is rounded up: 0.1 s makes two updates of 0.05 s, and 0.12 s
        // makes three.
        for (float t = 0.0f; t < fSeconds; t += kStep)
            m_pScene->Update(kStep, 0);
    }
    float Length(const char* pszPrefix, int i)
    {
        // A missing sprite, or one without a first action, gives length 0 instead of a null
        // access, so a test that relies on the length has to check it.
        const Sprite* pSprite = m_pScene->m_HofSet.FindSprite(String(pszPrefix) + String(i, 10));
        return pSprite && pSprite->GetAction(0) ? pSprite->GetAction(0)->GetLength() : 0.0f;
    }
    int OpenViews()
    {
        // Counts both views of every trophy, so a view on its way out still counts as open.
        int n = 0;
        for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
            n += m_pScene->m_apEnlarge[i]->IsVisible() + m_pScene->m_apShrink[i]->IsVisible();
        return n;
    }

    HallOfFameScene* m_pScene = nullptr;
};
}

// Each reached achievement shows its trophy button over its locked picture;
// the others show the locked picture alone.
TEST_F(HallOfFameSceneTest, ReachedTrophiesShowOverTheLockedPictures)
{
    const std::set<int> cases[] = {{}, {0, 23}, {4, 8, 11, 15}};
    for (const std::set<int>& reached : cases)
    {
        SaveRecord(reached);
        ASSERT_EQ(m_pScene->Enter(), 1);
        // Each achievement has four controls: locked picture, trophy button, enlarging view and
        // shrinking view. The other three belong to the screen as a whole. With 24 achievements
        // that is 2 + 96 + 1 = 99, and the count also fails if an earlier visit left controls
        // behind.
        ASSERT_EQ(m_pScene->GetChildCount(), 2 + 4 * ACHIEVEMENT_COUNT + 1);
        for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
        {
            SCOPED_TRACE(i);
            Window* pLocked = Control(HallOfFameScene::ID_LOCKED_BASE, i);
            Window* pTrophy = Control(HallOfFameScene::ID_TROPHY_BASE, i);
            ASSERT_TRUE(pLocked && pTrophy);
            EXPECT_TRUE(pLocked->IsVisible() && pLocked->IsEnabled());
            const int bReached = reached.count(i) ? 1 : 0;
            EXPECT_EQ(pTrophy->IsVisible(), bReached);
            EXPECT_EQ(pTrophy->IsEnabled(), bReached);
            EXPECT_TRUE(pTrophy->m_nX == pLocked->m_nX && pTrophy->m_nY == pLocked->m_nY) << "they share a place";
            EXPECT_GT(pLocked->m_nY, 125) << "below the name field";
            EXPECT_FALSE(m_pScene->m_apEnlarge[i]->IsVisible());
            EXPECT_FALSE(m_pScene->m_apShrink[i]->IsVisible());
        }
        ASSERT_EQ(m_pScene->Render(), 1);
        EXPECT_TRUE(m_pData->m_Device.IsStateStackEmpty());
        m_pScene->Leave();
        EXPECT_EQ(m_pScene->GetChildCount(), 0);
    }
}

// Hovering shows a trophy's name; only reached trophies and Back make a sound.
TEST_F(HallOfFameSceneTest, HoveringNamesEveryTrophyAndSoundsOnlyOnReachedOnes)
{
    ASSERT_EQ(InitSound(nullptr), 1);
    ASSERT_EQ(m_pData->m_aSounds[2].Load(GameApp::GetSoundFile(2)), 1);
    ASSERT_EQ(m_pData->m_aMusic[4].Load(GameApp::GetMusicFile(4)), 1);
    SaveRecord({0, 23});
    ASSERT_EQ(m_pScene->Enter(), 1);
    EXPECT_EQ(m_pData->m_aMusic[4].IsPlaying(), 1);
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
    {
        SCOPED_TRACE(i);
        const int bReached = i == 0 || i == 23;
        // With the pointer, over the trophy that shows.
        m_pData->m_aSounds[2].Stop();
        // Trophy and locked picture share a place, so the same point must reach the trophy if it
        // is reached and the locked picture otherwise.
        Window* pShown = Control(bReached ? HallOfFameScene::ID_TROPHY_BASE : HallOfFameScene::ID_LOCKED_BASE, i);
        m_pData->m_InputState.m_aMouse[MOUSE_MOVE] = SetEvent(Centre(pShown));
        m_pScene->Update(kStep, 0);
        EXPECT_STREQ(m_pScene->m_pNameField->m_strText.GetBuffer(), GetAchievementName(i));
        EXPECT_EQ(m_pData->m_aSounds[2].IsPlaying(), bReached);
    }
    m_pData->m_aSounds[2].Stop();
    m_pScene->OnEvent(HallOfFameScene::ID_BACK, EVENT_MOUSEENTER, 0, 0);
    EXPECT_STREQ(m_pScene->m_pNameField->m_strText.GetBuffer(), "Back To Main Menu");
    EXPECT_EQ(m_pData->m_aSounds[2].IsPlaying(), 1);
    m_pScene->Leave();
    EXPECT_EQ(m_pData->m_aMusic[4].IsPlaying(), 0);
    // The sounds and music live in m_pData, so it is released while the sound system is still up.
    // Nothing after this line may use m_pData.
    m_pData.reset();
    ShutdownSound();
}

// A reached trophy opens its enlarged view, which can be pressed only once it
// has come in; pressed, it goes and the trophy shows again.
TEST_F(HallOfFameSceneTest, TheEnlargedViewComesInThenGoesWhenPressed)
{
    SaveRecord({0, 8});
    ASSERT_EQ(m_pScene->Enter(), 1);
    Run(1.2f);
    ImageDialogEx* pIn = m_pScene->m_apEnlarge[0];
    ImageDialogEx* pOut = m_pScene->m_apShrink[0];
    Window* pTrophy = Control(HallOfFameScene::ID_TROPHY_BASE, 0);
    ClickAt(Centre(pTrophy));
    EXPECT_FALSE(pTrophy->IsVisible());
    ASSERT_TRUE(pIn->IsVisible());
    EXPECT_FALSE(pIn->IsEnabled()) << "not before it has come in";
    // The background is switched off while a view is open and comes back when the trophy does.
    EXPECT_FALSE(m_pScene->m_pBackground->IsEnabled());

    // A press on it while it comes in does nothing.
    const float fIn = Length("TRP_ANIMATEIN_", 0);
    ASSERT_GT(fIn, 0.2f);
    // Stops about a quarter of a second before the end, so that the next press still falls within
    // the animation; the Run(0.3f) after it then crosses the end.
    Run(fIn - 0.25f);
    Rect rc;
    // The bounds are asked for one second past the animation's length, which gives the place where
    // the view comes to rest. Both presses use the middle of that place.
    ASSERT_EQ(pIn->GetSkin()->GetAction(0)->GetBounds(&rc, fIn + 1.0f), 1);
    const Point middle((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    ClickAt(middle);
    EXPECT_TRUE(pIn->IsVisible());
    EXPECT_FALSE(pOut->IsVisible());
    Run(0.3f);
    EXPECT_TRUE(pIn->IsEnabled()) << "come in, it can be pressed";

    ClickAt(middle);
    EXPECT_FALSE(pIn->IsVisible());
    EXPECT_TRUE(pOut->IsVisible() && pOut->IsEnabled());
    EXPECT_FALSE(pTrophy->IsVisible()) << "not before the view has gone";
    Run(Length("TRP_ANIMATEOUT_", 0) + 0.1f);
    EXPECT_FALSE(pOut->IsVisible());
    EXPECT_FALSE(pOut->IsEnabled());
    EXPECT_TRUE(pTrophy->IsVisible() && pTrophy->IsEnabled());
    EXPECT_TRUE(m_pScene->m_pBackground->IsEnabled());
    EXPECT_TRUE(Control(HallOfFameScene::ID_TROPHY_BASE, 8)->IsEnabled());
    m_pScene->Leave();
}

// While one trophy is enlarged, a click on another one beside the view opens
// no second view.
TEST_F(HallOfFameSceneTest, OnlyOneTrophyIsEnlargedAtATime)
{
    SaveRecord({0, 8, 16});
    ASSERT_EQ(m_pScene->Enter(), 1);
    Run(1.2f);
    ClickAt(Centre(Control(HallOfFameScene::ID_TROPHY_BASE, 0)));
    ASSERT_EQ(OpenViews(), 1);
    // Once soon after the opening click and once at least 1.1 s after it, so the block has to last
    // beyond the first frames.
    for (const float fWait : {0.1f, 1.0f})
    {
        Run(fWait);
        for (const int i : {8, 16})
        {
            Window* pOther = Control(HallOfFameScene::ID_TROPHY_BASE, i);
            // With a hidden button the click would have no target, and the checks below would pass
            // for the wrong reason.
            ASSERT_TRUE(pOther->IsVisible());
            ClickAt(Centre(pOther));
            EXPECT_FALSE(m_pScene->m_apEnlarge[i]->IsVisible()) << "trophy " << i << " opened a second view";
            EXPECT_EQ(OpenViews(), 1);
        }
    }
    m_pScene->Leave();
}

// Back fades to the last picture of the screen before and names the menu just
// after a second; the screen also came in over that picture.
TEST_F(HallOfFameSceneTest, BackCrossFadesToThePreviousScreenAndLeavesAfterASecond)
{
    // One flat colour makes the previous picture easy to recognise: a single differing pixel means
    // that something of the new screen has been drawn.
    const Color grey(90, 90, 90);
    // The picture has to be in the back buffer before Enter(), as the screen comes in over it.
    m_pData->m_Device.Clear(&grey);
    m_pData->m_vCursor = Vector2(200.0f, 300.0f);
    ASSERT_EQ(m_pScene->Enter(), 1);
    EXPECT_EQ(m_pScene->m_nCursorX, 200);
    const Surface* pBack = m_pData->m_Device.GetBackBuffer();
    auto IsSnapshotOnly = [&]() {
        for (int i = 0; i < 640 * 480; ++i)
            if (pBack->GetPixels()[i] != grey.To565())
                return 0;
        return 1;
    };
    m_pScene->Update(0.0f, 0);
    m_pScene->Render();
    EXPECT_TRUE(IsSnapshotOnly()) << "it starts as the screen before";
    Run(1.05f);
    m_pScene->Render();
    EXPECT_FALSE(IsSnapshotOnly());
    // Index 240 * 640 + 320 = 153,920 is the pixel in the middle of the screen.
    const uint16_t wShown = pBack->GetPixels()[240 * 640 + 320];

    m_pScene->OnEvent(HallOfFameScene::ID_BACK, EVENT_BUTTON_CLICK, 0, 0);
    EXPECT_FALSE(m_pScene->m_pBackground->IsEnabled());
    // Half way through the fade the pixel has to be a mixture, equal to neither end.
    m_pScene->Update(0.5f, 0);
    m_pScene->Render();
    const uint16_t wHalf = pBack->GetPixels()[240 * 640 + 320];
    EXPECT_NE(wHalf, wShown);
    EXPECT_NE(wHalf, grey.To565());
    // 0.5 + 0.49 = 0.99 s is just short of the second, and the 0.02 s that follow make 1.01 s;
    // steps of kStep would not come this close on both sides.
    m_pScene->Update(0.49f, 0);
    EXPECT_TRUE(m_pScene->m_strNextScene.IsEmpty()) << "not before a second";
    m_pScene->Update(0.02f, 0);
    EXPECT_EQ(m_pScene->m_strNextScene, "SCENE_MAIN_MENU");
    m_pScene->m_strNextScene.Empty();
    // A move still counts after the next scene has been named, and Leave() hands the last position
    // back to m_pData->m_vCursor, from which Enter() took its start.
    m_pData->m_InputState.m_aMouse[MOUSE_MOVE] = SetEvent(Point(33, 44));
    m_pScene->Update(kStep, 0);
    m_pScene->Leave();
    EXPECT_EQ(m_pData->m_vCursor.x, 33.0f);
    EXPECT_EQ(m_pData->m_vCursor.y, 44.0f);
    EXPECT_TRUE(m_pScene->m_Snapshot.IsEmpty());
}

// Leaving writes the record back, and a missing one as a new record; one
// that is there but cannot be read stays as it was.
TEST_F(HallOfFameSceneTest, LeavingKeepsADamagedRecordAndWritesAReadOrMissingOne)
{
    HallOfFame valid;
    valid.SetValue(150, 0);
    valid.SetValue(1, 8);
    ASSERT_EQ(valid.SaveToFile("valid.dat"), 1);
    const std::string strValid = ScratchFolder::ReadBytes("valid.dat");
    ASSERT_GT(strValid.size(), 20u);

    const struct
    {
        const char* pszName;
        std::string strBytes;
        int bKept;
        int bError;
    } cases[] = {
        {"cut short", std::string(100, '\x01'), 1, 1},
        {"container cut", strValid.substr(0, strValid.size() / 2), 1, 1},
        {"container damaged", strValid.substr(0, 22) + std::string(strValid.size() - 22, '\x55'), 1, 1},
        {"empty", "", 1, 1},
        {"valid", strValid, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        ScratchFolder::WriteBytes(kRecordPath, c.strBytes);
        // An old file, so that a rewrite shows even with the same bytes.
        const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
        // Set after the write, which would otherwise leave the current time.
        fs::last_write_time(kRecordPath, old);
        // Each case gets a fresh log, so a message from the case before cannot satisfy the check.
        fs::remove_all("Log");
        mediatest::EnableLog();
        ASSERT_EQ(m_pScene->Enter(), 1);
        m_pScene->Update(kStep, 0);
        m_pScene->Leave();
        EXPECT_EQ(fs::last_write_time(kRecordPath) == old, c.bKept != 0);
        if (c.bKept)
            EXPECT_EQ(ScratchFolder::ReadBytes(kRecordPath), c.strBytes);
        EXPECT_EQ(mediatest::LogContains("Error : The achievement record could not be read and is left as it is"),
                  c.bError != 0);
        HallOfFame after;
        if (!c.bKept)
        {
            ASSERT_EQ(after.LoadFromFile("profile\\ALICE\\HOF\\HOF.dat"), 1);
            EXPECT_EQ(after.GetValue(0), 150);
            EXPECT_EQ(after.GetValue(8), 1);
        }
    }

    // None: every trophy locked, and a new record on leaving.
    fs::remove(kRecordPath);
    ASSERT_EQ(m_pScene->Enter(), 1);
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
        EXPECT_FALSE(Control(HallOfFameScene::ID_TROPHY_BASE, i)->IsVisible());
    m_pScene->Leave();
    HallOfFame written;
    ASSERT_EQ(written.LoadFromFile("profile\\ALICE\\HOF\\HOF.dat"), 1);
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
        EXPECT_EQ(written.GetValue(i), 0);
}

// Without a player's folder every trophy is locked and nothing is written.
TEST_F(HallOfFameSceneTest, WithoutAPlayerNothingIsReadOrWritten)
{
    // This record lies in a HOF folder of the working directory, outside any player's folder, so a
    // path built without the player part would find it and either show it or write over it.
    fs::create_directories("HOF");
    HallOfFame stray;
    stray.SetValue(1, 8);
    ASSERT_EQ(stray.SaveToFile("HOF\\HOF.dat"), 1);
    const std::string strStray = ScratchFolder::ReadBytes("HOF/HOF.dat");
    for (const char* pszPlayer : {"", "BOB"})
    {
        m_pData->m_strPlayerName = pszPlayer;
        ASSERT_EQ(m_pScene->Enter(), 1);
        EXPECT_FALSE(Control(HallOfFameScene::ID_TROPHY_BASE, 8)->IsVisible()) << pszPlayer;
        m_pScene->Leave();
        EXPECT_EQ(ScratchFolder::ReadBytes("HOF/HOF.dat"), strStray) << pszPlayer;
        EXPECT_FALSE(fs::exists("profile/BOB")) << "a player's folder made";
    }
}

// An id belongs to a base if its offset lies within the achievements: 0xF0010017 is offset 23 and
// valid, 0xF0010018 is offset 24 and gives -1. An id from another group, such as 0xF0020005, must
// give -1 as well.
TEST_F(HallOfFameSceneTest, TrophyIdsMapToTheirIndex)
{
    const struct
    {
        uint32_t dwId;
        uint32_t dwBase;
        int nIndex;
    } cases[] = {
        {0xF0010000u, HallOfFameScene::ID_TROPHY_BASE, 0},   {0xF0010017u, HallOfFameScene::ID_TROPHY_BASE, 23},
        {0xF0010018u, HallOfFameScene::ID_TROPHY_BASE, -1},  {0xF0020005u, HallOfFameScene::ID_TROPHY_BASE, -1},
        {0xF0040003u, HallOfFameScene::ID_LOCKED_BASE, 3},   {0x10000u, HallOfFameScene::ID_ENLARGE_BASE, -1},
        {0xF001FFFFu, HallOfFameScene::ID_TROPHY_BASE, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HallOfFameScene::TrophyOf(static_cast<int>(c.dwId), c.dwBase), c.nIndex) << std::hex << c.dwId;
}
