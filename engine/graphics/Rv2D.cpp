/*
 * Draws into a back buffer through its GC, with a movable origin and four optional clip edges, and
 * hands the finished frame to a present callback. Draw calls cut their rectangle by the clip first
 * and add the origin afterwards, so clip edges are measured from the origin, not from the buffer's
 * corner. Origin and clip can be saved on stacks, and these must be empty again before Present.
 * Create has to succeed before anything can be drawn; without a GC the draw calls do nothing and
 * still return 1.
 */
#include "engine/graphics/Rv2D.h"

#include "engine/core/Log.h"
#include "engine/core/TruncToInt.h"
#include "platform/MessageBox.h"

namespace
{
const int kBounded = -65534; // an edge at or above this value is bounded

int IsBounded(int nEdge) { return nEdge >= kBounded; }

// What the bounded clip edges leave of a w x h rectangle at (x, y): the cuts
// from its left and top, and the size that remains (negative: nothing).
struct ClipCut
{
    long long nCutLeft;
    long long nCutTop;
    long long nWidth;
    long long nHeight;
};

ClipCut CutByClip(int x, int y, int w, int h, int nLeft, int nTop, int nRight, int nBottom)
{
    // 64-bit sums: far-off positions and sizes must not wrap.
    ClipCut cut;
    // With x = 10, w = 100, left = 30 and right = 90, the left cut is 20, the right cut is 110 -
    // 90 = 20 and 60 columns remain. The right edge itself is therefore outside the clip. With
    // left = 200 and no right edge the width becomes 100 - 190 = -90.
    cut.nCutLeft = IsBounded(nLeft) && nLeft - static_cast<long long>(x) >= 0 ? nLeft - static_cast<long long>(x) : 0;
    cut.nCutTop = IsBounded(nTop) && nTop - static_cast<long long>(y) >= 0 ? nTop - static_cast<long long>(y) : 0;
    const long long xr = static_cast<long long>(x) + w - nRight;
    const long long yb = static_cast<long long>(y) + h - nBottom;
    const long long cutR = IsBounded(nRight) && xr >= 0 ? xr : 0;
    const long long cutB = IsBounded(nBottom) && yb >= 0 ? yb : 0;
    cut.nWidth = w - cut.nCutLeft - cutR;
    cut.nHeight = h - cut.nCutTop - cutB;
    return cut;
}
} // namespace

Rv2D::Rv2D()
    : m_bDoubleSize(0), m_pPresent(nullptr), m_nClipLeft(CLIP_NONE), m_nClipTop(CLIP_NONE), m_nClipRight(CLIP_NONE),
      m_nClipBottom(CLIP_NONE)
{
}

Rv2D::~Rv2D() { Destroy(); }

int Rv2D::Create(int bDoubleSize)
{
    // Lets Create be called again. Destroy empties the stacks and the buffer but leaves the
    // current origin and clip edges as they are.
    Destroy();
    m_nWidth = 640;
    m_nHeight = 480;
    // The double-size window is 1280 x 960; halved, it is the same picture.
    int w = bDoubleSize ? 1280 : 640;
    int h = bDoubleSize ? 960 : 480;
    if (bDoubleSize)
    {
        w >>= 1;
        h >>= 1;
    }
    m_bDoubleSize = bDoubleSize;
    if (!m_BackBuffer.Create(w, h))
    {
        Log("Error : Create back buffer failed at Rv2D::Create");
        Destroy();
        return 0;
    }
    // The GC belongs to the back buffer, so the buffer must exist first. Either failure goes
    // through Destroy, which leaves no half-built state.
    if (!m_BackBuffer.CreateGC())
    {
        Log("Error : Create back buffer GC failed at Rv2D::Create");
        Destroy();
        return 0;
    }
    return 1;
}

int Rv2D::Destroy()
{
    m_OriginStack.Clear();
    m_ClipLeftStack.Clear();
    m_ClipTopStack.Clear();
    m_ClipRightStack.Clear();
    m_ClipBottomStack.Clear();
    m_BackBuffer.Release();
    return 1;
}

int Rv2D::DrawSurface(Surface* pSrc, int x, int y, int bKeyed, const Color* pKeyColor, int bHasAlpha, float fAlpha)
{
    // The size is read from the surface below, so null has to be caught here; it counts as nothing
    // to draw.
    if (pSrc == nullptr)
        return 1;
    return DrawSurfaceRect(pSrc, 0, 0, pSrc->GetWidth(), pSrc->GetHeight(), x, y, bKeyed, pKeyColor, bHasAlpha,
                           fAlpha);
}

