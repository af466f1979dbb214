/*
 * Drives the application frame without a window and checks what reaches the current scene and the
 * input state. The tests build a TraceApp and call Start, which creates the shared data, registers
 * the two scenes and runs a first update. They then act through Update, Render, the mouse and key
 * handlers or DispatchPlatformEvent. The scenes append a line per call to the app's m_Trace, so
 * comparing that list checks both the calls and their order. A test that looks at one step alone
 * clears the trace after Start.
 */
#include "engine/frame/Application.h"
#include "engine/frame/GameMain.h"
#include "engine/frame/ShareData.h"

#include "tests/engine/frame/SceneTrace.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace
{
typedef std::vector<std::string> Trace;

// The engine's frame with two trace scenes, A (the start scene) and B.
class TraceApp : public Application
{
public:
    int CreateScenes(int) override
    {
        m_pA = new TraceScene("A", &m_Trace);
        m_pB = new TraceScene("B", &m_Trace);
        m_pShareData->AddScene(m_pA);
        m_pShareData->AddScene(m_pB);
        m_pShareData->SetCurrentByName(String("A"));
        return 1;
    }

    // Start-up as the program runs it, without a window.
    void Start()
    {
        // ASSERT_EQ needs a function returning void and leaves only Start when it fails; the
        // calling test goes on.
        ASSERT_EQ(CreateShareData(), 1);
        Init(nullptr, 0);
        CreateScenes(0);
        InitDevices(0);
        // Naming A as current does not enter it; this first update does. Tests therefore begin
        // with A entered and its scene time at 0.
        Update(0.0f, 0, 0);
    }

    Trace m_Trace;
    TraceScene* m_pA = nullptr;
    TraceScene* m_pB = nullptr;
};

TEST(FrameTest, StepIsClampedToFiftyMilliseconds)
{
    struct
    {
        float fElapsed;
        // The line Update writes: the step passed to the scene, then its scene time, which already
        // includes that step. A step of 0.2 is cut to 0.05, so starting from 0 both numbers read
        // 0.05.
        const char* pszSeen;
    } const cases[] = {
        {0.2f, "A.Update 0.05 t=0.05"},
        {0.03f, "A.Update 0.03 t=0.03"},
        {0.05f, "A.Update 0.05 t=0.05"},
        {0.0f, "A.Update 0 t=0"},
        {60.0f, "A.Update 0.05 t=0.05"},
    };
    for (const auto& c : cases)
    {
        // A fresh app for each case keeps scene time and trace from carrying over.
        TraceApp app;
        app.Start();
        app.m_Trace.clear();
        app.m_pA->m_fSceneTime = 0.0f;
        EXPECT_EQ(app.Update(c.fElapsed, 0, 0), 1);
        EXPECT_EQ(app.m_Trace, (Trace{c.pszSeen})) << c.fElapsed;
    }
}

TEST(FrameTest, StartUpEntersTheStartSceneWithOneUpdateOfZero)
{
    TraceApp app;
    app.Start();
    EXPECT_EQ(app.m_Trace, (Trace{"A.Enter", "A.Update 0 t=0"}));
    EXPECT_EQ(app.m_bInitialised, 1);
    app.m_Trace.clear();
    EXPECT_EQ(app.Render(0), 1);
    EXPECT_EQ(app.m_Trace, (Trace{"A.Render", "A.PostRender"}));
    // The scene's own Render result comes back through the application, so a 0 from the scene
    // becomes a 0 here.
    app.m_pA->m_nRenderResult = 0;
    EXPECT_EQ(app.Render(0), 0);
}

TEST(FrameTest, UpdateClearsTheFramesInputButNotTheRightButton)
{
    TraceApp app;
    app.Start();
    InputState& input = app.GetShareData()->m_InputState;
    app.OnLButtonDown(0, Point(1, 2), 0);
    app.OnLButtonUp(0, Point(3, 4), 0);
    app.OnMouseMove(0, Point(5, 6), 0);
    app.OnRButtonDown(0, Point(7, 8), 0);
    app.OnRButtonUp(0, Point(9, 10), 0);
    app.OnKeyDown('A', 0, 0);
    app.OnChar('a');
    // The one character comes from OnChar; the key press before it marks the key as held but
    // queues no text.
    ASSERT_EQ(input.GetCharCount(), 1);
    app.Update(0.01f, 0, 0);
    EXPECT_EQ(input.m_aMouse[MOUSE_LBUTTON_DOWN].bSet, 0);
    EXPECT_EQ(input.m_aMouse[MOUSE_LBUTTON_UP].bSet, 0);
    EXPECT_EQ(input.m_aMouse[MOUSE_MOVE].bSet, 0);
    // Right-button events outlive the update together with their position, unlike the left button
    // and the move.
    EXPECT_EQ(input.m_aMouse[MOUSE_RBUTTON_DOWN].bSet, 1);
    EXPECT_EQ(input.m_aMouse[MOUSE_RBUTTON_UP].bSet, 1);
    EXPECT_EQ(input.m_aMouse[MOUSE_RBUTTON_UP].pt.x, 9);
    EXPECT_EQ(input.GetCharCount(), 0);
    // Held keys stay held across frames.
    EXPECT_EQ(input.IsHeld(KEY_SLOT_LETTER_A), 1);
}

// How the program ends decides who leaves the last scene; it must be left once.
TEST(FrameTest, ShutDownLeavesTheLastSceneExactlyOnce)
{
    enum Ending
    {
        QUIT_MESSAGE,       // the loop ends on a quit (window closed, SIGTERM)
        UPDATE_RETURNS_0,   // the scene's own Update ends the loop
        UNKNOWN_NAME,       // the scene asks for a name no scene bears
        AFTER_SWITCH_TO_B,  // B became current before the quit
    };
    struct
    {
        Ending nEnding;
        const char* pszLeft;
        // Leaves counted over both scenes: after the switch to B, A has left once and B once,
        // which makes 2.
        long nLeavesInAll;
    } const cases[] = {
        {QUIT_MESSAGE, "A.Leave", 1},
        {UPDATE_RETURNS_0, "A.Leave", 1},
        {UNKNOWN_NAME, "A.Leave", 1},
        {AFTER_SWITCH_TO_B, "B.Leave", 2},
    };
    for (const auto& c : cases)
    {
        TraceApp app;
        app.Start();
        switch (c.nEnding)
        {
        case QUIT_MESSAGE:
            break;
        case UPDATE_RETURNS_0:
            // The scene stays current after returning 0, so its Leave is still to come from the
            // shut-down below.
            app.m_pA->m_nUpdateResult = 0;
            EXPECT_EQ(app.Update(0.01f, 0, 0), 0);
            break;
        case UNKNOWN_NAME:
            // Here the failed switch inside Update already leaves A and clears the current scene;
            // Quit must not leave it again.
            app.m_pA->m_strNextScene = "Exit";
            EXPECT_EQ(app.Update(0.01f, 0, 0), 0);
            break;
        case AFTER_SWITCH_TO_B:
            // A name set before the update is followed within it: A leaves, then B enters and gets
            // its first update.
            app.m_pA->m_strNextScene = "B";
            EXPECT_EQ(app.Update(0.01f, 0, 0), 1);
            break;
        }
        // Set after the last update, so the cleared flag checked below can only come from Quit or
        // Shutdown.
        app.OnLButtonDown(0, Point(1, 1), 0);
        app.Quit();
        app.Shutdown(0);
        const long nLeaves = std::count_if(app.m_Trace.begin(), app.m_Trace.end(), [](const std::string& str) {
            return str.find(".Leave") != std::string::npos;
        });
        EXPECT_EQ(nLeaves, c.nLeavesInAll) << c.nEnding;
        EXPECT_EQ(std::count(app.m_Trace.begin(), app.m_Trace.end(), std::string(c.pszLeft)), 1) << c.nEnding;
        // The Leave must also be the last entry: no scene is entered, updated or drawn after it.
        EXPECT_EQ(app.m_Trace.back(), c.pszLeft) << c.nEnding;
        EXPECT_EQ(app.GetShareData()->GetCurrent(), nullptr);
        EXPECT_EQ(app.GetShareData()->m_InputState.m_aMouse[MOUSE_LBUTTON_DOWN].bSet, 0) << c.nEnding;
        // A second Quit (nothing current) changes nothing.
        app.Quit();
        EXPECT_EQ(std::count(app.m_Trace.begin(), app.m_Trace.end(), std::string(c.pszLeft)), 1) << c.nEnding;
    }
}

TEST(FrameTest, DoubleSizeFollowsTheFileAndHalvesMousePositions)
{
    {
        ScratchFolder folder("frame_normal");
        TraceApp app;
        EXPECT_EQ(app.m_bDoubleSize, 0);
    }
    ScratchFolder folder("frame_double");
    ScratchFolder::WriteBytes("Double.vkz", "");
    // The file has to exist before the app is constructed, since the flag is already checked
    // before Start.
    TraceApp app;
    ASSERT_EQ(app.m_bDoubleSize, 1);
    app.Start();

    struct
    {
        int nType;
        int nMouseKind;
    } const kinds[] = {
        {PLATFORM_EVENT_LBUTTON_DOWN, MOUSE_LBUTTON_DOWN}, {PLATFORM_EVENT_LBUTTON_UP, MOUSE_LBUTTON_UP},
        {PLATFORM_EVENT_MOUSE_MOVE, MOUSE_MOVE},           {PLATFORM_EVENT_RBUTTON_DOWN, MOUSE_RBUTTON_DOWN},
        {PLATFORM_EVENT_RBUTTON_UP, MOUSE_RBUTTON_UP},
    };
    InputState& input = app.GetShareData()->m_InputState;
    for (const auto& k : kinds)
    {
        PlatformEvent ev = {};
        ev.nType = k.nType;
        ev.nX = 300;
        ev.nY = 200;
        EXPECT_EQ(DispatchPlatformEvent(&app, ev), 1);
        EXPECT_EQ(input.m_aMouse[k.nMouseKind].bSet, 1);
        // 300 / 2 = 150 and 200 / 2 = 100.
        EXPECT_EQ(input.m_aMouse[k.nMouseKind].pt.x, 150) << k.nType;
        EXPECT_EQ(input.m_aMouse[k.nMouseKind].pt.y, 100) << k.nType;
        // The window's far corner is the picture's last pixel.
        ev.nX = 1279;
        ev.nY = 959;
        DispatchPlatformEvent(&app, ev);
        // Integer halving drops the remainder: 1279 / 2 = 639 and 959 / 2 = 479, which stays
        // inside a 640 by 480 picture.
        EXPECT_EQ(input.m_aMouse[k.nMouseKind].pt.x, 639);
        EXPECT_EQ(input.m_aMouse[k.nMouseKind].pt.y, 479);
    }

    // Normal size: the layer has already mapped to the picture; no halving.
    app.m_bDoubleSize = 0;
    PlatformEvent ev = {};
    ev.nType = PLATFORM_EVENT_LBUTTON_DOWN;
    ev.nX = 300;
    ev.nY = 200;
    DispatchPlatformEvent(&app, ev);
    EXPECT_EQ(input.m_aMouse[MOUSE_LBUTTON_DOWN].pt.x, 300);
    EXPECT_EQ(input.m_aMouse[MOUSE_LBUTTON_DOWN].pt.y, 200);
    // A second click before the update overwrites the first.
    ev.nX = 10;
    ev.nY = 20;
    DispatchPlatformEvent(&app, ev);
    EXPECT_EQ(input.m_aMouse[MOUSE_LBUTTON_DOWN].pt.x, 10);
    EXPECT_EQ(input.m_aMouse[MOUSE_LBUTTON_DOWN].pt.y, 20);
}

TEST(FrameTest, WindowEventsSetTheLoopFlagsAndQuitEndsIt)
{
    TraceApp app;
    app.Start();
    // These flags are globals that outlive the app; they are saved here and put back at the end so
    // that later tests find them unchanged.
    const int bActive = g_bActive;
    const int bFocused = g_bFocused;
    PlatformEvent ev = {};
    ev.nType = PLATFORM_EVENT_ACTIVE;
    ev.nValue = 0;
    EXPECT_EQ(DispatchPlatformEvent(&app, ev), 1);
    EXPECT_EQ(g_bActive, 0);
    ev.nValue = 1;
    DispatchPlatformEvent(&app, ev);
    EXPECT_EQ(g_bActive, 1);
    ev.nType = PLATFORM_EVENT_FOCUS;
    ev.nValue = 0;
    DispatchPlatformEvent(&app, ev);
    EXPECT_EQ(g_bFocused, 0);
    ev.nValue = 1;
    DispatchPlatformEvent(&app, ev);
    EXPECT_EQ(g_bFocused, 1);

    // A paint draws a frame without an update.
    app.m_Trace.clear();
    ev.nType = PLATFORM_EVENT_PAINT;
    DispatchPlatformEvent(&app, ev);
    EXPECT_EQ(app.m_Trace, (Trace{"A.Render", "A.PostRender"}));

    ev.nType = PLATFORM_EVENT_QUIT;
    // A result of 0 tells the loop to end, while the active event above returned 1 to keep it
    // running.
    EXPECT_EQ(DispatchPlatformEvent(&app, ev), 0);
    g_bActive = bActive;
    g_bFocused = bFocused;
}

} // namespace
