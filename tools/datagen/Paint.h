#pragma once

#include <string>

#include "tools/datagen/Params.h"
#include "tools/datagen/Picture.h"

// Draws one picture from its recipe (panel, egg, cursor, backdrop, ...) and
// the recipe's settings; 0 with a message for an unknown recipe or bad size.
int PaintPicture(const std::string& strRecipe, const Params& params, Picture* pOut, std::string* pError);

// The folder of the free fonts the pictures and glyph sheets are drawn with.
std::string FontPath(const std::string& strFile);
