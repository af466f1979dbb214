/*
 * Moves text between the system clipboard, which SDL holds as UTF-8, and the game's TIS-620 bytes,
 * and returns 0 while SDL's video part is not started.
 */
#include "platform/Clipboard.h"

#include <SDL.h>
#include <cstring>

#include "platform/TextCodec.h"

int Platform_SetClipboardText(const char* pszText)
{
    if (!pszText || !SDL_WasInit(SDL_INIT_VIDEO))
        return 0;
    std::string strUtf8;
    Platform_Tis620ToUtf8(pszText, std::strlen(pszText), &strUtf8);
    return SDL_SetClipboardText(strUtf8.c_str()) == 0 ? 1 : 0;
}

int Platform_GetClipboardText(std::string* pOut)
{
    pOut->clear();
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText())
        return 0;
    char* pszUtf8 = SDL_GetClipboardText();
    if (!pszUtf8)
        return 0;
    Platform_Utf8ToTis620(pszUtf8, std::strlen(pszUtf8), pOut);
    // SDL allocated the text, so SDL_free must release it.
    SDL_free(pszUtf8);
    return 1;
}
