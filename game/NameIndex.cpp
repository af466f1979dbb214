/*
 * Keeps entries sorted at insertion so that lookups can halve the range; Insert and Find both take
 * their position from UpperBound.
 */
#include "game/NameIndex.h"

// Entries before nLow have keys not above strKey, and those from nHigh on have keys above it.
int NameIndex::UpperBound(const String& strKey) const
{
    int nLow = 0;
    int nHigh = m_aEntries.GetCount();
    while (nLow < nHigh)
    {
        const int nMid = nLow + (nHigh - nLow) / 2;
        if (strKey < m_aEntries[nMid].m_strKey)
            nHigh = nMid;
        else
            nLow = nMid + 1;
    }
    return nLow;
}

int NameIndex::Insert(const String& strKey, const void* pValue)
{
    Entry entry;
    entry.m_strKey = strKey;
    entry.m_pValue = pValue;
    return m_aEntries.InsertAt(UpperBound(strKey), entry);
}

// Among equal keys, the one inserted last is found.
const void* NameIndex::Find(const String& strKey) const
{
    const int nAt = UpperBound(strKey) - 1;
    return nAt >= 0 && m_aEntries[nAt].m_strKey == strKey ? m_aEntries[nAt].m_pValue : nullptr;
}
