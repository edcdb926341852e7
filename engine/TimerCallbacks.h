#pragma once
// The engine's timer procedures. Every timer is started without a window
// (platform::GetTimers().SetTimer) and its procedure runs on the game thread
// from the event loop; the Parts that start a timer keep its id and kill it.

#include <cstdint>

namespace GlobalVariables {

// One animation tick: UpdateAnimationState of every object in
// g_cAnimatedObjects whose TimerID is timerId. Does nothing while the
// application is inactive, so animations freeze in the background and go on
// from the same frame when it comes back.
void AnimationTimerProc(int timerId, std::int64_t nowMs);

// FIXME: DrawTimerProc (draw one frame of the logic layer), the four
// play-area procedures (ShooterTimerProc, SquareTimerProc, BlinkerTimerProc,
// BobblerTimerProc) and TesterTimerProc belong here too.

}  // namespace GlobalVariables
