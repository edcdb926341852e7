/*
 * Counts virtual milliseconds from a fixed local start. It moves only forward, through Advance and
 * AdvanceTo, and turns that count into a calendar date and time of day with std::chrono.
 */
#include "platform/headless/VirtualClock.h"

#include <chrono>

namespace platform {

VirtualClock::VirtualClock(LocalDateTime start) : m_start(start) {}

void VirtualClock::Advance(std::int64_t ms)
{
    if (ms > 0)
        m_nowMs += ms;
}

void VirtualClock::AdvanceTo(std::int64_t nowMs)
{
    // Earlier targets are ignored, so the clock never goes back.
    if (nowMs > m_nowMs)
        m_nowMs = nowMs;
}

LocalDateTime VirtualClock::LocalTime() const
{
    using namespace std::chrono;
    const year_month_day startDay{year{m_start.year}, month{static_cast<unsigned>(m_start.month)},
                                  day{static_cast<unsigned>(m_start.day)}};
    const auto startTime = sys_days{startDay} + hours{m_start.hour} + minutes{m_start.minute} + seconds{m_start.second};
    // The start's milliseconds are added too. From 1 June 2004 12:00:00, 90061000 ms gives 2 June
    // 13:01:01, with the day, month and year rolling by the calendar.
    const auto now = startTime + milliseconds{m_nowMs} + milliseconds{m_start.millisecond};
    const auto nowDay = floor<days>(now);
    const year_month_day date{nowDay};
    const hh_mm_ss time{now - nowDay};
    return LocalDateTime{static_cast<int>(date.year()),
                         static_cast<int>(unsigned{date.month()}),
                         static_cast<int>(unsigned{date.day()}),
                         static_cast<int>(time.hours().count()),
                         static_cast<int>(time.minutes().count()),
                         static_cast<int>(time.seconds().count()),
                         static_cast<int>(time.subseconds().count())};
}

}  // namespace platform
