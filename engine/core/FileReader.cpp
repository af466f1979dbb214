/*
 * Reads a binary file through one block in memory, or straight from the C file when unbuffered.
 * m_Buffer holds m_nValid bytes starting at file offset m_nBlockOffset, and m_nPosition is the
 * caller's place in the file. While a buffered file stays open, the C file stands at the end of
 * that block; Read relies on this and Seek restores it. Once the block holds the whole file, the C
 * file is closed and everything is served from memory.
 */
#include "engine/core/FileReader.h"

#include "platform/Files.h"

#include <cstring>

FileReader::FileReader()
    : m_pFile(nullptr), m_nBlockSize(0), m_nBlockOffset(0), m_nPosition(0), m_nValid(0), m_nSize(0), m_bOpen(0),
      m_bWholeFile(0), m_bUnbuffered(0)
{
}

FileReader::FileReader(const String& strPath, int nBufSize) : FileReader() { FileReader::Open(strPath, nBufSize); }

FileReader::~FileReader() { FileReader::Close(); }

int FileReader::Open(const String& strPath, int nBufSize)
{
    Close();
    m_pFile = Platform_OpenRead(strPath.GetBuffer());
    if (!m_pFile)
        return 0;
    const long long nLength = Platform_FileLength(m_pFile);
    // Positions are 32-bit: a file this large is no file of the game.
    if (nLength < 0 || nLength > 0x7FFFFFFFLL)
    {
        std::fclose(m_pFile);
        m_pFile = nullptr;
        return 0;
    }
    m_nSize = static_cast<unsigned int>(nLength);
    m_nBlockOffset = 0;
    m_nPosition = 0;
    m_nValid = 0;
    m_nBlockSize = 0;
    m_bWholeFile = 0;
    m_bUnbuffered = 0;
    m_bOpen = 1;

    // A negative size asks for the whole file. For an empty file that gives 0, so it is opened
    // unbuffered.
    const unsigned int n = nBufSize < 0 ? m_nSize : static_cast<unsigned int>(nBufSize);
    if (n == 0)
    {
        m_bUnbuffered = 1;
        return 1;
    }
    const unsigned int b = n < m_nSize ? n : m_nSize;
    if (!m_Buffer.Allocate(b))
    {
        // Without memory for the block the file can still be read, only unbuffered.
        m_bUnbuffered = 1;
        return 1;
    }
    const unsigned int nRead = static_cast<unsigned int>(std::fread(m_Buffer.m_pData, 1, b, m_pFile));
    m_nBlockSize = b;
    m_nValid = nRead;
    // A file that came up short at Open has shrunk: what was read is all of it.
    if (nRead < b)
        m_nSize = nRead;
    // An empty file opened with a positive size also ends here, with b = 0. Read then returns
    // before it would divide by a block size of 0.
    if (nRead == m_nSize)
    {
        std::fclose(m_pFile);
        m_pFile = nullptr;
        m_bWholeFile = 1;
    }
    return 1;
}

int FileReader::Close()
{
    int nResult = 1;
    if (m_pFile)
    {
        if (std::fclose(m_pFile) != 0)
            nResult = 0;
        m_pFile = nullptr;
    }
    // m_nSize is not reset, so GetSize still gives the size of the last file opened.
    m_bOpen = 0;
    m_bWholeFile = 0;
    m_bUnbuffered = 0;
    m_nBlockSize = 0;
    m_nBlockOffset = 0;
    m_nPosition = 0;
    m_nValid = 0;
    return nResult;
}

