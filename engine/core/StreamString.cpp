#include "engine/core/StreamString.h"

#include <cstddef>
#include <vector>

namespace
{
// A damaged length must not make us allocate what the stream cannot hold:
// the text is read in pieces, and the buffer grows only with what arrived.
const unsigned int READ_PIECE = 65536;
}

void WriteString(OutputStream& stream, const String& str)
{
    const int nLength = str.GetLength();
    WriteInt32(stream, nLength);
    if (nLength >= 1)
        stream.Write(str.GetBuffer(), static_cast<unsigned int>(nLength));
}

int ReadString(InputStream& stream, String& str)
{
    int32_t nLength = 0;
    if (!ReadInt32(stream, nLength))
        return 0;
    if (nLength <= 0)
        return 1;
    const unsigned int nWanted = static_cast<unsigned int>(nLength);
    std::vector<char> text;
    while (text.size() < nWanted)
    {
        const unsigned int nPiece =
            nWanted - text.size() < READ_PIECE ? nWanted - static_cast<unsigned int>(text.size()) : READ_PIECE;
        const std::size_t nOld = text.size();
        text.resize(nOld + nPiece);
        if (!ReadBytes(stream, text.data() + nOld, nPiece))
            return 0;
    }
    text.push_back('\0');
    // The text ends at its first NUL byte.
    str = text.data();
    return 1;
}
