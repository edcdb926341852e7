#pragma once
// The figures of several rounds told by their median and the middle half of
// them (the first and the third quartile), which one round taken under a
// burst of load moves far less than it moves a mean.

#include <vector>

namespace bench {

struct Spread {
    double median = 0;
    double low = 0;   // the first quartile
    double high = 0;  // the third quartile
};

// Linear between the two nearest values, as the usual quartiles are; all
// zero for no value.
Spread SpreadOf(std::vector<double> values);

}  // namespace bench
