#include "scenes/MainMenuScene.h"

#include "tests/scenes/SceneTestHost.h"
#include "engine/audio/AudioManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "game/GameApp.h"
#include "gui/Dialog.h"
#include "gui/GuiEventCode.h"
#include "gui/ImageDialog.h"

namespace
{
namespace fs = std::filesystem;

// Seconds per step. The helpers' limit of 200 steps is therefore 10 s of scene time, which keeps a
// stuck fade from hanging the test.
const float kStep = 0.05f;

class MainMenuSceneTest : public SceneTestHost
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(fs::path(VZ_RUN_DIR) / "Data" / "mainmenu.kvp"))
            << "no generated main menu in " << VZ_RUN_DIR;
        m_pScene = AddScene<MainMenuScene>("SCENE_MAIN_MENU");
        MakePlayer("ALICE");
        for (int& bHover : MainMenuScene::s_bModeHover)
            bHover = 0;
    }

    // Hands the click straight to the scene, past the controls. A button therefore works here even
    // while its dialog is hidden, as with ID_EXIT_YES without opening the exit dialog.
    void Click(int nID) { m_pScene->OnEvent(nID, EVENT_BUTTON_CLICK, 0, 0); }
    // Button ids start one above ID_MODE_BASE, so choice 0 is base + 1 and choice 4 is base + 5.
    // Choices 0 to 2 are game modes, 3 is the replay list and 4 the hall of fame.
    static int ModeId(int nChoice) { return static_cast<int>(MainMenuScene::ID_MODE_BASE + nChoice + 1); }

    // Steps until the fade-in has played.
    void RunIn() { RunFadeIn(m_pScene, m_pScene->m_Fade, kStep); }

    // Steps until the scene names its next scene; "" when it never does.
    std::string RunOut() { return RunUntilNextScene(m_pScene, kStep, 200); }

    MainMenuScene* m_pScene = nullptr;
};
}

TEST_F(MainMenuSceneTest, EntersWithEveryControlAndTheCursorWhereItWas)
{
    m_pData->m_vCursor = Vector2(640.0f, 480.0f);
    m_pData->m_strPlayerName = "ALICE";
    ASSERT_EQ(m_pScene->Enter(), 1);
    EXPECT_EQ(m_pScene->m_Fade.m_nState, FadeTransition::STATE_FADE_IN);
    EXPECT_EQ(m_pScene->m_vCursor.x, 640.0f);
    EXPECT_EQ(m_pScene->m_vCursor.y, 480.0f);
    EXPECT_EQ(m_pScene->m_nModeButtons, 5) << "three modes, the replay list and the hall of fame";
    const int aIds[] = {MainMenuScene::ID_WELCOME,    MainMenuScene::ID_PLAYER_NAME, MainMenuScene::ID_HIGH_SCORE,
                        MainMenuScene::ID_OPTION,     MainMenuScene::ID_CHANGE_PLAYER, MainMenuScene::ID_EXIT,
                        MainMenuScene::ID_CREDIT,     MainMenuScene::ID_PLAY,        MainMenuScene::ID_MODE_BACK,
                        MainMenuScene::ID_EXIT_YES,   MainMenuScene::ID_EXIT_NO,     MainMenuScene::ID_CONTINUE,
                        MainMenuScene::ID_NEW,        MainMenuScene::ID_CONTINUE_BACK, MainMenuScene::ID_QUESTION,
                        ModeId(0),                    ModeId(4)};
    for (const int nID : aIds)
        EXPECT_NE(FindControl(m_pScene, nID), nullptr) << std::hex << nID;
    Window* pName = FindControl(m_pScene, MainMenuScene::ID_PLAYER_NAME);
    ASSERT_NE(pName, nullptr);
    EXPECT_STREQ(pName->m_strText.GetBuffer(), "ALICE");
    EXPECT_EQ(pName->m_nY, FindControl(m_pScene, MainMenuScene::ID_WELCOME)->m_nY + 22);
    EXPECT_FALSE(m_pScene->m_pPlayDialog->IsVisible());
    EXPECT_FALSE(m_pScene->m_pExitDialog->IsVisible());
    EXPECT_FALSE(m_pScene->m_pContinueDialog->IsVisible());

    RunIn();
    // The cursor follows the pointer once the menu runs, and the event is used up.
    m_pData->m_InputState.m_aMouse[MOUSE_MOVE] = SetEvent(Point(100, 120));
    m_pScene->Update(kStep, 0);
    EXPECT_EQ(m_pScene->m_vCursor.x, 100.0f);
    EXPECT_EQ(m_pScene->m_vCursor.y, 120.0f);
    EXPECT_EQ(m_pData->m_InputState.m_aMouse[MOUSE_MOVE].bSet, 0);
    ASSERT_EQ(m_pScene->Render(), 1);
    // Rendering must pop every device state it pushed.
    EXPECT_TRUE(m_pData->m_Device.IsStateStackEmpty());

    m_pScene->Leave();
    // Leave takes the controls out again, so the next Enter builds them afresh on the same scene
    // object.
    EXPECT_EQ(m_pScene->GetChildCount(), 0);
    EXPECT_EQ(m_pData->m_vCursor.x, 100.0f) << "the next screen takes the cursor from here";
    EXPECT_EQ(m_pData->m_vCursor.y, 120.0f);
}

