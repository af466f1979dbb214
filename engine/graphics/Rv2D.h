#pragma once

#include <cstdint>

#include "engine/core/Array.h"
#include "engine/core/Color.h"
#include "engine/graphics/GC.h"
#include "engine/graphics/Surface.h"
#include "engine/core/Vector2.h"

// Hands a finished frame to the display (Display_Present has this shape).
typedef int (*PresentFunc)(const uint16_t* pPixels, int nWidth, int nHeight, int nPitch);

// Display geometry kept by the device.
class DDrawDevice
{
public:
    DDrawDevice() : m_nWidth(640), m_nHeight(480), m_bFullScreen(1) {}
    virtual ~DDrawDevice() {}

protected:
    int m_nWidth;
    int m_nHeight;
    int m_bFullScreen;
};

// The 2-D device: a 640 x 480 back buffer, an origin and a clip rectangle on
// push/pop stacks. Clip edges are local coordinates; -65535 means unbounded;
// left/top inclusive, right/bottom exclusive.
class Rv2D : public DDrawDevice
{
public:
    static constexpr int CLIP_NONE = -65535;

    Rv2D();
    ~Rv2D() override;

    Rv2D(const Rv2D&) = delete;
    Rv2D& operator=(const Rv2D&) = delete;

    // Creates the 640 x 480 back buffer (the double-size window is twice that
    // size, so the picture is the same). Works without any display: Present
    // shows the frame only once a present function is set.
    int Create(int bDoubleSize);
    int Destroy();
    // Null (the default) keeps the device off-screen.
    void SetPresentFunc(PresentFunc pFunc) { m_pPresent = pFunc; }
    int IsDoubleSize() const { return m_bDoubleSize; }

    int DrawSurface(Surface* pSrc, int x, int y, int bKeyed, const Color* pKeyColor, int bHasAlpha, float fAlpha);
    int DrawSurfaceRect(Surface* pSrc, int sx, int sy, int w, int h, int x, int y, int bKeyed,
                        const Color* pKeyColor, int bHasAlpha, float fAlpha);
    int FillRect(int x, int y, int w, int h, const Color* pColor);
    int Clear(const Color* pColor);
    int SetBlendMode(int nMode);
    // 0 when a state stack is not empty ("Stack Is Not Empty Before Present").
    int Present();

    Vector2 Translate(const Vector2& v, int bMoveClip);
    Vector2 SetOrigin(const Vector2& v, int bMoveClip);
    const Vector2& GetOrigin() const { return m_vOrigin; }

    void SetClip(int left, int top, int right, int bottom);
    void ResetClip();
    void SetClipLeft(int v) { m_nClipLeft = v; }
    void SetClipTop(int v) { m_nClipTop = v; }
    void SetClipRight(int v) { m_nClipRight = v; }
    void SetClipBottom(int v) { m_nClipBottom = v; }
    void IntersectClipLeft(int v);
    void IntersectClipTop(int v);
    void IntersectClipRight(int v);
    void IntersectClipBottom(int v);
    int GetClipLeft() const { return m_nClipLeft; }
    int GetClipTop() const { return m_nClipTop; }
    int GetClipRight() const { return m_nClipRight; }
    int GetClipBottom() const { return m_nClipBottom; }

    int PushOrigin();
    int PopOrigin();
    int PushClip();
    int PopClip();
    int PushState();
    int PopState();
    int IsStateStackEmpty() const;

    Surface* GetBackBuffer() { return &m_BackBuffer; }
    GC* GetGC() const { return m_BackBuffer.GetGC(); }

private:
    Surface m_BackBuffer;
    int m_bDoubleSize;
    PresentFunc m_pPresent;
    Array<Vector2> m_OriginStack;
    Array<int> m_ClipLeftStack;
    Array<int> m_ClipTopStack;
    Array<int> m_ClipRightStack;
    Array<int> m_ClipBottomStack;
    Vector2 m_vOrigin;
    int m_nClipLeft;
    int m_nClipTop;
    int m_nClipRight;
    int m_nClipBottom;
};
