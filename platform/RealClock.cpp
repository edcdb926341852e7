/*
 * Gives milliseconds counted from the clock's making on the steady clock, which changes of the
 * wall time do not move, and the local calendar date and time.
 */
#include "platform/RealClock.h"

#include <chrono>
#include <ctime>

namespace platform {

namespace {

std::int64_t SteadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Reading the start here makes a fresh clock read about 0.
RealClock::RealClock() : m_startTicks(SteadyMs()) {}

std::int64_t RealClock::NowMs() const { return SteadyMs() - m_startTicks; }

LocalDateTime RealClock::LocalTime() const
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    // The tm fields count years from 1900 and months from 0; both are shifted to calendar numbers.
    return LocalDateTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                         parts.tm_hour, parts.tm_min, parts.tm_sec};
}

}  // namespace platform
