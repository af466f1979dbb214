/*
 * Turns a board into a flat stream and back. Save writes the values in one fixed order and
 * LoadFields reads them in the same order, so a value added or moved in one has to be added or
 * moved in the other. The grid size comes among the fixed fields because the cells and lists
 * behind it are counted and checked against it. Load runs LoadFields on a cleared board and clears
 * again on failure, which lets LoadFields return 0 at any point and leave half-read data behind.
 */
#include "game/Board.h"

#include "engine/core/Log.h"
#include "engine/core/StreamValues.h"

#include <cmath>

// The saved form of the board: fixed fields, the cells slot by slot, then the
// per-cell lists, the removal records and the group list, each with its count.
int Board::Save(OutputStream& out) const
{
    WriteInt32(out, m_bSettled);
    WriteFloat(out, m_fTimeSinceHit);
    WriteInt32(out, m_nCombo);
    for (int i = 0; i < 4; ++i)
        WriteInt32(out, m_nSpecialCredits[i]);
    for (int i = 0; i < 4; ++i)
        WriteInt32(out, m_nReserved[i]);
    WriteInt32(out, m_nPendingBonus);
    WriteInt32(out, m_bTakeColour);
    WriteInt32(out, m_bComboShot);
    for (int i = 0; i < 4; ++i)
        WriteInt32(out, m_bColourUpgrade[i]);
    WriteFloat(out, m_fRemovedLife);
    WriteFloat(out, m_fGravity);
    WriteInt32(out, m_nColourCount);
    WriteInt32(out, m_nPixelWidth);
    WriteInt32(out, m_nPixelHeight);
    WriteInt32(out, m_nColumns);
    WriteInt32(out, m_nRows);
    WriteInt32(out, m_nCellWidth);
    WriteInt32(out, m_nCellHeight);
    WriteInt32(out, m_nSelectX);
    WriteInt32(out, m_nSelectY);
    WriteInt32(out, m_nSelectCount);
    // The score goes out as the masked pair, just as it is held, so that after loading GetScore
    // can still test one word against the other.
    WriteUInt32(out, m_nScore);
    WriteUInt32(out, m_nScoreCheck);
    WriteInt32(out, m_nReservedWord);
    for (int i = 0; i < 9; ++i)
        WriteInt32(out, m_nReservedBlock[i]);

    const int nCells = GetCellCount();
    // Slots go out in index order, a row at a time: with 10 columns, slot 23 is column 3 of row 2.
    // No position is stored for the slot itself, so LoadFields depends on this order.
    for (int i = 0; i < nCells; ++i)
    {
        const BoardCell* pCell = m_ppCells[i];
        // An empty slot is this single 0 and nothing more; the eight values of an egg follow only
        // a 1. Without the word a reader could not tell where the next slot starts.
        WriteUInt32(out, pCell ? 1u : 0u);
        if (!pCell)
            continue;
        WriteInt32(out, pCell->nColour);
        WriteFloat(out, pCell->vPos.x);
        WriteFloat(out, pCell->vPos.y);
        WriteFloat(out, pCell->fSpeed);
        WriteInt32(out, pCell->bRemoved);
        WriteInt32(out, pCell->bFalling);
        WriteFloat(out, pCell->fTime);
        WriteInt32(out, pCell->nSpecial);
    }

    // The count is written as found, but LoadFields takes this list, and the labels further down,
    // only when it equals the number of cells.
    WriteUInt32(out, static_cast<unsigned int>(m_SelectFlags.GetCount()));
    for (int i = 0; i < m_SelectFlags.GetCount(); ++i)
        WriteInt32(out, m_SelectFlags[i]);
    // The four removal lists describe the same records, entry i of each belonging together. Each
    // still carries its own count, and LoadFields refuses the board if the four differ.
    WriteUInt32(out, static_cast<unsigned int>(m_RemovedPos.GetCount()));
    for (int i = 0; i < m_RemovedPos.GetCount(); ++i)
    {
        WriteFloat(out, m_RemovedPos[i].x);
        WriteFloat(out, m_RemovedPos[i].y);
    }
    WriteUInt32(out, static_cast<unsigned int>(m_RemovedColour.GetCount()));
    for (int i = 0; i < m_RemovedColour.GetCount(); ++i)
        WriteInt32(out, m_RemovedColour[i]);
    WriteUInt32(out, static_cast<unsigned int>(m_RemovedSpecial.GetCount()));
    for (int i = 0; i < m_RemovedSpecial.GetCount(); ++i)
        WriteInt32(out, m_RemovedSpecial[i]);
    WriteUInt32(out, static_cast<unsigned int>(m_RemovedAge.GetCount()));
    for (int i = 0; i < m_RemovedAge.GetCount(); ++i)
        WriteFloat(out, m_RemovedAge[i]);
    WriteUInt32(out, static_cast<unsigned int>(m_Labels.GetCount()));
    for (int i = 0; i < m_Labels.GetCount(); ++i)
        WriteInt32(out, m_Labels[i]);
    WriteUInt32(out, static_cast<unsigned int>(m_GroupList.GetCount()));
    for (int i = 0; i < m_GroupList.GetCount(); ++i)
    {
        // The nodes are held by pointer, so their contents are written out; LoadFields makes new
        // nodes from them.
        WriteInt32(out, m_GroupList[i]->nSize);
        WriteFloat(out, m_GroupList[i]->vAnchor.x);
        WriteFloat(out, m_GroupList[i]->vAnchor.y);
    }
    return 1;
}

