#pragma once

#include "engine/core/Point.h"
#include "platform/Display.h"

class ShareData;

// The program's application object: owns the shared data and receives the
// window's input. The game derives its own and supplies it through the
// CreateApplication hook (engine/GameHooks.h).
class Application
{
public:
    Application();
    virtual ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // A plain ShareData when none exists yet; 1 when one exists afterwards.
    virtual int CreateShareData();
    virtual int Init(WindowHandle hWnd, int);
    virtual int Shutdown(int);
    // The game registers its scenes and picks the start scene here.
    virtual int CreateScenes(int) = 0;
    virtual int InitDevices(int);
    // One main-loop step, clamped to 0.05 s; 0 ends the main loop.
    virtual int Update(float fElapsedTime, int bPaused, int);
    virtual int Render(int);

    virtual int OnKeyUp(unsigned int nVirtKey, int, int);
    virtual int OnKeyDown(unsigned int nVirtKey, int, int);
    virtual int OnMouseMove(unsigned int nFlags, Point pt, int);
    virtual int OnLButtonDown(unsigned int nFlags, Point pt, int);
    virtual int OnLButtonUp(unsigned int nFlags, Point pt, int);
    // Spare input hooks; the window's events never reach them.
    virtual int OnExtraInput1(unsigned int, Point, int) { return 1; }
    virtual int OnExtraInput2(unsigned int, Point, int) { return 1; }
    virtual int OnExtraInput3(unsigned int, Point, int) { return 1; }
    virtual int OnExtraInput4(unsigned int, Point, int) { return 1; }
    virtual int OnRButtonDown(unsigned int nFlags, Point pt, int);
    virtual int OnRButtonUp(unsigned int nFlags, Point pt, int);
    virtual int OnExtraInput5(unsigned int, Point, int) { return 1; }
    // A typed character (TIS-620 byte, or a Ctrl code 1, 3, 22, 24). The
    // system delivers text apart from its key, right after the key's down;
    // text after a key that types nothing (see m_bKeyTypes) is dropped.
    virtual int OnChar(int nCode);

    // After the main loop: leaves the current scene through "EXIT".
    void Quit();

    ShareData* GetShareData() const { return m_pShareData; }
    int IsDoubleSize() const { return m_bDoubleSize; }

    int m_bInitialised;
    ShareData* m_pShareData;
    // The 1280 x 960 window; mouse positions arrive halved.
    int m_bDoubleSize;

protected:
    // 1 when the last key that went down types its character: every key
    // without a raw slot, Space and the numeric pad digits. Text the system
    // sends for another key (the numeric pad's operators) is not typed.
    int m_bKeyTypes;

    // The largest step one update may advance the scenes by.
    static constexpr float MAX_STEP = 0.05f;
};
