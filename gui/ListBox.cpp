/*
 * Combines a list view, which holds the rows, with a scroll bar, whose position is the master for
 * scrolling. Changes to the rows end in UpdateRange, which passes the list view's scroll limit to
 * the bar and then moves the rows to the bar's position. Both children report to OnEvent, which
 * handles scrolling itself and passes only selections to the outer listener. With a skin,
 * ApplySkin has to run before LayoutFromSkin, which reads its measurements from the sprite stored
 * there.
 */
#include "gui/ListBox.h"

#include <cstdlib>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteCollection.h"
#include "engine/graphics/SpriteLayer.h"
#include "gui/ImageButton.h"
#include "gui/ImageLayout.h"
#include "gui/ListView.h"
#include "gui/ScrollBar.h"
#include "gui/ScrollTrack.h"

namespace
{
// These IDs tell the two children apart in OnEvent; the outer listener sees the list box's own
// m_nID instead.
const int kListViewID = 0x10001;
const int kScrollBarID = 0x20001;

// The layer's picture rectangle at time 0; (0, 0, 0, 0) when it has none.
Rect LayerBounds(const SpriteAction* pAction, int nLayer)
{
    Rect r;
    const SpriteLayer* pLayer = pAction->GetLayer(nLayer);
    if (pLayer != nullptr)
        pLayer->GetBounds(&r, 0.0f);
    return r;
}

void SizeTo(Window* pWindow, const Rect& r)
{
    pWindow->SetSize(Vector2(static_cast<float>(r.Width()), static_cast<float>(r.Height())));
}

void PlaceAt(Window* pWindow, int x, int y)
{
    pWindow->SetPosition(Vector2(static_cast<float>(x), static_cast<float>(y)));
}

void SetButtonImages(ImageButton* pButton, SpriteCollection* pSkins, int nFirst)
{
    // Three sprites in a row form one button: nFirst = 5 takes 5 as normal, 6 as hover and 7 as
    // pressed.
    pButton->SetNormalSkin(pSkins->GetSprite(nFirst));
    pButton->SetHoverSkin(pSkins->GetSprite(nFirst + 1));
    pButton->SetPressedSkin(pSkins->GetSprite(nFirst + 2));
}
} // namespace

// Starts with a usable layout before any skin: a list 100 wide and, touching it at x = 100, a bar
// 20 wide, both 50 high. LayoutFromSkin replaces these sizes.
ListBox::ListBox() : m_pSkin(nullptr), m_pListView(new ListView), m_pScrollBar(new ScrollBar)
{
    m_pListView->m_nID = kListViewID;
    PlaceAt(m_pListView, 0, 0);
    m_pListView->SetSize(Vector2(100.0f, 50.0f));
    m_pListView->SetText("List Box");
    m_pListView->SetEnabled(1);
    m_pListView->SetListener(this);
    AddChild(m_pListView);

    m_pScrollBar->m_nID = kScrollBarID;
    PlaceAt(m_pScrollBar, 100, 0);
    m_pScrollBar->SetSize(Vector2(20.0f, 50.0f));
    m_pScrollBar->SetEnabled(1);
    m_pScrollBar->SetListener(this);
    AddChild(m_pScrollBar);
}

ListBox::~ListBox() {}

// The children are not resized here; their sizes come from the constructor and LayoutFromSkin.
int ListBox::SetSize(const Vector2& v) { return Window::SetSize(v); }

int ListBox::PreRender(Rv2D* pDevice) { return Window::PreRender(pDevice); }

int ListBox::PostRender(Rv2D* pDevice) { return Window::PostRender(pDevice); }

int ListBox::Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin)
{
    // While hidden, neither the children nor the scroll position are processed; the rows catch up
    // with the bar in the first Process after the list is shown.
    if (!IsVisible())
        return 1;
    const int r = WindowContainerVZ::Process(fElapsedTime, input, bAcceptAction, vOrigin);
    // The bar reports held steps at most every 0.1 s but moves on every
    // frame: the rows follow every frame, so they never lag behind the thumb.
    SyncScroll();
    return r;
}

int ListBox::RenderContent(Rv2D* pDevice)
{
    if (!IsVisible())
        return 1;
    return WindowContainerVZ::RenderContent(pDevice);
}

int ListBox::SetAlign(int nAlign)
{
    m_pListView->m_nRowAlign = nAlign;
    return 1;
}

void ListBox::SetEnabled(int b)
{
    Window::SetEnabled(b);
    m_pScrollBar->SetEnabled(b);
}

