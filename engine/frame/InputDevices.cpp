/*
 * Turns controller readings into bit masks and into lists of the bits held, newly pressed and
 * newly released. ApplyState does the central work: it stores the reading, gets its mask from
 * BitsFromState and compares that with the mask before, and the getters hand out the stored
 * results. No device is read here, so readings come only from callers of ApplyState. GetInstance
 * returns the object constructed last, until that one is destroyed.
 */
#include "engine/frame/InputDevices.h"

#include <cstring>

InputDevices* InputDevices::s_pInstance = nullptr;

InputDevices::InputDevices(WindowHandle hWnd)
    : m_hWnd(hWnd), m_bCreated(0), m_bKeyboard(0), m_bBuffered(0), m_nControllers(0)
{
    std::memset(m_abKeys, 0, sizeof(m_abKeys));
    ClearControllers();
    s_pInstance = this;
}

InputDevices::~InputDevices()
{
    Release();
    // A newer object may have registered itself meanwhile; its pointer must survive the end of
    // this one.
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

void InputDevices::ClearControllers()
{
    std::memset(m_aControllers, 0, sizeof(m_aControllers));
}

int InputDevices::Create()
{
    m_bCreated = 1;
    return 0;
}

int InputDevices::CreateKeyboard(int bBuffered)
{
    m_bBuffered = bBuffered;
    std::memset(m_abKeys, 0, sizeof(m_abKeys));
    m_bKeyboard = 1;
    return 0;
}

int InputDevices::CreateJoysticks()
{
    ClearControllers();
    // No controller is opened here: the game reads none.
    m_nControllers = 0;
    return 0;
}

int InputDevices::Poll(int nController)
{
    if (!IsValidController(nController) || nController >= m_nControllers)
        return POLL_FAILED;
    return 0;
}

int InputDevices::Release()
{
    m_bKeyboard = 0;
    m_nControllers = 0;
    m_bCreated = 0;
    return 0;
}

unsigned int InputDevices::BitsFromState(const ControllerState& state)
{
    unsigned int dwBits = 0;
    for (int i = 0; i < 12; ++i)
    {
        if (state.abButtons[i] & 0x80)
            dwBits |= 1u << i;
    }
    // Only the eight exact 45-degree steps count: 4500 gives up and right (0x9000), while 4600
    // gives no direction.
    switch (state.adwPov[0])
    {
    case 0:
        dwBits |= INPUT_BIT_UP;
        break;
    case 4500:
        dwBits |= INPUT_BIT_UP | INPUT_BIT_RIGHT;
        break;
    case 9000:
        dwBits |= INPUT_BIT_RIGHT;
        break;
    case 13500:
        dwBits |= INPUT_BIT_RIGHT | INPUT_BIT_DOWN;
        break;
    case 18000:
        dwBits |= INPUT_BIT_DOWN;
        break;
    case 22500:
        dwBits |= INPUT_BIT_DOWN | INPUT_BIT_LEFT;
        break;
    case 27000:
        dwBits |= INPUT_BIT_LEFT;
        break;
    case 31500:
        dwBits |= INPUT_BIT_LEFT | INPUT_BIT_UP;
        break;
    default:
        break;
    }
    // The axes add to the hat's bits: hat up with nX at 1000 gives 0x9000 too. An nX of 999 sets
    // nothing.
    if (state.nX == 1000)
        dwBits |= INPUT_BIT_RIGHT;
    else if (state.nX == -1000)
        dwBits |= INPUT_BIT_LEFT;
    if (state.nY == 1000)
        dwBits |= INPUT_BIT_DOWN;
    else if (state.nY == -1000)
        dwBits |= INPUT_BIT_UP;
    return dwBits;
}

void InputDevices::ApplyState(int nController, const ControllerState& state)
{
    if (!IsValidController(nController))
        return;
    Controller& c = m_aControllers[nController];
    c.state = state;
    // The old mask must be saved before it is overwritten, since the pressed and released lists
    // come from the difference.
    c.dwPreviousBits = c.dwBits;
    c.dwBits = BitsFromState(state);
    c.nHeld = 0;
    c.nPressed = 0;
    c.nReleased = 0;
    // With 0x1 before and 0x3 now, held lists 0x1 and 0x2, and pressed lists 0x2 alone. Sixteen
    // passes match MAX_LISTED_BITS, so no list can overflow.
    for (int i = 0; i < 16; ++i)
    {
        const unsigned int dwBit = 1u << i;
        const int bNow = (c.dwBits & dwBit) != 0;
        const int bBefore = (c.dwPreviousBits & dwBit) != 0;
        if (bNow)
            c.adwHeld[c.nHeld++] = dwBit;
        if (bNow && !bBefore)
            c.adwPressed[c.nPressed++] = dwBit;
        if (!bNow && bBefore)
            c.adwReleased[c.nReleased++] = dwBit;
    }
}

unsigned int InputDevices::GetBits(int nController) const
{
    return IsValidController(nController) ? m_aControllers[nController].dwBits : 0;
}

unsigned int InputDevices::GetPreviousBits(int nController) const
{
    return IsValidController(nController) ? m_aControllers[nController].dwPreviousBits : 0;
}

const unsigned int* InputDevices::GetPressed(int nController, int* pnCount) const
{
    *pnCount = 0;
    // The count is already 0 here, so a loop over the null result runs no times. A valid result
    // points into this object, and the next ApplyState for that controller rewrites it.
    if (!IsValidController(nController))
        return nullptr;
    *pnCount = m_aControllers[nController].nPressed;
    return m_aControllers[nController].adwPressed;
}

const unsigned int* InputDevices::GetReleased(int nController, int* pnCount) const
{
    *pnCount = 0;
    if (!IsValidController(nController))
        return nullptr;
    *pnCount = m_aControllers[nController].nReleased;
    return m_aControllers[nController].adwReleased;
}

const unsigned int* InputDevices::GetHeld(int nController, int* pnCount) const
{
    *pnCount = 0;
    if (!IsValidController(nController))
        return nullptr;
    *pnCount = m_aControllers[nController].nHeld;
    return m_aControllers[nController].adwHeld;
}
