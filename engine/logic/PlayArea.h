#pragma once
// What the engine asks of a running play area: the id of its game timer and
// one tick of its game. The sub-game kinds implement it; the play-area timer
// procedures reach them only through this interface.

#include <cstdint>

class PlayArea {
public:
    virtual ~PlayArea() = default;
    // The id of the area's running game timer, 0 when none runs.
    virtual std::int16_t GameUpdateTimerID() = 0;
    // One tick of the area's game.
    virtual void UpdateGameData() = 0;
};
