#pragma once

#include "engine/core/FileWriter.h"

// Collects everything written in memory and, at Close, writes a "QK"
// container: "QK", "VERSION1.0", unpacked size, packed size, then one zlib
// stream. Nothing collected leaves an empty file.
class PackedFileWriter : public FileWriter
{
public:
    PackedFileWriter();
    PackedFileWriter(const String& strPath, int nBufSize, int bAppend);
    // Closes: a writer that is merely destroyed still writes its file.
    virtual ~PackedFileWriter();

    // Appends to the collected content; returns nBytes (0 when closed or out of memory).
    virtual unsigned int Write(const void* pBuf, unsigned int nBytes) override;
    // bAppend is ignored: the file is always written anew.
    virtual int Open(const String& strPath, int nBufSize, int bAppend) override;
    // 1 when the file was written; 0 when it was not (the old file is kept).
    virtual int Close() override;
    virtual int IsOpen() override;

private:
    void FreeContent();

    unsigned char* m_pData;
    unsigned int m_nCapacity;
    unsigned int m_nSize;
    int m_bCollecting;
    int m_bFailed;
};
