#pragma once

// The real game, headless: the game's own application object with its scene
// factory, every scene and the generated data, in a scratch run folder whose
// "Data" and "KTZ" are links to the generated ones. SDL's dummy drivers stand
// for the screen and the sound card (tests/support/TestEnvironment.cpp).
// Each frame is one Update of a fixed step and one Render, as the main loop
// runs them; the player's input is written into the shared input state before
// the frame, as the window layer writes it. The screens entered are kept in
// order, so a journey can say which way the player went.

#include "engine/audio/AudioManager.h"
#include "engine/core/Point.h"
#include "engine/core/Vector2.h"
#include "engine/frame/InputState.h"
#include "engine/frame/KeySlot.h"
#include "engine/frame/Scene.h"
#include "engine/frame/ShareData.h"
#include "game/GameApp.h"
#include "game/GameShareData.h"
#include "gui/Window.h"
#include "gui/WindowContainerVZ.h"
#include "tests/support/GameDataLinks.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class GameJourney
{
    // First in, last out: the game writes its files on the way out, inside it.
    ScratchFolder m_Scratch;

public:
    // The main loop's longest step.
    static constexpr float STEP = 0.05f;

    explicit GameJourney(const std::string& strFolder) : m_Scratch("journey_" + strFolder) { LinkGameData(); }

    ~GameJourney()
    {
        if (m_bStarted)
            m_App.Quit();
        ShutdownSound();
    }
    GameJourney(const GameJourney&) = delete;
    GameJourney& operator=(const GameJourney&) = delete;

    // 1 when the generated data is there to play on.
    static int HaveGameData() { return std::filesystem::exists(std::filesystem::path(VZ_RUN_DIR) / "Data" / "Title.spr"); }

    // The start-up of the program, in its order, with the first update that
    // enters the loading screen. 0 when the shared data cannot be made.
    int Start()
    {
        InitSound(nullptr);
        if (!m_App.CreateShareData())
            return 0;
        m_App.Init(nullptr, 0);
        m_App.CreateScenes(0);
        m_App.InitDevices(0);
        m_bStarted = 1;
        const int bRunning = m_App.Update(0.0f, 0, 0);
        NoteScene();
        return bRunning;
    }

    // One turn of the main loop; 0 once the loop would end.
    int Frame()
    {
        FeedPending();
        if (!m_App.Update(STEP, 0, 0) || !m_App.Render(0))
        {
            m_bEnded = 1;
            return 0;
        }
        NoteScene();
        if (m_OnFrame)
            m_OnFrame(*this);
        return 1;
    }
    // Frames until bDone says so, at most fSeconds of game time; 1 when it did.
    int RunUntil(const std::function<int()>& bDone, float fSeconds)
    {
        for (int i = 0; static_cast<float>(i) * STEP < fSeconds; ++i)
        {
            if (bDone())
                return 1;
            if (!Frame())
                return bDone();
        }
        return bDone();
    }
    int RunUntilScene(const std::string& strName, float fSeconds)
    {
        return RunUntil([&] { return GetSceneName() == strName; }, fSeconds);
    }
    void RunFor(float fSeconds)
    {
        for (int i = 0; static_cast<float>(i) * STEP < fSeconds && Frame(); ++i)
        {
        }
    }

    // Called after every frame (a journey's own player, say); empty for none.
    void SetFrameHook(const std::function<void(GameJourney&)>& fn) { m_OnFrame = fn; }

    // The pointer moves to the point and presses there in the next frame,
    // and lets go in the frame after it.
    void Click(const Point& pt)
    {
        Input().m_aMouse[MOUSE_MOVE] = Event(pt);
        Input().m_aMouse[MOUSE_LBUTTON_DOWN] = Event(pt);
        m_aPendingUps.push_back(pt);
    }
    void MoveTo(const Point& pt) { Input().m_aMouse[MOUSE_MOVE] = Event(pt); }
    // Each character is typed in a frame of its own.
    void Type(const std::string& strText)
    {
        for (const char c : strText)
            m_aPendingChars.push_back(static_cast<unsigned char>(c));
    }
    void ReleaseKey(int nSlot) { Input().SetKeyUp(nSlot); }

    // A control of the current screen with that id, anywhere under its root;
    // null when the screen has no controls or none with the id.
    Window* FindControl(int nID) const
    {
        WindowContainerVZ* pRoot = dynamic_cast<WindowContainerVZ*>(GetScene());
        return pRoot ? FindIn(pRoot, nID) : nullptr;
    }
    // Clicks the middle of the control as it stands on the screen; 0 when the
    // screen has no such control or it is not shown.
    int ClickControl(int nID)
    {
        Window* pControl = FindControl(nID);
        if (!pControl || !pControl->IsVisible())
            return 0;
        Click(CentreOf(pControl));
        return 1;
    }
    // Frames until the control can be clicked (shown and enabled), then the click.
    int ClickControlWhenReady(int nID, float fSeconds)
    {
        if (!RunUntil([&] {
                Window* p = FindControl(nID);
                return p && p->IsVisible() && p->IsEnabled();
            }, fSeconds))
            return 0;
        return ClickControl(nID);
    }
    static Point CentreOf(Window* pWindow)
    {
        Vector2 v;
        pWindow->LocalToScreen(v, Vector2(pWindow->m_nWidth / 2.0f, pWindow->m_nHeight / 2.0f));
        return Point(static_cast<int>(v.x), static_cast<int>(v.y));
    }

    Scene* GetScene() const { return m_bEnded || !m_App.GetShareData() ? nullptr : m_App.GetShareData()->GetCurrent(); }
    std::string GetSceneName() const
    {
        const Scene* pScene = GetScene();
        return pScene ? pScene->GetName().GetBuffer() : std::string();
    }
    // Every screen entered, in order, each once per visit.
    const std::vector<std::string>& GetVisited() const { return m_aVisited; }
    GameShareData* GetData() { return m_App.GetGameShareData(); }
    InputState& Input() { return m_App.GetShareData()->m_InputState; }
    int HasEnded() const { return m_bEnded; }

    GameApp m_App;

private:
    static MouseEvent Event(const Point& pt)
    {
        MouseEvent e;
        e.bSet = 1;
        e.pt = pt;
        return e;
    }
    static Window* FindIn(WindowContainerVZ* pContainer, int nID)
    {
        for (int i = 0; i < pContainer->GetChildCount(); ++i)
        {
            Window* pChild = pContainer->GetChild(i);
            if (pChild->m_nID == nID)
                return pChild;
            if (pChild->IsContainer())
            {
                if (Window* pFound = FindIn(static_cast<WindowContainerVZ*>(pChild), nID))
                    return pFound;
            }
        }
        return nullptr;
    }
    // What the player still has to do: a button to let go, characters to type.
    void FeedPending()
    {
        if (!m_aPendingUps.empty() && !Input().m_aMouse[MOUSE_LBUTTON_DOWN].bSet)
        {
            Input().m_aMouse[MOUSE_LBUTTON_UP] = Event(m_aPendingUps.front());
            m_aPendingUps.erase(m_aPendingUps.begin());
        }
        else if (m_aPendingUps.empty() && !m_aPendingChars.empty())
        {
            Input().PushChar(m_aPendingChars.front());
            m_aPendingChars.erase(m_aPendingChars.begin());
        }
    }
    void NoteScene()
    {
        // A visit is one entered scene until another is: the same screen again
        // after another counts twice.
        const std::string strName = GetSceneName();
        if (!strName.empty() && (m_aVisited.empty() || m_aVisited.back() != strName))
            m_aVisited.push_back(strName);
    }

    std::vector<std::string> m_aVisited;
    int m_bStarted = 0;
    int m_bEnded = 0;
    std::vector<Point> m_aPendingUps;
    std::vector<int> m_aPendingChars;
    std::function<void(GameJourney&)> m_OnFrame;
};