// Each leaving button fades out and then names its scene; the last click wins.
TEST_F(MainMenuSceneTest, LeavingButtonsNameTheirScenesAfterTheFadeOut)
{
    fs::create_directories("profile");
    m_pData->m_strPlayerName = "ALICE";
    const struct
    {
        int nID;
        const char* pszScene;
    } cases[] = {
        {MainMenuScene::ID_HIGH_SCORE, "SCENE_HIGH_SCORE"},
        {MainMenuScene::ID_OPTION, "SCENE_OPTION"},
        {MainMenuScene::ID_CHANGE_PLAYER, "SCENE_SELECT_PROFILE"},
        {MainMenuScene::ID_CREDIT, "SCENE_CREDIT"},
        {MainMenuScene::ID_EXIT_YES, "Exit"},
        {ModeId(3), "SCENE_LOAD_REPLAY"},
        {ModeId(4), "SCENE_HALL_OF_FAME"},
        {ModeId(1), "SCENE_UPGRADEOPTION"},
    };
    for (const auto& c : cases)
    {
        // Set before each visit, so the check below sees that the high score button clears it and
        // that the other buttons leave it alone.
        m_pData->m_bHighScoreEntry = 1;
        ASSERT_EQ(m_pScene->Enter(), 1);
        RunIn();
        Click(c.nID);
        EXPECT_EQ(m_pScene->m_Fade.m_nState, FadeTransition::STATE_FADE_OUT) << c.pszScene;
        EXPECT_TRUE(m_pScene->m_strNextScene.IsEmpty()) << "not before the fade-out";
        EXPECT_EQ(RunOut(), c.pszScene);
        EXPECT_EQ(m_pData->m_bHighScoreEntry, c.nID == MainMenuScene::ID_HIGH_SCORE ? 0 : 1) << c.pszScene;
        m_pScene->m_strNextScene.Empty();
        m_pScene->Leave();
    }
    // The mode row stands last in the table, so the value read here is the one its click left:
    // choice 1 gives game mode 1.
    EXPECT_EQ(m_pData->m_nGameMode, 1);
    EXPECT_TRUE(fs::exists("profile/nplay.dat")) << "Yes in the exit dialog saves the player first";

    // A second click during the fade-out decides.
    ASSERT_EQ(m_pScene->Enter(), 1);
    RunIn();
    Click(MainMenuScene::ID_OPTION);
    // One step of 0.05 s puts the second click inside the fade-out, before the first choice has
    // been published.
    m_pScene->Update(kStep, 0);
    Click(MainMenuScene::ID_CREDIT);
    EXPECT_EQ(RunOut(), "SCENE_CREDIT");
    m_pScene->m_strNextScene.Empty();
    m_pScene->Leave();
}

