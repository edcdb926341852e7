#pragma once
// The system's clock: a monotonic count and the local time of day.

#include "platform/time/Clock.h"

namespace platform {

class RealClock final : public Clock {
public:
    RealClock();
    std::int64_t NowMs() const override;
    LocalDateTime LocalTime() const override;

private:
    std::int64_t m_startTicks;
};

}  // namespace platform
