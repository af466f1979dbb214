// The edit box: results of key sequences, the width limit, the clipboard,
// the listener's rewrite, the caret clock and mouse placement of the caret.

#include "tests/gui/GuiTestUtil.h"

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/SpriteCollection.h"
#include "gui/Button.h"
#include "gui/EditBox.h"
#include "platform/Clipboard.h"
#include "platform/Display.h"

using namespace guitest;

namespace
{

// Box widths and pointer positions are computed from this measurement instead of fixed pixel
// numbers, so the expectations hold for whatever glyph widths font 0 has.
int Width(const std::string& s) { return GuiResources::GetFont(0)->GetTextWidth(s.c_str()); }

std::string Clipboard()
{
    std::string s;
    Platform_GetClipboardText(&s);
    return s;
}

class EditBoxes : public GuiBench
{
protected:
    // The order matters: the framework fonts must be loaded before Width is called, and the
    // display must be open before a test uses the clipboard. A failed ASSERT here skips the test
    // body, so no test runs with zero text widths, where every text would fit.
    void SetUp() override
    {
        GuiBench::SetUp();
        LoadFrameworkResources();
        // The clipboard lives with the display; the dummy driver keeps one.
        ASSERT_NE(Display_Open("test", 640, 480, 0), nullptr);
        ASSERT_GT(Width("a"), 0) << "framework font missing";
        m_pSkin = m_Sprites.Single(m_Sprites.SolidImage("edit.tga", 8, 8, 0xFF808080u));
    }
    void TearDown() override { Display_Close(); }

    // A focused box with its own skin, so that its text area is its whole
    // rectangle: (0, 0, w, h), w + 1 wide. Texts narrower than that fit.
    EditBox* MakeBox(int nWidth)
    {
        // ID 5 is the sender that the event counts and the Enter record look for; controls added
        // beside the box take other IDs.
        EditBox* pBox = Add(new EditBox(), 5);
        pBox->SetNormalSkin(m_pSkin);
        pBox->SetPosition(Vector2(20.0f, 20.0f));
        // Rectangles include their right edge, so a size of w gives an area of w + 1 pixels.
        // MakeBox(Width("abcd")) therefore takes "abcd" exactly and refuses one character more.
        pBox->SetSize(Vector2(static_cast<float>(nWidth), 30.0f));
        // Tests that are about gaining focus, or about drawing without a caret, have to take it
        // away again first.
        pBox->SetFocus(1);
        return pBox;
    }

