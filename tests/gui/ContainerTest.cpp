// Containers: processing order (last added first, the accept flag), drawing
// order, ownership, the sorted child table, and the GUI scene's frame.

#include "tests/gui/GuiTestUtil.h"

#include <algorithm>
#include <random>

#include "engine/frame/ShareData.h"
#include "gui/Button.h"
#include "gui/GuiScene.h"
#include "gui/SortedPtrMap.h"

using namespace guitest;

namespace
{

// Fills its area with its colour; counts its deletions.
class Tile : public Window
{
public:
    // The counter is borrowed and must outlive the tile; null means the deletion is not counted.
    explicit Tile(uint32_t color = 0xFF0000u, int* pDeleted = nullptr) : m_Color(color), m_pDeleted(pDeleted) {}
    ~Tile() override
    {
        if (m_pDeleted != nullptr)
            ++*m_pDeleted;
    }
    int RenderContent(Rv2D* pDevice) override
    {
        // Draws from (0, 0) in the tile's own coordinates, so the device must already be
        // translated to the tile's position.
        pDevice->FillRect(0, 0, m_nWidth, m_nHeight, &m_Color);
        return 1;
    }
    Color m_Color;
    int* m_pDeleted;
};

class Containers : public GuiBench
{
};

TEST_F(Containers, LastAddedIsProcessedFirstAndDrawnOnTop)
{
    Tile* pFirst = Add(new Tile(0xFF0000u), 1);
    Tile* pSecond = Add(new Tile(0x00FF00u), 2);
    for (Tile* p : {pFirst, pSecond})
        p->SetSize(Vector2(50.0f, 50.0f));
    // The second tile now covers x from 25 to 75, so (30, 10) lies in both tiles and (10, 10) in
    // the first alone.
    pSecond->SetPosition(Vector2(25.0f, 0.0f));
    Move(30, 10);
    Frame();
    // The root first, then the last added.
    std::vector<int> order;
    for (const EventRecord& e : m_Root.m_Events)
        if (e.nCode == EVENT_MOUSEENTER)
            order.push_back(e.nID);
    // The root carries id 0 and reports before it calls its children; they then follow in reverse
    // order of adding.
    EXPECT_EQ(order, (std::vector<int>{0, 2, 1}));
    Render();
    // The back buffer holds 16-bit pixels, so the expected colour is converted before comparing.
    EXPECT_EQ(Pixel(30, 10), Color(0x00FF00u).To565());
    EXPECT_EQ(Pixel(10, 10), Color(0xFF0000u).To565());
}

TEST_F(Containers, OverlappingButtonsTheTopOneTakesTheClick)
{
    Button* pBelow = Add(new Button(), 1);
    Button* pAbove = Add(new Button(), 2);
    pBelow->SetSize(Vector2(50.0f, 50.0f));
    pAbove->SetSize(Vector2(50.0f, 50.0f));
    pAbove->SetPosition(Vector2(25.0f, 0.0f));
    // The point lies in both buttons; the later one is processed first and takes the action, which
    // leaves the earlier one without any event.
    Click(30, 10);
    EXPECT_EQ(m_Root.Count(2, EVENT_BUTTON_CLICK), 1);
    EXPECT_TRUE(m_Root.Codes(1).empty()) << "processed after the action was taken";
    // Equal clocks show that the lower button was still processed in these frames, only without
    // the pointer.
    EXPECT_EQ(pBelow->m_fAnimTime, pAbove->m_fAnimTime);
    Click(10, 10);
    EXPECT_EQ(m_Root.Count(1, EVENT_BUTTON_CLICK), 1);
}

TEST_F(Containers, AddingTwiceOrNullIsRefused)
{
    Tile* pTile = Add(new Tile(), 1);
    EXPECT_EQ(m_Root.AddChild(pTile), 0);
    EXPECT_EQ(m_Root.AddChild(nullptr), 0);
    EXPECT_EQ(m_Root.GetChildCount(), 1);
    Move(5, 5);
    Frame();
    // A child stored twice would be processed twice and report two moves here, and would also be
    // deleted twice later.
    EXPECT_EQ(m_Root.Count(1, EVENT_MOUSEMOVE), 1);
    EXPECT_EQ(pTile->GetParent(), &m_Root);
}

TEST_F(Containers, InvisibleOrClickedDisabledContainerSkipsItsChildren)
{
    WindowContainerVZ* pBox = Add(new WindowContainerVZ(), 1);
    Tile* pChild = new Tile();
    pChild->m_nID = 2;
    pChild->SetSize(Vector2(50.0f, 50.0f));
    pBox->AddChild(pChild);

    pBox->SetVisible(0);
    Move(10, 10);
    // An invisible container returns before its own clock and before its children, so both times
    // stay at zero.
    Frame(0.5f);
    EXPECT_EQ(pBox->m_fAnimTime, 0.0f);
    EXPECT_EQ(pChild->m_fAnimTime, 0.0f);
    EXPECT_TRUE(m_Root.Codes(2).empty());
    Render();
    EXPECT_EQ(Pixel(10, 10), 0) << "nor drawn";

    pBox->SetVisible(1);
    pBox->SetEnabled(0);
    Down(10, 10);
    EXPECT_EQ(Frame(0.5f), 1) << "the disabled container swallows the click";
    // Being disabled differs from being invisible: the container's own clock still runs, and only
    // the children are left out when the click is swallowed.
    EXPECT_EQ(pBox->m_fAnimTime, 0.5f);
    EXPECT_EQ(pChild->m_fAnimTime, 0.0f) << "its children are not called at all";
}

// Drawing and hit testing use different origins here. The child is drawn at its own (10, 10),
// because the plain container does not shift the device, but it is hit at 100 + 10 = 110 on both
// axes, because the container's position is added for the pointer.
TEST_F(Containers, PlainContainersDoNotTranslateButChildrenHitTestThroughThem)
{
    WindowContainerVZ* pBox = Add(new WindowContainerVZ(), 1);
    pBox->SetPosition(Vector2(100.0f, 100.0f));
    Tile* pChild = new Tile();
    pChild->m_nID = 2;
    pChild->SetPosition(Vector2(10.0f, 10.0f));
    pChild->SetSize(Vector2(5.0f, 5.0f));
    pBox->AddChild(pChild);
    Render();
    EXPECT_NE(Pixel(10, 10), 0);
    EXPECT_EQ(Pixel(110, 110), 0);
    Move(10, 10);
    Frame();
    // The pointer is over the drawn pixels, yet the child reports nothing.
    EXPECT_TRUE(m_Root.Codes(2).empty());
    Move(110, 110);
    Frame();
    EXPECT_EQ(m_Root.Count(2, EVENT_MOUSEENTER), 1);
}

// Adds a child from inside its own event handler.
class GrowingRoot : public RecordingListener
{
public:
    // The child is added while the container is still walking its children. The count check limits
    // this to one addition, since the second frame delivers the same move to child 1 again.
    int OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2) override
    {
        RecordingListener::OnEvent(nID, nCode, p1, p2);
        if (nID == 1 && nCode == EVENT_MOUSEMOVE && GetChildCount() == 1)
        {
            Window* pNew = new Window();
            pNew->m_nID = 2;
            AddChild(pNew);
        }
        return 1;
    }
};

