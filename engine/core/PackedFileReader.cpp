/*
 * Presents a packed container and a plain file through the same reading interface. Open decides
 * between them: for a container it inflates everything into m_pData and closes the underlying
 * file, otherwise the file stays open and is rewound. From then on m_bPacked routes each call
 * either to the memory block or to the FileReader base. m_bInflated tells whether that block holds
 * content, so a container that failed to inflate has m_bPacked set and behaves as closed and
 * empty.
 */
#include "engine/core/PackedFileReader.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <cstring>
#include <new>

#include <zlib.h>

namespace
{
const unsigned int HEADER_SIZE = 20;
// No zlib stream inflates to more than about 1032 times its size.
const unsigned long long MAX_INFLATE_RATIO = 1100;

uint32_t LittleEndian32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
}

// The product is taken in 64 bits because a large nPacked would overflow 32. With nPacked 100 the
// ratio test accepts up to 100 * 1100 + 1024 = 111024 unpacked bytes; the constant leaves room for
// very small streams.
int PackedFileReader::IsSaneHeader(unsigned int nUnpacked, unsigned int nPacked, unsigned int nRemaining)
{
    return nPacked <= nRemaining && nUnpacked <= MAX_UNPACKED_SIZE &&
           nUnpacked <= static_cast<unsigned long long>(nPacked) * MAX_INFLATE_RATIO + 1024;
}

PackedFileReader::PackedFileReader()
    : m_pData(nullptr), m_nPackedSize(0), m_nUnpackedSize(0), m_bInflated(0), m_bPacked(0), m_nPosition(0)
{
}

// The delegated constructor sets the fields first, since Open starts with Close, which deletes
// m_pData. The result of Open is dropped here, so callers learn of a failure through IsOpen.
PackedFileReader::PackedFileReader(const String& strPath) : PackedFileReader() { Open(strPath, 0x100000); }

PackedFileReader::~PackedFileReader() { PackedFileReader::Close(); }

int PackedFileReader::Open(const String& strPath, int nBufSize)
{
    Close();
    if (!FileReader::Open(strPath, nBufSize))
        return 0;

    unsigned char header[HEADER_SIZE];
    if (FileReader::Read(header, 2) == 2 && header[0] == 'Q' && header[1] == 'K' &&
        FileReader::Read(header + 2, 10) == 10 && std::memcmp(header + 2, "VERSION1.0", 10) == 0 &&
        FileReader::Read(header + 12, 8) == 8)
    {
        const unsigned int nUnpacked = LittleEndian32(header + 12);
        // All 20 header bytes have been read by now, so taking HEADER_SIZE off the file size below
        // does not wrap.
        const unsigned int nPacked = LittleEndian32(header + 16);
        // Sizes the file cannot hold make a damaged container: nothing is allocated for them.
        const bool bSane = IsSaneHeader(nUnpacked, nPacked, FileReader::GetSize() - HEADER_SIZE);
        unsigned char* pPacked = nullptr;
        if (bSane)
        {
            m_pData = new (std::nothrow) unsigned char[nUnpacked > 0 ? nUnpacked : 1];
            pPacked = new (std::nothrow) unsigned char[nPacked > 0 ? nPacked : 1];
        }
        // Close left m_pData null, so rejected sizes fail this test without a further check, as
        // does a failed allocation or a short read.
        if (m_pData && pPacked && FileReader::Read(pPacked, nPacked) == nPacked)
        {
            // The packed bytes are all in memory, so the file need not stay open while the content
            // is in use.
            FileReader::Close();
            m_bPacked = 1;
            m_nPackedSize = nPacked;
            // Passed in as the room in m_pData and set by zlib to the bytes produced, which is why
            // the size is taken from it and not from the header.
            uLongf nDestLen = nUnpacked;
            const int nResult = uncompress(m_pData, &nDestLen, pPacked, nPacked);
            delete[] pPacked;
            m_bInflated = nResult == Z_OK ? 1 : 0;
            m_nUnpackedSize = m_bInflated ? static_cast<unsigned int>(nDestLen) : 0;
            if (!m_bInflated)
            {
                delete[] m_pData;
                m_pData = nullptr;
                Log("Error : Damaged packed file " + strPath);
            }
            return m_bInflated;
        }
        delete[] pPacked;
        delete[] m_pData;
        m_pData = nullptr;
        Log("Error : Damaged packed file, read as plain bytes: " + strPath);
    }
    // Not a container (or a damaged one): the file is read as plain bytes from its first byte.
    FileReader::Seek(0);
    return 1;
}

int PackedFileReader::Close()
{
    delete[] m_pData;
    m_pData = nullptr;
    m_nPackedSize = 0;
    m_nUnpackedSize = 0;
    m_bInflated = 0;
    m_bPacked = 0;
    m_nPosition = 0;
    FileReader::Close();
    return 1;
}

unsigned int PackedFileReader::Read(void* pBuf, unsigned int nBytes)
{
    if (!m_bPacked)
        return FileReader::Read(pBuf, nBytes);
    if (!m_bInflated || m_nPosition >= m_nUnpackedSize)
        return 0;
    const unsigned int nLeft = m_nUnpackedSize - m_nPosition;
    const unsigned int n = nBytes < nLeft ? nBytes : nLeft;
    std::memcpy(pBuf, m_pData + m_nPosition, n);
    m_nPosition += n;
    return n;
}

unsigned int PackedFileReader::GetSize() { return m_bPacked ? m_nUnpackedSize : FileReader::GetSize(); }

// The SeekCur, SeekEnd, SeekSet and Seek methods end here for packed content. The 64-bit position
// keeps their sums from wrapping: at position 10, SeekCur(-20) arrives as -10 and is refused. A
// position equal to the size is allowed and means the end.
int PackedFileReader::SeekPacked(long long nPos)
{
    if (!m_bInflated || nPos < 0 || nPos > static_cast<long long>(m_nUnpackedSize))
        return 0;
    m_nPosition = static_cast<unsigned int>(nPos);
    return 1;
}

int PackedFileReader::SeekCur(int n)
{
    return m_bPacked ? SeekPacked(static_cast<long long>(m_nPosition) + n) : FileReader::SeekCur(n);
}

int PackedFileReader::SeekEnd(int n)
{
    return m_bPacked ? SeekPacked(static_cast<long long>(m_nUnpackedSize) + n) : FileReader::SeekEnd(n);
}

int PackedFileReader::SeekSet(int n) { return m_bPacked ? SeekPacked(n) : FileReader::SeekSet(n); }

int PackedFileReader::Seek(unsigned int nPos) { return m_bPacked ? SeekPacked(nPos) : FileReader::Seek(nPos); }

// Packed content reports its end as soon as the last byte is taken, without waiting for a read
// that returns 0.
int PackedFileReader::IsEOF()
{
    if (!m_bPacked)
        return FileReader::IsEOF();
    return !m_bInflated || m_nPosition >= m_nUnpackedSize ? 1 : 0;
}

int PackedFileReader::IsOpen() { return m_bPacked ? m_bInflated : FileReader::IsOpen(); }

unsigned int PackedFileReader::Tell() { return m_bPacked ? m_nPosition : FileReader::Tell(); }
