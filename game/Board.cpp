/*
 * Runs a grid of coloured eggs on which a hit marks a connected group of one colour and scores it,
 * and the next update frees the marked eggs, drops those above and refills the columns from the
 * top. Cells, selection flags and labels share the slot index y * m_nColumns + x. Hit and Update
 * both finish with LabelGroups, so group sizes and anchors are fresh for whoever reads them next.
 * The two also share m_bSettled and m_nCombo: Hit clears the first and may raise the second, and
 * an update that finds nothing removed or in flight ends the combo. Create leaves the slots empty;
 * the first Update fills them.
 */
#include "game/Board.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/ProtectionKeys.h"
#include "engine/core/StreamValues.h"

#include <cmath>

namespace
{
// An egg that moves into a lower slot or enters from above first hops up a little.
const float HOP_SPEED = -150.0f;
const int RESERVED_BLOCK_AT_RESET[9] = {1, 5, 1, 5, 1, 5, 1, 6, 0};
}

Board::Board() : m_ppCells(nullptr)
{
    // Reset zeroes the cell size, so the 48 by 48 pixels are set after it and before Create, which
    // works out the board's pixel size from them.
    Reset();
    m_nCellWidth = 48;
    m_nCellHeight = 48;
    Create(10, 9);
}

Board::~Board() { Clear(); }

void Board::Reset()
{
    m_bSettled = 0;
    m_fTimeSinceHit = 0.0f;
    m_nCombo = 0;
    for (int i = 0; i < 4; ++i)
    {
        m_nSpecialCredits[i] = 0;
        m_nReserved[i] = 0;
        m_bColourUpgrade[i] = 0;
    }
    m_fRemovedLife = 2.0f;
    m_nPendingBonus = 0;
    m_bTakeColour = 0;
    m_bComboShot = 0;
    m_fGravity = 600.0f;
    m_nColourCount = 4;
    m_nPixelWidth = 0;
    m_nPixelHeight = 0;
    m_nColumns = 0;
    m_nRows = 0;
    m_nCellWidth = 0;
    m_nCellHeight = 0;
    m_nSelectX = 3;
    m_nSelectY = 3;
    m_nSelectCount = 0;
    SetScore(0);
    m_nReservedWord = 0;
    // The pointer is dropped without freeing anything, so the cells must already be gone when
    // Reset runs on a board in use.
    m_ppCells = nullptr;
    for (int i = 0; i < 9; ++i)
        m_nReservedBlock[i] = RESERVED_BLOCK_AT_RESET[i];
}

// Loops over the current cell count, so it must run before the column and row counts change. The
// flags and labels go too, because Create appends one entry per cell and relies on both lists
// being empty.
void Board::FreeCells()
{
    if (m_ppCells)
    {
        for (int i = 0; i < GetCellCount(); ++i)
            delete m_ppCells[i];
        delete[] m_ppCells;
        m_ppCells = nullptr;
    }
    m_SelectFlags.Clear();
    m_Labels.Clear();
}

void Board::FreeGroupList()
{
    for (int i = 0; i < m_GroupList.GetCount(); ++i)
        delete m_GroupList[i];
    m_GroupList.Clear();
}

void Board::Clear()
{
    FreeGroupList();
    m_RemovedPos.Clear();
    m_RemovedColour.Clear();
    m_RemovedSpecial.Clear();
    m_RemovedAge.Clear();
    // The cells go before Reset, which would otherwise lose the pointer and the dimensions needed
    // to free them. Afterwards the cell size is 0 as well, so it has to be set again along with a
    // new Create.
    FreeCells();
    Reset();
}

void Board::Create(int nColumns, int nRows)
{
    if (m_ppCells)
    {
        FreeCells();
        m_nSelectCount = 0;
    }
    // Negative sizes become 0. A board without cells still gets an array of one slot below, so
    // m_ppCells is not null after Create.
    m_nColumns = nColumns > 0 ? nColumns : 0;
    m_nRows = nRows > 0 ? nRows : 0;
    m_nPixelWidth = m_nColumns * m_nCellWidth;
    m_nPixelHeight = m_nRows * m_nCellHeight;
    const int nCells = GetCellCount();
    m_ppCells = new BoardCell*[nCells > 0 ? nCells : 1];
    for (int i = 0; i < nCells; ++i)
    {
        m_ppCells[i] = nullptr;
        m_SelectFlags.PushBack(0);
        m_Labels.PushBack(0);
    }
}

