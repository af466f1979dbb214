/*
 * Passes each log line to one installed hook, or to standard error while none is set.
 */
#include "platform/PlatformLog.h"

#include <cstdarg>
#include <cstdio>

namespace
{
PlatformLogFunc g_pLogHook = nullptr;
}

void Platform_SetLogHook(PlatformLogFunc pFunc) { g_pLogHook = pFunc; }

void Platform_Log(const char* pszLine)
{
    if (g_pLogHook)
        g_pLogHook(pszLine);
    else
        std::fprintf(stderr, "%s\n", pszLine);
}

void Platform_LogF(const char* pszFormat, ...)
{
    char szBuf[512];
    va_list args;
    va_start(args, pszFormat);
    // Longer text is cut to 511 characters plus the terminator.
    std::vsnprintf(szBuf, sizeof(szBuf), pszFormat, args);
    va_end(args);
    Platform_Log(szBuf);
}
