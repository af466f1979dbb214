#pragma once

#include "engine/core/Array.h"
#include "engine/core/Rect.h"
#include "engine/core/String.h"
#include "engine/core/Vector2.h"

class ImageCache;
class InputStream;
class Rv2D;
class SpritePicture;

// One layer of a sprite action: three key tracks over time (which picture,
// at which offset, with which opacity). Keys are owned; a null key is an
// absent one. A track's end is the time of its last key; a lookup uses only
// the indexes that exist in both its keys and its times.
class SpriteLayer
{
public:
    SpriteLayer();
    ~SpriteLayer();

    SpriteLayer(const SpriteLayer&) = delete;
    SpriteLayer& operator=(const SpriteLayer&) = delete;

    int SetCache(ImageCache* pCache);
    ImageCache* GetCache() const { return m_pCache; }
    // Deletes every key and time; the name and the flags are reset, the cache kept.
    void Clear();

    const String& GetName() const { return m_strName; }
    void SetName(const String& strName) { m_strName = strName; }

    // Build a layer in code; the keys are taken over (null: an absent key).
    void AddPictureKey(SpritePicture* pPicture, float fTime);
    void AddOffsetKey(Vector2* pOffset, float fTime);
    void AddValueKey(float* pValue, float fTime);
    void SetFlags(int bLoopPictures, int bLoopOffsets, int bInterpolateOffsets, int bLoopValues,
                  int bInterpolateValues);

    int GetLoopPictures() const { return m_bLoopPictures; }
    int GetLoopOffsets() const { return m_bLoopOffsets; }
    int GetInterpolateOffsets() const { return m_bInterpolateOffsets; }
    int GetLoopValues() const { return m_bLoopValues; }
    int GetInterpolateValues() const { return m_bInterpolateValues; }

    float GetPictureEnd() const;
    float GetOffsetEnd() const;
    float GetValueEnd() const;
    float GetLength() const;

    // The key index shown at t: -1 before the first key (or without keys).
    int GetPictureKeyAt(float t) const;
    int GetOffsetKeyAt(float t) const;
    int GetValueKeyAt(float t) const;

    SpritePicture* GetPictureAt(float t) const;
    // 1 with the sampled value; 0 when the track gives none at t.
    int GetOffsetAt(Vector2* pOut, float t) const;
    int GetValueAt(float* pOut, float t) const;

    // Direct access for the GUI's skins; i must be a valid index.
    int GetPictureCount() const { return m_Pictures.GetCount(); }
    SpritePicture* GetPicture(int i) const { return m_Pictures[i]; }
    int GetOffsetKeyCount() const { return m_Offsets.GetCount(); }
    const Vector2* GetOffsetKey(int i) const { return m_Offsets[i]; }

    // A layer appears only where it has a picture and an offset; its value
    // track, where it gives one, is the opacity. Always 1.
    int Draw(Rv2D* pDevice, const Vector2& pos, float t) const;
    // The picture's rectangle at t in the action's coordinates; 0 when none.
    int GetBounds(Rect* pOut, float t) const;
    int HitTest(const Vector2& point, const Vector2& pos, float t, int nMode) const;

    // One layer record; 0 when it is cut short. A picture whose image failed
    // is kept (empty) and reading goes on.
    int ReadFromStream(InputStream* pIn);

private:
    static int FindKey(const Array<float>& times, int nKeys, float t, int bLoop);
    static float TrackEnd(const Array<float>& times, int nKeys);
    int ReadPictures(InputStream& in);
    int ReadOffsets(InputStream& in);
    int ReadValues(InputStream& in);
    static int ReadTimes(InputStream& in, Array<float>& times);

    String m_strName;
    Array<SpritePicture*> m_Pictures;
    Array<float> m_PictureTimes;
    Array<Vector2*> m_Offsets;
    Array<float> m_OffsetTimes;
    Array<float*> m_Values;
    Array<float> m_ValueTimes;
    int m_bLoopPictures;
    int m_bLoopOffsets;
    int m_bInterpolateOffsets;
    int m_bLoopValues;
    int m_bInterpolateValues;
    ImageCache* m_pCache;
};
