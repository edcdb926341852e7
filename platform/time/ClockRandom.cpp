#include "platform/time/ClockRandom.h"

namespace platform {

namespace {

constexpr int kBitsPerNumber = 24;
constexpr float kScale = 1.0f / static_cast<float>(1u << kBitsPerNumber);
// Words of the old state carried into a new seed.
constexpr int kCarriedWords = 8;

}  // namespace

ClockRandom::ClockRandom(const Clock& clock) : m_clock(clock)
{
    const std::vector<std::uint32_t> words = ClockWords();
    std::seed_seq seed(words.begin(), words.end());
    m_engine.seed(seed);
}

float ClockRandom::Next() { return static_cast<float>(m_engine() >> (32 - kBitsPerNumber)) * kScale; }

// A plain re-seed from the time alone would give every caller in the same
// millisecond the same numbers; the old state keeps them apart.
void ClockRandom::ReseedFromClock()
{
    std::vector<std::uint32_t> words = ClockWords();
    for (int i = 0; i < kCarriedWords; ++i)
        words.push_back(m_engine());
    std::seed_seq seed(words.begin(), words.end());
    m_engine.seed(seed);
}

std::vector<std::uint32_t> ClockRandom::ClockWords() const
{
    const LocalDateTime time = m_clock.LocalTime();
    const auto now = static_cast<std::uint64_t>(m_clock.NowMs());
    auto word = [](int value) { return static_cast<std::uint32_t>(value); };
    return {word(time.year),
            word(time.month),
            word(time.day),
            word(time.hour),
            word(time.minute),
            word(time.second),
            word(time.millisecond),
            static_cast<std::uint32_t>(now),
            static_cast<std::uint32_t>(now >> 32)};
}

}  // namespace platform
