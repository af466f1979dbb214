/*
 * Pins down the edge cases of the engine's small value types: strings, arrays, rectangles, colours
 * and vectors. The expected results are written out as literals, often in tables, and describe
 * behaviour that callers may rely on, such as bad arguments that give an empty or unchanged
 * result. The container tests also cover arguments that point into the object being changed, and
 * who owns stored elements.
 */
#include "engine/core/Array.h"
#include "engine/core/Color.h"
#include "engine/core/Constants.h"
#include "engine/core/Rect.h"
#include "engine/core/String.h"
#include "engine/core/StringArray.h"
#include "engine/core/StringPtrArray.h"
#include "engine/core/Vector2.h"

#include <gtest/gtest.h>

namespace
{

struct NumberCase
{
    int nValue;
    int nRadix;
    int nMinDigits; // -1: the two-argument constructor
    const char* pszText;
};

TEST(StringTest, NumberConstructors)
{
    // The minimum counts digits without the sign, so -5 with 2 gives "-05", and it does not cut
    // longer numbers such as 2006. Radix 0 and 37 are out of range and give an empty string.
    const NumberCase cases[] = {
        {0, 10, -1, "0"},     {-255, 16, -1, "-ff"}, {7, 10, 2, "07"},   {-5, 10, 2, "-05"},
        {123, 0, -1, ""},     {123, 37, -1, ""},     {35, 36, -1, "z"},  {5, 2, -1, "101"},
        {2006, 10, 2, "2006"}, {0, 10, 3, "000"},    {123, 10, -1, "123"},
    };
    for (const NumberCase& c : cases)
    {
        const String str = c.nMinDigits < 0 ? String(c.nValue, static_cast<char>(c.nRadix))
                                            : String(c.nValue, static_cast<char>(c.nRadix), c.nMinDigits);
        EXPECT_EQ(str, c.pszText) << c.nValue << " radix " << c.nRadix;
    }
}

TEST(StringTest, FindCases)
{
    // The second argument is where the search starts, but the result counts from the string's
    // beginning: "ab" in "abab" from 1 is found at 2. An empty search text or a start outside the
    // string gives -1.
    const String abc("abc");
    EXPECT_EQ(abc.Find("c", 0), 2);
    EXPECT_EQ(abc.Find("abc", 0), 0);
    EXPECT_EQ(abc.Find("abcd", 0), -1);
    EXPECT_EQ(abc.Find("", 0), -1);
    EXPECT_EQ(abc.Find("a", -1), -1);
    EXPECT_EQ(abc.Find("c", 3), -1);
    EXPECT_EQ(String("abab").Find("ab", 1), 2);
}

TEST(StringTest, ToIntCases)
{
    struct
    {
        const char* pszText;
        int nRadix;
        int nValue;
    } const cases[] = {
        {"12", 10, 12}, {"-12", 10, -12}, {"1a", 16, 26}, {"1A", 16, 26}, {"12x", 10, 0},
        {"-", 10, 0},   {"", 10, 0},      {"9", 8, 0},    {"z", 36, 35},  {"12", 37, 0},
        {"4294967297", 10, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(String(c.pszText).ToInt(c.nRadix), c.nValue) << c.pszText;
}

TEST(StringTest, Pieces)
{
    // A negative count means everything that is left, while a start outside the text gives an
    // empty string.
    const String str("hello");
    EXPECT_EQ(str.Left(-1), "hello");
    EXPECT_EQ(str.Left(10), "hello");
    EXPECT_EQ(str.Left(0), "");
    EXPECT_EQ(str.Left(2), "he");
    EXPECT_EQ(str.Right(-1), "hello");
    EXPECT_EQ(str.Right(3), "llo");
    EXPECT_EQ(str.Mid(5, 3), "");
    EXPECT_EQ(str.Mid(1, 0), "");
    EXPECT_EQ(str.Mid(1, -1), "ello");
    EXPECT_EQ(str.Mid(1, 2), "el");
    EXPECT_EQ(str.Mid(6, 1), "");
    EXPECT_EQ(str.Mid(-1, 1), "");
}

TEST(StringTest, OrderIsSignedBytesWithShorterPrefixFirst)
{
    EXPECT_TRUE(String("ab") < String("abc"));
    EXPECT_FALSE(String("abc") < String("abc"));
    EXPECT_FALSE(String("abc") < String("ab"));
    // As a signed byte A1 is -95 and so comes before 'A', which is 65; an unsigned comparison
    // would turn the order round.
    EXPECT_TRUE(String("\xA1") < String("A"));
    EXPECT_TRUE(String("") < String("a"));
}

TEST(StringTest, SelfAssignmentAndAppend)
{
    String str("abc");
    const String& alias = str;
    str = alias;
    EXPECT_EQ(str, "abc");
    str = str.GetBuffer() + 1; // points into its own buffer
    EXPECT_EQ(str, "bc");
    // The source is the string's own buffer, which may be replaced as it grows, so the text must
    // be copied before the old buffer goes.
    str += str;
    EXPECT_EQ(str, "bcbc");
    str += static_cast<const char*>(nullptr);
    str += "";
    EXPECT_EQ(str.GetLength(), 4);
    // Assigning null empties the string, yet GetBuffer must still give a terminated text and not
    // null.
    str = static_cast<const char*>(nullptr);
    EXPECT_TRUE(str.IsEmpty());
    EXPECT_EQ(str.GetBuffer()[0], '\0');
    EXPECT_EQ(String('x') + String("y") + "z" + 'w', "xyzw");
    EXPECT_EQ('a' + String("b"), "ab");
    EXPECT_EQ("a" + String("b"), "ab");
}

TEST(StringTest, CaseTouchesAsciiLettersOnly)
{
    // E0 is a letter in some single-byte code pages, so a conversion that follows the locale could
    // change it.
    String str("aZ1\xE0");
    EXPECT_EQ(str.GetUpper(), "AZ1\xE0");
    str.MakeLower();
    EXPECT_EQ(str, "az1\xE0");
    str.MakeUpper();
    EXPECT_EQ(str, "AZ1\xE0");
}

TEST(StringTest, ReplaceCollapsesAndEnds)
{
    // A single pass turns three spaces into two; only searching again over the changed text brings
    // them down to one.
    String str("a   b");
    str.Replace("  ", " ");
    EXPECT_EQ(str, "a b");

    str = "x.y.z";
    str.Replace(".", "\\");
    EXPECT_EQ(str, "x\\y\\z");

    // A replacement that holds the searched text must still end.
    str = "aXbX";
    str.Replace("X", "XX");
    EXPECT_EQ(str, "aXXbXX");

    // An occurrence that the change makes with the text before it goes too.
    str = "aab";
    str.Replace("ab", "b");
    EXPECT_EQ(str, "b");

    str = "abc";
    // An empty search text changes nothing, whereas an empty replacement deletes what was found.
    str.Replace("", "z");
    EXPECT_EQ(str, "abc");
    str.Replace("b", "");
    EXPECT_EQ(str, "ac");
}

TEST(ArrayTest, GrowsToTwiceCapacityPlusOne)
{
    Array<int> a;
    // Full arrays grow from 0 to 1, 3, 7 and 15, each time 2 * capacity + 1.
    const int expected[] = {1, 3, 3, 7, 7, 7, 7, 15};
    for (int i = 0; i < 8; ++i)
    {
        a.PushBack(i);
        EXPECT_EQ(a.GetCapacity(), expected[i]);
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(a[i], i);
}

TEST(ArrayTest, RemoveRangeCases)
{
    // A count that runs past the end is cut down: 10 from index 2 removes the three elements that
    // are there. An index equal to the count is already out of range.
    struct
    {
        int nIndex;
        int nCount;
        const char* pszLeft;
    } const cases[] = {
        {2, 10, "ab"}, {1, 2, "ade"}, {0, 5, ""}, {4, 1, "abcd"}, {0, 0, "abcde"},
        // out of range: nothing changes
        {5, 1, "abcde"}, {7, 1, "abcde"}, {-1, 2, "abcde"}, {1, -2, "abcde"},
    };
    for (const auto& c : cases)
    {
        Array<char> a;
        for (const char* p = "abcde"; *p; ++p)
            a.PushBack(*p);
        a.RemoveRange(c.nIndex, c.nCount);
        // GetData may be null when the array has no storage, and a std::string must not be built
        // from a null pointer.
        std::string left(a.GetData() ? a.GetData() : "", static_cast<size_t>(a.GetCount()));
        EXPECT_EQ(left, c.pszLeft) << c.nIndex << "," << c.nCount;
    }
}

TEST(ArrayTest, InsertAtKeepsOrderAndRefusesBadIndex)
{
    Array<int> a;
    EXPECT_EQ(a.InsertAt(0, 2), 1);
    EXPECT_EQ(a.InsertAt(0, 1), 1);
    // An index equal to the count appends; 4 lies beyond the count of 3 and is refused with 0.
    EXPECT_EQ(a.InsertAt(2, 3), 1);
    EXPECT_EQ(a.InsertAt(4, 9), 0);
    EXPECT_EQ(a.InsertAt(-1, 9), 0);
    ASSERT_EQ(a.GetCount(), 3);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[1], 2);
    EXPECT_EQ(a[2], 3);
    // Pushing an element of the array itself while it grows.
    a.PushBack(a[0]);
    EXPECT_EQ(a[3], 1);
}

TEST(ArrayTest, ReserveAndSetSize)
{
    Array<int> a;
    // Reserve and SetSize take the exact size asked for, not twice plus one, and a smaller request
    // does not shrink the storage. Only Clear gives it back here.
    a.Reserve(5);
    EXPECT_EQ(a.GetCapacity(), 5);
    EXPECT_EQ(a.GetCount(), 0);
    a.Reserve(2);
    EXPECT_EQ(a.GetCapacity(), 5);
    a.SetSize(3);
    EXPECT_EQ(a.GetCount(), 3);
    EXPECT_EQ(a.GetCapacity(), 5);
    a.SetSize(9);
    EXPECT_EQ(a.GetCount(), 9);
    EXPECT_EQ(a.GetCapacity(), 9);
    a.Clear();
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.GetCapacity(), 0);
    EXPECT_EQ(a.GetData(), nullptr);
}

TEST(ArrayTest, StringArraysOwnTheirText)
{
    StringArray strings;
    strings.Add("one");
    strings.Add("two");
    strings.Add("three");
    strings.RemoveRange(0, 1);
    EXPECT_EQ(strings[0], "two");
    EXPECT_EQ(strings[1], "three");

    StringPtrArray ptrs;
    ptrs.PushBack(new String("a"));
    ptrs.PushBack(nullptr);
    ptrs.PushBack(new String("b"));
    ptrs.Clear(); // deletes the elements; the sanitizer checks for leaks
    EXPECT_EQ(ptrs.GetCount(), 0);
    // Left in the array on purpose: the destructor has to delete it, or it leaks.
    ptrs.PushBack(new String("c"));
}

TEST(RectTest, InclusiveEdges)
{
    // Both edges belong to the rectangle, so the width is right - left + 1, and 1 when the edges
    // coincide. SetXYWH adds the size to the corner, 10 + 5 = 15, which makes the width 15 - 10 +
    // 1 = 6.
    Rect r;
    EXPECT_EQ(r.Width(), 1);
    EXPECT_EQ(r.Height(), 1);
    r.SetXYWH(10, 20, 5, 5);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 15);
    EXPECT_EQ(r.bottom, 25);
    EXPECT_EQ(r.Width(), 6);
    // Corners given in the wrong order are swapped, so that left <= right and top <= bottom.
    const Rect n(5, 5, 1, 1);
    EXPECT_EQ(n.left, 1);
    EXPECT_EQ(n.top, 1);
    EXPECT_EQ(n.right, 5);
    EXPECT_EQ(n.bottom, 5);
    EXPECT_TRUE(n.Contains(Point(1, 1)));
    EXPECT_TRUE(n.Contains(Point(5, 5)));
    EXPECT_TRUE(n.Contains(Point(1, 5)));
    EXPECT_FALSE(n.Contains(Point(0, 3)));
    EXPECT_FALSE(n.Contains(Point(3, 6)));
}

TEST(ColorTest, Conversions)
{
    const Color magenta(255, 0, 255);
    EXPECT_EQ(magenta.To565(), 0xF81F);
    EXPECT_EQ(magenta.ToRGBA(), 0xFF00FF00u);
    EXPECT_TRUE(magenta.IsKeyColor());
    // The 5 and 6 bit channels are only shifted up, 31 to F8 and 63 to FC, so white does not come
    // back as FFFFFF.
    EXPECT_EQ(Color::From565(0xFFFF).GetValue(), 0x00F8FCF8u);
    EXPECT_EQ(Color::From565(0x0000).GetValue(), 0u);
    // Each channel keeps its low 8 bits and is not clamped: 0x1234 becomes 34 and -1 becomes FF.
    EXPECT_EQ(Color(0x1234, 0x1ff, -1).GetValue(), 0x34FFFFu);
    Color c;
    c.SetValue24(0xAB123456u);
    EXPECT_EQ(c.GetValue(), 0x123456u);
    EXPECT_EQ(c.GetR(), 0x12);
    EXPECT_EQ(c.GetG(), 0x34);
    EXPECT_EQ(c.GetB(), 0x56);
    EXPECT_EQ(COLOR_WHITE.To565(), 0xFFFF);
    EXPECT_EQ(COLOR_RED.To565(), 0xF800);
    EXPECT_EQ(COLOR_GREEN.To565(), 0x07E0);
    EXPECT_EQ(COLOR_BLUE.To565(), 0x001F);
}

TEST(VectorTest, Arithmetic)
{
    Vector2 v(1.0f, 2.0f);
    v += Vector2(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(v.x, 1.5f);
    v -= Vector2(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(v.y, 1.5f);
    // v is (0.5, 1.5) by now, and 2v - 3v is -v.
    const Vector2 w = 2.0f * v + (-v) * 3.0f;
    EXPECT_FLOAT_EQ(w.x, -0.5f);
    EXPECT_FLOAT_EQ(w.y, -1.5f);
    EXPECT_FLOAT_EQ(DEG_TO_RAD * 180.0f, 3.1415927f);
    EXPECT_FLOAT_EQ(INV_PI, 0.31830987f);
}

} // namespace
