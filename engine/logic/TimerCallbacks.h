#pragma once
// The engine's timer procedures. Every timer is started without a window
// (platform::GetTimers().SetTimer) and its procedure runs on the game thread
// from the event loop; the code that starts a timer keeps its id and kills it.
// The animation tick, AnimationTimerProc, is the object model's own
// (engine/model/AnimationTimer.h); the tester's, TesterTimerProc, is in
// engine/recorder/TesterTimer.h.

#include <cstdint>

namespace GlobalVariables {

// One frame of the logic layer, while the application is active. The tick's
// id is not looked at: there is one draw timer.
void DrawTimerProc(int timerId, std::int64_t nowMs);

// One tick of the play area of each kind, when the tick's id is the id of
// that area's game timer. The sub-games run on while the application is
// inactive, so these do not wait.
void ShooterTimerProc(int timerId, std::int64_t nowMs);
void SquareTimerProc(int timerId, std::int64_t nowMs);
void BlinkerTimerProc(int timerId, std::int64_t nowMs);
void BobblerTimerProc(int timerId, std::int64_t nowMs);

}  // namespace GlobalVariables
