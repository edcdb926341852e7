#pragma once
// The anchor of the full-screen scaler: bilinear scaling written as the
// plain loop anyone would write, four neighbours a pixel read through
// tables of columns and rows worked out once, built for AVX2 at -O3 so that
// the compiler widens it (ScaleAnchorLoop.h). The full-screen frame is
// measured against it.

#include <cstdint>
#include <vector>

namespace bench {

class PlainBilinear {
public:
    PlainBilinear(int fromWidth, int fromHeight, int toWidth, int toHeight);

    // Whether this processor runs the loop (it has AVX2).
    static bool Runs();
    // The whole result, 0x00RRGGBB pixels, rows packed.
    void Scale(const std::uint32_t* from, std::uint32_t* into) const;

private:
    int m_fromWidth;
    int m_toWidth;
    int m_toHeight;
    std::vector<std::int32_t> m_columnFirst;
    std::vector<std::int32_t> m_columnWeight;  // of the second column, 0 to 256
    std::vector<std::int32_t> m_rowFirst;
    std::vector<std::int32_t> m_rowWeight;
};

}  // namespace bench
