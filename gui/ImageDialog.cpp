/*
 * Gives a dialog the shape and size of a sprite, leaving hit test and drawing to the SkinImage
 * helpers and layout to the ImageLayout helpers.
 */
#include "gui/ImageDialog.h"

#include "engine/graphics/Rv2D.h"
#include "engine/graphics/Sprite.h"
#include "gui/ImageLayout.h"
#include "gui/SkinImage.h"

ImageDialog::ImageDialog() {}

ImageDialog::~ImageDialog() {}

int ImageDialog::IsInside(const Vector2& ptLocal)
{
    // The image alone decides; only a dialog without one uses its rectangle.
    if (m_pSkin != nullptr && m_pSkin->GetActionCount() >= 1 && m_pSkin->GetAction(0) != nullptr)
        return SkinImageHit(m_pSkin, ptLocal, m_fAnimTime);
    return Window::IsInside(ptLocal);
}

int ImageDialog::PreRender(Rv2D* pDevice)
{
    // The origin moves to the dialog's corner, so drawing that follows uses local coordinates. The
    // pushed state needs a matching pop after the children are drawn.
    pDevice->PushState();
    pDevice->Translate(Vector2(static_cast<float>(m_nX), static_cast<float>(m_nY)), 1);
    return 1;
}

int ImageDialog::DrawImage(Rv2D* pDevice, Sprite* pImage, int left, int top, int, int, float fTime, int)
{
    if (!IsVisible())
        return 1;
    return DrawSkinImage(pDevice, pImage, left, top, fTime);
}

// The 1 measures the layers of action 0 together, so a picture built from several layers fits
// whole.
int ImageDialog::SizeToImage() { return SizeToFirstLayer(this, m_pSkin, 1); }

int ImageDialog::SetPositionFromLayer(SpriteLayer* pLayer) { return PlaceAtLayer(this, pLayer); }
