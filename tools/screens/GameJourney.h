#pragma once

#include <string>

class Application;
class Scene;
class Surface;
class Window;

// The real game without a window: the game's own application object and
// scene factory, started in the order the program starts them, run frame by
// frame at a fixed step and fed with window events through the dispatch the
// main loop uses. It plays in the current folder, which must hold the data.
class GameJourney
{
public:
    // One frame of a display that refreshes 60 times a second.
    static constexpr float FRAME_STEP = 1.0f / 60.0f;

    GameJourney();
    ~GameJourney();

    GameJourney(const GameJourney&) = delete;
    GameJourney& operator=(const GameJourney&) = delete;

    // 1 when the game started (the first scene entered).
    int Start();
    // The program's shut-down: the current scene's Leave runs. Safe to repeat.
    void Stop();

    // One turn of the main loop: Update and Render. 0 once the game has ended
    // (a scene asked for a name no scene bears, or a frame failed).
    int RunFrame();
    int RunFor(float fSeconds);
    // 0 when the game ended or the time ran out before the scene came.
    int RunUntilScene(const char* pszName, float fTimeout);

    // A player's input, one event a frame, as the window delivers it.
    void MoveTo(int x, int y);
    void Click(int x, int y);
    // Down, one frame held, up.
    void PressKey(unsigned int nVirtKey);
    // Letters, digits and spaces, each with its key as a keyboard types it.
    void Type(const char* pszText);

    // The control with that id in the current scene, or null.
    Window* FindControl(int nID) const;
    // The shown and enabled control of the current scene labelled so, or null.
    Window* FindLabelled(const char* pszLabel) const;
    // The centre of a visible and enabled control; 0 when there is none.
    int ControlCentre(int nID, int* pX, int* pY) const;
    int WindowCentre(Window* pControl, int* pX, int* pY) const;
    // The top-left corner of a visible and enabled control on the screen.
    int ControlCorner(int nID, int* pX, int* pY) const;
    // Clicks the centre of a shown and enabled control; 0 when it is not.
    int ClickWindow(Window* pControl);

    int IsRunning() const { return m_bRunning; }
    Application* GetApplication() const { return m_pApp; }
    Scene* GetScene() const;
    // "" when no scene is current.
    std::string GetSceneName() const;
    // The last frame drawn: the 640 x 480 back buffer.
    const Surface* GetPicture() const;

private:
    // A point inside a shown and enabled control, on the screen.
    int ScreenPoint(Window* pControl, float x, float y, int* pX, int* pY) const;
    void Send(int nType, unsigned int nKey, int x, int y, int nValue);

    Application* m_pApp;
    int m_bRunning;
    int m_bSoundStarted;
};
