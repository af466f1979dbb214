#pragma once

#include "engine/core/InputStream.h"
#include "engine/core/OutputStream.h"
#include "engine/core/StreamValues.h"
#include "engine/core/String.h"

// A stored string: a 32-bit little-endian signed length L, then L bytes
// without terminator; L <= 0 is the empty string.
void WriteString(OutputStream& stream, const String& str);
// Returns 1 when a string was read (a stored L <= 0 leaves str as it was).
// A length that the stream cannot deliver fails (0) and leaves str as it
// was; the text ends at its first NUL byte.
int ReadString(InputStream& stream, String& str);
