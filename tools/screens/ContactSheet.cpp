/*
 * Copies each 16-bit frame into its own 32-bit array when it is added, then draws from those
 * copies through cairo. WritePictures saves them one by one, and WriteSheet scales them into a
 * captioned grid. Both take their names from FileName, so a caption matches its picture's file.
 */
#include "tools/screens/ContactSheet.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>

#include "engine/graphics/Surface.h"

namespace
{
const int COLUMNS = 4;
const int CAPTION_HEIGHT = 22;
const int GAP = 8;

// 5 or 6 bits widened to 8 by repeating their top bits, so white stays white.
uint32_t Widen565(uint16_t w)
{
    // Full red 31 gives 248 | 7 = 255, and 16 gives 128 | 4 = 132.
    const uint32_t r = (w >> 11) & 0x1F, g = (w >> 5) & 0x3F, b = w & 0x1F;
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

// A cairo surface over the shot's pixels (RGB24 is 0x00RRGGBB in native words).
cairo_surface_t* SurfaceOf(const uint32_t* pPixels, int nWidth, int nHeight)
{
    // The surface borrows the pixels, so the shot must outlive it. The const_cast holds because
    // callers only read from these surfaces.
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pPixels)),
                                               CAIRO_FORMAT_RGB24, nWidth, nHeight, nWidth * 4);
}
}

void ContactSheet::Add(const std::string& strName, const Surface& frame)
{
    Shot shot;
    shot.strName = strName;
    shot.nWidth = frame.GetWidth();
    shot.nHeight = frame.GetHeight();
    // The pixels start at zero, so a frame without a buffer is kept as a black picture.
    shot.aPixels.resize(static_cast<size_t>(shot.nWidth) * shot.nHeight);
    const uint16_t* pRow = frame.GetPixels();
    // The pitch is added to a uint16_t pointer, so it counts pixels, not bytes.
    for (int y = 0; pRow && y < shot.nHeight; ++y, pRow += frame.GetPitch())
        for (int x = 0; x < shot.nWidth; ++x)
            shot.aPixels[static_cast<size_t>(y) * shot.nWidth + x] = Widen565(pRow[x]);
    m_aShots.push_back(shot);
}

std::string ContactSheet::FileName(int i) const
{
    char szNumber[16];
    // Numbers start at 1 and are padded to two digits: index 0 gives "01_".
    std::snprintf(szNumber, sizeof szNumber, "%02d_", i + 1);
    return szNumber + m_aShots[static_cast<size_t>(i)].strName + ".png";
}

int ContactSheet::WritePictures(const std::string& strFolder) const
{
    int bAll = 1;
    for (int i = 0; i < GetCount(); ++i)
    {
        const Shot& shot = m_aShots[static_cast<size_t>(i)];
        cairo_surface_t* pSurface = SurfaceOf(shot.aPixels.data(), shot.nWidth, shot.nHeight);
        const std::string strPath = strFolder + "/" + FileName(i);
        if (cairo_surface_write_to_png(pSurface, strPath.c_str()) != CAIRO_STATUS_SUCCESS)
        {
            // One failed file does not stop the others; it only turns the result to 0.
            std::fprintf(stderr, "screensheet: cannot write %s\n", strPath.c_str());
            bAll = 0;
        }
        cairo_surface_destroy(pSurface);
    }
    return bAll;
}

int ContactSheet::WriteSheet(const std::string& strPath) const
{
    if (m_aShots.empty())
        return 0;
    // The first shot sets the cell for all; a shot of another size is stretched to fit it.
    const int nCellWidth = m_aShots[0].nWidth / 2;
    const int nCellHeight = m_aShots[0].nHeight / 2;
    // Rounds up: five shots give (5 + 3) / 4 = 2 rows.
    const int nRows = (GetCount() + COLUMNS - 1) / COLUMNS;
    const int nWidth = GAP + COLUMNS * (nCellWidth + GAP);
    const int nHeight = GAP + nRows * (nCellHeight + CAPTION_HEIGHT + GAP);
    cairo_surface_t* pSheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, nWidth, nHeight);
    cairo_t* cr = cairo_create(pSheet);
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 13.0);
    for (int i = 0; i < GetCount(); ++i)
    {
        const Shot& shot = m_aShots[static_cast<size_t>(i)];
        // With 640 x 480 shots, i = 5 is column 1, row 1: x = 8 + 328 = 336, y = 8 + 270 = 278.
        const double x = GAP + (i % COLUMNS) * (nCellWidth + GAP);
        const double y = GAP + (i / COLUMNS) * (nCellHeight + CAPTION_HEIGHT + GAP);
        cairo_surface_t* pShot = SurfaceOf(shot.aPixels.data(), shot.nWidth, shot.nHeight);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, static_cast<double>(nCellWidth) / shot.nWidth, static_cast<double>(nCellHeight) / shot.nHeight);
        cairo_set_source_surface(cr, pShot, 0, 0);
        // The filter belongs to the source pattern, so it is set after the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(pShot);
        cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
        cairo_move_to(cr, x + 2, y + nCellHeight + 16);
        // Drops the four characters of ".png".
        const std::string strCaption = FileName(i).substr(0, FileName(i).size() - 4);
        cairo_show_text(cr, strCaption.c_str());
    }
    cairo_destroy(cr);
    const int bOk = cairo_surface_write_to_png(pSheet, strPath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(pSheet);
    // The captions' font caches go with the sheet.
    cairo_debug_reset_static_data();
    // Cairo's cached fonts hold fontconfig objects, so fontconfig is closed only after cairo has
    // let them go.
    FcFini();
    if (!bOk)
        std::fprintf(stderr, "screensheet: cannot write %s\n", strPath.c_str());
    return bOk;
}