    TestSprites m_Sprites;
    Sprite* m_pSkin = nullptr;
};

// One frame's keys: typed characters or one code, with Shift and Ctrl held.
struct KeyStep
{
    const char* pszTyped; // null: nCode
    int nCode;
    int bShift;
    int bCtrl;
};

KeyStep Typed(const char* psz) { return {psz, 0, 0, 0}; }
KeyStep Code(int nCode) { return {nullptr, nCode, 0, 0}; }
KeyStep ShiftCode(int nCode) { return {nullptr, nCode, 1, 0}; }
// Ctrl with a letter arrives as the letter's place in the alphabet: 'A' gives 1, 'C' gives 3 and
// 'X' gives 24. The letter must be upper case, since 'c' would give 35.
KeyStep Ctrl(char c) { return {nullptr, c - 'A' + 1, 0, 1}; }

// One row of the table: the state before, the keys, and in the fields ending in 2 the state
// expected after. The anchor is the fixed end of the selection and the caret the moving one, so
// the anchor may be the larger. Equal values mean that nothing is selected.
struct EditCase
{
    const char* pszName;
    std::string strText;
    int nAnchor;
    int nCaret;
    const char* pszClip;     // the clipboard before; "keep" when null
    const char* pszFitsJust; // the widest text that fits; null: a wide box
    std::vector<KeyStep> steps;
    std::string strText2;
    int nAnchor2;
    int nCaret2;
    // Edits that went through, one event each: typing "abc" counts 3, a paste of any length counts
    // 1, and a refused edit counts 0.
    int nChanges;
    const char* pszClip2; // the clipboard after; null: unchanged
};

TEST_F(EditBoxes, KeySequences)
{
    // In "typing replaces the selection", anchor 4 and caret 1 enclose "bcd"; Z takes its place,
    // giving "aZe" with both ends at 2. The width limit applies to the text after the edit. With
    // room for "abcd", cutting the "a" of "abcdef" leaves "bcdef", still too wide, so the text
    // stays although "a" was already copied. Delete on a selection skips that test, so the same
    // removal goes through there.
    const EditCase cases[] = {
        {"typing three characters", "", 0, 0, nullptr, nullptr, {Typed("abc")}, "abc", 3, 3, 3, nullptr},
        {"typing up to the width limit", "", 0, 0, nullptr, "abcd", {Typed("abcdef")}, "abcd", 4, 4, 4, nullptr},
        {"typing inserts at the caret", "abcde", 2, 2, nullptr, nullptr, {Typed("XY")}, "abXYcde", 4, 4, 2, nullptr},
        {"typing replaces the selection", "abcde", 4, 1, nullptr, nullptr, {Typed("Z")}, "aZe", 2, 2, 1, nullptr},
        {"Shift+Right twice selects", "abcde", 2, 2, nullptr, nullptr,
         {ShiftCode(TEXT_KEY_RIGHT), ShiftCode(TEXT_KEY_RIGHT)}, "abcde", 2, 4, 0, nullptr},
        {"Shift+Right stops at the end", "ab", 1, 1, nullptr, nullptr,
         {ShiftCode(TEXT_KEY_RIGHT), ShiftCode(TEXT_KEY_RIGHT)}, "ab", 1, 2, 0, nullptr},
        {"Shift+Left stops at the start", "ab", 1, 1, nullptr, nullptr,
         {ShiftCode(TEXT_KEY_LEFT), ShiftCode(TEXT_KEY_LEFT)}, "ab", 1, 0, 0, nullptr},
        {"then Ctrl+X cuts", "abcde", 2, 2, nullptr, nullptr,
         {ShiftCode(TEXT_KEY_RIGHT), ShiftCode(TEXT_KEY_RIGHT), Ctrl('X')}, "abe", 2, 2, 1, "cd"},
        {"Left with a selection goes to its start", "abcde", 4, 1, nullptr, nullptr, {Code(TEXT_KEY_LEFT)},
         "abcde", 1, 1, 0, nullptr},
        {"Right with a selection goes to its end", "abcde", 1, 4, nullptr, nullptr, {Code(TEXT_KEY_RIGHT)},
         "abcde", 4, 4, 0, nullptr},
        {"Left and Right move by one", "abcde", 3, 3, nullptr, nullptr,
         {Code(TEXT_KEY_LEFT), Code(TEXT_KEY_LEFT), Code(TEXT_KEY_RIGHT)}, "abcde", 2, 2, 0, nullptr},
        {"Left at 0 and Right at the end stay", "ab", 0, 0, nullptr, nullptr,
         {Code(TEXT_KEY_LEFT), Code(TEXT_KEY_END), Code(TEXT_KEY_RIGHT)}, "ab", 2, 2, 0, nullptr},
        {"Shift+Home selects to the start", "abcde", 3, 3, nullptr, nullptr, {ShiftCode(TEXT_KEY_HOME)}, "abcde",
         3, 0, 0, nullptr},
        {"Home", "abcde", 1, 3, nullptr, nullptr, {Code(TEXT_KEY_HOME)}, "abcde", 0, 0, 0, nullptr},
        {"Shift+End selects to the end", "abcde", 1, 1, nullptr, nullptr, {ShiftCode(TEXT_KEY_END)}, "abcde", 1,
         5, 0, nullptr},
        {"End", "abcde", 1, 1, nullptr, nullptr, {Code(TEXT_KEY_END)}, "abcde", 5, 5, 0, nullptr},
        {"Delete removes the next character", "abcde", 2, 2, nullptr, nullptr, {Code(TEXT_KEY_DELETE)}, "abde",
         2, 2, 1, nullptr},
        {"Delete at the end does nothing", "abc", 3, 3, nullptr, nullptr, {Code(TEXT_KEY_DELETE)}, "abc", 3, 3, 0,
         nullptr},
        {"Delete removes the selection", "abcde", 4, 1, nullptr, nullptr, {Code(TEXT_KEY_DELETE)}, "ae", 1, 1, 1,
         nullptr},
        {"Shift+Delete cuts", "abcde", 1, 3, nullptr, nullptr, {ShiftCode(TEXT_KEY_DELETE)}, "ade", 1, 1, 1,
         "bc"},
        {"Backspace removes the previous character", "abcde", 2, 2, nullptr, nullptr,
         {Code(TEXT_KEY_BACKSPACE)}, "acde", 1, 1, 1, nullptr},
        {"Backspace at 0 does nothing", "abc", 0, 0, nullptr, nullptr, {Code(TEXT_KEY_BACKSPACE)}, "abc", 0, 0, 0,
         nullptr},
        {"Backspace removes the selection", "abcde", 1, 4, nullptr, nullptr, {Code(TEXT_KEY_BACKSPACE)}, "ae", 1,
         1, 1, nullptr},
        {"Ctrl+C copies the selection", "abcde", 1, 3, nullptr, nullptr, {Ctrl('C')}, "abcde", 1, 3, 0, "bc"},
        {"Ctrl+C without a selection copies nothing", "abcde", 2, 2, nullptr, nullptr, {Ctrl('C')}, "abcde", 2, 2,
         0, nullptr},
        {"Ctrl+X without a selection does nothing", "abcde", 2, 2, nullptr, nullptr, {Ctrl('X')}, "abcde", 2, 2, 0,
         nullptr},
        {"Ctrl+V inserts at the caret", "abcde", 2, 2, "XY", nullptr, {Ctrl('V')}, "abXYcde", 4, 4, 1, nullptr},
        {"Ctrl+V replaces the selection", "abcde", 1, 4, "Z", nullptr, {Ctrl('V')}, "aZe", 2, 2, 1, nullptr},
        {"Ctrl+V too long for the box inserts nothing", "ab", 2, 2, "cdef", "abcd", {Ctrl('V')}, "ab", 2, 2, 0,
         nullptr},
        {"Ctrl+A selects all", "abcde", 2, 2, nullptr, nullptr, {Ctrl('A')}, "abcde", 0, 5, 0, nullptr},
        {"Ctrl+A then typing replaces all", "abcde", 2, 2, nullptr, nullptr, {Ctrl('A'), Typed("x")}, "x", 1, 1, 1,
         nullptr},
        {"other Ctrl codes are ignored", "ab", 1, 1, nullptr, nullptr, {{nullptr, 'q', 0, 1}}, "ab", 1, 1, 0,
         nullptr},
        {"Up and Down are ignored", "ab", 1, 1, nullptr, nullptr, {Code(TEXT_KEY_UP), Code(TEXT_KEY_DOWN)}, "ab", 1,
         1, 0, nullptr},
        {"Enter changes nothing", "ab", 1, 1, nullptr, nullptr, {Code(TEXT_KEY_RETURN)}, "ab", 1, 1, 0, nullptr},
        // The text becomes a file name: no control characters or line breaks.
        {"typed control characters are dropped", "ab", 1, 1, nullptr, nullptr,
         {Code(9), Code(10), Code(13), Code(27), Code(0), Code(127), Code(256 + 10), Code(1)}, "ab", 1, 1, 0,
         nullptr},
        {"pasted line breaks and control characters are dropped", "ab", 2, 2, "c\r\nd\te\x01", nullptr,
         {Ctrl('V')}, "abcde", 5, 5, 1, nullptr},
        {"a paste of line breaks only inserts nothing", "ab", 0, 2, "\r\n", nullptr, {Ctrl('V')}, "", 0, 0, 1,
         nullptr},
        // A text set too wide from outside.
        {"a refused cut still copies", "abcdef", 0, 1, nullptr, "abcd", {Ctrl('X')}, "abcdef", 0, 1, 0, "a"},
        {"one character deleted from a too wide text is refused", "abcdef", 0, 0, nullptr, "abcd",
         {Code(TEXT_KEY_DELETE)}, "abcdef", 0, 0, 0, nullptr},
        {"a selection deleted from a too wide text is not", "abcdef", 0, 1, nullptr, "abcd",
         {Code(TEXT_KEY_DELETE)}, "bcdef", 0, 0, 1, nullptr},
        {"several codes in one frame, each on the state before", "abc", 3, 3, nullptr, nullptr,
         {Typed("de"), Code(TEXT_KEY_HOME), Typed("X")}, "Xabcde", 1, 1, 3, nullptr},
    };
    for (const EditCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Every case uses ID 5 again, so the previous box and its recorded events must be gone, or
        // the change count below would add up from case to case.
        m_Root.RemoveAll();
        m_Root.Clear();
        // The word "keep" is a sentinel: a copy that should not have happened, such as Ctrl+C
        // without a selection, would replace it and show up in the final comparison.
        ASSERT_EQ(Platform_SetClipboardText(c.pszClip != nullptr ? c.pszClip : "keep"), 1);
        EditBox* pBox = MakeBox(c.pszFitsJust != nullptr ? Width(c.pszFitsJust) : 600);
        // The text goes in first because SetText clamps the caret and anchor to the new length. It
        // applies no width limit, which the too wide cases rely on, and it must raise no change
        // event, or the rows expecting 0 changes would fail.
        pBox->SetText(c.strText.c_str());
        pBox->m_nAnchor = c.nAnchor;
        pBox->m_nCaret = c.nCaret;
        for (const KeyStep& step : c.steps)
        {
            // Both modifiers are set in each step, pressed or released, so a Shift held for one
            // step does not carry over into the next.
            Hold(KEY_SLOT_RAW_SHIFT, step.bShift);
            Hold(KEY_SLOT_RAW_CONTROL, step.bCtrl);
            if (step.pszTyped != nullptr)
                Type(step.pszTyped);
            else
                Key(step.nCode);
            Frame();
            // The frame must use up its codes even when they are ignored or refused; a code left
            // in the queue would act again in the next step.
            EXPECT_EQ(m_Input.GetCharCount(), 0);
        }
        EXPECT_EQ(std::string(pBox->m_strText.GetBuffer()), c.strText2);
        EXPECT_EQ(pBox->m_nAnchor, c.nAnchor2);
        EXPECT_EQ(pBox->m_nCaret, c.nCaret2);
        EXPECT_EQ(m_Root.Count(5, EVENT_EDIT_CHANGE), c.nChanges);
        // The expected text is the row's own result if it has one, else what the row put there
        // before, else the sentinel.
        EXPECT_EQ(Clipboard(), c.pszClip2 != nullptr ? c.pszClip2 : (c.pszClip != nullptr ? c.pszClip : "keep"));
        // No pixels are compared here; this runs the drawing code on each resulting text and
        // selection, including empty and too wide texts.
        Render();
    }
}

TEST_F(EditBoxes, ChangeEventsCarryTheTextAndTheListenerMayRewriteIt)
{
    EditBox* pBox = MakeBox(600);
    // The record holds the text as it was before the rewrite. 'a' is reported as "a" and becomes
    // "A"; 'b' is then reported as "Ab" and becomes "AB"; 'c' is reported as "ABc" and ends as
    // "ABC".
    m_Root.m_Rewrite = [](String& s) { s.MakeUpper(); };
    Type("abc");
    Frame();
    const std::vector<EventRecord> changes = m_Root.WithCode(EVENT_EDIT_CHANGE);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].strText, "a");
    EXPECT_EQ(changes[1].strText, "Ab"); // each change sees the rewritten text before it
    EXPECT_EQ(changes[2].strText, "ABc");
    EXPECT_EQ(changes[2].p2, 0);
    EXPECT_STREQ(pBox->m_strText.GetBuffer(), "ABC");

    // A rewrite that shortens the text keeps the caret inside it.
    m_Root.m_Rewrite = [](String& s) { s = "Q"; };
    Type("d");
    Frame();
    // Typing d made "ABCd" with the caret at 4. The listener left one character, so caret and
    // anchor both have to come back to 1, or they would point past the end.
    EXPECT_STREQ(pBox->m_strText.GetBuffer(), "Q");
    EXPECT_EQ(pBox->m_nCaret, 1);
    EXPECT_EQ(pBox->m_nAnchor, 1);

    m_Root.m_Rewrite = nullptr;
    Key(TEXT_KEY_RETURN);
    Frame();
    const std::vector<EventRecord> enters = m_Root.WithCode(EVENT_EDIT_ENTER);
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0].strText, "Q");
    EXPECT_EQ(enters[0].nID, 5);
}

