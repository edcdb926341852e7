#pragma once
// StateCell: a field cell with a state of its own, 0 ("default") or 1
// ("bad"), and a hit countdown: the shooter, brick, ball and click-game
// cells. Its own TurnOn sets both back to 0; the goal point, the good-cell
// flag and what only a constructor sets stay as they are.

#include <cstdint>

#include "engine/model/GameObject.h"
#include "subgames/common/FieldCell.h"

class StateCell : public FieldCell {
public:
    // 0 becomes 1 with the inner state "bad", anything else 0 with "default".
    void SwitchState();
    std::int16_t GetHitRecently() const { return m_nHitRecently; }
    void LetHitRecently(std::int16_t value) { m_nHitRecently = value; }
    // The cell's own 0/1 state, not the inner object's state name
    // (GetCurrentState).
    std::int16_t CurrentState() const { return m_nCurrentState; }
    void TurnOn(std::int16_t xMax, std::int16_t yMax) override;
    using FieldCell::TurnOn;
    // The field size again; the surface is not looked at.
    void UpdateValidMoveArea(GdiHandle binarysurface, std::int16_t width, std::int16_t height);

protected:
    std::int16_t m_nHitRecently = 0;
    std::int16_t m_nCurrentState = 0;
};
