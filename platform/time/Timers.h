#pragma once
// Timers without a window, served on the one game thread by the event loop:
// SetTimer/KillTimer semantics. Ids are never 0, lie in 1..32767 and are not
// reused while live or soon after; a late tick is delivered once; killing and
// starting timers inside a callback is safe; a timer started during a pass
// does not fire in that pass; intervals below 10 ms are raised to 10 ms.

#include <cstdint>
#include <functional>

namespace platform {

// The callback receives the timer's id and the clock's time of the tick.
using TimerProc = std::function<void(int timerId, std::int64_t nowMs)>;

class Timers {
public:
    virtual ~Timers() = default;
    // Starts a repeating timer; answers its id, or 0 when none could be made.
    virtual int SetTimer(int intervalMs, TimerProc callback) = 0;
    // Stops a timer; answers false for an id that is not running.
    virtual bool KillTimer(int timerId) = 0;
};

// The timer service of the running backend.
Timers& GetTimers();
void SetTimers(Timers* timers);

}  // namespace platform
