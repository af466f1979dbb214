/*
 * Draws a check box from up to three sprites, choosing the label's font by the same state as the
 * image. The setters only store a pointer, so a new unchecked image changes the control's size
 * only when SizeToImage is called afterwards.
 */
#include "gui/ImageCheckBox.h"

#include "gui/ImageLayout.h"
#include "gui/SkinImage.h"

ImageCheckBox::ImageCheckBox() : m_pUncheckedImage(nullptr), m_pOverlayImage(nullptr), m_pCheckedImage(nullptr) {}

ImageCheckBox::~ImageCheckBox() {}

int ImageCheckBox::IsInside(const Vector2& ptLocal)
{
    // The unchecked image is tested even while the box is checked, so the state does not change
    // which image is hit.
    if (SkinImageHit(m_pUncheckedImage, ptLocal, m_fAnimTime))
        return 1;
    return Window::IsInside(ptLocal);
}

int ImageCheckBox::DrawImage(Rv2D* pDevice, Sprite* pImage, int left, int top, int, int, float fTime, int)
{
    if (!IsVisible())
        return 1;
    return DrawSkinImage(pDevice, pImage, left, top, fTime);
}

int ImageCheckBox::RenderContent(Rv2D* pDevice)
{
    if (!IsVisible())
        return 1;
    if (m_bChecked)
    {
        DrawImage(pDevice, m_pCheckedImage, 0, 0, m_nWidth, m_nHeight, m_fAnimTime, 1);
        DrawTextEx(pDevice, GUI_FONT_WHITE, nullptr, nullptr, nullptr);
    }
    else
    {
        DrawImage(pDevice, m_pUncheckedImage, 0, 0, m_nWidth, m_nHeight, m_fAnimTime, 1);
        DrawTextEx(pDevice, GUI_FONT_BLACK, nullptr, nullptr, nullptr);
    }
    // The overlay goes over the state's image and label, so the label is drawn once more on top of
    // it.
    if (m_bPressedInside)
    {
        DrawImage(pDevice, m_pOverlayImage, 0, 0, m_nWidth, m_nHeight, m_fAnimTime, 1);
        DrawTextEx(pDevice, GUI_FONT_BLUE, nullptr, nullptr, nullptr);
    }
    return 1;
}

// Measures every layer of action 0, not just layer 0.
int ImageCheckBox::SizeToImage() { return SizeToAction(this, m_pUncheckedImage); }

int ImageCheckBox::SetPositionFromLayer(SpriteLayer* pLayer) { return PlaceAtLayer(this, pLayer); }

int ImageCheckBox::SetUncheckedImage(Sprite* p)
{
    m_pUncheckedImage = p;
    return 1;
}

int ImageCheckBox::SetOverlayImage(Sprite* p)
{
    m_pOverlayImage = p;
    return 1;
}

int ImageCheckBox::SetCheckedImage(Sprite* p)
{
    m_pCheckedImage = p;
    return 1;
}

Sprite* ImageCheckBox::GetUncheckedImage() { return m_pUncheckedImage; }

Sprite* ImageCheckBox::GetOverlayImage() { return m_pOverlayImage; }

Sprite* ImageCheckBox::GetCheckedImage() { return m_pCheckedImage; }
