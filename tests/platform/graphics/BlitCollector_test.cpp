// A frame drawn only where it differs from the last must come out pixel for
// pixel as the frame drawn in full. Random frames over a few sprites, each
// changed a little from the one before (a sprite moved, added, taken away,
// put in another order, its pixels changed, the target written directly),
// are drawn both ways in each format.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "platform/graphics/BlitCollector.h"

namespace platform {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// One sprite of a frame: source indexes m_sources, x and y place it on the target, from is the
// part of the source drawn, which may reach past the source's edges, and keyed means pixels equal
// to m_key are skipped.
struct Placed {
    int source = 0;
    int x = 0;
    int y = 0;
    SurfaceRect from;
    bool keyed = false;
};

class BlitCollectorTest : public ::testing::TestWithParam<PixelFormat> {
protected:
    void SetUp() override
    {
        // The key is encoded in the tested format so key pixels compare equal to what SetPixelAt
        // stores.
        m_key = EncodeXrgb(GetParam(), 0x00C8C8C8u);
        // Source 0 is the backdrop, as big as the target and with no key pixel, so drawn unkeyed
        // at (0, 0) it covers the whole target.
        m_sources.push_back(RandomSurface(kWidth, kHeight, 0));  // a backdrop with no key pixel
        for (int i = 0; i < 6; ++i)
            m_sources.push_back(RandomSurface(Between(3, 24), Between(3, 24), 3));
    }

    // Both ends are included, as uniform_int_distribution draws from the closed range.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // Pixels of few colours; one in keyEvery (when not 0) is the key.
    std::shared_ptr<Surface> RandomSurface(int width, int height, int keyEvery)
    {
        auto surface = std::make_shared<Surface>(width, height, GetParam());
        // With keyEvery 3, Between(1, 3) == 1 makes about one pixel in three the key; with 0, no
        // pixel is.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                surface->SetPixelAt(x, y, keyEvery && Between(1, keyEvery) == 1 ? m_key : RandomColour());
        return surface;
    }

    std::uint32_t RandomColour()
    {
        // One of 64 values, each a multiple of one fixed step, put into the tested format.
        return EncodeXrgb(GetParam(), static_cast<std::uint32_t>(Between(0, 63)) * 0x00030507u);
    }

    Placed RandomPlaced()
    {
        Placed placed;
        // Never 0, so new sprites never use the backdrop.
        placed.source = Between(1, static_cast<int>(m_sources.size()) - 1);
        const Surface& source = *m_sources[static_cast<std::size_t>(placed.source)];
        // The source rectangle may start up to two pixels before the source and end up to two past
        // it, and the place may hang ten pixels off the top or left or start at the far edge, so
        // ClipCopy has trimming to do.
        placed.from = {Between(-2, 2), Between(-2, 2), source.Width() - Between(-2, 3),
                       source.Height() - Between(-2, 3)};
        placed.x = Between(-10, kWidth);
        placed.y = Between(-10, kHeight);
        // Keyed three times in four.
        placed.keyed = Between(0, 3) != 0;
        return placed;
    }

    void Change(std::vector<Placed>& frame)
    {
        // Cases 6 and 7, and any case whose size condition fails, leave the frame as it was; those
        // frames check that nothing is drawn.
        const int what = Between(0, 7);
        const auto any = [&] { return static_cast<std::size_t>(Between(0, static_cast<int>(frame.size()) - 1)); };
        if (what == 0 && frame.size() > 2) {
            Placed& moved = frame[any()];
            moved.x += Between(-3, 3);
            moved.y += Between(-3, 3);
        } else if (what == 1 && frame.size() < 12) {
            frame.insert(frame.begin() + static_cast<std::ptrdiff_t>(any()), RandomPlaced());
        } else if (what == 2 && frame.size() > 2) {
            // Erasing and swapping use indexes from 1 up, so neither removes or reorders the
            // backdrop at index 0.
            frame.erase(frame.begin() + static_cast<std::ptrdiff_t>(std::max<std::size_t>(1, any())));
        } else if (what == 3 && frame.size() > 3) {
            const std::size_t at = std::max<std::size_t>(1, any());
            std::swap(frame[at], frame[at == 1 ? 2 : at - 1]);
        } else if (what == 4) {
            // Changes one pixel of any source, backdrop included, perhaps to the key, without
            // moving anything, so the collected frame must still match wherever that source is
            // drawn.
            Surface& source = *m_sources[static_cast<std::size_t>(Between(0, static_cast<int>(m_sources.size()) - 1))];
            source.SetPixelAt(Between(0, source.Width() - 1), Between(0, source.Height() - 1),
                              Between(0, 2) == 0 ? m_key : RandomColour());
        } else if (what == 5) {
            frame.back() = RandomPlaced();  // the cursor changes
        }
        // Otherwise the frame is the same as the last one.
    }

