#pragma once
// The timer procedure of the objects' animations. ProcessState starts a
// timer without a window for an animation of two or more frames and enters
// the object into g_cAnimatedObjects under its id; the event loop calls this
// procedure at each of its ticks.

#include <cstdint>

namespace GlobalVariables {

// One animation tick: UpdateAnimationState of every object in
// g_cAnimatedObjects whose TimerID is timerId. Does nothing while the
// application is inactive, so animations freeze in the background and go on
// from the same frame when it comes back.
void AnimationTimerProc(int timerId, std::int64_t nowMs);

}  // namespace GlobalVariables
