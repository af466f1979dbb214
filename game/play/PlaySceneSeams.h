#pragma once

#include "engine/core/String.h"

// The tutorial flags as the play scene loads and saves them. This form
// touches no file: nothing is known of the flags, so nothing is written;
// the tutorials' own record replaces it.
class PlayTutorialRecord
{
public:
    virtual ~PlayTutorialRecord() {}
    virtual int LoadFromFile(const String& strPath);
    virtual int SaveToFile(const String& strPath) const;
};
