/*
 * Checks the file reader and writer against the bytes on the disk, and the string and value
 * helpers against bytes in memory. Reader tests repeat the same steps for the block sizes in
 * BUFFER_SIZES, since buffering must not change what a caller sees. Writer tests follow a save
 * from the hidden temporary made at Open, through blocks written as they fill, to Close, which
 * puts the new file in place of the old; a failure or a process that ends on the way must leave
 * the old file. The helpers write into a MemoryOut, whose bytes are compared and then read back
 * through a MemoryIn.
 */
#include "engine/core/FileReader.h"
#include "engine/core/FileWriter.h"
#include "engine/core/StreamString.h"
#include "engine/core/StreamValues.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Each byte is the digit of its own offset, so a wrong position shows in the text that was read.
const std::string TEN_BYTES = "0123456789";

// Counts the entries of /proc/self/fd. The iterator's own descriptor is among them, so a single
// count means little; compare two counts taken the same way.
int OpenDescriptorCount()
{
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    {
        (void)entry;
        ++n;
    }
    return n;
}

// Reads until a read comes back short. When the size is a multiple of nChunk, one more read
// returning 0 ends the loop: 300 bytes by 5 take 60 full reads and an empty one. nChunk must be
// above 0, or no read could count as short.
std::string ReadAll(FileReader& reader, unsigned int nChunk)
{
    std::string strOut;
    std::vector<char> buf(nChunk);
    for (;;)
    {
        const unsigned int n = reader.Read(buf.data(), nChunk);
        strOut.append(buf.data(), n);
        if (n < nChunk)
            return strOut;
    }
}

// Hidden temporaries beside a target that is being written.
std::vector<std::filesystem::path> Temporaries()
{
    std::vector<std::filesystem::path> found;
    // directory_iterator leaves out "." and "..", and rfind with position 0 matches only at the
    // start of the name, so ".x" counts and "out.bin" does not.
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().filename().string().rfind(".", 0) == 0)
            found.push_back(entry.path());
    return found;
}

// Serves a copy of the given bytes, which lets a test hand over cut or damaged input exactly. At
// the end it delivers fewer bytes than asked, then 0.
class MemoryIn : public InputStream
{
public:
    explicit MemoryIn(const std::string& strBytes) : m_strBytes(strBytes), m_nAt(0) {}
    unsigned int Read(void* pBuf, unsigned int nBytes) override
    {
        // m_nAt never passes the size, so the unsigned subtraction can't wrap. With 3 bytes held
        // and 4 asked for, n is 3 and the next call gives 0.
        const size_t n = std::min<size_t>(nBytes, m_strBytes.size() - m_nAt);
        std::memcpy(pBuf, m_strBytes.data() + m_nAt, n);
        m_nAt += n;
        return static_cast<unsigned int>(n);
    }

private:
    std::string m_strBytes;
    size_t m_nAt;
};

// Takes whatever is written and reports it as written in full, so it never plays a failing stream.
// The bytes are public for tests to compare.
class MemoryOut : public OutputStream
{
public:
    unsigned int Write(const void* pBuf, unsigned int nBytes) override
    {
        m_strBytes.append(static_cast<const char*>(pBuf), nBytes);
        return nBytes;
    }
    std::string m_strBytes;
};

// The modes of the reader: unbuffered, small blocks, one block for the whole file.
const int BUFFER_SIZES[] = {0, 1, 3, 4, 7, 0x100000, -1};
}

TEST(FileReaderTest, WholeFileIsReadAtOpenAndItsFileClosed)
{
    ScratchFolder folder("reader_whole");
    ScratchFolder::WriteBytes("ten.bin", TEN_BYTES);
    // Taken before Open: an equal count afterwards shows that the reader holds no descriptor while
    // it still delivers data.
    const int nBefore = OpenDescriptorCount();
    FileReader reader;
    ASSERT_EQ(reader.Open("ten.bin", 0x100000), 1);
    EXPECT_EQ(OpenDescriptorCount(), nBefore);
    EXPECT_EQ(reader.GetSize(), 10u);
    char buf[4];
    EXPECT_EQ(reader.Read(buf, 4), 4u);
    EXPECT_EQ(std::string(buf, 4), "0123");
    EXPECT_EQ(reader.Read(buf, 4), 4u);
    EXPECT_EQ(reader.IsEOF(), 0);
    // Only 2 of the 10 bytes are left after two reads of 4, so the read is short and the end is
    // reached.
    EXPECT_EQ(reader.Read(buf, 4), 2u);
    EXPECT_EQ(std::string(buf, 2), "89");
    EXPECT_EQ(reader.IsEOF(), 1);
}

