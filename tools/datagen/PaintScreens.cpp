// Recipes of the main menu and the play screen: buttons with baked labels,
// cards and pop-ups, the eggs' animation frames, the angels, the play field
// with its panel, house and gauge, and the text banners.

#include <cmath>
#include <vector>

#include "tools/datagen/PaintKit.h"

namespace
{
const double PI = 3.14159265358979323846;

struct Col
{
    // Red, green and blue as fractions from 0 to 1, the range cairo's colour calls take.
    double r, g, b;
};

Col C(uint32_t v)
{
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

// Makes a plain colour the current source. It leaves the current path alone, so callers may build
// the shape first and pick the colour just before they fill or stroke.
void Source(cairo_t* cr, uint32_t v, double a = 1.0)
{
    const Col c = C(v);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

// Makes a vertical blend the current source, with one opacity for both ends. y0 and y1 are read in
// the transform in force at the call, so inside a translate or rotate the shading moves with the
// shape. Above y0 and below y1 the end colours simply go on.
void Gradient(cairo_t* cr, double y0, double y1, uint32_t top, uint32_t bottom, double a = 1.0)
{
    const Col t = C(top), b = C(bottom);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, t.r, t.g, t.b, a);
    cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, a);
    cairo_set_source(cr, p);
    // cairo_set_source took its own reference, so giving up ours here keeps the gradient alive in
    // the context and leaks nothing.
    cairo_pattern_destroy(p);
}

// Names the egg colour of an index. The double modulo also wraps negative numbers, since C++ keeps
// the sign of a remainder: -1 gives (-1 + 4) % 4 = 3, blue, and 5 gives 1, yellow. The order red,
// yellow, green, blue must stay the same here, in EggBase and in ColourIndex.
std::string EggColour(int n)
{
    static const char* s_aNames[] = {"red", "yellow", "green", "blue"};
    return s_aNames[((n % 4) + 4) % 4];
}

// The flat colour that goes with an egg index, for glows, lamps and rings. It wraps like
// EggColour, so any int is a valid index.
uint32_t EggBase(int n)
{
    static const uint32_t s_aBase[] = {0xE8302A, 0xF5C211, 0x3DB53A, 0x2F6FE0};
    return s_aBase[((n % 4) + 4) % 4];
}

// Turns a colour name into the index EggBase expects. Names it doesn't list, "white" among them,
// fall through to 0 and so count as red.
int ColourIndex(const std::string& s)
{
    if (s == "yellow")
        return 1;
    if (s == "green")
        return 2;
    if (s == "blue")
        return 3;
    return 0;
}

// Centred outlined text; lines split at '|'.
void Lines(cairo_t* cr, const std::string& strText, double cx, double y, double size, double gap, const Params& p,
           const std::string& strPrefix)
{
    // y is the baseline of the first line and the later lines go down from it by gap. The block as
    // a whole isn't centred vertically, so callers with several lines have to choose y with that
    // in mind.
    std::string strLine;
    double ly = y;
    // The loop runs one step past the last character, so that the end of the text closes the final
    // line just as a '|' would. Without that step a text with no '|' would draw nothing.
    for (size_t i = 0; i <= strText.size(); ++i)
    {
        if (i == strText.size() || strText[i] == '|')
        {
            // An empty line draws nothing but still moves the baseline, so "A||B" puts B two gaps
            // below A.
            if (!strLine.empty())
                paintkit::DrawText(cr, strLine, cx, ly, size, p, strPrefix, 1);
            strLine.clear();
            ly += gap;
        }
        else
            strLine += strText[i];
    }
}

// A small gold coin with a number: the score signs of the special eggs.
void Coin(cairo_t* cr, double cx, double cy, double r, const std::string& strText)
{
    cairo_new_path(cr);
    cairo_arc(cr, cx + 1, cy + 1.5, r, 0, 2 * PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    // The inner circle of the gradient sits up and to the left of the centre, which puts the
    // highlight there and makes the disc look domed.
    cairo_pattern_t* pat = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r * 1.2);
    cairo_pattern_add_color_stop_rgb(pat, 0, 1, 0.97, 0.7);
    cairo_pattern_add_color_stop_rgb(pat, 0.5, 1, 0.78, 0.15);
    cairo_pattern_add_color_stop_rgb(pat, 1, 0.7, 0.42, 0.02);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_set_source(cr, pat);
    // The path is kept so that the same circle can be stroked as the rim; the stroke then clears
    // it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pat);
    cairo_set_line_width(cr, std::max(1.0, r * 0.12));
    Source(cr, 0x7A4A06);
    cairo_stroke(cr);
    Params t;
    t.Set("top", "FFFFFF");
    t.Set("bottom", "FFF0B0");
    t.Set("outlinecolor", "7A3A00");
    // The outline grows with the coin, so a small coin's sign isn't swallowed by its border.
    t.Set("outline", std::to_string(r * 0.16));
    // Longer signs get smaller letters to stay on the coin: with r = 20, "+1" is drawn at size 23
    // and "+10" at size 19. The baseline then goes 0.36 of the size below the centre, which
    // roughly centres capitals and digits; Banner and Button use the same factor.
    const double size = strText.size() > 2 ? r * 0.95 : r * 1.15;
    paintkit::DrawText(cr, strText, cx, cy + size * 0.36, size, t, "", 1);
}

// The golden crown of an upgraded colour.
void Crown(cairo_t* cr, double cx, double top, double w)
{
    // The height follows from the width. The outline climbs from the base to a side tip a quarter
    // of the way down, dips to 60%, peaks in the middle at top, and mirrors that on the other
    // side.
    const double h = w * 0.55;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2, top + h);
    cairo_line_to(cr, cx - w / 2, top + h * 0.25);
    cairo_line_to(cr, cx - w / 4, top + h * 0.6);
    cairo_line_to(cr, cx, top);
    cairo_line_to(cr, cx + w / 4, top + h * 0.6);
    cairo_line_to(cr, cx + w / 2, top + h * 0.25);
    cairo_line_to(cr, cx + w / 2, top + h);
    cairo_close_path(cr);
    Gradient(cr, top, top + h, 0xFFF4A0, 0xD08A00);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    Source(cr, 0x6A3A00);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // A small red jewel in the middle of the band, drawn last so that it lies over the gold.
    cairo_arc(cr, cx, top + h * 0.7, w * 0.08, 0, 2 * PI);
    Source(cr, 0xE02040);
    cairo_fill(cr);
}