TEST_F(EditBoxes, KeysNeedFocusAndEnabled)
{
    EditBox* pBox = MakeBox(600);
    pBox->SetFocus(0);
    Type("a");
    Frame(0.3f);
    EXPECT_TRUE(pBox->m_strText.IsEmpty());
    // The caret clock stands still without focus: 0.3 seconds passed and it is still 0.
    EXPECT_EQ(pBox->m_fCaretTime, 0.0f);

    pBox->SetFocus(1);
    pBox->SetEnabled(0);
    Type("a");
    Frame(0.3f);
    EXPECT_TRUE(pBox->m_strText.IsEmpty());
    EXPECT_EQ(pBox->m_bFocus, 1) << "disabling keeps the focus";

    // A frame whose pointer action another control took brings no keys.
    pBox->SetEnabled(1);
    Button* pOver = Add(new Button(), 6);
    pOver->SetPosition(Vector2(300.0f, 300.0f));
    pOver->SetSize(Vector2(20.0f, 20.0f));
    // The point lies inside the button, which covers 300 to 320 both ways, and the character is
    // typed in the same frame. The button takes the press, so the box gets no keys, yet it keeps
    // its focus. A press that no control takes does remove the focus.
    Down(305, 305);
    Type("a");
    Frame();
    EXPECT_TRUE(pBox->m_strText.IsEmpty());
    EXPECT_EQ(pBox->m_bFocus, 1) << "the press went to the button";
}

