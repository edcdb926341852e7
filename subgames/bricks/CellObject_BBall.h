#pragma once
// The ball of the brick game. Its play area drives it once a tick: it meets
// bricks and the paddle (DidWeHitCell), turns by where it met them
// (ChangeDirection), moves with its bounces off the left, right and top of
// the 800 by 600 field (Update), and falls into the gutter at the bottom.
// It plays its sound "bounce" at each bounce and each turn.

#include <cstdint>

#include "engine/model/GameObject.h"
#include "subgames/common/StateCell.h"

class CellObject_BBall final : public StateCell {
public:
    // Where the ball starts, and where ResetBall puts it back.
    static constexpr std::int16_t kStartX = 300;
    static constexpr std::int16_t kStartY = 300;

    // One move: the walls are tested at the position before the move, so the
    // ball may end a move up to one step beyond a wall, and sounds once a
    // move however many walls it met. The bottom edge is the gutter and makes
    // no sound.
    void Update() override;
    // True from the move that touched the bottom edge until ResetBall.
    bool DidWeHitTheGutter() const { return m_bHitTheGutter; }
    // Whether the ball and co overlap: the ball's four corners on co, and
    // co's four on the ball, all eight always asked.
    bool DidWeHitCell(GameObject& co);
    // New steps from the angle of the ball's top-left corner seen from co's,
    // then the sound "bounce". The steps do not depend on the old ones. The
    // play area always passes a velocityX of 1; the rule does not use it, so
    // 0 turns the ball as 1 does.
    void ChangeDirection(GameObject& co, std::int16_t velocityX);
    std::int16_t GetHDisposition() const { return m_nHDisposition; }
    std::int16_t GetVDisposition() const { return m_nVDisposition; }
    void SetHDisposition(std::int16_t newH) { m_nHDisposition = newH; }
    void SetVDisposition(std::int16_t newV) { m_nVDisposition = newV; }
    // Back at (300, 300), going right and down, out of the gutter.
    void ResetBall();

private:
    // The full-circle angle in degrees of an arctangent of dy / dx. The
    // constant 3.14159 in place of pi is kept: it is why exact diagonals
    // come out as 45.000038 degrees and kin, and do not turn the ball's
    // horizontal step on a brick.
    static double ConvertToDegrees(double radians, std::int16_t dx, std::int16_t dy);
    void PlayBounce();

    bool m_bHitTheGutter = false;
    std::int16_t m_nHDisposition = 10;
    std::int16_t m_nVDisposition = 10;
};
