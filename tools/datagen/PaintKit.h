#pragma once

#include <cairo.h>

#include <string>

#include "tools/datagen/Params.h"

// The drawing helpers of the pictures (Paint.cpp), shared with the recipes of
// the game's screens (PaintScreens.cpp), so that every screen keeps one look.
namespace paintkit
{
cairo_font_face_t* FontFace(const std::string& strFile);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A glossy rounded panel: radius, borderwidth, top, bottom, border, gloss, sunken.
void DrawPanel(cairo_t* cr, double x, double y, double w, double h, const Params& p);
void EggPath(cairo_t* cr, double cx, double cy, double rx, double ry);
void Star(cairo_t* cr, double cx, double cy, double r0, double r1, int n, double rot);
// A glossy egg of colour red, yellow, green, blue, white or other in a box of w × h.
void DrawEgg(cairo_t* cr, double x, double y, double w, double h, const std::string& strColour, double fRotation);
// Outlined text with a vertical gradient; the params under strPrefix give face,
// outline, outlinecolor, top and bottom; y is the baseline.
void DrawText(cairo_t* cr, const std::string& strText, double x, double y, double size, const Params& p,
              const std::string& strPrefix, int bCentre);
// The sky, rays, hills and eggs of the full-screen backdrops.
void DrawBackdrop(cairo_t* cr, int w, int h, const Params& p);
} // namespace paintkit

// The recipes of the menu and play screens; 0 for a recipe they don't know.
int PaintScreenRecipe(const std::string& strRecipe, const Params& p, cairo_t* cr, int w, int h);