TEST_F(EditBoxes, CaretClock)
{
    // Room for "ab" and no more, so that the c typed below is refused for its width.
    EditBox* pBox = MakeBox(Width("ab"));
    // Quarter seconds are exact in binary floating point, which is why the clock can be compared
    // with EXPECT_EQ.
    Frame(0.25f);
    EXPECT_EQ(pBox->m_fCaretTime, 0.25f);
    Type("a");
    Frame(0.25f);
    // The edit sets the clock to 1.0 outright; the frame's own 0.25 is not added on top. 1.0
    // begins a visible phase of the flashing.
    EXPECT_EQ(pBox->m_fCaretTime, 1.0f) << "an edit shows the caret at once";
    Frame(0.25f);
    Type("b");
    Type("c"); // refused by the width test: the clock runs on
    Frame(0.25f);
    EXPECT_STREQ(pBox->m_strText.GetBuffer(), "ab");
    // Starting from 0.5 tells the two outcomes apart: a clock that merely runs on reads 0.75 after
    // the frame, one that was reset reads 1.0.
    pBox->m_fCaretTime = 0.5f;
    Type("c");
    Frame(0.25f);
    EXPECT_EQ(pBox->m_fCaretTime, 0.75f);
    Key(TEXT_KEY_DELETE); // refused at the end, but shows the caret
    Frame(0.25f);
    EXPECT_EQ(pBox->m_fCaretTime, 1.0f);
    pBox->m_fCaretTime = 0.5f;
    // Enter and Up leave the text and the caret alone, so neither resets the clock: 0.5 + 0.25 =
    // 0.75.
    Key(TEXT_KEY_RETURN);
    Key(TEXT_KEY_UP);
    Frame(0.25f);
    EXPECT_EQ(pBox->m_fCaretTime, 0.75f);
}

