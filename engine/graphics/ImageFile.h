#pragma once

#include <vector>

#include "engine/core/String.h"

class FileReader;

// Largest image file the decoders read whole.
const unsigned int IMAGE_MAX_FILE_SIZE = 64u * 1024u * 1024u;

// All of the file open in pReader, when it holds at most IMAGE_MAX_FILE_SIZE
// bytes; 0, *pOut empty, when it holds more or comes up short.
int ReadOpenImageFile(FileReader* pReader, std::vector<unsigned char>* pOut);

// Reads the whole file through a FileReader; 0 when it does not open, is too
// large or comes up short.
int ReadImageFile(const String& strPath, std::vector<unsigned char>* pOut);
