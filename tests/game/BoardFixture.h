#pragma once

#include "game/Board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Builds a settled board from rows of text, top row first: '0'-'3' a plain
// egg of that colour, 'a'-'d' a colour egg of colour 0-3, '.' an empty slot.
inline void FillBoard(Board& board, const std::vector<std::string>& rows, int nCellSize = 46)
{
    const int nRows = static_cast<int>(rows.size());
    const int nColumns = static_cast<int>(rows[0].size());
    board.SetCellWidth(nCellSize);
    board.SetCellHeight(nCellSize);
    board.Create(nColumns, nRows);
    for (int y = 0; y < nRows; ++y)
    {
        for (int x = 0; x < nColumns; ++x)
        {
            const char c = rows[y][x];
            if (c == '.')
                continue;
            BoardCell* pCell = new BoardCell;
            if (c >= 'a' && c <= 'd')
            {
                pCell->nColour = c - 'a';
                pCell->nSpecial = SPECIAL_COLOUR;
            }
            else
                pCell->nColour = c - '0';
            pCell->vPos = Vector2(static_cast<float>(x * nCellSize), static_cast<float>(y * nCellSize));
            board.CellAt(x, y) = pCell;
        }
    }
    board.m_bSettled = 1;
    board.LabelGroups();
}

// A full board whose first nCount cells in column-major order are colour 0
// (one group) and the rest colour 1.
inline void FillWithGroup(Board& board, int nColumns, int nRows, int nCount)
{
    std::vector<std::string> rows(nRows, std::string(nColumns, '1'));
    for (int i = 0; i < nCount; ++i)
        rows[i % nRows][i / nRows] = '0';
    FillBoard(board, rows);
}

inline int CountPresent(Board& board)
{
    int n = 0;
    for (int x = 0; x < board.GetColumns(); ++x)
        for (int y = 0; y < board.GetRows(); ++y)
            n += board.CellAt(x, y) && !board.CellAt(x, y)->bRemoved ? 1 : 0;
    return n;
}
