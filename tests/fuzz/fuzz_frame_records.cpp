// Any bytes read as a stored list of frame records: a list that reads holds
// exactly the count it stored, its links agree both ways, and it writes back
// byte for byte what it was read from; a list that fails is empty. The bytes
// left after the list then drive appends and removals, after each of which
// the links and the count still agree.

#include "game/FrameRecordList.h"
#include "tests/game/MemoryStreams.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
void Require(bool bCondition)
{
    if (!bCondition)
        std::abort();
}

void CheckLinks(const FrameRecordList& list)
{
    int n = 0;
    const FrameRecord* pPrev = nullptr;
    for (const FrameRecord* p = list.GetHead(); p; p = p->GetNext())
    {
        Require(p->GetPrev() == pPrev);
        Require((p->GetPacked() >> 24) == 0);
        pPrev = p;
        ++n;
    }
    Require(list.GetTail() == pPrev);
    Require(list.GetCount() == n);
}

uint32_t LoadLittle(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    FrameRecordList list;
    MemoryInputStream in(pData, nSize);
    const int nResult = list.Read(in);
    CheckLinks(list);
    size_t nUsed = in.GetPosition();
    if (nResult)
    {
        Require(nSize >= 4);
        Require(static_cast<uint32_t>(list.GetCount()) == LoadLittle(pData));
        const size_t nStored = 4 + 11 * static_cast<size_t>(list.GetCount());
        Require(nUsed == nStored);
        MemoryOutputStream out;
        Require(list.Write(out) == 1);
        // Bits 24-31 are never stored, so every stored record reads and writes back unchanged.
        Require(out.m_Bytes.size() == nStored && std::memcmp(out.m_Bytes.data(), pData, nStored) == 0);
    }
    else
    {
        Require(list.GetCount() == 0 && !list.GetHead() && !list.GetTail());
        // A failed read says nothing of how far it got.
        nUsed = nSize < 4 ? nSize : 4;
    }

    // The rest drives the list: a byte below 0x40 removes the tail, any other
    // byte appends a record made from it and the next few bytes.
    for (size_t i = nUsed; i < nSize; ++i)
    {
        const uint8_t b = pData[i];
        const int nBefore = list.GetCount();
        if (b < 0x40)
        {
            list.PopBack();
            Require(list.GetCount() == (nBefore > 0 ? nBefore - 1 : 0));
        }
        else
        {
            const int nX = static_cast<int>(b) * 37 - 4000;
            const int nY = i + 1 < nSize ? static_cast<int>(pData[i + 1]) * 5 : 0;
            const float fTime = static_cast<float>(static_cast<int>(b) - 0x60) * 0.25f;
            list.Append(nX, nY, b & 1, b & 2, b & 4, b & 8, fTime, 0.016f);
            Require(list.GetCount() == nBefore + 1);
            const FrameRecord* pTail = list.GetTail();
            Require(pTail->GetCursorX() == (nX & 1023) && pTail->GetCursorY() == (nY & 1023));
            Require(pTail->IsMouseMoved() == (b & 1 ? 1 : 0) && pTail->IsButtonDown() == (b & 2 ? 1 : 0) &&
                    pTail->IsButtonUp() == (b & 4 ? 1 : 0) && pTail->IsButtonHeld() == (b & 8 ? 1 : 0));
            Require(pTail->GetTime() == fTime);
        }
        CheckLinks(list);
    }

    // Whatever the list became, it stores and reads back as itself.
    MemoryOutputStream out;
    list.Write(out);
    FrameRecordList again;
    MemoryInputStream in2(out.m_Bytes);
    Require(again.Read(in2) == 1);
    CheckLinks(again);
    MemoryOutputStream out2;
    again.Write(out2);
    Require(out2.m_Bytes == out.m_Bytes);
    return 0;
}