// Star lays down the path and this function fills it. The inner radius is 28% of the outer one,
// which gives four thin points.
void Sparkle(cairo_t* cr, double cx, double cy, double r, uint32_t colour, double a)
{
    paintkit::Star(cr, cx, cy, r, r * 0.28, 4, 0);
    Source(cr, colour, a);
    cairo_fill(cr);
}

// An egg of the board: tilt, squash, a gloss streak and the crown of an upgrade.
void Gem(cairo_t* cr, int w, int h, const Params& p)
{
    const std::string strColour = p.GetString("color", "red");
    const double squash = p.GetFloat("squash", 1.0);
    // Flattening the egg widens it by the square root, so it seems to keep its bulk: squash 0.9
    // gives a height of 0.83 h and a width of 0.97 w. The value must be above 0, and from about
    // 0.85 (0.92 squared) upwards the width stays within the picture.
    const double eh = h * 0.92 * squash, ew = w * 0.92 / std::sqrt(squash);
    // The egg is centred across, but its foot stays 2% above the bottom edge. A squashed egg
    // therefore sinks onto its base instead of shrinking towards its middle.
    const double ex = (w - ew) / 2, ey = h - eh - h * 0.02;
    // With glow set the picture is the halo alone: the branch returns before the egg, shine and
    // crown are drawn, so it makes a separate layer.
    if (p.GetInt("glow", 0))
    {
        const Col c = C(EggBase(ColourIndex(strColour)));
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2.0, h / 2.0, w * 0.2, w / 2.0, h / 2.0, w * 0.5);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.85, 0.95);
        // The middle stop lies halfway between white and the egg's colour, so the halo turns from
        // nearly white to coloured before it fades. The last stop has no opacity, which leaves the
        // corners clear although cairo_paint covers the whole picture.
        cairo_pattern_add_color_stop_rgba(g, 0.6, (1 + c.r) / 2, (1 + c.g) / 2, (1 + c.b) / 2, 0.7);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        return;
    }
    paintkit::DrawEgg(cr, ex, ey, ew, eh, strColour, p.GetFloat("rotate", 0));
    // A negative value, the default, means no streak. Values from 0 to 1 move the streak from left
    // to right across the egg.
    const double shine = p.GetFloat("shine", -1);
    if (shine >= 0)
    {
        cairo_save(cr);
        // The streak is clipped to a slightly smaller egg shape, so it stays inside the rim. The
        // clip can be lifted again just by the cairo_restore below, so the save and restore must
        // stay around it.
        paintkit::EggPath(cr, ex + ew / 2, ey + eh * 0.56, ew * 0.40, eh * 0.40);
        cairo_clip(cr);
        // The range overshoots both sides so that the streak enters and leaves unseen. At shine 0
        // its right edge is at -0.2 + 0.16 = -0.04 of the egg's width, left of the clip that
        // starts at 0.1; at shine 1 its left edge is at 1.2 - 0.3 = 0.9, where the clip ends.
        const double sx = ex + ew * (shine * 1.4 - 0.2);
        cairo_new_path(cr);
        cairo_move_to(cr, sx, ey);
        cairo_line_to(cr, sx + ew * 0.16, ey);
        cairo_line_to(cr, sx - ew * 0.14, ey + eh);
        cairo_line_to(cr, sx - ew * 0.30, ey + eh);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    if (p.GetInt("upgraded", 0))
    {
        cairo_save(cr);
        // Moves the origin to a point 56% down the egg, turns by the egg's own angle and moves
        // back, so the crown tilts along with the egg. The sparkle after the restore keeps its
        // place whatever the angle.
        cairo_translate(cr, w / 2.0, ey + eh * 0.56);
        cairo_rotate(cr, p.GetFloat("rotate", 0));
        cairo_translate(cr, -w / 2.0, -(ey + eh * 0.56));
        Crown(cr, w / 2.0, ey - eh * 0.06, ew * 0.42);
        cairo_restore(cr);
        Sparkle(cr, w * 0.84, h * 0.3, w * 0.09, 0xFFF8C0, 0.95);
    }
}

// A ring of sparks bursting out; progress 0..1.
void Burst(cairo_t* cr, int w, int h, const Params& p)
{
    const double f = p.GetFloat("progress", 0.5);
    const double cx = w / 2.0, cy = h / 2.0, R = std::min(w, h) / 2.0;
    const uint32_t colour = p.GetColor("color", 0xFFE060);
    const int n = p.GetInt("sparks", 8);
    // The sparks fade from full opacity to 0.3, so they are still visible in the last frame, while
    // the glow in the middle fades out completely.
    const double a = 1.0 - f * 0.7;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, R * (0.3 + 0.5 * f));
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0.9 * (1 - f));
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.4, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < n; ++i)
    {
        // Spreads the sparks evenly and turns the whole ring by up to 0.6 radians as it grows.
        // With no sparks the loop body isn't entered, so the division by n isn't reached.
        const double ang = i * 2 * PI / n + f * 0.6;
        // Distance and spark size are matched so that the burst fits its picture: at progress 1 a
        // spark sits at 0.87 R with a reach of 0.12 R, which ends at 0.99 R. Raising either factor
        // would cut the points off at the edges.
        const double d = R * (0.25 + 0.62 * f);
        Sparkle(cr, cx + d * std::cos(ang), cy + d * std::sin(ang), R * (0.22 - 0.1 * f), colour, a);
    }
    if (p.GetInt("ring", 0))
    {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, R * (0.3 + 0.65 * f), 0, 2 * PI);
        // The ring thins as it widens, from 0.096 R at the start to 0.016 R at the end.
        cairo_set_line_width(cr, R * 0.08 * (1.2 - f));
        Source(cr, colour, a);
        cairo_stroke(cr);
    }
}