TEST_F(EditBoxes, SetTextClampsAndSelectAll)
{
    EditBox* pBox = MakeBox(600);
    pBox->SetText("abcdef");
    pBox->m_nAnchor = 6;
    pBox->m_nCaret = 5;
    pBox->SetText("ab");
    // Both ends lay beyond the two characters left, 5 and 6, and both are pulled back to 2, which
    // leaves no selection.
    EXPECT_EQ(pBox->m_nCaret, 2);
    EXPECT_EQ(pBox->m_nAnchor, 2);
    pBox->SelectAll();
    EXPECT_EQ(pBox->m_nAnchor, 0);
    EXPECT_EQ(pBox->m_nCaret, 2);
    // Caret and anchor changed from outside beyond the text are clamped
    // before use.
    pBox->m_nCaret = 50;
    pBox->m_nAnchor = -3;
    // Caret 50 counts as 2 and anchor -3 as 0, so the selection is all of "ab" and Delete empties
    // the box. Used unclamped, the two values would reach outside the string.
    Key(TEXT_KEY_DELETE);
    Frame();
    EXPECT_TRUE(pBox->m_strText.IsEmpty());
    Render();
}

TEST_F(EditBoxes, PressPlacesTheCaretAndDragSelects)
{
    EditBox* pBox = MakeBox(300);
    pBox->SetFocus(0);
    pBox->SetText("abcdef");
    const int tw = Width("abcdef");
    // The text is centred in the area (0, 0)-(300, 30), 301 wide; the box is at (20, 20).
    const int x0 = 20 + (301 - tw) / 2;
    // The last pixel column of the c. A press in the right half of a character puts the caret
    // behind it, here at 3; one in the left half puts it in front.
    const int nRightHalfOfThird = x0 + Width("ab") + Width("c") - 1;
    Down(nRightHalfOfThird, 30);
    // Frame returns 1 when a control took the pointer action. Press, drag and release all count as
    // taken; a plain move afterwards gives 0.
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(pBox->m_bFocus, 1);
    EXPECT_EQ(pBox->m_nCaret, 3);
    EXPECT_EQ(pBox->m_nAnchor, 3);
    EXPECT_EQ(pBox->m_bMouseSelecting, 1);

    // One pixel into the b, so the caret goes in front of it, to 1. The anchor stays where the
    // press put it, at 3, and "bc" is selected.
    const int nLeftHalfOfSecond = x0 + Width("a") + 1;
    Move(nLeftHalfOfSecond, 30);
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(pBox->m_nCaret, 1);
    EXPECT_EQ(pBox->m_nAnchor, 3);
    // The drag follows the pointer outside the box too.
    Move(0, 200);
    // Only x matters during the drag. Left of the text gives caret 0 and right of it gives 6,
    // although y 200 is far below the box.
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(pBox->m_nCaret, 0);
    Move(639, 200);
    Frame();
    EXPECT_EQ(pBox->m_nCaret, 6);
    Up(639, 200);
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(pBox->m_bMouseSelecting, 0);
    Move(0, 200);
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(pBox->m_nCaret, 6);
    Render();

    // A press outside takes the focus away and keeps the selection.
    Down(400, 400);
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(pBox->m_bFocus, 0);
    EXPECT_EQ(pBox->m_nAnchor, 3);
    EXPECT_EQ(pBox->m_nCaret, 6);
}

