/*
 * Keeps the frame records as a doubly linked list that owns them, and moves it to and from a
 * stream. Append and Read both build a record fully and then hand it to Link, the one place that
 * attaches a record. Head, tail and count change together: an empty list has both ends null and a
 * count of 0.
 */
#include "game/FrameRecordList.h"

#include "engine/core/Log.h"
#include "engine/core/StreamValues.h"

#include <climits>

FrameRecordList::FrameRecordList() : m_pHead(nullptr), m_pTail(nullptr), m_nCount(0) {}

FrameRecordList::~FrameRecordList() { Clear(); }

// Takes over a record made with new that is in no list yet. On an empty list it becomes head and
// tail at once.
void FrameRecordList::Link(FrameRecord* pRecord)
{
    pRecord->m_pPrev = m_pTail;
    pRecord->m_pNext = nullptr;
    if (m_pTail)
        m_pTail->m_pNext = pRecord;
    else
        m_pHead = pRecord;
    m_pTail = pRecord;
    ++m_nCount;
}

void FrameRecordList::Append(int nX, int nY, int bMoved, int bDown, int bUp, int bHeld, float fTime,
                             float fElapsedTime)
{
    if (fTime <= 0.0f)
    {
        // The number logged is the one this record is about to get, counted from 1.
        LogF("Error Write Time is Zero nNum = %d", m_nCount + 1);
        LogF("Error Write Time is Zero m_fTime = %f", static_cast<double>(fTime));
        LogF("Error Write Time is Zero fElapsedTime = %f", static_cast<double>(fElapsedTime));
        LogF("Error Write Time is Zero nMouse = %d,%d", nX, nY);
    }
    FrameRecord* pRecord = new FrameRecord;
    pRecord->SetCursor(nX, nY);
    pRecord->SetButtons(bMoved, bDown, bUp, bHeld);
    pRecord->SetTime(fTime);
    pRecord->SetElapsedTime(fElapsedTime);
    Link(pRecord);
}

void FrameRecordList::PopBack()
{
    FrameRecord* pLast = m_pTail;
    if (!pLast)
        return;
    m_pTail = pLast->m_pPrev;
    // When the only record goes, the head must become null too, or it would point at the deleted
    // record.
    if (m_pTail)
        m_pTail->m_pNext = nullptr;
    else
        m_pHead = nullptr;
    delete pLast;
    --m_nCount;
}

void FrameRecordList::Clear()
{
    // Iterative: a long stage holds tens of thousands of records.
    FrameRecord* pRecord = m_pHead;
    while (pRecord)
    {
        // The next link has to be taken before the delete, as it lies inside the record.
        FrameRecord* pNext = pRecord->m_pNext;
        delete pRecord;
        pRecord = pNext;
    }
    m_pHead = nullptr;
    m_pTail = nullptr;
    m_nCount = 0;
}

int FrameRecordList::Write(OutputStream& out) const
{
    WriteUInt32(out, static_cast<uint32_t>(m_nCount));
    for (const FrameRecord* pRecord = m_pHead; pRecord; pRecord = pRecord->m_pNext)
        pRecord->Write(out);
    return 1;
}

int FrameRecordList::Read(InputStream& in)
{
    Clear();
    uint32_t dwCount = 0;
    if (!ReadUInt32(in, dwCount))
    {
        Log("Error : The frame records end before their count");
        return 0;
    }
    // The list counts in an int, so a larger stored count could not be represented.
    if (dwCount > static_cast<uint32_t>(INT_MAX))
    {
        LogF("Error : The frame records claim %u records", dwCount);
        return 0;
    }
    for (uint32_t i = 0; i < dwCount; ++i)
    {
        // Each record is read before it is made, so a count beyond the data
        // allocates nothing more than the records that really arrived.
        FrameRecord read;
        if (!read.Read(in))
        {
            LogF("Error : The frame records end after %u of %u records", i, dwCount);
            // The records that did arrive are dropped as well, so the caller gets the full list or
            // an empty one.
            Clear();
            return 0;
        }
        FrameRecord* pRecord = new FrameRecord;
        // Records cannot be copied, so the stored values are carried over one by one; the links
        // are left to Link.
        pRecord->m_dwPacked = read.m_dwPacked;
        pRecord->fElapsedTime = read.fElapsedTime;
        pRecord->m_fTime = read.m_fTime;
        // The previous tail must be fetched before Link, which makes the new record the tail. It
        // is null for the first record, which has nothing to be compared with.
        FrameRecord* pPrev = m_pTail;
        Link(pRecord);
        // Equal clocks pass silently; 12.4 after 12.5 is logged. The number logged here counts
        // from 0, unlike the one in Append.
        if (pPrev && pPrev->m_fTime > pRecord->m_fTime)
        {
            LogF("nNum = %d\r\n", static_cast<int>(i));
            LogF("Error Write Time is Zero m_fTime = %f", static_cast<double>(pRecord->m_fTime));
            LogF("Error Write Time is Zero fElapsedTime = %f", static_cast<double>(pRecord->fElapsedTime));
            LogF("Error Write Time is Zero nMouse = %d,%d", pRecord->GetCursorX(), pRecord->GetCursorY());
        }
    }
    return 1;
}
