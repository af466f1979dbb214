/*
 * Starts a GameApp step by step and checks what the steps leave in the shared data: scenes, input
 * devices, key maps and sounds. CreateShareData comes first, since CreateScenes and InitDevices
 * put their results there, and the sound tests call InitSound before InitDevices, which loads the
 * files. Sounds are looked up under the relative path Data/Sound, so a test decides what can load
 * by what it places in its scratch folder.
 */
#include "game/GameApp.h"

#include "engine/audio/AudioManager.h"
#include "engine/frame/GameHooks.h"
#include "engine/frame/InputDevices.h"
#include "engine/frame/Scene.h"
#include "game/GameShareData.h"
#include "tests/support/MediaTestUtil.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Every name the game's scenes ask for each other by.
const char* const GAME_SCENE_NAMES[] = {
    "STD_GAMEPLAY", "SCENE_PLAY_ZELVORA", "SCENE_SHOW_RESULT", "SCENE_LOAD_REPLAY", "SCENE_HALL_OF_FAME",
    "SCENE_PLAY_ZELVORA_SCREENSAVER", "SCENE_PLAY_ZELVORA_REPLAY", "SCENE_PLAY_ZELVORA_REPLAYANYFILE",
    "SCENE_SELECT_PROFILE", "SCENE_UPGRADEOPTION", "SCENE_CREDIT", "SCENE_LOAD", "SCENE_MAIN_MENU",
    "SCENE_OPTION", "SCENE_TITLE", "SCENE_HIGH_SCORE",
};

// The screens built so far; each later screen joins this list when it is registered.
const char* const BUILT_SCENE_NAMES[] = {"SCENE_LOAD",        "SCENE_MAIN_MENU",   "SCENE_TITLE",      "SCENE_OPTION",
                                         "SCENE_CREDIT",      "STD_GAMEPLAY",      "SCENE_HALL_OF_FAME",
                                         "SCENE_SHOW_RESULT", "SCENE_LOAD_REPLAY", "SCENE_HIGH_SCORE"};

class GameAppTest : public ::testing::Test
{
protected:
    GameAppTest() : m_Scratch("gameapp_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        mediatest::EnableLog();
    }
    // Runs after the test body has ended, so the local GameApp is gone before the sound system is
    // shut down. It also runs for tests that never called InitSound.
    void TearDown() override { ShutdownSound(); }

    ScratchFolder m_Scratch;
};
}

TEST_F(GameAppTest, HooksNameTheGameAndItsScreen)
{
    const GameHooks hooks = GetGameHooks();
    EXPECT_STREQ(hooks.pGetGameTitle(), "Vuzizidu");
    EXPECT_EQ(hooks.pGetScreenWidth(), 640);
    EXPECT_EQ(hooks.pGetScreenHeight(), 480);
    Application* pApp = hooks.pCreateApplication();
    ASSERT_NE(pApp, nullptr);
    // The hook returns the base type; the cast shows that the object behind it is a GameApp.
    EXPECT_NE(dynamic_cast<GameApp*>(pApp), nullptr);
    hooks.pDestroyApplication(pApp);
    hooks.pDestroyApplication(nullptr);
}

TEST_F(GameAppTest, FactoryRegistersTheGamesScenesAndStartsOnTheLoadingScreen)
{
    GameApp app;
    ASSERT_EQ(app.CreateShareData(), 1);
    GameShareData* pData = app.GetGameShareData();
    ASSERT_NE(pData, nullptr) << "the shared data is the game's own";
    ASSERT_EQ(app.CreateScenes(0), 1);

    for (const char* pszName : BUILT_SCENE_NAMES)
    {
        Scene* pScene = pData->FindScene(pszName);
        ASSERT_NE(pScene, nullptr) << pszName;
        EXPECT_STREQ(pScene->GetName().GetBuffer(), pszName);
        EXPECT_EQ(pScene->GetShareData(), pData) << pszName;
    }
    // Nothing but the game's own names, each a scene object of its own.
    const std::set<std::string> known(std::begin(GAME_SCENE_NAMES), std::end(GAME_SCENE_NAMES));
    // The wider list of names is walked, not the built one, so a screen registered later is
    // counted without a change here. The set keeps a pointer once: two names on one scene would
    // raise nFound by 2 but the set by 1.
    std::set<const Scene*> objects;
    int nFound = 0;
    for (const char* pszName : GAME_SCENE_NAMES)
    {
        if (const Scene* pScene = pData->FindScene(pszName))
        {
            ++nFound;
            objects.insert(pScene);
        }
    }
    EXPECT_EQ(pData->GetSceneCount(), nFound) << "a scene under a name the game never asks for";
    EXPECT_EQ(static_cast<int>(objects.size()), nFound) << "two names share one scene object";
    // The front end and the shut-down end the game by these names.
    EXPECT_EQ(pData->FindScene("Exit"), nullptr);
    EXPECT_EQ(pData->FindScene("EXIT"), nullptr);

    // Nothing is entered before the first update; that enters the loading screen.
    ASSERT_NE(pData->GetCurrent(), nullptr);
    // Being current is not the same as being entered: the scene is already chosen here, and the
    // log line checked after Update marks the entry.
    EXPECT_STREQ(pData->GetCurrent()->GetName().GetBuffer(), "SCENE_LOAD");
    EXPECT_EQ(app.Update(0.0f, 0, 0), 1);
    EXPECT_STREQ(pData->GetCurrent()->GetName().GetBuffer(), "SCENE_LOAD");
    EXPECT_TRUE(mediatest::LogContains("Scene SCENE_LOAD entered"));
    app.Quit();
    EXPECT_TRUE(mediatest::LogContains("Scene SCENE_LOAD left"));
}