    // Every blit of the frame as a Blt would clip it, onto the target in
    // full, or collected.
    void Draw(const std::vector<Placed>& frame, Surface& target, BlitCollector* collector)
    {
        for (const Placed& placed : frame) {
            const std::shared_ptr<Surface>& source = m_sources[static_cast<std::size_t>(placed.source)];
            int x = placed.x;
            int y = placed.y;
            SurfaceRect from = placed.from;
            // ClipCopy trims x, y and from in place to what lies on both surfaces and returns
            // false when nothing is left, so both ways get the same clipped blit.
            if (!ClipCopy(target, x, y, *source, from))
                continue;
            const std::optional<std::uint32_t> key = placed.keyed ? std::optional(m_key) : std::nullopt;
            // Collected blits are only noted here; Finish draws them onto the target.
            if (collector)
                collector->Add(source, x, y, from, key);
            else if (key)
                BlitKeyed(target, x, y, *source, from, *key);
            else
                BlitCopy(target, x, y, *source, from);
        }
    }

    // A fixed seed makes each run draw the same frames, so a failing frame number repeats.
    std::mt19937 m_random{20261216};
    std::uint32_t m_key = 0;
    std::vector<std::shared_ptr<Surface>> m_sources;
};

// Each rect includes its left and top and excludes its right and bottom.
bool Inside(const ChangedArea& area, int x, int y)
{
    return std::any_of(area.Rects().begin(), area.Rects().end(), [&](const SurfaceRect& rect) {
        return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
    });
}

TEST_P(BlitCollectorTest, DrawsOnlyWhatChangedAndEndsAsTheFullFrame)
{
    const PixelFormat format = GetParam();
    Surface full(kWidth, kHeight, format);
    Surface collected(kWidth, kHeight, format);
    BlitCollector collector;
    // The frame starts with the backdrop drawn whole at (0, 0) without a key, then four random
    // sprites.
    std::vector<Placed> frame{{0, 0, 0, {0, 0, kWidth, kHeight}, false}};
    for (int i = 0; i < 4; ++i)
        frame.push_back(RandomPlaced());
    int framesWithNothingChanged = 0;
    for (int number = 0; number < 1000; ++number) {
        Change(frame);
        // About one frame in 41 writes one pixel in both targets alike.
        if (Between(0, 40) == 0) {
            // Something else writes the target between frames.
            const int x = Between(0, kWidth - 1);
            const int y = Between(0, kHeight - 1);
            full.SetPixelAt(x, y, RandomColour());
            collected.SetPixelAt(x, y, full.PixelAt(x, y));
        }
        // Taken after the direct write, so changes counted against it are those of drawing alone.
        const Surface before = collected;
        Draw(frame, full, nullptr);
        collector.Start();
        Draw(frame, collected, &collector);
        ChangedArea changed;
        collector.Finish(collected, changed);
        framesWithNothingChanged += changed.IsEmpty();

        int wrong = 0;
        int changedOutside = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                wrong += collected.PixelAt(x, y) != full.PixelAt(x, y);
                // A pixel that differs from before must lie in the reported area; pixels inside
                // the area may also stay the same.
                changedOutside += !Inside(changed, x, y) && collected.PixelAt(x, y) != before.PixelAt(x, y);
            }
        }
        ASSERT_EQ(wrong, 0) << "frame " << number;
        ASSERT_EQ(changedOutside, 0) << "frame " << number << ": a change outside the changed area";
    }
    // Cases 6 and 7 alone leave about one frame in four unchanged, well above 20 of 1000.
    EXPECT_GT(framesWithNothingChanged, 20) << "frames that are the same as the last draw nothing";
}

// Each format runs the whole test with its own key and colours encoded.
INSTANTIATE_TEST_SUITE_P(Formats, BlitCollectorTest,
                         ::testing::Values(PixelFormat::Xrgb8888, PixelFormat::Rgb565, PixelFormat::Rgb555));

}  // namespace
}  // namespace platform
