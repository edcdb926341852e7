#pragma once
// The click game's play area (type word "playareabobbler"), on the cell-game
// frame. Turning on fills the 800 by 600 field with 30 drifting cells
// (CellObject_Bobbler), the odd ones "good" and the even ones "bad", each
// at a random point. A click hides every bad cell under the point and costs a
// life for every good one, which also brings three more bad cells while
// fewer than 40 have been made (so at most 42 are). A tick moves every cell,
// hidden ones too, and ends the game won when no bad cell is visible, lost
// when bad cells are but no good one is; the fifth life lost ends it lost.
//
// Lives are 5 when the area is made and nothing gives them back: "stopgame"
// then "startgame" shows every cell again, bad cells clicked away among
// them, with the lives that are left. EndGame stops the game in full ("Play1"
// shown) before it sends the result.
//
// Random draws, for each cell made: its horizontal step, its vertical step
// (both when it is constructed), then its x and its y.

#include <cstdint>
#include <memory>
#include <string>

#include "subgames/clickgame/CellDataFiles.h"
#include "subgames/common/CellListPlayArea.h"

class PlayAreaObject_Bob final : public CellListPlayArea {
public:
    PlayAreaObject_Bob() : CellListPlayArea(PlayAreaKind::Bobbler) {}

    // Kept for the cell games' common interface; this game has no shots.
    void EnemyFire(std::int16_t /*xpos*/, std::int16_t /*ypos*/) {}

    std::int16_t CellsMade() const { return m_nCellsMade; }
    std::int16_t GameState() const { return m_nGameState; }

protected:
    // Builds the 30 cells; the settings' cell list is not used.
    void LoadCells(const std::string& path) override;
    void OnTurnedOn() override { m_nGameState = kRunning; }
    void OnGameStarting() override { m_nGameState = kRunning; }
    void Click(std::int16_t x, std::int16_t y, const std::string& action) override;
    void PlayTick() override;

private:
    static constexpr std::int16_t kRunning = 1;
    static constexpr std::int16_t kWaitingForReplay = 2;

    void AddBadCells(std::int16_t count);
    void MakeCell(std::int16_t number, CellSide side);
    // What a click does to one visible cell under the point.
    void HitCell(CellObject& cell);
    // Shows the screen's "replay" button; nothing calls it.
    void ShowReplay();
    // "\info\" and the sub-game screen's name: the folder of the cell files.
    std::string CellFolder();

    std::int16_t m_nCellsMade = 0;
    // 0 when made, kRunning once turned on or started.
    std::int16_t m_nGameState = 0;
};
