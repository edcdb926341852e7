#pragma once
// The play areas of a sub-game screen make their cells only when the screen
// is turned on, and the puzzle deals its tiles only when its game starts:
// tests that load a game's data turn its sub-game screens on and start them
// so that every cell file is read.

#include <vector>

#include "engine/model/GameObject.h"

namespace startedsubgames {

// Turns the screen on when its type is "subgame" and sends "startgame" to
// each of its play areas; answers those play areas (none for any other
// screen).
std::vector<GameObjectPtr> Start(const GameObjectPtr& screen);

}  // namespace startedsubgames
