/*
 * Collects written bytes in a block of m_nBlockSize and passes them to the platform's write file
 * whenever the block fills. m_nFill counts the pending bytes and stays below the block size
 * between calls. Write does not report a failed block; the error flag of the C file carries it to
 * Close, where Platform_EndWrite decides the result. Close and Discard both end in CloseState,
 * after which the writer can be opened again.
 */
#include "engine/core/FileWriter.h"

#include <cstring>

#include "engine/core/Log.h"

FileWriter::FileWriter()
    : m_nBlockSize(0), m_nBlockOffset(0), m_nFill(0), m_nReserved(0), m_bOpen(0), m_bUnbuffered(0), m_bAppend(0)
{
}

FileWriter::FileWriter(const String& strPath, int nBufSize, int bAppend) : FileWriter()
{
    FileWriter::Open(strPath, nBufSize, bAppend);
}

// Virtual calls in a destructor stop at this class, so an override of Close in a derived class is
// not run from here.
FileWriter::~FileWriter() { FileWriter::Close(); }

int FileWriter::Open(const String& strPath, int nBufSize, int bAppend)
{
    Close();
    if (!Platform_BeginWrite(strPath.GetBuffer(), bAppend, m_File))
        return 0;
    m_nBlockOffset = 0;
    m_nFill = 0;
    m_nReserved = 0;
    m_strPath = strPath;
    // Close reads this flag: a failed append is not logged, since logging it would open another
    // appending writer.
    m_bAppend = bAppend ? 1 : 0;
    // When the block cannot be allocated, writing goes on unbuffered instead of failing Open.
    if (nBufSize < 1 || !m_Buffer.Allocate(static_cast<unsigned int>(nBufSize)))
    {
        m_bUnbuffered = 1;
        m_nBlockSize = 0;
    }
    else
    {
        m_bUnbuffered = 0;
        m_nBlockSize = static_cast<unsigned int>(nBufSize);
    }
    m_bOpen = 1;
    return 1;
}

int FileWriter::WriteOut(const void* pBuf, unsigned int nBytes)
{
    // A failed write leaves the file's error flag set, so that Close keeps the old file.
    if (nBytes == 0)
        return 1;
    return std::fwrite(pBuf, 1, nBytes, m_File.m_pFile) == nBytes ? 1 : 0;
}

unsigned int FileWriter::Write(const void* pBuf, unsigned int nBytes)
{
    if (!m_bOpen || nBytes == 0)
        return 0;
    const unsigned char* pIn = static_cast<const unsigned char*>(pBuf);
    if (m_bUnbuffered)
        return WriteOut(pIn, nBytes) ? nBytes : 0;
    // Strictly less: bytes that fill the block exactly take the path below, so a full block is
    // never left pending.
    if (static_cast<unsigned long long>(m_nFill) + nBytes < m_nBlockSize)
    {
        std::memcpy(m_Buffer.m_pData + m_nFill, pIn, nBytes);
        m_nFill += nBytes;
        return nBytes;
    }
    // A block is written as soon as it is exactly full.
    const unsigned int nFirst = m_nBlockSize - m_nFill;
    std::memcpy(m_Buffer.m_pData + m_nFill, pIn, nFirst);
    WriteOut(m_Buffer.m_pData, m_nBlockSize);
    // With a block of 8, 5 bytes pending and 20 coming in, 3 complete the block, 16 of the
    // remaining 17 are written directly, and 1 stays pending.
    const unsigned int nRest = nBytes - nFirst;
    const unsigned int nWhole = (nRest / m_nBlockSize) * m_nBlockSize;
    WriteOut(pIn + nFirst, nWhole);
    m_nFill = nRest - nWhole;
    if (m_nFill > 0)
        std::memcpy(m_Buffer.m_pData, pIn + nFirst + nWhole, m_nFill);
    return nBytes;
}

int FileWriter::Flush()
{
    if (!m_bOpen)
        return 0;
    if (m_nFill > 0)
    {
        WriteOut(m_Buffer.m_pData, m_nFill);
        m_nFill = 0;
    }
    return std::fflush(m_File.m_pFile);
}

int FileWriter::Close()
{
    if (!m_bOpen)
        return 1;
    Flush();
    const int nResult = Platform_EndWrite(m_File, 1);
    // The log appends through a writer of its own: only saves report here.
    if (!nResult && !m_bAppend)
        LogFailedSave();
    // Must come after the logging, because it empties the path that the message names.
    CloseState();
    return nResult;
}

void FileWriter::Discard()
{
    if (!m_bOpen)
        return;
    // No Flush before this: the pending bytes are dropped, and the 0 tells the platform layer not
    // to keep the file.
    Platform_EndWrite(m_File, 0);
    LogFailedSave();
    CloseState();
}

void FileWriter::CloseState()
{
    m_bOpen = 0;
    m_bUnbuffered = 0;
    m_bAppend = 0;
    m_nBlockSize = 0;
    m_nFill = 0;
    m_strPath.Empty();
}

void FileWriter::LogFailedSave() const
{
    Log("Error : Could not save " + m_strPath + "; the file stays as it was");
}

int FileWriter::SeekCur(int n)
{
    return m_bOpen && m_bUnbuffered && std::fseek(m_File.m_pFile, n, SEEK_CUR) == 0 ? 1 : 0;
}

int FileWriter::SeekEnd(int n)
{
    return m_bOpen && m_bUnbuffered && std::fseek(m_File.m_pFile, n, SEEK_END) == 0 ? 1 : 0;
}

int FileWriter::SeekSet(int n)
{
    return m_bOpen && m_bUnbuffered && n >= 0 && std::fseek(m_File.m_pFile, n, SEEK_SET) == 0 ? 1 : 0;
}

int FileWriter::Seek(unsigned int nPos)
{
    if (!m_bOpen)
        return 0;
    if (m_bUnbuffered)
        return std::fseek(m_File.m_pFile, static_cast<long>(nPos), SEEK_SET) == 0 ? 1 : 0;
    // Only back over pending bytes: beyond them the block holds nothing written.
    if (nPos > m_nFill)
        return 0;
    // Pending bytes from nPos on are given up. With 10 pending, Seek(4) keeps 4, and the next
    // Write continues behind them.
    m_nFill = nPos;
    return 1;
}

int FileWriter::IsOpen() { return m_bOpen; }

unsigned int FileWriter::Tell()
{
    if (!m_bOpen)
        return 0;
    if (m_bUnbuffered)
    {
        const long nPos = std::ftell(m_File.m_pFile);
        return nPos < 0 ? 0 : static_cast<unsigned int>(nPos);
    }
    return m_nFill;
}
