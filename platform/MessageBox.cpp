/*
 * Logs a message and, where a display seems to be present, also shows it in an SDL message box.
 * The log line comes first and does not depend on the box, whose result is ignored.
 */
#include "platform/MessageBox.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/DisplayInternal.h"
#include "platform/PlatformLog.h"
#include "platform/TextCodec.h"

namespace
{
int IsHeadlessDriver(const char* pszDriver)
{
    return pszDriver && (std::strcmp(pszDriver, "dummy") == 0 || std::strcmp(pszDriver, "offscreen") == 0 ||
                         std::strcmp(pszDriver, "evdev") == 0);
}

// A box would block with nobody to see it (tests, no display): only log then.
int CanShowBox()
{
    // Once video is running, the driver SDL really chose decides, and the environment no longer
    // counts.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return !IsHeadlessDriver(SDL_GetCurrentVideoDriver());
    const char* pszWanted = std::getenv("SDL_VIDEODRIVER");
    if (pszWanted && IsHeadlessDriver(pszWanted))
        return 0;
    // SDL can show a box before video starts, so the environment has to answer here. A variable
    // that is set but empty still counts as a display.
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}
}

unsigned int Platform_MessageBoxFlags(MessageBoxIcon eIcon)
{
    switch (eIcon)
    {
    case MESSAGEBOX_ICON_INFORMATION:
        return SDL_MESSAGEBOX_INFORMATION;
    case MESSAGEBOX_ICON_ERROR:
        return SDL_MESSAGEBOX_ERROR;
    case MESSAGEBOX_ICON_WARNING:
        return SDL_MESSAGEBOX_WARNING;
    default:
        return 0; // SDL's plain box
    }
}

void Platform_MessageBox(const char* pszText, const char* pszCaption, MessageBoxIcon eIcon, MessageBoxOwner eOwner)
{
    const char* pszSafeText = pszText ? pszText : "";
    const char* pszSafeCaption = pszCaption ? pszCaption : "";
    // The log gets the text in the game's own code page, before conversion.
    Platform_LogF("Message : %s : %s", pszSafeCaption, pszSafeText);
    if (!CanShowBox())
        return;
    std::string strText;
    std::string strCaption;
    // SDL takes UTF-8 for both title and text.
    Platform_Tis620ToUtf8(pszSafeText, std::strlen(pszSafeText), &strText);
    Platform_Tis620ToUtf8(pszSafeCaption, std::strlen(pszSafeCaption), &strCaption);
    // Owned boxes stay on top of the fullscreen window, not hidden behind it.
    SDL_Window* pOwner = eOwner == MESSAGEBOX_OWNER_GAME_WINDOW ? Display_GetSdlWindow() : nullptr;
    SDL_ShowSimpleMessageBox(Platform_MessageBoxFlags(eIcon), strCaption.c_str(), strText.c_str(), pOwner);
}
