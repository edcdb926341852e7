#pragma once
// Time as the game sees it: a monotonic millisecond count and the local time
// of day. The real clock reads the system; the virtual clock only moves when
// a test or the replay harness advances it.

#include <cstdint>

namespace platform {

struct LocalDateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 12, minute = 0, second = 0;
    int millisecond = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; never goes back.
    virtual std::int64_t NowMs() const = 0;
    virtual LocalDateTime LocalTime() const = 0;
};

// The clock the game runs on; a backend installs it.
Clock& GetClock();
void SetClock(Clock* clock);

}  // namespace platform
