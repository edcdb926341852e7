#pragma once
// One point class of a point system: its name as first written and its total.

#include <cstdint>
#include <string>

struct PointItem {
    std::string m_strPointClassName;
    std::int16_t m_nPoints = 0;
};
