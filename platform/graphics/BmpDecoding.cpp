// Bitmap files, read by hand so that each row is decoded straight into the
// memory the picture lives in, in that memory's format: the headers of 12
// bytes and of 40 bytes or more, 1, 4 and 8 bits through a palette (plain
// or run-length coded), 16 and 32 bits with or without bit fields, and 24
// bits; rows bottom-up or, with a negative height, top-down.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "platform/graphics/PictureDecoding.h"

namespace platform::decoding {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;
// Headers that hold their bit fields themselves.
constexpr std::uint32_t kHeaderWithMasksBytes = 52;
constexpr std::uint32_t kLargestHeaderBytes = 124;

enum class Coding : std::uint32_t { Plain = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

// One colour channel of a 16- or 32-bit pixel, widened to 8 bits by
// repeating its top bits (so that the channel's largest value is 255).
class Channel {
public:
    explicit Channel(std::uint32_t mask = 0)
    {
        if (mask == 0)
            return;
        m_shift = std::countr_zero(mask);
        m_bits = std::min(32 - m_shift, std::countr_one(mask >> m_shift));
        m_mask = m_bits == 32 ? ~0u : ((1u << m_bits) - 1u);
    }

    std::uint32_t Of(std::uint32_t pixel) const
    {
        if (m_bits == 0)
            return 0;
        const std::uint32_t value = (pixel >> m_shift) & m_mask;
        if (m_bits >= 8)
            return value >> (m_bits - 8);
        std::uint32_t widened = 0;
        int filled = 0;
        while (filled < 8) {
            widened = (widened << m_bits) | value;
            filled += m_bits;
        }
        return widened >> (filled - 8);
    }

private:
    int m_shift = 0;
    int m_bits = 0;
    std::uint32_t m_mask = 0;
};

struct Layout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    Coding coding = Coding::Plain;
    std::array<Channel, 3> channels;  // red, green, blue
    bool plain32 = false;             // 32 bits laid out as 0x00RRGGBB already
    std::vector<std::uint32_t> palette;
    std::size_t dataStart = 0;
    std::size_t rowBytes = 0;
};

std::uint32_t Read(std::string_view bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

bool TakesBitCount(Coding coding, int bitCount)
{
    switch (coding) {
    case Coding::Plain:
        return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
    case Coding::Rle8:
        return bitCount == 8;
    case Coding::Rle4:
        return bitCount == 4;
    case Coding::BitFields:
        return bitCount == 16 || bitCount == 32;
    }
    return false;
}

// The masks of 16 and 32 bits: from the header or after it for bit
// fields, else the usual 5-5-5 and 8-8-8.
bool ReadChannels(std::string_view bytes, std::uint32_t headerBytes, Layout& layout, std::size_t& at)
{
    std::array<std::uint32_t, 3> masks{0x7C00u, 0x03E0u, 0x001Fu};
    if (layout.bitCount == 32)
        masks = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    if (layout.coding == Coding::BitFields) {
        const std::size_t from = headerBytes >= kHeaderWithMasksBytes ? kFileHeaderBytes + kInfoHeaderBytes : at;
        if (bytes.size() < from + 12)
            return false;
        for (std::size_t i = 0; i < 3; ++i)
            masks[i] = Read(bytes, from + 4 * i, 4);
        if (headerBytes < kHeaderWithMasksBytes)
            at += 12;
    }
    for (std::size_t i = 0; i < 3; ++i)
        layout.channels[i] = Channel(masks[i]);
    layout.plain32 =
        layout.bitCount == 32 && masks == std::array<std::uint32_t, 3>{0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    return true;
}

bool ReadPalette(std::string_view bytes, std::uint32_t coloursUsed, int entryBytes, Layout& layout, std::size_t& at)
{
    const std::uint32_t most = 1u << layout.bitCount;
    const std::uint32_t count = coloursUsed == 0 || coloursUsed > most ? most : coloursUsed;
    if (bytes.size() < at + static_cast<std::size_t>(count) * entryBytes)
        return false;
    layout.palette.resize(count);
    for (std::uint32_t i = 0; i < count; ++i, at += static_cast<std::size_t>(entryBytes))
        layout.palette[i] = Read(bytes, at, 3);
    return true;
}

std::optional<Layout> ReadLayout(std::string_view bytes)
{
    if (bytes.size() < kFileHeaderBytes + 4 || bytes.substr(0, 2) != "BM")
        return std::nullopt;
    const std::uint32_t headerBytes = Read(bytes, kFileHeaderBytes, 4);
    if (bytes.size() < kFileHeaderBytes + headerBytes)
        return std::nullopt;
    Layout layout;
    std::uint32_t coloursUsed = 0;
    std::int64_t height = 0;
    int entryBytes = 4;
    if (headerBytes == kCoreHeaderBytes) {
        layout.width = static_cast<int>(Read(bytes, 18, 2));
        height = Read(bytes, 20, 2);
        layout.bitCount = static_cast<int>(Read(bytes, 24, 2));
        entryBytes = 3;
    } else if (headerBytes >= kInfoHeaderBytes && headerBytes <= kLargestHeaderBytes) {
        layout.width = static_cast<std::int32_t>(Read(bytes, 18, 4));
        height = static_cast<std::int32_t>(Read(bytes, 22, 4));
        layout.bitCount = static_cast<int>(Read(bytes, 28, 2));
        layout.coding = static_cast<Coding>(Read(bytes, 30, 4));
        coloursUsed = Read(bytes, 46, 4);
    } else {
        return std::nullopt;
    }
    if (!TakesBitCount(layout.coding, layout.bitCount) || layout.width <= 0 || height == 0)
        return std::nullopt;
    layout.topDown = height < 0;
    if (layout.topDown && (layout.coding == Coding::Rle8 || layout.coding == Coding::Rle4))
        return std::nullopt;  // run-length data runs bottom-up only
    layout.height = static_cast<int>(height < 0 ? -height : height);

    std::size_t at = kFileHeaderBytes + headerBytes;
    if (layout.bitCount >= 16 && !ReadChannels(bytes, headerBytes, layout, at))
        return std::nullopt;
    if (layout.bitCount <= 8 && !ReadPalette(bytes, coloursUsed, entryBytes, layout, at))
        return std::nullopt;
    // Data that claims to start inside the headers starts after them.
    layout.dataStart = std::max<std::size_t>(at, Read(bytes, 10, 4));
    layout.rowBytes = (static_cast<std::size_t>(layout.width) * layout.bitCount + 31) / 32 * 4;
    return layout;
}

std::uint32_t PaletteColour(const Layout& layout, std::uint32_t index)
{
    return index < layout.palette.size() ? layout.palette[index] : 0u;
}

// The first count pixels of a file row as 0x00RRGGBB.
void DecodeRow(const Layout& layout, const unsigned char* in, std::uint32_t* out, int count)
{
    switch (layout.bitCount) {
    case 1:
    case 4:
    case 8: {
        const int bits = layout.bitCount;
        const int perByte = 8 / bits;
        const unsigned mask = (1u << bits) - 1u;
        for (int x = 0; x < count; ++x) {
            const int shift = 8 - bits * (x % perByte + 1);
            out[x] = PaletteColour(layout, (in[x / perByte] >> shift) & mask);
        }
        return;
    }
    case 16:
        for (int x = 0; x < count; ++x) {
            const std::uint32_t pixel = in[2 * x] | (std::uint32_t{in[2 * x + 1]} << 8);
            out[x] = (layout.channels[0].Of(pixel) << 16) | (layout.channels[1].Of(pixel) << 8) |
                     layout.channels[2].Of(pixel);
        }
        return;
    case 24:
        for (int x = 0; x < count; ++x, in += 3)
            out[x] = (std::uint32_t{in[2]} << 16) | (std::uint32_t{in[1]} << 8) | in[0];
        return;
    default:
        for (int x = 0; x < count; ++x, in += 4) {
            std::uint32_t pixel;
            std::memcpy(&pixel, in, 4);
            if (layout.plain32)
                out[x] = pixel & 0x00FFFFFFu;
            else
                out[x] = (layout.channels[0].Of(pixel) << 16) | (layout.channels[1].Of(pixel) << 8) |
                         layout.channels[2].Of(pixel);
        }
        return;
    }
}

// The picture row a file row lands on.
int PictureRow(const Layout& layout, int fileRow) { return layout.topDown ? fileRow : layout.height - 1 - fileRow; }

PictureProblem DecodePlain(std::string_view bytes, const Layout& layout, DecodeTarget& target, StopFlag stop)
{
    // Every row the header declares must be there: a cut picture would
    // otherwise show black where its data ends.
    if (bytes.size() < layout.dataStart + layout.rowBytes * static_cast<std::size_t>(layout.height))
        return PictureProblem::NotAPicture;
    if (!target.Make(layout.width, layout.height))
        return PictureProblem::OutOfMemory;
    const int columns = target.Width();
    const bool direct = target.Format() == PixelFormat::Xrgb8888;
    std::vector<std::uint32_t> row(direct ? 0 : static_cast<std::size_t>(columns));
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data()) + layout.dataStart;
    for (int fileRow = 0; fileRow < layout.height; ++fileRow) {
        const int y = PictureRow(layout, fileRow);
        if (y >= target.Height())
            continue;
        if (stop && stop->load(std::memory_order_relaxed))
            return PictureProblem::Abandoned;
        const unsigned char* in = data + layout.rowBytes * static_cast<std::size_t>(fileRow);
        if (direct) {
            DecodeRow(layout, in, reinterpret_cast<std::uint32_t*>(target.Row(y)), columns);
        } else {
            DecodeRow(layout, in, row.data(), columns);
            StoreXrgbRow(target.Format(), row.data(), target.Row(y), columns);
        }
    }
    return PictureProblem::None;
}

// Run-length data writes its pixels in any order (a jump may skip rows and
// columns), so they are stored one by one; a pixel no run reaches keeps
// palette colour 0, and data that ends early leaves the rest so.
class RunWriter {
public:
    RunWriter(const Layout& layout, DecodeTarget& target)
        : m_layout(layout), m_target(target), m_bytes(BytesPerPixel(target.Format()))
    {
    }

    void FillWithFirstColour()
    {
        std::vector<std::uint32_t> row(static_cast<std::size_t>(m_target.Width()), PaletteColour(m_layout, 0));
        for (int y = 0; y < m_target.Height(); ++y)
            StoreXrgbRow(m_target.Format(), row.data(), m_target.Row(y), m_target.Width());
    }

    // count pixels from (x, fileRow) of the file's rows; indexAt(i) gives
    // the palette index of the i-th.
    template <class IndexAt>
    void Put(int x, int fileRow, int count, IndexAt indexAt)
    {
        const int y = PictureRow(m_layout, fileRow);
        if (y < 0 || y >= m_target.Height() || x >= m_target.Width())
            return;
        const int shown = std::min(count, m_target.Width() - x);
        std::uint8_t* row = m_target.Row(y) + static_cast<std::size_t>(x) * m_bytes;
        for (int i = 0; i < shown; ++i) {
            const std::uint32_t pixel = EncodeXrgb(m_target.Format(), PaletteColour(m_layout, indexAt(i)));
            if (m_bytes == 4) {
                std::memcpy(row + 4 * i, &pixel, 4);
            } else {
                const auto narrow = static_cast<std::uint16_t>(pixel);
                std::memcpy(row + 2 * i, &narrow, 2);
            }
        }
    }

private:
    const Layout& m_layout;
    DecodeTarget& m_target;
    int m_bytes;
};

PictureProblem DecodeRunLength(std::string_view bytes, const Layout& layout, DecodeTarget& target, StopFlag stop)
{
    if (!target.Make(layout.width, layout.height))
        return PictureProblem::OutOfMemory;
    RunWriter writer(layout, target);
    writer.FillWithFirstColour();
    const bool fourBits = layout.coding == Coding::Rle4;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t at = std::min(layout.dataStart, bytes.size());
    const std::size_t end = bytes.size();
    int x = 0;
    int fileRow = 0;
    // Each step reads at least two bytes and writes at most one row's
    // worth of pixels, so the work is bounded by the file's length.
    for (std::size_t steps = 0; at + 2 <= end && fileRow < layout.height; ++steps) {
        if ((steps & 0xFFFF) == 0 && stop && stop->load(std::memory_order_relaxed))
            return PictureProblem::Abandoned;
        const int count = data[at];
        const unsigned value = data[at + 1];
        at += 2;
        if (count > 0) {
            if (fourBits)
                writer.Put(x, fileRow, count, [value](int i) { return i % 2 == 0 ? value >> 4 : value & 0x0Fu; });
            else
                writer.Put(x, fileRow, count, [value](int) { return value; });
            x = std::min(x + count, layout.width);
            continue;
        }
        if (value == 0) {  // end of a line
            x = 0;
            ++fileRow;
        } else if (value == 1) {  // end of the picture
            break;
        } else if (value == 2) {  // a jump right and up
            if (at + 2 > end)
                break;
            x = std::min(x + data[at], layout.width);
            fileRow += data[at + 1];
            at += 2;
        } else {  // value pixels given one by one, padded to 16 bits
            const std::size_t taken = fourBits ? (value + 1) / 2 : value;
            if (at + taken > end)
                break;
            const unsigned char* given = data + at;
            if (fourBits)
                writer.Put(x, fileRow, static_cast<int>(value),
                           [given](int i) { return i % 2 == 0 ? given[i / 2] >> 4 : given[i / 2] & 0x0Fu; });
            else
                writer.Put(x, fileRow, static_cast<int>(value), [given](int i) { return given[i]; });
            x = std::min(x + static_cast<int>(value), layout.width);
            at += taken + (taken & 1);
        }
    }
    return PictureProblem::None;
}

}  // namespace

void StoreXrgbRow(PixelFormat format, const std::uint32_t* xrgb, std::uint8_t* row, int count)
{
    if (format == PixelFormat::Xrgb8888) {
        if (reinterpret_cast<const std::uint8_t*>(xrgb) != row)
            std::memcpy(row, xrgb, static_cast<std::size_t>(count) * 4);
        return;
    }
    for (int x = 0; x < count; ++x) {
        const auto pixel = static_cast<std::uint16_t>(EncodeXrgb(format, xrgb[x]));
        std::memcpy(row + 2 * x, &pixel, 2);
    }
}

std::optional<DeclaredSize> BmpDeclaredSize(std::string_view bytes)
{
    const std::optional<Layout> layout = ReadLayout(bytes);
    if (!layout)
        return std::nullopt;
    return DeclaredSize{layout->width, layout->height};
}

PictureProblem DecodeBmp(std::string_view bytes, DecodeTarget& target, StopFlag stop)
{
    const std::optional<Layout> layout = ReadLayout(bytes);
    if (!layout)
        return PictureProblem::NotAPicture;
    if (layout->coding == Coding::Rle8 || layout->coding == Coding::Rle4)
        return DecodeRunLength(bytes, *layout, target, stop);
    return DecodePlain(bytes, *layout, target, stop);
}

}  // namespace platform::decoding