int Rv2D::DrawSurfaceRect(Surface* pSrc, int sx, int sy, int w, int h, int x, int y, int bKeyed,
                          const Color* pKeyColor, int bHasAlpha, float fAlpha)
{
    const ClipCut cut = CutByClip(x, y, w, h, m_nClipLeft, m_nClipTop, m_nClipRight, m_nClipBottom);
    if (cut.nWidth < 0 || cut.nHeight < 0)
        return 1;
    // The left and top cuts move source and destination alike, so the remaining pixels stay where
    // they would have been. With the origin at 100, x = 10, sx = 0 and a cut of 20, source column
    // 20 lands on buffer column 130.
    const long long dx = TruncToInt(m_vOrigin.x) + cut.nCutLeft + x;
    const long long dy = TruncToInt(m_vOrigin.y) + cut.nCutTop + y;
    const long long lsx = sx + cut.nCutLeft;
    const long long lsy = sy + cut.nCutTop;
    // Keeps the four positions within int for the casts below. The sizes fit already: they are not
    // negative here and cuts only shrink them.
    const long long kLimit = 0x3FFFFFFF;
    if (dx > kLimit || dx < -kLimit || dy > kLimit || dy < -kLimit || lsx > kLimit || lsx < -kLimit || lsy > kLimit ||
        lsy < -kLimit)
        return 1; // nowhere near either surface
    GC* pGC = m_BackBuffer.GetGC();
    if (pGC == nullptr)
        return 1;
    return pGC->Blit(pSrc, static_cast<int>(lsx), static_cast<int>(lsy), static_cast<int>(cut.nWidth),
                     static_cast<int>(cut.nHeight), static_cast<int>(dx), static_cast<int>(dy), bKeyed, pKeyColor,
                     bHasAlpha, fAlpha);
}

int Rv2D::FillRect(int x, int y, int w, int h, const Color* pColor)
{
    const ClipCut cut = CutByClip(x, y, w, h, m_nClipLeft, m_nClipTop, m_nClipRight, m_nClipBottom);
    if (cut.nWidth < 0 || cut.nHeight < 0)
        return 1;
    // Here the rectangle turns into two corners, which is what the GC's FillRect is given. With no
    // clip, the origin at 0, x = -5 and w = 20, the corners are -5 and 15, and the fill runs from
    // 0 to 15. Limiting them to the buffer also makes the casts to int fit.
    const long long x1 = TruncToInt(m_vOrigin.x) + cut.nCutLeft + x;
    const long long y1 = TruncToInt(m_vOrigin.y) + cut.nCutTop + y;
    const long long x2 = x1 + cut.nWidth;
    const long long y2 = y1 + cut.nHeight;
    const int W = m_BackBuffer.GetWidth();
    const int H = m_BackBuffer.GetHeight();
    if (x1 >= W || y1 >= H || x2 < 0 || y2 < 0)
        return 1;
    GC* pGC = m_BackBuffer.GetGC();
    if (pGC == nullptr)
        return 1;
    return pGC->FillRect(static_cast<int>(x1 > 0 ? x1 : 0), static_cast<int>(y1 > 0 ? y1 : 0),
                         static_cast<int>(x2 < W ? x2 : W), static_cast<int>(y2 < H ? y2 : H), pColor);
}

// Neither the origin nor the clip plays a part here.
int Rv2D::Clear(const Color* pColor)
{
    GC* pGC = m_BackBuffer.GetGC();
    if (pGC != nullptr)
        pGC->Clear(pColor);
    return 1;
}

int Rv2D::SetBlendMode(int nMode)
{
    GC* pGC = m_BackBuffer.GetGC();
    if (pGC != nullptr)
        pGC->SetBlendMode(nMode);
    // The result judges nMode alone, whether or not there is a GC to receive it.
    return nMode == 0 || nMode == 1;
}

int Rv2D::Present()
{
    // A push without its pop would carry over into the next frame, so the frame is withheld until
    // the stacks are balanced.
    if (!IsStateStackEmpty())
    {
        Platform_MessageBox("Stack Is Not Empty Before Present", "Error", MESSAGEBOX_ICON_ERROR);
        return 0;
    }
    // The frame counts as shown even when the display refuses it.
    if (m_pPresent != nullptr && !m_BackBuffer.IsEmpty())
        m_pPresent(m_BackBuffer.GetPixels(), m_BackBuffer.GetWidth(), m_BackBuffer.GetHeight(),
                   m_BackBuffer.GetPitch());
    return 1;
}

Vector2 Rv2D::Translate(const Vector2& v, int bMoveClip)
{
    // Subtracting v from the edges keeps the clip at the same place in the buffer while the origin
    // moves: a left edge of 50 with v.x = 20 becomes 30, and 30 from the new origin is the old
    // spot. Without bMoveClip the clip travels with the origin. Unset edges must stay CLIP_NONE,
    // or the arithmetic would turn them into real ones.
    if (bMoveClip)
    {
        if (m_nClipLeft != CLIP_NONE)
            m_nClipLeft = TruncToInt(static_cast<float>(m_nClipLeft) - v.x);
        if (m_nClipRight != CLIP_NONE)
            m_nClipRight = TruncToInt(static_cast<float>(m_nClipRight) - v.x);
        if (m_nClipTop != CLIP_NONE)
            m_nClipTop = TruncToInt(static_cast<float>(m_nClipTop) - v.y);
        if (m_nClipBottom != CLIP_NONE)
            m_nClipBottom = TruncToInt(static_cast<float>(m_nClipBottom) - v.y);
    }
    m_vOrigin += v;
    return m_vOrigin;
}

