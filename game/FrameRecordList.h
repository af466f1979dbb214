#pragma once

#include "engine/core/InputStream.h"
#include "engine/core/OutputStream.h"
#include "game/FrameRecord.h"

// The stage's input, one record per frame, from the head (first frame) to
// the tail. The list owns its records; the play scene walks it from the head
// through the records' next links.
class FrameRecordList
{
public:
    FrameRecordList();
    virtual ~FrameRecordList();

    FrameRecordList(const FrameRecordList&) = delete;
    FrameRecordList& operator=(const FrameRecordList&) = delete;

    // Appends a record at the tail. A clock of 0 or less is a fault of the
    // caller: it is logged, and the record is kept all the same.
    void Append(int nX, int nY, int bMoved, int bDown, int bUp, int bHeld, float fTime, float fElapsedTime);
    // Drops the tail record; nothing on an empty list.
    void PopBack();
    void Clear();

    // u32 count, then the records from the head. Returns 1.
    int Write(OutputStream& out) const;
    // Replaces the list with a stored one. A clock that goes back is logged
    // and kept. A count that the stream cannot deliver (cut or damaged data)
    // logs an error and leaves the list empty: 0. Records are made only
    // from bytes that arrived.
    int Read(InputStream& in);

    FrameRecord* GetHead() const { return m_pHead; }
    FrameRecord* GetTail() const { return m_pTail; }
    int GetCount() const { return m_nCount; }

private:
    void Link(FrameRecord* pRecord);

    FrameRecord* m_pHead;
    FrameRecord* m_pTail;
    int m_nCount;
};
