/*
 * Pins the conversion between UTF-8 and the one-byte Thai encoding in both directions. A table
 * covers valid, foreign and malformed UTF-8, then a loop sends the 256 byte values out and back.
 * ASCII maps to itself and 0xA1 to 0xFB map to U+0E01 to U+0E5B, a fixed distance of 0x0D60. What
 * has no counterpart is dropped, and the result 0 reports it.
 */
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(TextCodecTest, Utf8ToTis620)
{
    struct
    {
        const char* pszName;
        // A std::string carries its length, so the row with an embedded NUL reaches the codec as
        // three bytes.
        std::string strUtf8;
        std::string strTis;
        int bAll;
    } const cases[] = {
        {"ASCII unchanged", "Player 1 ~!", "Player 1 ~!", 1},
        {"empty", "", "", 1},
        {"NUL is ASCII", std::string("a\0b", 3), std::string("a\0b", 3), 1},
        {"first Thai letter", "\xE0\xB8\x81", "\xA1", 1},
        {"last Thai sign", "\xE0\xB9\x9B", "\xFB", 1},
        {"a Thai word", "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5",
         "\xCA\xC7\xD1\xCA\xB4\xD5", 1},
        {"Thai and ASCII mixed", "A\xE0\xB8\x81-1", "A\xA1-1", 1},
        {"just below the Thai block", "\xE0\xB8\x80", "", 0},
        {"just above the Thai block", "\xE0\xB9\x9C", "", 0},
        {"Latin-1 letter dropped", "a\xC3\xA9" "b", "ab", 0},
        {"four-byte character dropped", "x\xF0\x9F\x98\x80y", "xy", 0},
        {"lone continuation byte", "a\x80" "b", "ab", 0},
        {"cut-off sequence", "a\xE0\xB8", "a", 0},
        {"overlong NUL is no NUL", "\xC0\x80", "", 0},
        {"overlong A is no A", "\xC1\x81", "", 0},
        {"overlong three-byte Thai", "\xF0\x80\xB8\x81", "", 0},
        {"surrogate", "\xED\xA0\x80", "", 0},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "", 0},
        {"invalid start byte", "\xFF" "a", "a", 0},
    };
    for (const auto& c : cases)
    {
        // Output must replace old content, also when nothing converts.
        std::string strOut = "old";
        EXPECT_EQ(Platform_Utf8ToTis620(c.strUtf8.data(), c.strUtf8.size(), &strOut), c.bAll) << c.pszName;
        EXPECT_EQ(strOut, c.strTis) << c.pszName;
    }
}

TEST(TextCodecTest, EveryTis620ByteRoundTripsOrIsDropped)
{
    for (int n = 0; n < 256; ++n)
    {
        const std::string strTis(1, static_cast<char>(n));
        std::string strUtf8;
        const int bConverted = Platform_Tis620ToUtf8(strTis.data(), 1, &strUtf8);
        // The range has no gaps: 0xDB to 0xDE convert too, although Unicode leaves U+0E3B to
        // U+0E3E unassigned.
        const int bHasCounterpart = n < 0x80 || (n >= 0xA1 && n <= 0xFB);
        EXPECT_EQ(bConverted, bHasCounterpart) << n;
        if (!bHasCounterpart)
        {
            EXPECT_TRUE(strUtf8.empty()) << n;
            continue;
        }
        // Thai code points lie between U+0800 and U+FFFF, hence three bytes.
        EXPECT_EQ(strUtf8.size(), n < 0x80 ? 1u : 3u) << n;
        std::string strBack;
        EXPECT_EQ(Platform_Utf8ToTis620(strUtf8.data(), strUtf8.size(), &strBack), 1) << n;
        EXPECT_EQ(strBack, strTis) << n;
    }
    // U+0E01 and U+0E5B are the ends of the block.
    EXPECT_EQ(Platform_CodePointToTis620(0x0E01), 0xA1);
    EXPECT_EQ(Platform_CodePointToTis620(0x0E5B), 0xFB);
    EXPECT_EQ(Platform_CodePointToTis620(0x0E00), -1);
    EXPECT_EQ(Platform_CodePointToTis620(0x0E5C), -1);
    EXPECT_EQ(Platform_CodePointToTis620(0x7F), 0x7F);
    EXPECT_EQ(Platform_CodePointToTis620(0x80), -1);
    // The argument is a code point, not a byte: U+00A1 is a Latin-1 sign and must not pass through
    // as Thai 0xA1.
    EXPECT_EQ(Platform_CodePointToTis620(0xA1), -1);
}

} // namespace