TEST_F(Containers, ChildrenAddedDuringProcessingWaitForTheNextFrame)
{
    // A root of its own is used instead of the fixture's, because the handler has to sit in the
    // container that is being processed.
    GrowingRoot root;
    Window* pFirst = new Window();
    pFirst->m_nID = 1;
    root.AddChild(pFirst);
    Move(5, 5);
    int bAccept = 0;
    root.Process(0.1f, &m_Input, &bAccept, Vector2(0.0f, 0.0f));
    EXPECT_EQ(root.GetChildCount(), 2);
    EXPECT_TRUE(root.Codes(2).empty());
    // The input still holds the move, so the second pass offers it to both children and the new
    // one now reports it.
    root.Process(0.1f, &m_Input, &bAccept, Vector2(0.0f, 0.0f));
    EXPECT_EQ(root.Count(2, EVENT_MOUSEMOVE), 1);
}

TEST_F(Containers, RemoveAllDeletesEveryChildOnce)
{
    int nDeleted = 0;
    WindowContainerVZ* pBox = Add(new WindowContainerVZ(), 1);
    // These tiles belong to the box and not to the root, so they are deleted only if deleting the
    // box deletes its children too: 20 nested tiles plus one direct tile make 21.
    for (int i = 0; i < 20; ++i)
        pBox->AddChild(new Tile(0xFFu, &nDeleted));
    Add(new Tile(0xFFu, &nDeleted), 2);
    m_Root.RemoveAll();
    EXPECT_EQ(nDeleted, 21);
    EXPECT_EQ(m_Root.GetChildCount(), 0);
    // The lookup table has to be emptied along with the list, or it would keep the addresses of
    // deleted windows and could refuse a new window placed at one of them.
    EXPECT_EQ(m_Root.m_mapChildren.GetCount(), 0);
    // The container works on after a RemoveAll.
    Add(new Tile(0xFFu, &nDeleted), 3);
    Move(1, 1);
    Frame();
    EXPECT_EQ(m_Root.Count(3, EVENT_MOUSEMOVE), 1);
}

