// The players' screen driven as a player drives it: quick clicks (pressed and
// released within one frame) at the controls' places and typed characters,
// through the frame's input and the scene's own update.
#include "scenes/SelectProfileScene.h"

#include "gui/GuiEventCode.h"
#include "gui/ImageButton.h"
#include "gui/ImageDialog.h"
#include "gui/ImageEditBox.h"
#include "gui/ListBox.h"
#include "tests/scenes/SceneTestHost.h"

#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using S = SelectProfileScene;

class SelectProfileInputTest : public SceneTestHost
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(HaveGameData()) << "no generated data in " << VZ_RUN_DIR;
        m_pScene = AddScene<SelectProfileScene>("SCENE_SELECT_PROFILE");
        fs::create_directories(fs::path("profile") / "Alice");
        ASSERT_EQ(m_pScene->Enter(), 1);
        m_bEntered = 1;
        Frame();
    }
    void TearDown() override
    {
        if (m_bEntered)
            m_pScene->Leave();
    }

    InputState& Input() { return m_pData->m_InputState; }
    // One frame of the game: the scene's update, its drawing, the frame's end.
    void Frame()
    {
        m_pScene->Update(1.0f / 60.0f, 0);
        m_pScene->Render();
        Input().ClearFrame();
    }
    void MoveTo(const Point& pt)
    {
        Input().m_aMouse[MOUSE_MOVE].bSet = 1;
        Input().m_aMouse[MOUSE_MOVE].pt = pt;
        Frame();
    }
    // The events of one frame, all at pt.
    void Events(std::initializer_list<int> aKinds, const Point& pt)
    {
        for (const int nKind : aKinds)
        {
            Input().m_aMouse[nKind].bSet = 1;
            Input().m_aMouse[nKind].pt = pt;
        }
        Frame();
    }
    // A press and its release in one frame, at pt.
    void ClickAt(const Point& pt) { Events({MOUSE_LBUTTON_DOWN, MOUSE_LBUTTON_UP}, pt); }
    // Pressed at pt, moved by d over two frames, released there.
    void DragBy(const Point& pt, const Point& d)
    {
        Events({MOUSE_MOVE, MOUSE_LBUTTON_DOWN}, pt);
        const Point to(pt.x + d.x, pt.y + d.y);
        Events({MOUSE_MOVE}, to);
        Events({MOUSE_LBUTTON_UP}, to);
    }
    // The screen point at (fX, fY) of the control's own size.
    static Point At(Window* p, float fX = 0.5f, float fY = 0.5f)
    {
        Vector2 v;
        p->LocalToScreen(v, Vector2(fX * static_cast<float>(p->m_nWidth), fY * static_cast<float>(p->m_nHeight)));
        return Point(static_cast<int>(v.x), static_cast<int>(v.y));
    }
    void Type(const char* psz)
    {
        for (const char* p = psz; *p; ++p)
            Input().PushChar(static_cast<unsigned char>(*p));
        Frame();
    }
    static std::string Text(ImageEditBox* pEdit)
    {
        String s;
        pEdit->GetText(s);
        return s.GetBuffer();
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> v;
        for (int i = 0; i < m_pScene->m_Names.GetCount(); ++i)
            v.push_back(m_pScene->m_Names[i].GetBuffer());
        return v;
    }

    SelectProfileScene* m_pScene = nullptr;
    int m_bEntered = 0;
};

