#pragma once

#include <cstdint>

// 0x00RRGGBB in every interface; RGB565 in every surface.
class Color
{
public:
    Color() : m_dwValue(0) {}
    Color(unsigned int dwColor) : m_dwValue(dwColor) {}
    Color(int r, int g, int b) { SetRGB(r, g, b); }

    void SetRGB(int r, int g, int b)
    {
        m_dwValue = (static_cast<unsigned int>(r) & 255u) << 16 | (static_cast<unsigned int>(g) & 255u) << 8 |
                    (static_cast<unsigned int>(b) & 255u);
    }
    void SetValue(unsigned int v) { m_dwValue = v; }
    void SetValue24(unsigned int v) { m_dwValue = v & 0xFFFFFFu; }
    unsigned int GetValue() const { return m_dwValue; }

    int GetR() const { return static_cast<int>((m_dwValue >> 16) & 255u); }
    int GetG() const { return static_cast<int>((m_dwValue >> 8) & 255u); }
    int GetB() const { return static_cast<int>(m_dwValue & 255u); }

    uint16_t To565() const
    {
        return static_cast<uint16_t>(((GetR() & 0xF8) << 8) | ((GetG() & 0xFC) << 3) | (GetB() >> 3));
    }
    // The low bits stay 0: no replication of the high bits.
    static Color From565(uint16_t v)
    {
        Color c;
        c.SetRGB((v >> 8) & 0xF8, (v >> 3) & 0xFC, (v << 3) & 0xFF);
        return c;
    }
    // The blitters compare this with 0xFF00FF00 to skip the key colour.
    unsigned int ToRGBA() const { return m_dwValue << 8; }
    int IsKeyColor() const { return ToRGBA() == 0xFF00FF00u; }

    bool operator==(const Color& c) const { return m_dwValue == c.m_dwValue; }
    bool operator!=(const Color& c) const { return m_dwValue != c.m_dwValue; }

private:
    unsigned int m_dwValue;
};
