#pragma once

#include "gui/WindowContainerVZ.h"

class ListView;
class ScrollBar;
class Sprite;
class SpriteAction;
class SpriteCollection;
class SpriteLayer;

// The framework's scrolling list: a list view with the rows and a vertical
// scroll bar, laid out from the layers of one skin sprite. It tells its
// listener of a click on a row with EVENT_LIST_SELECT and its own id; the
// listener then reads GetSelectedIndex. Item i is row i of the list view
// together with image i.
//
// The scroll bar's position is the number of pixels the rows are scrolled
// by. Every change of the rows, the row height or the position keeps the
// two in step: the range is the rows' height beyond the text area, the
// position stays inside it, and the rows show the window that the position
// names, so no gap opens below the last row and no row is out of reach.
class ListBox : public WindowContainerVZ
{
public:
    ListBox();
    ~ListBox() override;

    // Only the list box's own size; the children keep theirs.
    int SetSize(const Vector2& v) override;
    int Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin) override;
    // Translated and clipped to the list box, unlike a plain container.
    int PreRender(Rv2D* pDevice) override;
    int PostRender(Rv2D* pDevice) override;
    int RenderContent(Rv2D* pDevice) override;
    // The rows' alignment; the list box's own stays.
    int SetAlign(int nAlign) override;
    void SetEnabled(int b) override;
    int OnEvent(int nID, int nCode, intptr_t p1, intptr_t p2) override;

    // Sizes and places the children from the layers of action 0 of the skin:
    // 0 up arrow, 1 down arrow, 2 track, 3 text area, 4 list area. 0 without
    // a skin (ApplySkin comes first).
    virtual int LayoutFromSkin();
    // 0 for a null layer; else the list box goes to the layer's corner.
    virtual int SetPositionFromLayer(SpriteLayer* pLayer);
    // The sprites by index: 0 the list and layout, 12 the disabled list,
    // 1 the track, 2-4 the thumb, 5-7 the up arrow, 8-10 the down arrow
    // (normal, hover, pressed).
    virtual int ApplySkin(SpriteCollection* pSkins);

    void AddItem(const String& text, SpriteAction* pImage);
    // 0 <= i <= count; another index changes nothing.
    void InsertItem(const String& text, int i, SpriteAction* pImage);
    // 0 <= i < count; another index changes nothing. The selection is cleared.
    void RemoveItem(int i);
    void Clear();
    int GetItemCount() const;
    // An empty text for an index outside the items.
    String& GetItemText(int i);
    // -1 for none.
    int& GetSelectedIndex();
    void SetSelectedIndex(int i);
    void SetFonts(int nEnabled, int nDisabled, int nSpare);

    // Not owned.
    Sprite* m_pSkin;
    // Owned through the container.
    ListView* m_pListView;
    ScrollBar* m_pScrollBar;

private:
    // The range from the rows, then the rows and the hover row kept in step.
    void UpdateRange();
    // The rows scrolled to the scroll bar's position.
    void SyncScroll();
    void MeasureImage(SpriteAction* pImage);
};
