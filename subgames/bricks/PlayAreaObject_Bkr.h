#pragma once
// The brick game's play area (type word "playareablinker"), on the cell-game
// frame: 3 lives at each TurnOn, ticks of 50 ms on "Hard" and 75 ms else.
//
// It builds 32 bricks (the cell list), a ball and a paddle (children of the
// inner object only) from the files of "\info\<screen>\", where <screen> is
// the name of the sub-game screen: "cell1data.txt" to "cell5data.txt",
// "balldata.txt" and "paddledata.txt". A tick meets the visible bricks,
// then the paddle, then moves the ball and the paddle; no brick left wins,
// a ball in the gutter costs a life, and with lives left the game pauses
// (game state 2, "showobj_replay" to the screen) until "restartgame".
// Pointer moves while not stopped set the paddle's goal, also in a pause.

#include <cstdint>
#include <memory>
#include <string>

#include "subgames/bricks/CellObject_BBall.h"
#include "subgames/bricks/CellObject_Blinker.h"
#include "subgames/common/CellListPlayArea.h"

class PlayAreaObject_Bkr final : public CellListPlayArea {
public:
    PlayAreaObject_Bkr() : CellListPlayArea(PlayAreaKind::Blinker) {}

    // The cell games' enemy fire: a free shot of the cell list would be
    // launched from (xpos, ypos), but the brick game's list holds bricks
    // only, so nothing is fired. Nothing in the game calls it.
    void EnemyFire(std::int16_t xpos, std::int16_t ypos);

    // 0 at creation, 1 playing, 2 paused for a replay.
    std::int16_t GameState() const { return m_nGameState; }
    const std::shared_ptr<CellObject_BBall>& Ball() const { return m_ptrBall; }
    const std::shared_ptr<CellObject_Blinker>& Paddle() const { return m_ptrPaddle; }

protected:
    // The bricks, the ball and the paddle; the path of the settings' cell
    // list is not used.
    void LoadCells(const std::string& path) override;
    void OnTurnedOn() override;
    void OnGameStarting() override;
    void Move(std::int16_t x, std::int16_t y, const std::string& action) override;
    // "replaygame" and "restartgame".
    bool HandleGameWord(const std::string& message) override;
    void PlayTick() override;

private:
    // The folder "\info\<screen>" of the cell files.
    std::string CellFolder();
    void LoadBricks(const std::string& folder);
    // The ball or the paddle: loaded, among the inner object's children
    // only, placed and turned on.
    void LoadLoneCell(const std::shared_ptr<CellObject>& cell, const std::string& objType, const std::string& objName,
                      const std::string& dataFileName, std::int16_t x, std::int16_t y);
    // Answers whether a visible brick was left before this tick's hits.
    bool MeetBricks();
    void LoseBall();
    void ShowReplay();

    std::shared_ptr<CellObject_BBall> m_ptrBall;
    std::shared_ptr<CellObject_Blinker> m_ptrPaddle;
    std::int16_t m_nGameState = 0;
};