// An angel egg: a white egg with wings and a halo, facing left or right.
void Angel(cairo_t* cr, int w, int h, const Params& p)
{
    // Everything below is drawn facing left. Facing right mirrors the same drawing, so a change to
    // the eyes, tilt or wings has to be made just once.
    const int bRight = p.GetString("facing", "left") == "right";
    const double flap = p.GetFloat("wing", 0);
    const uint32_t halo = p.GetColor("halo", 0xFFD84A);
    cairo_save(cr);
    if (bRight)
    {
        // Moving to the right edge and then flipping x maps x to w - x, which keeps the mirrored
        // angel inside the picture. The order matters: flipping before the move would push it out
        // to the left.
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    // wings behind the egg
    for (int side = 0; side < 2; ++side)
    {
        const double sx = side ? w * 0.78 : w * 0.22, dir = side ? 1 : -1;
        cairo_save(cr);
        cairo_translate(cr, sx, h * 0.55);
        // Both wings turn by the same angle in opposite senses. At wing 0 the outer tips are
        // raised by 0.5 radians, at 0.625 they lie level, and at 1 they hang by 0.3.
        cairo_rotate(cr, dir * (-0.5 + flap * 0.8));
        cairo_scale(cr, w * 0.26, h * 0.15);
        cairo_new_path(cr);
        // A unit circle that the scale turns into an oval. It is shifted outwards by 0.8, so just
        // a fifth of its radius reaches inwards, where the egg drawn later covers it.
        cairo_arc(cr, dir * 0.8, 0, 1, 0, 2 * PI);
        // The path keeps its shape when the transform is dropped. Restoring before the stroke
        // gives the outline an even width, and the gradient stays upright however the wing is
        // turned.
        cairo_restore(cr);
        Gradient(cr, h * 0.3, h * 0.8, 0xFFFFFF, 0xC8D8F0);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.2);
        Source(cr, 0x6A7A9A);
        cairo_stroke(cr);
    }
    paintkit::DrawEgg(cr, w * 0.22, h * 0.24, w * 0.56, h * 0.66, "white", 0.12);
    // eyes look ahead
    for (int i = 0; i < 2; ++i)
    {
        cairo_new_path(cr);
        // The eyes land at 0.36 w and 0.50 w, left of the middle of an egg centred at 0.50 w; that
        // shift is what makes the angel look ahead.
        cairo_arc(cr, w * (0.40 + 0.14 * i) - w * 0.04, h * 0.58, w * 0.035, 0, 2 * PI);
        Source(cr, 0x2A2A40);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, h * 0.14);
    cairo_scale(cr, w * 0.22, h * 0.06);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    // The scale is already undone here, so the halo's band is equally thick all round and not
    // squeezed flat with the oval.
    cairo_set_line_width(cr, h * 0.045);
    Source(cr, halo);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// One pane of the angels' windows: sleeping angel or an empty perch, with a
// plate across the middle for the window's word.
void BotWindow(cairo_t* cr, int w, int h, const Params& p)
{
    // The pane's look is fixed here; of the caller's settings just angel and halo are read.
    Params frame;
    frame.Set("radius", "10");
    frame.Set("borderwidth", "2");
    frame.Set("top", "AEE0FF");
    frame.Set("bottom", "5A9AD8");
    frame.Set("border", "6A3A10");
    frame.Set("gloss", "0.35");
    paintkit::DrawPanel(cr, 0, 0, w, h, frame);
    if (p.GetInt("angel", 0))
    {
        cairo_save(cr);
        // Angel draws across its whole box and its wings may swing beyond it, so the pane is
        // clipped while it is drawn.
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_clip(cr);
        Params a;
        a.Set("wing", "0.1");
        a.Set("halo", p.GetString("halo", "FFD84A"));
        // At 0.7 scale the angel spans 0.15 w to 0.85 w and starts at 0.55 h. With its own height
        // of 0.62 h it ends at about 0.55 + 0.7 * 0.62 = 0.98 h, just above the lower edge.
        cairo_translate(cr, w * 0.15, h * 0.55);
        cairo_scale(cr, 0.7, 0.7);
        Angel(cr, w, static_cast<int>(h * 0.62), a);
        cairo_restore(cr);
        Params z;
        z.Set("top", "FFFFFF");
        z.Set("bottom", "D0E0FF");
        z.Set("outlinecolor", "203060");
        z.Set("outline", "1.5");
        paintkit::DrawText(cr, "z", w * 0.80, h * 0.26, 10, z, "", 1);
    }
    else
    {
        cairo_new_path(cr);
        cairo_rectangle(cr, w * 0.18, h * 0.82, w * 0.64, h * 0.06);
        Source(cr, 0x7A4A18);
        cairo_fill(cr);
    }
    // the plate for the word
    paintkit::RoundedRect(cr, 3, h * 0.36, w - 6, h * 0.28, 4);
    // The plate is drawn after the angel or perch and covers 36% to 64% of the height, so it
    // overlaps the top of the angel. At 92% opacity a trace of what lies beneath shows through.
    Gradient(cr, h * 0.36, h * 0.64, 0xFFF8E4, 0xF0D8A8, 0.92);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    Source(cr, 0x8C5A20);
    cairo_stroke(cr);
}

// The angels' window sill: a wooden panel across the bottom of the play panel.
// The play field's tray behind the board.
void Field(cairo_t* cr, int w, int h, const Params&)
{
    paintkit::RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, 16);
    Gradient(cr, 0, h, 0x8A5A26, 0x5A3510);
    cairo_fill(cr);
    // The grass starts 7 in and the wood 1.5 in, which leaves a wooden rim 5.5 wide.
    paintkit::RoundedRect(cr, 7, 7, w - 14, h - 14, 12);
    Gradient(cr, 7, h - 7, 0xEAF6D8, 0xBFE0A0);
    cairo_fill(cr);
    // soft clover dots in the grass
    for (int y = 20; y < h - 14; y += 23)
        for (int x = 20 + (y / 23 % 2) * 11; x < w - 14; x += 23)
        {
            // Every second row starts 11 further right, so the dots are staggered: y = 20 gives 20
            // / 23 = 0 and starts at x = 20, y = 43 gives 1 and starts at x = 31.
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 2.2, 0, 2 * PI);
            cairo_set_source_rgba(cr, 0.35, 0.6, 0.25, 0.18);
            cairo_fill(cr);
        }
    // The fill used up the path, so the edge is laid again. It is stroked after the dots to stay
    // on top of them.
    paintkit::RoundedRect(cr, 7, 7, w - 14, h - 14, 12);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 0.2, 0.1, 0, 0.35);
    cairo_stroke(cr);
}

