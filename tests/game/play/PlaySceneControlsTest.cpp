/*
 * Drives the play scene's buttons, quit dialog and pop-ups with simulated clicks and keys, and
 * checks when the stage stands still and when it runs. Input is given first and a call to Frame
 * lets the scene act on it; a paused stage shows by its record count and clock not changing. A
 * pop-up is a pair: the in-pop-up has to become enabled, a press swaps it for the out-pop-up, and
 * the stage resumes once that is gone and no other pop-up waits. ControlsScene counts the direct
 * effects these actions cause.
 */
#include "tests/game/play/PlaySceneFixture.h"

#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "game/AchievementTable.h"
#include "game/TutorialPages.h"
#include "gui/GuiEventCode.h"
#include "gui/ImageDialogEx.h"
#include "tests/support/FindControl.h"

#include <functional>

namespace
{
namespace fs = std::filesystem;

// The angel's index is added to this and to ID_SLEEP_BUTTON. Three windows take 0x10000 to
// 0x10002, and the sleep buttons follow from 0x10003.
const int ID_AWAKE_WINDOW = 0x10000;
const int ID_SLEEP_BUTTON = 0x10003;
const int ID_EXIT = 0x10010;
const int ID_YES = 0x8001;
const int ID_NO = 0x8002;
// Seconds per frame. The helpers that wait for up to 200 frames therefore give up after 10 s.
const float kStep = 0.05f;

// The scene with its direct effects (clicks, hovers, angels) recorded.
class ControlsScene : public TestPlayScene
{
public:
    // Stores the id in place of playing the effect and returns 1, so that a test can count effects
    // by id.
    int PlayEffectDirect(int nSoundId) override
    {
        m_Effects.push_back(nSoundId);
        return 1;
    }
    int CountEffect(int nSoundId) const
    {
        int n = 0;
        for (int id : m_Effects)
            n += id == nSoundId ? 1 : 0;
        return n;
    }
    std::vector<int> m_Effects;
};

// The play scene on the generated data, with a back buffer to draw on.
class PlaySceneControlsTest : public PlaySceneTest
{
protected:
    void SetUp() override
    {
        const fs::path run(VZ_RUN_DIR);
        // A fatal failure in SetUp keeps the test body from running, so missing data gives this
        // one message and not a string of failures about controls.
        ASSERT_TRUE(fs::exists(run / "Data" / "Dlg_Quit.kvp") && fs::exists(run / "Data" / "hof.kvp"))
            << "no generated play data in " << VZ_RUN_DIR;
        for (const char* pszFolder : {"Data", "KTZ"})
        {
            // The error_code form reports a failed link without throwing. ec is not looked at, so
            // a link that is already there does not stop the test.
            std::error_code ec;
            fs::create_directory_symlink(run / pszFolder, pszFolder, ec);
        }
        m_Share->m_Device.Create(0);
        // An unseen tutorial page would open at about 5 s and hold the stage in the middle of
        // other tests. The test for a new player deletes the file to undo this.
        MarkEveryTutorialSeen();
    }

