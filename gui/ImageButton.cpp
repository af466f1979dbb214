#include "gui/ImageButton.h"

#include "engine/graphics/Rv2D.h"
#include "gui/ImageLayout.h"
#include "gui/SkinImage.h"

namespace
{
// The label drawn with font nFont, moved by (dx, dy).
void DrawLabelAt(Window* pWindow, Rv2D* pDevice, int nFont, float dx, float dy)
{
    pDevice->PushOrigin();
    pDevice->Translate(Vector2(dx, dy), 0);
    pWindow->DrawTextEx(pDevice, nFont, nullptr, nullptr, nullptr);
    pDevice->PopOrigin();
}
} // namespace

ImageButton::ImageButton() {}

ImageButton::~ImageButton() {}

int ImageButton::IsInside(const Vector2& ptLocal)
{
    if (SkinImageHit(m_pNormalSkin, ptLocal, m_fAnimTime))
        return 1;
    return Window::IsInside(ptLocal);
}

int ImageButton::PreRender(Rv2D* pDevice)
{
    Button::PreRender(pDevice);
    // Image buttons may reach beyond their own and their parent's rectangle.
    pDevice->ResetClip();
    return 1;
}

int ImageButton::PostRender(Rv2D* pDevice) { return Button::PostRender(pDevice); }

int ImageButton::DrawImage(Rv2D* pDevice, Sprite* pImage, int left, int top, int, int, float fTime, int)
{
    if (!IsVisible())
        return 1;
    return DrawSkinImage(pDevice, pImage, left, top, fTime);
}

int ImageButton::RenderContent(Rv2D* pDevice)
{
    if (!IsVisible())
        return 1;
    if (m_bPressedInside)
    {
        // No fall-back to the normal image while pressed.
        if (m_bKeepFrame)
        {
            // The image stays in place; only the label moves by the press offset.
            pDevice->PushState();
            pDevice->Translate(-m_vPressOffset, 0);
            DrawImage(pDevice, m_pPressedSkin, 0, 0, m_nWidth, m_nHeight, m_fAnimTime, 1);
            pDevice->PopState();
        }
        else
        {
            DrawImage(pDevice, m_pPressedSkin, 0, 0, m_nWidth, m_nHeight, m_fAnimTime, 1);
        }
    }
    else if (IsMouseOver() && IsEnabled())
    {
        DrawImage(pDevice, m_pHoverSkin, 0, 0, m_nWidth, m_nHeight, m_fAnimTime, 1);
    }
    else
    {
        // A disabled button shows its normal image.
        DrawImage(pDevice, m_pNormalSkin, 0, 0, m_nWidth, m_nHeight, m_fAnimTime, 1);
    }

    if (m_strText.IsEmpty())
        return 1;
    // A shadow in font 0, then the label.
    DrawLabelAt(this, pDevice, GUI_FONT_BLACK, 2.0f, 2.0f);
    if (IsEnabled() && !IsMouseOver())
    {
        DrawLabelAt(this, pDevice, GUI_FONT_BLUE, 0.0f, 0.0f);
    }
    else if (!IsEnabled() && m_pNormalSkin != nullptr)
    {
        DrawLabelAt(this, pDevice, GUI_FONT_BROWN, 0.0f, 0.0f);
    }
    else
    {
        // Under the pointer, and a disabled button without a normal image.
        DrawLabelAt(this, pDevice, GUI_FONT_BLACK, -1.0f, -1.0f);
        DrawLabelAt(this, pDevice, GUI_FONT_WHITE, 0.0f, 0.0f);
    }
    return 1;
}

int ImageButton::SizeToImage() { return SizeToFirstLayer(this, m_pNormalSkin, 0); }

int ImageButton::SetPositionFromLayer(SpriteLayer* pLayer) { return PlaceAtLayer(this, pLayer); }
