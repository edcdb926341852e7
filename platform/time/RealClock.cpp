/*
 * NowMs counts steady-clock milliseconds from when the RealClock was built, so it starts near zero
 * and never goes back; LocalTime splits the system clock's time into local calendar fields with
 * localtime_r.
 */
#include "platform/time/RealClock.h"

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

RealClock::RealClock() : m_startTicks(SteadyMs()) {}

std::int64_t RealClock::NowMs() const { return SteadyMs() - m_startTicks; }

LocalDateTime RealClock::LocalTime() const
{
    using namespace std::chrono;
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    // A time before the epoch gives a negative remainder, which the return brings back into
    // 0..999, e.g. -250 becomes 750.
    const auto millisecond = static_cast<int>(now.time_since_epoch().count() % 1000);
    return LocalDateTime{parts.tm_year + 1900,
                         parts.tm_mon + 1,
                         parts.tm_mday,
                         parts.tm_hour,
                         parts.tm_min,
                         parts.tm_sec,
                         millisecond < 0 ? millisecond + 1000 : millisecond};
}

}  // namespace platform
