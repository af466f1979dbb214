/*
 * Runs the game's application object with no display and plays it by synthetic input. Start
 * creates the application and Stop destroys it; between them m_bRunning tells whether the game
 * still goes on, and a failed update, render or dispatch clears it. Input methods pass events
 * through Send and then run frames so that the game can react. Lookups search the current scene's
 * window tree, and their screen points are what Click takes.
 */
#include "tools/screens/GameJourney.h"

#include <cctype>
#include <cstdlib>

#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/String.h"
#include "engine/frame/Application.h"
#include "engine/frame/GameHooks.h"
#include "engine/frame/GameMain.h"
#include "engine/frame/Scene.h"
#include "engine/frame/ShareData.h"
#include "engine/core/Rect.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteLayer.h"
#include "gui/Dialog.h"
#include "gui/WindowContainerVZ.h"
#include "platform/Events.h"
#include "platform/PlatformLog.h"
#include "platform/VirtualKeys.h"

namespace
{
void LogFromPlatform(const char* pszLine) { Log(String(pszLine)); }

// The first window under the container, depth first, that pMatch accepts.
typedef int (*WindowMatch)(Window* pWindow, const void* pKey);
// The container itself is not tested, and a child is tested before its own children. pKey must
// point to what pMatch expects: an int for HasId, a C string for IsShownLabel.
Window* FindIn(WindowContainerVZ* pContainer, WindowMatch pMatch, const void* pKey)
{
    for (int i = 0; i < pContainer->GetChildCount(); ++i)
    {
        Window* pChild = pContainer->GetChild(i);
        if (pMatch(pChild, pKey))
            return pChild;
        if (pChild->IsContainer())
        {
            if (Window* pFound = FindIn(static_cast<WindowContainerVZ*>(pChild), pMatch, pKey))
                return pFound;
        }
    }
    return nullptr;
}

// Finds hidden and disabled windows too; ScreenPoint turns those down later.
int HasId(Window* pWindow, const void* pKey) { return pWindow->m_nID == *static_cast<const int*>(pKey); }

// Hidden and disabled windows hide their labels, and their children's, from the player.
int IsShownLabel(Window* pWindow, const void* pKey)
{
    return pWindow->IsVisible() && pWindow->IsEnabled() && pWindow->m_strText == static_cast<const char*>(pKey);
}

// The key a keyboard types the character with; 0 for one it has no key for here.
unsigned int KeyOf(char c)
{
    // The character tests are undefined for negative values, which a plain char may hold.
    const unsigned char u = static_cast<unsigned char>(c);
    // Both cases share one key: 'c' and 'C' give VKEY_A + 2.
    if (std::isalpha(u))
        return static_cast<unsigned int>(VKEY_A + (std::toupper(u) - 'A'));
    if (std::isdigit(u))
        return static_cast<unsigned int>(VKEY_0 + (u - '0'));
    return c == ' ' ? static_cast<unsigned int>(VKEY_SPACE) : 0u;
}
}

GameJourney::GameJourney() : m_pApp(nullptr), m_bRunning(0), m_bSoundStarted(0) {}

// Leaving a scope early still shuts the game down; after an explicit Stop this does nothing.
GameJourney::~GameJourney() { Stop(); }

int GameJourney::Start()
{
    // A second call starts nothing and reports the present state. After a failed first update,
    // Stop must come before another try.
    if (m_pApp)
        return m_bRunning;
    // No window and no sound device: the picture stays in the back buffer
    // and the sounds play into SDL's silent driver.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Both drivers are set before the application and the sound are created, since SDL reads them
    // when it opens its devices.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Platform_SetLogHook(LogFromPlatform);

    const GameHooks hooks = GetGameHooks();
    m_pApp = hooks.pCreateApplication();
    if (!m_pApp)
        return 0;
    // Failing sound does not stop the start; the result only tells Stop whether there is sound to
    // shut down.
    m_bSoundStarted = InitSound(nullptr);
    if (!m_pApp->CreateShareData())
    {
        Log(String("Failed to create share data"));
        Stop();
        return 0;
    }
    // The start-up of the program, in its order, without the window.
    m_pApp->Init(nullptr, 0);
    m_pApp->CreateScenes(0);
    m_pApp->InitDevices(0);
    // An update of zero seconds, which must succeed and leave a scene current.
    m_bRunning = m_pApp->Update(0.0f, 0, 0) && GetScene() != nullptr;
    // As a window that was just shown: active and focused.
    g_bActive = 1;
    g_bFocused = 1;
    return m_bRunning;
}