// The glossy orange face of a button: state normal, over or click.
Params ButtonFace(const std::string& strState, const std::string& strRadius)
{
    // Builds the settings that DrawPanel reads, so Button and the Exit button on the play panel
    // share one look. A state other than over or click gets the normal face.
    Params face;
    face.Set("radius", strRadius);
    face.Set("borderwidth", "2");
    if (strState == "over")
    {
        face.Set("top", "FFF4C0");
        face.Set("bottom", "FFB040");
        face.Set("border", "A0580C");
        face.Set("gloss", "0.7");
    }
    else if (strState == "click")
    {
        // Pressed turns the light round: the top is darker than the bottom and the gloss nearly
        // goes, so the face looks pushed in.
        face.Set("top", "E07A18");
        face.Set("bottom", "F4B050");
        face.Set("border", "6A3808");
        face.Set("gloss", "0.15");
    }
    else
    {
        face.Set("top", "FFE08A");
        face.Set("bottom", "F08A1E");
        face.Set("border", "8C4B0C");
        face.Set("gloss", "0.55");
    }
    return face;
}

// The right-hand panel: the score plate, the time window and the sill of the
// angels' windows; the rest stays see-through over the garden.
void PlayPanel(cairo_t* cr, int w, int, const Params&)
{
    // Positions here are fixed pixels that must agree with where the game puts its digits and
    // windows; just the width stretches with the picture, and the height isn't used.
    Params label;
    label.Set("top", "FFFFFF");
    label.Set("bottom", "FFE8A0");
    label.Set("outlinecolor", "5A2A08");
    label.Set("outline", "2");
    // score plate (the digits end at x 620 of the screen, at y 35)
    Params plate;
    plate.Set("radius", "10");
    plate.Set("borderwidth", "2.5");
    plate.Set("top", "FFF6E0");
    plate.Set("bottom", "F4DDB0");
    plate.Set("border", "8C4B0C");
    plate.Set("gloss", "0.4");
    paintkit::DrawPanel(cr, 4, 24, w - 8, 50, plate);
    paintkit::DrawText(cr, "SCORE", w / 2.0, 20, 12, label, "", 1);
    // time window around the digits centred at x 570 of the screen
    Params win;
    win.Set("radius", "10");
    win.Set("borderwidth", "3");
    win.Set("top", "3A2410");
    win.Set("bottom", "5A3A1A");
    win.Set("border", "F0A030");
    win.Set("sunken", "1");
    // The window spans x 38 to 130, so its middle is 84, where the TIME label is centred. Move the
    // two together.
    paintkit::DrawPanel(cr, 38, 94, 92, 56, win);
    paintkit::DrawText(cr, "TIME", 84, 90, 12, label, "", 1);
    // sill under the angels' windows
    paintkit::RoundedRect(cr, 0, 440, w + 10, 50, 8);
    // The sill is 10 wider than the picture and its corner radius is 8, so the right-hand corners
    // fall outside and the sill runs straight off the edge.
    Gradient(cr, 440, 480, 0x9A6A30, 0x6A4012);
    cairo_fill(cr);
    // A see-through band behind the windows. It reaches down to y 444 and so overlaps the top 4
    // rows of the sill, which leaves no gap between them.
    paintkit::RoundedRect(cr, 0, 370, w + 10, 74, 8);
    cairo_set_source_rgba(cr, 0.35, 0.2, 0.05, 0.55);
    cairo_fill(cr);
    // the Exit word is written over a button's face, as every button label is
    paintkit::DrawPanel(cr, 78, 450, 62, 28, ButtonFace("normal", "9"));
}

// The hen house the eggs fly home to: its back (hatch) and front (wall).
void House(cairo_t* cr, int w, int h, const Params& p)
{
    const double open = p.GetFloat("open", 0);
    // The house is made as two layers of the same size, so that something can be drawn between
    // them. The back uses open and the front uses glow; any part other than "back" gives the
    // front.
    if (p.GetString("part", "back") == "back")
    {
        // roof and the dark hatch the eggs drop through (top at y 52 of the picture)
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.02, h * 0.48);
        cairo_line_to(cr, w * 0.5, h * 0.02);
        cairo_line_to(cr, w * 0.98, h * 0.48);
        cairo_close_path(cr);
        Gradient(cr, 0, h * 0.5, 0xE05030, 0x9A2A18);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        Source(cr, 0x5A1A08);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, w * 0.5, h * 0.42);
        // The hatch is 0.3 w either side of the middle, from 0.2 w to 0.8 w. The lid below starts
        // at 0.2 w and is 0.6 w long, so it fits the opening when closed; change both together.
        cairo_scale(cr, w * 0.3, h * 0.07);
        cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
        cairo_restore(cr);
        Source(cr, 0x1E0E04);
        cairo_fill(cr);
        // the hatch's lid, lifted by "open"
        cairo_save(cr);
        cairo_translate(cr, w * 0.2, h * 0.42);
        // The origin is the lid's left end, which acts as the hinge. The negative angle lifts the
        // right end: open 1 turns it by 1.2 radians, about 69 degrees.
        cairo_rotate(cr, -open * 1.2);
        paintkit::RoundedRect(cr, 0, -h * 0.05, w * 0.6, h * 0.09, 3);
        Gradient(cr, -h * 0.05, h * 0.04, 0xD8A060, 0x8A5A20);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        Source(cr, 0x4A2A08);
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    // front wall with a round window that glows while an egg comes home
    const double top = h * 0.46;
    paintkit::RoundedRect(cr, w * 0.08, top, w * 0.84, h * 0.52, 6);
    Gradient(cr, top, h, 0xFFF0C8, 0xE0B878);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    Source(cr, 0x6A3A10);
    cairo_stroke(cr);
    for (int i = 1; i < 4; ++i)
    {
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.1, top + i * h * 0.13);
        cairo_line_to(cr, w * 0.9, top + i * h * 0.13);
        cairo_set_line_width(cr, 1);
        cairo_set_source_rgba(cr, 0.45, 0.25, 0.05, 0.3);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0, top + 2);
    // A thick line across the full width covers the seam between the wall's top and the roof of
    // the back layer.
    cairo_line_to(cr, w, top + 2);
    cairo_set_line_width(cr, 5);
    Source(cr, 0xB03A20);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, w * 0.5, top + h * 0.26, w * 0.16, 0, 2 * PI);
    const double glow = p.GetFloat("glow", 0);
    // The glow is a switch, not a blend: anything above 0 gives the fully lit colours.
    Gradient(cr, top + h * 0.1, top + h * 0.42, glow > 0 ? 0xFFF6A0 : 0x4A3010, glow > 0 ? 0xFFB030 : 0x2A1A08);
    cairo_fill_preserve(cr);
    Source(cr, 0x6A3A10);
    // No width is set for the window's frame, so it uses the 5 left from the line under the roof.
    // Changing that width changes the frame as well.
    cairo_stroke(cr);
}

