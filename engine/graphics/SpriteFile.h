#pragma once

#include "engine/core/FileReader.h"
#include "engine/core/String.h"

// Opens a sprite or sprite-collection file and checks its header (magic and
// version 1). On failure the one log line is written and 0 returned;
// pszClass names the reader in the messages ("Sprite", "SpriteCollection").
int OpenSpriteFile(FileReader& reader, const String& strPath, const char* pszMagic, const char* pszClass);
// The log line for a file whose records are cut short or damaged.
void LogDamagedSpriteFile(const String& strPath, const char* pszClass);
