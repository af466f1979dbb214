#pragma once

#include "engine/core/FileReader.h"
#include "engine/core/InputStream.h"
#include "engine/core/MemoryBuffer.h"
#include "engine/core/String.h"

// The first bytes of a file's content, as PackedFileReader gives them (a "QK"
// container inflated, any other file as plain bytes), without reading or
// inflating the rest: for a listing that looks into the head of many files
// of any size, such as a folder the user writes to.
class PackedFileHead : public InputStream
{
public:
    PackedFileHead();
    ~PackedFileHead() override;
    PackedFileHead(const PackedFileHead&) = delete;
    PackedFileHead& operator=(const PackedFileHead&) = delete;

    // Takes at most nMaxBytes of content; fewer when the content is shorter.
    // 0 when the file does not open or its packed stream does not inflate
    // (logged), as PackedFileReader.
    int Open(const String& strPath, unsigned int nMaxBytes);
    void Close();
    unsigned int Read(void* pBuf, unsigned int nBytes) override;
    // The bytes taken at Open.
    unsigned int GetSize() const { return m_nSize; }

    // Compressed bytes read at most for the head: a stream that gives nothing
    // from that many is no stream the game wrote.
    static const unsigned int MAX_PACKED_READ = 65536;

private:
    int InflateHead(FileReader& file, unsigned int nPacked, unsigned int nUnpacked, unsigned int nMaxBytes);

    MemoryBuffer m_Data;
    unsigned int m_nSize;
    unsigned int m_nPosition;
};