// The power gauge's fill: green to yellow to red from full to empty.
void GaugeBar(cairo_t* cr, int w, int h, const Params&)
{
    // Red is at the left, yellow at 35% and green at the right, so the empty end of the gauge is
    // the left one.
    cairo_pattern_t* pat = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(pat, 0, 0.9, 0.15, 0.1);
    cairo_pattern_add_color_stop_rgb(pat, 0.35, 1.0, 0.75, 0.1);
    cairo_pattern_add_color_stop_rgb(pat, 1, 0.25, 0.8, 0.2);
    paintkit::RoundedRect(cr, 0, 0, w, h, h / 2.0);
    cairo_set_source(cr, pat);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
    paintkit::RoundedRect(cr, 2, 1, w - 4, h * 0.45, h / 4.0);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    // Marks every tenth of the bar with whole-number steps: w = 300 gives a step of 30 and nine
    // marks from 30 to 270. The width must be at least 10, because a smaller one makes the step 0
    // and x would stop advancing.
    for (int x = w / 10; x < w; x += w / 10)
    {
        cairo_new_path(cr);
        // The added 0.5 centres the one-unit line on a pixel column, which keeps it sharp when the
        // picture isn't scaled.
        cairo_move_to(cr, x + 0.5, h * 0.55);
        cairo_line_to(cr, x + 0.5, h - 1);
        cairo_set_line_width(cr, 1);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
        cairo_stroke(cr);
    }
}

// Three lamps in the egg colours; frame k lights lamp k.
void Lamps(cairo_t* cr, int w, int h, const Params& p)
{
    // The four lamps follow EggBase's order, and the frame wraps: frame 5 lights lamp 1, yellow. A
    // negative frame can leave them all dark, as -1 % 4 is -1 and matches no lamp.
    const int nLit = p.GetInt("frame", 0);
    paintkit::RoundedRect(cr, 1, 1, w - 2, h - 2, h / 2.0);
    Gradient(cr, 0, h, 0x7A4A18, 0x4A2A08);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i)
    {
        const double cx = w * (i + 0.5) / 4, cy = h / 2.0, r = h * 0.32;
        const Col c = C(EggBase(i));
        const double k = (i == nLit % 4) ? 1.0 : 0.45;
        if (i == nLit % 4)
        {
            // The halo goes down before the lamp, so it shows just around the rim.
            cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r * 1.6);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0.9);
            cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
            cairo_set_source(cr, g);
            cairo_arc(cr, cx, cy, r * 1.6, 0, 2 * PI);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * PI);
        // An unlit lamp mixes 45% of its colour with 55% of a dark brown, so it can still be told
        // apart. For red the first channel becomes 0.91 * 0.45 + 0.55 * 0.2 = 0.52. A lit lamp has
        // k = 1 and keeps its pure colour.
        cairo_set_source_rgb(cr, c.r * k + (1 - k) * 0.2, c.g * k + (1 - k) * 0.15, c.b * k + (1 - k) * 0.1);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, cx - r * 0.3, cy - r * 0.3, r * 0.3, 0, 2 * PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6 * k);
        cairo_fill(cr);
    }
}

// One wooden door leaf of the time window, its hinge on the outer side.
void DoorLeaf(cairo_t* cr, int w, int h, const Params& p)
{
    paintkit::RoundedRect(cr, 1, 1, w - 2, h - 2, 4);
    Gradient(cr, 0, h, 0xC88A48, 0x8A5420);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    Source(cr, 0x4A2808);
    cairo_stroke(cr);
    for (int i = 1; i < 3; ++i)
    {
        cairo_new_path(cr);
        cairo_move_to(cr, 3, h * i / 3.0);
        cairo_line_to(cr, w - 3, h * i / 3.0);
        cairo_set_line_width(cr, 1);
        cairo_set_source_rgba(cr, 0.3, 0.15, 0, 0.5);
        cairo_stroke(cr);
    }
    const int bLeft = p.GetString("side", "left") == "left";
    cairo_new_path(cr);
    // The knob sits on the side away from the hinge: near the right edge of a left leaf, near the
    // left edge of a right one, so that the two knobs meet in the middle.
    cairo_arc(cr, bLeft ? w - 6 : 6, h / 2.0, 2.5, 0, 2 * PI);
    Source(cr, 0xFFE070);
    cairo_fill(cr);
}

// A ribbon with a big outlined word: the stage's banners.
void Banner(cairo_t* cr, int w, int h, const Params& p)
{
    const uint32_t ribbon = p.GetColor("ribbon", 0xC0301C);
    paintkit::RoundedRect(cr, 2, h * 0.18, w - 4, h * 0.64, h * 0.2);
    // Both ends have the same colour, so this is a flat fill; Gradient serves here for its
    // opacity.
    Gradient(cr, h * 0.18, h * 0.82, ribbon, ribbon, 0.82);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    cairo_set_source_rgba(cr, 1, 0.95, 0.7, 0.95);
    cairo_stroke(cr);
    const double size = p.GetFloat("size", h * 0.5);
    // The banner's own settings are handed on with an empty prefix, so face, outline, top and
    // bottom style the word directly. The first line is centred on the ribbon, and further lines
    // run down from there.
    Lines(cr, p.GetString("text", ""), w / 2.0, h * 0.5 + size * 0.36, size, size * 1.1, p, "");
}