Vector2 Rv2D::SetOrigin(const Vector2& v, int bMoveClip)
{
    const Vector2 d = v - m_vOrigin;
    if (bMoveClip)
        Translate(d, 1);
    // Needed even after Translate, since adding a float difference may not give exactly v; without
    // bMoveClip it is the only step that moves the origin.
    m_vOrigin = v;
    return m_vOrigin;
}

// Replaces the edges as given, whereas the IntersectClip methods can only narrow them. Crossed
// edges are accepted: left = 50 and right = 40 leave a negative width, so nothing is drawn.
void Rv2D::SetClip(int left, int top, int right, int bottom)
{
    m_nClipLeft = left;
    m_nClipTop = top;
    m_nClipRight = right;
    m_nClipBottom = bottom;
}

void Rv2D::ResetClip() { SetClip(CLIP_NONE, CLIP_NONE, CLIP_NONE, CLIP_NONE); }

void Rv2D::IntersectClipLeft(int v)
{
    // The larger left edge is the tighter one. An unset edge needs no test of its own as long as
    // CLIP_NONE lies below kBounded.
    if (v >= kBounded && v > m_nClipLeft)
        m_nClipLeft = v;
}

void Rv2D::IntersectClipTop(int v)
{
    if (v >= kBounded && v > m_nClipTop)
        m_nClipTop = v;
}

void Rv2D::IntersectClipRight(int v)
{
    // The smaller right edge is the tighter one, so an unset edge, being very low, would beat
    // every real one; hence the separate test. From unset, 300 is taken, then 200 replaces it, and
    // a later 250 changes nothing.
    if (v > CLIP_NONE && (m_nClipRight < kBounded || v < m_nClipRight))
        m_nClipRight = v;
}

void Rv2D::IntersectClipBottom(int v)
{
    if (v > CLIP_NONE && (m_nClipBottom < kBounded || v < m_nClipBottom))
        m_nClipBottom = v;
}

int Rv2D::PushOrigin()
{
    m_OriginStack.PushBack(m_vOrigin);
    return 1;
}

int Rv2D::PopOrigin()
{
    const int n = m_OriginStack.GetCount();
    if (n == 0)
        return 0;
    m_vOrigin = m_OriginStack[n - 1];
    m_OriginStack.RemoveAt(n - 1);
    return 1;
}

int Rv2D::PushClip()
{
    // The four stacks grow and shrink together; one saved clip is the same index in each.
    m_ClipLeftStack.PushBack(m_nClipLeft);
    m_ClipTopStack.PushBack(m_nClipTop);
    m_ClipRightStack.PushBack(m_nClipRight);
    m_ClipBottomStack.PushBack(m_nClipBottom);
    return 1;
}

int Rv2D::PopClip()
{
    const int n = m_ClipLeftStack.GetCount();
    // Checked before anything is restored, so a failed pop leaves the current clip untouched.
    if (n == 0 || m_ClipTopStack.GetCount() != n || m_ClipRightStack.GetCount() != n ||
        m_ClipBottomStack.GetCount() != n)
        return 0;
    m_nClipLeft = m_ClipLeftStack[n - 1];
    m_nClipTop = m_ClipTopStack[n - 1];
    m_nClipRight = m_ClipRightStack[n - 1];
    m_nClipBottom = m_ClipBottomStack[n - 1];
    m_ClipLeftStack.RemoveAt(n - 1);
    m_ClipTopStack.RemoveAt(n - 1);
    m_ClipRightStack.RemoveAt(n - 1);
    m_ClipBottomStack.RemoveAt(n - 1);
    return 1;
}

// Saves origin and clip only; the blend mode is not part of the state.
int Rv2D::PushState()
{
    PushOrigin();
    PushClip();
    return 1;
}

int Rv2D::PopState()
{
    // Takes the top of each stack, not a matched pair: after PushState and then PushOrigin, it
    // restores the origin of the later push. If the clip pop fails, the origin has already been
    // restored.
    if (!PopOrigin())
        return 0;
    return PopClip();
}

int Rv2D::IsStateStackEmpty() const
{
    // Looks at all five stacks, so a lone PushOrigin or PushClip also holds up Present.
    return m_OriginStack.GetCount() == 0 && m_ClipLeftStack.GetCount() == 0 && m_ClipTopStack.GetCount() == 0 &&
           m_ClipRightStack.GetCount() == 0 && m_ClipBottomStack.GetCount() == 0;
}
