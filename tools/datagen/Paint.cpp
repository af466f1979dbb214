/*
 * Draws pictures by recipe name with cairo and returns them as straight-alpha pixels. PaintPicture
 * is the way in: it checks the size, has Paint draw on a Canvas, then dithers if asked, moves
 * visible pixels off the key black and finally forces opacity if asked, in that order. Paint tries
 * its own recipe names and passes the rest to PaintScreenRecipe. Colours, sizes and texts come
 * from Params with defaults, and the scattered eggs come from a seeded generator, so equal
 * settings repeat the same layout. Opened fonts stay cached for the whole run.
 */
#include "tools/datagen/Paint.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/datagen/PaintKit.h"

// The drawing helpers are shared with the screens' recipes (PaintKit.h).
namespace paintkit
{
const double PI = 3.14159265358979323846;

// Channels run from 0 to 1, as cairo expects them.
struct Rgb
{
    double r, g, b;
};

// The top byte is ignored; alpha is passed separately to the drawing calls.
Rgb ToRgb(uint32_t v)
{
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

// t = 0 gives a and t = 1 gives b; t is not clamped.
Rgb Mix(const Rgb& a, const Rgb& b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void SetRgb(cairo_t* cr, const Rgb& c, double a = 1.0)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

// A fixed generator, so the same settings always draw the same picture.
class Dice
{
public:
    // Unsigned arithmetic wraps at 32 bits, so the sequence depends only on the seed.
    explicit Dice(uint32_t nSeed) : m_nState(nSeed * 2654435761u + 12345u) {}
    double Next()
    {
        m_nState = m_nState * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^24 give a value from 0 up to but not including 1.
        return (m_nState >> 8) / 16777216.0;
    }

private:
    uint32_t m_nState;
};

// Owns a surface and its context for one drawing and frees both at the end.
class Canvas
{
public:
    Canvas(int w, int h)
    {
        // A new ARGB32 surface starts fully transparent, so places a recipe leaves undrawn end up
        // with alpha 0.
        m_pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        m_pCr = cairo_create(m_pSurface);
    }
    ~Canvas()
    {
        cairo_destroy(m_pCr);
        cairo_surface_destroy(m_pSurface);
    }
    cairo_t* Cr() { return m_pCr; }
    Picture ToPicture()
    {
        // Cairo may hold back drawing; the flush makes the memory current before it is read
        // directly.
        cairo_surface_flush(m_pSurface);
        const int w = cairo_image_surface_get_width(m_pSurface), h = cairo_image_surface_get_height(m_pSurface);
        // The stride is in bytes and can exceed w * 4, so rows are found through it and not by
        // pixel count.
        const int nStride = cairo_image_surface_get_stride(m_pSurface);
        const unsigned char* pData = cairo_image_surface_get_data(m_pSurface);
        Picture pic(w, h);
        for (int y = 0; y < h; ++y)
        {
            const uint32_t* pRow = reinterpret_cast<const uint32_t*>(pData + y * nStride);
            for (int x = 0; x < w; ++x)
            {
                const uint32_t v = pRow[x];
                const uint32_t a = v >> 24;
                // Handled apart because the division below would be by zero.
                if (a == 0)
                {
                    pic.Set(x, y, 0);
                    continue;
                }
                // Cairo stores colour multiplied by alpha; this divides it out again with
                // rounding. A stored 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128. The limit
                // of 255 keeps a channel from running into its neighbour.
                const uint32_t r = std::min(255u, (((v >> 16) & 0xFF) * 255 + a / 2) / a);
                const uint32_t g = std::min(255u, (((v >> 8) & 0xFF) * 255 + a / 2) / a);
                const uint32_t b = std::min(255u, ((v & 0xFF) * 255 + a / 2) / a);
                pic.Set(x, y, a << 24 | r << 16 | g << 8 | b);
            }
        }
        return pic;
    }

private:
    cairo_surface_t* m_pSurface;
    cairo_t* m_pCr;
};

// Stays alive to the end of the program, because the cached faces in FontFace belong to it.
FT_Library Library()
{
    static FT_Library s_pLibrary = nullptr;
    if (!s_pLibrary)
        FT_Init_FreeType(&s_pLibrary);
    return s_pLibrary;
}

// Opens each font file once and hands out the cached face, so callers must not destroy it. A
// failed open returns nullptr and is not remembered.
cairo_font_face_t* FontFace(const std::string& strFile)
{
    static std::map<std::string, cairo_font_face_t*> s_Faces;
    auto it = s_Faces.find(strFile);
    if (it != s_Faces.end())
        return it->second;
    FT_Face pFace = nullptr;
    if (FT_New_Face(Library(), FontPath(strFile).c_str(), 0, &pFace) != 0)
        return nullptr;
    // The cairo face goes on using pFace after this call, so pFace must stay open as long as the
    // cache does.
    cairo_font_face_t* pCairo = cairo_ft_font_face_create_for_ft_face(pFace, 0);
    s_Faces[strFile] = pCairo;
    return pCairo;
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // A radius over half the shorter side would make the corner arcs cross: a box of 40 x 10 with
    // r = 8 uses 5.
    r = std::min(r, std::min(w, h) / 2);
    // Starts the outline without a line from the current point. It does not clear an older path,
    // so callers come here after a fill, stroke or clip has used theirs up.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
    cairo_arc(cr, x + r, y + r, r, PI, 3 * PI / 2);
    cairo_close_path(cr);
}

// Only sets the source; the caller still has to fill or paint. Beyond y0 and y1 the end colours
// continue.
void VerticalGradient(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom, double a = 1.0)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, a);
    cairo_set_source(cr, p);
    // The context holds its own reference, so dropping ours here leaves the source valid.
    cairo_pattern_destroy(p);
}

// A glossy rounded panel: gradient face, border, and a soft highlight on the top half.
void DrawPanel(cairo_t* cr, double x, double y, double w, double h, const Params& p)
{
    const double r = p.GetFloat("radius", 6);
    const double bw = p.GetFloat("borderwidth", 1.5);
    const Rgb top = ToRgb(p.GetColor("top", 0xFFE9A8));
    const Rgb bottom = ToRgb(p.GetColor("bottom", 0xF7A21B));
    const Rgb border = ToRgb(p.GetColor("border", 0x8C4B0C));
    const double gloss = p.GetFloat("gloss", 0.5);
    const int bSunken = p.GetInt("sunken", 0);
    // A stroke lies half on each side of its path, so the path is inset by half the border to keep
    // the whole border inside the box.
    RoundedRect(cr, x + bw / 2, y + bw / 2, w - bw, h - bw, r);
    VerticalGradient(cr, y, y + h, top, bottom);
    // The path is kept because the border is stroked along the same outline.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, bw);
    SetRgb(cr, border);
    cairo_stroke(cr);
    // A sunken panel gets no gloss, whatever gloss= says.
    if (bSunken)
    {
        // An inner shadow along the top edge makes a field look pressed in.
        RoundedRect(cr, x + bw, y + bw, w - 2 * bw, h - 2 * bw, std::max(0.0, r - bw));
        // The clip leaves only the inner part of the next stroke visible. That outline is a little
        // wider and reaches below the panel, so the shadow shows mainly along the top and hardly
        // at the sides.
        cairo_clip(cr);
        cairo_set_line_width(cr, 3);
        RoundedRect(cr, x + bw - 1, y + bw, w - 2 * bw + 2, h, std::max(0.0, r - bw));
        cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
        cairo_stroke(cr);
        // Lifts every clip on the context, including one set by a caller.
        cairo_reset_clip(cr);
    }
    else if (gloss > 0)
    {
        // The highlight starts one unit inside the border and fades downward: with gloss 0.5 its
        // alpha goes from 0.45 to 0.075.
        const double gi = bw + 1;
        RoundedRect(cr, x + gi, y + gi, w - 2 * gi, (h - 2 * gi) * 0.48, std::max(0.0, r - gi));
        cairo_pattern_t* pat = cairo_pattern_create_linear(0, y + gi, 0, y + h * 0.5);
        cairo_pattern_add_color_stop_rgba(pat, 0, 1, 1, 1, gloss * 0.9);
        cairo_pattern_add_color_stop_rgba(pat, 1, 1, 1, 1, gloss * 0.15);
        cairo_set_source(cr, pat);
        cairo_fill(cr);
        cairo_pattern_destroy(pat);
    }
}

// Egg colours; each has its own marking so that the four stay apart without colour.
struct EggStyle
{
    // Used by DrawEgg as the centre, middle and outer stops of the shading; dwDark also draws the
    // rim.
    uint32_t dwLight, dwBase, dwDark;
    const char* pszMark;
};

// A name not listed is no error: it gets the purple egg with the ring.
EggStyle EggFor(const std::string& strColour)
{
    if (strColour == "red")
        return {0xFF9C8A, 0xE8302A, 0x7A0C10, "dots"};
    if (strColour == "yellow")
        return {0xFFF3A0, 0xF5C211, 0x9A6A00, "stripes"};
    if (strColour == "green")
        return {0xC4F59A, 0x3DB53A, 0x145C1C, "zigzag"};
    if (strColour == "blue")
        return {0xA8D4FF, 0x2F6FE0, 0x0E2A78, "star"};
    if (strColour == "white")
        return {0xFFFFFF, 0xE6E2F0, 0x8A86A0, "none"};
    return {0xF0D0FF, 0xA050E0, 0x4A1478, "ring"};
}

void EggPath(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    // Narrower at the top: two half-ellipses of different heights.
    cairo_new_path(cr);
    // Save and restore cover the transform but not the path, so the outline survives the restore
    // and the caller can fill it.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_move_to(cr, -rx, 0);
    // The top rises 1.18 ry above the centre and the bottom drops 0.82 ry, so the full height is
    // still 2 ry.
    cairo_curve_to(cr, -rx, -ry * 0.78, -rx * 0.55, -ry * 1.18, 0, -ry * 1.18);
    cairo_curve_to(cr, rx * 0.55, -ry * 1.18, rx, -ry * 0.78, rx, 0);
    cairo_curve_to(cr, rx, ry * 0.55, rx * 0.55, ry * 0.82, 0, ry * 0.82);
    cairo_curve_to(cr, -rx * 0.55, ry * 0.82, -rx, ry * 0.55, -rx, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Sets a closed path of 2n points alternating between radius r0 and r1, the first one straight up
// when rot is 0. With n = 5 the points are 36 degrees apart.
void Star(cairo_t* cr, double cx, double cy, double r0, double r1, int n, double rot)
{
    cairo_new_path(cr);
    for (int i = 0; i < 2 * n; ++i)
    {
        const double a = rot + i * PI / n - PI / 2;
        const double r = (i % 2) ? r1 : r0;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// A glossy egg in a box of w × h with its shadow, marking and highlight.
void DrawEgg(cairo_t* cr, double x, double y, double w, double h, const std::string& strColour, double fRotation = 0)
{
    const EggStyle s = EggFor(strColour);
    // The egg fills 80% of the box each way, which leaves room for the shadow. The centre sits at
    // 0.56 h because the top half is the taller: the shape spans from 0.088 h to 0.888 h.
    const double cx = x + w / 2, cy = y + h * 0.56, rx = w * 0.40, ry = h * 0.40;
    cairo_save(cr);
    // Moving to the centre, turning and moving back rotates the egg about its own middle instead
    // of the canvas corner.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, fRotation);
    cairo_translate(cr, -cx, -cy);
    // soft drop shadow
    cairo_save(cr);
    // The offset is applied inside the rotation, so the shadow's direction turns with the egg.
    cairo_translate(cr, w * 0.04, h * 0.05);
    EggPath(cr, cx, cy, rx, ry);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    cairo_restore(cr);
    EggPath(cr, cx, cy, rx, ry);
    const Rgb light = ToRgb(s.dwLight), base = ToRgb(s.dwBase), dark = ToRgb(s.dwDark);
    // The inner circle lies up and to the left, so the light seems to come from there. The outer
    // circle is larger than the egg, so the darkest stop is not fully reached at the edge.
    cairo_pattern_t* pat = cairo_pattern_create_radial(cx - rx * 0.35, cy - ry * 0.55, rx * 0.1, cx, cy, rx * 1.35);
    cairo_pattern_add_color_stop_rgb(pat, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(pat, 0.45, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(pat, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, pat);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pat);
    // Keeps the clip local to the marking; without the matching restore the outer half of the rim
    // would be cut off.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    const std::string strMark = s.pszMark;
    const Rgb markColour = Mix(light, Rgb{1, 1, 1}, 0.5);
    // The white egg's mark "none" matches no branch and stays plain.
    if (strMark == "dots")
    {
        const double d = rx * 0.22;
        const double pts[][2] = {{-0.45, -0.25}, {0.4, -0.45}, {0.05, 0.25}, {-0.5, 0.45}, {0.55, 0.35}, {0.0, -0.85}};
        for (const auto& pt : pts)
        {
            // The egg's outline is still the current path after the clip, and would be filled
            // along with the dot.
            cairo_new_path(cr);
            cairo_arc(cr, cx + pt[0] * rx, cy + pt[1] * ry, d, 0, 2 * PI);
            SetRgb(cr, markColour, 0.85);
            cairo_fill(cr);
        }
    }
    else if (strMark == "stripes")
    {
        for (int i = -1; i <= 1; ++i)
        {
            cairo_new_path(cr);
            // Drawn across the whole box and trimmed to the egg by the clip.
            cairo_rectangle(cr, x, cy + i * ry * 0.5 - ry * 0.09, w, ry * 0.18);
            SetRgb(cr, ToRgb(0xFFFFFF), 0.6);
            cairo_fill(cr);
        }
    }
    else if (strMark == "zigzag")
    {
        cairo_new_path(cr);
        const int n = 6;
        for (int i = 0; i <= n; ++i)
        {
            // Seven points from the left edge to the right one; odd ones lie above the centre and
            // even ones below it.
            const double px = cx - rx + 2 * rx * i / n;
            const double py = cy + ((i % 2) ? -ry * 0.22 : ry * 0.12);
            if (i == 0)
                cairo_move_to(cr, px, py);
            else
                cairo_line_to(cr, px, py);
        }
        cairo_set_line_width(cr, std::max(1.5, ry * 0.2));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetRgb(cr, markColour, 0.85);
        cairo_stroke(cr);
    }
    else if (strMark == "star")
    {
        Star(cr, cx, cy + ry * 0.05, rx * 0.55, rx * 0.24, 5, 0);
        SetRgb(cr, markColour, 0.85);
        cairo_fill(cr);
    }
    else if (strMark == "ring")
    {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, rx * 0.45, 0, 2 * PI);
        cairo_set_line_width(cr, std::max(1.5, rx * 0.16));
        SetRgb(cr, markColour, 0.85);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // rim and gloss
    EggPath(cr, cx, cy, rx, ry);
    cairo_set_line_width(cr, std::max(1.0, w / 40));
    SetRgb(cr, dark, 0.9);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx - rx * 0.32, cy - ry * 0.62);
    cairo_rotate(cr, -0.5);
    // Turns a unit circle into a small ellipse. The restore comes before the fill, which is fine
    // because path points are fixed when they are added.
    cairo_scale(cr, rx * 0.32, ry * 0.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_fill(cr);
    cairo_restore(cr);
}

// y is the baseline; x is the left end, or the middle if bCentre is set. strPrefix goes before
// each key, so one set of params can describe several texts.
void DrawText(cairo_t* cr, const std::string& strText, double x, double y, double size, const Params& p,
              const std::string& strPrefix, int bCentre)
{
    // If the font can't be opened the text is left out and the picture still succeeds.
    cairo_font_face_t* pFace = FontFace(p.GetString(strPrefix + "face", "DejaVuSans-Bold.ttf"));
    if (!pFace)
        return;
    cairo_set_font_face(cr, pFace);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, strText.c_str(), &ext);
    // Centres by the advance and not by the ink, so side bearings count as part of the width.
    if (bCentre)
        x -= ext.x_advance / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    // The text becomes a path so that it can be both outlined and filled with a gradient.
    cairo_text_path(cr, strText.c_str());
    const double outline = p.GetFloat(strPrefix + "outline", size / 8);
    if (outline > 0)
    {
        // Half of the stroke falls inside the letters and is covered by the fill, so the pen is
        // twice the visible rim: size 24 gives a rim of 3 and a pen of 6.
        cairo_set_line_width(cr, outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetRgb(cr, ToRgb(p.GetColor(strPrefix + "outlinecolor", 0x5A2A08)));
        cairo_stroke_preserve(cr);
    }
    VerticalGradient(cr, y - size * 0.8, y + size * 0.1, ToRgb(p.GetColor(strPrefix + "top", 0xFFF6C0)),
                     ToRgb(p.GetColor(strPrefix + "bottom", 0xFFA51F)));
    cairo_fill(cr);
}

// Full-screen backdrop: a warm sky, turning rays and scattered eggs in a meadow.
void DrawBackdrop(cairo_t* cr, int w, int h, const Params& p)
{
    const Rgb top = ToRgb(p.GetColor("top", 0x5BB8F5));
    const Rgb bottom = ToRgb(p.GetColor("bottom", 0xCDEBFF));
    VerticalGradient(cr, 0, h, top, bottom);
    cairo_paint(cr);
    const double fTurn = p.GetFloat("turn", 0.0);
    const double cx = w * p.GetFloat("sunx", 0.5), cy = h * p.GetFloat("suny", 0.42);
    const int nRays = 16;
    for (int i = 0; i < nRays; ++i)
    {
        // Each ray fills half of its sixteenth of the circle: 11.25 degrees lit, then the same
        // gap.
        const double a0 = fTurn + i * 2 * PI / nRays, a1 = a0 + PI / nRays;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, w * 1.2, a0, a1);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.10);
        cairo_fill(cr);
    }
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, h * 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.9, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 0.9, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    // rolling hills
    const Rgb hill1 = ToRgb(p.GetColor("hill", 0x7CCB4A)), hill2 = ToRgb(p.GetColor("hill2", 0x4FA334));
    // The farther hill is drawn first and the nearer, lower one covers its foot.
    for (int k = 0; k < 2; ++k)
    {
        const double base = h * (k == 0 ? 0.74 : 0.84);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, h);
        for (int x = 0; x <= w; x += 8)
            cairo_line_to(cr, x, base - std::sin(x * (k ? 0.011 : 0.007) + k * 2.0) * h * 0.04);
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        const Rgb c = k == 0 ? hill1 : hill2;
        VerticalGradient(cr, base - h * 0.05, h, Mix(c, Rgb{1, 1, 0.8}, 0.25), Mix(c, Rgb{0, 0.1, 0}, 0.3));
        cairo_fill(cr);
    }
    // eggs resting in the grass
    const int nEggs = p.GetInt("eggs", 10);
    // Each try below draws three numbers and each egg one more for its tilt, so changing the
    // number or order of draws moves the later eggs for the same seed.
    Dice dice(static_cast<uint32_t>(p.GetInt("seed", 1)));
    const char* colours[] = {"red", "yellow", "green", "blue"};
    // avoid=X,Y,W,H keeps the eggs clear of a box (the loading bar's trough).
    const std::vector<float> avoid = p.GetFloats("avoid");
    for (int i = 0; i < nEggs; ++i)
    {
        double s = 0, ex = 0, ey = 0;
        // Tries up to 50 places and takes the first one clear of the box by 6 pixels. If none is,
        // the last one stands, so the loop ends even with a box that fills the meadow. Without
        // four numbers in avoid= the first place is taken.
        for (int nTry = 0; nTry < 50; ++nTry)
        {
            s = 26 + dice.Next() * 22;
            ex = dice.Next() * (w - s);
            ey = h * 0.78 + dice.Next() * (h * 0.18) - s * 0.6;
            if (avoid.size() != 4 || ex + s < avoid[0] - 6 || ex > avoid[0] + avoid[2] + 6 ||
                ey + s * 1.1 < avoid[1] - 6 || ey > avoid[1] + avoid[3] + 6)
                break;
        }
        // The tilt lies within 0.3 radians to either side, and the four colours take turns.
        DrawEgg(cr, ex, ey, s, s * 1.1, colours[i % 4], (dice.Next() - 0.5) * 0.6);
    }
    const double fShade = p.GetFloat("shade", 0.0);
    // Laid over everything drawn so far, eggs included, to darken the whole backdrop evenly.
    if (fShade > 0)
    {
        cairo_set_source_rgba(cr, 0.05, 0.02, 0.12, fShade);
        cairo_paint(cr);
    }
}

// The arrow has a fixed size, from 1.5 to 16.5 across and to 24.5 down; it does not scale with the
// picture, so w= and h= must leave room for it and for tip=.
void ArrowPath(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 1.5, 1.5);
    cairo_line_to(cr, 1.5, 21);
    cairo_line_to(cr, 6.5, 16.5);
    cairo_line_to(cr, 10, 24.5);
    cairo_line_to(cr, 13.5, 23);
    cairo_line_to(cr, 10, 15);
    cairo_line_to(cr, 16.5, 15);
    cairo_close_path(cr);
}

void DrawArrow(cairo_t* cr, const Params& p)
{
    // Tip at (1, 1) plus tip=N: the hot spot of the cursor sprite, whose
    // layer offset takes it back onto the pointer.
    const double fTip = p.GetFloat("tip", 0);
    cairo_save(cr);
    cairo_translate(cr, fTip, fTip);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (p.GetInt("glow", 0))
    {
        // A soft rim that hugs the arrow and fades out inside the picture,
        // which the tip's margin leaves room for all round.
        const Rgb glow = ToRgb(p.GetColor("glowcolor", 0xFFE070));
        // Three strokes of decreasing width overlap, so the glow is strongest at the outline. They
        // reach 3.5, 2.5 and 1.7 units outward, and where all three meet the alpha is 1 - 0.78^3,
        // about 0.53.
        for (const double fWidth : {7.0, 5.0, 3.4})
        {
            ArrowPath(cr);
            cairo_set_line_width(cr, fWidth);
            SetRgb(cr, glow, 0.22);
            cairo_stroke(cr);
        }
    }
    // The glow strokes used up the path, so it is built again.
    ArrowPath(cr);
    VerticalGradient(cr, 0, 24, ToRgb(p.GetColor("top", 0xFFFFFF)), ToRgb(p.GetColor("bottom", 0xFFD257)));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.6);
    SetRgb(cr, ToRgb(p.GetColor("border", 0x4A2208)));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Returns 0 with a message in pError for an unknown recipe or a cairo failure; pOut is written
// only on success.
int Paint(const std::string& strRecipe, const Params& p, int w, int h, Picture* pOut, std::string* pError)
{
    Canvas canvas(w, h);
    cairo_t* cr = canvas.Cr();
    // Names tested here win over those in PaintScreenRecipe, which is asked last; its 0 is
    // reported as an unknown recipe.
    if (strRecipe == "panel")
        DrawPanel(cr, 0, 0, w, h, p);
    else if (strRecipe == "solid")
    {
        SetRgb(cr, ToRgb(p.GetColor("color", 0x000000)), p.GetFloat("alpha", 1.0f));
        cairo_paint(cr);
    }
    else if (strRecipe == "egg")
        DrawEgg(cr, 0, 0, w, h, p.GetString("color", "red"), p.GetFloat("rotate", 0));
    else if (strRecipe == "check")
    {
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.18, h * 0.52);
        cairo_line_to(cr, w * 0.42, h * 0.78);
        cairo_line_to(cr, w * 0.84, h * 0.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, w * 0.26);
        SetRgb(cr, ToRgb(p.GetColor("border", 0x0E4A12)));
        // The wide stroke stays visible as a border of 0.06 w on each side of the narrower one
        // drawn over it.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, w * 0.14);
        SetRgb(cr, ToRgb(p.GetColor("color", 0x46D04A)));
        cairo_stroke(cr);
    }
    else if (strRecipe == "dot")
    {
        cairo_arc(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0, 0, 2 * PI);
        SetRgb(cr, ToRgb(p.GetColor("color", 0x000000)), p.GetFloat("alpha", 0.3f));
        cairo_fill(cr);
    }
    else if (strRecipe == "cursor")
        DrawArrow(cr, p);
    else if (strRecipe == "backdrop")
        DrawBackdrop(cr, w, h, p);
    else if (strRecipe == "loadscreen")
    {
        // The loading screen: backdrop, the egg wheel turned to this frame, and
        // the empty trough around the place where the gate bar grows.
        DrawBackdrop(cr, w, h, p);
        // At least one frame, since the next line divides by it.
        const int nFrame = p.GetInt("frame", 0), nFrames = std::max(1, p.GetInt("frames", 8));
        const double fTurn = 2 * PI * nFrame / nFrames;
        const double cx = w / 2.0, cy = h * 0.40, rr = 58;
        const char* colours[] = {"red", "yellow", "green", "blue"};
        for (int i = 0; i < 8; ++i)
        {
            // The wheel turns a quarter as fast as the bounce runs: frame 2 of 8 has fTurn = 90
            // degrees and turns the wheel by 22.5.
            const double a = fTurn / 4 + i * 2 * PI / 8;
            // Egg sizes swing between 26.4 and 33.6, each egg an eighth of a cycle ahead of the
            // one before, so the swelling travels round the wheel.
            const double bounce = 1.0 + 0.12 * std::sin(fTurn + i * PI / 4);
            const double s = 30 * bounce;
            // The box is placed so that its middle lies on the circle. Adding PI / 2 points the
            // narrow end of each egg away from the wheel's centre.
            DrawEgg(cr, cx + rr * std::cos(a) - s / 2, cy + rr * std::sin(a) - s * 0.55, s, s * 1.1, colours[i % 4],
                    a + PI / 2);
        }
        // With an empty prefix the word takes its colours from top= and bottom=, the same keys the
        // sky reads, so setting them changes both.
        DrawText(cr, p.GetString("text", "Loading"), cx, h * 0.68, 34, p, "", 1);
        const std::vector<float> bar = p.GetFloats("bar");
        // The trough is drawn only if bar= has exactly four numbers: x, y, width and height. Its
        // frame reaches 5 pixels beyond them on each side.
        if (bar.size() == 4)
        {
            const double bx = bar[0], by = bar[1], bw = bar[2], bh = bar[3];
            RoundedRect(cr, bx - 5, by - 5, bw + 10, bh + 10, 8);
            VerticalGradient(cr, by - 5, by + bh + 5, ToRgb(0x7A3D0C), ToRgb(0xB86A1E));
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_rectangle(cr, bx, by, bw, bh);
            VerticalGradient(cr, by, by + bh, ToRgb(0x2A1406), ToRgb(0x4A260C));
            cairo_fill(cr);
        }
    }
    else if (strRecipe == "gatebar")
    {
        // Egg-coloured segments with a gloss: the bar revealed from the left.
        const uint32_t segs[] = {0xE8302A, 0xF5C211, 0x3DB53A, 0x2F6FE0};
        // Four segments at least, so that each colour appears.
        const int nSeg = std::max(4, p.GetInt("segments", 16));
        for (int i = 0; i < nSeg; ++i)
        {
            cairo_new_path(cr);
            // Each segment runs one pixel into the next, which is drawn over it; this hides soft
            // seams where the edges fall between pixels.
            cairo_rectangle(cr, w * i / double(nSeg), 0, w / double(nSeg) + 1, h);
            const Rgb c = ToRgb(segs[i % 4]);
            VerticalGradient(cr, 0, h, Mix(c, Rgb{1, 1, 1}, 0.45), Mix(c, Rgb{0, 0, 0}, 0.25));
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, w, h * 0.45);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_fill(cr);
    }
    else if (strRecipe == "text")
    {
        const double size = p.GetFloat("size", 24);
        DrawText(cr, p.GetString("text", ""), w / 2.0, h * p.GetFloat("baseline", 0.75f), size, p, "", 1);
    }
    else if (strRecipe == "logo")
    {
        const double size = p.GetFloat("size", 84);
        // Eggs tucked behind the word, then the word, then the line under it.
        const char* colours[] = {"red", "yellow", "green", "blue"};
        // The eggs start at 0.10, 0.32, 0.54 and 0.76 of the width and lean from -0.375 to 0.375
        // radians, fanned out from the middle.
        for (int i = 0; i < 4; ++i)
            DrawEgg(cr, w * (0.1 + 0.22 * i), h * 0.02, 56, 62, colours[i], (i - 1.5) * 0.25);
        DrawText(cr, p.GetString("text", "Vuzizidu"), w / 2.0, h * 0.72, size, p, "", 1);
        // The subtitle gets params of its own, so the word's colours, face and outline don't carry
        // over; its outline follows its smaller size, 21.84 for the default 84.
        Params sub;
        sub.Set("top", "FFFFFF");
        sub.Set("bottom", "D8ECFF");
        sub.Set("outlinecolor", "1C3C78");
        DrawText(cr, p.GetString("subtitle", ""), w / 2.0, h * 0.95, size * 0.26, sub, "", 1);
    }
    else if (!PaintScreenRecipe(strRecipe, p, cr, w, h))
    {
        *pError = "unknown recipe " + strRecipe;
        return 0;
    }
    // A cairo error stays on the context and later calls do nothing, so one test at the end covers
    // the whole drawing.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
    {
        *pError = "drawing failed";
        return 0;
    }
    *pOut = canvas.ToPicture();
    return 1;
}
} // namespace paintkit

