#pragma once

#include "engine/InputStream.h"
#include "engine/OutputStream.h"
#include "engine/String.h"
#include "engine/Vector2.h"

#include <vector>

class Board;
class PlayScene;
class SpriteCollection;

// The achievement counters as the play scene carries them: read from and
// written to "HOF.dat", and embedded in every saved stage as their body.
// This form keeps the body as the bytes it was given, so a saved stage or a
// replay keeps its snapshot exactly; the counting record replaces it.
class PlayAchievementRecord
{
public:
    enum
    {
        BODY_BYTES = 2592
    };

    PlayAchievementRecord();
    virtual ~PlayAchievementRecord() {}

    // 0 and the record untouched when the file does not open.
    virtual int LoadFromFile(const String& strPath);
    // 0 when the file cannot be written.
    virtual int SaveToFile(const String& strPath) const;
    // 0, with the record as it was, when the stream ends inside the body.
    virtual int Read(InputStream& in);
    virtual int Write(OutputStream& out) const;

    unsigned char m_Body[BODY_BYTES];
};

// The tutorial flags as the play scene loads and saves them. This form
// touches no file: nothing is known of the flags, so nothing is written.
class PlayTutorialRecord
{
public:
    virtual ~PlayTutorialRecord() {}
    virtual int LoadFromFile(const String& strPath);
    virtual int SaveToFile(const String& strPath) const;
};

// The play scene's angel eggs, one array driven as a whole in array order.
// This form keeps only each angel's 48 stored bytes, so a stage with angels
// still saves and loads exactly; the angels themselves replace it.
class PlayAngels
{
public:
    enum
    {
        STORED_BYTES = 48,
        MAX_COUNT = 3
    };

    PlayAngels();
    virtual ~PlayAngels() {}

    // Angels 0..nCount-1 set up for a stage: asleep unless bAwake; in the
    // auto-play (bAutoPlay) the later ones play whole groups.
    virtual int Create(int nCount, Board* pBoard, PlayScene* pScene, SpriteCollection* pSkins, int bAutoPlay,
                       int bAwake);
    // nCount stored angels from the stream, then set up for the board. 0,
    // with no angels left, when the stream ends inside them.
    virtual int Read(InputStream& in, int nCount, Board* pBoard, PlayScene* pScene, SpriteCollection* pSkins);
    virtual int Write(OutputStream& out) const;
    virtual int Update(float fElapsedTime);
    // The point where angel i is shown (board pixels); 0 when there is none.
    virtual int GetShownPoint(int i, Vector2* pPoint) const;
    virtual int GetCount() const { return m_nCount; }
    virtual void Clear();

protected:
    int m_nCount;
    std::vector<unsigned char> m_Stored;
};
