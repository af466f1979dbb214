#pragma once

#include "engine/core/Array.h"
#include "engine/core/String.h"

// A table of {key, pointer} kept in ascending String order and searched by
// halving. The replay list keys it by the upper-cased path, so that names
// that differ only in case are one file to it.
class NameIndex
{
public:
    struct Entry
    {
        String m_strKey;
        const void* m_pValue;
    };

    // After every key not above it. 1.
    int Insert(const String& strKey, const void* pValue);
    // Null when no entry has the key.
    const void* Find(const String& strKey) const;
    int GetCount() const { return m_aEntries.GetCount(); }
    void Clear() { m_aEntries.Clear(); }

private:
    // The first entry whose key is above strKey (count when none is).
    int UpperBound(const String& strKey) const;

    Array<Entry> m_aEntries;
};
