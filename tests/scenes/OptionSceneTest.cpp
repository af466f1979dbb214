/*
 * Plays the options screen frame by frame and checks its two sound boxes, Accept, the cursor and
 * the stored setting. A test enters the scene, lets the fade-in finish, acts through pointer
 * clicks or direct OnEvent calls, then looks at the scene and at m_pData, the state shared with
 * the main menu. A choice goes from the checked box through Accept into m_pData and "Sound.dat",
 * and after the fade-out the scene names the menu. The order matters: the controls ignore events
 * until the fade-in is over, and Leave drops them again.
 */
#include "scenes/OptionScene.h"

#include "tests/scenes/SceneTestHost.h"
#include "engine/audio/AudioManager.h"
#include "game/GameApp.h"
#include "gui/GuiEventCode.h"
#include "gui/ImageCheckBox.h"
#include "scenes/MainMenuScene.h"

#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

const float kStep = 0.05f;

class OptionSceneTest : public SceneTestHost
{
protected:
    void SetUp() override
    {
        // A fatal failure here returns before the scene is added, and GoogleTest then skips the
        // test body, so no test runs on a null m_pScene.
        ASSERT_TRUE(fs::exists(fs::path(VZ_RUN_DIR) / "Data" / "Option.kvp")) << "no generated options in " << VZ_RUN_DIR;
        m_pScene = AddScene<OptionScene>("SCENE_OPTION");
    }

    // Needed after Enter and before any click that should count, since the boxes and Accept do
    // nothing during the fade-in.
    void RunIn() { RunFadeIn(m_pScene, m_pScene->m_Fade, kStep); }

    std::string RunOut() { return RunUntilNextScene(m_pScene, kStep, 200); }

    // A press and a release of the pointer on the middle of the control, a frame each.
    void ClickOn(int nID)
    {
        Window* pControl = FindControl(m_pScene, nID);
        // A failed assertion ends this helper alone, not the test that called it; it keeps Centre
        // from being handed a null control.
        ASSERT_NE(pControl, nullptr) << std::hex << nID;
        PointerClick(m_pScene, Centre(pControl), kStep);
    }

    // The checked states of Sound On and Sound Off.
    std::pair<int, int> Boxes() const
    {
        // Call this between Enter and Leave: it reads through the control pointers, and m_pSoundOn
        // is null once the scene is left.
        return {m_pScene->m_pSoundOn->m_bChecked, m_pScene->m_pSoundOff->m_bChecked};
    }

    // The bytes of "Sound.dat"; empty when there is none.
    static std::string SoundFile() { return ScratchFolder::ReadBytes("Sound.dat"); }

    OptionScene* m_pScene = nullptr;
};

// The four bytes expected in "Sound.dat", lowest first, whatever the byte order of the machine: 1
// gives 01 00 00 00 and 256 gives 00 01 00 00.
std::string Int32Bytes(int n)
{
    // Built at full length because the zero bytes count: std::string compares them like any
    // others, so a file of one byte 01 would not equal the setting 1.
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>((static_cast<unsigned int>(n) >> (8 * i)) & 0xFF);
    return s;
}
}

TEST_F(OptionSceneTest, EntersWithTheBoxOfTheSettingCheckedAndEveryControlInItsPlace)
{
    for (const int bSoundOn : {1, 0})
    {
        SCOPED_TRACE(bSoundOn);
        // Set before Enter, which checks the box that matches the setting.
        m_pData->m_bSoundOn = bSoundOn;
        m_pData->m_vCursor = Vector2(320.0f, 470.0f);
        ASSERT_EQ(m_pScene->Enter(), 1);
        EXPECT_EQ(m_pScene->m_Fade.m_nState, FadeTransition::STATE_FADE_IN);
        EXPECT_EQ(m_pScene->m_vCursor.y, 470.0f);
        ASSERT_NE(m_pScene->m_pSoundOn, nullptr);
        ASSERT_NE(m_pScene->m_pSoundOff, nullptr);
        // The second box is the opposite of the first: setting 1 expects (1, 0), setting 0 expects
        // (0, 1).
        EXPECT_EQ(Boxes(), std::make_pair(bSoundOn, 1 - bSoundOn));
        ASSERT_EQ(m_pScene->GetChildCount(), 3) << "Sound On, Sound Off and Accept";
        const char* apTexts[] = {"Sound On", "Sound Off", "Accept"};
        // Runs parallel to apTexts: index i names the same control in both arrays and is also its
        // child index in the scene.
        const int aIds[] = {OptionScene::ID_SOUND_ON, OptionScene::ID_SOUND_OFF, OptionScene::ID_ACCEPT};
        for (int i = 0; i < 3; ++i)
        {
            Window* pControl = m_pScene->GetChild(i);
            EXPECT_EQ(pControl->m_nID, aIds[i]) << "added in this order";
            EXPECT_STREQ(pControl->m_strText.GetBuffer(), apTexts[i]);
            // Placed by the screen's layers, sized by their pictures.
            EXPECT_GT(pControl->m_nX, 0) << apTexts[i];
            EXPECT_GT(pControl->m_nY, 0) << apTexts[i];
            EXPECT_GT(pControl->m_nWidth, 60) << apTexts[i];
            EXPECT_LT(pControl->m_nWidth, 640) << apTexts[i];
        }
        ASSERT_EQ(m_pScene->Render(), 1);
        RunIn();
        ASSERT_EQ(m_pScene->Render(), 1);
        EXPECT_TRUE(m_pData->m_Device.IsStateStackEmpty());
        m_pScene->Leave();
        EXPECT_EQ(m_pScene->GetChildCount(), 0);
        EXPECT_EQ(m_pScene->m_pSoundOn, nullptr);
    }
}