TEST(FileReaderTest, SmallBlockReadsBackIdenticallyAndSeeksInsideTheFile)
{
    ScratchFolder folder("reader_block");
    ScratchFolder::WriteBytes("ten.bin", TEN_BYTES);
    // Reads of 3 don't line up with blocks of 4: the second read takes "3" from the first block
    // and "45" from the next.
    FileReader reader("ten.bin", 4);
    ASSERT_EQ(reader.IsOpen(), 1);
    std::string strRead;
    char buf[3];
    for (unsigned int nExpected : {3u, 3u, 3u, 1u})
    {
        const unsigned int n = reader.Read(buf, 3);
        EXPECT_EQ(n, nExpected);
        strRead.append(buf, n);
    }
    EXPECT_EQ(strRead, TEN_BYTES);
    EXPECT_EQ(reader.IsEOF(), 1);
    // The reader stands at the end here; a seek back must clear the end state and fetch the data
    // again.
    ASSERT_EQ(reader.Seek(8), 1);
    EXPECT_EQ(reader.Read(buf, 2), 2u);
    EXPECT_EQ(std::string(buf, 2), "89");
}

TEST(FileReaderTest, EveryModeAgreesWithTheFileUnderReadsAndSeeks)
{
    ScratchFolder folder("reader_modes");
    std::string strData;
    // 7 and 256 share no factor, so a byte value comes back only after 256 positions and a read
    // from a nearby wrong offset can't match by chance.
    for (int i = 0; i < 300; ++i)
        strData += static_cast<char>(i * 7 + 3);
    ScratchFolder::WriteBytes("data.bin", strData);

    for (const int nBufSize : BUFFER_SIZES)
    {
        SCOPED_TRACE(nBufSize);
        FileReader reader;
        ASSERT_EQ(reader.Open("data.bin", nBufSize), 1);
        EXPECT_EQ(reader.GetSize(), strData.size());
        // A fixed walk of reads and seeks, checked against the bytes themselves.
        long long nAt = 0;
        // The start value is fixed and set again for each mode, so the modes go through the same
        // steps and a failure can be repeated.
        unsigned int nStep = 12345;
        for (int nOp = 0; nOp < 400; ++nOp)
        {
            // Unsigned arithmetic wraps by definition, which this generator relies on. The choices
            // below use shifted bits because the lowest bits of such a sequence repeat after a few
            // steps.
            nStep = nStep * 1103515245u + 12345u;
            const unsigned int nKind = (nStep >> 16) % 4;
            // At most 39, so a read fits in the 64 bytes of buf. It can be 0, which must read
            // nothing and leave the position.
            const int nArg = static_cast<int>((nStep >> 4) % 40);
            if (nKind == 0)
            {
                // The + 1 makes the end itself a possible target: 0 to 300 for 300 bytes.
                const long long nTarget = (nStep >> 8) % (strData.size() + 1);
                ASSERT_EQ(reader.Seek(static_cast<unsigned int>(nTarget)), 1);
                nAt = nTarget;
            }
            else if (nKind == 1)
            {
                // Moves by -20 to 19. From 5, a move by -20 would land on -15, so SeekCur must
                // refuse it and nAt stays 5.
                const int nBy = nArg - 20;
                const bool bInside = nAt + nBy >= 0 && nAt + nBy <= static_cast<long long>(strData.size());
                ASSERT_EQ(reader.SeekCur(nBy), bInside ? 1 : 0) << "at " << nAt << " by " << nBy;
                if (bInside)
                    nAt += nBy;
            }
            else
            {
                char buf[64];
                const unsigned int nWant = static_cast<unsigned int>(nArg);
                // Near the end only the rest is due: at 290, a wish for 39 bytes gives 10.
                const unsigned int nExpected =
                    static_cast<unsigned int>(std::min<long long>(nWant, strData.size() - nAt));
                ASSERT_EQ(reader.Read(buf, nWant), nExpected) << "at " << nAt;
                ASSERT_EQ(std::string(buf, nExpected), strData.substr(nAt, nExpected)) << "at " << nAt;
                nAt += nExpected;
            }
            ASSERT_EQ(reader.Tell(), static_cast<unsigned int>(nAt));
            // The end state follows from the position alone: a seek to 300 sets it without a read,
            // and a seek back clears it.
            ASSERT_EQ(reader.IsEOF(), nAt == static_cast<long long>(strData.size()) ? 1 : 0) << "at " << nAt;
        }
        // Reads larger than the block, from the start, in several sizes.
        for (unsigned int nChunk : {1u, 5u, 64u, 1000u})
        {
            // The walk or the round before left the reader somewhere else, so each round starts
            // again at 0.
            ASSERT_EQ(reader.SeekSet(0), 1);
            EXPECT_EQ(ReadAll(reader, nChunk), strData) << "chunk " << nChunk;
        }
    }
}