// A click of the pointer goes through the controls to the scene.
TEST_F(MainMenuSceneTest, APointerClickOnAButtonReachesTheScene)
{
    ASSERT_EQ(m_pScene->Enter(), 1);
    RunIn();
    Window* pOption = FindControl(m_pScene, MainMenuScene::ID_OPTION);
    ASSERT_NE(pOption, nullptr);
    const Point centre = Centre(pOption);
    InputState& input = m_pData->m_InputState;
    input.m_aMouse[MOUSE_MOVE] = SetEvent(centre);
    m_pScene->Update(kStep, 0);
    EXPECT_EQ(m_pScene->m_nCursorAction, 1) << "over a button";
    input.m_aMouse[MOUSE_LBUTTON_DOWN] = SetEvent(centre);
    m_pScene->Update(kStep, 0);
    input.m_aMouse[MOUSE_LBUTTON_UP] = SetEvent(centre);
    m_pScene->Update(kStep, 0);
    EXPECT_EQ(m_pScene->m_Fade.m_nState, FadeTransition::STATE_FADE_OUT);
    EXPECT_EQ(RunOut(), "SCENE_OPTION");
    m_pScene->m_strNextScene.Empty();
    m_pScene->Leave();
}

TEST_F(MainMenuSceneTest, DialogsOpenAndCloseInTurn)
{
    ASSERT_EQ(m_pScene->Enter(), 1);
    RunIn();
    Click(MainMenuScene::ID_PLAY);
    EXPECT_TRUE(m_pScene->m_pPlayDialog->IsVisible());
    // An open dialog disables the one beneath it, so the main buttons cannot be pressed behind it;
    // closing must enable them again.
    EXPECT_FALSE(m_pScene->m_pMainDialog->IsEnabled());
    Click(MainMenuScene::ID_MODE_BACK);
    EXPECT_FALSE(m_pScene->m_pPlayDialog->IsVisible());
    EXPECT_TRUE(m_pScene->m_pMainDialog->IsEnabled());
    Click(MainMenuScene::ID_EXIT);
    EXPECT_TRUE(m_pScene->m_pExitDialog->IsVisible());
    EXPECT_TRUE(m_pScene->m_pExitDialog->IsEnabled());
    EXPECT_FALSE(m_pScene->m_pMainDialog->IsEnabled());
    Click(MainMenuScene::ID_EXIT_NO);
    EXPECT_FALSE(m_pScene->m_pExitDialog->IsVisible());
    EXPECT_TRUE(m_pScene->m_pMainDialog->IsEnabled());
    EXPECT_EQ(m_pScene->m_Fade.m_nState, FadeTransition::STATE_RUNNING) << "No stays in the menu";
    m_pScene->Leave();
}

// Every game saves into the player's folder: without a valid one, Play leads
// to the players' screen and nothing is written beside "profile".
TEST_F(MainMenuSceneTest, PlayWithoutAPlayersFolderLeadsToThePlayersScreen)
{
    fs::create_directories("profile/.hidden");
    const char* const kPlayers[] = {"", "GONE", ".hidden", "a:b"};
    for (const char* pszPlayer : kPlayers)
    {
        SCOPED_TRACE(pszPlayer);
        m_pData->m_strPlayerName = pszPlayer;
        ASSERT_EQ(m_pScene->Enter(), 1);
        RunIn();
        Click(MainMenuScene::ID_PLAY);
        EXPECT_FALSE(m_pScene->m_pPlayDialog->IsVisible());
        EXPECT_EQ(RunOut(), "SCENE_SELECT_PROFILE");
        m_pScene->m_strNextScene.Empty();
        m_pScene->Leave();
    }
    for (const auto& entry : fs::directory_iterator("."))
    {
        const std::string strName = entry.path().filename().string();
        EXPECT_TRUE(strName == "profile" || strName == "Log" || strName == "Data" || strName == "KTZ") << strName;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator("profile"), fs::directory_iterator()), 2) << "ALICE and .hidden";

    // With the player's folder there, the modes are offered.
    m_pData->m_strPlayerName = "ALICE";
    ASSERT_EQ(m_pScene->Enter(), 1);
    RunIn();
    Click(MainMenuScene::ID_PLAY);
    EXPECT_TRUE(m_pScene->m_pPlayDialog->IsVisible());
    m_pScene->Leave();
}

