// The puzzle's start mark and the time since it.
#include "subgames/puzzle/SquareTimeMark.h"

#include "engine/globals/Numbers.h"
#include "platform/time/Clock.h"

namespace {

// Milliseconds since local midnight, built from the clock's hour, minute, second and millisecond.
std::int64_t DayMsNow()
{
    const platform::LocalDateTime now = platform::GetClock().LocalTime();
    return ((std::int64_t{now.hour} * 60 + now.minute) * 60 + now.second) * 1000 + now.millisecond;
}

float Seconds(std::int64_t ms) { return static_cast<float>(static_cast<double>(ms) / 1000.0); }

}  // namespace

std::int32_t SquareTimeMark::Take()
{
    m_nDayMsAtMark = DayMsNow();
    m_nNowMsAtMark = platform::GetClock().NowMs();
    // Taken at 10:00:03.700, the day time is 36003700 ms and rounds to a mark of 36004, so Elapsed
    // starts just below zero, at about -0.3.
    m_nStartTime = Numbers::RoundToInt32(Seconds(m_nDayMsAtMark));
    return m_nStartTime;
}

float SquareTimeMark::Elapsed() const
{
    const std::int64_t sinceMark = platform::GetClock().NowMs() - m_nNowMsAtMark;
    return Seconds(m_nDayMsAtMark + sinceMark) - static_cast<float>(m_nStartTime);
}