// The pair acts as two radio buttons: a click on either, the checked one
// included, leaves exactly one checked.
TEST_F(OptionSceneTest, ExactlyOneBoxIsCheckedWhateverIsClicked)
{
    ASSERT_EQ(m_pScene->Enter(), 1);
    RunIn();
    // The clicks build on each other. The screen starts with Sound On checked, so the first, third
    // and fifth clicks hit a box that is already checked, where a plain check box would switch
    // itself off.
    const struct
    {
        int nID;
        int bOn;
    } clicks[] = {
        {OptionScene::ID_SOUND_ON, 1},  {OptionScene::ID_SOUND_OFF, 0}, {OptionScene::ID_SOUND_OFF, 0},
        {OptionScene::ID_SOUND_ON, 1},  {OptionScene::ID_SOUND_ON, 1},  {OptionScene::ID_SOUND_OFF, 0},
    };
    for (const auto& c : clicks)
    {
        ClickOn(c.nID);
        EXPECT_EQ(Boxes(), std::make_pair(c.bOn, 1 - c.bOn)) << std::hex << c.nID;
    }
    EXPECT_EQ(m_pScene->m_Fade.m_nState, FadeTransition::STATE_RUNNING) << "only Accept leaves";
    EXPECT_EQ(m_pData->m_bSoundOn, 1) << "nothing changes before Accept";
    EXPECT_TRUE(SoundFile().empty());
    m_pScene->Leave();
}

TEST_F(OptionSceneTest, ControlsReactOnlyWhileTheScreenRuns)
{
    ASSERT_EQ(m_pScene->Enter(), 1);
    // Sent straight to the scene, so the refusal tested is the scene's own and does not depend on
    // how the controls treat the pointer during a fade.
    EXPECT_EQ(m_pScene->OnEvent(OptionScene::ID_SOUND_OFF, EVENT_CHECKBOX_TOGGLE, 0, 0), 0);
    EXPECT_EQ(m_pScene->OnEvent(OptionScene::ID_ACCEPT, EVENT_BUTTON_CLICK, 0, 0), 0);
    EXPECT_EQ(Boxes(), std::make_pair(1, 0));
    EXPECT_EQ(m_pScene->m_Fade.m_nState, FadeTransition::STATE_FADE_IN);
    EXPECT_TRUE(SoundFile().empty());
    RunIn();
    m_pScene->OnEvent(OptionScene::ID_ACCEPT, EVENT_BUTTON_CLICK, 0, 0);
    ASSERT_EQ(m_pScene->m_Fade.m_nState, FadeTransition::STATE_FADE_OUT);
    // Fading out, a second click changes nothing.
    m_pScene->OnEvent(OptionScene::ID_SOUND_OFF, EVENT_CHECKBOX_TOGGLE, 0, 0);
    EXPECT_EQ(Boxes(), std::make_pair(1, 0));
    EXPECT_EQ(RunOut(), "SCENE_MAIN_MENU");
    m_pScene->Leave();
}

