#pragma once

#include "gui/ImageDialog.h"

// The image dialog under a class of its own (the play scene's quit dialog
// and pop-ups, the hall of fame's trophy views); it behaves exactly alike.
class ImageDialogEx : public ImageDialog
{
public:
    ImageDialogEx();
    ~ImageDialogEx() override;
};
