#pragma once

#include "gui/ImageButton.h"

// The image button under a class of its own; it behaves exactly alike.
class ImageButtonEx : public ImageButton
{
public:
    ImageButtonEx();
    ~ImageButtonEx() override;
};
