#pragma once
// The brick game's bricks and its paddle. The paddle, the one good cell,
// jumps to its goal at each Update (no speed, no bounds: near the right edge
// it reaches past the field); a brick stays where it was placed.

#include "subgames/common/StateCell.h"

class CellObject_Blinker final : public StateCell {
public:
    void Update() override;
};