// The tutorial pages' pictures, drawn in the box (x, y, w, h) of the card.
void TutorialArt(cairo_t* cr, int nPage, double x, double y, double w, double h)
{
    // The size of one egg in the pictures: 80% of the box's height, but no more than 46, so a tall
    // card doesn't get giant eggs.
    const double cx = x + w / 2, s = std::min(h * 0.8, 46.0);
    // Takes the egg's centre and a colour index, and works out the corner and the colour name that
    // DrawEgg wants. The height is 5% more than the size.
    auto egg = [&](double ex, double ey, int c, double size) {
        paintkit::DrawEgg(cr, ex - size / 2, ey - size / 2, size, size * 1.05, EggColour(c), 0);
    };
    Params t;
    t.Set("top", "FFFFFF");
    t.Set("bottom", "FFE070");
    t.Set("outlinecolor", "5A2A08");
    switch (nPage)
    {
    case 0: // a group of three, a lone egg, and the way home
        egg(cx - 90, y + h / 2, 0, s);
        egg(cx - 50, y + h / 2, 0, s);
        egg(cx - 70, y + h / 2 - s * 0.8, 0, s);
        egg(cx + 10, y + h / 2, 3, s);
        paintkit::DrawText(cr, "->", cx + 60, y + h / 2 + 10, 28, t, "", 1);
        {
            Params hp;
            hp.Set("part", "back");
            cairo_save(cr);
            cairo_translate(cr, cx + 100, y + h / 2 - 40);
            // The back goes first and the front over it, with the same settings object reused. The
            // translate is needed because House draws from the origin.
            House(cr, 70, 80, hp);
            hp.Set("part", "front");
            House(cr, 70, 80, hp);
            cairo_restore(cr);
        }
        break;
    case 1: // the power gauge
    {
        cairo_save(cr);
        cairo_translate(cr, cx - 150, y + h / 2 - 8);
        Params none;
        GaugeBar(cr, 300, 16, none);
        cairo_restore(cr);
        break;
    }
    case 2: // money
        for (int i = 0; i < 5; ++i)
            Coin(cr, cx - 80 + i * 40, y + h / 2 + (i % 2) * 6, s * 0.4, "$");
        break;
    case 3: // replay: a play sign in a film frame
        paintkit::RoundedRect(cr, cx - 60, y + h / 2 - 30, 120, 60, 8);
        Source(cr, 0x2A2A3A);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 14, y + h / 2 - 18);
        cairo_line_to(cr, cx + 20, y + h / 2);
        cairo_line_to(cr, cx - 14, y + h / 2 + 18);
        cairo_close_path(cr);
        Source(cr, 0x60E060);
        cairo_fill(cr);
        for (int i = 0; i < 5; ++i)
        {
            // The film's holes above and below are gathered into one path and filled together
            // after the loop. They start at cx - 54 and the last ends at cx + 52, inside the frame
            // that is 60 wide on either side.
            cairo_rectangle(cr, cx - 54 + i * 24, y + h / 2 - 27, 10, 6);
            cairo_rectangle(cr, cx - 54 + i * 24, y + h / 2 + 21, 10, 6);
        }
        Source(cr, 0xE0E0E0);
        cairo_fill(cr);
        break;
    case 4:
    case 5:
    case 6: // the score signs on an egg
    {
        const char* pszSign = nPage == 4 ? "+1" : nPage == 5 ? "+5" : "+10";
        // The page number also picks the colour: page 4 red, page 5 yellow, page 6 green.
        egg(cx, y + h / 2, nPage - 4, s * 1.2);
        Coin(cr, cx + s * 0.38, y + h / 2 + s * 0.3, s * 0.28, pszSign);
        break;
    }
    case 7: // the special egg and its colour friends
        for (int i = 0; i < 4; ++i)
            egg(cx - 90 + i * 40, y + h / 2, 1, s * 0.8);
        // Six sparkles, 60 degrees apart on a circle of radius 22, are drawn before the egg so
        // that they stick out from behind it.
        for (int k = 0; k < 6; ++k)
            Sparkle(cr, cx + 70 + 22 * std::cos(k * PI / 3), y + h / 2 + 22 * std::sin(k * PI / 3), 7, 0xFFF060,
                    0.95);
        egg(cx + 70, y + h / 2, 1, s);
        break;
    case 8: // a combo
        for (int i = 0; i < 3; ++i)
            egg(cx - 120 + i * 36, y + h / 2, i, s * 0.75);
        paintkit::DrawText(cr, "50 Combo", cx + 50, y + h / 2 + 14, 34, t, "", 1);
        break;
    case 9: // an angel egg at its window
    {
        Params a;
        a.Set("wing", "0.6");
        cairo_save(cr);
        cairo_translate(cr, cx - 110, y + h / 2 - 36);
        Angel(cr, 72, 72, a);
        cairo_restore(cr);
        Params wp;
        wp.Set("angel", "1");
        cairo_save(cr);
        cairo_translate(cr, cx + 30, y + h / 2 - 32);
        BotWindow(cr, 48, 62, wp);
        cairo_restore(cr);
        break;
    }
    case 10:
    case 11: // a small board, mostly (or wholly) one colour
    {
        const int n = 6;
        // The cell size lets six rows take 90% of the box, capped at 18: a height of 90 gives
        // 13.5, a height of 200 would give 30 and is held at 18. The board is centred at cx - 120,
        // which leaves room for the words.
        const double c = std::min(h * 0.9 / n, 18.0);
        const double bx = cx - 120 - n * c / 2, by = y + (h - n * c) / 2;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
            {
                // On page 10 this picks one cell in each row, column 0 in even rows and column 3
                // in odd ones, so 6 of the 36 eggs differ. Their index (i + j) % 3 + 1 runs from 1
                // to 3 and can't be red. Page 11 stays red throughout.
                const int bOther = nPage == 10 && ((i * 7 + j * 3) % 6 == 0);
                egg(bx + i * c + c / 2, by + j * c + c / 2, bOther ? (i + j) % 3 + 1 : 0, c);
            }
        paintkit::DrawText(cr, nPage == 10 ? "Double x2" : "Perfect x7", cx + 60, y + h / 2 + 14, 34, t, "", 1);
        break;
    }
    default:
        break;
    }
}