// A saved game of the chosen mode asks first: New deletes the stage and its
// replay, Continue keeps them; the last game's record always stays.
TEST_F(MainMenuSceneTest, ASavedGameAsksWhetherToContinue)
{
    m_pData->m_strPlayerName = "ALICE";
    // The scene looks for saved games under the player's name and the mode's folder, so this path
    // must match ALICE and choice 0.
    const char* const kFolder = "profile/ALICE/Classic_Mode/";
    // New must come second: it deletes Current.Opt, and the part after the loop relies on there
    // being no saved stage.
    for (const int bContinue : {1, 0})
    {
        fs::create_directories(kFolder);
        for (const char* pszFile : {"Current.Opt", "Replay.Opt", "LastGame.Opt"})
            mediatest::WriteFile(std::string(kFolder) + pszFile, {1, 2, 3, 4});
        ASSERT_EQ(m_pScene->Enter(), 1);
        RunIn();
        Click(MainMenuScene::ID_PLAY);
        Click(ModeId(0));
        EXPECT_TRUE(m_pScene->m_pContinueDialog->IsVisible());
        EXPECT_FALSE(m_pScene->m_pPlayDialog->IsEnabled());
        EXPECT_EQ(m_pScene->m_Fade.m_nState, FadeTransition::STATE_RUNNING);
        Click(bContinue ? MainMenuScene::ID_CONTINUE : MainMenuScene::ID_NEW);
        // Both answers lead to the same scene; they differ only in which files remain.
        EXPECT_EQ(RunOut(), "SCENE_UPGRADEOPTION");
        EXPECT_EQ(fs::exists(std::string(kFolder) + "Current.Opt"), bContinue != 0);
        EXPECT_EQ(fs::exists(std::string(kFolder) + "Replay.Opt"), bContinue != 0);
        EXPECT_TRUE(fs::exists(std::string(kFolder) + "LastGame.Opt"));
        m_pScene->m_strNextScene.Empty();
        m_pScene->Leave();
    }

    // Without a saved stage the mode starts at once, and its old replay goes.
    mediatest::WriteFile(std::string(kFolder) + "Replay.Opt", {1});
    ASSERT_EQ(m_pScene->Enter(), 1);
    RunIn();
    Click(MainMenuScene::ID_PLAY);
    Click(ModeId(0));
    EXPECT_FALSE(m_pScene->m_pContinueDialog->IsVisible());
    EXPECT_EQ(RunOut(), "SCENE_UPGRADEOPTION");
    EXPECT_FALSE(fs::exists(std::string(kFolder) + "Replay.Opt"));
    m_pScene->m_strNextScene.Empty();
    m_pScene->Leave();

    // Back from the question returns to the modes.
    fs::create_directories(kFolder);
    mediatest::WriteFile(std::string(kFolder) + "Current.Opt", {1});
    ASSERT_EQ(m_pScene->Enter(), 1);
    RunIn();
    Click(MainMenuScene::ID_PLAY);
    Click(ModeId(0));
    Click(MainMenuScene::ID_CONTINUE_BACK);
    EXPECT_FALSE(m_pScene->m_pContinueDialog->IsVisible());
    EXPECT_TRUE(m_pScene->m_pPlayDialog->IsEnabled());
    // Going back decides nothing, so the saved stage must still be there.
    EXPECT_TRUE(fs::exists(std::string(kFolder) + "Current.Opt"));
    m_pScene->Leave();
}

