/*
 * Next hands out the stored numbers through an index that wraps.
 */
#include "platform/time/ScriptedRandom.h"

#include <utility>

namespace platform {

ScriptedRandom::ScriptedRandom(std::vector<float> numbers) : m_numbers(std::move(numbers)) {}

float ScriptedRandom::Next()
{
    if (m_numbers.empty())
        return 0.0f;
    const float number = m_numbers[m_next];
    // With three numbers, index 2 goes back to 0.
    m_next = (m_next + 1) % m_numbers.size();
    return number;
}

}  // namespace platform
