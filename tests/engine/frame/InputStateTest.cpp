#include "engine/frame/CpuClock.h"
#include "engine/frame/InputDevices.h"
#include "engine/frame/InputState.h"
#include "engine/frame/KeyMap.h"
#include "engine/frame/KeySlot.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

TEST(InputStateTest, SlotsOutsideTheTableAreIgnored)
{
    InputState input;
    const InputState before = input;
    for (const int nSlot : {-1, static_cast<int>(KEY_SLOT_COUNT), 100000, -100000})
    {
        input.SetKeyDown(nSlot);
        input.SetKeyUp(nSlot);
        EXPECT_EQ(input.IsHeld(nSlot), 0);
        EXPECT_EQ(input.IsReleased(nSlot), 0);
    }
    EXPECT_EQ(std::memcmp(input.m_bHeld, before.m_bHeld, sizeof(input.m_bHeld)), 0);
    EXPECT_EQ(std::memcmp(input.m_bReleased, before.m_bReleased, sizeof(input.m_bReleased)), 0);

    input.SetKeyDown(KEY_SLOT_COUNT - 1);
    input.SetKeyDown(0);
    EXPECT_EQ(input.IsHeld(KEY_SLOT_COUNT - 1), 1);
    EXPECT_EQ(input.IsHeld(0), 1);
    input.ClearFrame();
    input.SetKeyUp(0);
    EXPECT_EQ(input.IsHeld(0), 0);
    EXPECT_EQ(input.IsReleased(0), 1);
}

// However short a press, the frame after it sees the key held and released;
// a press that lasts over frames ends in the frame of its release.
TEST(InputStateTest, KeyPressedAndReleasedBetweenTwoFramesIsHeldForOneFrame)
{
    const int nSlot = KEY_SLOT_RAW_ESCAPE;
    InputState input;
    input.SetKeyDown(nSlot);
    input.SetKeyUp(nSlot);
    EXPECT_EQ(input.IsHeld(nSlot), 1) << "the frame of the press sees it held";
    EXPECT_EQ(input.IsReleased(nSlot), 1);
    input.ClearFrame();
    EXPECT_EQ(input.IsHeld(nSlot), 0) << "and only that frame";
    EXPECT_EQ(input.IsReleased(nSlot), 1) << "released stays for its consumer";

    // Held over a frame: the release ends it at once.
    input.SetKeyDown(nSlot);
    input.ClearFrame();
    input.SetKeyUp(nSlot);
    EXPECT_EQ(input.IsHeld(nSlot), 0);

    // Held, then let go and pressed again within one frame: still held after it.
    input.SetKeyDown(nSlot);
    input.ClearFrame();
    input.SetKeyUp(nSlot);
    input.SetKeyDown(nSlot);
    input.ClearFrame();
    EXPECT_EQ(input.IsHeld(nSlot), 1);

    // A repeat of a held key is no new press: its release ends it at once.
    input.SetKeyDown(nSlot);
    input.SetKeyUp(nSlot);
    EXPECT_EQ(input.IsHeld(nSlot), 0);

    // Pressed, let go and pressed again in one frame: held after it.
    input.SetKeyDown(nSlot);
    input.SetKeyUp(nSlot);
    input.SetKeyDown(nSlot);
    input.ClearFrame();
    EXPECT_EQ(input.IsHeld(nSlot), 1);
    input.ClearAll();
    EXPECT_EQ(input.IsHeld(nSlot), 0);
}

TEST(InputStateTest, CharQueueIsOldestFirst)
{
    InputState input;
    int nCode = 1234;
    EXPECT_EQ(input.PopChar(&nCode), 0);
    EXPECT_EQ(nCode, 1234);
    EXPECT_EQ(input.PopChar(nullptr), 0);
    for (const int n : {static_cast<int>('a'), static_cast<int>('b'), static_cast<int>('c'), static_cast<int>(TEXT_KEY_RETURN)})
        EXPECT_EQ(input.PushChar(n), 1);
    for (const int n : {'a', 'b', 'c'})
    {
        EXPECT_EQ(input.PopChar(&nCode), 1);
        EXPECT_EQ(nCode, n);
    }
    EXPECT_EQ(input.PopChar(nullptr), 1); // dropped unread
    EXPECT_EQ(input.PopChar(&nCode), 0);
    EXPECT_EQ(nCode, 'c');
    input.PushChar('x');
    input.ClearFrame();
    EXPECT_EQ(input.GetCharCount(), 0);
}

