#pragma once

#include <string>

// The system clipboard in the game's terms (TIS-620 bytes); characters
// without a counterpart are dropped on the way. Both need the open display.
int Platform_SetClipboardText(const char* pszText);
// 1 with *pOut set when the clipboard holds text, else 0 and *pOut empty.
int Platform_GetClipboardText(std::string* pOut);
