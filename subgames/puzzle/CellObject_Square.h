#pragma once
// One tile of the sliding-tile puzzle. It shows its piece through its object
// state, glides in a straight line to the goals its play area sets, and tells
// the area of presses on itself and of the end of each glide.
//
// A glide of S steps starts from the tile's home and shows the fractions 0,
// 1/S, ..., (S-1)/S of the way on its S ticks; on the S-th the goal becomes
// home and the area hears of the arrival, and the tick after shows the goal.
// A new goal restarts from home, not from where the tile stands.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/model/CoordObject.h"
#include "subgames/common/CellObject.h"

class CellObject_Square;

// What a tile asks of the area that made it.
class SquareTileOwner {
public:
    virtual ~SquareTileOwner() = default;
    // A press inside the tile; which is the name of its current state.
    virtual void SquareClicked(CellObject_Square& Caller, const std::string& Which) = 0;
    // One of the tile's glides has ended.
    virtual void AnimationDone() = 0;
};

class CellObject_Square final : public CellObject, public std::enable_shared_from_this<CellObject_Square> {
public:
    // Unlike the other cells, a tile keeps the preferences it is loaded with.
    CellObject_Square() : CellObject(CellPreferences::AsGiven) {}

    // Presses (actions with "mousedown" or "mouseclick") only: one inside the
    // tile, its right and bottom edges included, plays "owww" and tells the
    // area; every press then reaches the tile's script, relative to the tile.
    void UpdateGameObject(std::int16_t X, std::int16_t Y, const std::string& action) override;

    // --- Own operations ---
    CoordObject GetCurrentPosition() const;
    void SetGoal(std::int16_t X, std::int16_t Y, std::int16_t Steps);
    // One glide step. A glide of fewer than one step ends at its goal at once.
    void Update() override;
    // Home at (XGoal, YGoal), then the inner object on.
    void TurnOn(std::int16_t XGoal, std::int16_t YGoal);
    using CellObject::TurnOn;
    void UpdateValidMoveArea(std::int16_t, std::int16_t, std::int16_t) {}

private:
    void EndGlide();

    bool m_bMoving = false;
    std::int16_t m_nSteps = 1;
    std::int16_t m_nStepCount = 0;
    std::int16_t m_nHomeX = 0;
    std::int16_t m_nHomeY = 0;
};
