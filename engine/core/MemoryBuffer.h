#pragma once

// The block buffer of the file streams: an owned block of bytes.
class MemoryBuffer
{
public:
    MemoryBuffer();
    ~MemoryBuffer();
    MemoryBuffer(const MemoryBuffer&) = delete;
    MemoryBuffer& operator=(const MemoryBuffer&) = delete;

    // Frees, then allocates n bytes; returns 1 when the block is there.
    int Allocate(unsigned int n);
    // Releases the bytes and zeroes every field.
    void Free();

    int m_bAllocated;
    unsigned char* m_pData;
    unsigned int m_nSize;
    unsigned int m_nCapacity;
};
