#pragma once
// The object factory: makes the object kind that the type word on line 1 of
// an object description file names, and loads it from that file.

#include <memory>
#include <string>

#include "engine/GameObject.h"

namespace GlobalVariables {

// The object described by the nine-line description file fileName, loaded
// onto surface with parent as its parent; none when it cannot be made.
GameObjectPtr CreateGameObject(const std::string& fileName, GdiHandle surface,
                               const std::shared_ptr<ParentObject>& parent);

}  // namespace GlobalVariables
