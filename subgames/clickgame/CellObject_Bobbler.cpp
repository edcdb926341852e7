/*
 * Moves a click-game cell: random start steps at construction, an edge test per axis on each
 * Update, hit tests by corners, and a direction flip chosen by the steps' signs. Update tests the
 * edges at the place before the move, then adds both steps. ChangeDirection replaces both steps
 * with fixed values from the first matching rule.
 */
#include "subgames/clickgame/CellObject_Bobbler.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "engine/globals/Field.h"
#include "engine/globals/Numbers.h"
#include "platform/time/Random.h"
#include "subgames/common/PointTest.h"

namespace {

// Step sizes after an edge is met; the direction rules below use the same 10 and 8 as literals.
constexpr std::int16_t kEdgeStepX = 10;
constexpr std::int16_t kEdgeStepY = 8;

// round(r * span - span / 2), reckoned in single precision as the draws are.
std::int16_t StartStep(float span)
{
    const float r = platform::GetRandom().Next();
    return Numbers::RoundToInt16(r * span - span / 2.0f);
}

// The step after the edge test of one axis.
std::int16_t StepAtEdges(std::int32_t position, std::int32_t size, std::int32_t field, std::int16_t step,
                         std::int16_t edgeStep)
{
    // The low edge is tested first, so a cell touching both edges gets +edgeStep.
    if (position <= 0)
        return edgeStep;
    // With a field of 800, a size of 50 and x = 760, 810 >= 800, so the step becomes -10.
    if (position + size >= field)
        return static_cast<std::int16_t>(-edgeStep);
    return step;
}

struct DirectionRule {
    bool (*holds)(std::int16_t h, std::int16_t v);
    std::int16_t newH, newV;
};

// The first rule that holds decides; with H = 0 and V < 0 none does and the
// steps stay.
constexpr std::array<DirectionRule, 4> kDirectionRules = {{
    {[](std::int16_t h, std::int16_t v) { return h >= 0 && v >= 0; }, -10, -8},
    {[](std::int16_t h, std::int16_t v) { return h > 0 && v < 0; }, 10, 8},
    {[](std::int16_t h, std::int16_t v) { return h < 0 && v < 0; }, -10, 8},
    {[](std::int16_t h, std::int16_t v) { return h < 0 && v >= 0; }, 10, -8},
}};

}  // namespace

CellObject_Bobbler::CellObject_Bobbler()
{
    platform::GetRandom().ReseedFromClock();
    // With r = 0.3, 0.3 * 8 - 4 = -1.6, which rounds to a step of -2.
    m_nHDisposition = StartStep(8.0f);
    m_nVDisposition = StartStep(10.0f);
}

void CellObject_Bobbler::Update()
{
    const std::int16_t x = m_ptrBaseObject->Getxpos();
    m_nHDisposition = StepAtEdges(x, m_ptrBaseObject->Getwidth(), kFieldWidth, m_nHDisposition, kEdgeStepX);
    const std::int16_t y = m_ptrBaseObject->Getypos();
    m_nVDisposition = StepAtEdges(y, m_ptrBaseObject->Getheight(), kFieldHeight, m_nVDisposition, kEdgeStepY);
    // The sum is saturated, so a position near the int16 limits does not wrap.
    m_ptrBaseObject->Letxpos(Numbers::SaturateToInt16(std::int32_t{m_ptrBaseObject->Getxpos()} + m_nHDisposition));
    m_ptrBaseObject->Letypos(Numbers::SaturateToInt16(std::int32_t{m_ptrBaseObject->Getypos()} + m_nVDisposition));
}

bool CellObject_Bobbler::DidWeHitCell(GameObject& co)
{
    const std::int16_t x = m_ptrBaseObject->Getxpos();
    const std::int16_t y = m_ptrBaseObject->Getypos();
    const std::int16_t right = Numbers::SaturateToInt16(std::int32_t{x} + m_ptrBaseObject->Getwidth());
    const std::int16_t bottom = Numbers::SaturateToInt16(std::int32_t{y} + m_ptrBaseObject->Getheight());
    bool hit = false;
    for (const auto& [cornerX, cornerY] :
         {std::pair{x, y}, std::pair{right, y}, std::pair{x, bottom}, std::pair{right, bottom}})
        hit = IsPointOnObject(co, cornerX, cornerY) || hit;
    return hit;
}

void CellObject_Bobbler::ChangeDirection()
{
    // H = 3, V = -2 matches the second rule and gives 10, 8; H = 0, V = 5 matches the first and
    // gives -10, -8.
    for (const DirectionRule& rule : kDirectionRules) {
        if (rule.holds(m_nHDisposition, m_nVDisposition)) {
            m_nHDisposition = rule.newH;
            m_nVDisposition = rule.newV;
            return;
        }
    }
}
