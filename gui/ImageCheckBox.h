#pragma once

#include "gui/CheckBox.h"

class SpriteLayer;

// A check box drawn with the scene's own images: the unchecked or checked
// image (action 0 at the corner), and an overlay while pressed. The
// unchecked image sizes it and, with its rectangle, decides its hit test.
class ImageCheckBox : public CheckBox
{
public:
    ImageCheckBox();
    ~ImageCheckBox() override;

    int IsInside(const Vector2& ptLocal) override;
    int RenderContent(Rv2D* pDevice) override;
    // Action 0 of pImage at (left, top); the rest of the rectangle is ignored.
    int DrawImage(Rv2D* pDevice, Sprite* pImage, int left, int top, int right, int bottom, float fTime,
                  int bInside) override;

    // The bounds of action 0 of the unchecked image at time 0.
    virtual int SizeToImage();
    // The top-left corner of the layer at time 0; 0 for null.
    virtual int SetPositionFromLayer(SpriteLayer* pLayer);
    virtual int SetUncheckedImage(Sprite* p);
    virtual int SetOverlayImage(Sprite* p);
    virtual int SetCheckedImage(Sprite* p);
    virtual Sprite* GetUncheckedImage();
    virtual Sprite* GetOverlayImage();
    virtual Sprite* GetCheckedImage();

    // Not owned: the scene's sprites, which outlive the control.
    Sprite* m_pUncheckedImage;
    Sprite* m_pOverlayImage;
    Sprite* m_pCheckedImage;
};
