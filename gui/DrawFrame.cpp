#include "gui/DrawFrame.h"

#include "engine/graphics/Rv2D.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAction.h"
#include "engine/graphics/SpriteLayer.h"
#include "engine/graphics/SpritePicture.h"
#include "engine/graphics/Surface.h"
#include "gui/GuiMath.h"

namespace
{
// Marks a side left open. 0 would not do, because it is a real clip position at the piece's
// origin.
const int kUnclipped = -65535;
// An edge without a sub-rectangle is drawn as one long tile.
const int kNoRectStep = 1000;

// Null at any missing link, a null skin included, so callers need a single test.
SpriteLayer* FirstLayer(Sprite* pSkin, int nAction)
{
    SpriteAction* pAction = pSkin != nullptr ? pSkin->GetAction(nAction) : nullptr;
    return pAction != nullptr ? pAction->GetLayer(0) : nullptr;
}

SpritePicture* FirstPicture(Sprite* pSkin, int nAction)
{
    SpriteLayer* pLayer = FirstLayer(pSkin, nAction);
    if (pLayer == nullptr || pLayer->GetPictureCount() <= 0)
        return nullptr;
    return pLayer->GetPicture(0);
}

const Vector2* FirstOffset(Sprite* pSkin, int nAction)
{
    SpriteLayer* pLayer = FirstLayer(pSkin, nAction);
    if (pLayer == nullptr || pLayer->GetOffsetKeyCount() <= 0)
        return nullptr;
    return pLayer->GetOffsetKey(0);
}

// The lower limit is one above the smallest int, so a result can always be negated.
int ClampToInt(long long v)
{
    if (v > 2147483647LL)
        return 2147483647;
    if (v < -2147483647LL)
        return -2147483647;
    return static_cast<int>(v);
}

// One row of the layout. Clip values are relative to the piece's own origin, after the
// translation: the right edge starts at (right, top), so it clips at left 0, top 0 and bottom H
// and stays open to the right.
struct Piece
{
    int nAction;
    int bAtRight;  // origin x: right instead of left
    int bAtBottom; // origin y: bottom instead of top
    int nClipLeft;
    int nClipTop;
    int nClipRight; // kUnclipped, 0, or -1 for W
    int nClipBottom; // kUnclipped, 0, or -1 for H
    int nTiling;    // 0 one tile, 1 along x, 2 along y, 3 both (centre)
};

// Placeholders for a width and height known only at draw time. They are compared with the table's
// value, not with the computed W or H, so a real width of -1 causes no mix-up.
const int kSpanW = -1;
const int kSpanH = -1;

// Corners clipped to the quadrant beyond their corner point, edges to the
// band along their side, the centre to the rectangle.
const Piece kPieces[FRAME_PIECE_COUNT] = {
    {FRAME_TOP_LEFT, 0, 0, kUnclipped, kUnclipped, 0, 0, 0},
    {FRAME_TOP_RIGHT, 1, 0, 0, kUnclipped, kUnclipped, 0, 0},
    {FRAME_BOTTOM_LEFT, 0, 1, kUnclipped, 0, 0, kUnclipped, 0},
    {FRAME_BOTTOM_RIGHT, 1, 1, 0, 0, kUnclipped, kUnclipped, 0},
    {FRAME_LEFT, 0, 0, kUnclipped, 0, 0, kSpanH, 2},
    {FRAME_TOP, 0, 0, 0, kUnclipped, kSpanW, 0, 1},
    {FRAME_RIGHT, 1, 0, 0, 0, kUnclipped, kSpanH, 2},
    {FRAME_BOTTOM, 0, 1, 0, 0, kSpanW, kUnclipped, 1},
    {FRAME_CENTER, 0, 0, 0, 0, kSpanW, kSpanH, 3},
};

// Tiles along one span from 0 while below it. A step of 0 or less (a tile
// one pixel long) would never advance: such a piece is drawn once.
void DrawRow(Rv2D* pDevice, SpriteAction* pAction, float fTime, int bAlongX, long long nSpan, long long nStep,
             long long nOther)
{
    if (nStep <= 0)
    {
        if (nSpan > 0)
            pAction->Draw(pDevice, bAlongX ? Vector2(0.0f, static_cast<float>(nOther))
                                           : Vector2(static_cast<float>(nOther), 0.0f),
                          fTime);
        return;
    }
    // A span of 40 with a step of 15 gives tiles at 0, 15 and 30. The last may run past the span
    // and relies on the caller's clip.
    for (long long p = 0; p < nSpan; p += nStep)
    {
        const Vector2 pos = bAlongX ? Vector2(static_cast<float>(p), static_cast<float>(nOther))
                                    : Vector2(static_cast<float>(nOther), static_cast<float>(p));
        pAction->Draw(pDevice, pos, fTime);
    }
}
} // namespace

