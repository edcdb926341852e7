#pragma once
// The brick game's play area (type word "playareablinker"), on the cell-game
// frame: 3 lives at each TurnOn, ticks of 50 ms on "Hard" and 75 ms else.
//
// FIXME: its bricks, ball, paddle, game state and tick are still to come;
// until then it makes no cells and its ticks do nothing.

#include <string>

#include "subgames/common/CellListPlayArea.h"

class PlayAreaObject_Bkr final : public CellListPlayArea {
public:
    PlayAreaObject_Bkr() : CellListPlayArea(PlayAreaKind::Blinker) {}

protected:
    void LoadCells(const std::string& path) override;
    void PlayTick() override;
};
