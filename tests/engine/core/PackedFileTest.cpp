/*
 * Checks the packed file container from both sides: PackedFileWriter's output is taken apart by
 * hand and with plain zlib, and hand-made containers are given to PackedFileReader and
 * PackedFileHead. A container is a 12-byte version text, the unpacked and the packed size as
 * little-endian 32-bit numbers, and a zlib stream from byte 20 on. The reader treats a file whose
 * header does not hold up as plain bytes, but refuses to open one whose header fits and whose
 * stream is damaged. The writer puts its content into the target file when it is closed or
 * destroyed, so tests read the file only after that.
 */
#include "engine/core/PackedFileHead.h"
#include "engine/core/PackedFileReader.h"
#include "engine/core/PackedFileWriter.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <zlib.h>

namespace
{
// Builds the 20 header bytes by shifting, so the result is little-endian on any host: 92 becomes
// 5C 00 00 00. The sizes are not checked against any stream, which lets the tests lie about them.
std::string Header(uint32_t nUnpacked, uint32_t nPacked)
{
    std::string str = "QKVERSION1.0";
    for (uint32_t n : {nUnpacked, nPacked})
        for (int i = 0; i < 4; ++i)
            str += static_cast<char>((n >> (8 * i)) & 0xFF);
    return str;
}

std::string Compressed(const std::string& strContent)
{
    // compressBound gives the worst case. compress takes it as the room available and sets nLength
    // to the bytes really written, to which the string is then cut.
    uLongf nLength = compressBound(strContent.size());
    std::string strOut(nLength, '\0');
    compress(reinterpret_cast<Bytef*>(&strOut[0]), &nLength, reinterpret_cast<const Bytef*>(strContent.data()),
             strContent.size());
    strOut.resize(nLength);
    return strOut;
}

std::string ReadWhole(PackedFileReader& reader)
{
    std::string strOut;
    // An odd size that does not divide the contents used here, so reads end at uneven places: 92
    // bytes arrive as 37, 37 and 18, then 0 ends the loop.
    char buf[37];
    for (;;)
    {
        const unsigned int n = reader.Read(buf, sizeof(buf));
        strOut.append(buf, n);
        if (n == 0)
            return strOut;
    }
}

std::string Record(size_t nBytes)
{
    std::string str;
    // 31 is odd, so the low byte runs through all 256 values before it repeats. The content
    // therefore holds zero bytes and bytes above 127, which would expose any handling as text.
    for (size_t i = 0; i < nBytes; ++i)
        str += static_cast<char>((i * 31 + 7) & 0xFF);
    return str;
}
}

TEST(PackedFileTest, RecordRoundTripsThroughTheContainer)
{
    ScratchFolder folder("packed_roundtrip");
    const std::string strRecord = Record(92);
    {
        PackedFileWriter writer;
        ASSERT_EQ(writer.Open("Current.Opt", 0x100000, 0), 1);
        EXPECT_EQ(writer.IsOpen(), 1);
        // Split over two calls to show that writes join up: 40 + 52 = 92.
        EXPECT_EQ(writer.Write(strRecord.data(), 40), 40u);
        EXPECT_EQ(writer.Write(strRecord.data() + 40, 52), 52u);
        EXPECT_EQ(writer.Close(), 1);
        EXPECT_EQ(writer.IsOpen(), 0);
    }
    const std::string strFile = ScratchFolder::ReadBytes("Current.Opt");
    ASSERT_GE(strFile.size(), 20u);
    EXPECT_EQ(strFile.substr(0, 12), "QKVERSION1.0");
    // The explicit length 4 is needed, since a string built from the literal alone would end at
    // the first zero byte.
    EXPECT_EQ(strFile.substr(12, 4), std::string("\x5C\0\0\0", 4));
    // Going through unsigned char keeps bytes above 127 from being sign-extended and setting the
    // higher bits of the sum.
    const uint32_t nPacked = static_cast<unsigned char>(strFile[16]) | (static_cast<unsigned char>(strFile[17]) << 8) |
                             (static_cast<unsigned char>(strFile[18]) << 16) |
                             (static_cast<unsigned char>(strFile[19]) << 24);
    EXPECT_EQ(strFile.size(), 20u + nPacked);

    // Plain zlib reads the stream from byte 20 on.
    std::vector<Bytef> inflated(200);
    // Holds the room in the buffer on the way in and the number of inflated bytes on the way out.
    uLongf nInflated = inflated.size();
    ASSERT_EQ(uncompress(inflated.data(), &nInflated, reinterpret_cast<const Bytef*>(strFile.data() + 20), nPacked),
              Z_OK);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(inflated.data()), nInflated), strRecord);

    PackedFileReader reader("Current.Opt");
    ASSERT_EQ(reader.IsOpen(), 1);
    EXPECT_EQ(reader.GetSize(), 92u);
    EXPECT_EQ(ReadWhole(reader), strRecord);
    // Past the end only what remains.
    ASSERT_EQ(reader.SeekSet(90), 1);
    char buf[8];
    EXPECT_EQ(reader.Read(buf, 8), 2u);
    EXPECT_EQ(reader.IsEOF(), 1);
    // Counted from the end, 92 - 92 is the first byte; moving back also clears the end-of-file
    // state.
    EXPECT_EQ(reader.SeekEnd(-92), 1);
    EXPECT_EQ(reader.Tell(), 0u);
    EXPECT_EQ(reader.IsEOF(), 0);
    // One past the size of 92 is refused, as is a negative position, and a refused seek leaves the
    // position where it was.
    EXPECT_EQ(reader.SeekCur(93), 0);
    EXPECT_EQ(reader.SeekSet(-1), 0);
    EXPECT_EQ(reader.Tell(), 0u);
}

