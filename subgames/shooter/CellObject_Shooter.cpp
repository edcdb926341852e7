#include "subgames/shooter/CellObject_Shooter.h"

#include "engine/globals/Numbers.h"
#include "platform/time/Random.h"
#include "subgames/shooter/EnemyFire.h"

namespace {

constexpr std::int16_t kFireOdds = 150;

// Products with the random number are taken in single precision.
std::int16_t RoundedDraw(float scale, float offset)
{
    return Numbers::RoundToInt16(platform::GetRandom().Next() * scale + offset);
}

}  // namespace

CellObject_Shooter::CellObject_Shooter() : m_nSpeed(RoundedDraw(2.0f, 3.0f)) {}

void CellObject_Shooter::TurnOn(std::int16_t xMax, std::int16_t yMax)
{
    m_nFireOdds = kFireOdds;
    StateCell::TurnOn(xMax, yMax);
}

void CellObject_Shooter::Update()
{
    if (m_nHitRecently > 0)
        --m_nHitRecently;
    if (m_bGoodCell) {
        Letxpos(m_nXGoal);
        Letypos(m_nYGoal);
        return;
    }
    // Shown where the previous update left it, then moved on.
    Letxpos(Numbers::SaturateToInt16(std::int32_t{m_nXGoal} + m_nSwingOffset));
    Letypos(m_nYGoal);
    Swing();
    MaybeFire();
}

// The offset is not clamped: a speed that does not divide the limit swings
// a little beyond it.
void CellObject_Shooter::Swing()
{
    const std::int32_t step = m_bMovingRight ? m_nSpeed : -std::int32_t{m_nSpeed};
    m_nSwingOffset = Numbers::SaturateToInt16(m_nSwingOffset + step);
    if (m_nSwingOffset >= m_nSwingLimit || m_nSwingOffset <= 0)
        m_bMovingRight = !m_bMovingRight;
}

// One draw every update, whether or not the odds can fire, so the draws
// keep their order.
void CellObject_Shooter::MaybeFire()
{
    platform::GetRandom().ReseedFromClock();
    if (RoundedDraw(static_cast<float>(m_nFireOdds), 0.0f) != 1)
        return;
    if (const std::shared_ptr<EnemyFireTarget> area = ParentArea<EnemyFireTarget>())
        area->EnemyFire(Getxpos(), Getypos());
}
