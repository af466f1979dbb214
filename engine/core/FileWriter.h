#pragma once

#include "engine/core/MemoryBuffer.h"
#include "engine/core/OutputStream.h"
#include "engine/core/String.h"
#include "platform/Files.h"

// A binary file written through its own block. Without bAppend the bytes go
// to a temporary file beside the target, which replaces the target only at a
// successful Close: a failed write keeps the old file and Close returns 0.
// With bAppend the file itself is appended to (created when missing; its
// folder never is).
class FileWriter : public OutputStream
{
public:
    FileWriter();
    FileWriter(const String& strPath, int nBufSize, int bAppend);
    // Closes with flushing: a writer that is merely destroyed still writes its file.
    virtual ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // The bytes taken; 0 when not open.
    virtual unsigned int Write(const void* pBuf, unsigned int nBytes) override;
    // nBufSize < 1 writes unbuffered. 1 when the file opened.
    virtual int Open(const String& strPath, int nBufSize, int bAppend);
    // 1 when the file was written (or the writer was not open); 0 when any
    // write, the flush or the final rename failed, which is logged with the
    // file's name. The writer is closed either way.
    virtual int Close();
    // Only when unbuffered: the seeks of the underlying file (1 on success).
    virtual int SeekCur(int n);
    virtual int SeekEnd(int n);
    virtual int SeekSet(int n);
    // Unbuffered: a seek from the start. Buffered: moves back inside the
    // bytes pending in the block (pos <= pending), else 0.
    virtual int Seek(unsigned int nPos);
    virtual int IsOpen();
    // Buffered: the position inside the block; unbuffered: the file position.
    virtual unsigned int Tell();
    // Writes the pending bytes and flushes the file: 0 on success, as the
    // runtime library's flush; also 0 when not open.
    virtual int Flush();

protected:
    // A save that cannot be completed: drops everything written since Open
    // and logs it; the target stays as it was.
    void Discard();

private:
    int WriteOut(const void* pBuf, unsigned int nBytes);
    void CloseState();
    void LogFailedSave() const;

    PlatformWriteFile m_File;
    // The game's path, for the log.
    String m_strPath;
    MemoryBuffer m_Buffer;
    unsigned int m_nBlockSize;
    unsigned int m_nBlockOffset;
    unsigned int m_nFill;
    unsigned int m_nReserved;
    int m_bOpen;
    int m_bUnbuffered;
    int m_bAppend;
};
