#pragma once
// The shooter's play area (type word "playareashooter"), on the cell-game
// frame: 2 lives at each TurnOn, ticks of 50 ms on "Hard" and 60 ms else,
// and the cells taken out by "acceptedcell" kept aside.
//
// FIXME: its enemies, shots, player and tick are still to come; until then
// it makes no cells and its ticks do nothing.

#include <string>

#include "subgames/common/CellListPlayArea.h"

class PlayAreaObject_Shtr final : public CellListPlayArea {
public:
    PlayAreaObject_Shtr() : CellListPlayArea(PlayAreaKind::Shooter) {}

protected:
    void LoadCells(const std::string& path) override;
    void PlayTick() override;
};
