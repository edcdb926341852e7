#pragma once
// CellObject_Shot: one of the ten shots the player and the enemies share. A
// fired shot shows at its launch point (the goal) on its next Update, then
// flies 12 pixels a tick, up for the player's (good) shot, down for an
// enemy's, and hides once it has left the field. A hit shows state "bad" for
// two updates and hides on the third.

#include <cstdint>

#include "engine/globals/Field.h"
#include "subgames/common/FieldCell.h"

class CellObject_Shot final : public FieldCell {
public:
    // The hit state: true runs "bad"; either value leaves two updates.
    void LetGettingDestroyed(bool value);
    bool GettingDestroyed() const { return m_bGettingDestroyed; }
    // Readies a new flight from the launch point; it neither shows the shot
    // nor changes the launch point or the good-cell flag.
    void Reset();
    bool IsGoodCell() const { return m_bGoodCell; }
    void Update() override;

    std::int16_t TicksLeft() const { return m_nTicksLeft; }

private:
    void Fly();

    // A new shot is ready as Reset leaves one; its state needs no asking
    // for, since every object starts in "default".
    bool m_bGettingDestroyed = false;
    std::int16_t m_nTicksLeft = 100;
    std::int16_t m_nDistance = 0;
    std::int16_t m_nBottomLimit = kFieldHeight;
    std::int16_t m_nSpeed = 12;
};
