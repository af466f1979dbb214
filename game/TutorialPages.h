#pragma once

enum
{
    TUTORIAL_PAGE_COUNT = 12,
    // The longest page text, without its terminator.
    TUTORIAL_PAGE_TEXT_MAX = 1024
};

// Tutorial page nPage's text as its pop-up shows it: blank lines first, so
// the text starts below the page's picture. "" outside 0..11.
const char* GetTutorialPageText(int nPage);