TEST_F(GameAppTest, DevicesAndKeyMapsAreSetUp)
{
    GameApp app;
    ASSERT_EQ(app.CreateShareData(), 1);
    ASSERT_EQ(app.InitDevices(0), 1);
    GameShareData* pData = app.GetGameShareData();
    ASSERT_NE(pData->m_pInputDevices, nullptr);
    for (const KeyMap& keyMap : pData->m_aKeyMaps)
        EXPECT_EQ(keyMap.m_pDevices, pData->m_pInputDevices);
    ASSERT_EQ(pData->m_aDeviceNumbers.GetCount(), 1) << "key map 0 uses the keyboard alone";
    EXPECT_EQ(pData->m_aDeviceNumbers[0], 0);

    // The second map: the letter keys of device 1 for the first map's bits.
    struct KeyCase
    {
        unsigned int dwKey;
        unsigned int dwMask;
    };
    const KeyCase keys[] = {{0x11, INPUT_BIT_UP}, {0x1F, INPUT_BIT_DOWN}, {0x1E, INPUT_BIT_LEFT},
                            {0x20, INPUT_BIT_RIGHT}, {0x22, 0x8}, {0x23, 0x1}, {0x30, 0x4}, {0x31, 0x2},
                            {0x32, 0x100}};
    // Compared by position, so the order of the keys matters. Entry i has the same mask in both
    // maps, so either device gives the same input bit: key 0x11 of device 1 gives INPUT_BIT_UP
    // just as entry 0 of the first map does.
    for (int i = 0; i < 9; ++i)
    {
        const KeyMapEntry& entry = pData->m_aKeyMaps[1].m_aEntries[i];
        EXPECT_EQ(entry.nDevice, 1) << i;
        EXPECT_EQ(entry.dwKeyCode, keys[i].dwKey) << i;
        EXPECT_EQ(entry.dwMask, keys[i].dwMask) << i;
        EXPECT_EQ(pData->m_aKeyMaps[0].m_aEntries[i].dwMask, keys[i].dwMask) << "the same bits as map 0, " << i;
    }
    // Entry 9 is the first one past the nine replaced ones and keeps device 0.
    EXPECT_EQ(pData->m_aKeyMaps[1].m_aEntries[9].nDevice, 0) << "the rest of the map stays as it was";
}

// With one file of the set present, exactly the sounds named by it load.
TEST_F(GameAppTest, EachSoundLoadsItsOwnFile)
{
    ASSERT_EQ(InitSound(nullptr), 1);
    struct FileCase
    {
        const char* pszFile;
        std::vector<int> aSounds;
        std::vector<int> aMusic;
    };
    // P_01.Wav is the one file here that serves two sounds, 4 and 32. Sounds and music are
    // numbered separately, so MS_01.Wav fills music 0 and not sound 0.
    const FileCase cases[] = {
        {"M_01.Wav", {0}, {}},        {"M_02.Wav", {1}, {}},      {"T_01.Wav", {2}, {}},
        {"T_02.Wav", {3}, {}},        {"P_01.Wav", {4, 32}, {}},  {"P_02.Wav", {5}, {}},
        {"P_15.Wav", {18}, {}},       {"P_28.Wav", {31}, {}},     {"MS_01.Wav", {}, {0}},
        {"MS_03.Wav", {}, {2}},       {"MS_05.Wav", {}, {4}},
    };
    for (const FileCase& c : cases)
    {
        // Clears the file of the case before, which would otherwise load again and fail the
        // checks.
        fs::remove_all("Data");
        fs::create_directories("Data/Sound");
        mediatest::WriteFile(std::string("Data/Sound/") + c.pszFile, mediatest::MakeWav(50));
        GameApp app;
        ASSERT_EQ(app.CreateShareData(), 1);
        ASSERT_EQ(app.InitDevices(0), 1);
        const GameShareData* pData = app.GetGameShareData();
        for (int i = 0; i < ShareDataEx::SOUND_COUNT; ++i)
        {
            // The expectation goes both ways: for P_01.Wav sounds 4 and 32 must be loaded and the
            // rest must not, so a file tied to a wrong index shows up at both places.
            const int bExpected = std::find(c.aSounds.begin(), c.aSounds.end(), i) != c.aSounds.end();
            EXPECT_EQ(pData->m_aSounds[i].IsLoaded(), bExpected) << c.pszFile << ", sound " << i;
        }
        for (int i = 0; i < ShareDataEx::MUSIC_COUNT; ++i)
        {
            const int bExpected = std::find(c.aMusic.begin(), c.aMusic.end(), i) != c.aMusic.end();
            EXPECT_EQ(pData->m_aMusic[i].IsLoaded(), bExpected) << c.pszFile << ", music " << i;
        }
    }
    // Sounds run from 0 to 32 and music from 0 to 4; the first index past the end gives null, as
    // does -1 for sounds.
    EXPECT_EQ(GameApp::GetSoundFile(-1), nullptr);
    EXPECT_EQ(GameApp::GetSoundFile(33), nullptr);
    EXPECT_EQ(GameApp::GetMusicFile(5), nullptr);
}