// The achievements' icons on their pop-up.
void TrophyArt(cairo_t* cr, const std::string& strKind, double cx, double cy, double s)
{
    // Tests for the prefix "egg"; the rest of the word is the colour, so "eggblue" draws a blue
    // egg.
    if (strKind.rfind("egg", 0) == 0)
    {
        paintkit::DrawEgg(cr, cx - s * 0.4, cy - s * 0.45, s * 0.8, s * 0.88, strKind.substr(3), 0);
        Sparkle(cr, cx + s * 0.35, cy - s * 0.35, s * 0.16, 0xFFF8B0, 0.95);
        return;
    }
    if (strKind == "grey")
    {
        paintkit::DrawEgg(cr, cx - s * 0.4, cy - s * 0.45, s * 0.8, s * 0.88, "white", 0.3);
        return;
    }
    // a golden cup
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.38, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.38, cy - s * 0.45);
    // The outline runs down the right of the bowl, along the stem to the foot, and back up the
    // left with mirrored points. An edit on one side needs its twin on the other, or the cup turns
    // lopsided.
    cairo_curve_to(cr, cx + s * 0.36, cy + s * 0.05, cx + s * 0.15, cy + s * 0.15, cx + s * 0.06, cy + s * 0.2);
    cairo_line_to(cr, cx + s * 0.08, cy + s * 0.36);
    cairo_line_to(cr, cx + s * 0.26, cy + s * 0.46);
    cairo_line_to(cr, cx - s * 0.26, cy + s * 0.46);
    cairo_line_to(cr, cx - s * 0.08, cy + s * 0.36);
    cairo_line_to(cr, cx - s * 0.06, cy + s * 0.2);
    cairo_curve_to(cr, cx - s * 0.15, cy + s * 0.15, cx - s * 0.36, cy + s * 0.05, cx - s * 0.38, cy - s * 0.45);
    cairo_close_path(cr);
    Gradient(cr, cy - s * 0.45, cy + s * 0.46, 0xFFF4A0, 0xC07A00);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    Source(cr, 0x6A3A00);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2)
    {
        cairo_new_path(cr);
        cairo_arc(cr, cx + side * s * 0.4, cy - s * 0.22, s * 0.14, 0, 2 * PI);
        cairo_set_line_width(cr, s * 0.06);
        Source(cr, 0xD8A010);
        cairo_stroke(cr);
    }
    // Some kinds get a letter on the cup. Any other kind, such as "cup", leaves the mark empty and
    // the cup plain, so an unknown name still yields a picture.
    const std::string strMark = strKind == "combo" ? "C" : strKind == "perfect" ? "P" : strKind == "score" ? "$"
                                : strKind == "upgrade" ? "U" : strKind == "count" ? "#" : "";
    if (!strMark.empty())
    {
        Params t;
        t.Set("top", "FFFFFF");
        t.Set("bottom", "FFE8B0");
        t.Set("outlinecolor", "7A3A00");
        paintkit::DrawText(cr, strMark, cx, cy - s * 0.02, s * 0.34, t, "", 1);
    }
}

// A trophy on its medallion: normal, over (lit), click (pressed) or locked.
void Medal(cairo_t* cr, int w, int h, const Params& p)
{
    const std::string strState = p.GetString("state", "normal");
    // The 2 taken off the radius leaves room for the rim, whose 2.5 wide stroke reaches 1.25
    // beyond the circle.
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 2;
    const int bLocked = strState == "locked";
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    // Each state shifts one end of the blend: over brightens the top, click darkens the bottom,
    // and locked greys both.
    Gradient(cr, cy - r, cy + r, bLocked ? 0x9A96A8 : strState == "over" ? 0xFFF4C0 : 0xFFE08A,
             bLocked ? 0x5A5668 : strState == "click" ? 0xC06A10 : 0xF08A1E);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    Source(cr, bLocked ? 0x3A3648 : 0x8C4B0C);
    cairo_stroke(cr);
    if (bLocked)
    {
        // a padlock
        paintkit::RoundedRect(cr, cx - r * 0.38, cy - r * 0.05, r * 0.76, r * 0.6, 3);
        Source(cr, 0x2A2838);
        cairo_fill(cr);
        cairo_new_path(cr);
        // With y growing downwards, the arc from PI to 2 PI is the upper half of the circle, which
        // makes the padlock's shackle.
        cairo_arc(cr, cx, cy - r * 0.05, r * 0.26, PI, 2 * PI);
        cairo_set_line_width(cr, r * 0.12);
        Source(cr, 0x2A2838);
        cairo_stroke(cr);
        return;
    }
    // A pressed medal moves its trophy down by 1.5, the same sink that Button gives its label.
    TrophyArt(cr, p.GetString("kind", "cup"), cx, cy + (strState == "click" ? 1.5 : 0), r * 1.3);
}

// A card: a glossy panel with a title, text lines, a plate and a picture.
void Card(cairo_t* cr, int w, int h, const Params& p)
{
    // The card's own settings go straight to the panel, so top, bottom and outline-like names
    // belong to the panel there. That is why the title and text have names of their own and are
    // copied into fresh Params.
    paintkit::DrawPanel(cr, 0, 0, w, h, p);
    Params title;
    title.Set("top", p.GetString("titletop", "FFF6C0"));
    title.Set("bottom", p.GetString("titlebottom", "FF9A1F"));
    title.Set("outlinecolor", p.GetString("titleoutline", "5A2A08"));
    const double ts = p.GetFloat("titlesize", 22);
    if (p.Has("title"))
        Lines(cr, p.GetString("title", ""), w / 2.0, p.GetFloat("titley", ts + 10), ts, ts * 1.15, title, "");
    const std::vector<float> plate = p.GetFloats("plate");
    // The plate is given as x, y, width and height. A missing list, or one with another count of
    // numbers, means no plate.
    if (plate.size() == 4)
    {
        paintkit::RoundedRect(cr, plate[0], plate[1], plate[2], plate[3], 8);
        Source(cr, p.GetColor("platecolor", 0x1E2850), p.GetFloat("platealpha", 0.6f));
        cairo_fill(cr);
    }
    if (p.Has("text"))
    {
        Params t;
        t.Set("top", p.GetString("texttop", "5A2A08"));
        t.Set("bottom", p.GetString("textbottom", "5A2A08"));
        t.Set("outline", "0");
        const double size = p.GetFloat("textsize", 15);
        Lines(cr, p.GetString("text", ""), w / 2.0, p.GetFloat("texty", h * 0.45f), size, size * 1.35, t, "");
    }
    const std::vector<float> box = p.GetFloats("artbox");
    // All the art needs an artbox of exactly four numbers; without it the tutorial and trophy
    // settings have no effect.
    if (box.size() == 4 && p.Has("tutorial"))
        TutorialArt(cr, p.GetInt("tutorial", 0), box[0], box[1], box[2], box[3]);
    if (box.size() == 4 && p.Has("bigtrophy"))
        TrophyArt(cr, p.GetString("bigtrophy", "cup"), box[0] + box[2] / 2, box[1] + box[3] / 2, box[3]);
    if (box.size() == 4 && p.Has("trophy"))
    {
        // The pair stands at the two ends of the box, each half the box's height in from its side:
        // x 20, width 200 and height 40 put them at x 40 and 200. The box should be at least twice
        // as wide as high to keep them apart.
        TrophyArt(cr, p.GetString("trophy", "cup"), box[0] + box[3] / 2, box[1] + box[3] / 2, box[3]);
        TrophyArt(cr, p.GetString("trophy", "cup"), box[0] + box[2] - box[3] / 2, box[1] + box[3] / 2, box[3]);
    }
}

