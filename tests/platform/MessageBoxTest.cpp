/*
 * Checks the mapping from message box icons to SDL flags and the log line that each box leaves
 * under the dummy video driver. A log hook collects the lines in a global list, which is emptied
 * before each box so that its own output can be counted.
 */
#include "platform/MessageBox.h"
#include "platform/PlatformLog.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Global because the hook is a plain function that is given nothing but the line.
std::vector<std::string> g_aLines;

// Stores a copy, so the text may go away after the call.
void Remember(const char* pszLine) { g_aLines.push_back(pszLine); }

TEST(MessageBoxTest, IconsMapToSdlFlags)
{
    struct Case
    {
        MessageBoxIcon eIcon;
        unsigned int nFlags;
    };
    // No icon means no flag bits at all, not a default icon.
    const Case aCases[] = {
        {MESSAGEBOX_ICON_NONE, 0u},
        {MESSAGEBOX_ICON_INFORMATION, SDL_MESSAGEBOX_INFORMATION},
        {MESSAGEBOX_ICON_ERROR, SDL_MESSAGEBOX_ERROR},
        {MESSAGEBOX_ICON_WARNING, SDL_MESSAGEBOX_WARNING},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(Platform_MessageBoxFlags(c.eIcon), c.nFlags) << "icon " << c.eIcon;
}

// Every icon and owner is only logged under the dummy driver, with the video
// subsystem up or not, and never waits for a click.
TEST(MessageBoxTest, EveryKindIsLoggedUnderTheDummyDriver)
{
    struct Case
    {
        const char* pszText;
        const char* pszCaption;
        MessageBoxIcon eIcon;
        MessageBoxOwner eOwner;
        const char* pszLine;
    };
    // The line is "Message : ", the caption, " : " and the text. An empty caption leaves two
    // spaces between the colons, and a null caption or text counts as empty.
    const Case aCases[] = {
        {"Stack Is Not Empty Before Present", "Error", MESSAGEBOX_ICON_ERROR, MESSAGEBOX_OWNER_GAME_WINDOW,
         "Message : Error : Stack Is Not Empty Before Present"},
        {"Some File are Missing", "", MESSAGEBOX_ICON_NONE, MESSAGEBOX_OWNER_NONE,
         "Message :  : Some File are Missing"},
        {"m_bAutoProcessKTZ Error", "Error", MESSAGEBOX_ICON_ERROR, MESSAGEBOX_OWNER_NONE,
         "Message : Error : m_bAutoProcessKTZ Error"},
        {"Careful", "Note", MESSAGEBOX_ICON_WARNING, MESSAGEBOX_OWNER_NONE, "Message : Note : Careful"},
        {nullptr, nullptr, MESSAGEBOX_ICON_INFORMATION, MESSAGEBOX_OWNER_GAME_WINDOW, "Message :  : "},
    };
    Platform_SetLogHook(Remember);
    for (int bVideo = 0; bVideo <= 1; ++bVideo)
    {
        if (bVideo)
            ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        for (const Case& c : aCases)
        {
            // With the list emptied here, a size of 1 proves that the box logged exactly once.
            g_aLines.clear();
            Platform_MessageBox(c.pszText, c.pszCaption, c.eIcon, c.eOwner);
            ASSERT_EQ(g_aLines.size(), 1u) << c.pszLine;
            EXPECT_EQ(g_aLines[0], c.pszLine) << "video " << bVideo;
        }
        if (bVideo)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Unhooks the collector so that later tests do not add to the list.
    Platform_SetLogHook(nullptr);
}
} // namespace
