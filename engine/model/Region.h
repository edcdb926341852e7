#pragma once
// A named rectangle inside a frame, in frame-local pixels. All four edges
// belong to the region.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Region {
public:
    const std::string& GetName() const { return m_strName; }
    void LetName(const std::string& value) { m_strName = value; }
    std::int16_t GetX1() const { return m_nX1; }
    void LetX1(std::int16_t value) { m_nX1 = value; }
    std::int16_t GetY1() const { return m_nY1; }
    void LetY1(std::int16_t value) { m_nY1 = value; }
    std::int16_t GetX2() const { return m_nX2; }
    void LetX2(std::int16_t value) { m_nX2 = value; }
    std::int16_t GetY2() const { return m_nY2; }
    void LetY2(std::int16_t value) { m_nY2 = value; }

    // Whether a frame-local point lies in the region, edges included.
    bool Contains(std::int32_t x, std::int32_t y) const { return m_nX1 <= x && x <= m_nX2 && m_nY1 <= y && y <= m_nY2; }

private:
    std::string m_strName;
    std::int16_t m_nX1 = 0;
    std::int16_t m_nY1 = 0;
    std::int16_t m_nX2 = 0;
    std::int16_t m_nY2 = 0;
};

// The regions of one frame, in file order, without keys.
using RegionList = std::vector<std::shared_ptr<Region>>;
