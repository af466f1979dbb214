/*
 * Samples one layer of an animation at a given time and draws, measures or hit-tests the result.
 * Pictures, offsets and values are separate tracks, each a pair of parallel arrays of keys and
 * times, with its own loop flag. A query picks the key in force at the time; offsets and values
 * can also be blended towards the next key. Loading reads the tracks in a fixed order and the
 * flags last, and a failure anywhere empties the layer.
 */
#include "engine/graphics/SpriteLayer.h"

#include "engine/core/FlaggedList.h"
#include "engine/core/InputStream.h"
#include "engine/graphics/SpriteMath.h"
#include "engine/graphics/SpritePicture.h"
#include "engine/core/StreamString.h"
#include "engine/core/StreamValues.h"

namespace
{
int Min(int a, int b)
{
    return a < b ? a : b;
}

// The last of the first n keys whose time is not after t; -1 before the first.
int KeyIndex(const Array<float>& times, int n, float t)
{
    for (int i = 0; i < n; ++i)
    {
        if (times[i] > t)
            return i - 1;
    }
    return n - 1;
}

// Here t0 is the time of a, and dt the time from a to b, which must not be 0.
Vector2 Lerp(const Vector2& a, const Vector2& b, float t, float t0, float dt)
{
    return Vector2(a.x + (b.x - a.x) * (t - t0) / dt, a.y + (b.y - a.y) * (t - t0) / dt);
}

float Lerp(float a, float b, float t, float t0, float dt)
{
    return a + (b - a) * (t - t0) / dt;
}

// A stored count; below 1 means none. 0 when the stream is cut short.
int ReadCount(InputStream& in, int* pCount)
{
    int32_t n = 0;
    if (!ReadInt32(in, n))
        return 0;
    *pCount = n < 1 ? 0 : n;
    return 1;
}
}

SpriteLayer::SpriteLayer()
    : m_bLoopPictures(0), m_bLoopOffsets(0), m_bInterpolateOffsets(0), m_bLoopValues(0), m_bInterpolateValues(0),
      m_pCache(nullptr)
{
}

SpriteLayer::~SpriteLayer()
{
    Clear();
}

int SpriteLayer::SetCache(ImageCache* pCache)
{
    if (!pCache)
        return 0;
    if (!m_pCache)
        m_pCache = pCache;
    for (int i = 0; i < m_Pictures.GetCount(); ++i)
    {
        if (m_Pictures[i])
            m_Pictures[i]->SetCache(pCache);
    }
    return 1;
}

void SpriteLayer::Clear()
{
    // Null keys need no test, as deleting null does nothing.
    for (int i = 0; i < m_Pictures.GetCount(); ++i)
        delete m_Pictures[i];
    for (int i = 0; i < m_Offsets.GetCount(); ++i)
        delete m_Offsets[i];
    for (int i = 0; i < m_Values.GetCount(); ++i)
        delete m_Values[i];
    m_Pictures.Clear();
    m_PictureTimes.Clear();
    m_Offsets.Clear();
    m_OffsetTimes.Clear();
    m_Values.Clear();
    m_ValueTimes.Clear();
    m_strName.Empty();
    SetFlags(0, 0, 0, 0, 0);
}

void SpriteLayer::AddPictureKey(SpritePicture* pPicture, float fTime)
{
    if (pPicture && m_pCache)
        pPicture->SetCache(m_pCache);
    // Key and time go in together, so both have the same index. The stream stores them as separate
    // lists whose lengths may differ, which is why lookups take the smaller count.
    m_Pictures.PushBack(pPicture);
    m_PictureTimes.PushBack(fTime);
}

void SpriteLayer::AddOffsetKey(Vector2* pOffset, float fTime)
{
    m_Offsets.PushBack(pOffset);
    m_OffsetTimes.PushBack(fTime);
}

void SpriteLayer::AddValueKey(float* pValue, float fTime)
{
    m_Values.PushBack(pValue);
    m_ValueTimes.PushBack(fTime);
}

void SpriteLayer::SetFlags(int bLoopPictures, int bLoopOffsets, int bInterpolateOffsets, int bLoopValues,
                           int bInterpolateValues)
{
    m_bLoopPictures = bLoopPictures;
    m_bLoopOffsets = bLoopOffsets;
    m_bInterpolateOffsets = bInterpolateOffsets;
    m_bLoopValues = bLoopValues;
    m_bInterpolateValues = bInterpolateValues;
}