namespace
{
// Saved values are checked against the game's own ranges before any of them is used.
int ReadRangedInt(InputStream& in, int* pValue, int nMin, int nMax)
{
    // The value is stored before it is tested, so on 0 the target may already hold a number out of
    // range. Callers must then give up the whole load rather than go on with the field. Both
    // limits are allowed values.
    return ReadInt32(in, *pValue) && *pValue >= nMin && *pValue <= nMax ? 1 : 0;
}

int ReadFiniteFloat(InputStream& in, float* pValue)
{
    // The finite test matters for the comparisons made afterwards: a NaN compares false with
    // everything, so a check such as "fAge < 0.0f || fAge > life" would let it through.
    return ReadFloat(in, *pValue) && std::isfinite(*pValue) ? 1 : 0;
}

// Positions far outside the screen, and speeds or a gravity that would carry
// an egg there, only come from a damaged stream.
const float MAX_POSITION = 100000.0f;
const float MAX_SPEED = 100000.0f;
// This is the upper limit only; LoadFields also demands a gravity above 0, while speeds may have
// either sign.
const float MAX_GRAVITY = 100000.0f;
// Large enough for any game; small enough that sums of them never overflow.
const int MAX_COUNTER = 1000000;

int ReadPosition(InputStream& in, Vector2* pPos)
{
    // The limit holds on both sides of zero, so an egg waiting above the board at a negative y is
    // accepted.
    return ReadFiniteFloat(in, &pPos->x) && ReadFiniteFloat(in, &pPos->y) && std::fabs(pPos->x) <= MAX_POSITION &&
                   std::fabs(pPos->y) <= MAX_POSITION
               ? 1
               : 0;
}

int ReadSpeed(InputStream& in, float* pSpeed)
{
    return ReadFiniteFloat(in, pSpeed) && std::fabs(*pSpeed) <= MAX_SPEED ? 1 : 0;
}

int ReadCount(InputStream& in, int* pCount, int nMax)
{
    unsigned int nCount;
    // The comparison is made unsigned, before the cast. A stored 0xFFFFFFFF is therefore refused
    // as too large instead of turning into -1 and slipping under the limit.
    if (!ReadUInt32(in, nCount) || nCount > static_cast<unsigned int>(nMax))
        return 0;
    *pCount = static_cast<int>(nCount);
    return 1;
}
}

