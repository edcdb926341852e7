#pragma once
// A source that gives the numbers of a list in order, starting again from
// the first after the last; re-seeding leaves it where it is. The replay
// harness installs it for --random, tests for exact draws.

#include <cstddef>
#include <vector>

#include "platform/time/Random.h"

namespace platform {

class ScriptedRandom final : public Random {
public:
    // The numbers must lie in 0 <= r < 1; an empty list gives 0 every time.
    explicit ScriptedRandom(std::vector<float> numbers);

    float Next() override;
    void ReseedFromClock() override {}

private:
    std::vector<float> m_numbers;
    std::size_t m_next = 0;
};

}  // namespace platform