// A glossy orange button with its label baked in; state normal, over or click.
void Button(cairo_t* cr, int w, int h, const Params& p)
{
    const std::string strState = p.GetString("state", "normal");
    // The corner radius defaults to half the height, but at most 14: a button 20 high is fully
    // round with 10, one 40 high gets 14.
    paintkit::DrawPanel(cr, 0, 0, w, h, ButtonFace(strState, p.GetString("radius", std::to_string(std::min(h / 2, 14)))));
    const std::string strLabel = p.GetString("label", "");
    if (strLabel.empty())
        return;
    Params t;
    t.Set("top", "FFFFFF");
    t.Set("bottom", strState == "over" ? "FFF8D0" : "FFF0C0");
    t.Set("outlinecolor", strState == "over" ? "A03A00" : "6A2A00");
    const double size = p.GetFloat("size", h * 0.5f);
    // pressed: the label sinks a little, as the face does
    const double dy = strState == "click" ? 1.5 : 0;
    // For a height of 40 and the default size of 20 the baseline is 20 + 7.2 = 27.2, or 28.7 when
    // pressed.
    paintkit::DrawText(cr, strLabel, w / 2.0, h / 2.0 + size * 0.36 + dy, size, t, "", 1);
}

// A white cloud for the menu's sky.
void Cloud(cairo_t* cr, int w, int h, const Params&)
{
    // Puffs (x and y of the picture, radius of its height) that stay inside
    // it, drawn as one shape and then made see-through, so no puff's rim
    // shows through another and none is cut flat at an edge.
    const double parts[][3] = {
        {0.25, 0.63, 0.30}, {0.46, 0.47, 0.40}, {0.68, 0.57, 0.33}, {0.5, 0.7, 0.28}, {0.83, 0.67, 0.23}};
    cairo_push_group(cr);
    for (const auto& c : parts)
    {
        cairo_new_path(cr);
        cairo_arc(cr, w * c[0], h * c[1], h * c[2], 0, 2 * PI);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }
    // The group becomes the source as one finished white shape, and the pop also ends the
    // redirected drawing. Each push needs its pop, or later drawing would land in the group.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.88);
}
} // namespace

// Compares the recipe name exactly and hands the same context, size and settings to one drawing
// function. An unknown name returns 0 with nothing drawn, so the caller can tell it from a
// finished picture.
int PaintScreenRecipe(const std::string& strRecipe, const Params& p, cairo_t* cr, int w, int h)
{
    if (strRecipe == "button")
        Button(cr, w, h, p);
    else if (strRecipe == "card")
    {
        // alpha= makes the whole card see-through (overlays over the garden)
        const double a = p.GetFloat("alpha", 1.0f);
        // The card is first drawn whole into a group and then faded once. Fading each layer on its
        // own would let the panel show through the plate and the art.
        cairo_push_group(cr);
        Card(cr, w, h, p);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, a);
    }
    else if (strRecipe == "gem")
        Gem(cr, w, h, p);
    else if (strRecipe == "burst")
        Burst(cr, w, h, p);
    else if (strRecipe == "badge")
    {
        // "special" is the one kind with a drawing of its own. Any other value is written on a
        // coin as it stands, so a new sign such as "+20" needs no code.
        const std::string strKind = p.GetString("kind", "+1");
        if (strKind == "special")
        {
            // A glowing ring in the egg's colour with stars turning on it.
            const uint32_t colour = EggBase(ColourIndex(p.GetString("color", "red")));
            const double turn = p.GetFloat("turn", 0);
            const double cx = w / 2.0, cy = h * 0.55, rx = w * 0.42, ry = h * 0.38;
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, rx, ry);
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
            // Undoing the scale before the strokes keeps the ring equally thick all round although
            // it is an oval.
            cairo_restore(cr);
            cairo_set_line_width(cr, 4.5);
            Source(cr, 0xFFFFFF, 0.75);
            // The wider white line stays under the coloured one, and keeping the path lets the
            // second stroke follow it exactly. Widths 4.5 and 2.5 leave a white rim of 1 on each
            // side.
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 2.5);
            Source(cr, colour, 0.95);
            cairo_stroke(cr);
            for (int k = 0; k < 4; ++k)
            {
                // The four stars are a quarter turn apart, so the picture repeats whenever turn
                // grows by PI / 2; frames spread over that range loop smoothly.
                const double ang = turn + k * 2 * PI / 4;
                const double sx = cx + rx * std::cos(ang), sy = cy + ry * std::sin(ang);
                paintkit::Star(cr, sx, sy, w * 0.15, w * 0.05, 4, 0);
                Source(cr, 0xFFFDE0, 1.0);
                cairo_fill_preserve(cr);
                cairo_set_line_width(cr, 1.0);
                Source(cr, colour, 1.0);
                cairo_stroke(cr);
            }
        }
        else
            Coin(cr, w * 0.72, h * 0.74, w * 0.22, strKind);
    }
    else if (strRecipe == "angel")
        Angel(cr, w, h, p);
    else if (strRecipe == "botwindow")
        BotWindow(cr, w, h, p);
    else if (strRecipe == "field")
        Field(cr, w, h, p);
    else if (strRecipe == "playpanel")
        PlayPanel(cr, w, h, p);
    else if (strRecipe == "house")
        House(cr, w, h, p);
    else if (strRecipe == "gaugebar")
        GaugeBar(cr, w, h, p);
    else if (strRecipe == "lamps")
        Lamps(cr, w, h, p);
    else if (strRecipe == "doorleaf")
        DoorLeaf(cr, w, h, p);
    else if (strRecipe == "banner")
        Banner(cr, w, h, p);
    else if (strRecipe == "medal")
        Medal(cr, w, h, p);
    else if (strRecipe == "cloud")
        Cloud(cr, w, h, p);
    else
        return 0;
    return 1;
}
