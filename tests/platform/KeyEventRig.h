/*
 * Carries hand-made SDL events through the translator and the frame's dispatch into an
 * application's input state, without a window or SDL's event queue. Tests send events with Key,
 * Text, Button and Window, which all go through Send, and then read the outcome from Input or the
 * slot lists. Translator and application live as long as the rig, so earlier events influence
 * later ones; a test that needs a clean state makes a new rig.
 */
#pragma once

#include "engine/frame/Application.h"
#include "engine/frame/GameMain.h"
#include "engine/frame/ShareData.h"
#include "platform/EventTranslator.h"

#include <SDL.h>

#include <cstring>
#include <vector>

// The SDL events of a key and of a mouse button, as SDL makes them.
inline SDL_Event MakeKeyEvent(int bDown, SDL_Scancode nScancode, SDL_Keycode nSym, Uint16 nMod)
{
    SDL_Event event;
    // Fields not set below, such as the repeat count and the window id, read as 0 and not as stack
    // garbage.
    std::memset(&event, 0, sizeof(event));
    event.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = nScancode;
    event.key.keysym.sym = nSym;
    event.key.keysym.mod = nMod;
    return event;
}

inline SDL_Event MakeButtonEvent(int bDown, Uint8 nButton, int nX, int nY, Uint8 nClicks)
{
    SDL_Event event;
    std::memset(&event, 0, sizeof(event));
    event.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = nButton;
    event.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = nClicks;
    event.button.x = nX;
    event.button.y = nY;
    return event;
}

// The road of one SDL event to the game's input state: the platform's
// translator, the frame's dispatch and the application's handlers.
class KeyEventRig
{
public:
    // Supplies the scene creation Application asks for and reports success without making any
    // scene.
    class App : public Application
    {
    public:
        int CreateScenes(int) override { return 1; }
    };

    KeyEventRig()
    {
        // Has to come before any call of Input, which reads through the share data.
        m_App.CreateShareData();
        m_App.m_bDoubleSize = 0;
    }

    InputState& Input() { return m_App.GetShareData()->m_InputState; }

    // One SDL event can yield several platform events or none. They are dispatched in order before
    // this returns, so a test can check the state at once.
    void Send(const SDL_Event& event)
    {
        std::vector<PlatformEvent> aEvents;
        m_Translator.Translate(event, &aEvents);
        for (const PlatformEvent& ev : aEvents)
            DispatchPlatformEvent(&m_App, ev);
    }

    void Key(int bDown, SDL_Scancode nScancode, SDL_Keycode nSym, Uint16 nMod)
    {
        Send(MakeKeyEvent(bDown, nScancode, nSym, nMod));
    }

    void Text(const char* pszUtf8)
    {
        SDL_Event event;
        std::memset(&event, 0, sizeof(event));
        event.type = SDL_TEXTINPUT;
        // Copies at most one byte less than the field holds, so the zeroed last byte always ends
        // the text. Longer text is cut.
        std::strncpy(event.text.text, pszUtf8, sizeof(event.text.text) - 1);
        Send(event);
    }

    void Button(int bDown, Uint8 nButton, int nX, int nY, Uint8 nClicks = 1)
    {
        Send(MakeButtonEvent(bDown, nButton, nX, nY, nClicks));
    }

    void Window(SDL_WindowEventID nId)
    {
        SDL_Event event;
        std::memset(&event, 0, sizeof(event));
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(nId);
        Send(event);
    }

    // Slots come out in ascending order, so a test can compare the result with a plain sorted
    // list.
    std::vector<int> HeldSlots()
    {
        std::vector<int> a;
        for (int i = 0; i < KEY_SLOT_COUNT; ++i)
            if (Input().m_bHeld[i])
                a.push_back(i);
        return a;
    }
    std::vector<int> ReleasedSlots()
    {
        std::vector<int> a;
        for (int i = 0; i < KEY_SLOT_COUNT; ++i)
            if (Input().m_bReleased[i])
                a.push_back(i);
        return a;
    }
    // Reads the queue in order without taking anything out.
    std::vector<int> Queued()
    {
        std::vector<int> a;
        for (int i = 0; i < Input().m_aChars.GetCount(); ++i)
            a.push_back(Input().m_aChars[i]);
        return a;
    }

    EventTranslator m_Translator;
    App m_App;
};
