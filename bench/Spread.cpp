/*
 * Sorts the values and reads the median and quartiles by linear interpolation between neighbouring
 * sorted values. Example: for {1,2,3,4} the first quartile sits at place 0.75 and comes to 1.75.
 */
#include "bench/Spread.h"

#include <algorithm>
#include <cstddef>

namespace bench {

Spread SpreadOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const auto at = [&values](double share) {
        const double place = share * static_cast<double>(values.size() - 1);
        const auto below = static_cast<std::size_t>(place);
        // Clamped so that a single value serves as all three figures.
        const std::size_t above = std::min(below + 1, values.size() - 1);
        const double fraction = place - static_cast<double>(below);
        return values[below] + (values[above] - values[below]) * fraction;
    };
    return {at(0.5), at(0.25), at(0.75)};
}

}  // namespace bench
