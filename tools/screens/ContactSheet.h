#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Surface;

// The pictures of one walk through the screens, kept to be written out as
// PNG files, one per screen, and as one contact sheet of them all.
class ContactSheet
{
public:
    // Keeps a copy of the frame (a 16-bit back buffer) under its name.
    void Add(const std::string& strName, const Surface& frame);
    int GetCount() const { return static_cast<int>(m_aShots.size()); }

    // strFolder/NN_name.png for every picture; 1 when all were written.
    int WritePictures(const std::string& strFolder) const;
    // Every picture at half size in rows of four, its name under it.
    int WriteSheet(const std::string& strPath) const;

private:
    struct Shot
    {
        std::string strName;
        int nWidth;
        int nHeight;
        // 0x00RRGGBB, rows from the top.
        std::vector<uint32_t> aPixels;
    };
    std::string FileName(int i) const;

    std::vector<Shot> m_aShots;
};