// A press released in the same frame is a click, not the start of a drag:
// the pointer passing over the text afterwards selects nothing, and the next
// click reaches the control under it.
TEST_F(EditBoxes, QuickClickInsideStartsNoDrag)
{
    // The button spans x 400 to 460 on the same row as the box, which ends at 320. The sweep below
    // crosses the text and then reaches the button.
    Button* pOk = Add(new Button(), 7);
    pOk->SetPosition(Vector2(400.0f, 20.0f));
    pOk->SetSize(Vector2(60.0f, 30.0f));
    EditBox* pBox = MakeBox(300);
    pBox->SetFocus(0);
    pBox->SetText("abcdef");

    Down(30, 30);
    Up(30, 30);
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(pBox->m_bFocus, 1);
    EXPECT_EQ(pBox->m_bMouseSelecting, 0);
    const int nCaret = pBox->m_nCaret;
    for (const int x : {100, 200, 310, 420})
    {
        Move(x, 30);
        Frame();
    }
    EXPECT_EQ(pBox->m_nCaret, nCaret);
    EXPECT_EQ(pBox->m_nAnchor, nCaret);

    // Were the box still dragging, it would take this press and the button would never report a
    // click.
    Down(420, 30);
    Up(420, 30);
    Frame();
    EXPECT_EQ(m_Root.Count(7, EVENT_BUTTON_CLICK), 1) << "the click went to the box";

    // A press held over frames still drags.
    Down(30, 30);
    // The press gets a frame of its own before any release, which is what turns it into a drag.
    Frame();
    EXPECT_EQ(pBox->m_bMouseSelecting, 1);
    Move(639, 30);
    Frame();
    Up(639, 30);
    Frame();
    EXPECT_EQ(pBox->m_bMouseSelecting, 0);
    EXPECT_EQ(pBox->m_nCaret, 6);
}

