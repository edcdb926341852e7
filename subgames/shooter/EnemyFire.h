#pragma once
// What an enemy cell asks of the area that made it: a shot fired downwards
// from the enemy's position. The cell finds it by a checked cast of its
// weak Parent.

#include <cstdint>

class EnemyFireTarget {
public:
    virtual void EnemyFire(std::int16_t xpos, std::int16_t ypos) = 0;

protected:
    ~EnemyFireTarget() = default;
};
