#pragma once
// The generator the backends install: seeded once from a clock (its date and
// time of day to the millisecond, and its monotonic count), so that a run on
// the virtual clock repeats and a run on the real one does not.

#include <cstdint>
#include <random>
#include <vector>

#include "platform/time/Clock.h"
#include "platform/time/Random.h"

namespace platform {

class ClockRandom final : public Random {
public:
    // The clock must outlive the generator.
    explicit ClockRandom(const Clock& clock);

    float Next() override;
    void ReseedFromClock() override;

private:
    std::vector<std::uint32_t> ClockWords() const;

    const Clock& m_clock;
    std::mt19937 m_engine;
};

}  // namespace platform