void GameJourney::Stop()
{
    if (!m_pApp)
        return;
    m_pApp->Quit();
    m_pApp->Shutdown(0);
    // The application goes back through the hook that pairs with its creation, and before the
    // sound is shut down.
    GetGameHooks().pDestroyApplication(m_pApp);
    // The null pointer is what makes a repeated Stop return at once.
    m_pApp = nullptr;
    m_bRunning = 0;
    if (m_bSoundStarted)
        ShutdownSound();
    m_bSoundStarted = 0;
    g_bActive = 0;
    g_bFocused = 0;
}

int GameJourney::RunFrame()
{
    if (!m_bRunning)
        return 0;
    // Render is skipped when Update fails. Once this is 0, no more frames run until a Stop and a
    // new Start.
    m_bRunning = m_pApp->Update(FRAME_STEP, 0, 0) && m_pApp->Render(0);
    return m_bRunning;
}

int GameJourney::RunFor(float fSeconds)
{
    // A part of a frame counts as a whole one: 0.02 s runs two frames. Zero seconds runs none and
    // returns 1, even if the game has ended.
    for (float t = 0.0f; t < fSeconds; t += FRAME_STEP)
    {
        if (!RunFrame())
            return 0;
    }
    return 1;
}

int GameJourney::RunUntilScene(const char* pszName, float fTimeout)
{
    // The name is compared before any frame runs, so a scene already current succeeds at once. A
    // timeout of 0 still allows one frame.
    for (float t = 0.0f; GetSceneName() != pszName; t += FRAME_STEP)
    {
        if (t > fTimeout || !RunFrame())
            return 0;
    }
    return 1;
}

// Only delivers the event; callers run the frame that lets the game act on it.
void GameJourney::Send(int nType, unsigned int nKey, int x, int y, int nValue)
{
    if (!m_pApp)
        return;
    PlatformEvent event = {};
    event.nType = nType;
    event.nKey = nKey;
    event.nX = x;
    event.nY = y;
    event.nValue = nValue;
    // The double-size window hands over window pixels; the dispatch halves them.
    if (m_pApp->IsDoubleSize())
    {
        // Callers always give game coordinates: (320, 240) goes out as (640, 480) and is halved
        // back.
        event.nX = 2 * x;
        event.nY = 2 * y;
    }
    // A dispatch that returns 0 ends the journey: the next RunFrame does nothing.
    if (!DispatchPlatformEvent(m_pApp, event))
        m_bRunning = 0;
}

void GameJourney::MoveTo(int x, int y)
{
    Send(PLATFORM_EVENT_MOUSE_MOVE, 0, x, y, 0);
    RunFrame();
}

// Takes three frames, so the pointer is over the target before the press and the button is held
// for one frame. A failure shows in IsRunning, not here.
void GameJourney::Click(int x, int y)
{
    MoveTo(x, y);
    Send(PLATFORM_EVENT_LBUTTON_DOWN, 0, x, y, 0);
    RunFrame();
    Send(PLATFORM_EVENT_LBUTTON_UP, 0, x, y, 0);
    RunFrame();
}

void GameJourney::PressKey(unsigned int nVirtKey)
{
    Send(PLATFORM_EVENT_KEY_DOWN, nVirtKey, 0, 0, 0);
    RunFrame();
    Send(PLATFORM_EVENT_KEY_UP, nVirtKey, 0, 0, 0);
    RunFrame();
}

void GameJourney::Type(const char* pszText)
{
    for (const char* p = pszText; *p; ++p)
    {
        // A character without a key still sends its character event, with key 0 around it.
        const unsigned int nKey = KeyOf(*p);
        Send(PLATFORM_EVENT_KEY_DOWN, nKey, 0, 0, 0);
        // The cast keeps bytes above 127 positive. Key and character arrive in the same frame, and
        // each character takes two frames, so "Alice" takes ten.
        Send(PLATFORM_EVENT_CHAR, 0, 0, 0, static_cast<unsigned char>(*p));
        RunFrame();
        Send(PLATFORM_EVENT_KEY_UP, nKey, 0, 0, 0);
        RunFrame();
    }
}

