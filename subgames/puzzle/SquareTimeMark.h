#pragma once
// The puzzle's start mark: the time of day in whole seconds, taken at the
// start of a game and again at the solve, and the time since it as the
// puzzle measures it (the time of day, single precision, minus the mark).
//
// The time of day starts again at midnight, where a plain difference would
// turn negative and the game never end. So the time since the mark is the
// time of day at the mark carried on by the monotonic clock: on any tick of
// the same day this is the very time of day.

#include <cstdint>

class SquareTimeMark {
public:
    // Takes the mark now and answers it.
    std::int32_t Take();
    // Seconds since the whole-second mark, in single precision.
    float Elapsed() const;

private:
    std::int64_t m_nDayMsAtMark = 0;
    std::int64_t m_nNowMsAtMark = 0;
    std::int32_t m_nStartTime = 0;
};