unsigned int FileReader::Read(void* pBuf, unsigned int nBytes)
{
    if (!m_bOpen || nBytes == 0)
        return 0;
    unsigned char* pOut = static_cast<unsigned char*>(pBuf);
    if (m_bUnbuffered)
        return m_pFile ? static_cast<unsigned int>(std::fread(pOut, 1, nBytes, m_pFile)) : 0;

    // Summed in 64 bits, so that a large nBytes cannot wrap round and pass for a request inside
    // the block.
    const unsigned long long nEnd = static_cast<unsigned long long>(m_nBlockOffset) + m_nValid;
    if (m_nPosition + static_cast<unsigned long long>(nBytes) <= nEnd)
    {
        std::memcpy(pOut, m_Buffer.m_pData + (m_nPosition - m_nBlockOffset), nBytes);
        m_nPosition += nBytes;
        return nBytes;
    }
    // The rest of the block first.
    const unsigned int r = m_nPosition < nEnd ? static_cast<unsigned int>(nEnd - m_nPosition) : 0;
    if (r > 0)
        std::memcpy(pOut, m_Buffer.m_pData + (m_nPosition - m_nBlockOffset), r);
    m_nPosition += r;
    if (m_bWholeFile || !m_pFile)
        return r;

    // The underlying file stands at the end of the block: whole blocks go straight to the caller.
    unsigned int nDone = r;
    // Example with a block of 4096, position 4000 and 10000 bytes wanted: the block gives r = 96,
    // leaving 9904. Two whole blocks, 8192 bytes, are read directly, and the last 1712 come from
    // the block refilled at offset 12288. The position ends at 14000.
    unsigned int nWanted = nBytes - r;
    const unsigned int nDirect = (nWanted / m_nBlockSize) * m_nBlockSize;
    if (nDirect > 0)
    {
        const unsigned int nGot = static_cast<unsigned int>(std::fread(pOut + nDone, 1, nDirect, m_pFile));
        nDone += nGot;
        nWanted -= nGot;
        m_nPosition += nGot;
        if (nGot < nDirect)
        {
            // The file ended early or failed. An empty block at the current position keeps block
            // and C file in step for the next call.
            m_nBlockOffset = m_nPosition;
            m_nValid = 0;
            return nDone;
        }
    }
    // Refill the block where reading goes on.
    m_nBlockOffset = m_nPosition;
    m_nValid = static_cast<unsigned int>(std::fread(m_Buffer.m_pData, 1, m_nBlockSize, m_pFile));
    const unsigned int nCopy = m_nValid < nWanted ? m_nValid : nWanted;
    if (nCopy > 0)
        std::memcpy(pOut + nDone, m_Buffer.m_pData, nCopy);
    m_nPosition += nCopy;
    return nDone + nCopy;
}

unsigned int FileReader::GetSize() { return m_nSize; }

int FileReader::SeekTo(long long nPos)
{
    if (!m_bOpen || nPos < 0 || nPos > static_cast<long long>(m_nSize))
        return 0;
    return Seek(static_cast<unsigned int>(nPos));
}

// The sum is made in 64 bits, so a target before the start stays negative and is refused: from
// position 10, n = -20 gives -10.
int FileReader::SeekCur(int n) { return SeekTo(static_cast<long long>(Tell()) + n); }

int FileReader::SeekEnd(int n) { return SeekTo(static_cast<long long>(m_nSize) + n); }

int FileReader::SeekSet(int n) { return SeekTo(n); }

int FileReader::Seek(unsigned int nPos)
{
    // Outside the data a seek fails and the position stays where it was.
    if (!m_bOpen || nPos > m_nSize)
        return 0;
    if (m_bUnbuffered)
        return m_pFile && std::fseek(m_pFile, static_cast<long>(nPos), SEEK_SET) == 0 ? 1 : 0;
    // The first test keeps the unsigned subtraction from wrapping for a position before the block.
    if (nPos >= m_nBlockOffset && nPos - m_nBlockOffset < m_nValid)
    {
        m_nPosition = nPos;
        return 1;
    }
    if (m_bWholeFile || !m_pFile)
    {
        // Only the end itself lies outside the block.
        m_nPosition = nPos;
        return 1;
    }
    if (std::fseek(m_pFile, static_cast<long>(nPos), SEEK_SET) != 0)
        return 0;
    // Changed only after fseek succeeded, so a failed seek leaves block and position as they were.
    m_nPosition = nPos;
    m_nBlockOffset = nPos;
    m_nValid = static_cast<unsigned int>(std::fread(m_Buffer.m_pData, 1, m_nBlockSize, m_pFile));
    return 1;
}

int FileReader::IsEOF()
{
    if (!m_bOpen)
        return 1;
    // feof is set only after a read has run past the end; comparing the position also reports the
    // end right after the last byte was read.
    if (m_bUnbuffered)
        return !m_pFile || std::feof(m_pFile) || Tell() >= m_nSize ? 1 : 0;
    // The end of the file, not of the block: a block boundary is no end.
    return m_nPosition >= m_nSize ? 1 : 0;
}

int FileReader::IsOpen() { return m_bOpen; }

unsigned int FileReader::Tell()
{
    if (m_bOpen && m_bUnbuffered && m_pFile)
    {
        const long nPos = std::ftell(m_pFile);
        return nPos < 0 ? 0 : static_cast<unsigned int>(nPos);
    }
    return m_nPosition;
}

unsigned int FileReader::GetFileLength()
{
    // An open C file is asked for its length now; a file held whole in memory has only the size
    // found at Open.
    if (m_pFile)
    {
        const long long nLength = Platform_FileLength(m_pFile);
        return nLength < 0 ? 0 : static_cast<unsigned int>(nLength);
    }
    return m_bOpen ? m_nSize : 0;
}
