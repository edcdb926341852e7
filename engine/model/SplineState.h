#pragma once
// A movement along a polyline, read from the "spline" section of an
// animation's directive file. Each call of GetNextCoords moves StepSize
// pixels along x (along y on a vertical segment) toward the next corner; a
// segment ends at the first step that reaches or passes its corner.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/CoordObject.h"

namespace platform {
class TextStream;
}

class SplineState {
public:
    // Reads the nine lines after a "spline" line and puts the walker on the
    // first point. Answers the problem that makes the section unusable (too
    // few points, lists of unequal length, a text that is not a number, a
    // step of 0 or less, the file ending inside the section), or empty text.
    std::string ProcessDirective(platform::TextStream& info);

    // One step; answers the same record every time.
    const CoordObject& GetNextCoords();
    bool IsSplineDone() const { return m_bSplineDone; }
    // Kept from the interface; nothing calls it and it does nothing.
    void Initialize(std::int16_t X, std::int16_t Y);

    std::int16_t GetStepSize() const { return m_nStepSize; }
    bool GetLoopSpline() const { return m_bLoopSpline; }
    const std::string& GetName() const { return m_strName; }
    std::int16_t GetSegmentIndex() const { return m_nSegmentIndex; }

private:
    bool IsTargetReached() const;
    std::size_t LastIndex() const { return m_cXPoints.size() - 1; }
    void MoveToFirstPoint();

    CoordObject m_Position;
    double m_dCurrentX = 0;
    double m_dCurrentY = 0;
    std::int16_t m_nStepSize = 0;
    bool m_bLoopSpline = false;
    bool m_bSplineDone = false;
    std::string m_strName;
    // The corners, parsed once when the section is read.
    std::vector<double> m_cXPoints;
    std::vector<double> m_cYPoints;
    std::int16_t m_nSegmentIndex = 0;
};
