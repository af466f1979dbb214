#pragma once

class GameJourney;

// What the screen sheet does on its way to a screen: the player's inputs,
// waits, and set-up the game's own files need (a counter about to be reached).
enum StepKind
{
    STEP_END = 0,
    STEP_WAIT_SCENE, // until the scene named pszText is current (fSeconds at most)
    STEP_WAIT,       // fSeconds of play
    STEP_CLICK,      // the centre of control nValue, which must be shown and enabled
    STEP_CLICK_TEXT, // the control labelled pszText, which must be shown and enabled
    STEP_HOVER,      // the pointer onto control nValue
    STEP_CLICK_AT,   // the point (nX, nY)
    STEP_CLICK_IN,   // the point (nX, nY) inside control nValue, from its top-left corner
    STEP_KEY,        // virtual key nValue pressed and let go
    STEP_TYPE,       // the text pszText typed
    STEP_CALL        // pFunc on the running game; it returns 0 to stop the walk
};

typedef int (*StepFunc)(GameJourney& journey);

struct Step
{
    int nKind;
    int nValue;
    int nX;
    int nY;
    float fSeconds;
    const char* pszText;
    StepFunc pFunc;
};

constexpr Step WaitScene(const char* pszScene, float fTimeout = 30.0f)
{
    return Step{STEP_WAIT_SCENE, 0, 0, 0, fTimeout, pszScene, nullptr};
}
constexpr Step Wait(float fSeconds) { return Step{STEP_WAIT, 0, 0, 0, fSeconds, nullptr, nullptr}; }
constexpr Step Click(int nID) { return Step{STEP_CLICK, nID, 0, 0, 0.0f, nullptr, nullptr}; }
constexpr Step ClickText(const char* pszLabel) { return Step{STEP_CLICK_TEXT, 0, 0, 0, 0.0f, pszLabel, nullptr}; }
constexpr Step Hover(int nID) { return Step{STEP_HOVER, nID, 0, 0, 0.0f, nullptr, nullptr}; }
constexpr Step ClickAt(int x, int y) { return Step{STEP_CLICK_AT, 0, x, y, 0.0f, nullptr, nullptr}; }
constexpr Step ClickIn(int nID, int x, int y) { return Step{STEP_CLICK_IN, nID, x, y, 0.0f, nullptr, nullptr}; }
constexpr Step Key(unsigned int nVirtKey) { return Step{STEP_KEY, static_cast<int>(nVirtKey), 0, 0, 0.0f, nullptr, nullptr}; }
constexpr Step Type(const char* pszText) { return Step{STEP_TYPE, 0, 0, 0, 0.0f, pszText, nullptr}; }
constexpr Step Call(StepFunc pFunc) { return Step{STEP_CALL, 0, 0, 0, 0.0f, nullptr, pFunc}; }

// One picture of the sheet: the steps from the previous screen to this one
// (the walk goes on from where the last screen left the game), then the shot.
struct ScreenShot
{
    static constexpr int MAX_STEPS = 12;
    const char* pszPicture;
    Step aSteps[MAX_STEPS];
};

// Every screen of the game in the order the walk reaches them.
const ScreenShot* GetScreenShots(int* pCount);

// Runs one step; on failure *pWhy says what was missing. 1 when done.
int RunStep(GameJourney& journey, const Step& step, const char** pWhy);
