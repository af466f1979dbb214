#pragma once

#include "engine/core/FileReader.h"

// Reads a "QK" container (20-byte header, then one zlib stream) inflated
// whole into memory at Open, or any other file as plain bytes.
class PackedFileReader : public FileReader
{
public:
    PackedFileReader();
    // Opened with a 0x100000-byte block.
    explicit PackedFileReader(const String& strPath);
    virtual ~PackedFileReader();

    virtual unsigned int Read(void* pBuf, unsigned int nBytes) override;
    // 1 when open (plain, or packed and inflated); 0 when the file does not
    // open or its packed stream does not inflate. A damaged header or sizes
    // the file cannot hold read the file as plain bytes.
    virtual int Open(const String& strPath, int nBufSize) override;
    virtual int Close() override;
    // The unpacked size when packed, else the file size.
    virtual unsigned int GetSize() override;
    virtual int SeekCur(int n) override;
    virtual int SeekEnd(int n) override;
    virtual int SeekSet(int n) override;
    // Seeks outside the content fail without moving.
    virtual int Seek(unsigned int nPos) override;
    // The end of the content when packed.
    virtual int IsEOF() override;
    virtual int IsOpen() override;
    virtual unsigned int Tell() override;

    // Largest content the reader inflates; a header asking for more is damaged.
    static const unsigned int MAX_UNPACKED_SIZE = 64u * 1024u * 1024u;
    // 1 when a container header's sizes fit the nRemaining bytes after it and
    // the game's limits; other headers are damaged and read as plain bytes.
    static int IsSaneHeader(unsigned int nUnpacked, unsigned int nPacked, unsigned int nRemaining);

private:
    int SeekPacked(long long nPos);

    unsigned char* m_pData;
    unsigned int m_nPackedSize;
    unsigned int m_nUnpackedSize;
    int m_bInflated;
    int m_bPacked;
    unsigned int m_nPosition;
};
