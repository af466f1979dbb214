#include "game/TutorialPages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Blank lines at the start of a page: they keep the text below the page's picture.
int LeadingLineBreaks(const std::string& s)
{
    int n = 0;
    while (s.compare(2 * static_cast<size_t>(n), 2, "\r\n") == 0)
        ++n;
    return n;
}

TEST(TutorialPagesTest, EachPageStartsBelowItsPictureAndFitsItsTable)
{
    const int kBreaks[TUTORIAL_PAGE_COUNT] = {6, 2, 7, 8, 6, 6, 6, 8, 9, 9, 9, 9};
    for (int i = 0; i < TUTORIAL_PAGE_COUNT; ++i)
    {
        SCOPED_TRACE(i);
        const std::string s = GetTutorialPageText(i);
        EXPECT_EQ(kBreaks[i], LeadingLineBreaks(s));
        EXPECT_LE(s.size(), static_cast<size_t>(TUTORIAL_PAGE_TEXT_MAX));
        EXPECT_GT(s.size(), 2 * static_cast<size_t>(kBreaks[i]));
    }
    // The three score signs share one text.
    const std::string strSign = GetTutorialPageText(4);
    EXPECT_EQ(strSign + " ", GetTutorialPageText(5));
    EXPECT_EQ(strSign + ".  ", GetTutorialPageText(6));
    for (int nOutside : {-1, static_cast<int>(TUTORIAL_PAGE_COUNT)})
        EXPECT_STREQ("", GetTutorialPageText(nOutside));
}
}
