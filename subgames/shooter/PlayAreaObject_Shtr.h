#pragma once
// The shooter's play area (type word "playareashooter"), on the cell-game
// frame: 2 lives at each TurnOn, ticks of 50 ms on "Hard" and 60 ms else,
// and the cells taken out by "acceptedcell" kept aside.
//
// Its cell list holds the enemies of one formation (chosen at random from
// \info\shooterdata.txt), the ten shots, and the player's ship last. Each
// cell keeps its role by its class and good-cell flag, not by its place, so
// the cells left after an "acceptedcell" play on as what they were; with the
// ship taken, no player's shot flies and nothing hits it.
//
// A tick: the fire cooldown runs down, then the list is walked in order:
// the ship moves to its goal, a shot is tested (a player's shot against
// every visible enemy, an enemy's against the ship) and moved, a visible
// enemy swings and may fire. A tick that finds no visible enemy ends the
// game won; the hit that takes the last life ends it lost at once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "subgames/common/CellListPlayArea.h"
#include "subgames/shooter/CellObject_Shooter.h"
#include "subgames/shooter/CellObject_Shot.h"
#include "subgames/shooter/EnemyFire.h"
#include "subgames/shooter/ShooterFiles.h"

class PlayAreaObject_Shtr final : public CellListPlayArea, public EnemyFireTarget {
public:
    PlayAreaObject_Shtr() : CellListPlayArea(PlayAreaKind::Shooter) {}

    // A hidden shot, if there is one, flies down from (xpos, ypos); no sound
    // and no cooldown.
    void EnemyFire(std::int16_t xpos, std::int16_t ypos) override;

    const std::vector<shooter::Formation>& Formations() const { return m_cFormations; }
    // From 1; 0 when there was no formation to choose.
    std::int16_t FormationNumber() const { return m_nFormation; }

protected:
    // Reads the cell list and the formation file; a cell list that is absent,
    // missing or shorter than three paths makes no cells (told once).
    void LoadCells(const std::string& path) override;
    // Turns each cell on, hides it and gives it its goal and flag.
    void PlaceCells() override;
    void Click(std::int16_t x, std::int16_t y, const std::string& action) override;
    void Move(std::int16_t x, std::int16_t y, const std::string& action) override;
    void PlayTick() override;

private:
    std::vector<std::string> ReadCellListFile(const std::string& path);
    void ReportNoCellList() const;
    void ReadFormationFile();
    void ChooseFormation();
    void MakeCells(const std::vector<std::string>& cellList);

    // The listed cells in their roles.
    std::shared_ptr<CellObject_Shooter> Player() const;
    std::vector<std::shared_ptr<CellObject_Shooter>> Enemies() const;
    std::shared_ptr<CellObject_Shot> FreeShot() const;

    // Tests a visible shot's hits, then moves it; answers false when its hit
    // took the last life and ended the game.
    bool PlayShot(CellObject_Shot& shot, const std::vector<std::shared_ptr<CellObject_Shooter>>& enemies);
    void HitEnemies(CellObject_Shot& shot, const std::vector<std::shared_ptr<CellObject_Shooter>>& enemies);
    // Answers whether the hit left no lives.
    bool HitPlayer(CellObject_Shot& shot);

    std::vector<shooter::Formation> m_cFormations;
    std::int16_t m_nFormation = 0;
    std::int16_t m_nPlayerY = 0;
    // Not reset by TurnOn: the first shot comes after the fifth running tick.
    std::int16_t m_nFireCooldown = 5;
};