int ListBox::OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2)
{
    // The event only says that the bar moved: the position is read from the bar itself, and p1 and
    // p2 are ignored.
    if (nID == kScrollBarID &&
        (nCode == EVENT_SCROLL_UP || nCode == EVENT_SCROLL_DOWN || nCode == EVENT_SCROLL_DRAG))
    {
        SyncScroll();
    }
    else if (nID == kListViewID && nCode == EVENT_LIST_SELECT)
    {
        // A root list box is its own listener: passing it on to itself would loop.
        WindowContainerVZ* pListener = GetListener();
        if (pListener != nullptr && pListener != this)
            pListener->OnEvent(m_nID, EVENT_LIST_SELECT, p1, p2);
    }
    return 1;
}

// Skins are taken by their place in the collection: 0 list, 1 track, 2 to 4 thumb, 5 to 7 up
// arrow, 8 to 10 down arrow, 12 disabled list. Reordering the collection therefore changes which
// part gets which picture. The track looks the same enabled and disabled.
int ListBox::ApplySkin(SpriteCollection* pSkins)
{
    if (pSkins == nullptr)
        return 1;
    m_pSkin = pSkins->GetSprite(0);
    m_pListView->SetNormalSkin(m_pSkin);
    m_pListView->SetDisabledSkin(pSkins->GetSprite(12));
    m_pScrollBar->m_pTrack->SetNormalSkin(pSkins->GetSprite(1));
    m_pScrollBar->m_pTrack->SetDisabledSkin(pSkins->GetSprite(1));
    SetButtonImages(m_pScrollBar->m_pThumb, pSkins, 2);
    SetButtonImages(m_pScrollBar->m_pUpArrow, pSkins, 5);
    SetButtonImages(m_pScrollBar->m_pDownArrow, pSkins, 8);
    return 1;
}

// Action 0 of the list's skin serves as the plan of the control: layer 0 is the up arrow, 1 the
// down arrow, 2 the track, 3 the text area and 4 the list. Without a skin it returns 0 and changes
// nothing.
int ListBox::LayoutFromSkin()
{
    const SpriteAction* pLayout = m_pSkin != nullptr ? m_pSkin->GetAction(0) : nullptr;
    if (pLayout == nullptr)
        return 0;
    ScrollBar* pBar = m_pScrollBar;

    const Rect rcList = LayerBounds(pLayout, 4);
    SizeTo(m_pListView, rcList);
    // The list box itself takes the size of the list layer alone; the bar's width is not added.
    Window::SetSize(Vector2(static_cast<float>(rcList.Width()), static_cast<float>(rcList.Height())));

    const Rect rcText = LayerBounds(pLayout, 3);
    Rect rcArea;
    // The text area is relative to the list: a list at (20, 30) and text at (26, 34) give an area
    // starting at (6, 4).
    rcArea.SetXYWH(std::abs(rcText.left - rcList.left), std::abs(rcText.top - rcList.top), rcText.Width(),
                   rcText.Height());
    m_pListView->SetTextArea(rcArea);

    const Rect rcTrack = LayerBounds(pLayout, 2);
    const Rect rcDown = LayerBounds(pLayout, 1);
    const Rect rcUp = LayerBounds(pLayout, 0);
    SizeTo(pBar->m_pTrack, rcTrack);
    SizeTo(pBar->m_pDownArrow, rcDown);
    SizeTo(pBar->m_pUpArrow, rcUp);

    // The plan has no layer for the thumb, so it is measured from its own normal image and keeps
    // its size when there is none.
    Sprite* pThumbImage = pBar->m_pThumb->GetNormalSkin();
    const SpriteAction* pThumbAction = pThumbImage != nullptr ? pThumbImage->GetAction(0) : nullptr;
    if (pThumbAction != nullptr)
    {
        Rect rcThumb;
        pThumbAction->GetBounds(&rcThumb, 0.0f);
        SizeTo(pBar->m_pThumb, rcThumb);
    }

    // The parts are placed relative to the up arrow first, and the bar is
    // sized from where they now are, not from where they were before.
    PlaceAt(pBar->m_pUpArrow, 0, 0);
    PlaceAt(pBar->m_pTrack, rcTrack.left - rcUp.left, rcTrack.top - rcUp.top);
    PlaceAt(pBar->m_pDownArrow, rcDown.left - rcUp.left, rcDown.top - rcUp.top);
    int nWidth = 0;
    int nHeight = 0;
    Window* aParts[3] = {pBar->m_pUpArrow, pBar->m_pTrack, pBar->m_pDownArrow};
    for (Window* pPart : aParts)
    {
        // Finds the farthest right and bottom edges. With the up arrow's layer at y = 10 and a
        // down arrow at y = 110, 20 high, the down arrow sits at 100 in the bar and the bar
        // becomes at least 120 high.
        if (pPart->m_nX + pPart->m_nWidth > nWidth)
            nWidth = pPart->m_nX + pPart->m_nWidth;
        if (pPart->m_nY + pPart->m_nHeight > nHeight)
            nHeight = pPart->m_nY + pPart->m_nHeight;
    }
    pBar->SetSize(Vector2(static_cast<float>(nWidth), static_cast<float>(nHeight)));
    PlaceAt(pBar, rcUp.left, rcUp.top);
    // The text area decides the range.
    UpdateRange();
    return 1;
}

