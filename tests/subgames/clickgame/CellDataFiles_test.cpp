#include "subgames/clickgame/CellDataFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ClickCellFiles, EachCellNumberHasItsFile)
{
    // Cell n's file, by its digit at n - 1: "g" the good cells' file, else
    // the digit of "\cellNdata.txt". Cells 1 to 30 are built (odd ones good),
    // 31 to 42 added, always bad.
    const std::string expected =
        "g6g5g4g3g2g1g6g3g4g2g6g1g6g5g2"
        "636661666264";
    ASSERT_EQ(expected.size(), 42u);
    for (std::int16_t n = 1; n <= 42; ++n) {
        const char digit = expected[static_cast<std::size_t>(n - 1)];
        const bool good = digit == 'g';
        const std::string file = good ? "\\gooddata.txt" : std::string("\\cell") + digit + "data.txt";
        EXPECT_EQ(CellDataFileName(n, good ? CellSide::Good : CellSide::Bad), file) << "cell " << n;
    }
    // A good cell's file does not depend on its number.
    EXPECT_EQ(CellDataFileName(12, CellSide::Good), "\\gooddata.txt");
}

}  // namespace