TEST_F(GameAppTest, TheTwoSoundsOfOneFilePlayAndStopApart)
{
    ASSERT_EQ(InitSound(nullptr), 1);
    fs::create_directories("Data/Sound");
    mediatest::WriteFile("Data/Sound/P_01.Wav", mediatest::MakeWav(2000));
    GameApp app;
    ASSERT_EQ(app.CreateShareData(), 1);
    ASSERT_EQ(app.InitDevices(0), 1);
    GameShareData* pData = app.GetGameShareData();
    // Both come from P_01.Wav, yet each needs playback of its own: with a shared one, stopping the
    // first would silence the second.
    Sound& first = pData->m_aSounds[4];
    Sound& second = pData->m_aSounds[32];
    ASSERT_EQ(first.Play(0), 1);
    ASSERT_EQ(second.Play(0), 1);
    EXPECT_EQ(first.IsPlaying(), 1);
    EXPECT_EQ(second.IsPlaying(), 1);
    first.Stop();
    EXPECT_EQ(first.IsPlaying(), 0);
    EXPECT_EQ(second.IsPlaying(), 1) << "stopping one leaves the other sounding";
    second.Stop();
    EXPECT_EQ(second.IsPlaying(), 0);
}

TEST_F(GameAppTest, MissingSoundFilesLeaveTheGameSilentButRunning)
{
    ASSERT_EQ(InitSound(nullptr), 1);
    GameApp app;
    ASSERT_EQ(app.CreateShareData(), 1);
    // The scratch folder has no Data, so no file is found; InitDevices must still succeed.
    ASSERT_EQ(app.InitDevices(0), 1);
    GameShareData* pData = app.GetGameShareData();
    for (int i = 0; i < ShareDataEx::SOUND_COUNT; ++i)
        EXPECT_EQ(pData->m_aSounds[i].IsLoaded(), 0) << i;
    // Play on a sound that was never loaded is allowed and returns 0.
    EXPECT_EQ(pData->m_aSounds[0].Play(0), 0);
    EXPECT_EQ(pData->m_aMusic[0].IsPlaying(), 0);
}

// The generated data holds every effect and piece the game loads.
TEST_F(GameAppTest, EverySoundOfTheGeneratedDataLoads)
{
    const fs::path run(VZ_RUN_DIR);
    // Checked first, so that missing data gives one clear message instead of a failure per sound.
    ASSERT_TRUE(fs::is_directory(run / "Data" / "Sound")) << "no generated data in " << run;
    // The link makes the relative Data path lead to the generated files without copying them.
    fs::create_directory_symlink(run / "Data", "Data");
    ASSERT_EQ(InitSound(nullptr), 1);
    GameApp app;
    ASSERT_EQ(app.CreateShareData(), 1);
    ASSERT_EQ(app.InitDevices(0), 1);
    const GameShareData* pData = app.GetGameShareData();
    for (int i = 0; i < ShareDataEx::SOUND_COUNT; ++i)
        EXPECT_EQ(pData->m_aSounds[i].IsLoaded(), 1) << GameApp::GetSoundFile(i);
    for (int i = 0; i < ShareDataEx::MUSIC_COUNT; ++i)
        EXPECT_EQ(pData->m_aMusic[i].IsLoaded(), 1) << GameApp::GetMusicFile(i);
}

// A game killed in the middle of a save left its temporary behind: the next
// start, which holds the folder, removes it before anything reads the folders.
TEST_F(GameAppTest, TheStartRemovesWhatAKilledSaveLeft)
{
    fs::create_directories("profile/ALICE/Classic_Mode");
    // A temporary is named after its target: a dot, the file name, .tmp and six more characters.
    // One lies deep in a profile and one at the top, so the clean-up has to cover both places.
    ScratchFolder::WriteBytes("profile/ALICE/Classic_Mode/.Current.Opt.tmpAb12Cd", "half");
    ScratchFolder::WriteBytes(".Sound.dat.tmpXy34Zw", "half");
    GameApp app;
    // Creating the shared data is the only step taken here, so the clean-up has to happen inside
    // it.
    ASSERT_EQ(app.CreateShareData(), 1);
    EXPECT_FALSE(fs::exists("profile/ALICE/Classic_Mode/.Current.Opt.tmpAb12Cd"));
    EXPECT_FALSE(fs::exists(".Sound.dat.tmpXy34Zw"));
}