TEST(FileReaderTest, SeekEndAndOutsideSeeksInEveryMode)
{
    ScratchFolder folder("reader_seek");
    ScratchFolder::WriteBytes("ten.bin", TEN_BYTES);
    for (const int nBufSize : BUFFER_SIZES)
    {
        SCOPED_TRACE(nBufSize);
        FileReader reader("ten.bin", nBufSize);
        char buf[2];
        // The offset is added to the size, so -2 lands on 8 of 10.
        ASSERT_EQ(reader.SeekEnd(-2), 1);
        ASSERT_EQ(reader.Read(buf, 2), 2u);
        EXPECT_EQ(std::string(buf, 2), "89");
        ASSERT_EQ(reader.SeekSet(3), 1);
        // Outside the data a seek fails and the position stays.
        EXPECT_EQ(reader.Seek(11), 0);
        // One past the end is 11, as in the Seek before; SeekCur(-4) from 3 would be -1.
        EXPECT_EQ(reader.SeekEnd(1), 0);
        EXPECT_EQ(reader.SeekCur(-4), 0);
        EXPECT_EQ(reader.SeekSet(-1), 0);
        EXPECT_EQ(reader.Tell(), 3u);
        // Tell alone would not show a buffer that moved during a refused seek; reading the '3'
        // does.
        ASSERT_EQ(reader.Read(buf, 1), 1u);
        EXPECT_EQ(buf[0], '3');
        // The end itself is inside.
        EXPECT_EQ(reader.SeekEnd(0), 1);
        EXPECT_EQ(reader.IsEOF(), 1);
        EXPECT_EQ(reader.Read(buf, 2), 0u);
    }
}

TEST(FileReaderTest, EmptyFileOpensAndDeliversNothing)
{
    ScratchFolder folder("reader_empty");
    ScratchFolder::WriteBytes("empty.bin", "");
    for (const int nBufSize : BUFFER_SIZES)
    {
        SCOPED_TRACE(nBufSize);
        FileReader reader;
        // An empty file is a success, unlike a missing one, and its end is reached at once.
        ASSERT_EQ(reader.Open("empty.bin", nBufSize), 1);
        EXPECT_EQ(reader.GetSize(), 0u);
        char buf[4];
        EXPECT_EQ(reader.Read(buf, 4), 0u);
        EXPECT_EQ(reader.IsEOF(), 1);
    }
}

TEST(FileReaderTest, WhatIsNoReadableFileDoesNotOpen)
{
    ScratchFolder folder("reader_missing");
    std::filesystem::create_directory("folder");
    // A plain open of a pipe for reading waits until somebody writes, so an Open that tried it
    // would hang this test instead of failing it.
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    for (const char* pszPath : {"missing.bin", "folder", "pipe", ""})
    {
        SCOPED_TRACE(pszPath);
        FileReader reader;
        EXPECT_EQ(reader.Open(pszPath, 0x100000), 0);
        EXPECT_EQ(reader.IsOpen(), 0);
        char buf[4];
        EXPECT_EQ(reader.Read(buf, 4), 0u);
        // A reader that never opened reports its end, so a loop that runs until IsEOF stops. Close
        // has nothing to do and still returns 1.
        EXPECT_EQ(reader.IsEOF(), 1);
        EXPECT_EQ(reader.Close(), 1);
    }
}

