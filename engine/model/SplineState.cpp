// The spline walker and its directive-file section.
#include "engine/model/SplineState.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/globals/Numbers.h"
#include "engine/globals/PathUtilities.h"
#include "engine/globals/Text.h"
#include "platform/files/Files.h"

namespace {

constexpr int kSectionLines = 9;
constexpr int kMostPoints = std::numeric_limits<std::int16_t>::max() + 1;

// The numbers of a blank-separated list, or nothing when one is not a number.
std::optional<std::vector<double>> ParsePoints(const std::string& line)
{
    std::vector<double> points;
    for (const std::string& word : GlobalVariables::SplitWords(line, " ")) {
        std::optional<double> value = Numbers::Parse(word);
        if (!value)
            return std::nullopt;
        points.push_back(*value);
    }
    return points;
}

// An axis is reached once the position has met or passed the corner in the
// segment's direction. An axis along which the segment does not move counts
// as reached: a walker that overshot the previous corner may stand beside it
// and would otherwise never finish the segment.
bool IsAxisReached(double delta, double position, double target)
{
    if (delta > 0)
        return position >= target;
    if (delta < 0)
        return position <= target;
    return true;
}

}  // namespace

std::string SplineState::ProcessDirective(platform::TextStream& info)
{
    std::string lines[kSectionLines];
    for (std::string& line : lines) {
        if (info.AtEndOfStream())
            return "the spline section ends before its nine lines";
        line = info.ReadLine();
    }
    m_bLoopSpline = Text::EqualsNoCase(lines[2], "loop");
    m_strName = lines[3];

    std::optional<double> step = Numbers::Parse(lines[4]);
    if (!step)
        return "the spline step \"" + lines[4] + "\" is not a number";
    m_nStepSize = Numbers::RoundToInt16(*step);
    if (m_nStepSize <= 0)
        return "the spline step \"" + lines[4] + "\" is not above 0";

    std::optional<std::vector<double>> xPoints = ParsePoints(lines[5]);
    std::optional<std::vector<double>> yPoints = ParsePoints(lines[6]);
    if (!xPoints || !yPoints)
        return "a spline coordinate is not a number";
    if (xPoints->size() != yPoints->size())
        return "the spline's x and y lists differ in length";
    if (xPoints->size() < 2)
        return "the spline has fewer than two points";
    // The segment index is a 16-bit number: a walk past its range would
    // turn it negative and read before the first point.
    if (xPoints->size() > static_cast<std::size_t>(kMostPoints))
        return "the spline has more than " + std::to_string(kMostPoints) + " points";
    m_cXPoints = std::move(*xPoints);
    m_cYPoints = std::move(*yPoints);
    m_bSplineDone = false;
    MoveToFirstPoint();
    return "";
}

void SplineState::MoveToFirstPoint()
{
    m_nSegmentIndex = 0;
    m_Position.SetParams(Numbers::RoundToInt16(m_cXPoints[0]), Numbers::RoundToInt16(m_cYPoints[0]));
    m_dCurrentX = m_cXPoints[0];
    m_dCurrentY = m_cYPoints[0];
}

void SplineState::Initialize(std::int16_t, std::int16_t) {}

bool SplineState::IsTargetReached() const
{
    if (m_nSegmentIndex <= 0)
        return true;
    const auto i = static_cast<std::size_t>(m_nSegmentIndex);
    bool xReached = IsAxisReached(m_cXPoints[i] - m_cXPoints[i - 1], m_Position.X, m_cXPoints[i]);
    bool yReached = IsAxisReached(m_cYPoints[i] - m_cYPoints[i - 1], m_Position.Y, m_cYPoints[i]);
    return xReached && yReached;
}

const CoordObject& SplineState::GetNextCoords()
{
    // A spline whose section was refused has no points and never moves.
    if (m_bSplineDone || m_cXPoints.size() < 2)
        return m_Position;
    if (IsTargetReached())
        ++m_nSegmentIndex;
    const auto i = static_cast<std::size_t>(m_nSegmentIndex);
    if (i <= LastIndex()) {
        double dy = m_cYPoints[i] - m_cYPoints[i - 1];
        double sy = dy >= 0 ? 1.0 : -1.0;
        std::int16_t dxr = Numbers::RoundToInt16(m_cXPoints[i] - m_cXPoints[i - 1]);
        std::int16_t sx = dxr >= 0 ? 1 : -1;
        if (dxr != 0) {
            m_dCurrentY += m_nStepSize * (dy / dxr) * sx;
            m_dCurrentX += Numbers::SaturateToInt16(static_cast<std::int64_t>(m_nStepSize) * sx);
        } else {
            m_dCurrentY += m_nStepSize * sy;
        }
        m_Position.SetParams(Numbers::RoundToInt16(m_dCurrentX), Numbers::RoundToInt16(m_dCurrentY));
    }
    if (IsTargetReached() && i == LastIndex()) {
        if (m_bLoopSpline)
            MoveToFirstPoint();
        else
            m_bSplineDone = true;
    }
    return m_Position;
}
