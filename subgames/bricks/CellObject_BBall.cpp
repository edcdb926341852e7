#include "subgames/bricks/CellObject_BBall.h"

#include <cmath>

#include "engine/globals/Field.h"
#include "engine/globals/Numbers.h"
#include "engine/model/MessageCalls.h"
#include "subgames/common/PointTest.h"

namespace {

constexpr double kPi = 3.14159;
constexpr std::int16_t kStep = 10;
// co at this y or below is the paddle; above it, a brick.
constexpr std::int16_t kPaddleZone = 400;
constexpr double kSteepest = 2.0;

std::int16_t Sum(std::int16_t a, std::int16_t b) { return Numbers::SaturateToInt16(std::int32_t{a} + b); }

// Back to radians with the same constant as ConvertToDegrees.
double RadiansOf(double degrees) { return degrees / 180.0 * kPi; }

}  // namespace

void CellObject_BBall::Update()
{
    bool bounced = false;
    const std::int16_t x = m_ptrBaseObject->Getxpos();
    if (x <= 0) {
        m_nHDisposition = kStep;
        bounced = true;
    } else if (Sum(x, m_ptrBaseObject->Getwidth()) >= kFieldWidth) {
        m_nHDisposition = -kStep;
        bounced = true;
    }
    const std::int16_t y = m_ptrBaseObject->Getypos();
    if (y <= 0) {
        m_nVDisposition = kStep;
        bounced = true;
    } else if (Sum(y, m_ptrBaseObject->Getheight()) >= kFieldHeight) {
        m_bHitTheGutter = true;
        m_nVDisposition = -kStep;
    }
    m_ptrBaseObject->Letxpos(Sum(m_ptrBaseObject->Getxpos(), m_nHDisposition));
    m_ptrBaseObject->Letypos(Sum(m_ptrBaseObject->Getypos(), m_nVDisposition));
    if (bounced)
        PlayBounce();
}

// The corners lie at x + width and y + height, not one pixel inside. The
// plain point test decides: at y = -1 the engine's own test answers for the
// whole column under the point, which made a ball at the top touch every
// brick of its column and the paddle far below.
bool CellObject_BBall::DidWeHitCell(GameObject& co)
{
    const std::int16_t x = m_ptrBaseObject->Getxpos();
    const std::int16_t y = m_ptrBaseObject->Getypos();
    const std::int16_t right = Sum(x, m_ptrBaseObject->Getwidth());
    const std::int16_t bottom = Sum(y, m_ptrBaseObject->Getheight());
    bool hit = false;
    for (const auto& [cornerX, cornerY] : {std::pair{x, y}, {right, y}, {x, bottom}, {right, bottom}})
        hit = IsPointOnObject(co, cornerX, cornerY) || hit;
    const std::int16_t cx = co.Getxpos();
    const std::int16_t cy = co.Getypos();
    const std::int16_t cRight = Sum(cx, co.Getwidth());
    const std::int16_t cBottom = Sum(cy, co.Getheight());
    for (const auto& [cornerX, cornerY] : {std::pair{cx, cy}, {cRight, cy}, {cx, cBottom}, {cRight, cBottom}})
        hit = IsPointOnObject(*m_ptrBaseObject, cornerX, cornerY) || hit;
    return hit;
}

double CellObject_BBall::ConvertToDegrees(double radians, std::int16_t dx, std::int16_t)
{
    const double degrees = radians * 180.0 / kPi;
    if (degrees < 0 && dx >= 0)
        return degrees + 360.0;
    if (degrees < 0 || dx < 0)
        return degrees + 180.0;
    return degrees;
}

void CellObject_BBall::ChangeDirection(GameObject& co, std::int16_t)
{
    const std::int16_t dx = Numbers::SaturateToInt16(std::int32_t{m_ptrBaseObject->Getxpos()} - co.Getxpos());
    const std::int16_t dy = Numbers::SaturateToInt16(std::int32_t{co.Getypos()} - m_ptrBaseObject->Getypos());
    const bool againstPaddle = co.Getypos() >= kPaddleZone;
    // The angle of the ball's top-left corner seen from co's, counter-clockwise
    // with y pointing up the screen.
    double angle = 0.0;
    if (dx == 0)
        angle = co.Getypos() > kPaddleZone || dy >= 0 ? 90.0 : 270.0;
    else
        angle = ConvertToDegrees(std::atan(static_cast<double>(dy) / dx), dx, dy);

    double slope = std::tan(RadiansOf(angle));
    if (slope > kSteepest)
        slope = kSteepest;
    if (slope < -kSteepest)
        slope = -kSteepest;
    m_nVDisposition = Numbers::RoundToInt16(kStep * slope);
    if (slope <= 0 && m_nVDisposition == 0)
        m_nVDisposition = -1;
    else if (slope >= 0 && m_nVDisposition == 0)
        m_nVDisposition = 1;
    m_nHDisposition = kStep;

    if (againstPaddle) {
        if (angle <= 90.0)
            m_nVDisposition = static_cast<std::int16_t>(-m_nVDisposition);
        if (angle >= 90.0)
            m_nHDisposition = -kStep;
    } else if (angle <= 45.0 || angle >= 315.0 || (135.0 <= angle && angle < 225.0)) {
        m_nHDisposition = -kStep;
    }
    PlayBounce();
}

void CellObject_BBall::ResetBall()
{
    m_bHitTheGutter = false;
    m_nHDisposition = kStep;
    m_nVDisposition = kStep;
    m_ptrBaseObject->Letxpos(kStartX);
    m_ptrBaseObject->Letypos(kStartY);
}

void CellObject_BBall::PlayBounce() { MessageCalls::Interpret(*m_ptrBaseObject, "runsound bounce", VerifyMode::Off); }