TEST(FileReaderTest, ReopeningReadsTheNewFile)
{
    ScratchFolder folder("reader_reopen");
    ScratchFolder::WriteBytes("a.bin", "aaaa");
    ScratchFolder::WriteBytes("b.bin", "bbbbbbbb");
    FileReader reader("a.bin", 2);
    // Opened again without a Close: the size, position and block of a.bin must give way to those
    // of b.bin.
    ASSERT_EQ(reader.Open("b.bin", 3), 1);
    EXPECT_EQ(reader.GetSize(), 8u);
    EXPECT_EQ(ReadAll(reader, 5), "bbbbbbbb");
}

TEST(FileWriterTest, BlockReachesTheDiskWhenExactlyFull)
{
    ScratchFolder folder("writer_block");
    FileWriter writer;
    ASSERT_EQ(writer.Open("out.bin", 4, 0), 1);
    // Found by listing the folder, since the test doesn't know the temporary's name. Its size then
    // shows which bytes have left the writer's buffer.
    const std::vector<std::filesystem::path> temps = Temporaries();
    ASSERT_EQ(temps.size(), 1u);
    writer.Write("abc", 3);
    EXPECT_EQ(std::filesystem::file_size(temps[0]), 0u);
    writer.Write("d", 1);
    EXPECT_EQ(std::filesystem::file_size(temps[0]), 4u);
    writer.Write("efghijklm", 9); // fills the block, one more whole block, one byte pending
    EXPECT_EQ(std::filesystem::file_size(temps[0]), 12u);
    // The result is 0 although the pending byte does reach the file, and it is 0 on a closed
    // writer too. Whether a save succeeded is told by Close.
    EXPECT_EQ(writer.Flush(), 0);
    EXPECT_EQ(std::filesystem::file_size(temps[0]), 13u);
    // Nothing replaces the target before Close.
    EXPECT_FALSE(std::filesystem::exists("out.bin"));
    EXPECT_EQ(writer.Close(), 1);
    EXPECT_EQ(ScratchFolder::ReadBytes("out.bin"), "abcdefghijklm");
    EXPECT_TRUE(Temporaries().empty());
}

