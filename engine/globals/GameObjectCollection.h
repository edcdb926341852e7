#pragma once
// The collection game objects are kept in: children (drawn in their order),
// the global game objects and the animated objects. Every change of what one
// holds counts as a change of what is drawn (DrawnRevision.h), so a frame is
// never taken for the last one after a child came or went.

#include <memory>

#include "engine/globals/KeyedCollection.h"
#include "platform/graphics/DrawnRevision.h"

class GameObject;

struct ChildrenChanges {
    static void Changed() { platform::DrawnStateChanged(); }
};

using GameObjectCollection = KeyedCollection<std::shared_ptr<GameObject>, ChildrenChanges>;