TEST(PackedFileTest, LargeContentGrowsTheWriterAndRoundTrips)
{
    ScratchFolder folder("packed_large");
    const std::string strContent = Record(700000); // past the first block and its first doubling
    {
        PackedFileWriter writer("big.dat", 0x100000, 1); // appending is ignored
        for (size_t i = 0; i < strContent.size(); i += 1000)
            writer.Write(strContent.data() + i, 1000);
    } // destruction writes the file
    PackedFileReader reader;
    ASSERT_EQ(reader.Open("big.dat", 0x100000), 1);
    EXPECT_EQ(reader.GetSize(), strContent.size());
    EXPECT_EQ(ReadWhole(reader), strContent);
}

TEST(PackedFileTest, WriterReplacesTheFileAndWithoutWritesLeavesItEmpty)
{
    ScratchFolder folder("packed_empty");
    ScratchFolder::WriteBytes("old.dat", "previous contents");
    PackedFileWriter writer;
    // The old contents go even though appending is asked for. With nothing written, not even a
    // header is stored, so the file ends up with 0 bytes.
    ASSERT_EQ(writer.Open("old.dat", 0x100000, 1), 1);
    EXPECT_EQ(writer.Close(), 1);
    EXPECT_EQ(ScratchFolder::ReadBytes("old.dat"), "");
    EXPECT_EQ(writer.Write("x", 1), 0u); // closed
    EXPECT_EQ(writer.Open("NoFolder\\x.dat", 0x100000, 0), 0);
}

TEST(PackedFileTest, FilesWithoutAValidContainerReadAsPlainBytes)
{
    ScratchFolder folder("packed_plain");
    const std::string strStream = Compressed("hello");
    struct Case
    {
        const char* pszName;
        std::string strFile;
    };
    // In each case a check on the header fails before the stream counts. 0xFFFFFFF0 plus the 20
    // header bytes would wrap to 4 in 32 bits and seem to fit, so the size comparison must not
    // overflow. In the last case the header fits the file, but a dozen or so bytes of deflate data
    // cannot expand to 50 MB, so that size must not be believed.
    const Case cases[] = {
        {"empty", ""},
        {"one byte", "Q"},
        {"plain bytes", "BM plain bitmap bytes"},
        {"magic only", "QK"},
        {"other version", "QKVERSION2.0" + std::string(8, '\0')},
        {"header cut short", Header(5, 10).substr(0, 17)},
        {"packed size beyond the file", Header(5, static_cast<uint32_t>(strStream.size() + 1)) + strStream},
        {"packed size far beyond the file", Header(5, 0xFFFFFFF0u) + strStream},
        {"unpacked size beyond any bound", Header(0xFFFFFFFFu, static_cast<uint32_t>(strStream.size())) + strStream},
        {"unpacked size the stream cannot give",
         Header(50u * 1024u * 1024u, static_cast<uint32_t>(strStream.size())) + strStream},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        ScratchFolder::WriteBytes("file.bin", c.strFile);
        // The buffer size passed to Open must not change what is read, not even when it is 0 or
        // smaller than the file.
        for (const int nBufSize : {0, 4, 0x100000})
        {
            PackedFileReader reader;
            ASSERT_EQ(reader.Open("file.bin", nBufSize), 1);
            EXPECT_EQ(reader.IsOpen(), 1);
            EXPECT_EQ(reader.GetSize(), c.strFile.size());
            EXPECT_EQ(reader.Tell(), 0u);
            EXPECT_EQ(ReadWhole(reader), c.strFile);
        }
    }
}

