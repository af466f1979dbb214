#pragma once

#include "gui/SlideBar.h"

// The scroll bar's track: a slide bar drawn with an image (action 0 of its
// skin at its corner) and hit on that image as well as on its rectangle.
class ScrollTrack : public SlideBar
{
public:
    ScrollTrack();
    ~ScrollTrack() override;

    int IsInside(const Vector2& ptLocal) override;
    int DrawImage(Rv2D* pDevice, Sprite* pSkin, int left, int top, int right, int bottom, float fTime,
                  int bInside) override;
};
