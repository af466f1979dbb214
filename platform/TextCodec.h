#pragma once

#include <cstddef>
#include <string>

// The game's strings are TIS-620 bytes; the system speaks UTF-8.
// ASCII is unchanged and U+0E01..U+0E5B <-> 0xA1..0xFB; anything else has no
// counterpart and is dropped. Both return 1 when every character converted,
// 0 when some were dropped (or the UTF-8 was malformed), so a caller that
// must not lose characters (a file name) can refuse the result.
int Platform_Utf8ToTis620(const char* pUtf8, size_t nBytes, std::string* pOut);
int Platform_Tis620ToUtf8(const char* pTis, size_t nBytes, std::string* pOut);

// One code point to its TIS-620 byte; -1 when it has none.
int Platform_CodePointToTis620(unsigned int nCodePoint);
