/*
 * Checks the thousands formatting of integers against a table that covers both ends of the int
 * range and both sides of the points where a separator appears.
 */
#include "game/NumberFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
struct FormatCase
{
    int nValue;
    const char* pszText;
};

// Separators appear exactly where a group of three digits starts; the sign
// never takes a digit's place in a group.
const FormatCase kFormatCases[] = {
    {0, "0"},
    {7, "7"},
    {100, "100"},
    {999, "999"},
    {1000, "1,000"},
    {7000, "7,000"},
    {15000, "15,000"},
    {200000, "200,000"},
    {999999, "999,999"},
    {1000000, "1,000,000"},
    {1234567, "1,234,567"},
    {2000000000, "2,000,000,000"},
    {INT_MAX, "2,147,483,647"},
    {-1, "-1"},
    {-100, "-100"},
    {-999, "-999"},
    {-1000, "-1,000"},
    {-999999, "-999,999"},
    {-1000000, "-1,000,000"},
    {INT_MIN, "-2,147,483,648"},
};

TEST(FormatThousands, GroupsDigitsInThrees)
{
    for (const FormatCase& c : kFormatCases)
    {
        const String strText = FormatThousands(c.nValue);
        EXPECT_EQ(std::string(c.pszText), std::string(strText.GetBuffer())) << c.nValue;
        // The stored length is checked apart from the text: building a std::string from the buffer
        // stops at the first zero, so a wrong length would pass the comparison above.
        EXPECT_EQ(static_cast<int>(std::string(c.pszText).size()), strText.GetLength()) << c.nValue;
    }
}
}
