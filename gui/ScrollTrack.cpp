/*
 * Passes the track's drawing and picture hit test to the shared skin image functions, and falls
 * back on the window's rectangle when the picture is missed.
 */
#include "gui/ScrollTrack.h"

#include "gui/SkinImage.h"

ScrollTrack::ScrollTrack() {}

ScrollTrack::~ScrollTrack() {}

int ScrollTrack::IsInside(const Vector2& ptLocal)
{
    if (SkinImageHit(m_pNormalSkin, ptLocal, m_fAnimTime))
        return 1;
    return Window::IsInside(ptLocal);
}

int ScrollTrack::DrawImage(Rv2D* pDevice, Sprite* pSkin, int left, int top, int, int, float fTime, int)
{
    if (!IsVisible())
        return 1;
    return DrawSkinImage(pDevice, pSkin, left, top, fTime);
}