// Add opens the name dialog with its field focused and the profile box's
// focus gone; a click into the field and one click on Ok take the name.
TEST_F(SelectProfileInputTest, NameDialogTakesANameAndOkInOneClickEach)
{
    ImageEditBox* pName = m_pScene->m_pNameEdit;
    ImageEditBox* pProfile = m_pScene->m_pProfileEdit;
    EXPECT_EQ(pProfile->m_bFocus, 1) << "the profile box has the focus at Enter";
    EXPECT_EQ(pName->m_bFocus, 0) << "a hidden name dialog does not hold it too";

    const char* aNames[] = {"Bob", "Carol"};
    for (const char* pszName : aNames)
    {
        SCOPED_TRACE(pszName);
        ClickAt(At(m_pScene->m_apMainButtons[S::MAIN_ADD]));
        ASSERT_TRUE(m_pScene->m_pNameDialog->IsVisible()) << "Add did not open the name dialog";
        EXPECT_EQ(pName->m_bFocus, 1) << "the name field has no focus";
        EXPECT_EQ(pProfile->m_bFocus, 0) << "two fields hold the focus";

        // Typed at once, without a click into the field.
        Type(pszName);
        EXPECT_EQ(Text(pName), pszName);

        // A quick click into the field starts no drag that outlives it.
        ClickAt(At(pName));
        EXPECT_EQ(pName->m_bFocus, 1);
        EXPECT_EQ(pName->m_bMouseSelecting, 0);
        // The pointer crosses the text on its way to Ok: nothing is selected.
        MoveTo(At(pName, 0.05f));
        MoveTo(At(pName, 0.95f));
        EXPECT_EQ(pName->m_nAnchor, pName->m_nCaret) << "the pointer selected the text";

        ImageButton* pOk = m_pScene->m_apNameButtons[0];
        MoveTo(At(pOk));
        ClickAt(At(pOk));
        EXPECT_FALSE(m_pScene->m_pNameDialog->IsVisible()) << "the first click on Ok was ignored";
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alice", "Bob", "Carol"}));
    EXPECT_TRUE(fs::is_directory(fs::path("profile") / "Carol"));
}

// Renaming opens the same dialog: its field takes the focus from wherever it was.
TEST_F(SelectProfileInputTest, EditGivesTheNameFieldTheFocusBack)
{
    ImageEditBox* pName = m_pScene->m_pNameEdit;
    ImageEditBox* pProfile = m_pScene->m_pProfileEdit;
    m_pScene->m_pListBox->SetSelectedIndex(0);
    m_pScene->OnEvent(S::ID_LIST, EVENT_LIST_SELECT, 0, 0);

    ClickAt(At(m_pScene->m_apMainButtons[S::MAIN_EDIT]));
    ASSERT_TRUE(m_pScene->m_pNameDialog->IsVisible());
    ClickAt(At(m_pScene->m_apNameButtons[1])); // Cancel
    ASSERT_FALSE(m_pScene->m_pNameDialog->IsVisible());
    // A click into the profile box takes the focus there.
    ClickAt(At(pProfile));
    EXPECT_EQ(pProfile->m_bFocus, 1);
    EXPECT_EQ(pName->m_bFocus, 0);

    ClickAt(At(m_pScene->m_apMainButtons[S::MAIN_EDIT]));
    ASSERT_TRUE(m_pScene->m_pNameDialog->IsVisible());
    EXPECT_EQ(pName->m_bFocus, 1);
    EXPECT_EQ(pProfile->m_bFocus, 0);
    EXPECT_EQ(Text(pName), "Alice");
}

// The name dialog dims the screen, but only its card takes the pointer: a
// press beside it drags nothing and falls on the disabled players' dialog
// behind, and leaving Ok gives the arrow back.
TEST_F(SelectProfileInputTest, NameDialogIsDraggedByItsCardAloneAndTheCursorLeavesItsButtons)
{
    ClickAt(At(m_pScene->m_apMainButtons[S::MAIN_ADD]));
    ImageDialog* pDialog = m_pScene->m_pNameDialog;
    ASSERT_TRUE(pDialog->IsVisible());
    const Rect card = CardOnScreen(pDialog);
    ASSERT_GT(card.Width(), 1);
    const int nX = pDialog->m_nX, nY = pDialog->m_nY;
    const int nSelected = m_pScene->m_pListBox->GetSelectedIndex();

    // Pressed beside the card, on the list behind it, moved and released.
    const Point behind = At(m_pScene->m_pListBox, 0.3f, 0.9f);
    ASSERT_FALSE(card.Contains(behind));
    DragBy(behind, Point(30, -20));
    EXPECT_EQ(pDialog->m_nX, nX) << "a press beside the card dragged the dialog";
    EXPECT_EQ(pDialog->m_nY, nY);
    EXPECT_TRUE(pDialog->IsVisible());
    EXPECT_EQ(m_pScene->m_pListBox->GetSelectedIndex(), nSelected) << "the list behind took the press";

    // On the card's title the dialog follows the pointer.
    DragBy(Point((card.left + card.right) / 2, card.top + 10), Point(30, -20));
    EXPECT_EQ(pDialog->m_nX, nX + 30);
    EXPECT_EQ(pDialog->m_nY, nY - 20);

    // One move from Ok onto the dimmed screen: the arrow again.
    MoveTo(At(m_pScene->m_apNameButtons[0]));
    EXPECT_EQ(m_pScene->m_nCursorAction, 1) << "over Ok";
    MoveTo(Point(5, 5));
    EXPECT_EQ(m_pScene->m_nCursorAction, 0) << "the pointer left Ok";
}

} // namespace