// A mode's help text shows while the pointer is over one of the three mode
// buttons; the panel comes in over 0.2 s and goes back when all are left.
TEST_F(MainMenuSceneTest, ModeHelpFollowsThePointer)
{
    ASSERT_EQ(m_pScene->Enter(), 1);
    RunIn();
    Click(MainMenuScene::ID_PLAY);
    m_pScene->OnEvent(ModeId(0), EVENT_MOUSEENTER, 0, 0);
    EXPECT_STREQ(m_pScene->m_strDescription.GetBuffer(), MainMenuScene::GetModeDescription(0));
    // Ten steps make 0.5 s, well over the 0.2 s the panel needs, so the time must stop at its
    // limit.
    for (int i = 0; i < 10; ++i)
        m_pScene->Update(kStep, 0);
    EXPECT_FLOAT_EQ(m_pScene->m_fDescriptionTime, MainMenuScene::DESCRIPTION_TIME);
    // Buttons are processed last-added first: entering the next before leaving this.
    m_pScene->OnEvent(ModeId(1), EVENT_MOUSEENTER, 0, 0);
    // The late leave of mode 0 must not wipe the text of mode 1. This is why the scene keeps one
    // flag per button and clears the text only when none is set.
    m_pScene->OnEvent(ModeId(0), EVENT_MOUSELEAVE, 0, 0);
    EXPECT_STREQ(m_pScene->m_strDescription.GetBuffer(), MainMenuScene::GetModeDescription(1));
    m_pScene->OnEvent(ModeId(1), EVENT_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(m_pScene->m_strDescription.IsEmpty());
    // From 0.2 s, a step of 0.1 leaves 0.1. The next step of 0.2 would give -0.1 and must stop at
    // exactly 0.
    m_pScene->Update(0.1f, 0);
    EXPECT_NEAR(m_pScene->m_fDescriptionTime, 0.1f, 1e-6f);
    m_pScene->Update(0.2f, 0);
    EXPECT_EQ(m_pScene->m_fDescriptionTime, 0.0f);
    // The replay list and the hall of fame have no help text.
    m_pScene->OnEvent(ModeId(3), EVENT_MOUSEENTER, 0, 0);
    EXPECT_TRUE(m_pScene->m_strDescription.IsEmpty());

    // A button left mid-visit keeps its flag into the next visit.
    m_pScene->OnEvent(ModeId(2), EVENT_MOUSEENTER, 0, 0);
    m_pScene->Leave();
    ASSERT_EQ(m_pScene->Enter(), 1);
    m_pScene->OnEvent(ModeId(0), EVENT_MOUSEENTER, 0, 0);
    // Leaving mode 0 would empty the text if no other flag were set; the flag of mode 2, carried
    // over from the last visit, keeps it filled.
    m_pScene->OnEvent(ModeId(0), EVENT_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(m_pScene->m_strDescription.IsEmpty()) << "mode 2 still counts as under the pointer";
    m_pScene->Leave();
}

TEST_F(MainMenuSceneTest, HoverAndClickSoundsAndTheMenuMusic)
{
    // The sound system must be up before the files are loaded. Sound 0 is the hover sound, sound 1
    // the click and music 0 the menu's tune.
    ASSERT_EQ(InitSound(nullptr), 1);
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(m_pData->m_aSounds[i].Load(GameApp::GetSoundFile(i)), 1);
    ASSERT_EQ(m_pData->m_aMusic[0].Load(GameApp::GetMusicFile(0)), 1);
    ASSERT_EQ(m_pScene->Enter(), 1);
    EXPECT_EQ(m_pData->m_aMusic[0].IsPlaying(), 1);
    const struct
    {
        int nID;
        int nCode;
        int bHover;
        int bClick;
        // Events from buttons set the cursor action to 1. The last row, a move with id 0, must
        // bring it back to 0 from the 1 the row before left.
        int nCursorAction;
    } cases[] = {
        {MainMenuScene::ID_OPTION, EVENT_MOUSEENTER, 1, 0, 1},
        {MainMenuScene::ID_EXIT_NO, EVENT_BUTTON_CLICK, 0, 1, 1},
        {MainMenuScene::ID_CREDIT, EVENT_BUTTON_CLICK, 0, 0, 1},
        {0, EVENT_MOUSEMOVE, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        // A sound from the row before could still be playing and would be taken for this row's.
        for (Sound& s : m_pData->m_aSounds)
            s.Stop();
        m_pScene->OnEvent(c.nID, c.nCode, 0, 0);
        EXPECT_EQ(m_pData->m_aSounds[0].IsPlaying(), c.bHover) << std::hex << c.nID;
        EXPECT_EQ(m_pData->m_aSounds[1].IsPlaying(), c.bClick) << std::hex << c.nID;
        EXPECT_EQ(m_pScene->m_nCursorAction, c.nCursorAction) << std::hex << c.nID;
    }
    m_pScene->Leave();
    EXPECT_EQ(m_pData->m_aMusic[0].IsPlaying(), 0);

    // With the sound off nothing plays.
    m_pData->m_bSoundOn = 0;
    ASSERT_EQ(m_pScene->Enter(), 1);
    EXPECT_EQ(m_pData->m_aMusic[0].IsPlaying(), 0);
    m_pScene->OnEvent(MainMenuScene::ID_OPTION, EVENT_MOUSEENTER, 0, 0);
    EXPECT_EQ(m_pData->m_aSounds[0].IsPlaying(), 0);
    m_pScene->Leave();
    // The shared data holds the sounds and the music, so it is released while the sound system
    // still runs.
    m_pData.reset();
    ShutdownSound();
}

namespace
{
// The menu driven by the pointer, a frame per step, as a player drives it.
class MainMenuPointerTest : public MainMenuSceneTest
{
protected:
    void Frame(std::initializer_list<int> aKinds, const Point& pt)
    {
        for (const int nKind : aKinds)
            m_pData->m_InputState.m_aMouse[nKind] = SetEvent(pt);
        m_pScene->Update(kStep, 0);
        m_pData->m_InputState.ClearFrame();
    }
    // Pressed at pt, moved by d, released there.
    void Drag(const Point& pt, const Point& d)
    {
        Frame({MOUSE_MOVE, MOUSE_LBUTTON_DOWN}, pt);
        const Point to(pt.x + d.x, pt.y + d.y);
        Frame({MOUSE_MOVE}, to);
        Frame({MOUSE_LBUTTON_UP}, to);
    }
    static Point Middle(Window* p)
    {
        Vector2 v;
        p->LocalToScreen(v, Vector2(p->m_nWidth / 2.0f, p->m_nHeight / 2.0f));
        return Point(static_cast<int>(v.x), static_cast<int>(v.y));
    }
};
}

// A dialog over the menu dims all of it, but only its card takes the pointer:
// a press beside the card drags nothing and falls on the disabled dialogs behind,
// and the cursor is the arrow again once the pointer leaves a dialog's button.
TEST_F(MainMenuPointerTest, DialogsAreDraggedByTheirCardAloneAndTheCursorLeavesTheirButtons)
{
    const char* const kFolder = "profile/ALICE/Classic_Mode/";
    fs::create_directories(kFolder);
    mediatest::WriteFile(std::string(kFolder) + "Current.Opt", {1});
    m_pData->m_strPlayerName = "ALICE";
    for (const int bExit : {1, 0})
    {
        SCOPED_TRACE(bExit ? "exit dialog" : "saved-game dialog");
        ASSERT_EQ(m_pScene->Enter(), 1);
        RunIn();
        if (bExit)
            Click(MainMenuScene::ID_EXIT);
        else
        {
            Click(MainMenuScene::ID_PLAY);
            Click(ModeId(0));
        }
        ImageDialog* pDialog = bExit ? m_pScene->m_pExitDialog : m_pScene->m_pContinueDialog;
        ASSERT_TRUE(pDialog->IsVisible());
        const Rect card = CardOnScreen(pDialog);
        ASSERT_GT(card.Width(), 1);
        const int nX = pDialog->m_nX, nY = pDialog->m_nY;

        // Beside the card, on the menu's Exit behind it.
        const Point behind = Middle(FindControl(m_pScene, MainMenuScene::ID_EXIT));
        ASSERT_FALSE(card.Contains(behind));
        Drag(behind, Point(30, 20));
        EXPECT_EQ(pDialog->m_nX, nX) << "a press beside the card dragged the dialog";
        EXPECT_EQ(pDialog->m_nY, nY);
        EXPECT_EQ(m_pScene->m_Fade.m_nState, FadeTransition::STATE_RUNNING) << "the menu behind took the click";

        // On the card's title the dialog follows the pointer.
        Drag(Point((card.left + card.right) / 2, card.top + 12), Point(30, 20));
        EXPECT_EQ(pDialog->m_nX, nX + 30);
        EXPECT_EQ(pDialog->m_nY, nY + 20);

        // One move from a button onto the dimmed screen: the arrow again.
        Window* pButton = FindControl(pDialog, bExit ? MainMenuScene::ID_EXIT_YES : MainMenuScene::ID_CONTINUE);
        ASSERT_NE(pButton, nullptr);
        Frame({MOUSE_MOVE}, Middle(pButton));
        EXPECT_EQ(m_pScene->m_nCursorAction, 1) << "over the button";
        Frame({MOUSE_MOVE}, Point(5, 5));
        EXPECT_EQ(m_pScene->m_nCursorAction, 0) << "the pointer left the button";
        m_pScene->Leave();
    }
}
