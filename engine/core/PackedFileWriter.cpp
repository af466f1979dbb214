/*
 * Buffers a whole file in memory so that it can be compressed as one stream and stored behind a
 * header holding both sizes. Open starts collecting, Write appends to a growing block, and Close
 * compresses the block and passes header and stream to the FileWriter base. A failed Write sets
 * m_bFailed, which turns Close into a discard.
 */
#include "engine/core/PackedFileWriter.h"

#include "engine/core/PackedFileReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include <zlib.h>

namespace
{
const unsigned int FIRST_CAPACITY = 256000;

// Lowest byte first, as the reader expects: 0x00012345 is stored as 45 23 01 00.
void PutLittleEndian32(unsigned char* p, uint32_t n)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(n >> (8 * i));
}
}

PackedFileWriter::PackedFileWriter() : m_pData(nullptr), m_nCapacity(0), m_nSize(0), m_bCollecting(0), m_bFailed(0) {}

PackedFileWriter::PackedFileWriter(const String& strPath, int nBufSize, int bAppend) : PackedFileWriter()
{
    Open(strPath, nBufSize, bAppend);
}

PackedFileWriter::~PackedFileWriter() { PackedFileWriter::Close(); }

int PackedFileWriter::Open(const String& strPath, int nBufSize, int /*bAppend*/)
{
    // Finishes a file still being collected and frees its content, so the new one starts with
    // m_nSize at 0.
    Close();
    // A container is always written anew.
    if (!FileWriter::Open(strPath, nBufSize, 0))
        return 0;
    m_bCollecting = 1;
    m_bFailed = 0;
    return 1;
}

unsigned int PackedFileWriter::Write(const void* pBuf, unsigned int nBytes)
{
    // After one failed write the later ones are refused too, since the content would otherwise
    // have a gap.
    if (!m_bCollecting || m_bFailed || nBytes == 0)
        return 0;
    const unsigned long long nNeed = static_cast<unsigned long long>(m_nSize) + nBytes;
    if (nNeed >= m_nCapacity)
    {
        // More than the reader would inflate cannot be stored: the write fails and
        // Close keeps the old file rather than writing a file that cannot be read back.
        if (nNeed >= PackedFileReader::MAX_UNPACKED_SIZE)
        {
            m_bFailed = 1;
            return 0;
        }
        // Doubles from the current capacity: a need of 600000 bytes goes from 256000 through
        // 512000 to 1024000. The cap below still fits, because nNeed is already known to be less
        // than it.
        unsigned long long nCapacity = m_nCapacity == 0 ? FIRST_CAPACITY : m_nCapacity;
        while (nNeed >= nCapacity)
            nCapacity *= 2;
        nCapacity = std::min<unsigned long long>(nCapacity, PackedFileReader::MAX_UNPACKED_SIZE);
        unsigned char* pNew = new (std::nothrow) unsigned char[nCapacity];
        if (!pNew)
        {
            m_bFailed = 1;
            return 0;
        }
        if (m_nSize > 0)
            std::memcpy(pNew, m_pData, m_nSize);
        delete[] m_pData;
        m_pData = pNew;
        m_nCapacity = static_cast<unsigned int>(nCapacity);
    }
    std::memcpy(m_pData + m_nSize, pBuf, nBytes);
    m_nSize += nBytes;
    return nBytes;
}

int PackedFileWriter::Close()
{
    if (!m_bCollecting)
        return FileWriter::Close();
    // Cleared first, so a second Close, such as the destructor's, goes straight to the base and
    // writes nothing again.
    m_bCollecting = 0;
    if (m_bFailed)
    {
        FreeContent();
        Discard();
        return 0;
    }
    if (m_nSize > 0)
    {
        // compressBound is zlib's worst case for this input size, so compress does not run out of
        // output room.
        const uLong nBound = std::max<uLong>(static_cast<uLong>(m_nSize) + 10240, compressBound(m_nSize));
        unsigned char* pOut = new (std::nothrow) unsigned char[nBound];
        uLongf nPacked = nBound;
        if (pOut && compress(pOut, &nPacked, m_pData, m_nSize) == Z_OK)
        {
            unsigned char sizes[8];
            PutLittleEndian32(sizes, m_nSize);
            PutLittleEndian32(sizes + 4, static_cast<uint32_t>(nPacked));
            FileWriter::Write("QK", 2);
            FileWriter::Write("VERSION1.0", 10);
            FileWriter::Write(sizes, 4);
            FileWriter::Write(sizes + 4, 4);
            FileWriter::Write(pOut, static_cast<unsigned int>(nPacked));
        }
        else
        {
            // Stored as they are, such bytes read back as a plain file.
            FileWriter::Write(m_pData, m_nSize);
        }
        delete[] pOut;
    }
    FreeContent();
    return FileWriter::Close();
}

// Stays 1 after a failed Write; the failure shows in the results of Write and Close.
int PackedFileWriter::IsOpen() { return m_bCollecting; }

void PackedFileWriter::FreeContent()
{
    delete[] m_pData;
    m_pData = nullptr;
    m_nSize = 0;
    m_nCapacity = 0;
}
