/*
 * Keeps the tutorial's page texts in a constant table and hands them out by page number. Layout is
 * part of each string: leading line breaks push the text down, and breaks inside the sentences
 * wrap it. A change of wording therefore means placing the breaks again by hand.
 */
#include "game/TutorialPages.h"

namespace
{
// A macro rather than a constant, because adjacent string literals join at compile time: three
// pages share this text and two of them append their own ending. It is undefined again right after
// the table.
#define VZ_SCORE_SIGN_TEXT                                                                                           \
    "\r\n\r\n\r\n\r\n\r\n\r\n"                                                                                       \
    "Gain more scores by eliminating the glimmets with this \r\nscore sign as shown in this picture"

// Position is the page number, so inserting or removing an entry renumbers the pages after it. An
// entry too many does not compile, but one too few leaves a null pointer at the end. Keep each
// text within TUTORIAL_PAGE_TEXT_MAX.
const char* const PAGE_TEXTS[TUTORIAL_PAGE_COUNT] = {
    "\r\n\r\n\r\n\r\n\r\n\r\n"
    "Help the glimmets to find their way back home!  Locate the \r\nVuzizidu with at least 2 of the same color and "
    "click on \r\nthem to take them home by eliminating them. The bigger group \r\nof Vuzizidu you eliminate at once, "
    "the higher scores you \r\nwill gain. ",
    "\r\n\r\n"
    "Keep an eye on the power gage. Once the power gage is empty,\r\nthis game will be over. To fill up the power "
    "gage,\r\nyou must hit the group of Vuzizidu of the \r\nsame color. The bigger the group of Vuzizidu of each "
    "\r\ncolor you hit, the more power you will earn.  You must survive \r\nwithin 300 seconds time period in each "
    "stage.  ",
    "\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
    "You will receive money once you have cleared each stage.  If \r\nyou have sufficient money, you will be able to "
    "upgrade your \r\nstatus from the options menu. In order to earn more money, you \r\nmust help as many Vuzizidu "
    "to return home.",
    "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
    "You can save your game play status once you have cleared \r\neach stage and return to continue your previous "
    "game play.  \r\nYou can either select the Replay menu from the Main menu, or \r\nview your last Game Replay from "
    "the upgrade menu.",
    VZ_SCORE_SIGN_TEXT,
    VZ_SCORE_SIGN_TEXT " ",
    VZ_SCORE_SIGN_TEXT ".  ",
    "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
    "Earn higher scores by helping a special Glimmet and the \r\nrest of the Vuzizidu of the same color attached to "
    "it will be \r\nhelped as well. ",
    "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
    "You can use a combo shot to earn higher scores. \r\nProduce a big combo shot by eliminating groups\r\nof "
    "Vuzizidu as fast as you can continuously!",
    "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
    "The Angel Eggs can help the Vuzizidu without any group \r\nof the same color. In order to use the Angel Eggs, "
    "you must \r\nwake them up by clicking on their windows.",
    "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
    "If you eliminate more than 80% of the entire group of Vuzizidu \r\nin the table, your score and amount of money "
    "will be \r\ndoubled.",
    "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
    "If you eliminate all of the Vuzizidu in the table at once \r\n(Perfect), your score and amount of money will be "
    "increased by \r\n7 times its original amount.",
};

#undef VZ_SCORE_SIGN_TEXT
}

const char* GetTutorialPageText(int nPage)
{
    // The range test runs before the table is indexed: page 11 gives the last text, 12 and -1 give
    // "". Either way the pointer is to static storage, which the caller must not free.
    return nPage >= 0 && nPage < TUTORIAL_PAGE_COUNT ? PAGE_TEXTS[nPage] : "";
}
