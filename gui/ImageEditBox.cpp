/*
 * Draws an edit box as one skin picture with shadowed text inside a separate text rectangle.
 * SetPlacement derives that rectangle from two layers, GetTextArea hands it to the base class, and
 * DrawAreaText aligns the strings in it, so layout and drawing share one area.
 */
#include "gui/ImageEditBox.h"

#include "engine/graphics/Rv2D.h"
#include "engine/graphics/SpriteCollection.h"
#include "engine/graphics/SpriteLayer.h"
#include "gui/GuiResources.h"
#include "gui/ImageLayout.h"
#include "gui/SkinImage.h"

namespace
{
Rect LayerBounds(SpriteLayer* pLayer)
{
    // A layer that shows nothing at time 0 yields (0, 0, 0, 0), whatever the failed call left in
    // r.
    Rect r;
    if (!pLayer->GetBounds(&r, 0.0f))
        r = Rect();
    return r;
}

int Abs(int v) { return v < 0 ? -v : v; }
} // namespace

ImageEditBox::ImageEditBox() : m_nFontShadow(GUI_FONT_BLACK), m_nFontNormal(GUI_FONT_WHITE), m_nFontDisabled(GUI_FONT_BROWN)
{
}

ImageEditBox::~ImageEditBox() {}

int ImageEditBox::IsInside(const Vector2& ptLocal)
{
    if (SkinImageHit(m_pNormalSkin, ptLocal, m_fAnimTime))
        return 1;
    return Window::IsInside(ptLocal);
}

int ImageEditBox::DrawImage(Rv2D* pDevice, Sprite* pImage, int left, int top, int, int, float fTime, int)
{
    if (!IsVisible())
        return 1;
    return DrawSkinImage(pDevice, pImage, left, top, fTime);
}

void ImageEditBox::GetTextArea(Rect& out) { out = m_rcTextArea; }

int ImageEditBox::SizeToImage() { return SizeToFirstLayer(this, m_pNormalSkin, 0); }

int ImageEditBox::SetPlacement(SpriteLayer* pBox, SpriteLayer* pTextArea)
{
    if (pBox == nullptr || pTextArea == nullptr)
        return 0;
    const Rect a = LayerBounds(pBox);
    SetPosition(Vector2(static_cast<float>(a.left), static_cast<float>(a.top)));
    const Rect b = LayerBounds(pTextArea);
    // Converts from the layers' coordinates to the box's own: a box at (100, 50) and a text layer
    // at (110, 56) give an area starting at (10, 6). The distances lose their sign. The box's size
    // is not touched here; SizeToImage sets it.
    m_rcTextArea.SetXYWH(Abs(b.left - a.left), Abs(b.top - a.top), b.Width(), b.Height());
    return 1;
}

void ImageEditBox::SetFonts(int nShadow, int nNormal, int nDisabled)
{
    m_nFontShadow = nShadow;
    m_nFontNormal = nNormal;
    m_nFontDisabled = nDisabled;
}

void ImageEditBox::DrawAreaText(Rv2D* pDevice, const String& s, int nFont, int nAlign, float dx, float dy)
{
    // The saved state confines the shift to this one string; otherwise the shadow's offset would
    // carry over to the text.
    pDevice->PushState();
    pDevice->Translate(Vector2(dx, dy), 0);
    DrawText(pDevice, s, nFont, &nAlign, &m_rcTextArea);
    pDevice->PopState();
}

int ImageEditBox::RenderContent(Rv2D* pDevice)
{
    if (!IsVisible())
        return 1;
    const int bEnabled = IsEnabled();
    // The skin set on the control wins; the shared default for the same state is looked up only
    // when that skin is null.
    Sprite* pImage = bEnabled ? m_pNormalSkin : m_pDisabledSkin;
    if (pImage == nullptr)
        pImage = GuiResources::GetSprites()->FindSprite(bEnabled ? "EDIT_001_N" : "EDIT_001_D");
    // Without any image nothing is drawn, not even the text.
    if (pImage == nullptr)
        return 1;
    DrawImage(pDevice, pImage, 0, 0, m_nWidth, m_nHeight, m_fAnimTime, 1);
    DrawTextArea(pDevice, bEnabled);
    return 1;
}

void ImageEditBox::DrawEditText(Rv2D* pDevice, const String& s, int nPart, int nAlign, const Rect&)
{
    const int bEnabled = IsEnabled();
    // A part that matches no branch keeps the shadow's font. Text and selection use opposite
    // fonts: with the default fonts, enabled text is white and its selection brown, and disabling
    // the box swaps the two.
    int nFont = m_nFontShadow;
    if (nPart == EDIT_TEXT)
        nFont = bEnabled ? m_nFontNormal : m_nFontDisabled;
    else if (nPart == EDIT_SELECTION)
        nFont = bEnabled ? m_nFontDisabled : m_nFontNormal;
    else if (nPart == EDIT_CARET_ON_SELECTION)
        nFont = m_nFontDisabled;
    // Every string over its shadow, one pixel down and right.
    DrawAreaText(pDevice, s, m_nFontShadow, nAlign, 1.0f, 1.0f);
    DrawAreaText(pDevice, s, nFont, nAlign, 0.0f, 0.0f);
}
