/*
 * Loads the start of a file's content into memory at Open and then serves it from there through
 * Read. Open probes the 20-byte container header: when its sizes are plausible, InflateHead fills
 * m_Data from the packed stream, otherwise the file is rewound and read raw. Both paths leave the
 * count of valid bytes in m_nSize, and Read moves m_nPosition towards it.
 */
#include "engine/core/PackedFileHead.h"

#include "engine/core/Log.h"
#include "engine/core/PackedFileReader.h"

#include <cstdint>
#include <cstring>

#include <zlib.h>

namespace
{
const unsigned int HEADER_SIZE = 20;
const unsigned int READ_PIECE = 4096;

uint32_t LittleEndian32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
}

PackedFileHead::PackedFileHead() : m_nSize(0), m_nPosition(0) {}

PackedFileHead::~PackedFileHead() { Close(); }

void PackedFileHead::Close()
{
    m_Data.Free();
    m_nSize = 0;
    m_nPosition = 0;
}

int PackedFileHead::Open(const String& strPath, unsigned int nMaxBytes)
{
    Close();
    FileReader file;
    // Unbuffered: only what is asked for is read.
    if (!file.Open(strPath, 0))
        return 0;
    // At least one byte is requested, so a limit of 0 does not become a zero-sized allocation.
    if (!m_Data.Allocate(nMaxBytes > 0 ? nMaxBytes : 1))
        return 0;

    unsigned char header[HEADER_SIZE];
    if (file.Read(header, 2) == 2 && header[0] == 'Q' && header[1] == 'K' && file.Read(header + 2, 10) == 10 &&
        std::memcmp(header + 2, "VERSION1.0", 10) == 0 && file.Read(header + 12, 8) == 8)
    {
        const unsigned int nUnpacked = LittleEndian32(header + 12);
        const unsigned int nPacked = LittleEndian32(header + 16);
        // The container's own test: sizes the file cannot hold make it plain bytes.
        if (PackedFileReader::IsSaneHeader(nUnpacked, nPacked, file.GetSize() - HEADER_SIZE))
        {
            if (InflateHead(file, nPacked, nUnpacked, nMaxBytes))
                return 1;
            Log("Error : Damaged packed file " + strPath);
            Close();
            return 0;
        }
    }
    file.Seek(0);
    m_nSize = file.Read(m_Data.m_pData, nMaxBytes);
    return 1;
}

int PackedFileHead::InflateHead(FileReader& file, unsigned int nPacked, unsigned int nUnpacked, unsigned int nMaxBytes)
{
    const unsigned int nWanted = nMaxBytes < nUnpacked ? nMaxBytes : nUnpacked;
    const unsigned int nReadLimit = nPacked < MAX_PACKED_READ ? nPacked : MAX_PACKED_READ;
    z_stream zs;
    // Zeroing selects zlib's default allocators and leaves avail_in at 0, which makes the first
    // pass of the loop load a piece.
    std::memset(&zs, 0, sizeof(zs));
    if (inflateInit(&zs) != Z_OK)
        return 0;
    zs.next_out = m_Data.m_pData;
    zs.avail_out = nWanted;
    unsigned char piece[READ_PIECE];
    unsigned int nTaken = 0;
    int nResult = Z_OK;
    while (zs.avail_out > 0 && nResult != Z_STREAM_END)
    {
        if (zs.avail_in == 0)
        {
            if (nTaken >= nReadLimit)
                break;
            // With nPacked 10000 and full reads the requests are 4096, 4096 and 1808 bytes, so
            // nothing behind the packed stream is fed to zlib.
            const unsigned int nAsk = nReadLimit - nTaken < READ_PIECE ? nReadLimit - nTaken : READ_PIECE;
            const unsigned int nGot = file.Read(piece, nAsk);
            if (nGot == 0)
                break;
            nTaken += nGot;
            zs.next_in = piece;
            zs.avail_in = nGot;
        }
        nResult = inflate(&zs, Z_NO_FLUSH);
        if (nResult != Z_OK && nResult != Z_STREAM_END)
            break;
    }
    // A full output buffer counts as success even when the stream goes on. Running out of input or
    // a zlib error before that point does not.
    const int bDone = zs.avail_out == 0 || nResult == Z_STREAM_END;
    m_nSize = nWanted - zs.avail_out;
    inflateEnd(&zs);
    return bDone ? 1 : 0;
}

unsigned int PackedFileHead::Read(void* pBuf, unsigned int nBytes)
{
    // m_nPosition never passes m_nSize, so the difference cannot wrap; at the end n is 0 and
    // nothing is copied.
    const unsigned int nLeft = m_nSize - m_nPosition;
    const unsigned int n = nBytes < nLeft ? nBytes : nLeft;
    if (n > 0)
        std::memcpy(pBuf, m_Data.m_pData + m_nPosition, n);
    m_nPosition += n;
    return n;
}
