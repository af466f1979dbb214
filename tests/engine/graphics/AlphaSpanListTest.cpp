#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/AlphaSpanList.h"

namespace
{
// One row written as text: '.' clear, '#' opaque, '+' partly transparent,
// '!' a value above 63 (draws nothing).
std::vector<uint8_t> Row(const std::string& s)
{
    std::vector<uint8_t> v;
    for (char c : s)
        v.push_back(static_cast<uint8_t>(c == '.' ? 0 : c == '#' ? 63 : c == '+' ? 20 : 200));
    return v;
}

// The runs of a row as "O start-end" (opaque), "P start-end" (a piece) and
// "S start-end" (a short piece: its partly transparent pixels in its first four columns).
std::string Spans(const AlphaSpanList& list, int y)
{
    std::string s;
    int n = 0;
    const AlphaSpan* p = list.GetRow(y, &n);
    for (int i = 0; i < n; ++i)
        s += std::string(s.empty() ? "" : " ") + (p[i].nKind == SPAN_OPAQUE ? "O" : p[i].nKind == SPAN_SHORT_PIECE ? "S" : "P") + std::to_string(p[i].nStart) + "-" +
             std::to_string(p[i].nEnd);
    return s;
}

struct RowCase
{
    const char* pszRow;
    const char* pszSpans;
};

TEST(AlphaSpanList, RunsAndPiecesOfARow)
{
    const RowCase cases[] = {
        {"................", ""},
        {"################", "O0-16"},
        {"..####..", "O2-6"},
        {"!!##!!", "O2-4"},
        // A piece takes the eight columns from its first pixel, whatever they
        // hold; it is short when its last four hold no partly transparent pixel.
        {"..++####++..............", "P2-10 O4-8"},
        {"..++######++............", "S2-10 O4-10 S10-18"},
        {"+#+#+#+#+#", "P0-8 O1-2 O3-4 O5-6 O7-8 S8-10 O9-10"},
        // A long run is cut every eight columns; the last piece ends with the row.
        {"++++++++++++++++++++", "P0-8 P8-16 S16-20"},
        {"......................+", "S22-23"},
    };
    for (const RowCase& c : cases)
    {
        // Clear rows below it, so that even a busy row is worth its runs.
        std::vector<uint8_t> map = Row(c.pszRow);
        const size_t w = map.size();
        map.resize(w * 40, 0);
        AlphaSpanList list;
        ASSERT_EQ(list.Build(map.data(), static_cast<int>(w), 40), 1) << c.pszRow;
        EXPECT_EQ(Spans(list, 0), c.pszSpans) << c.pszRow;
        EXPECT_EQ(Spans(list, 39), "");
        EXPECT_EQ(list.GetWidth(), static_cast<int>(w));
    }
}

TEST(AlphaSpanList, RowsAreKeptApart)
{
    const std::vector<uint8_t> map = Row("##..++..........");
    std::vector<uint8_t> two = map;
    const std::vector<uint8_t> second = Row("................");
    two.insert(two.end(), second.begin(), second.end());
    AlphaSpanList list;
    ASSERT_EQ(list.Build(two.data(), 16, 2), 1);
    EXPECT_EQ(Spans(list, 0), "O0-2 S4-12");
    EXPECT_EQ(Spans(list, 1), "");
    EXPECT_EQ(list.GetSpanCount(), 2);
}

// A map whose runs would take more room than the map is left to the map's own loop.
TEST(AlphaSpanList, BrokenUpMapIsNotKept)
{
    const std::vector<uint8_t> map = Row("#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.");
    AlphaSpanList list;
    EXPECT_EQ(list.Build(map.data(), static_cast<int>(map.size()), 1), 0);
    EXPECT_FALSE(list.IsBuilt());
    EXPECT_EQ(list.GetBytes(), 0);
    EXPECT_EQ(list.Build(nullptr, 4, 4), 0);
    const std::vector<uint8_t> plain = Row("################################");
    ASSERT_EQ(list.Build(plain.data(), static_cast<int>(plain.size()), 1), 1);
    EXPECT_GT(list.GetBytes(), 0);
    list.Clear();
    EXPECT_FALSE(list.IsBuilt());
}
} // namespace