// MakeRefillEgg fixes an egg's pixel x from the width at that moment; Update does not move eggs
// sideways.
void Board::SetCellWidth(int nWidth)
{
    m_nCellWidth = nWidth;
    m_nPixelWidth = m_nColumns * m_nCellWidth;
}

void Board::SetCellHeight(int nHeight)
{
    // Eggs keep their pixel y while the row targets change with the height, so the next Update
    // drops eggs that are now above their row and snaps those that are now below it.
    m_nCellHeight = nHeight;
    m_nPixelHeight = m_nRows * m_nCellHeight;
}

void Board::SetColourCount(int nCount) { m_nColourCount = nCount; }

// The group size as of the last LabelGroups: 1 for a lone egg, 0 outside the board and for a slot
// that is empty or whose egg was not idle.
int Board::GroupSizeAt(int nX, int nY) const
{
    if (!IsInside(nX, nY))
        return 0;
    return m_Labels[nY * m_nColumns + nX];
}

int Board::GetLastSelection(int* pX, int* pY) const
{
    if (pX)
        *pX = m_nSelectX;
    if (pY)
        *pY = m_nSelectY;
    return m_nSelectCount;
}

void Board::SetScore(unsigned int nScore)
{
    // The score is held only in masked form, with a second word derived from the masked one. Both
    // must be written together, so score changes go through here.
    m_nScore = nScore ^ SCORE_VALUE_MASK;
    m_nScoreCheck = m_nScore ^ SCORE_CHECK_MASK;
}

int Board::GetScore()
{
    const unsigned int nValue = m_nScore ^ SCORE_VALUE_MASK;
    // An intact pair passes only while SCORE_READ_MASK equals SCORE_VALUE_MASK ^ SCORE_CHECK_MASK,
    // so the three masks must change together. A pair that disagrees sets the score back to 0,
    // which is why this getter is not const.
    if (nValue != (m_nScoreCheck ^ SCORE_READ_MASK))
    {
        SetScore(0);
        return 0;
    }
    return static_cast<int>(nValue);
}

// Index 0 is the smallest group size. The pointer lasts only until the next LabelGroups, which
// deletes the entries, so it must not be kept across a Hit or an Update.
Vector2* Board::GetGroupAnchor(int i)
{
    if (i < 0 || i >= m_GroupList.GetCount())
        return nullptr;
    return &m_GroupList[i]->vAnchor;
}

// ---------------------------------------------------------------------------
// Groups

int Board::FloodCount(int nX, int nY, int nColour)
{
    if (!IsInside(nX, nY))
        return 0;
    const int nSlot = nY * m_nColumns + nX;
    const BoardCell* pCell = m_ppCells[nSlot];
    if (!pCell || !pCell->IsIdle() || m_Labels[nSlot] == -1 || pCell->nColour != nColour)
        return 0;
    // The mark -1 means "counted in this flood". It keeps the recursion from coming back to a
    // slot, and LabelGroups then finds the group by it.
    m_Labels[nSlot] = -1;
    return 1 + FloodCount(nX - 1, nY, nColour) + FloodCount(nX + 1, nY, nColour) + FloodCount(nX, nY - 1, nColour) +
           FloodCount(nX, nY + 1, nColour);
}

// Keeps the list in ascending order of size with one entry per size, so groups of 2, 5, 2 and 3
// give the entries 2, 3, 5. Group-mode angels rely on this when they take the first entry as the
// smallest.
void Board::AddGroup(int nSize, int nX, int nY)
{
    const Vector2 vAnchor(static_cast<float>(nX), static_cast<float>(nY));
    int i = 0;
    while (i < m_GroupList.GetCount() && m_GroupList[i]->nSize < nSize)
        ++i;
    if (i < m_GroupList.GetCount() && m_GroupList[i]->nSize == nSize)
    {
        // The first group of a size stays its example, except for sizes that
        // are multiples of 4, where the last one found wins.
        if (nSize % 4 == 0)
            m_GroupList[i]->vAnchor = vAnchor;
        return;
    }
    m_GroupList.InsertAt(i, new BoardGroup(nSize, vAnchor));
}