Scene* GameJourney::GetScene() const
{
    return m_pApp && m_pApp->GetShareData() ? m_pApp->GetShareData()->GetCurrent() : nullptr;
}

std::string GameJourney::GetSceneName() const
{
    const Scene* pScene = GetScene();
    return pScene ? std::string(pScene->GetName().GetBuffer()) : std::string();
}

Window* GameJourney::FindControl(int nID) const
{
    // Gives null both when no scene is current and when the scene is not a window container.
    WindowContainerVZ* pRoot = dynamic_cast<WindowContainerVZ*>(GetScene());
    return pRoot ? FindIn(pRoot, HasId, &nID) : nullptr;
}

Window* GameJourney::FindLabelled(const char* pszLabel) const
{
    WindowContainerVZ* pRoot = dynamic_cast<WindowContainerVZ*>(GetScene());
    return pRoot ? FindIn(pRoot, IsShownLabel, pszLabel) : nullptr;
}

int GameJourney::ControlCentre(int nID, int* pX, int* pY) const { return WindowCentre(FindControl(nID), pX, pY); }

int GameJourney::ClickWindow(Window* pControl)
{
    int x = 0, y = 0;
    // Nothing is sent when the control cannot be pressed. The point is taken before the click, and
    // pControl is not used afterwards, as the click may change the scene.
    if (!WindowCentre(pControl, &x, &y))
        return 0;
    Click(x, y);
    return m_bRunning;
}

int GameJourney::WindowCentre(Window* pControl, int* pX, int* pY) const
{
    if (!pControl)
        return 0;
    // A dialog is pressed on its card, its picture's first layer, which an
    // animation may have carried away from its rectangle (the play scene's pop-ups).
    Dialog* pDialog = dynamic_cast<Dialog*>(pControl);
    // Each missing link, or a window that is no dialog, leads to the centre of the window's own
    // size below.
    const Sprite* pSkin = pDialog ? pDialog->GetSkin() : nullptr;
    const SpriteAction* pPicture = pSkin ? pSkin->GetAction(0) : nullptr;
    const SpriteLayer* pCard = pPicture ? pPicture->GetLayer(0) : nullptr;
    Rect bounds;
    // The bounds are taken at the control's present animation time and used as local coordinates:
    // a card with left 100 and width 51 is pressed at x = 125.
    if (pCard && pCard->GetBounds(&bounds, pControl->m_fAnimTime))
        return ScreenPoint(pControl, static_cast<float>(bounds.left + bounds.Width() / 2),
                           static_cast<float>(bounds.top + bounds.Height() / 2), pX, pY);
    return ScreenPoint(pControl, static_cast<float>(pControl->m_nWidth) * 0.5f,
                       static_cast<float>(pControl->m_nHeight) * 0.5f, pX, pY);
}

int GameJourney::ControlCorner(int nID, int* pX, int* pY) const
{
    // A missing control needs no test here, as ScreenPoint returns 0 for null.
    return ScreenPoint(FindControl(nID), 0.0f, 0.0f, pX, pY);
}

int GameJourney::ScreenPoint(Window* pControl, float x, float y, int* pX, int* pY) const
{
    // On 0 the outputs keep their old values.
    if (!pControl || !pControl->IsVisible() || !pControl->IsEnabled())
        return 0;
    Vector2 v;
    // Fractions are cut off after the conversion: 319.5 becomes 319.
    pControl->LocalToScreen(v, Vector2(x, y));
    *pX = static_cast<int>(v.x);
    *pY = static_cast<int>(v.y);
    return 1;
}

const Surface* GameJourney::GetPicture() const
{
    // Null before Start and after Stop. This is the device's own buffer, not a copy, so a picture
    // to be kept must be copied before Stop.
    return m_pApp && m_pApp->GetShareData() ? m_pApp->GetShareData()->m_Device.GetBackBuffer() : nullptr;
}
