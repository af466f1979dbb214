/*
 * Plays key presses, releases and typed text into a KeyEventRig and checks which slots are held or
 * released and what lands in the character queue. A table covers single keys and combinations,
 * each on a fresh rig with one frame passing between press and release. The remaining tests cover
 * state that outlasts one event: a key whose meaning changes while it is down, keys and buttons
 * held when the window loses focus, and what the translator knows of the focus when the window is
 * shown.
 */
#include "tests/platform/KeyEventRig.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
typedef std::vector<int> Ints;

// One step of what the system sends: a key going down or up, or typed text.
struct Step
{
    enum Kind
    {
        DOWN,
        UP,
        TEXT
    } nKind;
    // The key's place on the keyboard. nSym is what the layout puts there, and the two disagree in
    // the Thai and AZERTY rows.
    SDL_Scancode nScancode;
    SDL_Keycode nSym;
    // The modifiers reported with this event. They are not worked out from earlier steps, so a
    // letter pressed after Shift must name Shift again.
    Uint16 nMod;
    const char* pszText;
};

Step Down(SDL_Scancode nScancode, SDL_Keycode nSym, Uint16 nMod = 0) { return {Step::DOWN, nScancode, nSym, nMod, ""}; }
Step Up(SDL_Scancode nScancode, SDL_Keycode nSym, Uint16 nMod = 0) { return {Step::UP, nScancode, nSym, nMod, ""}; }
Step Text(const char* psz) { return {Step::TEXT, SDL_SCANCODE_UNKNOWN, 0, 0, psz}; }

// No frame passes between the steps, so everything they do adds up in one frame's input.
void Play(KeyEventRig& rig, const std::vector<Step>& aSteps)
{
    for (const Step& s : aSteps)
    {
        if (s.nKind == Step::TEXT)
            rig.Text(s.pszText);
        else
            rig.Key(s.nKind == Step::DOWN, s.nScancode, s.nSym, s.nMod);
    }
}

struct KeyCase
{
    const char* pszName;
    std::vector<Step> aPress;
    // These are compared whole, so a slot held by mistake fails the case just as a missing one
    // does.
    Ints aHeld;   // every held slot after the press, in order
    Ints aQueued; // the queue after the press
    std::vector<Step> aRelease;
    Ints aReleased; // every released slot afterwards
};