TEST(SortedPtrMapTest, KeepsAddressOrderAndFindsEveryKey)
{
    // Addresses from one block, inserted in a shuffled order with repeats.
    std::vector<Window> windows(40);
    std::vector<Window*> keys;
    for (Window& w : windows)
        keys.push_back(&w);
    std::vector<Window*> order = keys;
    // Five keys occur twice, which gives 45 entries for 40 different keys.
    order.insert(order.end(), keys.begin(), keys.begin() + 5);
    // The fixed seed makes the shuffle the same on each run.
    std::mt19937 rng(7);
    std::shuffle(order.begin(), order.end(), rng);

    SortedPtrMap map;
    EXPECT_EQ(map.Contains(keys[0]), 0);
    for (size_t i = 0; i < order.size(); ++i)
    {
        // The value is the insertion number disguised as a pointer, which must never be
        // dereferenced. It starts at 1 so that no value is null, and it lets the check further
        // down see which of two equal keys came first.
        map.Insert(order[i], reinterpret_cast<Window*>(static_cast<intptr_t>(i + 1)));
        for (int n = 1; n < map.GetCount(); ++n)
            ASSERT_LE(std::less<Window*>()(map.GetNode(n - 1)->pKey, map.GetNode(n)->pKey) ||
                          map.GetNode(n - 1)->pKey == map.GetNode(n)->pKey,
                      true);
    }
    EXPECT_EQ(map.GetCount(), 45);
    for (Window* k : keys)
        EXPECT_EQ(map.Contains(k), 1);
    // A window of its own, outside the vector's block, so its address can't equal a stored key.
    Window outside;
    EXPECT_EQ(map.Contains(&outside), 0);
    // An equal key goes after the one already there.
    for (int n = 1; n < map.GetCount(); ++n)
        if (map.GetNode(n - 1)->pKey == map.GetNode(n)->pKey)
            EXPECT_LT(map.GetNode(n - 1)->pValue, map.GetNode(n)->pValue);
    map.Clear();
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_EQ(map.Contains(keys[3]), 0);
}

// A GUI scene recording its hooks.
class HookScene : public GuiScene
{
public:
    int OnGuiEvent(int nID, int nCode, intptr_t, intptr_t) override
    {
        m_Events.push_back(std::make_pair(nID, nCode));
        // The result can be set by a test, which shows how it passes through OnEvent.
        return m_nGuiResult;
    }
    int OnUpdate(float, int) override
    {
        // The frame's events are still there for the scene's own update.
        m_bSawDown = GetShareData()->m_InputState.m_aMouse[MOUSE_LBUTTON_DOWN].bSet;
        return 1;
    }
    int OnRender() override
    {
        const Color blue(0, 0, 255);
        // Covers the whole back buffer, so a control is visible afterwards only if it is drawn
        // later than this.
        GetShareData()->m_Device.FillRect(0, 0, 640, 480, &blue);
        return 1;
    }
    std::vector<std::pair<int, int>> m_Events;
    int m_nGuiResult = 1;
    int m_bSawDown = 0;
};

class GuiScenes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The scene reaches the input and the device through this pointer, so it has to be set
        // before any update or render.
        m_Scene.m_pShareData = &m_Share;
        ASSERT_EQ(m_Share.m_Device.Create(0), 1);
    }
    void Set(int nKind, int x, int y)
    {
        // Writes the event straight into the shared input state, which is where the scene's update
        // reads it and clears it.
        m_Share.m_InputState.m_aMouse[nKind].bSet = 1;
        m_Share.m_InputState.m_aMouse[nKind].pt = Point(x, y);
    }
    // Declared before the scene, so it is destroyed after it and the scene's pointer stays valid
    // to the end.
    ShareData m_Share;
    HookScene m_Scene;
};