// One keyboard, one focus: the box given it last holds it alone, whether by
// SetFocus or by a press, and only it takes what is typed.
TEST_F(EditBoxes, OnlyOneBoxHoldsTheFocus)
{
    EditBox* pLower = MakeBox(200);
    EditBox* pUpper = Add(new EditBox(), 6);
    pUpper->SetNormalSkin(m_pSkin);
    pUpper->SetPosition(Vector2(20.0f, 100.0f));
    pUpper->SetSize(Vector2(200.0f, 30.0f));
    ASSERT_EQ(pLower->m_bFocus, 1);

    // Giving focus to one box takes it from the other within the call itself; no frame has to run
    // in between.
    pUpper->SetFocus(1);
    EXPECT_EQ(pUpper->m_bFocus, 1);
    EXPECT_EQ(pLower->m_bFocus, 0);
    Type("u");
    Frame();
    EXPECT_STREQ(pUpper->m_strText.GetBuffer(), "u");
    EXPECT_TRUE(pLower->m_strText.IsEmpty());

    // A press into the lower box gives it the focus back.
    Down(30, 30);
    Up(30, 30);
    Frame();
    EXPECT_EQ(pLower->m_bFocus, 1);
    EXPECT_EQ(pUpper->m_bFocus, 0);

    // A press into the upper box never reaches the lower one (the action is
    // taken), yet the lower one loses the focus all the same.
    Down(30, 110);
    Up(30, 110);
    // The v reaches neither box: it shares its frame with a press that a control took, and such a
    // frame brings no keys, not even to the box that was pressed. Only the w, typed a frame later,
    // goes in.
    Type("v");
    Frame();
    EXPECT_EQ(pUpper->m_bFocus, 1);
    EXPECT_EQ(pLower->m_bFocus, 0);
    Type("w");
    Frame();
    EXPECT_STREQ(pUpper->m_strText.GetBuffer(), "wu") << "the press put the caret before the u";
    EXPECT_TRUE(pLower->m_strText.IsEmpty());

    // A box that goes away with the focus leaves nobody holding it.
    EditBox* pGone = new EditBox();
    pGone->SetFocus(1);
    EXPECT_EQ(pUpper->m_bFocus, 0);
    delete pGone;
    pLower->SetFocus(1);
    EXPECT_EQ(pLower->m_bFocus, 1);
}

TEST_F(EditBoxes, LeftAlignedTextPlacesTheCaretFromTheLeftEdge)
{
    EditBox* pBox = MakeBox(300);
    pBox->SetAlign(ALIGN_LEFT | ALIGN_TOP | ALIGN_BOTTOM);
    pBox->SetText("abcdef");
    Vector2 offset;
    pBox->GetTextOffset(offset);
    // The offset is measured from the centred position. With a text 61 pixels wide it is -120,
    // which moves the text back to the left edge of the area.
    EXPECT_EQ(offset.x, static_cast<float>(-((301 - Width("abcdef")) / 2)));
    // 20 is the left edge of the box, and the extra pixel lands in the left half of the c, so the
    // caret goes between b and c.
    Down(20 + Width("ab") + 1, 30);
    Frame();
    EXPECT_EQ(pBox->m_nCaret, 2);
}

TEST_F(EditBoxes, DrawsTheSelectionBlockOnePixelWider)
{
    // Spaces draw no glyph, so the block alone shows on a white background.
    ASSERT_GT(Width("  "), 0);
    EditBox* pBox = MakeBox(300);
    pBox->SetText("      ");
    pBox->m_nAnchor = 0;
    pBox->m_nCaret = 2;
    // Without focus no caret is drawn, so it cannot add to the black pixels counted below.
    pBox->SetFocus(0);
    const Color white(255, 255, 255);
    m_Device.FillRect(0, 0, 640, 480, &white);
    Render();
    const int x0 = 20 + (301 - Width("      ")) / 2;
    const int y = 20 + 15;
    const int sw = Width("  ");
    std::vector<int> black;
    for (int x = 0; x < 640; ++x)
        if (Pixel(x, y) == 0)
            black.push_back(x);
    // This has to stop the test, since front() and back() are undefined on an empty vector.
    ASSERT_FALSE(black.empty());
    EXPECT_EQ(black.front(), x0 - 1) << "the block starts one pixel left of the text";
    EXPECT_EQ(black.back(), x0 - 1 + sw) << "and is sw + 1 wide";
    // Together with the two ends this shows that the block has no gaps. If two spaces are 8 pixels
    // wide, it runs from x0 - 1 to x0 + 7, which is 9 pixels.
    EXPECT_EQ(static_cast<int>(black.size()), sw + 1);
}

