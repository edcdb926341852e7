#pragma once
// A clock that moves only when told to. Its time of day starts at a fixed
// local date and time, so runs on it are the same on every machine.

#include "platform/time/Clock.h"

namespace platform {

class VirtualClock final : public Clock {
public:
    // 12:00:00 on 1 June 2004 unless given another start.
    explicit VirtualClock(LocalDateTime start = {2004, 6, 1, 12, 0, 0});

    std::int64_t NowMs() const override { return m_nowMs; }
    LocalDateTime LocalTime() const override;

    // Moves the time on without running anything; negative steps are ignored.
    void Advance(std::int64_t ms);
    void AdvanceTo(std::int64_t nowMs);

private:
    LocalDateTime m_start;
    std::int64_t m_nowMs = 0;
};

}  // namespace platform