TEST_F(GuiScenes, UpdateTakesTheFrameAndClearsIt)
{
    Button* pButton = new Button();
    pButton->m_nID = 4;
    pButton->SetSize(Vector2(50.0f, 50.0f));
    m_Scene.AddChild(pButton);
    Set(MOUSE_LBUTTON_DOWN, 10, 10);
    Set(MOUSE_LBUTTON_UP, 20, 30);
    Set(MOUSE_RBUTTON_DOWN, 5, 6);
    ASSERT_EQ(m_Scene.Update(0.1f, 0), 1);
    EXPECT_EQ(m_Scene.m_bLButtonDown, 1);
    EXPECT_EQ(m_Scene.m_bLButtonUp, 1);
    // Left down sets the held flag and left up clears it within the same update; the right button
    // has no up event and stays held.
    EXPECT_EQ(m_Scene.m_bLButtonHeld, 0) << "the up is read after the down";
    EXPECT_EQ(m_Scene.m_bRButtonDown, 1);
    EXPECT_EQ(m_Scene.m_bRButtonHeld, 1);
    EXPECT_EQ(m_Scene.m_bMouseMoved, 0);
    // The events lie at (10, 10), (20, 30) and (5, 6). Each one overwrites the position, so the
    // right press, read last, decides it.
    EXPECT_EQ(m_Scene.m_vMouse.x, 5.0f) << "the last set event in the order move, left, right";
    EXPECT_EQ(m_Scene.m_bSawDown, 1);
    for (int i = 0; i < MOUSE_EVENT_COUNT; ++i)
        EXPECT_EQ(m_Share.m_InputState.m_aMouse[i].bSet, 0);
    EXPECT_NE(std::find(m_Scene.m_Events.begin(), m_Scene.m_Events.end(), std::make_pair(4, 0x20001)),
              m_Scene.m_Events.end());
    EXPECT_EQ(m_Scene.m_Events.front(), std::make_pair(0, static_cast<int>(EVENT_MOUSEENTER)))
        << "the root reports its own events first";
}

TEST_F(GuiScenes, OnEventFollowsTheHook)
{
    EXPECT_EQ(m_Scene.OnEvent(1, 2, 3, 4), 1);
    m_Scene.m_nGuiResult = 0;
    // OnEvent returns what the hook returned, here the 0 set just above.
    EXPECT_EQ(m_Scene.OnEvent(1, 2, 3, 4), 0);
    // Window::Process ignores the result.
    Set(MOUSE_MOVE, 1, 1);
    // The hook still returns 0 here, yet the update succeeds.
    EXPECT_EQ(m_Scene.Update(0.1f, 0), 1);
}

TEST_F(GuiScenes, EnterAndLeaveHandThePointerOnAndReleaseTheControls)
{
    m_Share.m_vGuiMouse = Vector2(33.0f, 44.0f);
    m_Scene.Enter();
    // Entering takes the position from the shared data, so the pointer does not jump when scenes
    // change.
    EXPECT_EQ(m_Scene.m_vMouse.x, 33.0f);
    int nDeleted = 0;
    m_Scene.AddChild(new Tile(0xFFu, &nDeleted));
    Set(MOUSE_MOVE, 70, 80);
    m_Scene.Update(0.1f, 0);
    // Leaving writes the position back for the next scene and deletes the controls, which the
    // scene owns.
    m_Scene.Leave();
    EXPECT_EQ(m_Share.m_vGuiMouse.x, 70.0f);
    EXPECT_EQ(m_Share.m_vGuiMouse.y, 80.0f);
    EXPECT_EQ(nDeleted, 1);
    EXPECT_EQ(m_Scene.GetChildCount(), 0);
}

TEST_F(GuiScenes, RenderDrawsTheSceneThenTheControlsAndCanPresent)
{
    Tile* pTile = new Tile(0xFF0000u);
    pTile->SetSize(Vector2(10.0f, 10.0f));
    m_Scene.AddChild(pTile);
    EXPECT_EQ(m_Scene.Render(), 1);
    const uint16_t* p = m_Share.m_Device.GetBackBuffer()->GetPixels();
    // Pixels are indexed as y * 640 + x. (5, 5) lies inside the 10 x 10 tile and is pure red in
    // 5-6-5 format; (50, 50) lies outside and keeps the scene's blue.
    EXPECT_EQ(p[5 * 640 + 5], 0xF800);
    EXPECT_EQ(p[50 * 640 + 50], 0x001F);
    EXPECT_TRUE(m_Share.m_Device.IsStateStackEmpty());
    EXPECT_EQ(m_Share.m_Device.Present(), 1);
}

} // namespace
