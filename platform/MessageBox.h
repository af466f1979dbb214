#pragma once

// Shows a message box with an OK button where a display exists and always
// writes the text to the log; under the dummy video driver it only logs.
void Platform_MessageBox(const char* pszText, const char* pszCaption);
