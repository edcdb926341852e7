#pragma once
// The point test of the sub-games' corner tests: AreWeOnTheObject, except
// at y = -1. There the engine's test answers for the whole column under the
// point, as mouse actions from scripts need; a corner at y = -1 must instead
// lie in the object's box (edges included), and the object must have a
// picture.

#include <cstdint>

#include "engine/model/GameObject.h"

// x and y in the coordinates of the object's xpos and ypos.
bool IsPointOnObject(GameObject& object, std::int16_t x, std::int16_t y);
