/*
 * Checks the platform clipboard and message box with SDL's video subsystem down and then up. Text
 * is set in the game's one-byte Thai encoding, read back through SDL as UTF-8, and then fetched in
 * game bytes again. The message box is checked through the log hook, which collects lines in a
 * shared list.
 */
#include "platform/Clipboard.h"
#include "platform/MessageBox.h"
#include "platform/PlatformLog.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The hook is a plain function pointer and can carry no state, so the lines land here; the test
// empties it first.
std::vector<std::string> g_aLogged;

void Remember(const char* pszLine) { g_aLogged.push_back(pszLine); }

// The video subsystem under the test program's dummy driver, for one test.
struct DummyVideo
{
    DummyVideo() { bUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }
    ~DummyVideo()
    {
        // SDL counts subsystem starts, so only a start that succeeded may be paired with a quit.
        if (bUp)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool bUp;
};

TEST(TextClipboardTest, GameTextCrossesTheClipboardAsUtf8)
{
    // The old content shows that a failed read empties the string.
    std::string strOut = "old";
    // Without the display there is no clipboard.
    EXPECT_EQ(Platform_SetClipboardText("a"), 0);
    EXPECT_EQ(Platform_GetClipboardText(&strOut), 0);
    EXPECT_TRUE(strOut.empty());

    DummyVideo video;
    ASSERT_TRUE(video.bUp) << SDL_GetError();
    EXPECT_EQ(Platform_SetClipboardText(nullptr), 0);
    ASSERT_EQ(Platform_SetClipboardText("\xA1-b"), 1);
    char* pszSystem = SDL_GetClipboardText();
    ASSERT_NE(pszSystem, nullptr);
    // Byte 0xA1 is U+0E01, in UTF-8 E0 B8 81.
    EXPECT_EQ(std::string(pszSystem), "\xE0\xB8\x81-b");
    SDL_free(pszSystem);
    EXPECT_EQ(Platform_GetClipboardText(&strOut), 1);
    EXPECT_EQ(strOut, "\xA1-b");

    // What another program put there: characters without a counterpart go.
    ASSERT_EQ(SDL_SetClipboardText("x\xC3\xA9\xE0\xB9\x9By"), 0);
    EXPECT_EQ(Platform_GetClipboardText(&strOut), 1);
    EXPECT_EQ(strOut, "x\xFBy");
}

TEST(TextClipboardTest, MessageBoxUnderTheDummyDriverIsLoggedAndNeverBlocks)
{
    g_aLogged.clear();
    Platform_SetLogHook(Remember);
    Platform_MessageBox("Some File are Missing", "Error");
    {
        DummyVideo video;
        ASSERT_TRUE(video.bUp) << SDL_GetError();
        Platform_MessageBox("Stack Is Not Empty Before Present", nullptr);
    }
    Platform_SetLogHook(nullptr);
    ASSERT_EQ(g_aLogged.size(), 2u);
    EXPECT_NE(g_aLogged[0].find("Some File are Missing"), std::string::npos) << g_aLogged[0];
    EXPECT_NE(g_aLogged[0].find("Error"), std::string::npos) << g_aLogged[0];
    EXPECT_NE(g_aLogged[1].find("Stack Is Not Empty Before Present"), std::string::npos) << g_aLogged[1];
}

} // namespace
