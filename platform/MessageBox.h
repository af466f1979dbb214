#pragma once

// The icon a box shows; none gives the plain OK box.
enum MessageBoxIcon
{
    MESSAGEBOX_ICON_NONE = 0,
    MESSAGEBOX_ICON_INFORMATION,
    MESSAGEBOX_ICON_ERROR, // the stop sign
    MESSAGEBOX_ICON_WARNING
};

// Whether the box is kept on top of the game's window or stands alone.
enum MessageBoxOwner
{
    MESSAGEBOX_OWNER_GAME_WINDOW = 0,
    MESSAGEBOX_OWNER_NONE
};

// Shows a message box with an OK button where a display exists and always
// writes the text to the log; under the dummy video driver it only logs.
void Platform_MessageBox(const char* pszText, const char* pszCaption, MessageBoxIcon eIcon = MESSAGEBOX_ICON_INFORMATION,
                         MessageBoxOwner eOwner = MESSAGEBOX_OWNER_GAME_WINDOW);

// SDL's message box flags for an icon (kept apart so that it can be checked without a display).
unsigned int Platform_MessageBoxFlags(MessageBoxIcon eIcon);
