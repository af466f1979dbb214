/*
 * Plain value arithmetic on two public floats: the compound operators change the vector in place
 * and return it, so calls chain, while the others build a new vector.
 */
#pragma once

// Two 32-bit floats: positions with fractions, velocities, scales.
class Vector2
{
public:
    Vector2() : x(0.0f), y(0.0f) {}
    Vector2(float fX, float fY) : x(fX), y(fY) {}

    Vector2& operator+=(const Vector2& v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }
    Vector2& operator-=(const Vector2& v)
    {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    // Changes this vector, unlike operator+: adding (3, 4) to (1, 2) leaves it at (4, 6).
    Vector2& Add(const Vector2& v) { return *this += v; }

    Vector2 operator+(const Vector2& v) const { return Vector2(x + v.x, y + v.y); }
    Vector2 operator-(const Vector2& v) const { return Vector2(x - v.x, y - v.y); }
    Vector2 operator-() const { return Vector2(-x, -y); }
    Vector2 operator*(float f) const { return Vector2(x * f, y * f); }

    float x;
    float y;
};

inline Vector2 operator*(float f, const Vector2& v) { return Vector2(v.x * f, v.y * f); }
