/*
 * Checks Surface pixel storage and the blits between surfaces in the three pixel formats. A sprite
 * built by MakeSprite is drawn with BlitKeyed onto a filled background and compared pixel by pixel
 * with what a keyed draw should leave. A sweep of plain and keyed copies checks clipping at every
 * edge of both the source and the destination. Other tests pin the packed encodings, the widening
 * of 16-bit pixels into FrameBuffer rows, and the stamp that every write must renew, because
 * drawing may reuse what it worked out for a stamp it has already seen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/FrameBuffer.h"
#include "platform/graphics/Surface.h"

using platform::PixelFormat;
using platform::Surface;
using platform::SurfaceRect;

namespace {

// Key colour of the sprites: the pixels that hold it, once encoded for the surface's format, are
// the ones BlitKeyed leaves out.
constexpr std::uint32_t kKeyXrgb = 0x00C8C8C8;
// Background fill, chosen apart from the key and from the sprite colours so that any stray write
// shows up.
constexpr std::uint32_t kBackXrgb = 0x00102030;

// A 4 by 3 sprite: an opaque frame around key pixels, with one opaque pixel
// inside; each opaque pixel has its own colour.
Surface MakeSprite(PixelFormat format)
{
    // '#' marks an opaque pixel and '.' a key pixel; row 1, column 1 is a key pixel, which the
    // keyed test uses as its sample of the key.
    const char* rows[] = {"####", "#..#", "#.##"};
    Surface sprite(4, 3, format);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            sprite.SetXrgbAt(x, y, rows[y][x] == '.' ? kKeyXrgb : 0x00400000u + 0x00000800u * (x + 4 * y) + 0x10);
    return sprite;
}

class KeyedSprite : public ::testing::TestWithParam<PixelFormat> {};

TEST_P(KeyedSprite, KeyPixelsLeaveTheBackSurface)
{
    const PixelFormat format = GetParam();
    // The 8 by 6 back leaves a margin of at least one pixel around the 4 by 3 sprite placed at (2,
    // 1), so the untouched border is checked as well.
    Surface back(8, 6, format);
    back.Fill(platform::EncodeXrgb(format, kBackXrgb));
    const Surface sprite = MakeSprite(format);
    platform::BlitKeyed(back, 2, 1, sprite, sprite.Bounds(), platform::EncodeXrgb(format, kKeyXrgb));

    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool onSprite = x >= 2 && x < 6 && y >= 1 && y < 4;
            // A key pixel is found by comparing with the sprite's own key pixel at (1, 1) rather
            // than with kKeyXrgb, because the colour read back from a 16-bit surface need not
            // equal kKeyXrgb.
            const bool opaque = onSprite && sprite.XrgbAt(x - 2, y - 1) != sprite.XrgbAt(1, 1);
            const std::uint32_t expected =
                opaque ? sprite.PixelAt(x - 2, y - 1) : platform::EncodeXrgb(format, kBackXrgb);
            EXPECT_EQ(back.PixelAt(x, y), expected) << "at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, KeyedSprite,
                         ::testing::Values(PixelFormat::Xrgb8888, PixelFormat::Rgb565, PixelFormat::Rgb555));

TEST(Surface, SpriteKeyEncodesToThePackedKey)
{
    // The grey key as each format stores it.
    EXPECT_EQ(platform::EncodeXrgb(PixelFormat::Xrgb8888, kKeyXrgb), 13158600u);
    // The top bits of 200 are 25 in 5 bits and 50 in 6 bits, so 25<<11 | 50<<5 | 25 = 52825.
    EXPECT_EQ(platform::EncodeXrgb(PixelFormat::Rgb565, kKeyXrgb), 52825u);
    // With 5 bits for green as well, 25<<10 | 25<<5 | 25 = 26425, and the top bit stays clear.
    EXPECT_EQ(platform::EncodeXrgb(PixelFormat::Rgb555, kKeyXrgb), 26425u);
    for (const PixelFormat format : {PixelFormat::Rgb565, PixelFormat::Rgb555}) {
        // Decoding must widen full-scale fields back to 0xFF in each channel.
        EXPECT_EQ(platform::DecodeToXrgb(format, platform::EncodeXrgb(format, 0x00FFFFFF)), 0x00FFFFFFu);
        const std::uint32_t pixel = platform::EncodeXrgb(format, 0x00123456);
        // Decoding a packed pixel and encoding it again must give back the same pixel, whatever
        // decoding makes of the low bits that were lost.
        EXPECT_EQ(platform::EncodeXrgb(format, platform::DecodeToXrgb(format, pixel)), pixel);
    }
}

// Clipping at every edge: each pixel of the 4 by 4 source that lands inside
// the 10 by 8 destination is copied, nothing else changes.
TEST(Surface, CopiesClipAtEveryEdge)
{
    // Each case draws rectangle from at (x, y) in the destination. Rectangles hold left, top,
    // right and bottom, so {2, 2, 2, 4} is empty.
    const struct {
        const char* name;
        int x, y;
        SurfaceRect from;
    } cases[] = {
        {"inside", 3, 2, {0, 0, 4, 4}},
        {"past the left", -2, 2, {0, 0, 4, 4}},
        {"past the right", 8, 2, {0, 0, 4, 4}},
        {"past the top", 3, -3, {0, 0, 4, 4}},
        {"past the bottom", 3, 6, {0, 0, 4, 4}},
        {"past the top left corner", -1, -1, {0, 0, 4, 4}},
        {"past the bottom right corner", 9, 7, {0, 0, 4, 4}},
        {"wholly outside", 20, 2, {0, 0, 4, 4}},
        {"wholly above", 3, -4, {0, 0, 4, 4}},
        {"source rectangle beyond the source", 3, 2, {2, 2, 7, 7}},
        {"source rectangle before the source", 3, 2, {-2, -1, 3, 3}},
        {"empty rectangle", 3, 2, {2, 2, 2, 4}},
    };
    // The keyed copy leaves out the pixels holding the key; one source serves
    // every case, so the keyed runs it keeps are reused across clippings.
    constexpr std::uint32_t kKey = 99;
    for (const PixelFormat format : {PixelFormat::Xrgb8888, PixelFormat::Rgb565}) {
        for (const bool keyed : {false, true}) {
            // Values 1 to 16 are all nonzero, so a copied pixel always differs from the zeroed
            // destination. In the keyed runs, pixels with (x + y) % 3 == 0, such as (0, 0), (2, 1)
            // and (3, 3), hold kKey instead.
            Surface source(4, 4, format);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    source.SetPixelAt(x, y,
                                      keyed && (x + y) % 3 == 0 ? kKey : static_cast<std::uint32_t>(1 + x + 4 * y));
            for (const auto& c : cases) {
                Surface destination(10, 8, format);
                if (keyed)
                    platform::BlitKeyed(destination, c.x, c.y, source, c.from, kKey);
                else
                    platform::BlitCopy(destination, c.x, c.y, source, c.from);
                for (int y = 0; y < 8; ++y) {
                    for (int x = 0; x < 10; ++x) {
                        // Each destination pixel is mapped back to the source. In "past the left",
                        // x is -2, so destination column 0 reads source column 2.
                        const int sx = c.from.left + (x - c.x);
                        const int sy = c.from.top + (y - c.y);
                        // A pixel counts only if it lies inside both the requested rectangle and
                        // the source. So for {-2, -1, 3, 3} drawn at (3, 2), the source's pixel
                        // (0, 0) lands at (5, 3), not at the draw point.
                        const bool inside = sx >= c.from.left && sx < c.from.right && sy >= c.from.top &&
                                            sy < c.from.bottom && source.Contains(sx, sy);
                        const bool copied = inside && !(keyed && source.PixelAt(sx, sy) == kKey);
                        EXPECT_EQ(destination.PixelAt(x, y), copied ? source.PixelAt(sx, sy) : 0u)
                            << c.name << (keyed ? " keyed" : "") << " at " << x << ", " << y;
                    }
                }
            }
        }
    }
}

// A sprite drawn once with its key and then changed draws as it now is,
// whichever way it was written.
TEST_P(KeyedSprite, KeyedBlitSeesLaterWrites)
{
    const PixelFormat format = GetParam();
    const std::uint32_t key = platform::EncodeXrgb(format, kKeyXrgb);
    const std::uint32_t red = platform::EncodeXrgb(format, 0x00FF0000);
    Surface sprite = MakeSprite(format);
    const auto drawn = [&] {
        Surface back(4, 3, format);
        platform::BlitKeyed(back, 0, 0, sprite, sprite.Bounds(), key);
        return back;
    };
    // A first draw before any change, so that whatever the keyed blit keeps for this sprite
    // already exists and the draws below must treat it as out of date.
    drawn();

    sprite.SetPixelAt(1, 1, red);  // a key pixel made opaque
    sprite.SetPixelAt(0, 0, key);  // an opaque pixel made a key pixel
    Surface back = drawn();
    EXPECT_EQ(back.PixelAt(1, 1), red);
    // Each back starts at zero, so a pixel that was skipped reads 0.
    EXPECT_EQ(back.PixelAt(0, 0), 0u);

    // Rectangle {0, 2, 4, 3} is the whole bottom row, which turns the opaque pixel (3, 2) into a
    // key pixel.
    sprite.FillRect({0, 2, 4, 3}, key);
    back = drawn();
    EXPECT_EQ(back.PixelAt(3, 2), 0u) << "after FillRect";

    // Twelve red values, one for each pixel of the 4 by 3 sprite, so the former key pixel (2, 1)
    // becomes opaque.
    sprite.CopyFromXrgb(std::vector<std::uint32_t>(12, 0x00FF0000).data(), 4, 3, 4);
    back = drawn();
    EXPECT_EQ(back.PixelAt(2, 1), red) << "after CopyFromXrgb";

    const Surface copy = sprite;  // a copy shares what the original knew
    // Copying a fresh sprite over it puts the key back at (1, 1).
    BlitCopy(sprite, 0, 0, MakeSprite(format), {0, 0, 4, 3});
    back = drawn();
    EXPECT_EQ(back.PixelAt(1, 1), 0u) << "after a copy onto it";
    Surface fromCopy(4, 3, format);
    platform::BlitKeyed(fromCopy, 0, 0, copy, copy.Bounds(), key);
    EXPECT_EQ(fromCopy.PixelAt(1, 1), red) << "the earlier copy keeps its own pixels";
}

TEST(Surface, SixteenBitSurfaceShowsAsXrgbRows)
{
    Surface surface(3, 2, PixelFormat::Rgb565);
    surface.SetXrgbAt(2, 1, 0x00FFFFFF);
    const platform::FrameBuffer shown(surface);
    // The 16-bit white is widened to full 8-bit channels in the row; (0, 0) was never written and
    // reads 0.
    EXPECT_EQ(shown.At(2, 1), 0x00FFFFFFu);
    EXPECT_EQ(shown.At(0, 0), 0u);
}

// Every 16-bit value, the unused top bit of the 5-5-5 layout too, shows as
// the colour it decodes to.
TEST(Surface, EverySixteenBitValueShowsAsItsColour)
{
    for (const PixelFormat format : {PixelFormat::Rgb565, PixelFormat::Rgb555}) {
        Surface surface(256, 256, format);
        // Each value is stored at (value % 256, value / 256). For example, 0x8001 goes to (1, 128)
        // and sets the top bit that 5-5-5 leaves unused.
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                surface.SetPixelAt(x, y, static_cast<std::uint32_t>(y * 256 + x));
        const platform::FrameBuffer shown(surface);
        int wrong = 0;
        // Mismatches are counted rather than checked one by one, so a broken decode gives one
        // failure instead of thousands.
        for (std::uint32_t value = 0; value < 65536; ++value)
            wrong += shown.At(static_cast<int>(value % 256), static_cast<int>(value / 256)) !=
                     platform::DecodeToXrgb(format, value);
        EXPECT_EQ(wrong, 0) << (format == PixelFormat::Rgb565 ? "5-6-5" : "5-5-5");
    }
}

// Drawing skips a picture whose stamp it has seen before, so every way of
// writing must give a new stamp, and reading must not.
TEST(Surface, StampChangesWithEveryWriteAndOnlyThen)
{
    const Surface sprite = MakeSprite(PixelFormat::Xrgb8888);
    const std::vector<std::uint32_t> xrgb(12, 0x00FF0000u);
    struct Write {
        const char* name;
        void (*write)(Surface& surface, const Surface& sprite, const std::vector<std::uint32_t>& xrgb);
    };
    // Each entry writes to the surface in a different way. The key 13158600 is the Xrgb8888
    // encoding of kKeyXrgb checked above. The Row entry writes through the returned row, which
    // must also count as a write.
    const Write writes[] = {
        {"SetPixelAt", [](Surface& s, const Surface&, const auto&) { s.SetPixelAt(0, 0, 1); }},
        {"Fill", [](Surface& s, const Surface&, const auto&) { s.Fill(2); }},
        {"FillRect",
         [](Surface& s, const Surface&, const auto&) {
             s.FillRect({1, 1, 2, 2}, 3);
         }},
        {"CopyFromXrgb", [](Surface& s, const Surface&, const auto& x) { s.CopyFromXrgb(x.data(), 4, 3, 4); }},
        {"BlitCopy onto", [](Surface& s, const Surface& sp, const auto&) { BlitCopy(s, 0, 0, sp, sp.Bounds()); }},
        {"BlitKeyed onto",
         [](Surface& s, const Surface& sp, const auto&) { BlitKeyed(s, 1, 0, sp, sp.Bounds(), 13158600u); }},
        {"Row", [](Surface& s, const Surface&, const auto&) { s.Row(2)[0] = 7; }},
    };
    for (const Write& write : writes) {
        Surface surface(4, 3, PixelFormat::Xrgb8888);
        const std::uint64_t before = surface.Stamp();
        // Reading, and drawing from it, keep the stamp.
        EXPECT_EQ(surface.PixelAt(1, 1), 0u);
        // Working out the runs that leave out value 0 only reads the surface.
        surface.RunsWithout(0);
        Surface other(4, 3, PixelFormat::Xrgb8888);
        BlitKeyed(other, 0, 0, surface, surface.Bounds(), 5);
        EXPECT_EQ(surface.Stamp(), before) << write.name;
        // The blit wrote to its destination, so that surface holds a stamp different from the
        // source's starting stamp.
        EXPECT_NE(other.Stamp(), before) << write.name;

        write.write(surface, sprite, xrgb);
        EXPECT_NE(surface.Stamp(), before) << write.name;
        const Surface copy = surface;
        EXPECT_EQ(copy.Stamp(), surface.Stamp()) << "a copy holds the same pixels";
        Surface changedCopy = surface;
        changedCopy.SetPixelAt(3, 2, 9);
        // Writing to one of two surfaces that share a stamp must give them different stamps.
        EXPECT_NE(changedCopy.Stamp(), surface.Stamp()) << write.name;
    }
}

TEST(Surface, AbsurdSizeMakesAnEmptySurface)
{
    // Too large a width and a negative width both leave the surface empty.
    EXPECT_TRUE(Surface(100000, 10, PixelFormat::Xrgb8888).IsEmpty());
    EXPECT_TRUE(Surface(-5, 10, PixelFormat::Xrgb8888).IsEmpty());
}

}  // namespace
