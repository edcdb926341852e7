#pragma once
// CellObject_Bobbler: a cell of the click game. It drifts across the 800 by
// 600 field with a horizontal and a vertical step of its own and turns back
// at the edges; good and bad cells move alike (which one a cell is, is only
// its object type).
//
// Its start steps are drawn when it is made (the generator re-seeded first):
// horizontal round(r * 8 - 4), vertical round(r * 10 - 5). A start step of 0
// stays 0 until the cell lies at or beyond an edge on that axis; once it has
// met an edge, the step is 10 or -10 sideways and 8 or -8 up and down.

#include <cstdint>

#include "engine/model/GameObject.h"
#include "subgames/common/StateCell.h"

class CellObject_Bobbler final : public StateCell {
public:
    CellObject_Bobbler();

    // One move: the edges are tested at the position before it, so a cell
    // may end up to one step beyond an edge and turns back the next time.
    void Update() override;
    // Whether one of the cell's four corners lies on co; all four are asked.
    // A smaller object inside the cell that covers no corner is not found.
    bool DidWeHitCell(GameObject& co);
    // Both steps from the signs of the present ones.
    void ChangeDirection();

    std::int16_t GetHDisposition() const { return m_nHDisposition; }
    std::int16_t GetVDisposition() const { return m_nVDisposition; }
    void SetHDisposition(std::int16_t newH) { m_nHDisposition = newH; }
    void SetVDisposition(std::int16_t newV) { m_nVDisposition = newV; }
    // Kept for the cells' common interface; a drifting cell has nothing to reset.
    void ResetBall() {}

private:
    // Pixels added to xpos and ypos by each move (positive: right, down).
    std::int16_t m_nHDisposition;
    std::int16_t m_nVDisposition;
};
