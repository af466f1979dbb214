#pragma once

// Two 32-bit integers: mouse positions and hit tests.
class Point
{
public:
    Point() : x(0), y(0) {}
    Point(int nX, int nY) : x(nX), y(nY) {}

    int x;
    int y;
};
