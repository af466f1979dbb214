#pragma once

#include "gui/Button.h"

class SpriteLayer;

// A push button drawn with the scene's own images: the normal, hover and
// pressed skins are sprites whose action 0 is drawn at the button's corner,
// unclipped. It is hit on its rectangle and on every opaque pixel of its
// normal image. A null image is not drawn; there is no default.
class ImageButton : public Button
{
public:
    ImageButton();
    ~ImageButton() override;

    int IsInside(const Vector2& ptLocal) override;
    int PreRender(Rv2D* pDevice) override;
    int PostRender(Rv2D* pDevice) override;
    int RenderContent(Rv2D* pDevice) override;
    // Action 0 of pImage at (left, top); the rest of the rectangle is ignored.
    int DrawImage(Rv2D* pDevice, Sprite* pImage, int left, int top, int right, int bottom, float fTime,
                  int bInside) override;

    // The size of layer 0 of the normal image at time 0.
    virtual int SizeToImage();
    // The top-left corner of the layer at time 0; 0 for null.
    virtual int SetPositionFromLayer(SpriteLayer* pLayer);
};
