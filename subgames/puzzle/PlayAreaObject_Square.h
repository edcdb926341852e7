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
//   "startgame" (the whole message) deals a new board: n by n positions,
//               numbered row by row from 1 at the top left, the hole in the
//               bottom-right corner; piece k belongs at position k
//   "stopgame"  (anywhere) "Play1" and "hideobj_Scoring1" again, tiles gone
//   "endgame"   (the whole message) EndGame(false), in any state
//   the mouse   while running and no tile moves, clicks, presses, releases
//               and moves go to the inner object, relative to the area
//   a press     on a tile beside the hole slides it there in 7 ticks; on any
//               other it shakes the tile (two jitters within 25 pixels and
//               the way home, 3 ticks each)
//   the solve   the tiles fly off the screen in 10 ticks, each to a random
//               height, at random either up to 100 pixels past the right
//               edge or with its right side up to 100 past the left; the
//               game is won at the first tick more than 2 s past the whole
//               second of the solve
//   the limit   the game is lost at the first tick at which the time since
//               the last mark (start or solve) reaches it
//
// Settings that make no board are reported once, at load; "startgame" then
// does nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/CoordObject.h"
#include "subgames/common/PlayAreaFrame.h"
#include "subgames/puzzle/CellObject_Square.h"
#include "subgames/puzzle/SquareTimeMark.h"

class PlayAreaObject_Square final : public PlayAreaFrame, public SquareTileOwner {
public:
    PlayAreaObject_Square() : PlayAreaFrame(PlayAreaKind::Square) {}

    // --- GameObject operations with behaviour of their own ---
    void TurnOn() final;
    // The inner object, then the game timer; the game stays marked as it was.
    void TurnOff() final;
    void UpdateGameObject(std::int16_t X, std::int16_t Y, const std::string& action) final;
    void HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode, bool& isValid) final;

    void EndGame(bool Won) final;

    // --- Own operations ---
    // Whether a tile of the last deal's size at pos lies on an 800 by 600
    // screen.
    bool CheckPosition(const CoordObject& pos) const;
    // A tile's press: a slide into the hole beside it, or a shake.
    void SquareClicked(CellObject_Square& Caller, const std::string& Which) override;
    // A tile's glide has ended: a shake goes on, or the board is tested.
    void AnimationDone() override;

    // The square settings file as read.
    const std::string& TileDataFile() const { return m_strTileDataFile; }
    std::int32_t TimeLimit() const { return m_nTimeLimit; }
    std::int16_t BoardSize() const { return m_nBoardSize; }
    std::int16_t Pitch() const { return m_nPitch; }
    std::int16_t OriginX() const { return m_nOriginX; }
    std::int16_t OriginY() const { return m_nOriginY; }
    const std::vector<std::string>& PieceNames() const { return m_cPieceNames; }

    // The game as it stands: the piece at each position (position 1 first,
    // 0 the hole) and the tiles in the order they were made.
    const std::vector<std::int16_t>& Board() const { return m_aBoard; }
    const std::vector<std::shared_ptr<CellObject_Square>>& Tiles() const { return m_aTiles; }
    bool IsBusy() const { return m_bBusy; }
    bool IsSolved() const { return m_bSolved; }

protected:
    void LoadGameSettings(const std::string& path) override;
    void NoGameSettings(const std::string& dataFileName) override;
    void PlayTick() override;

    void StartGame() override;
    void StopGame() override;

private:
    void MakeTiles();
    // Takes the tiles away from the inner object's children and lets them go.
    void DropTiles();
    // Home of board position p (from 1), relative to the area.
    std::int16_t HomeX(int p) const;
    std::int16_t HomeY(int p) const;
    // The board position of the hole beside p, or -1 when there is none.
    int HoleBeside(int p) const;
    // The shaking tile to a fresh point near its home, in 3 ticks.
    void Jitter();
    bool InOrder() const;
    // Every tile to a fresh point off the screen, in 10 ticks.
    void FlyOff();

    std::string m_strTileDataFile;
    std::int32_t m_nTimeLimit = 0;
    std::int16_t m_nBoardSize = 0;
    std::int16_t m_nPitch = 0;
    std::int16_t m_nOriginX = 0;
    std::int16_t m_nOriginY = 0;
    std::vector<std::string> m_cPieceNames;
    // The settings make a board; otherwise "startgame" does nothing.
    bool m_bBoardReady = false;

    std::int16_t m_nTileWidth = 0;
    std::int16_t m_nTileHeight = 0;
    bool m_bSolved = false;
    // The start mark: whole seconds of the time of day at the start or at
    // the solve.
    SquareTimeMark m_mark;
    std::vector<std::shared_ptr<CellObject_Square>> m_aTiles;
    std::vector<std::int16_t> m_aBoard;
    // A tile slides or shakes because of a click: the mouse is ignored.
    bool m_bBusy = false;
    std::int16_t m_nShakeMovesLeft = 0;
    // Board position of the shaking tile minus 1.
    std::int16_t m_nShakePosition = 0;
    std::shared_ptr<CellObject_Square> m_ptrShakingTile;
};