TEST(PackedFileTest, StreamThatDoesNotInflateFailsTheOpen)
{
    ScratchFolder folder("packed_damaged");
    const std::string strContent = Record(500);
    std::string strStream = Compressed(strContent);
    struct Case
    {
        const char* pszName;
        std::string strFile;
    };
    std::string strFlipped = strStream;
    // The middle byte lies inside the compressed data, while the last byte changed below belongs
    // to the checksum that ends a zlib stream. There the data itself inflates and only the final
    // comparison fails.
    strFlipped[strFlipped.size() / 2] = static_cast<char>(strFlipped[strFlipped.size() / 2] ^ 0x55);
    std::string strBadChecksum = strStream;
    strBadChecksum.back() = static_cast<char>(strBadChecksum.back() ^ 1);
    // The packed sizes all fit their files, so these count as containers and there is no falling
    // back to plain bytes. An unpacked size of 499 for 500 bytes of content is an error, whereas
    // one that is too large is accepted further down.
    const Case cases[] = {
        {"damaged stream", Header(500, static_cast<uint32_t>(strFlipped.size())) + strFlipped},
        {"bad checksum", Header(500, static_cast<uint32_t>(strBadChecksum.size())) + strBadChecksum},
        {"unpacked size too small", Header(499, static_cast<uint32_t>(strStream.size())) + strStream},
        {"unpacked size zero", Header(0, static_cast<uint32_t>(strStream.size())) + strStream},
        {"not zlib at all", Header(4, 6) + "garbage"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        ScratchFolder::WriteBytes("file.bin", c.strFile);
        PackedFileReader reader;
        EXPECT_EQ(reader.Open("file.bin", 0x100000), 0);
        EXPECT_EQ(reader.IsOpen(), 0);
        char buf[4];
        EXPECT_EQ(reader.Read(buf, 4), 0u);
    }
    // An unpacked size larger than the content is mended to what inflated.
    ScratchFolder::WriteBytes("file.bin", Header(600, static_cast<uint32_t>(strStream.size())) + strStream);
    PackedFileReader reader("file.bin");
    ASSERT_EQ(reader.IsOpen(), 1);
    EXPECT_EQ(reader.GetSize(), 500u);
    EXPECT_EQ(ReadWhole(reader), strContent);
}

TEST(PackedFileTest, MissingFileDoesNotOpen)
{
    ScratchFolder folder("packed_missing");
    PackedFileReader reader("nothing.dat");
    EXPECT_EQ(reader.IsOpen(), 0);
    EXPECT_EQ(reader.Open("nothing.dat", 0x100000), 0);
    // Closing a reader that holds no file counts as success.
    EXPECT_EQ(reader.Close(), 1);
}

TEST(PackedFileTest, FailedWriteKeepsTheOldFileAndReportsFailure)
{
    ScratchFolder folder("packed_failed");
    ScratchFolder::WriteBytes("Current.Opt", "old contents");
    // Bytes that do not compress, so that the container outgrows the limit.
    std::string strNoise;
    unsigned int x = 12345;
    for (int i = 0; i < 20000; ++i)
    {
        // A fixed seed gives the same noise on each run. The multiplication wraps, which is
        // defined for unsigned numbers, and the top byte is taken because the low bits of such a
        // generator repeat quickly.
        x = x * 1103515245u + 12345u;
        strNoise += static_cast<char>(x >> 24);
    }
    {
        // Declared before the writer and so destroyed after it, which keeps the limit in force
        // while the writer finishes its file.
        FileSizeLimit limit(1000);
        PackedFileWriter writer("Current.Opt", 0x100000, 0);
        ASSERT_EQ(writer.IsOpen(), 1);
        writer.Write(strNoise.data(), static_cast<unsigned int>(strNoise.size()));
        // The noise stays near 20000 bytes when packed, far over the limit of 1000, and Close is
        // where the failure shows.
        EXPECT_EQ(writer.Close(), 0);
    }
    {
        // Merely destroyed: the same.
        FileSizeLimit limit(1000);
        PackedFileWriter writer("Current.Opt", 0x100000, 0);
        writer.Write(strNoise.data(), static_cast<unsigned int>(strNoise.size()));
    }
    EXPECT_EQ(ScratchFolder::ReadBytes("Current.Opt"), "old contents");
    // The old file must be the only one left, so a failed write may not leave a partial file
    // beside it.
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_EQ(entry.path().filename(), "Current.Opt");
}

TEST(PackedFileTest, DamagedContainerIsLoggedByName)
{
    ScratchFolder folder("packed_logged");
    std::filesystem::create_directory("Log");
    const std::string strStream = Compressed("hello");
    // The 4 packed bytes are really there, so this one is opened as a container and fails in its
    // stream. The next claims 500 bytes it does not have and is read as plain bytes, with a
    // different message.
    ScratchFolder::WriteBytes("broken.dat", Header(5, 4) + "xxxx");
    ScratchFolder::WriteBytes("short.dat", Header(5, 500) + strStream);
    ScratchFolder::WriteBytes("plain.dat", "plain bytes");
    for (const char* pszName : {"broken.dat", "short.dat", "plain.dat"})
    {
        PackedFileReader reader(pszName);
    }
    std::string strLog;
    for (const auto& entry : std::filesystem::directory_iterator("Log"))
        strLog += ScratchFolder::ReadBytes(entry.path().string());
    EXPECT_NE(strLog.find("Error : Damaged packed file broken.dat"), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("Error : Damaged packed file, read as plain bytes: short.dat"), std::string::npos)
        << strLog;
    // A file without a container is no error.
    EXPECT_EQ(strLog.find("plain.dat"), std::string::npos) << strLog;
}

// The head of a file's content, as the whole reader gives it, from only the
// bytes it needs: a listing may look into files of any size.
TEST(PackedFileHeadTest, GivesTheContentsFirstBytesAsTheWholeReaderDoes)
{
    ScratchFolder folder("packed_head");
    const std::string strContent = Record(5000);
    const std::string strStream = Compressed(strContent);
    const std::string strPacked = Header(5000, static_cast<uint32_t>(strStream.size())) + strStream;
    // Containers, plain files and a header that claims too much are all judged by what
    // PackedFileReader makes of them, so both classes must decide alike what a container is.
    const std::string aFiles[] = {
        strPacked,
        "plain bytes of a file that is no container at all, longer than the head",
        "QK",
        Header(5, static_cast<uint32_t>(strStream.size() + 1)) + strStream,
        "",
    };
    for (const std::string& strFile : aFiles)
    {
        SCOPED_TRACE(strFile.substr(0, 12));
        ScratchFolder::WriteBytes("file.bin", strFile);
        PackedFileReader whole;
        ASSERT_EQ(whole.Open("file.bin", 0x100000), 1);
        const std::string strWhole = ReadWhole(whole);
        // 0 asks for no head at all, and 6000 is more than the longest content of 5000, where the
        // head is simply the whole content.
        for (const unsigned int nMax : {0u, 1u, 40u, 184u, 6000u})
        {
            PackedFileHead head;
            ASSERT_EQ(head.Open("file.bin", nMax), 1) << nMax;
            const std::string strExpected = strWhole.substr(0, nMax);
            EXPECT_EQ(head.GetSize(), strExpected.size()) << nMax;
            // Asks for 10 bytes more than the head may hold; Read must stop at the head's end, and
            // the next read must give 0.
            std::string strRead(nMax + 10, '\0');
            strRead.resize(head.Read(&strRead[0], nMax + 10));
            EXPECT_EQ(strRead, strExpected) << nMax;
            char c;
            EXPECT_EQ(head.Read(&c, 1), 0u);
        }
    }

    // A stream spoilt after its head: the head still reads, the whole does not.
    std::string strSpoilt = strPacked;
    // The last 10 bytes include the checksum, which the whole reader reaches. The first 184 bytes
    // inflate long before that point.
    for (size_t i = strSpoilt.size() - 10; i < strSpoilt.size(); ++i)
        strSpoilt[i] = static_cast<char>(strSpoilt[i] ^ 0x33);
    ScratchFolder::WriteBytes("spoilt.bin", strSpoilt);
    PackedFileReader whole;
    EXPECT_EQ(whole.Open("spoilt.bin", 0x100000), 0);
    PackedFileHead head;
    ASSERT_EQ(head.Open("spoilt.bin", 184), 1);
    std::string strHead(184, '\0');
    ASSERT_EQ(head.Read(&strHead[0], 184), 184u);
    EXPECT_EQ(strHead, strContent.substr(0, 184));
}

TEST(PackedFileHeadTest, AStreamThatGivesNoHeadOrNoFileFailsTheOpen)
{
    ScratchFolder folder("packed_head_bad");
    const std::string strStream = Compressed(Record(500));
    std::string strEarly = strStream;
    // Bytes 0 and 1 are the zlib header, so this spoils the very start of the compressed data and
    // no head can come out.
    strEarly[2] = static_cast<char>(strEarly[2] ^ 0xFF);
    const std::string aFiles[] = {
        Header(4, 7) + "garbage",
        Header(500, static_cast<uint32_t>(strEarly.size())) + strEarly,
        // Cut inside the head.
        Header(500, 6) + strStream.substr(0, 6),
    };
    for (const std::string& strFile : aFiles)
    {
        ScratchFolder::WriteBytes("file.bin", strFile);
        PackedFileHead head;
        EXPECT_EQ(head.Open("file.bin", 184), 0);
        char c;
        EXPECT_EQ(head.Read(&c, 1), 0u);
    }
    PackedFileHead missing;
    EXPECT_EQ(missing.Open("missing.bin", 184), 0);
}
