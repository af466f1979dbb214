#pragma once

#include "engine/core/InputStream.h"
#include "engine/core/OutputStream.h"
#include "engine/core/String.h"
#include "game/TutorialPages.h"

// Which tutorial pages a player has seen: one protected pair per page, so a
// flag edited in "TTR.dat" reads as "not shown" and the page comes again.
class TutorialRecord
{
public:
    enum
    {
        // The stored body: filler, the 12 value words, filler, the 12 check
        // words, filler.
        BODY_BYTES = 2496,
        VALUES_OFFSET = 400,
        CHECKS_OFFSET = 1248
    };

    // Every page unseen (the protected form of 0).
    TutorialRecord();
    virtual ~TutorialRecord();

    // Stores the flag in protected form; 0 for an index outside 0..11.
    int Set(int nValue, int nIndex);
    // The plain flag. A damaged entry is reset to 0 and reads 0; an index
    // outside 0..11 reads 0.
    int Get(int nIndex);
    // The page has been shown: its flag is 1 or more.
    int IsShown(int nIndex);
    // Reads every entry once, which resets the damaged ones.
    void ValidateAll();

    // The 2,496-byte body, filler as zeros. Returns 1.
    int Write(OutputStream& out) const;
    // The body in the same layout, then every damaged entry reset. A stream
    // that ends inside the body leaves every page unseen, logs an error and
    // returns 0.
    int Read(InputStream& in);

    // Through the packed container. 0 when the file cannot be written; the
    // old file is kept then.
    int SaveToFile(const String& strPath) const;
    // 0, the record untouched, when the file does not open; 0, every page
    // unseen, when it is too short to hold the body.
    int LoadFromFile(const String& strPath);

    unsigned int m_nValues[TUTORIAL_PAGE_COUNT];
    unsigned int m_nChecks[TUTORIAL_PAGE_COUNT];

private:
    // 0 when the body was cut short (every page unseen then); *pnDamaged
    // entries were reset.
    int ReadBody(InputStream& in, int* pnDamaged);
};
