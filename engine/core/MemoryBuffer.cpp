#include "engine/core/MemoryBuffer.h"

#include <new>

MemoryBuffer::MemoryBuffer() : m_bAllocated(0), m_pData(nullptr), m_nSize(0), m_nCapacity(0) {}

MemoryBuffer::~MemoryBuffer() { Free(); }

int MemoryBuffer::Allocate(unsigned int n)
{
    Free();
    // A zero-byte block still gets a real address, so that a held block is never null.
    m_pData = new (std::nothrow) unsigned char[n > 0 ? n : 1];
    if (!m_pData)
        return 0;
    m_bAllocated = 1;
    m_nSize = n;
    m_nCapacity = n;
    return m_bAllocated;
}

void MemoryBuffer::Free()
{
    if (m_bAllocated)
        delete[] m_pData;
    m_bAllocated = 0;
    m_pData = nullptr;
    m_nSize = 0;
    m_nCapacity = 0;
}
