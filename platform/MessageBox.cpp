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
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return !IsHeadlessDriver(SDL_GetCurrentVideoDriver());
    const char* pszWanted = std::getenv("SDL_VIDEODRIVER");
    if (pszWanted && IsHeadlessDriver(pszWanted))
        return 0;
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}
}

void Platform_MessageBox(const char* pszText, const char* pszCaption)
{
    const char* pszSafeText = pszText ? pszText : "";
    const char* pszSafeCaption = pszCaption ? pszCaption : "";
    Platform_LogF("Message : %s : %s", pszSafeCaption, pszSafeText);
    if (!CanShowBox())
        return;
    std::string strText;
    std::string strCaption;
    Platform_Tis620ToUtf8(pszSafeText, std::strlen(pszSafeText), &strText);
    Platform_Tis620ToUtf8(pszSafeCaption, std::strlen(pszSafeCaption), &strCaption);
    // On top of the fullscreen window, not hidden behind it.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, strCaption.c_str(), strText.c_str(), Display_GetSdlWindow());
}