void GetFrameInsets(Sprite* pSkin, int* pLeft, int* pTop, int* pRight, int* pBottom)
{
    *pLeft = 0;
    *pTop = 0;
    *pRight = 0;
    *pBottom = 0;
    const Vector2* pOffset0 = FirstOffset(pSkin, FRAME_TOP_LEFT);
    if (pOffset0 != nullptr)
    {
        *pLeft = TruncToInt(-pOffset0->x);
        *pTop = TruncToInt(-pOffset0->y);
    }
    // The bottom-right corner's whole image, not its sub-rectangle.
    const Vector2* pOffset3 = FirstOffset(pSkin, FRAME_BOTTOM_RIGHT);
    SpritePicture* pPicture3 = FirstPicture(pSkin, FRAME_BOTTOM_RIGHT);
    Surface* pImage3 = pPicture3 != nullptr ? pPicture3->GetSurface() : nullptr;
    // The inset is how far the image reaches past the corner: 10 wide at offset -2 covers 8 pixels
    // beyond the right side, so right moves by -10 + 2 = -8.
    if (pOffset3 != nullptr && pImage3 != nullptr && !pImage3->IsEmpty())
    {
        *pRight = TruncToInt(-static_cast<float>(pImage3->GetWidth()) - pOffset3->x);
        *pBottom = TruncToInt(-static_cast<float>(pImage3->GetHeight()) - pOffset3->y);
    }
}

int DrawFrame(Rv2D* pDevice, Sprite* pSkin, int left, int top, int right, int bottom, float fTime, int bInside)
{
    if (pDevice == nullptr || pSkin == nullptr)
        return 1;
    long long l = left;
    long long t = top;
    long long r = right;
    long long b = bottom;
    if (bInside)
    {
        int il = 0;
        int it = 0;
        int ir = 0;
        int ib = 0;
        GetFrameInsets(pSkin, &il, &it, &ir, &ib);
        // All four are added, the last two being negative as a rule: 0 to 100 with insets 8 and -8
        // becomes 8 to 92.
        l += il;
        t += it;
        r += ir;
        b += ib;
    }
    const int nLeft = ClampToInt(l);
    const int nTop = ClampToInt(t);
    const int nRight = ClampToInt(r);
    const int nBottom = ClampToInt(b);
    // May be zero or negative. Edges and centre then draw nothing, while the corners are still
    // drawn.
    const long long W = static_cast<long long>(nRight) - nLeft;
    const long long H = static_cast<long long>(nBottom) - nTop;

    pDevice->PushClip();
    pDevice->PushOrigin();
    for (int i = 0; i < FRAME_PIECE_COUNT; ++i)
    {
        const Piece& piece = kPieces[i];
        SpriteAction* pAction = pSkin->GetAction(piece.nAction);
        if (pAction == nullptr)
            continue;

        // One piece's shift and clip must not reach the next, or the top-left corner's clip would
        // shut out the others.
        pDevice->PushState();
        pDevice->Translate(Vector2(static_cast<float>(piece.bAtRight ? nRight : nLeft),
                                   static_cast<float>(piece.bAtBottom ? nBottom : nTop)),
                           1);
        if (piece.nClipLeft != kUnclipped)
            pDevice->IntersectClipLeft(piece.nClipLeft);
        if (piece.nClipTop != kUnclipped)
            pDevice->IntersectClipTop(piece.nClipTop);
        if (piece.nClipRight != kUnclipped)
            pDevice->IntersectClipRight(piece.nClipRight == kSpanW ? ClampToInt(W) : piece.nClipRight);
        if (piece.nClipBottom != kUnclipped)
            pDevice->IntersectClipBottom(piece.nClipBottom == kSpanH ? ClampToInt(H) : piece.nClipBottom);

        SpritePicture* pTile = FirstPicture(pSkin, piece.nAction);
        const Rect* pRect = pTile != nullptr ? pTile->GetRect() : nullptr;
        switch (piece.nTiling)
        {
        case 0:
            pAction->Draw(pDevice, Vector2(0.0f, 0.0f), fTime);
            break;
        case 1: // consecutive edge tiles overlap by one pixel
            // A sub-rectangle from 0 to 15 steps by 15. Without one the step is 1000, so an edge
            // no longer than that gets a single tile.
            DrawRow(pDevice, pAction, fTime, 1, W,
                    pRect != nullptr ? static_cast<long long>(pRect->right) - pRect->left : kNoRectStep, 0);
            break;
        case 2:
            DrawRow(pDevice, pAction, fTime, 0, H,
                    pRect != nullptr ? static_cast<long long>(pRect->bottom) - pRect->top : kNoRectStep, 0);
            break;
        default: // the centre only with a sub-rectangle; its tiles abut
            if (pRect != nullptr)
            {
                // Both end pixels count, hence the + 1: 0 to 15 steps by 16.
                const long long sx = static_cast<long long>(pRect->right) - pRect->left + 1;
                const long long sy = static_cast<long long>(pRect->bottom) - pRect->top + 1;
                // Leaves only the switch, so the PopState below still runs.
                if (sx <= 0 || sy <= 0)
                    break;
                for (long long x = 0; x < W; x += sx)
                    DrawRow(pDevice, pAction, fTime, 0, H, sy, x);
            }
            break;
        }
        pDevice->PopState();
    }
    pDevice->PopClip();
    pDevice->PopOrigin();
    return 1;
}
