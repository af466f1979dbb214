#pragma once

#include "engine/core/Array.h"
#include "engine/core/InputStream.h"
#include "engine/core/StreamValues.h"

// The list form the sprite files store their owned entries in: a count
// (below 1: none), then per entry a presence flag and, when it is set, the
// entry itself. An absent entry becomes a null one in entries; readEntry(in)
// reads a present one, keeps it in entries and returns 1, or 0 when the
// entry is cut short. 0 when the stream is cut short; the entries read so
// far stay for the caller to release.
template <typename T, typename ReadEntry>
int ReadFlaggedList(InputStream& in, Array<T*>& entries, ReadEntry readEntry)
{
    int32_t nCount = 0;
    if (!ReadInt32(in, nCount))
        return 0;
    // Entry by entry: a damaged count runs into the end of the stream, never
    // into an allocation the stream could not fill.
    for (int32_t i = 0; i < nCount; ++i)
    {
        uint32_t bPresent = 0;
        if (!ReadUInt32(in, bPresent))
            return 0;
        if (!bPresent)
            entries.PushBack(nullptr);
        else if (!readEntry(in))
            return 0;
    }
    return 1;
}
