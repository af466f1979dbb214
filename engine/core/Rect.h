#pragma once

#include "engine/core/Point.h"

// All four edges inclusive: width = right - left + 1.
class Rect
{
public:
    Rect() : left(0), top(0), right(0), bottom(0) {}
    Rect(int x1, int y1, int x2, int y2) { Set(x1, y1, x2, y2); }

    void Set(int x1, int y1, int x2, int y2)
    {
        left = x1 < x2 ? x1 : x2;
        top = y1 < y2 ? y1 : y2;
        right = x1 < x2 ? x2 : x1;
        bottom = y1 < y2 ? y2 : y1;
    }
    // Inclusive edges: the result is w + 1 wide and h + 1 high; callers rely on it.
    void SetXYWH(int x, int y, int w, int h) { Set(x, y, x + w, y + h); }

    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    int GetLeft() const { return left; }
    int GetTop() const { return top; }
    int GetRight() const { return right; }
    int GetBottom() const { return bottom; }

    int Contains(const Point& pt) const
    {
        return left <= pt.x && pt.x <= right && top <= pt.y && pt.y <= bottom;
    }

    int left;
    int top;
    int right;
    int bottom;
};
