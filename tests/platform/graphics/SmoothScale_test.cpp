// The processor's scaling of the full-screen picture: its weights, its
// edges, the parts that changed scaled again alone meeting the rest, and
// the same pixels whichever way the processor works it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/graphics/SmoothScale.h"

namespace platform {
namespace {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> values;

    Pixels(int w, int h, std::uint32_t fill = 0) : width(w), height(h), values(static_cast<std::size_t>(w) * h, fill) {}
    std::uint32_t& At(int x, int y) { return values[static_cast<std::size_t>(y) * width + x]; }
    const std::uint8_t* Bytes() const { return reinterpret_cast<const std::uint8_t*>(values.data()); }
    std::uint8_t* Bytes() { return reinterpret_cast<std::uint8_t*>(values.data()); }
    int Pitch() const { return width * 4; }
};

Pixels Noise(int width, int height, std::uint32_t seed)
{
    Pixels picture(width, height);
    for (std::uint32_t& value : picture.values)
        value = (seed = seed * 1664525u + 1013904223u);  // the top byte too: it must not matter
    return picture;
}

Pixels ScaledWhole(const SmoothScaler& scaler, const Pixels& from)
{
    Pixels into(scaler.ToWidth(), scaler.ToHeight());
    scaler.Scale(from.Bytes(), from.Pitch(), into.Bytes(), into.Pitch(), {0, 0, into.width, into.height});
    return into;
}

TEST(SmoothScale, WeighsNeighboursByDistanceAndRepeatsTheEdges)
{
    // Black to white, twice as wide: the outer pixels lie beyond the centres
    // of the edge pixels and take them whole.
    Pixels from(2, 1);
    from.At(0, 0) = 0x00000000u;
    from.At(1, 0) = 0x00FFFFFFu;
    const SmoothScaler scaler(2, 1, 4, 3);
    const Pixels into = ScaledWhole(scaler, from);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(into.values[static_cast<std::size_t>(y) * 4 + 0], 0xFF000000u);
        EXPECT_EQ(into.values[static_cast<std::size_t>(y) * 4 + 1], 0xFF3F3F3Fu);
        EXPECT_EQ(into.values[static_cast<std::size_t>(y) * 4 + 2], 0xFFBFBFBFu);
        EXPECT_EQ(into.values[static_cast<std::size_t>(y) * 4 + 3], 0xFFFFFFFFu);
    }
}

TEST(SmoothScale, OneColourStaysThatColourAtEverySize)
{
    const struct {
        int fromWidth, fromHeight, toWidth, toHeight;
    } sizes[] = {{800, 600, 1440, 1080}, {800, 600, 1366, 1024}, {800, 600, 400, 300}, {1, 1, 3, 3}, {3, 1, 7, 5}};
    for (const auto& size : sizes) {
        const Pixels from(size.fromWidth, size.fromHeight, 0x00A05A17u);
        const SmoothScaler scaler(size.fromWidth, size.fromHeight, size.toWidth, size.toHeight);
        const Pixels into = ScaledWhole(scaler, from);
        int wrong = 0;
        for (std::uint32_t value : into.values)
            wrong += value != 0xFFA05A17u;
        EXPECT_EQ(wrong, 0) << size.fromWidth << "x" << size.fromHeight << " to " << size.toWidth << "x"
                            << size.toHeight;
    }
}

TEST(SmoothScale, PartsScaledAloneMeetTheWholeAndThePlainLoop)
{
    const Pixels from = Noise(800, 600, 7);
    const SmoothScaler scaler(800, 600, 1440, 1080);
    const Pixels whole = ScaledWhole(scaler, from);

    Pixels parts(1440, 1080, 0x12345678u);
    Pixels plain(1440, 1080, 0x12345678u);
    // Parts of odd sizes and places, some beyond the edges, tiling the result.
    for (int top = -3; top < 1080; top += 97) {
        for (int left = -5; left < 1440; left += 131) {
            const SurfaceRect part{left, top, left + 131, top + 97};
            scaler.Scale(from.Bytes(), from.Pitch(), parts.Bytes(), parts.Pitch(), part);
            scaler.ScaleWith(ScalePath::Plain, from.Bytes(), from.Pitch(), plain.Bytes(), plain.Pitch(), part);
        }
    }
    EXPECT_TRUE(parts.values == whole.values);
    EXPECT_TRUE(plain.values == whole.values);
}