// With three keys but two times, the end is the second time, as the third key cannot be reached.
float SpriteLayer::TrackEnd(const Array<float>& times, int nKeys)
{
    const int n = Min(nKeys, times.GetCount());
    return n > 0 ? times[n - 1] : 0.0f;
}

int SpriteLayer::FindKey(const Array<float>& times, int nKeys, float t, int bLoop)
{
    const int n = Min(nKeys, times.GetCount());
    if (n <= 0)
        return -1;
    // The period is the time of the last usable key, not the length of the layer, so tracks of one
    // layer can loop at different rates.
    if (bLoop)
        t = WrapTime(t, times[n - 1]);
    return KeyIndex(times, n, t);
}

float SpriteLayer::GetPictureEnd() const
{
    return TrackEnd(m_PictureTimes, m_Pictures.GetCount());
}

float SpriteLayer::GetOffsetEnd() const
{
    return TrackEnd(m_OffsetTimes, m_Offsets.GetCount());
}

float SpriteLayer::GetValueEnd() const
{
    return TrackEnd(m_ValueTimes, m_Values.GetCount());
}

float SpriteLayer::GetLength() const
{
    float fLength = GetPictureEnd();
    if (GetOffsetEnd() > fLength)
        fLength = GetOffsetEnd();
    if (GetValueEnd() > fLength)
        fLength = GetValueEnd();
    return fLength;
}

int SpriteLayer::GetPictureKeyAt(float t) const
{
    return FindKey(m_PictureTimes, m_Pictures.GetCount(), t, m_bLoopPictures);
}

int SpriteLayer::GetOffsetKeyAt(float t) const
{
    return FindKey(m_OffsetTimes, m_Offsets.GetCount(), t, m_bLoopOffsets);
}

int SpriteLayer::GetValueKeyAt(float t) const
{
    return FindKey(m_ValueTimes, m_Values.GetCount(), t, m_bLoopValues);
}

SpritePicture* SpriteLayer::GetPictureAt(float t) const
{
    const int i = GetPictureKeyAt(t);
    // The index is below both counts, so the access is in range; the key found may still be null.
    return i < 0 ? nullptr : m_Pictures[i];
}

namespace
{
// The sampling shared by the offset and value tracks; T is Vector2 or float.
template <typename T>
int SampleTrack(const Array<T*>& keys, const Array<float>& times, float t, int bLoop, int bInterpolate, T* pOut)
{
    const int n = Min(keys.GetCount(), times.GetCount());
    if (n <= 0)
        return 0;
    if (bLoop)
        t = WrapTime(t, times[n - 1]);
    const int i = KeyIndex(times, n, t);
    if (i < 0 || !keys[i])
        return 0;
    const T a = *keys[i];
    if (!bInterpolate)
    {
        *pOut = a;
        return 1;
    }
    // After the last key a looping track goes on to key 0. Without a loop the last key is its own
    // successor, so dt is 0 and its value holds.
    const int next = i + 1 < n ? i + 1 : (bLoop ? 0 : i);
    if (!keys[next])
    {
        *pOut = a;
        return 1;
    }
    const T b = *keys[next];
    const float t0 = times[i];
    // Two keys at the same time also give 0 here, and the test below keeps that from becoming a
    // division by zero.
    const float dt = times[next] - t0;
    *pOut = dt != 0.0f ? Lerp(a, b, t, t0, dt) : a;
    return 1;
}
}

int SpriteLayer::GetOffsetAt(Vector2* pOut, float t) const
{
    return SampleTrack(m_Offsets, m_OffsetTimes, t, m_bLoopOffsets, m_bInterpolateOffsets, pOut);
}

int SpriteLayer::GetValueAt(float* pOut, float t) const
{
    return SampleTrack(m_Values, m_ValueTimes, t, m_bLoopValues, m_bInterpolateValues, pOut);
}

int SpriteLayer::Draw(Rv2D* pDevice, const Vector2& pos, float t) const
{
    const SpritePicture* pPicture = GetPictureAt(t);
    if (!pPicture)
        return 1;
    float fValue = 0.0f;
    // A value track without a value at t does not hide the layer: the picture is drawn with
    // bHasAlpha 0. A missing offset does hide it.
    const int bHasAlpha = GetValueAt(&fValue, t);
    Vector2 offset;
    if (!GetOffsetAt(&offset, t))
        return 1;
    pPicture->Draw(pDevice, pos + offset, bHasAlpha, fValue);
    return 1;
}