TEST(KeyMessageTest, WhatEachKeySetsAndQueues)
{
    // A key can hold two slots, and keys can share one: slot 20 belongs to keypad 9 and to the D
    // key. Letters also have a slot counted from 109, so V, the 22nd letter, has 109 + 21 = 130.
    // The queue takes typed text as TIS-620 bytes, editing keys as values from 10000 up, and
    // Ctrl+C and Ctrl+V as 3 and 22, the letters' places in the alphabet.
    const KeyCase cases[] = {
        {"Return", {Down(SDL_SCANCODE_RETURN, SDLK_RETURN)}, {10, 31}, {10013},
         {Up(SDL_SCANCODE_RETURN, SDLK_RETURN)}, {10, 31}},
        {"keypad Enter is Return", {Down(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM)}, {10, 31}, {10013},
         {Up(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM)}, {10, 31}},
        {"letter a", {Down(SDL_SCANCODE_A, SDLK_a), Text("a")}, {18, 109}, {'a'}, {Up(SDL_SCANCODE_A, SDLK_a)},
         {18, 109}},
        {"Shift+A",
         {Down(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), Down(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT), Text("A")},
         {18, 32, 109},
         {'A'},
         {Up(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT), Up(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT)},
         {18, 32, 109}},
        {"right Shift is Shift too", {Down(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_RSHIFT)}, {32}, {},
         {Up(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT)}, {32}},
        {"Caps Lock a", {Down(SDL_SCANCODE_A, SDLK_a, KMOD_CAPS), Text("A")}, {18, 109}, {'A'},
         {Up(SDL_SCANCODE_A, SDLK_a, KMOD_CAPS)}, {18, 109}},
        {"keypad 3, Num Lock on", {Down(SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_NUM), Text("3")}, {14, 64}, {'3'},
         {Up(SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_NUM)}, {14, 64}},
        {"keypad 0, Num Lock on", {Down(SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM), Text("0")}, {11, 61}, {'0'},
         {Up(SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM)}, {11, 61}},
        {"keypad 9, Num Lock on", {Down(SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NUM), Text("9")}, {20, 70}, {'9'},
         {Up(SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NUM)}, {20, 70}},
        // Num Lock off: the pad's keys are the cursor keys.
        {"keypad 3, Num Lock off (Page Down)", {Down(SDL_SCANCODE_KP_3, SDLK_KP_3)}, {44}, {},
         {Up(SDL_SCANCODE_KP_3, SDLK_KP_3)}, {44}},
        {"keypad 8, Num Lock off (Up)", {Down(SDL_SCANCODE_KP_8, SDLK_KP_8)}, {6, 48}, {10005},
         {Up(SDL_SCANCODE_KP_8, SDLK_KP_8)}, {6, 48}},
        {"keypad 1, Num Lock off (End)", {Down(SDL_SCANCODE_KP_1, SDLK_KP_1)}, {45}, {10002},
         {Up(SDL_SCANCODE_KP_1, SDLK_KP_1)}, {45}},
        // The pad's operators type nothing, whatever text the system sends.
        {"keypad multiply", {Down(SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, KMOD_NUM), Text("*")}, {21, 71}, {},
         {Up(SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, KMOD_NUM)}, {21, 71}},
        {"Escape", {Down(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)}, {37}, {}, {Up(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)}, {37}},
        {"Space", {Down(SDL_SCANCODE_SPACE, SDLK_SPACE), Text(" ")}, {42}, {' '},
         {Up(SDL_SCANCODE_SPACE, SDLK_SPACE)}, {42}},
        {"Backspace", {Down(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE)}, {28}, {10001},
         {Up(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE)}, {28}},
        {"Delete", {Down(SDL_SCANCODE_DELETE, SDLK_DELETE)}, {56}, {10000}, {Up(SDL_SCANCODE_DELETE, SDLK_DELETE)},
         {56}},
        {"Ctrl+V",
         {Down(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL), Down(SDL_SCANCODE_V, SDLK_v, KMOD_LCTRL)},
         {33, 130},
         {22},
         {Up(SDL_SCANCODE_V, SDLK_v, KMOD_LCTRL), Up(SDL_SCANCODE_LCTRL, SDLK_LCTRL)},
         {33, 130}},
        {"right Ctrl+C",
         {Down(SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL), Down(SDL_SCANCODE_C, SDLK_c, KMOD_RCTRL)},
         {22, 33, 111},
         {3},
         {},
         {}},
        {"Ctrl+B types nothing",
         {Down(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL), Down(SDL_SCANCODE_B, SDLK_b, KMOD_LCTRL)},
         {33, 110},
         {},
         {},
         {}},
        {"digit 1", {Down(SDL_SCANCODE_1, SDLK_1), Text("1")}, {12}, {'1'}, {Up(SDL_SCANCODE_1, SDLK_1)}, {12}},
        {"minus", {Down(SDL_SCANCODE_MINUS, SDLK_MINUS), Text("-")}, {0}, {'-'},
         {Up(SDL_SCANCODE_MINUS, SDLK_MINUS)}, {0}},
        // A Thai layout: the key keeps the letter of its place, the text is TIS-620.
        {"Thai ko kai on the D key", {Down(SDL_SCANCODE_D, 0x0E01), Text("\xE0\xB8\x81")}, {20, 112}, {0xA1},
         {Up(SDL_SCANCODE_D, 0x0E01)}, {20, 112}},
        // Another Latin layout (AZERTY): the letter the layout puts there counts.
        {"AZERTY a on the Q key", {Down(SDL_SCANCODE_Q, SDLK_a), Text("a")}, {18, 109}, {'a'},
         {Up(SDL_SCANCODE_Q, SDLK_a)}, {18, 109}},
        {"text outside TIS-620 is dropped", {Down(SDL_SCANCODE_E, SDLK_e), Text("\xC3\xA9")}, {17, 113}, {}, {}, {}},
    };
    for (const KeyCase& c : cases)
    {
        // A new rig for each case, since some rows never release their keys.
        KeyEventRig rig;
        Play(rig, c.aPress);
        EXPECT_EQ(rig.HeldSlots(), c.aHeld) << c.pszName;
        EXPECT_EQ(rig.Queued(), c.aQueued) << c.pszName;
        // A press alone must not mark anything as released.
        EXPECT_EQ(rig.ReleasedSlots(), Ints()) << c.pszName;
        // A frame passes with the key held; then it goes up.
        rig.Input().ClearFrame();
        Play(rig, c.aRelease);
        EXPECT_EQ(rig.ReleasedSlots(), c.aReleased) << c.pszName;
        // Rows without release steps leave their keys down, so the empty list is expected only
        // where something was let go.
        if (!c.aRelease.empty())
            EXPECT_EQ(rig.HeldSlots(), Ints()) << c.pszName;
    }
}

TEST(KeyMessageTest, KeyGoesUpAsItWentDownWhenNumLockChangesBetween)
{
    KeyEventRig rig;
    rig.Key(1, SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_NUM);
    rig.Input().ClearFrame();
    // With Num Lock off this key means Page Down, slot 44. Judging the release by its own
    // modifiers would free 44 and leave 14 and 64 held for good, so the slots taken at the press
    // have to be remembered.
    rig.Key(0, SDL_SCANCODE_KP_3, SDLK_KP_3, 0);
    EXPECT_EQ(rig.HeldSlots(), Ints());
    EXPECT_EQ(rig.ReleasedSlots(), (Ints{14, 64}));
}

