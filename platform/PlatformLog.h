#pragma once

// The platform layer cannot reach the engine's log; the engine installs its
// writer here at start-up. Without one, lines go to standard error.
typedef void (*PlatformLogFunc)(const char* pszLine);

void Platform_SetLogHook(PlatformLogFunc pFunc);
void Platform_Log(const char* pszLine);
void Platform_LogF(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