TEST(FileWriterTest, NewFileReplacesTheOldOnlyAtCloseAndIsTheOwnersAlone)
{
    ScratchFolder folder("writer_replace");
    ScratchFolder::WriteBytes("save.dat", "old contents");
    // Differs from the 0600 checked at the end, so that mode can't have been carried over from the
    // old file.
    ASSERT_EQ(chmod("save.dat", 0644), 0);
    {
        FileWriter writer("save.dat", 0, 0); // unbuffered
        ASSERT_EQ(writer.IsOpen(), 1);
        writer.Write("new", 3);
        EXPECT_EQ(ScratchFolder::ReadBytes("save.dat"), "old contents");
    } // destruction closes and writes
    EXPECT_EQ(ScratchFolder::ReadBytes("save.dat"), "new");
    struct stat st;
    ASSERT_EQ(stat("save.dat", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(FileWriterTest, AppendKeepsTheContentsAndCreatesNoFolder)
{
    ScratchFolder folder("writer_append");
    ScratchFolder::WriteBytes("log.txt", "first");
    {
        // The last argument chooses appending: 1 adds to the file there is, or makes it when there
        // is none, and 0 replaces it.
        FileWriter writer("log.txt", 4096, 1);
        ASSERT_EQ(writer.IsOpen(), 1);
        writer.Write(" second", 7);
        EXPECT_EQ(writer.Close(), 1);
    }
    EXPECT_EQ(ScratchFolder::ReadBytes("log.txt"), "first second");
    FileWriter writer;
    EXPECT_EQ(writer.Open("new.txt", 16, 1), 1);
    writer.Write("x", 1);
    EXPECT_EQ(writer.Close(), 1);
    EXPECT_EQ(ScratchFolder::ReadBytes("new.txt"), "x");
    EXPECT_EQ(writer.Open("NoSuchFolder\\new.txt", 16, 1), 0);
    EXPECT_EQ(writer.Open("NoSuchFolder\\new.txt", 16, 0), 0);
    EXPECT_FALSE(std::filesystem::exists("NoSuchFolder"));
}

TEST(FileWriterTest, FailedWriteKeepsTheOldFileAndReportsFailure)
{
    ScratchFolder folder("writer_failed");
    ScratchFolder::WriteBytes("save.dat", "old contents");
    const std::string strBig(5000, 'n');
    // The sizes move the point of failure. With 0 and 64 the limit is hit during Write; with
    // 0x100000 the 5000 bytes stay in the buffer, so the disk first refuses them at Close.
    for (const int nBufSize : {0, 64, 0x100000})
    {
        SCOPED_TRACE(nBufSize);
        {
            FileSizeLimit limit(1000);
            FileWriter writer("save.dat", nBufSize, 0);
            ASSERT_EQ(writer.IsOpen(), 1);
            writer.Write(strBig.data(), static_cast<unsigned int>(strBig.size()));
            EXPECT_EQ(writer.Close(), 0);
            EXPECT_EQ(writer.IsOpen(), 0);
        }
        EXPECT_EQ(ScratchFolder::ReadBytes("save.dat"), "old contents");
        EXPECT_TRUE(Temporaries().empty());
    }
    {
        // Merely destroyed after the failure: still the old file.
        FileSizeLimit limit(1000);
        // Declared after limit and so destroyed before it: the writer's closing still runs under
        // the limit.
        FileWriter writer("save.dat", 0, 0);
        writer.Write(strBig.data(), static_cast<unsigned int>(strBig.size()));
    }
    EXPECT_EQ(ScratchFolder::ReadBytes("save.dat"), "old contents");
}

TEST(FileWriterTest, FolderRemovedWhileWritingFailsAtClose)
{
    ScratchFolder folder("writer_gone");
    std::filesystem::create_directory("sub");
    FileWriter writer("sub\\file.dat", 16, 0);
    ASSERT_EQ(writer.IsOpen(), 1);
    writer.Write("data", 4);
    // The temporary goes with its folder. Writing to the open descriptor can still work on POSIX,
    // so it is the final replacing that has to fail, and Close must not make the folder again.
    std::filesystem::remove_all("sub");
    EXPECT_EQ(writer.Close(), 0);
    EXPECT_FALSE(std::filesystem::exists("sub"));
}

TEST(FileWriterTest, BufferedSeekMovesOnlyBackOverPendingBytes)
{
    ScratchFolder folder("writer_seek");
    FileWriter writer("out.bin", 16, 0);
    writer.Write("abcdef", 6);
    EXPECT_EQ(writer.Tell(), 6u);
    EXPECT_EQ(writer.Seek(10), 0);
    EXPECT_EQ(writer.SeekSet(0), 0); // only unbuffered
    // Going back drops what lies behind the new position: after "abcdef", Seek(2) and "XY" the
    // file holds "abXY", not "abXYef".
    EXPECT_EQ(writer.Seek(2), 1);
    writer.Write("XY", 2);
    EXPECT_EQ(writer.Close(), 1);
    EXPECT_EQ(ScratchFolder::ReadBytes("out.bin"), "abXY");

    FileWriter unbuffered("raw.bin", 0, 0);
    unbuffered.Write("abcdef", 6);
    // Without a buffer the seek moves within the file itself, so "Z" overwrites the one byte at 1
    // and the rest stays.
    EXPECT_EQ(unbuffered.SeekSet(1), 1);
    unbuffered.Write("Z", 1);
    EXPECT_EQ(unbuffered.SeekEnd(0), 1);
    EXPECT_EQ(unbuffered.Tell(), 6u);
    EXPECT_EQ(unbuffered.Close(), 1);
    EXPECT_EQ(ScratchFolder::ReadBytes("raw.bin"), "aZcdef");
}

TEST(FileWriterTest, ClosedWriterTakesNothing)
{
    FileWriter writer;
    EXPECT_EQ(writer.Write("x", 1), 0u);
    EXPECT_EQ(writer.Flush(), 0);
    // Closing what was never opened is no failure, whereas a Write to it takes 0 bytes.
    EXPECT_EQ(writer.Close(), 1);
    EXPECT_EQ(writer.IsOpen(), 0);
}

TEST(StreamStringTest, StoredFormIsLittleEndianLengthThenBytes)
{
    struct Case
    {
        const char* pszText;
        std::string strStored;
    };
    // The sizes are given because the bytes contain NULs, at which a string built from a plain
    // pointer would end.
    const Case cases[] = {
        {"", std::string("\0\0\0\0", 4)},
        {"abc", std::string("\3\0\0\0abc", 7)},
    };
    for (const Case& c : cases)
    {
        MemoryOut out;
        WriteString(out, String(c.pszText));
        EXPECT_EQ(out.m_strBytes, c.strStored);
        MemoryIn in(out.m_strBytes);
        String str("before");
        // A result of 1 means the stored form was read, not that the string changed.
        EXPECT_EQ(ReadString(in, str), 1);
        // An empty stored string leaves the string as it was.
        EXPECT_EQ(str, *c.pszText ? String(c.pszText) : String("before"));
    }
}

TEST(StreamStringTest, DamagedLengthsLeaveTheStringAsItWas)
{
    struct Case
    {
        const char* pszName;
        std::string strStored;
        int nResult;
        const char* pszExpected;
    };
    // A length of -2 counts as no text and succeeds, while a length the stream can't supply fails.
    // With a NUL inside, 5 bytes are read but the text ends after "ab". The huge length has its
    // "abc" added separately, because a hex escape would swallow those letters as further digits.
    const Case cases[] = {
        {"length beyond the bytes", std::string("\x05\0\0\0abc", 7), 0, "keep"},
        {"huge length", std::string("\xFF\xFF\xFF\x7F", 4) + "abc", 0, "keep"},
        {"negative length", std::string("\xFE\xFF\xFF\xFF", 4), 1, "keep"},
        {"short length field", std::string("\x03\0", 2), 0, "keep"},
        {"NUL inside the text", std::string("\x05\0\0\0ab\0cd", 9), 1, "ab"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        MemoryIn in(c.strStored);
        String str("keep");
        EXPECT_EQ(ReadString(in, str), c.nResult);
        EXPECT_EQ(str, String(c.pszExpected));
    }
}

TEST(StreamValuesTest, FieldsAreLittleEndianAndShortReadsFail)
{
    MemoryOut out;
    WriteUInt8(out, 0xA1);
    WriteUInt16(out, 0x1234);
    WriteInt16(out, -2);
    WriteUInt32(out, 0x89ABCDEFu);
    WriteInt32(out, -5);
    WriteFloat(out, 1.5f);
    // 1 + 2 + 2 + 4 + 4 + 4 = 17 bytes, with no padding or type marks between them. -2 is 0xFFFE,
    // stored as FE FF; 1.5f is 0x3FC00000, stored as 00 00 C0 3F.
    EXPECT_EQ(out.m_strBytes, std::string("\xA1\x34\x12\xFE\xFF\xEF\xCD\xAB\x89\xFB\xFF\xFF\xFF\x00\x00\xC0\x3F", 17));

    MemoryIn in(out.m_strBytes);
    uint8_t n8 = 0;
    uint16_t n16 = 0;
    int16_t i16 = 0;
    uint32_t n32 = 0;
    int32_t i32 = 0;
    float f = 0;
    // Nothing in the bytes names the fields, so they must be read in the order and widths in which
    // they were written.
    EXPECT_EQ(ReadUInt8(in, n8), 1);
    EXPECT_EQ(ReadUInt16(in, n16), 1);
    EXPECT_EQ(ReadInt16(in, i16), 1);
    EXPECT_EQ(ReadUInt32(in, n32), 1);
    EXPECT_EQ(ReadInt32(in, i32), 1);
    EXPECT_EQ(ReadFloat(in, f), 1);
    EXPECT_EQ(n8, 0xA1);
    EXPECT_EQ(n16, 0x1234);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(n32, 0x89ABCDEFu);
    EXPECT_EQ(i32, -5);
    EXPECT_EQ(f, 1.5f);

    // Three bytes can't fill a four-byte field: the read fails and must not leave a half-filled
    // value behind.
    MemoryIn shortIn(std::string("\x01\x02\x03", 3));
    uint32_t nKept = 77;
    EXPECT_EQ(ReadUInt32(shortIn, nKept), 0);
    EXPECT_EQ(nKept, 77u);
}

TEST(FileWriterTest, WriteInterruptedBeforeCloseKeepsTheOldFile)
{
    ScratchFolder folder("writer_interrupted");
    ScratchFolder::WriteBytes("save.dat", "old contents");
    const std::string strBig(10000, 'n');
    for (const int nBufSize : {0, 64, 0x100000})
    {
        SCOPED_TRACE(nBufSize);
        // The process ends in the middle of writing, as at a crash or power loss:
        // nothing closes the writer.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            // Made with new and never deleted, so no destructor closes it.
            FileWriter* pWriter = new FileWriter("save.dat", nBufSize, 0);
            pWriter->Write(strBig.data(), static_cast<unsigned int>(strBig.size()));
            // Pushes the buffered bytes out as well; with the largest block nothing would have
            // reached the temporary otherwise.
            pWriter->Flush();
            // _exit skips destructors and exit handlers, which exit would partly run. The exit
            // code is how the child tells the parent whether its writer had opened, as a failed
            // expectation in the child would not reach the parent's results.
            _exit(pWriter->IsOpen() ? 0 : 1);
        }
        int nStatus = 0;
        // The child must have ended before the folder is looked at.
        ASSERT_EQ(waitpid(pid, &nStatus, 0), pid);
        ASSERT_TRUE(WIFEXITED(nStatus));
        EXPECT_EQ(WEXITSTATUS(nStatus), 0);
        EXPECT_EQ(ScratchFolder::ReadBytes("save.dat"), "old contents");
    }
    // Each interrupted write took the temporary of the one before it: the
    // last is left, and so is one of another file.
    EXPECT_EQ(Temporaries().size(), 1u);
    // Starts with a dot, so Temporaries counts it, but carries another file's name and must
    // outlive the clean-up.
    ScratchFolder::WriteBytes(".other.dat.tmpAb12Cd", "another file's");
    // The next successful write replaces the file as usual and takes the
    // temporaries of its own file with it.
    FileWriter writer("save.dat", 64, 0);
    writer.Write("new", 3);
    EXPECT_EQ(writer.Close(), 1);
    EXPECT_EQ(ScratchFolder::ReadBytes("save.dat"), "new");
    const std::vector<std::filesystem::path> left = Temporaries();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].filename(), ".other.dat.tmpAb12Cd");
}

TEST(FileWriterTest, AFailedSaveIsLoggedWithTheFileName)
{
    ScratchFolder folder("writer_failed_log");
    mkdir("Log", 0700);
    mkdir("Classic_Mode", 0700);
    ScratchFolder::WriteBytes("Classic_Mode/Current.Opt", "old contents");
    const std::string strBig(5000, 'n');
    {
        // As a full disk: the file system takes only the first bytes.
        FileSizeLimit limit(1000);
        FileWriter writer("Classic_Mode\\Current.Opt", 64, 0);
        ASSERT_EQ(writer.IsOpen(), 1);
        writer.Write(strBig.data(), static_cast<unsigned int>(strBig.size()));
        EXPECT_EQ(writer.Close(), 0);
    }
    EXPECT_EQ(ScratchFolder::ReadBytes("Classic_Mode/Current.Opt"), "old contents");
    std::string strLog;
    // Reads whatever files are in Log, so the test doesn't depend on their names.
    for (const auto& entry : std::filesystem::directory_iterator("Log"))
        strLog += ScratchFolder::ReadBytes(entry.path().string());
    // The message keeps the path as the caller gave it, with the backslash, though the file on the
    // disk was reached with a slash.
    EXPECT_NE(strLog.find("Error : Could not save Classic_Mode\\Current.Opt"), std::string::npos) << strLog;

    // A save that succeeds, and one whose folder is missing (which fails
    // quietly, as the game's saves into a folder not made yet do), log nothing.
    const size_t nLogSize = strLog.size();
    FileWriter good("Classic_Mode\\Current.Opt", 64, 0);
    good.Write("new", 3);
    EXPECT_EQ(good.Close(), 1);
    FileWriter missing;
    EXPECT_EQ(missing.Open("Relax_Mode\\Current.Opt", 64, 0), 0);
    strLog.clear();
    for (const auto& entry : std::filesystem::directory_iterator("Log"))
        strLog += ScratchFolder::ReadBytes(entry.path().string());
    // An equal size is enough to show that neither writer added a line.
    EXPECT_EQ(strLog.size(), nLogSize);
}