TEST(KeyMessageTest, LosingTheFocusReleasesEveryHeldKeyAndButton)
{
    const SDL_WindowEventID ids[] = {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                                     SDL_WINDOWEVENT_HIDDEN};
    for (const SDL_WindowEventID nId : ids)
    {
        KeyEventRig rig;
        // These are globals that outlive the rig, so each round sets them before it starts.
        g_bActive = 1;
        g_bFocused = 1;
        rig.Key(1, SDL_SCANCODE_A, SDLK_a, 0);
        rig.Key(1, SDL_SCANCODE_LEFT, SDLK_LEFT, 0);
        rig.Key(1, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT);
        // Both Shift keys share slot 32, so the one release expected below has to cover two keys
        // that are down.
        rig.Key(1, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_SHIFT);
        rig.Button(1, SDL_BUTTON_LEFT, 100, 50);
        rig.Button(1, SDL_BUTTON_RIGHT, 100, 50);
        // The left arrow holds 8 and 47, the letter 18 and 109, and both Shifts 32.
        ASSERT_EQ(rig.HeldSlots(), (Ints{8, 18, 32, 47, 109}));
        // Held over a frame, so that the loss lets go of them at once.
        rig.Input().ClearFrame();
        // With both flags at 0, one that is set later can only come from the loss of focus.
        rig.Input().m_aMouse[MOUSE_LBUTTON_UP].bSet = 0;
        rig.Input().m_aMouse[MOUSE_RBUTTON_UP].bSet = 0;

        rig.Window(nId);
        EXPECT_EQ(rig.HeldSlots(), Ints()) << nId;
        EXPECT_EQ(rig.ReleasedSlots(), (Ints{8, 18, 32, 47, 109})) << nId;
        EXPECT_EQ(rig.Input().m_aMouse[MOUSE_LBUTTON_UP].bSet, 1) << nId;
        // A window event carries no mouse position, so the release has to reuse the one from the
        // press.
        EXPECT_EQ(rig.Input().m_aMouse[MOUSE_LBUTTON_UP].pt.x, 100) << nId;
        EXPECT_EQ(rig.Input().m_aMouse[MOUSE_RBUTTON_UP].bSet, 1) << nId;
        // Losing the focus clears g_bFocused, while minimizing or hiding clears g_bActive.
        if (nId == SDL_WINDOWEVENT_FOCUS_LOST)
            EXPECT_EQ(g_bFocused, 0);
        else
            EXPECT_EQ(g_bActive, 0);

        // Nothing is held any more: a second loss releases nothing again.
        rig.Input().m_aMouse[MOUSE_LBUTTON_UP].bSet = 0;
        // Wipes the first loss's releases, so anything found after the second event is new.
        std::memset(rig.Input().m_bReleased, 0, sizeof(rig.Input().m_bReleased));
        rig.Window(nId);
        EXPECT_EQ(rig.ReleasedSlots(), Ints()) << nId;
        EXPECT_EQ(rig.Input().m_aMouse[MOUSE_LBUTTON_UP].bSet, 0) << nId;

        // Sent after each kind of loss; together they must bring both flags back to 1.
        rig.Window(SDL_WINDOWEVENT_FOCUS_GAINED);
        rig.Window(SDL_WINDOWEVENT_RESTORED);
        EXPECT_EQ(g_bFocused, 1);
        EXPECT_EQ(g_bActive, 1);
    }
    // Leaves the globals at 0 for whichever test runs next in this process.
    g_bActive = 0;
    g_bFocused = 0;
}

TEST(KeyMessageTest, ShownWindowCountsAsFocusedUntilTheSystemSaysOtherwise)
{
    {
        // Has a translator of its own, because the case after it depends on what a translator has
        // already seen.
        EventTranslator translator;
        std::vector<PlatformEvent> aEvents;
        translator.OnShown(&aEvents);
        // The order counts: the window becomes active first and focused second.
        ASSERT_EQ(aEvents.size(), 2u);
        EXPECT_EQ(aEvents[0].nType, PLATFORM_EVENT_ACTIVE);
        EXPECT_EQ(aEvents[0].nValue, 1);
        EXPECT_EQ(aEvents[1].nType, PLATFORM_EVENT_FOCUS);
        EXPECT_EQ(aEvents[1].nValue, 1);
    }
    // Once the system has spoken of the focus, showing claims none.
    EventTranslator translator;
    std::vector<PlatformEvent> aEvents;
    SDL_Event event;
    std::memset(&event, 0, sizeof(event));
    event.type = SDL_WINDOWEVENT;
    // From here on the translator knows the real state of the focus, so OnShown may report only
    // that the window is active.
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    translator.Translate(event, &aEvents);
    // Drops what the loss itself produced, so the count below covers OnShown alone.
    aEvents.clear();
    translator.OnShown(&aEvents);
    ASSERT_EQ(aEvents.size(), 1u);
    EXPECT_EQ(aEvents[0].nType, PLATFORM_EVENT_ACTIVE);
}

} // namespace
