#pragma once
// The sliding-tile puzzle's play area (type word "playareasquare"). It uses
// less of the frame than the cell games: no cell list, no lives, no "select"
// or "acceptedcell"; its tiles are children of the inner object, made by the
// start of each game.
//
//   TurnOn      marks the game stopped; the parent gets "hideobj_HOK1",
//               "hideobj_EOK1", "showobj_Play1", "showobj_Help1", the inner
//               object "hideobj_Scoring1"; the 1 ms game timer starts; the
//               area registers itself; last, the inner object turns on
//   "startgame" (the whole message) deals a new board
//   "stopgame"  (anywhere) "Play1" and "hideobj_Scoring1" again, tiles gone
//   "endgame"   (the whole message) EndGame(false), in any state
//   the mouse   while running and no tile moves, clicks, presses, releases
//               and moves go to the inner object, relative to the area
//
// FIXME: the board (dealing, slides and shakes, the solve, the time limit)
// is still to come; until then "startgame" only starts an empty game.

#include <cstdint>
#include <string>
#include <vector>

#include "subgames/common/PlayAreaFrame.h"

class PlayAreaObject_Square final : public PlayAreaFrame {
public:
    PlayAreaObject_Square() : PlayAreaFrame(PlayAreaKind::Square) {}

    // --- GameObject operations with behaviour of their own ---
    void TurnOn() final;
    // The inner object, then the game timer; the game stays marked as it was.
    void TurnOff() final;
    void UpdateGameObject(std::int16_t X, std::int16_t Y, const std::string& action) final;
    void HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode,
                       bool& isValid) final;

    void EndGame(bool Won) final;

    // The square settings file as read.
    const std::string& TileDataFile() const { return m_strTileDataFile; }
    std::int32_t TimeLimit() const { return m_nTimeLimit; }
    std::int16_t BoardSize() const { return m_nBoardSize; }
    std::int16_t Pitch() const { return m_nPitch; }
    std::int16_t OriginX() const { return m_nOriginX; }
    std::int16_t OriginY() const { return m_nOriginY; }
    const std::vector<std::string>& PieceNames() const { return m_cPieceNames; }

protected:
    // Lines 1 to 6: the tiles' data file (as written), the time limit in
    // seconds, the board size, the pitch, the top-left tile's x and y; each
    // number is the one its line starts with, rounded. Every further line,
    // blank ones too, is a piece name, piece 1 first.
    void LoadGameSettings(const std::string& path) override;
    void PlayTick() override;

    void StartGame() override;
    void StopGame() override;

private:

    std::string m_strTileDataFile;
    std::int32_t m_nTimeLimit = 0;
    std::int16_t m_nBoardSize = 0;
    std::int16_t m_nPitch = 0;
    std::int16_t m_nOriginX = 0;
    std::int16_t m_nOriginY = 0;
    std::vector<std::string> m_cPieceNames;
    // A tile slides or shakes because of a click: the mouse is ignored.
    bool m_bBusy = false;
};