    // Goes through LocalToScreen so that the point holds for a control placed inside another
    // window. The result is cut to whole pixels.
    static Point Centre(Window* pWindow)
    {
        Vector2 v;
        pWindow->LocalToScreen(v, Vector2(pWindow->m_nWidth / 2.0f, pWindow->m_nHeight / 2.0f));
        return Point(static_cast<int>(v.x), static_cast<int>(v.y));
    }
    // A screen point on the pop-up's picture as it stands now.
    static bool FindPopupPoint(ImageDialogEx* pPopup, Point* pPt)
    {
        // Tries every third pixel of a 640 by 480 screen, row by row, and takes the first hit. The
        // pop-up moves while it is animated, so the point is good for the present frame and must
        // be looked up just before the press.
        for (int y = 0; y < 480; y += 3)
            for (int x = 0; x < 640; x += 3)
            {
                Vector2 local;
                pPopup->ScreenToLocal(local, Vector2(static_cast<float>(x), static_cast<float>(y)));
                if (pPopup->IsInside(local))
                {
                    *pPt = Point(x, y);
                    return true;
                }
            }
        return false;
    }
    void Click(const Point& pt)
    {
        MouseEvent(MOUSE_LBUTTON_DOWN, pt.x, pt.y);
        MouseEvent(MOUSE_LBUTTON_UP, pt.x, pt.y);
    }
    void ClickControl(PlayScene& scene, int nID)
    {
        Window* pControl = FindControl(&scene, nID);
        // This ends the helper alone. The calling test goes on, and its own checks then fail as
        // well.
        ASSERT_NE(nullptr, pControl);
        Click(Centre(pControl));
    }
    // Both state stacks of the device empty after the scene and its controls drew.
    void ExpectBalancedDrawing(PlayScene& scene)
    {
        // The scene and its controls are drawn separately with a check after each, so an
        // unbalanced push or pop is traced to the half that made it.
        scene.Render();
        EXPECT_EQ(1, m_Share->m_Device.IsStateStackEmpty());
        // The qualified name calls the base class's drawing directly, without going through the
        // scene's override.
        scene.WindowContainerVZ::Render(&m_Share->m_Device);
        EXPECT_EQ(1, m_Share->m_Device.IsStateStackEmpty());
    }
    // Frames while the stage stands still: no record, no clock.
    void ExpectPausedFor(PlayScene& scene, int nFrames)
    {
        const int nRecords = scene.m_Frames.GetCount();
        // Compared for exact equality later: a paused stage must not touch its clock, so there is
        // no rounding to allow for.
        const float fClock = scene.m_fClock;
        for (int i = 0; i < nFrames; ++i)
            Frame(scene, kStep);
        EXPECT_EQ(nRecords, scene.m_Frames.GetCount());
        EXPECT_EQ(fClock, scene.m_fClock);
    }
    // The stage moves on again.
    void ExpectRunning(PlayScene& scene)
    {
        const int nRecords = scene.m_Frames.GetCount();
        Frame(scene, kStep);
        // Each running frame adds one record, so two frames must give exactly two more.
        Frame(scene, kStep);
        EXPECT_EQ(0, scene.IsPausing());
        EXPECT_EQ(nRecords + 2, scene.m_Frames.GetCount());
    }
    // Paused frames until the in-pop-up can be pressed; 0 when it never can.
    int WaitUntilEnabled(PlayScene& scene, ImageDialogEx* pIn)
    {
        // The bound turns a pop-up that is never enabled into a failed check and not an endless
        // loop.
        for (int i = 0; i < 200; ++i)
        {
            if (pIn->m_bEnabled)
                return 1;
            Frame(scene, kStep);
        }
        return 0;
    }
    // Presses the pop-up and runs its out-pop-up to its end; the frames that
    // took, -1 when it never ended.
    int PressAndLeave(PlayScene& scene, ImageDialogEx* pIn, ImageDialogEx* pOut)
    {
        Point pt;
        if (!FindPopupPoint(pIn, &pt))
            return -1;
        // The press alone is sent, without a release: the pop-up reacts to the button going down.
        MouseEvent(MOUSE_LBUTTON_DOWN, pt.x, pt.y);
        Frame(scene, kStep);
        // The swap has to be complete after one frame, with the in-pop-up hidden and the
        // out-pop-up showing.
        if (pIn->m_bVisible || !pOut->m_bVisible)
            return -1;
        // The out-pop-up was just seen visible, so the first pass cannot return. A success is thus
        // at least 1, which is what callers ask for, and -1 stands for failure.
        for (int i = 0; i < 200; ++i)
        {
            if (!pOut->m_bVisible)
                return i;
            Frame(scene, kStep);
        }
        return -1;
    }
    // The progress has to be written before the scene is entered, since the scene starts from it.
    // Running to 5.5 s brings the stage to where clicks on the board count.
    void EnterNormal(PlayScene& scene, int nAngels = 0)
    {
        ProgressSetup setup;
        setup.nAngels = nAngels;
        WriteProgress(setup);
        EnterScene(scene, GAME_MODE_CLASSIC);
        RunUntil(scene, 5.5f);
    }
};

TEST_F(PlaySceneControlsTest, EscapeOpensTheQuitDialogWhoseYesLeavesAndNoResumes)
{
    struct Case
    {
        const char* pszName;
        int nButton;
        const char* pszNextScene;
        int bPausedAfter;
    };
    // Yes names the next scene and the stage stays paused until it is left. No leaves the name
    // empty and the stage moves on.
    const Case cases[] = {
        {"Yes", ID_YES, "SCENE_MAIN_MENU", 1},
        {"No", ID_NO, "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        ControlsScene scene;
        EnterNormal(scene, 1);
        Window* pDialog = FindControl(&scene, 0x8000);
        ASSERT_NE(nullptr, pDialog);
        EXPECT_EQ(0, pDialog->m_bVisible);

        // Held for a single frame and released before the dialog is used, so the later frames see
        // no Escape.
        m_Share->m_InputState.SetKeyDown(KEY_SLOT_RAW_ESCAPE);
        Frame(scene, kStep);
        m_Share->m_InputState.SetKeyUp(KEY_SLOT_RAW_ESCAPE);
        EXPECT_EQ(1, scene.m_bQuitRequested);
        EXPECT_EQ(1, pDialog->m_bVisible);
        ExpectPausedFor(scene, 5);
        // Nothing behind the dialog takes a click meanwhile.
        EXPECT_EQ(0, FindControl(&scene, ID_EXIT)->m_bEnabled);
        EXPECT_EQ(0, FindControl(&scene, ID_SLEEP_BUTTON)->m_bEnabled);
        ExpectBalancedDrawing(scene);

        ClickControl(scene, c.nButton);
        Frame(scene, kStep);
        EXPECT_STREQ(c.pszNextScene, scene.m_strNextScene.GetBuffer());
        // The one click effect belongs to the dialog's button: opening the dialog with Escape adds
        // none.
        EXPECT_EQ(1, scene.CountEffect(1));
        if (c.bPausedAfter)
            ExpectPausedFor(scene, 2);
        else
        {
            ExpectRunning(scene);
            EXPECT_EQ(0, pDialog->m_bVisible);
            EXPECT_EQ(1, FindControl(&scene, ID_EXIT)->m_bEnabled);
        }
        scene.Leave();
    }
}

TEST_F(PlaySceneControlsTest, ExitButtonAsksToQuit)
{
    ControlsScene scene;
    EnterNormal(scene);
    Window* pExit = FindControl(&scene, ID_EXIT);
    ASSERT_NE(nullptr, pExit);
    EXPECT_EQ(1, pExit->m_bVisible);
    EXPECT_EQ(565, pExit->m_nX);
    EXPECT_EQ(450, pExit->m_nY);
    ClickControl(scene, ID_EXIT);
    Frame(scene, kStep);
    EXPECT_EQ(1, scene.m_bQuitRequested);
    EXPECT_EQ(1, scene.CountEffect(1));
    // The request is checked after the click's own frame and the dialog after one more. With
    // Escape a single frame is enough for both.
    Frame(scene, kStep);
    EXPECT_EQ(1, FindControl(&scene, 0x8000)->m_bVisible);
    EXPECT_EQ(0, pExit->m_bEnabled);
    ExpectPausedFor(scene, 3);
    scene.Leave();
}

TEST_F(PlaySceneControlsTest, AngelWindowsWakeAndSendBackTheirAngels)
{
    ControlsScene scene;
    EnterNormal(scene, 2);
    AngelEgg* pAngels = scene.GetAngels();
    ASSERT_NE(nullptr, pAngels);
    ASSERT_TRUE(pAngels[0].IsSleeping());
    Window* pAwake = FindControl(&scene, ID_AWAKE_WINDOW);
    Window* pAsleep = FindControl(&scene, ID_SLEEP_BUTTON);
    ASSERT_NE(nullptr, pAwake);
    ASSERT_NE(nullptr, pAsleep);
    // An angel has two windows of which one shows at a time: the sleep button while it sleeps, the
    // other while it is awake.
    EXPECT_EQ(0, pAwake->m_bVisible);
    EXPECT_EQ(1, pAsleep->m_bVisible);
    EXPECT_EQ(1, pAsleep->m_bEnabled);
    EXPECT_STREQ("Sleep", pAsleep->m_strText.GetBuffer());
    // The shop sold two angels: the third window stays shut and blank.
    Window* pThird = FindControl(&scene, ID_SLEEP_BUTTON + 2);
    EXPECT_EQ(1, pThird->m_bVisible);
    EXPECT_EQ(0, pThird->m_bEnabled);
    EXPECT_STREQ("", pThird->m_strText.GetBuffer());
    EXPECT_EQ(0, FindControl(&scene, ID_AWAKE_WINDOW + 2)->m_bVisible);

    ClickControl(scene, ID_SLEEP_BUTTON);
    Frame(scene, kStep);
    EXPECT_FALSE(pAngels[0].IsSleeping());
    // The second angel must not wake with the first: a window's index reaches its own angel alone.
    EXPECT_TRUE(pAngels[1].IsSleeping());
    // Waking an angel plays effect 8, and sending it back plays effect 9.
    EXPECT_EQ(1, scene.CountEffect(8));
    EXPECT_EQ(1, pAwake->m_bVisible);
    EXPECT_EQ(1, pAwake->m_bEnabled);
    EXPECT_EQ(0, pAsleep->m_bVisible);
    EXPECT_STREQ("Busy", pAwake->m_strText.GetBuffer());

    ClickControl(scene, ID_AWAKE_WINDOW);
    Frame(scene, kStep);
    EXPECT_TRUE(pAngels[0].IsSleeping());
    EXPECT_EQ(1, scene.CountEffect(9));
    EXPECT_EQ(1, pAsleep->m_bVisible);
    // The frame after a control took the input skips the pause test: let it pass.
    Frame(scene, kStep);

    // Woken, the angel shows up at its window; sent to sleep, it flies back there.
    Window* pSecond = FindControl(&scene, ID_SLEEP_BUTTON + 1);
    // Angels are placed relative to the board, so the board's origin is taken off the window's
    // position before the inset of 10 and 20 is added. As an example, a window at (500, 100) with
    // the origin at (50, 40) gives (460, 80).
    const Vector2 vAtWindow = Vector2(static_cast<float>(pSecond->m_nX), static_cast<float>(pSecond->m_nY)) -
                              scene.m_vBoardOrigin + Vector2(10.0f, 20.0f);
    // The event is handed over directly, with no frame in between, so the angel has not moved
    // before its position is compared.
    scene.OnEvent(ID_SLEEP_BUTTON + 1, EVENT_BUTTON_CLICK, 0, 0);
    EXPECT_FALSE(pAngels[1].IsSleeping());
    EXPECT_EQ(0.0f, pAngels[1].m_fClock);
    for (const Vector2& v : {pAngels[1].m_vPos, pAngels[1].m_vTargetPos})
    {
        EXPECT_EQ(vAtWindow.x, v.x);
        EXPECT_EQ(vAtWindow.y, v.y);
    }
    // Waking set the target to this same point. It is cleared so that the check below can pass
    // only if sending the angel back sets it again.
    pAngels[1].m_vTargetPos = Vector2();
    scene.OnEvent(ID_AWAKE_WINDOW + 1, EVENT_BUTTON_CLICK, 0, 0);
    EXPECT_TRUE(pAngels[1].IsSleeping());
    EXPECT_EQ(vAtWindow.x, pAngels[1].m_vTargetPos.x);
    EXPECT_EQ(vAtWindow.y, pAngels[1].m_vTargetPos.y);

    // With the quit dialog up the windows are shut, even to the frame's own click.
    m_Share->m_InputState.SetKeyDown(KEY_SLOT_RAW_ESCAPE);
    // Escape and the click reach the same frame, and the dialog has to win. The second click below
    // comes when it is already open.
    ClickControl(scene, ID_SLEEP_BUTTON);
    Frame(scene, kStep);
    m_Share->m_InputState.SetKeyUp(KEY_SLOT_RAW_ESCAPE);
    ClickControl(scene, ID_SLEEP_BUTTON);
    Frame(scene, kStep);
    EXPECT_EQ(1, scene.m_bQuitRequested);
    EXPECT_TRUE(pAngels[0].IsSleeping());
    EXPECT_EQ(0, pAsleep->m_bEnabled);
    scene.Leave();
}

TEST_F(PlaySceneControlsTest, ReachedAchievementShowsItsPopupAndPausesUntilPressed)
{
    ControlsScene scene;
    EnterNormal(scene);
    // One egg short of "1,000 Vuzizidu".
    scene.m_pHallOfFame->SetValue(999, 4);
    int cx = 0, cy = 0;
    ASSERT_TRUE(FindGroup(scene, &cx, &cy));
    ClickCell(scene, cx, cy);
    Frame(scene, kStep);
    // The achievement opens in the frame that handles the click, as the count goes from 999 to at
    // least 1,000.
    ASSERT_EQ(4, scene.m_nOpenAchievementPopup);
    EXPECT_EQ(1, scene.CountSound(15));
    ImageDialogEx* pIn = scene.m_pAchievementPopupIn[4];
    ImageDialogEx* pOut = scene.m_pAchievementPopupOut[4];
    EXPECT_EQ(1, pIn->m_bVisible);
    // Shown but not yet enabled: a press during the entrance must not close it.
    EXPECT_EQ(0, pIn->m_bEnabled);
    ExpectPausedFor(scene, 3);
    ExpectBalancedDrawing(scene);

    ASSERT_EQ(1, WaitUntilEnabled(scene, pIn));
    // Its entrance is over: the achievement's name goes up with it.
    Frame(scene, kStep);
    EXPECT_STREQ(GetAchievementName(4), scene.m_strAchievementText.GetBuffer());
    ExpectBalancedDrawing(scene);

    // Taken just before the press, so that the check below is about this press and not about
    // clicks made earlier.
    const int nEffects = scene.CountEffect(1);
    ASSERT_GE(PressAndLeave(scene, pIn, pOut), 1);
    EXPECT_EQ(nEffects + 1, scene.CountEffect(1));
    EXPECT_EQ(0, pOut->m_bVisible);
    EXPECT_EQ(-1, scene.m_nOpenAchievementPopup);
    ExpectRunning(scene);
    scene.Leave();
}

TEST_F(PlaySceneControlsTest, PopupsOpenAtOnceComeOneAfterTheOtherLowestFirst)
{
    ControlsScene scene;
    EnterNormal(scene);
    // As the achievement check opens them: the last one reached is remembered.
    ASSERT_EQ(1, scene.ShowAchievementPopup(3));
    ASSERT_EQ(1, scene.ShowAchievementPopup(7));
    scene.m_nOpenAchievementPopup = 7;
    ImageDialogEx* pFirst = scene.m_pAchievementPopupIn[3];
    ImageDialogEx* pSecond = scene.m_pAchievementPopupIn[7];
    ASSERT_EQ(1, WaitUntilEnabled(scene, pFirst));
    Frame(scene, kStep);
    EXPECT_STREQ(GetAchievementName(3), scene.m_strAchievementText.GetBuffer());
    EXPECT_EQ(0, pSecond->m_bEnabled);
    // The second pop-up's entrance has not run on while the first was up. Otherwise it would be
    // over before its turn came.
    EXPECT_GT(0.1f, pSecond->m_fAnimTime);

    ASSERT_GE(PressAndLeave(scene, pFirst, scene.m_pAchievementPopupOut[3]), 1);
    // The second one's turn: still paused.
    EXPECT_EQ(7, scene.m_nOpenAchievementPopup);
    ASSERT_EQ(1, WaitUntilEnabled(scene, pSecond));
    Frame(scene, kStep);
    EXPECT_STREQ(GetAchievementName(7), scene.m_strAchievementText.GetBuffer());
    ASSERT_GE(PressAndLeave(scene, pSecond, scene.m_pAchievementPopupOut[7]), 1);
    ExpectRunning(scene);
    scene.Leave();
}

TEST_F(PlaySceneControlsTest, TutorialPopupShowsItsPageAndLeavesWhenPressed)
{
    ControlsScene scene;
    EnterNormal(scene);
    // As the tutorial check opens a page.
    ImageDialogEx* pIn = scene.m_pTutorialPopupIn[1];
    ASSERT_NE(nullptr, pIn);
    // Opened by hand, because the fixture has marked every page as seen and the scene would not
    // open one itself. The animation time goes back to 0 so that the wait before it can be pressed
    // starts here.
    pIn->SetVisible(1);
    pIn->SetEnabled(0);
    pIn->m_fAnimTime = 0.0f;
    scene.m_nOpenTutorialPopup = 1;
    Frame(scene, kStep);
    EXPECT_STREQ(GetTutorialPageText(1), scene.m_strTutorialText.GetBuffer());
    EXPECT_EQ(0, pIn->m_bEnabled);
    ExpectPausedFor(scene, 3);
    ExpectBalancedDrawing(scene);
    // Pressable once it has been up a second.
    ASSERT_EQ(1, WaitUntilEnabled(scene, pIn));
    EXPECT_GT(pIn->m_fAnimTime, 1.0f);
    ASSERT_GE(PressAndLeave(scene, pIn, scene.m_pTutorialPopupOut[1]), 1);
    EXPECT_EQ(-1, scene.m_nOpenTutorialPopup);
    ExpectRunning(scene);
    scene.Leave();
}

TEST_F(PlaySceneControlsTest, ANewPlayersFirstStageOpensTheFirstPagesOneAfterTheOther)
{
    // Takes back what SetUp wrote, leaving a player who has seen no page. It has to happen before
    // the scene is entered.
    std::filesystem::remove(DiskFolder(MODE_DIRECTORY_HOF) + "TTR.dat");
    ControlsScene scene;
    WriteProgress(ProgressSetup());
    EnterScene(scene, GAME_MODE_CLASSIC);
    RunUntil(scene, 5.0f);
    // The first frame past 5 s opens page 0: shown, not yet pressable, holding the stage.
    ASSERT_EQ(0, scene.m_nOpenTutorialPopup);
    ImageDialogEx* pIn = scene.m_pTutorialPopupIn[0];
    EXPECT_EQ(1, pIn->m_bVisible);
    EXPECT_EQ(0, pIn->m_bEnabled);
    EXPECT_EQ(0, scene.m_pTutorialPopupIn[1]->m_bVisible);
    ExpectPausedFor(scene, 3);
    EXPECT_STREQ(GetTutorialPageText(0), scene.m_strTutorialText.GetBuffer());
    // A tutorial page opens without the sound 15 that an achievement's pop-up plays.
    EXPECT_EQ(0, scene.CountSound(15));
    ExpectBalancedDrawing(scene);
    ASSERT_EQ(1, WaitUntilEnabled(scene, pIn));
    ASSERT_GE(PressAndLeave(scene, pIn, scene.m_pTutorialPopupOut[0]), 1);

    // Then page 1, past 5.5 s; page 0 does not come again.
    RunUntil(scene, 5.5f);
    ASSERT_EQ(1, scene.m_nOpenTutorialPopup);
    EXPECT_EQ(0, pIn->m_bVisible);
    // The stage is held again here, so page 1 goes through the same wait and press as page 0 did.
    ASSERT_EQ(1, WaitUntilEnabled(scene, scene.m_pTutorialPopupIn[1]));
    ASSERT_GE(PressAndLeave(scene, scene.m_pTutorialPopupIn[1], scene.m_pTutorialPopupOut[1]), 1);
    RunUntil(scene, 6.5f);
    EXPECT_EQ(-1, scene.m_nOpenTutorialPopup);
    scene.Leave();
}

TEST_F(PlaySceneControlsTest, ReplayAndAutoPlayIgnoreEscapeAndHideExit)
{
    // A stage to replay.
    {
        // Played and left inside its own scope, so the recording is finished and the scene is gone
        // before the replay starts.
        ControlsScene recorded;
        EnterNormal(recorded, 1);
        RunUntil(recorded, 7.0f);
        recorded.Leave();
    }
    for (int bReplay : {1, 0})
    {
        SCOPED_TRACE(bReplay ? "replay" : "auto-play");
        ControlsScene scene;
        scene.m_bReplay = bReplay;
        // Exactly one of the two flags is set in a pass: first the replay, then the auto-play.
        scene.m_bScreensaver = !bReplay;
        ProgressSetup setup;
        setup.nAngels = 1;
        // The replay pass writes no progress and works from what the recorded stage left behind.
        if (!bReplay)
            WriteProgress(setup);
        EnterScene(scene, GAME_MODE_CLASSIC);
        m_Share->m_InputState.SetKeyDown(KEY_SLOT_RAW_ESCAPE);
        // Escape stays down for up to 60 frames, which is 3 s, or until the scene names its
        // successor. The checks run after each frame, so even a brief request to quit would be
        // seen.
        for (int i = 0; i < 60 && scene.m_strNextScene.IsEmpty(); ++i)
        {
            Frame(scene, kStep);
            EXPECT_EQ(0, scene.m_bQuitRequested);
            EXPECT_EQ(0, FindControl(&scene, ID_EXIT)->m_bVisible);
        }
        m_Share->m_InputState.SetKeyUp(KEY_SLOT_RAW_ESCAPE);
        EXPECT_EQ(0, FindControl(&scene, 0x8000)->m_bVisible);
        ExpectBalancedDrawing(scene);
        scene.Leave();
    }
}

TEST_F(PlaySceneControlsTest, ReplayedAchievementPopupLeavesByItself)
{
    // "HOF.dat" one egg short of "1,000 Vuzizidu", so the first click reaches it.
    HallOfFame hof;
    hof.SetValue(999, 4);
    // Saved before the scene is entered, so that both the recorded stage and the replay begin at
    // 999.
    ASSERT_EQ(1, hof.SaveToFile((Folder(MODE_DIRECTORY_HOF) + "HOF.dat").c_str()));
    {
        ControlsScene recorded;
        EnterNormal(recorded);
        int cx = 0, cy = 0;
        ASSERT_TRUE(FindGroup(recorded, &cx, &cy));
        ClickCell(recorded, cx, cy);
        Frame(recorded, kStep);
        ASSERT_EQ(4, recorded.m_nOpenAchievementPopup);
        ASSERT_EQ(1, WaitUntilEnabled(recorded, recorded.m_pAchievementPopupIn[4]));
        ASSERT_GE(PressAndLeave(recorded, recorded.m_pAchievementPopupIn[4], recorded.m_pAchievementPopupOut[4]), 1);
        // Play goes on after the pop-up was closed, so the replay has frames left to run once its
        // own pop-up is gone.
        RunUntil(recorded, 8.0f);
        recorded.Leave();
    }

    ControlsScene replay;
    replay.m_bReplay = 1;
    EnterScene(replay, GAME_MODE_CLASSIC);
    int nPaused = 0;
    for (int i = 0; i < 2000 && replay.m_strNextScene.IsEmpty(); ++i)
    {
        // Asked before the frame runs, this adds up the frames spent paused. Times kStep it gives
        // the paused time, and the loop is bounded at 2000 frames or 100 s.
        nPaused += replay.IsPausing();
        Frame(replay, kStep);
    }
    // Nobody pressed it: it went off ten seconds after its entrance, and the replay ran to its end.
    EXPECT_STREQ("SCENE_UPGRADEOPTION", replay.m_strNextScene.GetBuffer());
    const SpriteAction* pIn = replay.m_pAchievementPopupIn[4]->GetSkin()->GetAction(0);
    // With an entrance of 1 s, for example, the pause must lie between 11 and 14 s, which is 220
    // to 280 frames. The margin above the ten seconds leaves room for the out-pop-up.
    EXPECT_GT(nPaused * kStep, pIn->GetLength() + 10.0f);
    EXPECT_LT(nPaused * kStep, pIn->GetLength() + 13.0f);
    EXPECT_EQ(0, replay.m_pAchievementPopupIn[4]->m_bVisible);
    EXPECT_EQ(0, replay.m_pAchievementPopupOut[4]->m_bVisible);
    replay.Leave();
}
}

namespace
{
// Without its pictures a pop-up could never be pressed: it is not shown and
// does not hold the stage.
TEST_F(PlaySceneTest, AchievementWithoutItsPopupPicturesDoesNotPause)
{
    // Built on the plain fixture, which does not link the generated data, so the pop-ups have no
    // pictures.
    WriteProgress(ProgressSetup());
    TestPlayScene scene;
    EnterScene(scene, GAME_MODE_CLASSIC);
    RunUntil(scene, 5.5f);
    EXPECT_EQ(0, scene.ShowAchievementPopup(4));
    // -1 and POPUP_ACHIEVEMENTS are the indexes just outside the range, and both are refused with
    // 0.
    EXPECT_EQ(0, scene.ShowAchievementPopup(-1));
    EXPECT_EQ(0, scene.ShowAchievementPopup(PlayScene::POPUP_ACHIEVEMENTS));
    // The dialog object exists even without its picture, so being hidden is what keeps it from
    // holding the stage.
    ASSERT_NE(nullptr, scene.m_pAchievementPopupIn[4]);
    EXPECT_EQ(0, scene.m_pAchievementPopupIn[4]->m_bVisible);
    // A tutorial page without its picture, opened all the same, closes at once.
    scene.m_pTutorialPopupIn[0]->SetVisible(1);
    scene.m_nOpenTutorialPopup = 0;
    const int nRecords = scene.m_Frames.GetCount();
    Frame(scene, 0.05f);
    Frame(scene, 0.05f);
    EXPECT_EQ(0, scene.IsPausing());
    EXPECT_EQ(0, scene.m_pTutorialPopupIn[0]->m_bVisible);
    // Two frames add one record: the other frame goes to closing the page.
    EXPECT_EQ(nRecords + 1, scene.m_Frames.GetCount());
    scene.Leave();
}
}