// Sound Off then Accept: the click still sounds, "Sound.dat" holds 0, and the
// menu that follows starts no music; Sound On then Accept: a silent click,
// "Sound.dat" holds 1 and the menu plays its music again.
TEST_F(OptionSceneTest, AcceptStoresTheChoiceAndTheMenuFollowsIt)
{
    ASSERT_EQ(InitSound(nullptr), 1);
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(m_pData->m_aSounds[i].Load(GameApp::GetSoundFile(i)), 1);
    ASSERT_EQ(m_pData->m_aMusic[0].Load(GameApp::GetMusicFile(0)), 1);
    MainMenuScene* pMenu = AddScene<MainMenuScene>("SCENE_MAIN_MENU");
    // The third case accepts Sound On when it is on already, which shows that the file is written
    // and the music goes on without a change.
    const struct
    {
        int nBox;
        int bOn;
    } cases[] = {{OptionScene::ID_SOUND_OFF, 0}, {OptionScene::ID_SOUND_ON, 1}, {OptionScene::ID_SOUND_ON, 1}};
    // The setting in force when each round begins, which is the choice of the round before: 1, 0,
    // 1 over the three cases. Music on entry and the sound of the Accept click depend on it, not
    // on c.bOn.
    int bWasOn = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bOn);
        ASSERT_EQ(m_pScene->Enter(), 1);
        EXPECT_EQ(m_pData->m_aMusic[0].IsPlaying(), bWasOn) << "the options play the menu's music";
        RunIn();
        ClickOn(c.nBox);
        // Silences whatever the click on the box started, so a click sound heard below comes from
        // Accept.
        for (Sound& s : m_pData->m_aSounds)
            s.Stop();
        ClickOn(OptionScene::ID_ACCEPT);
        EXPECT_EQ(m_pScene->m_Fade.m_nState, FadeTransition::STATE_FADE_OUT);
        EXPECT_EQ(m_pData->m_aSounds[1].IsPlaying(), bWasOn) << "the click sounds under the old setting";
        EXPECT_EQ(m_pData->m_bSoundOn, c.bOn);
        EXPECT_EQ(m_pData->m_nSoundSetting, c.bOn);
        EXPECT_EQ(SoundFile(), Int32Bytes(c.bOn)) << "written on every Accept, changed or not";
        EXPECT_EQ(RunOut(), "SCENE_MAIN_MENU");
        // Emptied by hand so that the next round's RunOut waits for a new name instead of finding
        // this one.
        m_pScene->m_strNextScene.Empty();
        m_pScene->Leave();
        EXPECT_EQ(m_pData->m_aMusic[0].IsPlaying(), 0) << "leaving stops the music";

        ASSERT_EQ(pMenu->Enter(), 1);
        EXPECT_EQ(m_pData->m_aMusic[0].IsPlaying(), c.bOn) << "the menu's music follows the setting";
        pMenu->Leave();
        bWasOn = c.bOn;
    }
    // The next start reads the stored setting.
    GameShareData next;
    EXPECT_EQ(next.m_bSoundOn, 1);
    // m_pData holds the loaded sounds and music, so it is released before the sound system is shut
    // down.
    m_pData.reset();
    ShutdownSound();
}

TEST_F(OptionSceneTest, ASoundFileThatCannotBeWrittenKeepsTheSettingForThisRun)
{
    // A folder where the file should be: the write fails.
    fs::create_directory("Sound.dat");
    ASSERT_EQ(m_pScene->Enter(), 1);
    RunIn();
    ClickOn(OptionScene::ID_SOUND_OFF);
    ClickOn(OptionScene::ID_ACCEPT);
    // The choice takes effect in memory although the write failed, and the screen still leaves for
    // the menu.
    EXPECT_EQ(m_pData->m_bSoundOn, 0);
    EXPECT_TRUE(fs::is_directory("Sound.dat")) << "nothing replaces what is there";
    EXPECT_TRUE(mediatest::LogContains("Error : Can't write the sound setting Sound.dat"));
    EXPECT_EQ(RunOut(), "SCENE_MAIN_MENU");
    m_pScene->Leave();
}

// The pointer passes from screen to screen: the options draw it where the
// menu left it and hand it on where it was last.
TEST_F(OptionSceneTest, TheCursorFollowsThePointerOnlyWhileRunning)
{
    m_pData->m_vCursor = Vector2(10.0f, 20.0f);
    ASSERT_EQ(m_pScene->Enter(), 1);
    InputState& input = m_pData->m_InputState;
    input.m_aMouse[MOUSE_MOVE] = SetEvent(Point(300, 300));
    // A step of zero seconds offers the move to the scene without advancing the fade, so it is
    // certain to be fading in still.
    m_pScene->Update(0.0f, 0);
    EXPECT_EQ(m_pScene->m_vCursor.x, 10.0f) << "not while fading in";
    RunIn();
    // The new y, 310 instead of 300, tells this move from the one offered during the fade-in.
    input.m_aMouse[MOUSE_MOVE] = SetEvent(Point(300, 310));
    m_pScene->Update(kStep, 0);
    EXPECT_EQ(m_pScene->m_vCursor.y, 310.0f);
    EXPECT_EQ(input.m_aMouse[MOUSE_MOVE].bSet, 0) << "used up";
    m_pScene->Leave();
    EXPECT_EQ(m_pData->m_vCursor.x, 300.0f);
    EXPECT_EQ(m_pData->m_vCursor.y, 310.0f);
}
