#pragma once
// The object factory: every on-screen object made from data comes from a
// nine-line object description file whose first line, the type word, names
// the object kind. The kinds live above the engine, so they register their
// creators here at start (RegisterAllObjectKinds in subgames/).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/model/GameObject.h"

namespace GlobalVariables {

// Makes a new, unloaded object of one kind.
using ObjectKindCreator = std::function<GameObjectPtr()>;

// Registers the kind made for a type word (compared whole, without regard to
// case). A word registered again keeps its first creator.
void RegisterObjectKind(std::string_view typeWord, ObjectKindCreator creator);
// Whether a creator is registered for the type word.
bool IsObjectKindRegistered(std::string_view typeWord);

// Reads the description file at fileName (a full path), makes the kind its
// type word names and has it load itself with parent as its Parent. A file
// that is missing (with the "not found" message), shorter than nine lines or
// naming an unknown type word (both reported) gives no object; so does one
// whose data does not fit in the memory left (reported).
GameObjectPtr CreateGameObject(const std::string& fileName, GdiHandle surface,
                               const std::shared_ptr<ParentObject>& parent);

}  // namespace GlobalVariables