int ListBox::SetPositionFromLayer(SpriteLayer* pLayer) { return PlaceAtLayer(this, pLayer); }

// Keeps the largest image width and height seen so far. Images 24 and then 20 high leave a row
// height of 16 at 24, and removing items does not lower it again. Rows without an image change
// nothing.
void ListBox::MeasureImage(SpriteAction* pImage)
{
    if (pImage == nullptr)
        return;
    Rect b;
    pImage->GetBounds(&b, 0.0f);
    if (static_cast<float>(b.Width()) > m_pListView->m_vLargestImage.x)
        m_pListView->m_vLargestImage.x = static_cast<float>(b.Width());
    if (static_cast<float>(b.Height()) > m_pListView->m_vLargestImage.y)
    {
        m_pListView->m_vLargestImage.y = static_cast<float>(b.Height());
        // Only raised: an image lower than the scene's rows leaves them.
        if (b.Height() > m_pListView->m_nRowHeight)
            m_pListView->m_nRowHeight = b.Height();
    }
}

void ListBox::UpdateRange()
{
    const int nRange = m_pListView->GetScrollLimit();
    // Nothing to scroll: the range goes to 0 as well, so that the arrows
    // cannot move a position that the rows do not follow.
    m_pScrollBar->SetRange(nRange);
    m_pScrollBar->m_pThumb->SetVisible(nRange > 0);
    // The hovered row may have just gone: with 5 rows and row 4 hovered, removing one leaves 4
    // rows, and index 4 becomes -1.
    if (m_pListView->m_nHoverRow >= m_pListView->GetRowCount())
        m_pListView->m_nHoverRow = -1;
    SyncScroll();
}

// Works one way, from bar to rows, so a scroll position set on the list view alone is overwritten
// at the next call.
void ListBox::SyncScroll() { m_pListView->ScrollTo(m_pScrollBar->GetPosition()); }

void ListBox::AddItem(const String& text, SpriteAction* pImage)
{
    // Rows and images are parallel arrays; a null image is stored too, so that one index fits
    // both.
    m_pListView->m_arrRows.Add(text);
    m_pListView->m_arrImages.PushBack(pImage);
    // The range after the image has raised the row height, or the last row
    // could not be scrolled into view.
    MeasureImage(pImage);
    UpdateRange();
}

void ListBox::InsertItem(const String& text, int i, SpriteAction* pImage)
{
    // An index equal to the row count is accepted and appends; anything beyond is ignored.
    if (i < 0 || i > m_pListView->GetRowCount())
        return;
    m_pListView->m_arrRows.InsertAt(i, text);
    m_pListView->m_arrImages.InsertAt(i, pImage);
    MeasureImage(pImage);
    UpdateRange();
}

void ListBox::RemoveItem(int i)
{
    if (i < 0 || i >= m_pListView->GetRowCount())
        return;
    m_pListView->m_arrRows.RemoveAt(i);
    // The image array is checked against its own count, so a row without an entry there is still
    // removed.
    if (i < m_pListView->m_arrImages.GetCount())
        m_pListView->m_arrImages.RemoveAt(i);
    // The rows behind the removed one move up by one, so an old index could name a different row;
    // the selection is dropped whichever row went.
    m_pListView->m_nSelectedRow = -1;
    UpdateRange();
}

void ListBox::Clear()
{
    m_pListView->m_arrRows.Clear();
    m_pListView->m_arrImages.Clear();
    m_pListView->ResetScroll();
    m_pListView->m_nSelectedRow = -1;
    // Comes after the arrays are emptied, so that the bar gets the limit of the empty list.
    UpdateRange();
}

int ListBox::GetItemCount() const { return m_pListView->GetRowCount(); }

// Hands out the row's own string, so writing to the result changes the row.
String& ListBox::GetItemText(int i)
{
    if (i < 0 || i >= m_pListView->GetRowCount())
    {
        static String s_strNone;
        // Emptied on each call, because a caller may have written to the shared string through an
        // earlier reference.
        s_strNone.Empty();
        return s_strNone;
    }
    return m_pListView->m_arrRows[i];
}

// A reference, so callers can also set the selection through it; -1 means that no row is selected.
int& ListBox::GetSelectedIndex() { return m_pListView->m_nSelectedRow; }

// Stores the index as given, without a range check and without sending EVENT_LIST_SELECT.
void ListBox::SetSelectedIndex(int i) { m_pListView->m_nSelectedRow = i; }

void ListBox::SetFonts(int nEnabled, int nDisabled, int nSpare) { m_pListView->SetFonts(nEnabled, nDisabled, nSpare); }