// Every key of the slot tables lands where the game's scenes look for it.
TEST(InputStateTest, KeySlotTables)
{
    struct
    {
        unsigned int nKey;
        int nRaw;
        int nLetter;
        int nGame;
        int nText;
    } const cases[] = {
        {0x0D, 31, -1, 10, TEXT_KEY_RETURN},   // Return
        {0x1B, 37, -1, -1, 0},                 // Escape
        {0x20, 42, -1, -1, 0},                 // Space
        {0x08, 28, -1, -1, TEXT_KEY_BACKSPACE},
        {0x2E, 56, -1, -1, TEXT_KEY_DELETE},
        {0x23, 45, -1, -1, TEXT_KEY_END},
        {0x24, 46, -1, -1, TEXT_KEY_HOME},
        {0x25, 47, -1, 8, TEXT_KEY_LEFT},
        {0x26, 48, -1, 6, TEXT_KEY_UP},
        {0x27, 49, -1, 9, TEXT_KEY_RIGHT},
        {0x28, 50, -1, 7, TEXT_KEY_DOWN},
        {0x10, 32, -1, -1, 0},                 // Shift
        {0x11, 33, -1, -1, 0},                 // Control
        {'A', -1, 109, 18, 0},
        {'Z', -1, 134, 21, 0},
        {'C', -1, 111, 22, 0},
        {'V', -1, 130, -1, 0},
        {'X', -1, 132, 11, 0},
        {'1', -1, -1, 12, 0},
        {'0', -1, -1, -1, 0},
        {0x60, 61, -1, 11, 0},                 // numeric pad 0
        {0x63, 64, -1, 14, 0},                 // numeric pad 3
        {0x69, 70, -1, 20, 0},                 // numeric pad 9
        {0x6A, 71, -1, 21, 0},                 // numeric pad multiply
        {0x6B, 72, -1, -1, 0},                 // numeric pad add
        {0x70, 77, -1, -1, 0},                 // F1
        {0x87, 100, -1, -1, 0},                // F24
        {0x88, -1, -1, -1, 0},
        {0x90, 101, -1, -1, 0},                // Num Lock
        {0xA0, 103, -1, -1, 0},                // left Shift
        {0xA5, 108, -1, -1, 0},                // right Alt
        {0xA6, -1, -1, -1, 0},
        {0xBD, -1, -1, 0, 0},                  // minus
        {0xBB, -1, -1, 1, 0},                  // equals
        {0xDB, -1, -1, 2, 0},                  // left bracket
        {0xDD, -1, -1, 3, 0},                  // right bracket
        {0xBA, -1, -1, 4, 0},                  // semicolon
        {0xDE, -1, -1, 5, 0},                  // quote
        {0x01, 24, -1, -1, 0},
        {0x5B, 58, -1, -1, 0},                 // left Windows key
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(GetRawKeySlot(c.nKey), c.nRaw) << std::hex << c.nKey;
        EXPECT_EQ(GetLetterKeySlot(c.nKey), c.nLetter) << std::hex << c.nKey;
        EXPECT_EQ(GetGameKeySlot(c.nKey), c.nGame) << std::hex << c.nKey;
        EXPECT_EQ(GetTextKeyCode(c.nKey), c.nText) << std::hex << c.nKey;
    }
}

ControllerState Centred()
{
    ControllerState state;
    std::memset(&state, 0, sizeof(state));
    for (unsigned int& dwPov : state.adwPov)
        dwPov = 0xFFFFFFFFu;
    return state;
}

