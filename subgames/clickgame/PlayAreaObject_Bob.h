#pragma once
// The click game's play area (type word "playareabobbler"), on the cell-game
// frame: 5 lives when made (TurnOn leaves them), ticks of 75 ms on "Hard"
// and 100 ms else, and an EndGame that stops the game in full ("Play1"
// shown) before it sends the result.
//
// FIXME: its good and bad cells, game state, hits and tick are still to
// come; until then it makes no cells and its ticks do nothing.

#include <string>

#include "subgames/common/CellListPlayArea.h"

class PlayAreaObject_Bob final : public CellListPlayArea {
public:
    PlayAreaObject_Bob() : CellListPlayArea(PlayAreaKind::Bobbler) {}

protected:
    void LoadCells(const std::string& path) override;
    void PlayTick() override;
};
