#pragma once
// FieldCell: a cell that is told the size of the field when it turns on,
// and moves towards a goal point: the shot, and (through StateCell) the
// shooter, brick, ball and click-game cells. Nothing it does depends on the
// field size; it is kept for the games.

#include <cstdint>

#include "subgames/common/CellObject.h"

class FieldCell : public CellObject {
public:
    // The goal point; nothing moves until the next Update.
    void SetGoal(std::int16_t X, std::int16_t Y);
    // Records the field size, then turns the inner object on (which
    // re-enters its current state).
    virtual void TurnOn(std::int16_t xMax, std::int16_t yMax);
    using CellObject::TurnOn;

protected:
    std::int16_t m_nMaxX = 0;
    std::int16_t m_nMaxY = 0;
};