TEST_F(EditBoxes, CaretFlashesHalfASecondFromTheLastEdit)
{
    EditBox* pBox = MakeBox(200);
    pBox->SetText("ab");
    // Equal ends mean no selection block, so the caret is the only thing that can differ between
    // the pictures.
    pBox->m_nCaret = pBox->m_nAnchor = 1;
    // Draws the box in the given state on a cleared screen and returns a copy of the whole back
    // buffer. It has to be a copy, because the next call draws over the same pixels.
    auto screen = [this](int bFocus, float fCaretTime) {
        EditBox* p = static_cast<EditBox*>(m_Root.GetChild(0));
        p->m_bFocus = bFocus;
        p->m_fCaretTime = fCaretTime;
        ClearScreen();
        Render();
        const uint16_t* px = m_Device.GetBackBuffer()->GetPixels();
        return std::vector<uint16_t>(px, px + 640 * 480);
    };
    const std::vector<uint16_t> unfocused = screen(0, 0.0f);
    const std::vector<uint16_t> shown = screen(1, 0.0f);
    EXPECT_NE(shown, unfocused);
    // The caret shows during the first half of each second on the clock and is hidden during the
    // second: 0.49 is shown, 0.5 and 0.99 are hidden, and 1.0 is shown again.
    EXPECT_EQ(screen(1, 0.49f), shown);
    EXPECT_EQ(screen(1, 0.5f), unfocused);
    EXPECT_EQ(screen(1, 0.99f), unfocused);
    EXPECT_EQ(screen(1, 1.0f), shown) << "shown at once after an edit";
    (void)pBox;
}

TEST_F(EditBoxes, DefaultTextAreaLiesInsideTheFrameworkButtonCorners)
{
    EditBox box;
    box.SetSize(Vector2(200.0f, 40.0f));
    Rect area;
    box.GetTextArea(area);
    // The area of a box without its own skin comes from the insets of this skin. An empty skin has
    // insets of 0, so its absence would make the comparisons below fail for a misleading reason.
    ASSERT_NE(GuiResources::GetSprites()->FindSprite("BUTTON_001_N"), nullptr);
    EXPECT_GT(area.left, 0);
    EXPECT_GT(area.top, 0);
    EXPECT_LT(area.right, 200);
    EXPECT_LT(area.bottom, 40);
    // With a skin of its own, the whole box.
    box.SetNormalSkin(m_pSkin);
    box.GetTextArea(area);
    EXPECT_EQ(area.left, 0);
    // The area runs from 0 to 200 with both ends included, hence 201.
    EXPECT_EQ(area.Width(), 201);
}

TEST_F(EditBoxes, DrawingLeavesTheDeviceBalanced)
{
    EditBox* pBox = MakeBox(200);
    pBox->SetText("abc");
    pBox->m_nAnchor = 1;
    // All four combinations of enabled and focused are drawn, and Present must still succeed after
    // each. The loop ends with the box enabled and focused, the state in which the framework skins
    // are then drawn.
    for (int bEnabled = 0; bEnabled < 2; ++bEnabled)
        for (int bFocus = 0; bFocus < 2; ++bFocus)
        {
            pBox->SetEnabled(bEnabled);
            pBox->SetFocus(bFocus);
            Render();
            EXPECT_EQ(m_Device.Present(), 1);
        }
    // The framework skins.
    pBox->SetNormalSkin(nullptr);
    Render();
    EXPECT_EQ(m_Device.Present(), 1);
}

} // namespace
