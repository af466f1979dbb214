#include "gui/ImageEditBox.h"

#include "engine/BitmapFont.h"
#include "engine/Rv2D.h"
#include "engine/SpriteCollection.h"
#include "engine/SpriteLayer.h"
#include "gui/GuiMath.h"
#include "gui/GuiResources.h"
#include "gui/ImageLayout.h"
#include "gui/SkinImage.h"

namespace
{
Rect LayerBounds(SpriteLayer* pLayer)
{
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
    Sprite* pImage = bEnabled ? m_pNormalSkin : m_pDisabledSkin;
    if (pImage == nullptr)
        pImage = GuiResources::GetSprites()->FindSprite(bEnabled ? "EDIT_001_N" : "EDIT_001_D");
    // Without any image nothing is drawn, not even the text.
    if (pImage == nullptr)
        return 1;
    DrawImage(pDevice, pImage, 0, 0, m_nWidth, m_nHeight, m_fAnimTime, 1);

    const Rect& area = m_rcTextArea;
    Vector2 offset;
    GetTextOffset(offset);
    pDevice->PushState();
    pDevice->IntersectClipLeft(area.left);
    pDevice->IntersectClipRight(area.right);
    pDevice->IntersectClipTop(area.top);
    pDevice->IntersectClipBottom(area.bottom);
    pDevice->Translate(offset, 1);

    DrawAreaText(pDevice, m_strText, m_nFontShadow, ALIGN_CENTER, 1.0f, 1.0f);
    DrawAreaText(pDevice, m_strText, bEnabled ? m_nFontNormal : m_nFontDisabled, ALIGN_CENTER, 0.0f, 0.0f);

    ClampCaret();
    const int s = m_nAnchor < m_nCaret ? m_nAnchor : m_nCaret;
    const int n = m_nAnchor < m_nCaret ? m_nCaret - m_nAnchor : m_nAnchor - m_nCaret;
    if (m_bFocus || n > 0)
    {
        // Measured in font 0, whatever fonts the box draws with.
        BitmapFont* pFont = GuiResources::GetFont(GUI_FONT_BLACK);
        const int aw = area.Width();
        const int ah = area.Height();
        const int tw = TextWidth(m_strText);
        if (n > 0)
        {
            const String sel = m_strText.Mid(s, n);
            const int pw = TextWidth(m_strText.Left(s));
            const int sw = pFont->GetTextWidth(sel);
            const int sh = pFont->GetTextHeight(sel);
            const Color block = bEnabled ? Color(0, 0, 0) : Color(64, 64, 64);
            pDevice->FillRect(area.left + (aw - tw) / 2 + pw - 1, area.top + (ah - sh) / 2, sw + 1, sh, &block);
            // The selected characters again over the block, from its start.
            pDevice->PushState();
            pDevice->Translate(Vector2(static_cast<float>((aw - tw) / 2 + pw), 0.0f), 1);
            const int nLeftMiddle = ALIGN_LEFT | ALIGN_TOP | ALIGN_BOTTOM;
            DrawAreaText(pDevice, sel, m_nFontShadow, nLeftMiddle, 1.0f, 1.0f);
            DrawAreaText(pDevice, sel, bEnabled ? m_nFontDisabled : m_nFontNormal, nLeftMiddle, 0.0f, 0.0f);
            pDevice->PopState();
        }
        if (m_bFocus)
        {
            // The bar's middle at the caret's place in the centred text.
            const int cw = TextWidth(m_strText.Left(m_nCaret));
            pDevice->PushState();
            pDevice->Translate(Vector2(static_cast<float>(cw - tw / 2), 0.0f), 1);
            if (TruncToInt(2.0f * m_fCaretTime) % 2 == 0)
            {
                DrawAreaText(pDevice, "|", m_nFontShadow, ALIGN_CENTER, 1.0f, 1.0f);
                DrawAreaText(pDevice, "|", n > 0 ? m_nFontDisabled : m_nFontShadow, ALIGN_CENTER, 0.0f, 0.0f);
            }
            pDevice->PopState();
        }
    }
    pDevice->PopState();
    return 1;
}
