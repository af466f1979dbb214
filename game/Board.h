#pragma once

#include "engine/core/Array.h"
#include "engine/core/InputStream.h"
#include "engine/core/OutputStream.h"
#include "engine/core/String.h"
#include "engine/core/Vector2.h"
#include "game/BoardCell.h"
#include "game/BoardGroup.h"

// The largest board a saved stream may hold: the shop's biggest board.
enum
{
    BOARD_MAX_COLUMNS = 10,
    BOARD_MAX_ROWS = 9,
    BOARD_MAX_CELL_SIZE = 256,
    BOARD_MAX_REMOVAL_RECORDS = 65536
};

// The grid of eggs: groups, selection, hits and scoring, gravity and the
// refill from the repeatable generator, and the saved form of all of it.
// Cell (x, y) is slot y * columns + x; every walk over the cells runs the
// columns in the outer loop and the rows in the inner one.
class Board
{
public:
    Board();
    virtual ~Board();

    // Frees the eggs and resizes the grid (empty until the next Update fills
    // it); the removal records, group list, combo, credits and score stay.
    void Create(int nColumns, int nRows);
    void SetCellWidth(int nWidth);
    void SetCellHeight(int nHeight);
    void SetColourCount(int nCount);

    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }
    int GetCellWidth() const { return m_nCellWidth; }
    int GetCellHeight() const { return m_nCellHeight; }
    int GetCombo() const { return m_nCombo; }

    // Unchecked: callers stay on the board.
    BoardCell*& CellAt(int nX, int nY) { return m_ppCells[nY * m_nColumns + nX]; }
    int& SelectionFlagAt(int nX, int nY) { return m_SelectFlags[nY * m_nColumns + nX]; }
    // 0 outside the board.
    int GroupSizeAt(int nX, int nY) const;
    int GetLastSelection(int* pX, int* pY) const;
    // The stage score; a damaged pair is reset and reads 0.
    int GetScore();
    // Null for an index outside the group list.
    Vector2* GetGroupAnchor(int i);

    // Selects the group at the cell (a colour egg's group covers its whole
    // colour) and returns its egg count.
    int SelectGroup(int nX, int nY);
    // Removes and scores the group at the cell; returns the points shown to the player.
    int Hit(int nX, int nY, String* pText);
    // Gravity, freeing of removed eggs and the refill. Returns 1.
    int Update(float fElapsedTime, int* pLanded);
    int LabelGroups();

    int Save(OutputStream& out) const;
    // 0, with the board left empty and reset, for a stream that is short or
    // holds values outside the game's ranges.
    int Load(InputStream& in);

    // Frees everything, then Reset.
    void Clear();

    // Fields in the saved stream's order, except m_fRemovedLife, which the
    // stream carries after the colour upgrades.
    int m_bSettled;
    float m_fTimeSinceHit;
    int m_nCombo;
    int m_nSpecialCredits[4]; // kinds 1, 2, 3, 4
    float m_fRemovedLife;
    int m_nReserved[4];
    int m_nPendingBonus;
    int m_bTakeColour;
    int m_bComboShot;
    int m_bColourUpgrade[4];
    float m_fGravity;
    int m_nColourCount;
    int m_nPixelWidth;
    int m_nPixelHeight;
    int m_nColumns;
    int m_nRows;
    int m_nCellWidth;
    int m_nCellHeight;
    int m_nSelectX;
    int m_nSelectY;
    int m_nSelectCount;
    unsigned int m_nScore;      // score ^ value mask
    unsigned int m_nScoreCheck; // m_nScore ^ check mask
    int m_nReservedWord;
    BoardCell** m_ppCells;
    Array<int> m_SelectFlags;
    Array<int> m_Labels;
    Array<BoardGroup*> m_GroupList; // ascending by size, one node per size
    Array<Vector2> m_RemovedPos;
    Array<int> m_RemovedColour;
    Array<int> m_RemovedSpecial;
    Array<float> m_RemovedAge;
    int m_nReservedBlock[9];

protected:
    // Field values only; the caller has freed what the board owned.
    void Reset();

private:
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    int IsInside(int nX, int nY) const { return nX >= 0 && nX < m_nColumns && nY >= 0 && nY < m_nRows ? 1 : 0; }
    int GetCellCount() const { return m_nColumns * m_nRows; }
    void SetScore(unsigned int nScore);
    void FreeCells();
    void FreeGroupList();
    void AddRemovalRecord(const BoardCell& cell);
    void AddGroup(int nSize, int nX, int nY);
    int FloodCount(int nX, int nY, int nColour);
    int FloodSelect(int nX, int nY, int nColour);
    int FloodRemove(int nX, int nY, int nColour, int* pCount);
    void AddSpecialBonus(const BoardCell& cell);
    BoardCell* MakeRefillEgg(int nX, int k);
    int LoadFields(InputStream& in);
};
