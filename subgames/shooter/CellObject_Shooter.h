#pragma once
// CellObject_Shooter: the player's ship (the good cell) and each enemy of the
// formation. The ship jumps to its goal at each Update; an enemy swings
// right from its anchor (the goal) at its own speed, turns back at or beyond
// the swing limit and again at or below 0, and at random fires a shot
// through its area (EnemyFireTarget).
//
// The constructor draws the speed, round(2r + 3), so the order of cells made
// is the order of draws.

#include <cstdint>

#include "subgames/common/StateCell.h"

class CellObject_Shooter final : public StateCell {
public:
    CellObject_Shooter();

    // The fire odds become 150 here: a cell never turned on never fires.
    void TurnOn(std::int16_t xMax, std::int16_t yMax) override;
    using StateCell::TurnOn;
    void Update() override;

    bool IsGoodCell() const { return m_bGoodCell; }
    std::int16_t Speed() const { return m_nSpeed; }
    std::int16_t FireOdds() const { return m_nFireOdds; }

private:
    void Swing();
    void MaybeFire();

    std::int16_t m_nSwingOffset = 0;
    std::int16_t m_nSpeed;
    std::int16_t m_nSwingLimit = 150;
    std::int16_t m_nFireOdds = 0;
    bool m_bMovingRight = true;
};
