#pragma once
// A point in pixels: the spline walker's answer and the sub-games' plain
// point record.

#include <cstdint>

class CoordObject {
public:
    void SetParams(std::int16_t NewX, std::int16_t NewY)
    {
        X = NewX;
        Y = NewY;
    }

    double X = 0;
    double Y = 0;
};