int SpriteLayer::GetBounds(Rect* pOut, float t) const
{
    const SpritePicture* pPicture = GetPictureAt(t);
    Vector2 offset;
    if (!pPicture || !GetOffsetAt(&offset, t))
        return 0;
    const int x0 = RoundHalfAway(offset.x);
    const int y0 = RoundHalfAway(offset.y);
    pOut->left = x0;
    pOut->top = y0;
    // The right and bottom edges are inclusive: a picture 32 wide at x = 10 ends at 41. The sum is
    // made in long long so that a large offset cannot overflow int before it is clamped.
    pOut->right = ClampCoord(static_cast<long long>(x0) + pPicture->GetWidth() - 1);
    pOut->bottom = ClampCoord(static_cast<long long>(y0) + pPicture->GetHeight() - 1);
    return 1;
}

int SpriteLayer::HitTest(const Vector2& point, const Vector2& pos, float t, int nMode) const
{
    Vector2 offset;
    if (!GetOffsetAt(&offset, t))
        return 0;
    const SpritePicture* pPicture = GetPictureAt(t);
    if (!pPicture)
        return 0;
    // Moves the point into the picture's own coordinates: point (120, 80) with pos (100, 50) and
    // offset (5, 10) becomes (15, 20).
    return pPicture->HitTest(point - (pos + offset), nMode);
}

int SpriteLayer::ReadTimes(InputStream& in, Array<float>& times)
{
    int n = 0;
    if (!ReadCount(in, &n))
        return 0;
    // Item by item: a damaged count runs into the end of the stream, never
    // into an allocation the stream could not fill.
    for (int i = 0; i < n; ++i)
    {
        float f = 0.0f;
        if (!ReadFloat(in, f))
            return 0;
        times.PushBack(f);
    }
    return 1;
}

// Does not go through AddPictureKey, which would also append a time; the times follow as a list of
// their own. The picture is stored before it is read, so Clear deletes it when the record is cut
// short.
int SpriteLayer::ReadPictures(InputStream& in)
{
    return ReadFlaggedList(in, m_Pictures, [this](InputStream& inEntry) {
        SpritePicture* pPicture = new SpritePicture;
        if (m_pCache)
            pPicture->SetCache(m_pCache);
        m_Pictures.PushBack(pPicture);
        int bImageLoaded = 0;
        return pPicture->ReadRecord(inEntry, &bImageLoaded);
    });
}

int SpriteLayer::ReadOffsets(InputStream& in)
{
    return ReadFlaggedList(in, m_Offsets, [this](InputStream& inEntry) {
        float x = 0.0f;
        float y = 0.0f;
        if (!ReadFloat(inEntry, x) || !ReadFloat(inEntry, y))
            return 0;
        // Allocated only after both reads succeed, so a short stream leaves no stray key behind.
        m_Offsets.PushBack(new Vector2(x, y));
        return 1;
    });
}

int SpriteLayer::ReadValues(InputStream& in)
{
    return ReadFlaggedList(in, m_Values, [this](InputStream& inEntry) {
        float f = 0.0f;
        if (!ReadFloat(inEntry, f))
            return 0;
        m_Values.PushBack(new float(f));
        return 1;
    });
}

int SpriteLayer::ReadFromStream(InputStream* pIn)
{
    Clear();
    if (!pIn)
        return 0;
    InputStream& in = *pIn;
    uint32_t flags[5] = {0, 0, 0, 0, 0};
    // The && chain fixes the order in the stream, each track's keys directly before its times, and
    // stops at the first failure.
    int bOk = ReadString(in, m_strName) && ReadPictures(in) && ReadTimes(in, m_PictureTimes) && ReadOffsets(in) &&
              ReadTimes(in, m_OffsetTimes) && ReadValues(in) && ReadTimes(in, m_ValueTimes);
    for (int i = 0; bOk && i < 5; ++i)
        bOk = ReadUInt32(in, flags[i]);
    if (!bOk)
    {
        Clear();
        return 0;
    }
    // The stored order matches the parameters of SetFlags, and any nonzero value counts as 1.
    SetFlags(flags[0] != 0, flags[1] != 0, flags[2] != 0, flags[3] != 0, flags[4] != 0);
    return 1;
}
