#pragma once

#include "engine/core/InputStream.h"
#include "engine/core/MemoryBuffer.h"
#include "engine/core/String.h"

#include <cstdio>

// A binary file read through its own block. nBufSize at Open picks the mode:
// 0 unbuffered, < 0 the whole file in one block, > 0 a block of
// min(file size, nBufSize) bytes; a block that holds the whole file closes
// the underlying file at Open.
class FileReader : public InputStream
{
public:
    FileReader();
    FileReader(const String& strPath, int nBufSize);
    virtual ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Bytes delivered; fewer than nBytes at the end of the file, 0 when closed.
    virtual unsigned int Read(void* pBuf, unsigned int nBytes) override;
    // 1 when the file opened; 0 when it is missing, unreadable or not a regular file.
    virtual int Open(const String& strPath, int nBufSize);
    // 1, or 0 only when closing the underlying file fails.
    virtual int Close();
    // The size taken at Open.
    virtual unsigned int GetSize();
    // Seeks return 1 on success; a target outside 0..size fails without moving.
    virtual int SeekCur(int n);
    virtual int SeekEnd(int n);
    virtual int SeekSet(int n);
    virtual int Seek(unsigned int nPos);
    virtual int IsEOF();
    virtual int IsOpen();
    virtual unsigned int Tell();
    // The length of the open file, taken without moving (0 when closed).
    virtual unsigned int GetFileLength();

private:
    int SeekTo(long long nPos);

    std::FILE* m_pFile;
    MemoryBuffer m_Buffer;
    unsigned int m_nBlockSize;
    unsigned int m_nBlockOffset;
    unsigned int m_nPosition;
    unsigned int m_nValid;
    unsigned int m_nSize;
    int m_bOpen;
    int m_bWholeFile;
    int m_bUnbuffered;
};
