#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/graphics/PixelRows.h"

namespace platform {
namespace {

// Every 16-bit value, and 32-bit values with their top byte set, come out as
// DecodeToXrgb gives them, in rows whose length is no multiple of the vector
// step and whose start is not aligned.
TEST(PixelRowsTest, EveryPixelComesOutAsItsColourWithTheTopByteAsked)
{
    struct Case {
        PixelFormat format;
        TopByte top;
    };
    const Case cases[] = {
        {PixelFormat::Rgb565, TopByte::Clear},   {PixelFormat::Rgb565, TopByte::Opaque},
        {PixelFormat::Rgb555, TopByte::Clear},   {PixelFormat::Rgb555, TopByte::Opaque},
        {PixelFormat::Xrgb8888, TopByte::Clear}, {PixelFormat::Xrgb8888, TopByte::Opaque},
    };
    constexpr int kValues = 65536;
    for (const Case& c : cases) {
        const int bytes = BytesPerPixel(c.format);
        std::vector<std::uint8_t> row(static_cast<std::size_t>(kValues + 16) * bytes);
        for (int i = 0; i < kValues + 8; ++i) {
            // 32-bit values spread over all channels and the top byte.
            const std::uint32_t value =
                bytes == 2 ? static_cast<std::uint32_t>(i % kValues) : 0x9E3779B9u * static_cast<std::uint32_t>(i);
            std::memcpy(row.data() + bytes + static_cast<std::size_t>(i) * bytes, &value,
                        static_cast<std::size_t>(bytes));
        }
        const std::uint8_t* in = row.data() + bytes;  // one pixel in: unaligned for the vector loads
        for (const int width : {kValues + 7, 5, 0}) {
            std::vector<std::uint32_t> out(static_cast<std::size_t>(width) + 1, 0x12345678u);
            RowToXrgb(c.format, in, out.data(), width, c.top);
            int wrong = 0;
            for (int x = 0; x < width; ++x) {
                std::uint32_t pixel = 0;
                std::memcpy(&pixel, in + static_cast<std::size_t>(x) * bytes, static_cast<std::size_t>(bytes));
                wrong += out[static_cast<std::size_t>(x)] !=
                         (DecodeToXrgb(c.format, pixel) | static_cast<std::uint32_t>(c.top));
            }
            EXPECT_EQ(wrong, 0) << "format " << bytes * 8 << " bits, width " << width;
            EXPECT_EQ(out[static_cast<std::size_t>(width)], 0x12345678u) << "nothing is written past the row";
        }
    }
}

}  // namespace
}  // namespace platform