TEST(InputDevicesTest, ControllerBitsFromButtonsHatAndAxes)
{
    struct
    {
        unsigned int dwPov;
        int nX;
        int nY;
        int nButton; // -1 none
        unsigned int dwBits;
    } const cases[] = {
        {0xFFFFFFFFu, 0, 0, -1, 0},
        {4500, 1000, 0, -1, 0x9000},  // the hat and the axis agree: one OR
        {0, 0, 0, -1, 0x1000},
        {13500, 0, 0, -1, 0xA000},
        {22500, 0, 0, -1, 0x6000},
        {31500, 0, 0, -1, 0x5000},
        {4000, 0, 0, -1, 0},          // between the angles: nothing
        {0xFFFFFFFFu, -1000, 1000, -1, 0x6000},
        {0xFFFFFFFFu, 999, -999, -1, 0},
        {0xFFFFFFFFu, 0, -1000, 11, 0x1000 | 0x800},
        {0xFFFFFFFFu, 0, 0, 12, 0},   // buttons past 11 set no bit
    };
    for (const auto& c : cases)
    {
        ControllerState state = Centred();
        state.adwPov[0] = c.dwPov;
        state.nX = c.nX;
        state.nY = c.nY;
        if (c.nButton >= 0)
            state.abButtons[c.nButton] = 0x80;
        EXPECT_EQ(InputDevices::BitsFromState(state), c.dwBits) << c.dwPov << " " << c.nX << " " << c.nY;
    }
}

TEST(InputDevicesTest, PressedAndReleasedListsFollowTheLastTwoReadings)
{
    InputDevices devices(nullptr);
    EXPECT_EQ(InputDevices::GetInstance(), &devices);
    EXPECT_EQ(devices.Create(), 0);
    EXPECT_EQ(devices.CreateKeyboard(0), 0);
    // No controller on this system: creation succeeds with none.
    EXPECT_EQ(devices.CreateJoysticks(), 0);
    EXPECT_EQ(devices.GetControllerCount(), 0);
    EXPECT_EQ(devices.Poll(0), InputDevices::POLL_FAILED);
    EXPECT_EQ(devices.Poll(2), InputDevices::POLL_FAILED);
    EXPECT_EQ(devices.Poll(-1), InputDevices::POLL_FAILED);

    ControllerState state = Centred();
    state.abButtons[0] = 0x80;
    state.adwPov[0] = 0;
    devices.ApplyState(1, state);
    state.abButtons[0] = 0;
    state.abButtons[3] = 0x80;
    devices.ApplyState(1, state);
    EXPECT_EQ(devices.GetPreviousBits(1), 0x1001u);
    EXPECT_EQ(devices.GetBits(1), 0x1008u);
    int nCount = 0;
    const unsigned int* pPressed = devices.GetPressed(1, &nCount);
    ASSERT_EQ(nCount, 1);
    EXPECT_EQ(pPressed[0], 0x8u);
    const unsigned int* pReleased = devices.GetReleased(1, &nCount);
    ASSERT_EQ(nCount, 1);
    EXPECT_EQ(pReleased[0], 0x1u);
    const unsigned int* pHeld = devices.GetHeld(1, &nCount);
    ASSERT_EQ(nCount, 2);
    EXPECT_EQ(pHeld[0], 0x8u);
    EXPECT_EQ(pHeld[1], 0x1000u);
    EXPECT_EQ(devices.GetPressed(2, &nCount), nullptr);
    EXPECT_EQ(nCount, 0);
    EXPECT_EQ(devices.Release(), 0);
}

TEST(InputDevicesTest, KeyMapDefaultsAndClockArithmetic)
{
    const KeyMap map;
    const KeyMapEntry expected[] = {
        {0, 0x1000, 0xC8}, {0, 0x2000, 0xD0}, {0, 0x4000, 0xCB}, {0, 0x8000, 0xCD}, {0, 0x8, 0x0B},
        {0, 0x1, 0x0C},    {0, 0x4, 0x19},    {0, 0x2, 0x1A},    {0, 0x100, 0x1C},  {0, 0, 0},
    };
    for (int i = 0; i < KeyMap::ENTRY_COUNT; ++i)
    {
        const KeyMapEntry& e = expected[i < 9 ? i : 9];
        EXPECT_EQ(map.m_aEntries[i].nDevice, e.nDevice) << i;
        EXPECT_EQ(map.m_aEntries[i].dwMask, e.dwMask) << i;
        EXPECT_EQ(map.m_aEntries[i].dwKeyCode, e.dwKeyCode) << i;
    }
    // 1.4 GHz over 50 ms, with 1000 cycles of overhead.
    EXPECT_EQ(CpuClock::ToMHz(70000000ull + 1000ull, 1000ull), 1400u);
    // A disturbed reading never wraps to a huge rate.
    EXPECT_EQ(CpuClock::ToMHz(10, 20), 0u);
}

} // namespace