int Board::LoadFields(InputStream& in)
{
    // From here on bOk and the && chains stop the reading at the first bad value, so later fields
    // keep what Clear gave them.
    int bOk = ReadInt32(in, m_bSettled) && ReadFiniteFloat(in, &m_fTimeSinceHit) &&
              ReadRangedInt(in, &m_nCombo, 0, MAX_COUNTER);
    for (int i = 0; bOk && i < 4; ++i)
        bOk = ReadRangedInt(in, &m_nSpecialCredits[i], 0, MAX_COUNTER);
    for (int i = 0; bOk && i < 4; ++i)
        bOk = ReadInt32(in, m_nReserved[i]);
    bOk = bOk && ReadRangedInt(in, &m_nPendingBonus, 0, MAX_COUNTER) && ReadInt32(in, m_bTakeColour) &&
          ReadInt32(in, m_bComboShot);
    for (int i = 0; bOk && i < 4; ++i)
        bOk = ReadInt32(in, m_bColourUpgrade[i]);
    // The order inside this chain counts. The removal life must be known before the ages are
    // checked against it, and columns and rows before the select count, whose limit is their
    // product. The pixel sizes have to match the grid: 10 columns of 64 pixels need a stored width
    // of 640, and 639 fails. With at most 10 columns of 256 pixels the products cannot overflow.
    bOk = bOk && ReadFiniteFloat(in, &m_fRemovedLife) && m_fRemovedLife > 0.0f &&
          ReadFiniteFloat(in, &m_fGravity) && m_fGravity > 0.0f &&
          m_fGravity <= MAX_GRAVITY && ReadInt32(in, m_nColourCount) &&
          ReadInt32(in, m_nPixelWidth) && ReadInt32(in, m_nPixelHeight) &&
          ReadRangedInt(in, &m_nColumns, 1, BOARD_MAX_COLUMNS) && ReadRangedInt(in, &m_nRows, 1, BOARD_MAX_ROWS) &&
          ReadRangedInt(in, &m_nCellWidth, 1, BOARD_MAX_CELL_SIZE) &&
          ReadRangedInt(in, &m_nCellHeight, 1, BOARD_MAX_CELL_SIZE) &&
          m_nPixelWidth == m_nColumns * m_nCellWidth && m_nPixelHeight == m_nRows * m_nCellHeight &&
          ReadInt32(in, m_nSelectX) && ReadInt32(in, m_nSelectY) &&
          ReadRangedInt(in, &m_nSelectCount, 0, m_nColumns * m_nRows) && ReadUInt32(in, m_nScore) &&
          ReadUInt32(in, m_nScoreCheck) && ReadInt32(in, m_nReservedWord);
    for (int i = 0; bOk && i < 9; ++i)
        bOk = ReadInt32(in, m_nReservedBlock[i]);
    if (!bOk)
        return 0;

    // A damaged score is no reason to drop the stage: it restarts from 0.
    GetScore();

    const int nCells = GetCellCount();
    m_ppCells = new BoardCell*[nCells];
    // All slots are set to null before the first egg is read. If the stream breaks off at slot 5,
    // the slots behind it then hold null and not stray pointers when Load clears the board.
    for (int i = 0; i < nCells; ++i)
        m_ppCells[i] = nullptr;
    for (int i = 0; i < nCells; ++i)
    {
        unsigned int nPresent;
        if (!ReadUInt32(in, nPresent))
            return 0;
        // Any word other than 0 counts as an egg, although Save writes only 1.
        if (!nPresent)
            continue;
        BoardCell* pCell = new BoardCell;
        // The egg goes into its slot before its values are read, so the board already owns it if
        // one of them fails and the function returns.
        m_ppCells[i] = pCell;
        if (!ReadRangedInt(in, &pCell->nColour, 0, 3) || !ReadPosition(in, &pCell->vPos) ||
            !ReadSpeed(in, &pCell->fSpeed) || !ReadInt32(in, pCell->bRemoved) ||
            !ReadInt32(in, pCell->bFalling) || !ReadFiniteFloat(in, &pCell->fTime) ||
            !ReadRangedInt(in, &pCell->nSpecial, SPECIAL_NONE, SPECIAL_COLOUR))
            return 0;
    }

    // The per-cell lists must cover the grid exactly; the removal lists run in
    // parallel, so their counts must agree. Entries are appended one by one, so
    // nothing is allocated for data that the stream does not hold.
    int nCount;
    // ReadCount only sets the upper limit, so the second test is what refuses a short list: on a
    // 10 by 9 board 89 flags fail just as 91 do.
    if (!ReadCount(in, &nCount, nCells) || nCount != nCells)
        return 0;
    for (int i = 0; i < nCount; ++i)
    {
        int bFlag;
        if (!ReadInt32(in, bFlag))
            return 0;
        m_SelectFlags.PushBack(bFlag);
    }

    int nRemoved;
    // The first of the four counts sets the number for the other three. Zero is valid and leaves
    // all four lists empty.
    if (!ReadCount(in, &nRemoved, BOARD_MAX_REMOVAL_RECORDS))
        return 0;
    for (int i = 0; i < nRemoved; ++i)
    {
        Vector2 vPos;
        if (!ReadPosition(in, &vPos))
            return 0;
        m_RemovedPos.PushBack(vPos);
    }
    if (!ReadCount(in, &nCount, BOARD_MAX_REMOVAL_RECORDS) || nCount != nRemoved)
        return 0;
    for (int i = 0; i < nCount; ++i)
    {
        int nColour;
        if (!ReadRangedInt(in, &nColour, 0, 3))
            return 0;
        m_RemovedColour.PushBack(nColour);
    }
    if (!ReadCount(in, &nCount, BOARD_MAX_REMOVAL_RECORDS) || nCount != nRemoved)
        return 0;
    for (int i = 0; i < nCount; ++i)
    {
        int nSpecial;
        if (!ReadRangedInt(in, &nSpecial, SPECIAL_NONE, SPECIAL_COLOUR))
            return 0;
        m_RemovedSpecial.PushBack(nSpecial);
    }
    if (!ReadCount(in, &nCount, BOARD_MAX_REMOVAL_RECORDS) || nCount != nRemoved)
        return 0;
    // The ages come last of the four, and their upper limit is the removal life read with the
    // fixed fields, not a constant.
    for (int i = 0; i < nCount; ++i)
    {
        // A record lives from 0 until its age passes the life.
        float fAge;
        if (!ReadFiniteFloat(in, &fAge) || fAge < 0.0f || fAge > m_fRemovedLife)
            return 0;
        m_RemovedAge.PushBack(fAge);
    }

    if (!ReadCount(in, &nCount, nCells) || nCount != nCells)
        return 0;
    for (int i = 0; i < nCount; ++i)
    {
        int nLabel;
        // Both ends are allowed: on a 10 by 9 board labels 0 to 90 pass and 91 fails.
        if (!ReadRangedInt(in, &nLabel, 0, nCells))
            return 0;
        m_Labels.PushBack(nLabel);
    }

    // At most one node per group size.
    if (!ReadCount(in, &nCount, nCells))
        return 0;
    for (int i = 0; i < nCount; ++i)
    {
        int nSize;
        Vector2 vAnchor;
        if (!ReadRangedInt(in, &nSize, 1, nCells) || !ReadFiniteFloat(in, &vAnchor.x) ||
            !ReadFiniteFloat(in, &vAnchor.y))
            return 0;
        // The anchor names a cell of the board.
        if (!(vAnchor.x >= 0.0f && vAnchor.x < static_cast<float>(m_nColumns) && vAnchor.y >= 0.0f &&
              vAnchor.y < static_cast<float>(m_nRows)))
            return 0;
        // The ascending order is rebuilt here and not taken on trust from the stream. With sizes
        // 2, 5 and 9 in the list, a 7 steps past 2 and 5 and goes in at index 2; a size above all
        // others goes to the end.
        int nAt = 0;
        while (nAt < m_GroupList.GetCount() && m_GroupList[nAt]->nSize <= nSize)
            ++nAt;
        m_GroupList.InsertAt(nAt, new BoardGroup(nSize, vAnchor));
    }
    return 1;
}

int Board::Load(InputStream& in)
{
    // LoadFields appends to the lists and overwrites the cell pointer without freeing the old
    // array, so it needs an empty board to start from.
    Clear();
    if (!LoadFields(in))
    {
        // A failed load also loses the board that was there before the call; the caller gets an
        // empty one, never a mix of both.
        Clear();
        LogF("Error : saved board is damaged or cut short");
        return 0;
    }
    return 1;
}
