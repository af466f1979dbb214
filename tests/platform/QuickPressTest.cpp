// A key or a button pressed and released between two frames, as a quick
// player (or xdotool) does it: the events go through SDL's own queue, the
// platform's pump and translation and the frame's dispatch, and the scene's
// next update must see the press and the release.
#include "engine/frame/Application.h"
#include "engine/frame/GameMain.h"
#include "engine/frame/Scene.h"
#include "engine/frame/ShareData.h"
#include "platform/EventQueue.h"
#include "platform/EventTranslator.h"
#include "platform/Events.h"
#include "tests/platform/KeyEventRig.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{

// What one update saw in the frame's input.
struct Seen
{
    int bEscapeHeld;
    int bEscapeReleased;
    int bDown;
    int bUp;
    Point ptUp;
};

class InputScene : public Scene
{
public:
    InputScene() { m_strName = "INPUT"; }
    int Enter() override { return 1; }
    int Leave() override { return 1; }
    int Render() override { return 1; }
    int Update(float, int) override
    {
        const InputState& input = m_pShareData->m_InputState;
        const Seen seen = {input.IsHeld(KEY_SLOT_RAW_ESCAPE), input.IsReleased(KEY_SLOT_RAW_ESCAPE),
                           input.m_aMouse[MOUSE_LBUTTON_DOWN].bSet, input.m_aMouse[MOUSE_LBUTTON_UP].bSet,
                           input.m_aMouse[MOUSE_LBUTTON_UP].pt};
        m_aSeen.push_back(seen);
        // A scene consumes the released flags it acts on.
        m_pShareData->m_InputState.m_bReleased[KEY_SLOT_RAW_ESCAPE] = 0;
        return 1;
    }
    std::vector<Seen> m_aSeen;
};

class InputApp : public Application
{
public:
    int CreateScenes(int) override
    {
        m_pScene = new InputScene;
        m_pShareData->AddScene(m_pScene);
        m_pShareData->SetCurrentByName(String("INPUT"));
        return 1;
    }
    InputScene* m_pScene = nullptr;
};

class QuickPressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        m_App.m_bDoubleSize = 0;
        ASSERT_EQ(m_App.CreateShareData(), 1);
        m_App.CreateScenes(0);
        m_App.Update(0.0f, 0, 0);
        EventQueue_GetTranslator()->SetGeometry(640, 480, 640, 480, 0);
        DispatchPending();
        m_App.m_pScene->m_aSeen.clear();
    }
    void TearDown() override
    {
        DispatchPending();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Everything queued reaches the application, as the main loop hands it
    // over before each idle turn.
    void DispatchPending()
    {
        PlatformEvent event;
        while (Platform_PeekEvent(&event))
            DispatchPlatformEvent(&m_App, event);
    }
    // One turn of the main loop: the pending events, then the update.
    const Seen& Turn()
    {
        DispatchPending();
        m_App.Update(0.016f, 0, 0);
        return m_App.m_pScene->m_aSeen.back();
    }

    static void PushKey(int bDown, SDL_Scancode nScancode, SDL_Keycode nSym)
    {
        SDL_Event event = MakeKeyEvent(bDown, nScancode, nSym, 0);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    static void PushButton(int bDown, int nX, int nY)
    {
        SDL_Event event = MakeButtonEvent(bDown, SDL_BUTTON_LEFT, nX, nY, 1);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    InputApp m_App;
};

TEST_F(QuickPressTest, KeyPressedAndReleasedWithinOneFrameIsSeenOnce)
{
    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE(i);
        PushKey(1, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
        PushKey(0, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
        const Seen& seen = Turn();
        EXPECT_EQ(seen.bEscapeHeld, 1) << "the press was lost";
        EXPECT_EQ(seen.bEscapeReleased, 1);
        // The next frame has no press of its own.
        const Seen& after = Turn();
        EXPECT_EQ(after.bEscapeHeld, 0);
        EXPECT_EQ(after.bEscapeReleased, 0);
    }
}

TEST_F(QuickPressTest, KeyHeldOverFramesEndsInTheFrameOfItsRelease)
{
    PushKey(1, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    EXPECT_EQ(Turn().bEscapeHeld, 1);
    EXPECT_EQ(Turn().bEscapeHeld, 1);
    PushKey(0, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    const Seen& seen = Turn();
    EXPECT_EQ(seen.bEscapeHeld, 0);
    EXPECT_EQ(seen.bEscapeReleased, 1);
}

TEST_F(QuickPressTest, ClickWithinOneFrameIsAPressAndARelease)
{
    PushButton(1, 120, 80);
    PushButton(0, 121, 82);
    const Seen& seen = Turn();
    EXPECT_EQ(seen.bDown, 1);
    EXPECT_EQ(seen.bUp, 1);
    EXPECT_EQ(seen.ptUp.x, 121);
    EXPECT_EQ(seen.ptUp.y, 82);
    const Seen& after = Turn();
    EXPECT_EQ(after.bDown, 0);
    EXPECT_EQ(after.bUp, 0);
}

} // namespace
