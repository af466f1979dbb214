#pragma once

#include "gui/Dialog.h"

class SpriteLayer;

// A dialog whose skin is one image of the scene: action 0 drawn at its
// corner, then its children. With an image, only the image's opaque pixels
// are the dialog's area (for dragging and for swallowing clicks). It keeps
// its parent's clip rather than resetting it.
class ImageDialog : public Dialog
{
public:
    ImageDialog();
    ~ImageDialog() override;

    int IsInside(const Vector2& ptLocal) override;
    int PreRender(Rv2D* pDevice) override;
    // Action 0 of pImage at (left, top); the rest of the rectangle is ignored.
    int DrawImage(Rv2D* pDevice, Sprite* pImage, int left, int top, int right, int bottom, float fTime,
                  int bInside) override;

    // The union of the layers of the image's action 0 at time 0.
    virtual int SizeToImage();
    // The top-left corner of the layer at time 0; 0 for null.
    virtual int SetPositionFromLayer(SpriteLayer* pLayer);
};
