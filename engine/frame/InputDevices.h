#pragma once

#include "platform/Display.h"

// The input bits of one controller: buttons 0..11, then the directions.
enum InputBit
{
    INPUT_BIT_UP = 0x1000,
    INPUT_BIT_DOWN = 0x2000,
    INPUT_BIT_LEFT = 0x4000,
    INPUT_BIT_RIGHT = 0x8000
};

// One reading of a game controller: axes -1000..1000, the hats in hundredths
// of a degree (anything else, such as 0xFFFFFFFF, is centred), buttons
// pressed when their high bit is set.
struct ControllerState
{
    int nX;
    int nY;
    unsigned int adwPov[4];
    unsigned char abButtons[32];
};

// The keyboard and up to two game controllers. The game creates and releases
// them but reads all its input from the window, so on this system nothing
// real is opened: no controller is ever found and Poll fails quietly.
class InputDevices
{
public:
    static constexpr int MAX_CONTROLLERS = 2;
    static constexpr int MAX_LISTED_BITS = 16;
    // The failure code of Poll (a bad index, a missing device).
    static constexpr int POLL_FAILED = static_cast<int>(0x80004005u);

    explicit InputDevices(WindowHandle hWnd);
    virtual ~InputDevices();

    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    // Each returns 0 on success.
    int Create();
    int CreateKeyboard(int bBuffered);
    int CreateJoysticks();
    int Poll(int nController);
    int Release();

    // The bits a reading sets: buttons, the first hat, the axes at their ends.
    static unsigned int BitsFromState(const ControllerState& state);
    // Takes a reading as the controller's newest: previous = current bits,
    // current = its bits, and the lists of bits held, newly pressed and newly released.
    void ApplyState(int nController, const ControllerState& state);

    int GetControllerCount() const { return m_nControllers; }
    unsigned int GetBits(int nController) const;
    unsigned int GetPreviousBits(int nController) const;
    // Bits in ascending order; null for a bad index.
    const unsigned int* GetPressed(int nController, int* pnCount) const;
    const unsigned int* GetReleased(int nController, int* pnCount) const;
    const unsigned int* GetHeld(int nController, int* pnCount) const;

    static InputDevices* GetInstance() { return s_pInstance; }
    WindowHandle GetWindow() const { return m_hWnd; }

private:
    struct Controller
    {
        ControllerState state;
        unsigned int dwBits;
        unsigned int dwPreviousBits;
        unsigned int adwHeld[MAX_LISTED_BITS];
        int nHeld;
        unsigned int adwPressed[MAX_LISTED_BITS];
        int nPressed;
        unsigned int adwReleased[MAX_LISTED_BITS];
        int nReleased;
    };

    void ClearControllers();
    static int IsValidController(int n) { return n >= 0 && n < MAX_CONTROLLERS; }

    static InputDevices* s_pInstance;

    WindowHandle m_hWnd;
    int m_bCreated;
    int m_bKeyboard;
    int m_bBuffered;
    unsigned char m_abKeys[3][256];
    int m_nControllers;
    Controller m_aControllers[MAX_CONTROLLERS];
};