// Every way the processor has of working the blends gives the plain loop's
// pixels, whole and in parts that start and end anywhere among the eights
// the widest way works in; on sizes grown, shrunk and narrower than eight.
class SmoothScalePath : public ::testing::TestWithParam<ScalePath> {};

TEST_P(SmoothScalePath, GivesThePlainPixelsWholeAndInParts)
{
    const ScalePath path = GetParam();
    if (!SmoothScaler::Has(path))
        GTEST_SKIP() << "this processor has not got the " << (path == ScalePath::Avx2 ? "AVX2" : "SSE2") << " way";
    const struct {
        int fromWidth, fromHeight, toWidth, toHeight;
    } sizes[] = {{800, 600, 1440, 1080}, {800, 600, 1366, 1024}, {800, 600, 533, 401}, {7, 5, 23, 17}, {1, 1, 9, 3}};
    for (const auto& size : sizes) {
        const Pixels from = Noise(size.fromWidth, size.fromHeight, 3);
        const SmoothScaler scaler(size.fromWidth, size.fromHeight, size.toWidth, size.toHeight);
        Pixels plain(size.toWidth, size.toHeight);
        const SurfaceRect all{0, 0, size.toWidth, size.toHeight};
        scaler.ScaleWith(ScalePath::Plain, from.Bytes(), from.Pitch(), plain.Bytes(), plain.Pitch(), all);
        Pixels whole(size.toWidth, size.toHeight);
        scaler.ScaleWith(path, from.Bytes(), from.Pitch(), whole.Bytes(), whole.Pitch(), all);
        EXPECT_TRUE(whole.values == plain.values) << size.toWidth << " by " << size.toHeight << ", whole";
        Pixels parts(size.toWidth, size.toHeight, 0x12345678u);
        for (int top = 0; top < size.toHeight; top += 5)
            for (int left = -3; left < size.toWidth; left += 13)
                scaler.ScaleWith(path, from.Bytes(), from.Pitch(), parts.Bytes(), parts.Pitch(),
                                 {left, top, left + 13, top + 5});
        EXPECT_TRUE(parts.values == plain.values) << size.toWidth << " by " << size.toHeight << ", in parts";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, SmoothScalePath, ::testing::Values(ScalePath::Sse2, ScalePath::Avx2),
                         [](const ::testing::TestParamInfo<ScalePath>& way) {
                             return way.param == ScalePath::Avx2 ? "Avx2" : "Sse2";
                         });

// What a present relies on: a change scaled again over its reach shows as a
// whole scale would, and the pixels beyond the reach do not depend on it.
TEST(SmoothScale, TheReachOfAChangeIsAllItChanges)
{
    const struct {
        int toWidth, toHeight;
    } sizes[] = {{1440, 1080}, {1067, 800}, {500, 375}};
    const SurfaceRect changes[] = {{0, 0, 1, 1}, {397, 298, 405, 301}, {790, 590, 800, 600}, {120, 450, 121, 451}};
    for (const auto& size : sizes) {
        Pixels from = Noise(800, 600, 11);
        const SmoothScaler scaler(800, 600, size.toWidth, size.toHeight);
        for (const SurfaceRect& change : changes) {
            Pixels before = ScaledWhole(scaler, from);
            for (int y = change.top; y < change.bottom; ++y)
                for (int x = change.left; x < change.right; ++x)
                    from.At(x, y) ^= 0x00FFFFFFu;
            const Pixels after = ScaledWhole(scaler, from);
            const SurfaceRect reach = scaler.Reach(change);
            ASSERT_FALSE(reach.IsEmpty());
            int outside = 0;
            for (int y = 0; y < after.height; ++y)
                for (int x = 0; x < after.width; ++x) {
                    const bool inside = x >= reach.left && x < reach.right && y >= reach.top && y < reach.bottom;
                    outside += !inside && after.values[static_cast<std::size_t>(y) * after.width + x] !=
                                              before.values[static_cast<std::size_t>(y) * before.width + x];
                }
            EXPECT_EQ(outside, 0) << "pixels beyond the reach changed, to " << size.toWidth;
            scaler.Scale(from.Bytes(), from.Pitch(), before.Bytes(), before.Pitch(), reach);
            EXPECT_TRUE(before.values == after.values) << "the reach scaled again, to " << size.toWidth;
        }
    }
    EXPECT_TRUE(SmoothScaler(800, 600, 1440, 1080).Reach({}).IsEmpty());
}

}  // namespace
}  // namespace platform
