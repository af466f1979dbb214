// Push button, check box, label and dialog: clicks and toggles for given
// pointer paths, who takes the frame's action, dialog dragging, drawing.

#include "tests/gui/GuiTestUtil.h"

#include "engine/graphics/BitmapFont.h"
#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "gui/Dialog.h"
#include "gui/EditBox.h"
#include "gui/ImageButton.h"
#include "gui/ImageCheckBox.h"
#include "gui/ImageDialog.h"
#include "gui/ImageEditBox.h"
#include "gui/Label.h"

using namespace guitest;

namespace
{

enum StepKind
{
    DOWN,
    MOVE,
    UP,
    DOWN_UP, // press and release in one frame
    DISABLE,
    IDLE // a frame without pointer events
};

// The coordinates are ignored for DISABLE and IDLE, which is why the table gives them as 0.
struct Step
{
    StepKind kind;
    int x;
    int y;
};

// The control under test is at (100, 100), 50 x 20, id 2, over a plain
// window (id 1) that covers the screen and was added before it.
struct PathCase
{
    const char* pszName;
    std::vector<Step> steps;
    int nResults;          // clicks or toggles
    std::vector<int> accepts; // the accept flag after each step
    std::vector<int> behind;  // the codes the window behind received
};

// The accept flag shows who has the frame. In the release outside, the control holds the action
// through the press and the move (1, 1), then lets the release go (0); the window behind was told
// nothing until then, so it reports an enter first. When the control is disabled while held, the
// idle frame gives 0, but the release over it is swallowed without a click. The edge cases follow
// from 100 + 50 = 150 and 100 + 20 = 120: those coordinates still hit, 151 does not.
const PathCase kPathCases[] = {
    {"press and release inside", {{DOWN, 110, 110}, {UP, 110, 110}}, 1, {1, 1}, {}},
    {"press and release in one frame", {{DOWN_UP, 110, 110}}, 1, {1}, {}},
    {"out and back in while held", {{DOWN, 110, 110}, {MOVE, 300, 300}, {MOVE, 120, 110}, {UP, 120, 110}}, 1,
     {1, 1, 1, 1}, {}},
    {"held without events keeps the action", {{DOWN, 110, 110}, {IDLE, 0, 0}, {UP, 110, 110}}, 1, {1, 1, 1}, {}},
    {"released outside: no result, the release goes on",
     {{DOWN, 110, 110}, {MOVE, 300, 300}, {UP, 300, 300}}, 0, {1, 1, 0},
     {EVENT_MOUSEENTER, EVENT_LBUTTONUP}},
    {"pressed outside, released inside: never armed", {{DOWN, 300, 300}, {MOVE, 110, 110}, {UP, 110, 110}}, 0,
     {0, 0, 0}, {EVENT_MOUSEENTER, EVENT_LBUTTONDOWN, EVENT_MOUSEMOVE, EVENT_LBUTTONUP}},
    {"disabled while held", {{DOWN, 110, 110}, {DISABLE, 0, 0}, {UP, 110, 110}}, 0, {1, 0, 1}, {}},
    {"hit area edges included", {{DOWN_UP, 150, 120}}, 1, {1}, {}},
    {"one past the edge", {{DOWN_UP, 151, 120}}, 0, {0},
     {EVENT_MOUSEENTER, EVENT_LBUTTONDOWN, EVENT_LBUTTONUP}},
};

// Runs one table of pointer paths against any control type with the same arming fields, so that
// buttons and check boxes can't drift apart in how they handle the pointer.
template <class T> class PointerPaths : public GuiBench
{
protected:
    // pfnResult: how many clicks or toggles the control shows itself.
    void Run(const PathCase& c, int nResultCode, int (*pfnResult)(T*, const RecordingListener&))
    {
        SCOPED_TRACE(c.pszName);
        // RemoveAll deletes the previous case's controls and Clear drops the events recorded so
        // far; both are needed, as the counts below cover the whole recording.
        m_Root.RemoveAll();
        m_Root.Clear();
        // Added first, so it is processed last and receives only what the control lets through. It
        // keeps its default size, which takes in the points used here.
        Add(new Window(), 1);
        T* pControl = Add(new T(), 2);
        pControl->SetPosition(Vector2(100.0f, 100.0f));
        pControl->SetSize(Vector2(50.0f, 20.0f));
        std::vector<int> accepts;
        for (const Step& s : c.steps)
        {
            switch (s.kind)
            {
            case DOWN:
                Down(s.x, s.y);
                break;
            case MOVE:
                Move(s.x, s.y);
                break;
            case UP:
                Up(s.x, s.y);
                break;
            case DOWN_UP:
                // Both events are set before the single Frame call below, so the control has to
                // arm and fire within one pass.
                Down(s.x, s.y);
                Up(s.x, s.y);
                break;
            case DISABLE:
                // Takes effect in the frame that follows, which carries no pointer event.
                pControl->SetEnabled(0);
                break;
            case IDLE:
                break;
            }
            // One frame per step, so the list lines up with the accept flags in the table.
            accepts.push_back(Frame());
        }
        // The result is checked twice: as the event sent to the parent, and as the control itself
        // shows it.
        EXPECT_EQ(m_Root.Count(2, nResultCode), c.nResults);
        EXPECT_EQ(pfnResult(pControl, m_Root), c.nResults);
        EXPECT_EQ(accepts, c.accepts);
        EXPECT_EQ(m_Root.Codes(1), c.behind);
        // However the path ended, the control must be disarmed, or a later release could fire
        // without a press.
        EXPECT_EQ(pControl->m_bArmed, 0);
        EXPECT_EQ(pControl->m_bPressedInside, 0);
        // Nothing holds the pointer any more: a move reaches the window behind.
        m_Root.Clear();
        // Undoes the DISABLE step; on the other paths the control is already enabled.
        pControl->SetEnabled(1);
        // The point is outside the control, so a control that still held the pointer would accept
        // this frame and keep the move from the window behind.
        Move(400, 400);
        EXPECT_EQ(Frame(), 0);
        EXPECT_EQ(m_Root.Count(1, EVENT_MOUSEMOVE), 1);
    }
};

using ButtonPaths = PointerPaths<Button>;
using CheckBoxPaths = PointerPaths<CheckBox>;

// A button keeps no lasting result of its own, so the callback counts the recorded clicks again.
// The lambdas capture nothing, which lets them convert to the plain function pointer that Run
// takes.
TEST_F(ButtonPaths, ClickNeedsPressAndReleaseInside)
{
    for (const PathCase& c : kPathCases)
        Run(c, EVENT_BUTTON_CLICK, [](Button*, const RecordingListener& l) { return l.Count(2, EVENT_BUTTON_CLICK); });
}

// The checked flag can stand in for a count because each case starts with a new, unchecked box and
// toggles it at most once.
TEST_F(CheckBoxPaths, ToggleNeedsPressAndReleaseInside)
{
    for (const PathCase& c : kPathCases)
        Run(c, EVENT_CHECKBOX_TOGGLE, [](CheckBox* p, const RecordingListener&) { return p->m_bChecked; });
}

class Controls : public GuiBench
{
};

TEST_F(Controls, ButtonReportsUpBeforeTheClickAndShowsThePressedState)
{
    Button* pButton = Add(new Button(), 2);
    pButton->SetPosition(Vector2(100.0f, 100.0f));
    pButton->SetSize(Vector2(50.0f, 20.0f));
    Down(110, 110);
    Frame();
    EXPECT_EQ(pButton->m_bPressedInside, 1);
    Move(300, 300);
    EXPECT_EQ(Frame(), 1) << "outside, still holding the action";
    // Pressed and armed are separate states: leaving the button clears the pressed look, but
    // arming survives so that coming back and releasing still clicks.
    EXPECT_EQ(pButton->m_bPressedInside, 0) << "drawn normal while outside";
    EXPECT_EQ(pButton->m_bArmed, 1);
    Move(110, 110);
    Frame();
    EXPECT_EQ(pButton->m_bPressedInside, 1);
    Up(110, 110);
    Frame();
    // The press frame gives enter and down, moving out gives leave, moving back gives enter and
    // move, and the release gives up and then the click.
    EXPECT_EQ(m_Root.Codes(2), (std::vector<int>{EVENT_MOUSEENTER, EVENT_LBUTTONDOWN, EVENT_MOUSELEAVE,
                                                 EVENT_MOUSEENTER, EVENT_MOUSEMOVE, EVENT_LBUTTONUP,
                                                 EVENT_BUTTON_CLICK}));
    const EventRecord click = m_Root.WithCode(EVENT_BUTTON_CLICK).front();
    // The click carries the pointer's position as x and y.
    EXPECT_EQ(click.p1, 110);
    EXPECT_EQ(click.p2, 110);
}

TEST_F(Controls, StackedButtonsOnlyTheLaterOneArms)
{
    Button* pBelow = Add(new Button(), 1);
    Button* pAbove = Add(new Button(), 2);
    for (Button* p : {pBelow, pAbove})
        p->SetSize(Vector2(50.0f, 20.0f));
    // The point lies in both buttons; the later one takes the action, so the earlier one is
    // processed without seeing the press.
    Down(10, 10);
    Frame(0.5f);
    EXPECT_EQ(pAbove->m_bArmed, 1);
    EXPECT_EQ(pBelow->m_bArmed, 0);
    EXPECT_TRUE(m_Root.Codes(1).empty());
    EXPECT_EQ(pBelow->m_fAnimTime, 0.5f) << "the one below only advances its clock";
    Up(10, 10);
    Frame();
    EXPECT_EQ(m_Root.Count(2, EVENT_BUTTON_CLICK), 1);
    EXPECT_EQ(m_Root.Count(1, EVENT_BUTTON_CLICK), 0);
}

TEST_F(Controls, InvisibleControlsNeitherProcessNorAdvance)
{
    Button* pButton = Add(new Button(), 1);
    CheckBox* pBox = Add(new CheckBox(), 2);
    Label* pLabel = Add(new Label(), 3);
    // The element type is spelled out because a braced list of three different pointer types has
    // no common type to deduce.
    for (Window* p : std::vector<Window*>{pButton, pBox, pLabel})
        p->SetVisible(0);
    // Press and release in one frame would click or toggle a visible control, so an unchanged
    // state means the event was not looked at.
    Down(10, 10);
    Up(10, 10);
    EXPECT_EQ(Frame(0.5f), 0);
    EXPECT_TRUE(m_Root.Codes(1).empty());
    EXPECT_TRUE(m_Root.Codes(2).empty());
    EXPECT_TRUE(m_Root.Codes(3).empty());
    EXPECT_EQ(pBox->m_bChecked, 0);
    EXPECT_EQ(pButton->m_fAnimTime, 0.0f);
    EXPECT_EQ(pBox->m_fAnimTime, 0.0f);
    EXPECT_EQ(pLabel->m_fAnimTime, 0.0f);
}

TEST_F(Controls, LabelReportsLikeAWindowAndTakesNoAction)
{
    Label* pLabel = Add(new Label(), 3);
    pLabel->SetSize(Vector2(50.0f, 20.0f));
    Down(10, 10);
    // The label reports the press but leaves the action free, so windows processed after it can
    // still use it.
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(m_Root.Codes(3), (std::vector<int>{EVENT_MOUSEENTER, EVENT_LBUTTONDOWN}));
}

TEST_F(Controls, LabelPlacedFromALayer)
{
    TestSprites sprites;
    Sprite* pPlace = sprites.Make({{Layer(sprites.SolidImage("cap.tga", 30, 12, 0xFFFFFFFFu), 40.0f, 25.0f)}});
    Label label;
    label.SetPosition(Vector2(1.0f, 2.0f));
    // A null layer is refused and leaves the geometry alone: x stays 1 and the width keeps its
    // default of 1000.
    EXPECT_EQ(label.PlaceFromLayer(nullptr), 0);
    EXPECT_EQ(label.m_nX, 1);
    EXPECT_EQ(label.m_nWidth, 1000);
    // The position comes from the layer's offset (40, 25) and the size from its 30 x 12 image.
    EXPECT_EQ(label.PlaceFromLayer(pPlace->GetAction(0)->GetLayer(0)), 1);
    EXPECT_EQ(label.m_nX, 40);
    EXPECT_EQ(label.m_nY, 25);
    EXPECT_EQ(label.m_nWidth, 30);
    EXPECT_EQ(label.m_nHeight, 12);
}

class LabelText : public GuiBench
{
protected:
    void SetUp() override
    {
        GuiBench::SetUp();
        LoadFrameworkResources();
        // Stops the test here if the font did not load; with no glyphs to draw, two blank screens
        // could compare as equal.
        ASSERT_GT(GuiResources::GetFont(0)->GetTextWidth("a"), 0) << "framework font missing";
    }
    std::vector<uint16_t> Screen()
    {
        const uint16_t* p = m_Device.GetBackBuffer()->GetPixels();
        // A copy is needed, because the same back buffer is cleared and drawn again for the
        // expected picture.
        return std::vector<uint16_t>(p, p + 640 * 480);
    }
};

TEST_F(LabelText, ShadowInFontZeroThenTheFontOfTheState)
{
    Label* pLabel = Add(new Label(), 1);
    pLabel->SetPosition(Vector2(50.0f, 60.0f));
    pLabel->SetSize(Vector2(200.0f, 30.0f));
    pLabel->SetText("Caption");
    pLabel->SetFonts(1, 2, 0);
    // Runs the enabled state first and then the disabled one, with font 1 and font 2 for the
    // caption.
    for (int bEnabled = 1; bEnabled >= 0; --bEnabled)
    {
        SCOPED_TRACE(bEnabled);
        pLabel->SetEnabled(bEnabled);
        ClearScreen();
        Render();
        const std::vector<uint16_t> got = Screen();
        ClearScreen();
        m_Device.PushState();
        // Builds the expected picture by hand. The shadow lies 2 pixels right and down of the
        // label, (50 + 2, 60 + 2), and is drawn first so that the caption covers it; the second
        // Translate adds to this one and brings the origin back to (50, 60).
        m_Device.Translate(Vector2(52.0f, 62.0f), 1);
        pLabel->DrawTextEx(&m_Device, 0, nullptr, nullptr, nullptr);
        m_Device.Translate(Vector2(-2.0f, -2.0f), 1);
        pLabel->DrawTextEx(&m_Device, bEnabled ? 1 : 2, nullptr, nullptr, nullptr);
        m_Device.PopState();
        EXPECT_EQ(got, Screen());
    }
}

// Every control in every state, with the framework's skins and fonts: each
// drawing leaves the device's stacks balanced, so the frame can be shown.
TEST_F(LabelText, EveryDrawingLeavesTheDeviceBalanced)
{
    TestSprites sprites;
    Sprite* pImage = sprites.Single(sprites.SolidImage("img.tga", 30, 20, 0xFF808080u));
    Dialog* pDialog = Add(new Dialog(), 1);
    pDialog->SetPosition(Vector2(20.0f, 20.0f));
    pDialog->SetSize(Vector2(400.0f, 300.0f));
    ImageDialog* pImageDialog = Add(new ImageDialog(), 2);
    pImageDialog->SetSkin(pImage);
    // Holds the pointers only to reach the controls later; the dialogs own them once they are
    // added.
    std::vector<Window*> controls;
    controls.push_back(new Button());
    controls.push_back(new CheckBox());
    controls.push_back(new Label());
    controls.push_back(new EditBox());
    ImageButton* pImageButton = new ImageButton();
    pImageButton->SetNormalSkin(pImage);
    pImageButton->SetPressedSkin(pImage);
    controls.push_back(pImageButton);
    ImageCheckBox* pImageBox = new ImageCheckBox();
    pImageBox->SetCheckedImage(pImage);
    pImageBox->SetOverlayImage(pImage);
    controls.push_back(pImageBox);
    ImageEditBox* pImageEdit = new ImageEditBox();
    pImageEdit->m_rcTextArea.SetXYWH(5, 5, 60, 15);
    controls.push_back(pImageEdit);
    for (size_t i = 0; i < controls.size(); ++i)
    {
        controls[i]->SetPosition(Vector2(10.0f + 50.0f * static_cast<float>(i), 30.0f));
        controls[i]->SetSize(Vector2(45.0f, 25.0f));
        // Even indexes go to the plain dialog and odd ones to the image dialog. The cast gives
        // both arms of the conditional one type, which the compiler can't find for two unrelated
        // dialog pointers.
        controls[i]->SetText("Ab");
        (i % 2 == 0 ? static_cast<WindowContainerVZ*>(pDialog) : pImageDialog)->AddChild(controls[i]);
    }
    // The four bits of nState cover all 16 combinations: bit 0 enabled, bit 1 pointer over, bit 2
    // pressed or focused, bit 3 checked or the anchor. State 13, binary 1101, is enabled, not
    // hovered, pressed and checked.
    for (int nState = 0; nState < 16; ++nState)
    {
        SCOPED_TRACE(nState);
        for (Window* p : controls)
        {
            p->SetEnabled(nState & 1);
            // The flags are written directly instead of being reached through events, so
            // combinations that are hard to produce with a pointer are drawn as well.
            p->m_bMouseOver = (nState >> 1) & 1;
            if (Button* pButton = dynamic_cast<Button*>(p))
                pButton->m_bPressedInside = (nState >> 2) & 1;
            if (CheckBox* pBox = dynamic_cast<CheckBox*>(p))
            {
                pBox->m_bPressedInside = (nState >> 2) & 1;
                pBox->m_bChecked = (nState >> 3) & 1;
            }
            if (EditBox* pEdit = dynamic_cast<EditBox*>(p))
            {
                pEdit->m_bFocus = (nState >> 2) & 1;
                pEdit->m_nAnchor = (nState >> 3) & 1;
                // The caret stands after the two letters of "Ab" while the anchor is 0 or 1, so
                // the two differ in every state.
                pEdit->m_nCaret = 2;
            }
        }
        Render();
        EXPECT_EQ(m_Device.Present(), 1);
    }
}

// Fills its own area red.
class FilledWindow : public Window
{
public:
    int RenderContent(Rv2D* pDevice) override
    {
        const Color red(255, 0, 0);
        pDevice->FillRect(0, 0, m_nWidth, m_nHeight, &red);
        return 1;
    }
};

class Dialogs : public GuiBench
{
protected:
    Dialog* MakeDialog()
    {
        Dialog* pDialog = Add(new Dialog(), 5);
        // On the screen the dialog spans x from 100 to 300 and y from 100 to 200, which the
        // pointer positions in the tests rely on.
        pDialog->SetPosition(Vector2(100.0f, 100.0f));
        pDialog->SetSize(Vector2(200.0f, 100.0f));
        return pDialog;
    }
};

TEST_F(Dialogs, DragMovesByThePointersMovement)
{
    Dialog* pDialog = MakeDialog();
    Down(150, 150);
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(m_Root.Count(5, EVENT_DIALOG_DRAGSTART), 1);
    // The steps go back and forth but add up to (180 - 150, 160 - 150) = (30, 10), so the dialog
    // ends at (130, 110). Rounding or counting a step twice would show in the sum.
    const int path[][2] = {{157, 151}, {166, 149}, {170, 162}, {180, 160}};
    for (const auto& p : path)
    {
        Move(p[0], p[1]);
        EXPECT_EQ(Frame(), 1);
    }
    EXPECT_EQ(pDialog->m_nX, 130);
    EXPECT_EQ(pDialog->m_nY, 110);
    // A frame without events keeps the action while dragging.
    EXPECT_EQ(Frame(), 1);
    Up(180, 160);
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(pDialog->m_bDragging, 0);
    // After the release the pointer moves on without the dialog, and no second drag start is
    // reported.
    Move(200, 200);
    Frame();
    EXPECT_EQ(pDialog->m_nX, 130);
    EXPECT_EQ(m_Root.Count(5, EVENT_DIALOG_DRAGSTART), 1);
}

TEST_F(Dialogs, PressOnALabelDragsAndOnAButtonDoesNot)
{
    Dialog* pDialog = MakeDialog();
    Label* pLabel = new Label();
    pLabel->m_nID = 6;
    pLabel->SetPosition(Vector2(10.0f, 10.0f)); // in the dialog's coordinates: (110, 110) on the screen
    pLabel->SetSize(Vector2(50.0f, 20.0f));
    Button* pButton = new Button();
    pButton->m_nID = 7;
    // Also in the dialog's coordinates: (200, 160) on the screen, so the press at (210, 165) hits
    // the button.
    pButton->SetPosition(Vector2(100.0f, 60.0f));
    pButton->SetSize(Vector2(50.0f, 20.0f));
    pDialog->AddChild(pLabel);
    pDialog->AddChild(pButton);

    Down(120, 115);
    Frame();
    // Children are processed before the dialog decides on a drag. The label leaves the action
    // free, so the press both reaches the label and starts the drag.
    EXPECT_EQ(pDialog->m_bDragging, 1);
    EXPECT_EQ(m_Root.Count(6, EVENT_LBUTTONDOWN), 1);
    Up(120, 115);
    Frame();
    EXPECT_EQ(pDialog->m_bDragging, 0);

    Down(210, 165);
    Frame();
    // The button takes the action when it arms, which leaves the dialog nothing to drag with.
    EXPECT_EQ(pDialog->m_bDragging, 0);
    EXPECT_EQ(pButton->m_bArmed, 1);
    Up(210, 165);
    Frame();
    EXPECT_EQ(m_Root.Count(7, EVENT_BUTTON_CLICK), 1);
    EXPECT_EQ(m_Root.Count(5, EVENT_DIALOG_DRAGSTART), 1);
}

TEST_F(Dialogs, WhileDraggingChildrenStandStill)
{
    Dialog* pDialog = MakeDialog();
    Label* pLabel = new Label();
    pLabel->m_nID = 6;
    pDialog->AddChild(pLabel);
    Down(150, 150);
    Frame(0.5f);
    // The press frame still runs the children, because the drag begins only after they were
    // called.
    EXPECT_EQ(pLabel->m_fAnimTime, 0.5f);
    m_Root.Clear();
    Move(160, 150);
    Frame(0.5f);
    // The clock stays at 0.5 although another half second passed: a dragging dialog moves and
    // returns without calling its children.
    EXPECT_EQ(pLabel->m_fAnimTime, 0.5f);
    EXPECT_TRUE(m_Root.Codes(5).empty()) << "nor the dialog's own events";
    EXPECT_TRUE(m_Root.Codes(6).empty());
    // Disabling ends the drag.
    pDialog->SetEnabled(0);
    // This move would have put x at 120; it stays at the 110 reached before the dialog was
    // disabled.
    Move(170, 150);
    Frame();
    EXPECT_EQ(pDialog->m_bDragging, 0);
    EXPECT_EQ(pDialog->m_nX, 110);
}

TEST_F(Dialogs, SwallowsPressesOnItsAreaDraggableOrNot)
{
    Button* pBehind = Add(new Button(), 1);
    // Covers the whole screen, so a press that slipped through the dialog would arm this button.
    pBehind->SetSize(Vector2(640.0f, 480.0f));
    Dialog* pDialog = MakeDialog();
    pDialog->SetDraggable(0);
    Down(150, 150);
    EXPECT_EQ(Frame(), 1);
    EXPECT_TRUE(m_Root.Codes(1).empty());
    // Without dragging the press is still accepted, but no drag starts and none is reported.
    EXPECT_EQ(pDialog->m_bDragging, 0);
    EXPECT_EQ(m_Root.Count(5, EVENT_DIALOG_DRAGSTART), 0);
    // Ends the first press before the next one, which is made outside the dialog and must reach
    // the button behind it.
    Up(150, 150);
    Frame();
    Down(50, 50);
    Frame();
    EXPECT_EQ(pBehind->m_bArmed, 1) << "outside the dialog";
}

TEST_F(Dialogs, ChildrenDrawOutsideTheDialogsRectangle)
{
    Dialog* pDialog = MakeDialog();
    FilledWindow* pChild = new FilledWindow();
    pChild->SetPosition(Vector2(250.0f, 50.0f)); // beyond the dialog's 200 x 100
    pChild->SetSize(Vector2(10.0f, 10.0f));
    pDialog->AddChild(pChild);
    Render();
    // The dialog translates: the child lies at (350, 150) on the screen,
    // outside the dialog, and is still drawn, clipped to its own area.
    EXPECT_EQ(Pixel(350, 150), 0xF800);
    // Ten pixels starting at 350 end at 359, so 360 already shows the background. Drawing leaves
    // out the far edge, unlike the hit area of the controls, which includes it.
    EXPECT_EQ(Pixel(359, 159), 0xF800);
    EXPECT_EQ(Pixel(360, 150), 0);
}

} // namespace
