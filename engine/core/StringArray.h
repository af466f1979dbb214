#pragma once

#include "engine/core/Array.h"
#include "engine/core/String.h"

// The array of String; its block holds default-constructed (empty) strings.
class StringArray : public Array<String>
{
public:
    void Add(const String& str) { PushBack(str); }
};
