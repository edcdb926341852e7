#include "engine/model/AnimationTimer.h"

#include "engine/globals/GlobalVariables.h"
#include "engine/model/GameObject.h"

namespace GlobalVariables {

void AnimationTimerProc(int timerId, std::int64_t)
{
    if (!g_bAppActive || !g_cAnimatedObjects)
        return;
    // A tick can end an animation (its object leaves the table) or start one
    // (an object joins under a new id, which does not match this tick). The
    // walk goes over a copy that also keeps every object alive to the end of
    // its own update. An object that left during the walk has TimerID 0 or a
    // new id, so a late or stale tick finds nothing to do.
    for (const GameObjectPtr& object : g_cAnimatedObjects->Snapshot()) {
        if (object && object->GetTimerID() == timerId)
            object->UpdateAnimationState();
    }
}

}  // namespace GlobalVariables