int Board::LabelGroups()
{
    FreeGroupList();
    const int nCells = GetCellCount();
    for (int i = 0; i < nCells; ++i)
        m_Labels[i] = 0;

    for (int x = 0; x < m_nColumns; ++x)
    {
        for (int y = 0; y < m_nRows; ++y)
        {
            const int nSlot = y * m_nColumns + x;
            if (m_Labels[nSlot] != 0 || !m_ppCells[nSlot])
                continue;
            // The size is known only once the flood is over, so it marks with -1 first and the
            // loops below turn the marks into n. Earlier groups already carry their size, so the
            // -1 slots left are those of this group alone.
            const int n = FloodCount(x, y, m_ppCells[nSlot]->nColour);
            if (n <= 0)
                continue;
            int nSeen = 0;
            for (int ax = 0; ax < m_nColumns; ++ax)
            {
                for (int ay = 0; ay < m_nRows; ++ay)
                {
                    int& nLabel = m_Labels[ay * m_nColumns + ax];
                    if (nLabel != -1)
                        continue;
                    nLabel = n;
                    // The anchor is the group's middle cell, counted column by column from the
                    // left and downward in each. With n = 5 it is the third cell (nSeen = 2), with
                    // n = 1 the only one. It is a cell of the group even when the group is bent.
                    if (nSeen == n / 2)
                        AddGroup(n, ax, ay);
                    ++nSeen;
                }
            }
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Selection

int Board::FloodSelect(int nX, int nY, int nColour)
{
    // Works like FloodCount but marks m_SelectFlags. Because of the colour egg the selected count
    // can exceed the label of the same cell, which counts connected eggs only.
    if (!IsInside(nX, nY))
        return 0;
    const int nSlot = nY * m_nColumns + nX;
    const BoardCell* pCell = m_ppCells[nSlot];
    if (!pCell || !pCell->IsIdle() || m_SelectFlags[nSlot] || pCell->nColour != nColour)
        return 0;
    m_SelectFlags[nSlot] = 1;
    int nCount = 1;
    if (pCell->nSpecial == SPECIAL_COLOUR)
    {
        // A colour egg's group is every idle egg of its colour.
        for (int x = 0; x < m_nColumns; ++x)
        {
            for (int y = 0; y < m_nRows; ++y)
            {
                const int nOther = y * m_nColumns + x;
                const BoardCell* pOther = m_ppCells[nOther];
                if (pOther && pOther->IsIdle() && !m_SelectFlags[nOther] && pOther->nColour == nColour)
                {
                    m_SelectFlags[nOther] = 1;
                    ++nCount;
                }
            }
        }
        // No further recursion is needed: the whole colour is flagged by now. A flood that reached
        // this egg from a plain neighbour finds only flagged slots afterwards, so no egg is
        // counted twice.
        return nCount;
    }
    return nCount + FloodSelect(nX - 1, nY, nColour) + FloodSelect(nX + 1, nY, nColour) +
           FloodSelect(nX, nY - 1, nColour) + FloodSelect(nX, nY + 1, nColour);
}

int Board::SelectGroup(int nX, int nY)
{
    if (!IsInside(nX, nY))
        return 0;
    // The place is remembered before the cell is looked at, so Update can select there again once
    // an egg has arrived. On an empty cell the old flags and count stay, and Update therefore
    // clears them itself before calling.
    m_nSelectX = nX;
    m_nSelectY = nY;
    const BoardCell* pCell = CellAt(nX, nY);
    if (!pCell)
        return 0;
    const int nCells = GetCellCount();
    for (int i = 0; i < nCells; ++i)
        m_SelectFlags[i] = 0;
    m_nSelectCount = FloodSelect(nX, nY, pCell->nColour);
    return m_nSelectCount;
}

// ---------------------------------------------------------------------------
// Hit

void Board::AddRemovalRecord(const BoardCell& cell)
{
    // The four lists are parallel, one index for each removed egg, so entries must be added and
    // removed in all of them together.
    m_RemovedPos.PushBack(cell.vPos);
    m_RemovedColour.PushBack(cell.nColour);
    m_RemovedSpecial.PushBack(cell.nSpecial);
    m_RemovedAge.PushBack(0.0f);
}

void Board::AddSpecialBonus(const BoardCell& cell)
{
    switch (cell.nSpecial)
    {
    case SPECIAL_PLUS_1:
        m_nPendingBonus += 1;
        break;
    case SPECIAL_PLUS_5:
        m_nPendingBonus += 5;
        break;
    case SPECIAL_PLUS_10:
        m_nPendingBonus += 10;
        break;
    case SPECIAL_COLOUR:
        m_nPendingBonus += 10;
        // Only a request: Hit carries it out after the flood, when the connected eggs are already
        // marked and counted.
        m_bTakeColour = 1;
        break;
    default:
        break;
    }
}

int Board::FloodRemove(int nX, int nY, int nColour, int* pCount)
{
    if (!IsInside(nX, nY))
        return 0;
    const int nSlot = nY * m_nColumns + nX;
    BoardCell* pCell = m_ppCells[nSlot];
    if (!pCell || !pCell->IsIdle() || pCell->bRemoved || pCell->nColour != nColour)
        return 0;
    pCell->bRemoved = 1;
    ++*pCount;
    // Must come before the delete below, since it reads the egg's special kind.
    AddSpecialBonus(*pCell);
    if (*pCount == 1)
    {
        // The clicked egg leaves at once; the rest are freed by the next update.
        AddRemovalRecord(*pCell);
        delete pCell;
        m_ppCells[nSlot] = nullptr;
    }
    // The flood ends because a visited slot is either empty or marked bRemoved, and both are
    // refused above.
    FloodRemove(nX - 1, nY, nColour, pCount);
    FloodRemove(nX + 1, nY, nColour, pCount);
    FloodRemove(nX, nY - 1, nColour, pCount);
    FloodRemove(nX, nY + 1, nColour, pCount);
    return 1;
}

int Board::Hit(int nX, int nY, String* pText)
{
    if (pText)
        pText->Empty();
    if (!IsInside(nX, nY))
        return 0;
    const BoardCell* pClicked = CellAt(nX, nY);
    // A refused hit returns 0 and changes neither board nor combo; only the text has been emptied.
    // There is no minimum group size here, which is what lets lone-egg angels remove single eggs.
    if (!pClicked || !pClicked->IsIdle())
        return 0;
    // Copied now because FloodRemove deletes the clicked egg, after which pClicked must not be
    // used.
    const int nColour = pClicked->nColour;

    // m_bSettled still tells how the last update ended, so a hit made while eggs were moving
    // extends the combo. It has to be read before the next line clears it.
    if (!m_bSettled && m_bComboShot)
        ++m_nCombo;
    m_bSettled = 0;

    int nCount = 0;
    FloodRemove(nX, nY, nColour, &nCount);

    if (m_bTakeColour)
    {
        // Falling eggs of the colour go too.
        for (int x = 0; x < m_nColumns; ++x)
        {
            for (int y = 0; y < m_nRows; ++y)
            {
                BoardCell* pCell = CellAt(x, y);
                if (pCell && !pCell->bRemoved && pCell->nColour == nColour)
                {
                    pCell->bRemoved = 1;
                    ++nCount;
                    AddSpecialBonus(*pCell);
                }
            }
        }
        // Cleared after the loops, because a second colour egg taken in them sets the flag again.
        m_bTakeColour = 0;
    }

    m_fTimeSinceHit = 0.0f;

    // The guard keeps small hits from subtracting credits, as (5 - 30) / 10 would give -2. A hit
    // of 47 eggs adds 1, 2, 4 and 9 credits, from kind 3 down to kind 0.
    if (nCount >= 40)
        m_nSpecialCredits[3] += (nCount - 30) / 10;
    m_nSpecialCredits[2] += nCount / 20;
    m_nSpecialCredits[1] += nCount / 10;
    m_nSpecialCredits[0] += nCount / 5;
    if (m_nCombo > 0)
    {
        // The steps divide one another, so a combo of 20 earns a credit in each of the three lower
        // kinds and a combo of 40 in all four.
        if (m_nCombo % 40 == 0)
            ++m_nSpecialCredits[3];
        if (m_nCombo % 20 == 0)
            ++m_nSpecialCredits[2];
        if (m_nCombo % 10 == 0)
            ++m_nSpecialCredits[1];
        if (m_nCombo % 5 == 0)
            ++m_nSpecialCredits[0];
    }

    // n (with the special bonuses) is squared; count (without them) drives
    // the upgrade factor and the share of the board.
    const long long n = static_cast<long long>(nCount) + m_nPendingBonus;
    m_nPendingBonus = 0;

    // Five eggs, one of them a plus 10, give n = 15 and a base of 225, while nCount stays 5 for
    // the factor and the board share.
    long long nBase = n * n;
    if (nColour >= 0 && nColour < 4 && m_bColourUpgrade[nColour])
    {
        int nUpgraded = 0;
        for (int i = 0; i < 4; ++i)
        {
            if (m_bColourUpgrade[i])
                ++nUpgraded;
        }
        // The colour hit is itself upgraded, so nUpgraded is 1 to 4 and the divisor 4 to 1, not 0.
        // With two upgrades, 12 eggs and no bonus the factor is 12 / 3 = 4 and the base 144 * 4 /
        // 3 = 192.
        long long nFactor = nCount / (5 - nUpgraded);
        if (nFactor < 1)
            nFactor = 1;
        nBase *= nFactor;
        if (nCount > 3)
            nBase /= 3;
    }

    const int nCells = GetCellCount();
    long long k = 1;
    // On the 10 by 9 board all 90 eggs multiply the gain by 7, 81 to 89 eggs by 3 and 72 to 80 by
    // 2.
    if (nCount == nCells)
        k = 7;
    else
    {
        const double r = static_cast<double>(nCount) / static_cast<double>(nCells);
        if (r >= 0.9)
            k = 3;
        else if (r >= 0.8)
            k = 2;
    }

    // The score wraps at 32 bits.
    const long long nGain = (nBase + m_nCombo * n / 3) * k;
    SetScore(static_cast<unsigned int>(static_cast<unsigned long long>(GetScore()) + static_cast<unsigned long long>(nGain)));

    LabelGroups();
    // Not the amount added to the score: the combo part is not divided by 3 and k is left out. Six
    // plain eggs at combo 4 add 36 + 8 = 44 but return 24 + 36 = 60.
    return static_cast<int>(m_nCombo * n + nBase);
}

// ---------------------------------------------------------------------------
// Update

BoardCell* Board::MakeRefillEgg(int nX, int k)
{
    BoardCell* pCell = new BoardCell;
    pCell->fSpeed = HOP_SPEED;
    pCell->bFalling = 1;
    // RandomInt includes its argument, so this gives colours 0 to 3. By the same rule the draws
    // below succeed 1 time in 40, 20, 10 and 5, and a credit is spent only on success.
    pCell->nColour = RandomInt(3);
    pCell->vPos.x = static_cast<float>(nX * m_nCellWidth);
    // Screen y grows downward, so this is above the board. Update passes k = 2 for a column's
    // first new egg, which starts at -192 with 48-pixel cells; the next starts at -288.
    pCell->vPos.y = static_cast<float>(-2.0 * (k * m_nCellHeight));
    pCell->fTime = 0.0f;
    pCell->nSpecial = SPECIAL_NONE;

    // Rarest kind first; a draw is made only while its credits last and no
    // kind was chosen yet. Replays depend on this order of draws.
    if (m_nSpecialCredits[3] > 0 && RandomInt(39) == 0)
    {
        --m_nSpecialCredits[3];
        pCell->nSpecial = SPECIAL_COLOUR;
    }
    if (pCell->nSpecial == SPECIAL_NONE && m_nSpecialCredits[2] > 0 && RandomInt(19) == 0)
    {
        --m_nSpecialCredits[2];
        pCell->nSpecial = SPECIAL_PLUS_10;
    }
    if (pCell->nSpecial == SPECIAL_NONE && m_nSpecialCredits[1] > 0 && RandomInt(9) == 0)
    {
        --m_nSpecialCredits[1];
        pCell->nSpecial = SPECIAL_PLUS_5;
    }
    if (pCell->nSpecial == SPECIAL_NONE && m_nSpecialCredits[0] > 0 && RandomInt(4) == 0)
    {
        --m_nSpecialCredits[0];
        pCell->nSpecial = SPECIAL_PLUS_1;
    }
    return pCell;
}

int Board::Update(float fElapsedTime, int* pLanded)
{
    const float dt = fElapsedTime;
    const int bWasSettled = m_bSettled;
    m_bSettled = 1;
    m_fTimeSinceHit += dt;
    if (pLanded)
        *pLanded = 0;

    // Runs backward so that removing an entry does not make the loop skip the one that moves into
    // its place.
    for (int i = m_RemovedAge.GetCount() - 1; i >= 0; --i)
    {
        m_RemovedAge[i] += dt;
        if (m_RemovedAge[i] > m_fRemovedLife)
        {
            m_RemovedPos.RemoveAt(i);
            m_RemovedColour.RemoveAt(i);
            m_RemovedSpecial.RemoveAt(i);
            m_RemovedAge.RemoveAt(i);
        }
    }

    for (int x = 0; x < m_nColumns; ++x)
    {
        for (int y = 0; y < m_nRows; ++y)
        {
            BoardCell*& pCell = CellAt(x, y);
            if (!pCell)
                continue;
            if (pCell->bRemoved)
            {
                // A frame that frees marked eggs counts as unsettled even if nothing is in flight,
                // because the holes start new falls further down. This keeps the combo alive.
                m_bSettled = 0;
                AddRemovalRecord(*pCell);
                delete pCell;
                pCell = nullptr;
                continue;
            }
            const float fTarget = static_cast<float>(y * m_nCellHeight);
            // The exact comparison works because landing stores fTarget itself. Resting eggs are
            // skipped here and do not count as landing again.
            if (pCell->vPos.y == fTarget)
                continue;
            pCell->fTime += dt;
            // The position uses the speed from before this step, so the speed is raised
            // afterwards. At gravity 600 a hop of -150 rises for 0.25 s and peaks 18.75 pixels up.
            pCell->vPos.y += dt * m_fGravity * dt * 0.5f + dt * pCell->fSpeed;
            pCell->fSpeed += dt * m_fGravity;
            if (fTarget <= pCell->vPos.y)
            {
                pCell->fSpeed = 0.0f;
                pCell->bFalling = 0;
                pCell->vPos.y = fTarget;
                if (pLanded)
                    *pLanded = 1;
            }
            else
                m_bSettled = 0;
        }
    }

    if (m_bSettled)
        m_nCombo = 0;

    // Columns with a hole, noted before any egg moves.
    Array<int> holeColumns;
    for (int x = 0; x < m_nColumns; ++x)
    {
        for (int y = 0; y < m_nRows; ++y)
        {
            if (!CellAt(x, y))
            {
                holeColumns.PushBack(x);
                break;
            }
        }
    }

    for (int i = 0; i < holeColumns.GetCount(); ++i)
    {
        const int x = holeColumns[i];
        // Goes from the bottom up and pulls down the nearest egg above each hole, so the eggs keep
        // their order and the remaining holes end up together at the top. Row 0 has nothing above
        // it.
        for (int r = m_nRows - 1; r >= 1; --r)
        {
            if (CellAt(x, r))
                continue;
            for (int s = r - 1; s >= 0; --s)
            {
                BoardCell*& pAbove = CellAt(x, s);
                if (pAbove)
                {
                    // It keeps its place on screen and falls from there.
                    pAbove->fSpeed = HOP_SPEED;
                    CellAt(x, r) = pAbove;
                    pAbove = nullptr;
                    break;
                }
            }
        }
    }

    // Columns go left to right and holes bottom to top. The order fixes which egg gets which
    // random draw, and it ensures the slot below is filled before the spacing check reads it.
    for (int i = 0; i < holeColumns.GetCount(); ++i)
    {
        const int x = holeColumns[i];
        int k = 1;
        for (int r = m_nRows - 1; r >= 0; --r)
        {
            if (CellAt(x, r))
                continue;
            ++k;
            BoardCell* pNew = MakeRefillEgg(x, k);
            // A new egg starts at least one and a half cells above the egg below it.
            if (r != m_nRows - 1)
            {
                const BoardCell* pBelow = CellAt(x, r + 1);
                if (pBelow)
                {
                    // With 48-pixel cells the gap is 72. Above an egg still at -250 a first new
                    // egg moves from -192 up to -322.
                    const float fHighest = pBelow->vPos.y - static_cast<float>((3 * m_nCellHeight) / 2);
                    if (fHighest < pNew->vPos.y)
                        pNew->vPos.y = fHighest;
                }
            }
            pNew->bRemoved = 0;
            CellAt(x, r) = pNew;
        }
    }

    // Falling and landing eggs can change the group under the remembered cell, so it is selected
    // anew. The old settled flag is tested too, so that the frame in which the last egg lands
    // still refreshes it.
    if (!bWasSettled || !m_bSettled)
    {
        const int nCells = GetCellCount();
        for (int i = 0; i < nCells; ++i)
            m_SelectFlags[i] = 0;
        m_nSelectCount = 0;
        SelectGroup(m_nSelectX, m_nSelectY);
    }

    LabelGroups();
    return 1;
}

