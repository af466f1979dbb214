/*
 * Adds only an empty constructor and destructor to ImageButton.
 */
#include "gui/ImageButtonEx.h"

ImageButtonEx::ImageButtonEx() {}

ImageButtonEx::~ImageButtonEx() {}
