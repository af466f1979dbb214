/*
 * Draws its text twice, first as an offset shadow and then in the font for the current state, and
 * can take its rectangle from a sprite layer.
 */
#include "gui/Label.h"

#include "engine/graphics/Rv2D.h"
#include "engine/graphics/SpriteLayer.h"

Label::Label() : m_nFontEnabled(GUI_FONT_BLACK), m_nFontDisabled(GUI_FONT_WHITE), m_nFontSpare(GUI_FONT_BROWN) {}

Label::~Label() {}

int Label::Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin)
{
    return Window::Process(fElapsedTime, input, bAcceptAction, vOrigin);
}

int Label::RenderContent(Rv2D* pDevice)
{
    if (!IsVisible())
        return 1;
    // The shadow is always font 0, whatever the label's fonts are.
    pDevice->PushOrigin();
    // Only the origin moves, by two pixels right and down; restoring it before the second call
    // puts the text itself back at the label's corner, on top of the shadow.
    pDevice->Translate(Vector2(2.0f, 2.0f), 0);
    DrawTextEx(pDevice, GUI_FONT_BLACK, nullptr, nullptr, nullptr);
    pDevice->PopOrigin();
    DrawTextEx(pDevice, IsEnabled() ? m_nFontEnabled : m_nFontDisabled, nullptr, nullptr, nullptr);
    return 1;
}

int Label::PlaceFromLayer(SpriteLayer* pLayer)
{
    if (pLayer == nullptr)
        return 0;
    Rect r;
    if (!pLayer->GetBounds(&r, 0.0f))
        r = Rect();
    // When the layer shows nothing at time 0, the label lands at (0, 0) with the size of an empty
    // rectangle.
    SetPosition(Vector2(static_cast<float>(r.left), static_cast<float>(r.top)));
    SetSize(Vector2(static_cast<float>(r.Width()), static_cast<float>(r.Height())));
    return 1;
}

void Label::SetFonts(int nEnabled, int nDisabled, int nSpare)
{
    m_nFontEnabled = nEnabled;
    m_nFontDisabled = nDisabled;
    m_nFontSpare = nSpare;
}
