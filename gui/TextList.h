#pragma once

#include "engine/core/Color.h"
#include "engine/core/StringArray.h"
#include "gui/Window.h"

class Sprite;

// A scrollable column of text rows with a hovered and a selected row, drawn
// on the framework's list skin. The rows lie inside the list's rectangle
// inset by 3 pixels: row i's band starts at 3 + i * m_nRowHeight + m_vScroll.y.
// The owner fills m_arrRows and reads or sets m_nSelectedRow directly.
class TextList : public Window
{
public:
    TextList();
    ~TextList() override;

    // Hover by a move, selection by a press; a press inside sends
    // EVENT_LIST_SELECT, also below the last row (the selection then stays).
    int Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin) override;
    int RenderContent(Rv2D* pDevice) override;

    // Null skins: the framework's "LIST_001_N" and "LIST_001_D".
    virtual int SetNormalSkin(Sprite* p);
    virtual int SetDisabledSkin(Sprite* p);
    virtual Sprite* GetNormalSkin();
    virtual Sprite* GetDisabledSkin();
    // Moves the rows down by d pixels, never past the top.
    virtual void ScrollUp(int d);
    // Moves the rows up by d pixels, never so far that their bottom rises
    // above the bottom of the inset area.
    virtual void ScrollDown(int d);

    void ResetScroll();
    int GetRowCount() const { return m_arrRows.GetCount(); }

    // Not owned.
    Sprite* m_pNormalSkin;
    Sprite* m_pDisabledSkin;
    // y is 0 or negative: the rows move up by -y. x stays 0.
    Vector2 m_vScroll;
    int m_nHoverRow;
    StringArray m_arrRows;
    int m_nRowHeight;
    int m_nSelectedRow;
    Color m_clrHover;
    Color m_clrSelection;

protected:
    // The row whose band holds the local y, for a band layout starting at
    // fTop; -1 above the first row or for a row height that is not positive.
    // A row at or past the count is returned as it is.
    int RowAt(float fLocalY, float fTop) const;
    // A press or a move at the local y over the rows: a press selects the
    // row under it (none below the last) and sends EVENT_LIST_SELECT, a move
    // hovers it; either takes the action.
    void TakeRowPointer(const PointerEvents& ev, float fLocalY, float fTop, int* bAcceptAction);
};
