/*
 * Turns a sub-game screen on, then sends "startgame" to each child whose type starts with
 * "playarea", comparing types without regard to case.
 */
#include "support/StartedSubgames.h"

#include "engine/globals/KeyedCollection.h"
#include "engine/globals/Text.h"

namespace startedsubgames {

std::vector<GameObjectPtr> Start(const GameObjectPtr& screen)
{
    // A null screen or another type is left untouched.
    if (!screen || !Text::EqualsNoCase(screen->GetObjectType(), "subgame"))
        return {};
    screen->TurnOn();
    std::vector<GameObjectPtr> areas;
    // Children are read after TurnOn, when the cells exist.
    for (const GameObjectPtr& child : screen->GetChildren()->Snapshot()) {
        if (!Text::StartsWithNoCase(child->GetObjectType(), "playarea"))
            continue;
        bool isValid = false;
        child->HandleMessage("startgame", nullptr, false, isValid);
        areas.push_back(child);
    }
    return areas;
}

}  // namespace startedsubgames
