#pragma once
// CellListPlayArea: the frame of the shooter, the brick game and the click
// game, whose cells stand in a cell list. It owns the game's life:
//
//   TurnOn      drops cells of an earlier TurnOn, sets the lives (by kind),
//               marks the game stopped, turns the inner object on, LoadCells,
//               shows "Play1" on the parent, PlaceCells, starts the game
//               timer, OnTurnedOn, registers the area in its kind's global
//   "startgame" (the whole message) OnGameStarting, then every listed cell
//               is shown; "stopgame" (anywhere) shows "Play1" and hides them
//   the mouse   while running, clicks and moves go to the inner object with
//               the selection prefix, then to Click or Move
//   EndGame     empties the lists, stops, sends the result up; the cells
//               outside the list stay held, off the inner object's
//               children, until the area ends or turns on again
//
// A game derives from it and fills the hooks below. Its cells derive from
// CellObject (subgames/common/CellObject.h); LoadCells makes them with
// LoadCell and hands each to AddCell (or AddCellOutsideList for a cell the
// list must not hold, such as the brick game's ball and paddle).
//
// m_cCells may be emptied by EndGame in the middle of a walk over it: walk it
// by index against its present size, and return once HasEnded() is true.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "subgames/common/CellObject.h"
#include "subgames/common/PlayAreaFrame.h"

class CellListPlayArea : public PlayAreaFrame {
public:
    explicit CellListPlayArea(PlayAreaKind kind);

    // --- GameObject operations with behaviour of their own ---
    void TurnOn() final;
    // Every listed cell, then the inner object, then the game timer. The
    // game stays marked as it was, and the cells stay.
    void TurnOff() final;
    void UpdateGameObject(std::int16_t X, std::int16_t Y, const std::string& action) final;
    void HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode, bool& isValid) final;
    void Release(bool finalRelease) final;

    // --- Own operations ---
    void EndGame(bool Won) final;
    // m_nLives less |Amount|; the game decides what no lives left means.
    void DecrementLife(std::int16_t Amount);

    std::int16_t Lives() const { return m_nLives; }
    const std::vector<std::shared_ptr<CellObject>>& Cells() const { return m_cCells; }
    const std::string& SelectionPrefix() const { return m_strSelectionPrefix; }
    const std::string& CellListPath() const { return m_strCellListPath; }
    // Where the cell list path comes from: the game-settings file that line
    // 6 of the data file names (a full path; "" when it names none), and
    // whether that file could be read (a missing one has shown its box).
    const std::string& GameSettingsPath() const { return m_strGameSettingsPath; }
    bool GameSettingsRead() const { return m_bGameSettingsRead; }

protected:
    // --- Hooks ---
    // Makes the game's cells from path (m_strCellListPath, "" when the
    // settings named none).
    virtual void LoadCells(const std::string& path) = 0;
    // After "Play1" is shown and before the timer starts (the shooter turns
    // its cells on, hides and places them).
    virtual void PlaceCells() {}
    // After the game timer has started (brick, click: game state 1).
    virtual void OnTurnedOn() {}
    // In StartGame, once running and before the cells are shown (brick,
    // click: game state 1).
    virtual void OnGameStarting() {}
    // After a click or a move has reached the inner object; x and y as the
    // area received them.
    virtual void Click(std::int16_t /*x*/, std::int16_t /*y*/, const std::string& /*action*/) {}
    virtual void Move(std::int16_t /*x*/, std::int16_t /*y*/, const std::string& /*action*/) {}
    // A game's own message words, tried after "stopgame" and before
    // "select"; answers whether it took the message (brick: "replaygame",
    // "restartgame").
    virtual bool HandleGameWord(const std::string& /*message*/) { return false; }

    // Reads the game-settings file: line 4 is the cell list path; lines 1 to
    // 3, 5 and 6 are read and not used.
    void LoadGameSettings(const std::string& path) override;

    // --- Helpers ---
    // Into the cell list and among the inner object's children (no key:
    // names need not be unique).
    void AddCell(const std::shared_ptr<CellObject>& cell);
    // Among the inner object's children only; such a cell is held until the
    // area ends or makes a new set.
    void AddCellOutsideList(const std::shared_ptr<CellObject>& cell);
    void StartGame() override;
    void StopGame() override;

    // The cells the area made, in the order made.
    std::vector<std::shared_ptr<CellObject>> m_cCells;
    // Cells taken out of play by "acceptedcell", where the kind keeps them.
    std::vector<std::shared_ptr<CellObject>> m_cAcceptedCells;
    // The cells made outside the list (the brick game's ball and paddle).
    std::vector<std::shared_ptr<CellObject>> m_cCellsOutsideList;
    std::int16_t m_nLives;
    // Full path from line 4 of the game-settings file; "" when none.
    std::string m_strCellListPath;
    std::string m_strGameSettingsPath;
    bool m_bGameSettingsRead = false;

private:
    // What dropping the cells does with the cells outside the list.
    enum class OutsideCells { Released, Held };

    void Select(const std::string& message);
    void AcceptCell(bool verifyMode, bool& isValid);
    // Empties the cell list and the inner object's children and releases
    // what they held, the cells outside the list unless they stay held.
    void DropCells(OutsideCells outside);
    std::shared_ptr<CellObject> FirstListedCellNamed(const std::string& name) const;
};
