/*
 * Keeps an array of pointers to heap nodes in ascending key order, so that lookups can halve the
 * range instead of scanning it. Insert and Contains depend on that order, and Clear returns the
 * map to its empty starting state, ready for reuse.
 */
#include "gui/SortedPtrMap.h"

#include <functional>

namespace
{
// Addresses of unrelated objects are ordered through std::less, which is total.
bool Less(const Window* a, const Window* b) { return std::less<const Window*>()(a, b); }
} // namespace

void SortedPtrMap::Insert(Window* pKey, Window* pValue)
{
    SortedPtrNode* pNode = new SortedPtrNode;
    pNode->pKey = pKey;
    pNode->pValue = pValue;

    int nAt = m_nCount;
    if (m_nCount > 0)
    {
        int lo = 0;
        int hi = m_nCount - 1;
        // The loop stops with one or two candidates left, which are compared below. With keys 10,
        // 20, 30, 40 and a new 25, mid is 1, lo becomes 2, and 25 < 30 gives slot 2.
        while (hi - lo > 1)
        {
            const int mid = (lo + hi) / 2;
            if (Less(pKey, m_ppNodes[mid]->pKey))
                hi = mid - 1;
            else
                lo = mid + 1;
        }
        if (Less(pKey, m_ppNodes[lo]->pKey))
            nAt = lo;
        else if (Less(pKey, m_ppNodes[hi]->pKey))
            nAt = hi;
        else
            nAt = hi + 1;
    }

    if (m_nCount >= m_nCapacity)
    {
        const int nCapacity = 2 * m_nCapacity + 1;
        SortedPtrNode** ppNew = new SortedPtrNode*[nCapacity];
        for (int i = 0; i < m_nCount; ++i)
            ppNew[i] = m_ppNodes[i];
        delete[] m_ppNodes;
        m_ppNodes = ppNew;
        m_nCapacity = nCapacity;
    }
    // Shifts from the end down, so no pointer is overwritten before it is copied.
    for (int i = m_nCount; i > nAt; --i)
        m_ppNodes[i] = m_ppNodes[i - 1];
    m_ppNodes[nAt] = pNode;
    ++m_nCount;
}

int SortedPtrMap::Contains(const Window* pKey) const
{
    if (m_nCount == 0)
        return 0;
    int lo = 0;
    int hi = m_nCount - 1;
    while (hi - lo > 1)
    {
        const int mid = (lo + hi) / 2;
        const Window* pMid = m_ppNodes[mid]->pKey;
        if (pMid == pKey)
            return 1;
        if (Less(pKey, pMid))
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    // The loop leaves lo and hi unchecked, and they may be the same node.
    return m_ppNodes[lo]->pKey == pKey || m_ppNodes[hi]->pKey == pKey;
}

void SortedPtrMap::Clear()
{
    for (int i = 0; i < m_nCount; ++i)
        delete m_ppNodes[i];
    delete[] m_ppNodes;
    m_ppNodes = nullptr;
    m_nCount = 0;
    m_nCapacity = 0;
}