using paintkit::Paint;

namespace
{
// The game keeps the top 5 bits of red and blue and 6 of green. An ordered
// dither chooses between the two nearest kept levels by a fixed 8 x 8
// threshold pattern, so a gradient shows no bands and each place of the
// screen gets the same pattern in every picture (the loading frames agree).
void DitherTo565(Picture* pPic)
{
    static const int BAYER[8][8] = {
        {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
        {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
        {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21},
    };
    for (int y = 0; y < pPic->nHeight; ++y)
        for (int x = 0; x < pPic->nWidth; ++x)
        {
            const uint32_t v = pPic->Get(x, y);
            // Lies strictly between 0 and 1, so a value exactly on a level is never pushed up to
            // the next one.
            const double t = (BAYER[y & 7][x & 7] + 0.5) / 64.0;
            uint32_t out = v & 0xFF000000u;
            for (const int nShift : {16, 8, 0})
            {
                // Five bits make steps of 8 and green's six bits make steps of 4, with top levels
                // 31 and 63.
                const int nStep = nShift == 8 ? 4 : 8;
                const int nTop = 256 / nStep - 1;
                const int c = static_cast<int>((v >> nShift) & 0xFF);
                // Red 100 is level 12.5: places with t below 0.5 get 12 and the others 13, written
                // as 100 and 108. Without the cap, 255 could reach level 32, which doesn't exist.
                const int q = std::min(nTop, static_cast<int>(c / static_cast<double>(nStep) + t));
                // The middle of the level: the game's truncation gives q back.
                out |= static_cast<uint32_t>(std::min(255, q * nStep + nStep / 2)) << nShift;
            }
            pPic->Set(x, y, out);
        }
}
} // namespace

// An absolute path is used as it is; a bare name is sorted into a font folder by how it begins.
// Nothing is looked up here, so a missing file shows only when the font is opened.
std::string FontPath(const std::string& strFile)
{
    if (!strFile.empty() && strFile[0] == '/')
        return strFile;
    if (strFile.rfind("Loma", 0) == 0 || strFile.rfind("Garuda", 0) == 0 || strFile.rfind("Kinnari", 0) == 0)
        return "/usr/share/fonts/truetype/tlwg/" + strFile;
    return "/usr/share/fonts/truetype/dejavu/" + strFile;
}

int PaintPicture(const std::string& strRecipe, const Params& params, Picture* pOut, std::string* pError)
{
    const int w = params.GetInt("w", 0), h = params.GetInt("h", 0);
    // A missing w= or h= reads as 0 and is refused here, before a surface is made.
    if (w < 1 || h < 1 || w > 4096 || h > 4096)
    {
        *pError = "bad size";
        return 0;
    }
    if (!Paint(strRecipe, params, w, h, pOut, pError))
        return 0;
    // The full-screen skies are gradients from edge to edge: dithered unless
    // told otherwise; any other picture with dither=1.
    const int bSky = strRecipe == "backdrop" || strRecipe == "loadscreen";
    // bSky is only the default, so dither=0 turns it off for a sky. The dither must come before
    // the key-black pass, because it can bring a dark pixel down to level 0 in all three channels.
    if (params.GetInt("dither", bSky))
        DitherTo565(pOut);
    // Opaque pictures stay opaque; no visible pixel may fall on the key black.
    for (uint32_t& v : pOut->aPixels)
        if ((v >> 24) != 0)
            v = AvoidKeyBlack(v);
    // Keeps the colours and only raises alpha to full, so soft edges become solid.
    if (params.GetInt("opaque", 0))
        for (uint32_t& v : pOut->aPixels)
            v |= 0xFF000000u;
    return 1;
}
