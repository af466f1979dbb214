#pragma once

#include <vector>

#include "engine/core/String.h"

// Largest image file the decoders read whole.
const unsigned int IMAGE_MAX_FILE_SIZE = 64u * 1024u * 1024u;

// Reads the whole file through a FileReader; 0 when it does not open, is too
// large or comes up short.
int ReadImageFile(const String& strPath, std::vector<unsigned char>* pOut);
