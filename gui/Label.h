#pragma once

#include "gui/Window.h"

class SpriteLayer;

// A line of static text with a shadow, in one font while enabled and another
// while disabled. It reports the pointer events like any window and takes
// no action.
class Label : public Window
{
public:
    Label();
    ~Label() override;

    int Process(float fElapsedTime, InputState* input, int* bAcceptAction, Vector2 vOrigin) override;
    int RenderContent(Rv2D* pDevice) override;

    // Position and size from the layer's picture at time 0; 0 for null.
    virtual int PlaceFromLayer(SpriteLayer* pLayer);

    void SetFonts(int nEnabled, int nDisabled, int nSpare);

    int m_nFontEnabled;
    int m_nFontDisabled;
    // Kept but not drawn with.
    int m_nFontSpare;
};
