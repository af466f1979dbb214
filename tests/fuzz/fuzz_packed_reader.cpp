// Any file handed to the packed reader, in every block mode: it opens or
// fails the same way in each, delivers exactly GetSize bytes, the same bytes
// in each mode, and seeks stay inside the content.
//
// The first byte picks what goes to disk: an even byte writes the rest of the
// input as it is (damaged and plain files); an odd one writes the rest through
// the packed writer, which must read back byte for byte, so that the target
// reaches well-formed containers from an empty corpus.

#include "engine/core/PackedFileReader.h"
#include "engine/core/PackedFileWriter.h"
#include "tests/fuzz/FuzzScratchFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <zlib.h>

namespace
{
const int BUFFER_SIZES[] = {0x100000, 0, 7, -1};

void Require(bool bCondition)
{
    if (!bCondition)
        std::abort();
}

std::vector<unsigned char> ReadAll(PackedFileReader& reader)
{
    std::vector<unsigned char> content;
    unsigned char buf[13];
    for (;;)
    {
        const unsigned int n = reader.Read(buf, sizeof(buf));
        Require(n <= sizeof(buf));
        content.insert(content.end(), buf, buf + n);
        if (n == 0)
            return content;
    }
}

void CheckSeeks(PackedFileReader& reader, const std::vector<unsigned char>& content)
{
    const unsigned int nSize = reader.GetSize();
    Require(reader.SeekSet(0) == 1 && reader.Tell() == 0);
    // Outside the content a seek fails and the position stays.
    Require(reader.SeekSet(static_cast<int>(nSize) + 1) == 0 && reader.Tell() == 0);
    Require(reader.SeekCur(-1) == 0 && reader.Tell() == 0);
    if (nSize == 0)
        return;
    Require(reader.SeekEnd(-1) == 1 && reader.Tell() == nSize - 1);
    unsigned char c = 0;
    Require(reader.Read(&c, 1) == 1 && c == content.back());
    Require(reader.IsEOF() == 1);
    Require(reader.Read(&c, 1) == 0);
    Require(reader.SeekSet(static_cast<int>(nSize / 2)) == 1);
    Require(reader.Read(&c, 1) == 1 && c == content[nSize / 2]);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static FuzzScratchFile s_file("input.bin");
    if (nSize == 0 || s_file.Path().empty())
        return 0;
    const bool bThroughWriter = (pData[0] & 1) != 0;
    const unsigned char* pBody = pData + 1;
    const size_t nBody = nSize - 1;

    if (bThroughWriter)
    {
        PackedFileWriter writer;
        Require(writer.Open(s_file.Path().c_str(), 0x100000, 0) == 1);
        Require(writer.Write(pBody, static_cast<unsigned int>(nBody)) == nBody);
        Require(writer.Close() == 1);
    }
    else if (!s_file.Write(pBody, nBody))
    {
        return 0;
    }

    int nFirstResult = -1;
    std::vector<unsigned char> first;
    for (const int nBufSize : BUFFER_SIZES)
    {
        PackedFileReader reader;
        const int nResult = reader.Open(s_file.Path().c_str(), nBufSize);
        Require(nResult == reader.IsOpen());
        if (nFirstResult < 0)
            nFirstResult = nResult;
        Require(nResult == nFirstResult);
        if (!nResult)
        {
            unsigned char c;
            Require(reader.Read(&c, 1) == 0);
            continue;
        }
        const std::vector<unsigned char> content = ReadAll(reader);
        Require(content.size() == reader.GetSize());
        if (nBufSize == BUFFER_SIZES[0])
            first = content;
        Require(content == first);
        CheckSeeks(reader, content);
    }

    if (bThroughWriter)
    {
        // What the writer stored comes back whole, through the reader and through plain zlib.
        Require(nFirstResult == 1);
        Require(first.size() == nBody && (nBody == 0 || std::memcmp(first.data(), pBody, nBody) == 0));
        std::vector<unsigned char> file;
        Require(s_file.Read(file));
        if (nBody == 0)
        {
            Require(file.empty());
        }
        else
        {
            Require(file.size() >= 20 && std::memcmp(file.data(), "QKVERSION1.0", 12) == 0);
            uLongf nInflated = nBody;
            std::vector<unsigned char> inflated(nBody);
            Require(uncompress(inflated.data(), &nInflated, file.data() + 20, file.size() - 20) == Z_OK);
            Require(nInflated == nBody && std::memcmp(inflated.data(), pBody, nBody) == 0);
        }
    }
    s_file.Remove();
    return 0;
}
