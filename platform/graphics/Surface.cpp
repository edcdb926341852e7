/*
 * Implements the software surface: pixel formats and their conversion to and from xrgb, owned
 * pixel memory, content stamps and the clipped copies. Every blit first runs ClipCopy and then
 * picks a path: a pixel-by-pixel converting copy when the formats differ, memmove or a single
 * memcpy for plain copies, and for keyed copies either a scan of rows as they are written (within
 * one surface) or the source's cached opaque runs. Writes in this file go through the writable
 * Row, which drops the cached runs and marks the stamp stale. So the cache and the stamp stay
 * valid only while nothing writes.
 */
#include "platform/graphics/Surface.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace platform {

namespace {

// Keeps the three colour bytes of a 32-bit value and clears the top byte, which no format here
// uses.
constexpr std::uint32_t kXrgbMask = 0x00FFFFFFu;

// Repeats the top bits of a channel of the given width into the low bits.
constexpr std::uint32_t Widen(std::uint32_t value, int bits)
{
    // For a 5-bit channel of 31: (31 << 3) | (31 >> 2) = 248 | 7 = 255. For a 6-bit channel of 32:
    // (32 << 2) | (32 >> 4) = 128 | 2 = 130. bits must be at least 4 so the right shift is not
    // negative; callers pass 5 or 6.
    return (value << (8 - bits)) | (value >> (2 * bits - 8));
}

// Reads in native byte order. memcpy does not need the address aligned for the integer type. Any
// size other than 4 is read as 2 bytes.
std::uint32_t LoadPixel(const std::uint8_t* at, int bytes)
{
    if (bytes == 4) {
        std::uint32_t value;
        std::memcpy(&value, at, 4);
        return value;
    }
    std::uint16_t value;
    std::memcpy(&value, at, 2);
    return value;
}

// For 16-bit formats only the low 2 bytes of pixel are written and the high bits are dropped.
void StorePixel(std::uint8_t* at, int bytes, std::uint32_t pixel)
{
    if (bytes == 4) {
        std::memcpy(at, &pixel, 4);
        return;
    }
    const auto value = static_cast<std::uint16_t>(pixel);
    std::memcpy(at, &value, 2);
}

// Calls visit(start, length) for each run of a row's pixels that are not the key.
template <class Pixel, class Visit>
void ForEachOpaqueRun(const Pixel* in, int width, Pixel key, Visit visit)
{
    // Example: a row K a b K K c of width 6 visits (1, 2) and then (5, 1). A row ending in key
    // pixels leaves start equal to width, so no empty run is visited. A row of nothing but key
    // pixels visits nothing.
    int i = 0;
    while (i < width) {
        while (i < width && in[i] == key)
            ++i;
        const int start = i;
        while (i < width && in[i] != key)
            ++i;
        if (i > start)
            visit(start, i - start);
    }
}

// firstRunOfRow[row] is the index of the row's first run in runs, and a final entry holds the
// total. A row's runs are therefore the half-open range between two neighbouring entries, and a
// row with no runs has two equal entries.
template <class Pixel>
std::shared_ptr<const Surface::KeyedRuns> FindRuns(const Surface& surface, Pixel key)
{
    auto runs = std::make_shared<Surface::KeyedRuns>();
    runs->key = key;
    runs->firstRunOfRow.reserve(static_cast<std::size_t>(surface.Height()) + 1);
    const int width = surface.Width();
    for (int row = 0; row < surface.Height(); ++row) {
        runs->firstRunOfRow.push_back(static_cast<std::uint32_t>(runs->runs.size()));
        const auto* in = reinterpret_cast<const Pixel*>(surface.Row(row));
        ForEachOpaqueRun(in, width, key, [&](int start, int length) {
            // Start and length fit in 16 bits because a side is at most kMaxSide (8192).
            runs->runs.push_back({static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(length)});
        });
    }
    runs->firstRunOfRow.push_back(static_cast<std::uint32_t>(runs->runs.size()));
    // With no key pixel, every row is exactly one full-width run: the count equals the height and
    // no run is shorter. A 4x2 surface without the key gives two runs of length 4, so the flag is
    // false. An empty surface also gives false.
    runs->hasKeyPixels = runs->runs.size() != static_cast<std::size_t>(surface.Height()) ||
                         std::any_of(runs->runs.begin(), runs->runs.end(),
                                     [width](const Surface::KeyedRuns::Run& run) { return run.length != width; });
    return runs;
}

// Sprites' edges make many short runs, where a call to memcpy costs more
// than the copy.
template <class Pixel>
inline void CopyRun(Pixel* out, const Pixel* in, int length)
{
    if (length <= 16) {
        for (int i = 0; i < length; ++i)
            out[i] = in[i];
        return;
    }
    std::memcpy(out, in, static_cast<std::size_t>(length) * sizeof(Pixel));
}

// Same-format copy leaving out the key: only the opaque runs of each row,
// cut to the copied columns, are copied.
template <class Pixel>
void KeyedRows(Surface& destination, int x, int y, const Surface& source, const SurfaceRect& from,
               const Surface::KeyedRuns& runs)
{
    // With full-width columns, from.left is 0, so run starts serve as offsets without cutting.
    const bool wholeRows = from.left == 0 && from.right == source.Width();
    for (int row = 0; row < from.Height(); ++row) {
        const auto* in = reinterpret_cast<const Pixel*>(source.Row(from.top + row));
        auto* out = reinterpret_cast<Pixel*>(destination.Row(y + row)) + x;
        const Surface::KeyedRuns::Run* run =
            runs.runs.data() + runs.firstRunOfRow[static_cast<std::size_t>(from.top + row)];
        const Surface::KeyedRuns::Run* end =
            runs.runs.data() + runs.firstRunOfRow[static_cast<std::size_t>(from.top + row) + 1];
        if (wholeRows) {
            for (; run != end; ++run)
                CopyRun(out + run->start, in + run->start, run->length);
            continue;
        }
        // Runs are in column order, so the loop stops at the first run starting at or past
        // from.right. Runs ending before from.left give stop <= start and are skipped. Example:
        // run {2, 5} covers columns 2 to 6; with from.left 4 and from.right 6, start is 4 and stop
        // is 6, so two pixels go to out + 0 from in + 4.
        for (; run != end && run->start < from.right; ++run) {
            const int start = std::max<int>(run->start, from.left);
            const int stop = std::min<int>(run->start + run->length, from.right);
            if (stop > start)
                CopyRun(out + (start - from.left), in + start, stop - start);
        }
    }
}

// Keyed copy within one surface: its rows are looked at as they are written,
// so no runs are kept.
template <class Pixel>
void KeyedRowsInPlace(Surface& surface, int x, int y, const SurfaceRect& from, Pixel key)
{
    const int width = from.Width();
    for (int row = 0; row < from.Height(); ++row) {
        // in is offset by from.left, so run starts are relative to the copied rectangle and the
        // same offset serves both in and out.
        const auto* in = reinterpret_cast<const Pixel*>(surface.Row(from.top + row)) + from.left;
        auto* out = reinterpret_cast<Pixel*>(surface.Row(y + row)) + x;
        ForEachOpaqueRun(in, width, key, [&](int start, int length) {
            // memmove, since source and destination pixels of one row may overlap.
            std::memmove(out + start, in + start, static_cast<std::size_t>(length) * sizeof(Pixel));
        });
    }
}

// Copy between different formats, pixel by pixel (pictures are converted
// when they are made, so drawing never takes this path).
void ConvertingCopy(Surface& destination, int x, int y, const Surface& source, const SurfaceRect& from,
                    const std::uint32_t* key)
{
    // The key is compared with the raw source pixel before conversion. Every pixel passes through
    // xrgb, so a copy between the two 16-bit formats widens each channel and then keeps its top
    // bits again.
    for (int row = 0; row < from.Height(); ++row) {
        for (int column = 0; column < from.Width(); ++column) {
            const std::uint32_t pixel = source.PixelAt(from.left + column, from.top + row);
            if (key && pixel == *key)
                continue;
            destination.SetPixelAt(x + column, y + row,
                                   EncodeXrgb(destination.Format(), DecodeToXrgb(source.Format(), pixel)));
        }
    }
}

}  // namespace

// Values outside the three formats get all-zero masks.
ChannelMasks MasksOf(PixelFormat format)
{
    switch (format) {
    case PixelFormat::Xrgb8888:
        return {32, 0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    case PixelFormat::Rgb565:
        return {16, 0xF800u, 0x07E0u, 0x001Fu};
    case PixelFormat::Rgb555:
        return {16, 0x7C00u, 0x03E0u, 0x001Fu};
    }
    return {};
}

// Every format other than Xrgb8888 is taken as 2 bytes.
int BytesPerPixel(PixelFormat format) { return format == PixelFormat::Xrgb8888 ? 4 : 2; }

std::uint32_t EncodeXrgb(PixelFormat format, std::uint32_t xrgb)
{
    const std::uint32_t r = (xrgb >> 16) & 0xFFu;
    const std::uint32_t g = (xrgb >> 8) & 0xFFu;
    const std::uint32_t b = xrgb & 0xFFu;
    switch (format) {
    case PixelFormat::Xrgb8888:
        return xrgb & kXrgbMask;
    case PixelFormat::Rgb565:
        // Example: 0x00FF8040 gives r 31, g 32, b 8, so (31 << 11) | (32 << 5) | 8 = 0xFC08. Green
        // keeps 6 bits here and 5 in Rgb555.
        return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    case PixelFormat::Rgb555:
        return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    }
    return 0;
}

std::uint32_t DecodeToXrgb(PixelFormat format, std::uint32_t pixel)
{
    switch (format) {
    case PixelFormat::Xrgb8888:
        return pixel & kXrgbMask;
    case PixelFormat::Rgb565:
        // Decoding 0xFC08 gives 0x00FF8242: red 31 widens to 255, green 32 to 130 and blue 8 to
        // 66. Bits dropped by encoding come back only approximately.
        return (Widen((pixel >> 11) & 0x1Fu, 5) << 16) | (Widen((pixel >> 5) & 0x3Fu, 6) << 8) |
               Widen(pixel & 0x1Fu, 5);
    case PixelFormat::Rgb555:
        return (Widen((pixel >> 10) & 0x1Fu, 5) << 16) | (Widen((pixel >> 5) & 0x1Fu, 5) << 8) |
               Widen(pixel & 0x1Fu, 5);
    }
    return 0;
}

// Bad sizes and failed allocations return before the size fields are set, so the surface stays 0
// by 0 and IsEmpty holds, though m_format is still set.
Surface::Surface(int width, int height, PixelFormat format, NewPixels pixels) : m_format(format)
{
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return;
    // Rows start on 4-byte boundaries, as in a bitmap file.
    const int pitch = (width * BytesPerPixel(format) + 3) & ~3;
    // Pixels that do not fit in memory make an empty surface, which callers
    // already take as one that could not be made.
    try {
        // Example: width 3 in Rgb565 is 6 bytes, rounded up to a pitch of 8; Xrgb8888 rows are
        // already a multiple of 4. The largest surface, 8192 by 8192 at 4 bytes, is 256 MiB, so
        // pitch times height does not overflow.
        m_bytes = PixelMemory(static_cast<std::size_t>(pitch) * height, pixels);
    } catch (const std::bad_alloc&) {
        return;
    }
    // Set only after the memory exists, so a throw leaves the sizes at zero.
    m_nWidth = width;
    m_nHeight = height;
    m_nPitch = pitch;
}

// Using calloc for black relies on all-zero bytes being black in each of the three formats. malloc
// leaves the bytes undefined. A null result becomes bad_alloc for the Surface constructor to
// catch.
Surface::PixelMemory::PixelMemory(std::size_t size, NewPixels pixels)
    : m_data(static_cast<std::uint8_t*>(pixels == NewPixels::Black ? std::calloc(size, 1) : std::malloc(size))),
      m_size(size)
{
    if (!m_data)
        throw std::bad_alloc();
}

// Delegating to the default constructor leaves a null pointer and zero size when other is empty or
// malloc throws. The size is set only once the new block exists.
Surface::PixelMemory::PixelMemory(const PixelMemory& other) : PixelMemory()
{
    if (!other.m_data)
        return;
    m_data = static_cast<std::uint8_t*>(std::malloc(other.m_size));
    if (!m_data)
        throw std::bad_alloc();
    m_size = other.m_size;
    std::memcpy(m_data, other.m_data, m_size);
}

Surface::PixelMemory& Surface::PixelMemory::operator=(const PixelMemory& other)
{
    if (this != &other) {
        // Copy first, then swap: if the copy throws, *this keeps its old memory; otherwise the old
        // block is freed when copy goes out of scope.
        PixelMemory copy(other);
        swap(copy);
    }
    return *this;
}

// free accepts null, which empty and moved-from blocks hold after the swap in the move
// constructor.
Surface::PixelMemory::~PixelMemory() { std::free(m_data); }

std::uint64_t Surface::Stamp() const
{
    // Atomic only so that surfaces on other threads (tests, tools) never
    // share a number; the game reads a few stamps a frame.
    static std::atomic<std::uint64_t> next{1};
    // A write through the writable Row sets the flag, and the next read takes a fresh number, so
    // reads with no write between them return the same number. Relaxed order is enough, since only
    // the uniqueness of the numbers matters.
    if (m_bStampStale) {
        m_nStamp = next.fetch_add(1, std::memory_order_relaxed);
        m_bStampStale = false;
    }
    return m_nStamp;
}

std::uint32_t Surface::PixelAt(int x, int y) const
{
    const int bytes = BytesPerPixel(m_format);
    return LoadPixel(Row(y) + static_cast<std::size_t>(x) * bytes, bytes);
}

void Surface::SetPixelAt(int x, int y, std::uint32_t pixel)
{
    const int bytes = BytesPerPixel(m_format);
    // Goes through the writable Row, so even a single pixel drops the keyed runs and makes the
    // stamp stale.
    StorePixel(Row(y) + static_cast<std::size_t>(x) * bytes, bytes, pixel);
}

void Surface::Fill(std::uint32_t pixel) { FillRect(Bounds(), pixel); }

void Surface::FillRect(const SurfaceRect& rect, std::uint32_t pixel)
{
    // Clipped to the surface. An empty result returns before any Row call, so the stamp and the
    // runs survive. 16-bit formats store only the low 16 bits of pixel.
    const int left = std::max(rect.left, 0);
    const int top = std::max(rect.top, 0);
    const int right = std::min(rect.right, m_nWidth);
    const int bottom = std::min(rect.bottom, m_nHeight);
    if (right <= left || bottom <= top)
        return;
    for (int y = top; y < bottom; ++y) {
        if (m_format == PixelFormat::Xrgb8888) {
            auto* row = reinterpret_cast<std::uint32_t*>(Row(y));
            std::fill(row + left, row + right, pixel);
        } else {
            auto* row = reinterpret_cast<std::uint16_t*>(Row(y));
            std::fill(row + left, row + right, static_cast<std::uint16_t>(pixel));
        }
    }
}

void Surface::CopyFromXrgb(const std::uint32_t* xrgb, int width, int height, int pitchPixels)
{
    // pitchPixels is the input's row stride in 32-bit values and may exceed width. Only the
    // overlap of both sizes is written, from the top left, and the top byte of each input value is
    // dropped.
    const int columns = std::min(width, m_nWidth);
    const int rows = std::min(height, m_nHeight);
    for (int y = 0; y < rows; ++y) {
        const std::uint32_t* in = xrgb + static_cast<std::size_t>(y) * pitchPixels;
        if (m_format == PixelFormat::Xrgb8888) {
            auto* out = reinterpret_cast<std::uint32_t*>(Row(y));
            for (int x = 0; x < columns; ++x)
                out[x] = in[x] & kXrgbMask;
        } else {
            auto* out = reinterpret_cast<std::uint16_t*>(Row(y));
            for (int x = 0; x < columns; ++x)
                out[x] = static_cast<std::uint16_t>(EncodeXrgb(m_format, in[x]));
        }
    }
}

// Only one key's runs are kept; asking for another key rebuilds them. On 16-bit surfaces the kept
// key is the truncated one, so only a masked key matches it on the next call; BlitKeyed masks its
// key for that reason.
std::shared_ptr<const Surface::KeyedRuns> Surface::RunsWithout(std::uint32_t key) const
{
    if (!m_ptrKeyedRuns || m_ptrKeyedRuns->key != key) {
        if (m_format == PixelFormat::Xrgb8888)
            m_ptrKeyedRuns = FindRuns<std::uint32_t>(*this, key);
        else
            m_ptrKeyedRuns = FindRuns<std::uint16_t>(*this, static_cast<std::uint16_t>(key));
    }
    // The shared pointer keeps the runs alive for the caller even if a later write resets the
    // member.
    return m_ptrKeyedRuns;
}

bool ClipCopy(const Surface& destination, int& x, int& y, const Surface& source, SurfaceRect& from)
{
    if (from.IsEmpty())
        return false;
    // Worked in 64 bits: the rectangle and the point may lie anywhere in the
    // int range. What is left after the cut lies inside both surfaces.
    std::int64_t left = from.left;
    std::int64_t top = from.top;
    std::int64_t right = from.right;
    std::int64_t bottom = from.bottom;
    std::int64_t toX = x;
    std::int64_t toY = y;
    // Against the source first, moving the destination point along.
    if (left < 0) {
        toX -= left;
        left = 0;
    }
    if (top < 0) {
        toY -= top;
        top = 0;
    }
    // Example: source 100x50, destination 64x48, from {-10, 0, 30, 20} to (50, 40). Cutting
    // against the source moves x to 60 and left to 0. The destination then leaves 4 columns and 8
    // rows, so from becomes {0, 0, 4, 8} at (60, 40).
    right = std::min<std::int64_t>(right, source.Width());
    bottom = std::min<std::int64_t>(bottom, source.Height());
    // Then against the destination, cutting the source to match.
    if (toX < 0) {
        left -= toX;
        toX = 0;
    }
    if (toY < 0) {
        top -= toY;
        toY = 0;
    }
    right = std::min(right, left + (destination.Width() - toX));
    bottom = std::min(bottom, top + (destination.Height() - toY));
    // A rectangle wholly outside either surface ends up empty here, and the in-out arguments are
    // left unchanged.
    if (right <= left || bottom <= top)
        return false;
    // The narrowing casts are exact because every value now lies within a surface's size.
    from = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
    x = static_cast<int>(toX);
    y = static_cast<int>(toY);
    return true;
}

void BlitCopy(Surface& destination, int x, int y, const Surface& source, SurfaceRect from)
{
    // x, y and from are copies, so the clipping does not reach the caller.
    if (!ClipCopy(destination, x, y, source, from))
        return;
    if (destination.Format() != source.Format()) {
        ConvertingCopy(destination, x, y, source, from, nullptr);
        return;
    }
    const int bytes = BytesPerPixel(source.Format());
    const auto rowBytes = static_cast<std::size_t>(from.Width()) * bytes;
    // Whole rows of surfaces laid out alike are one block of memory.
    if (&destination != &source && x == 0 && from.left == 0 && destination.PitchBytes() == source.PitchBytes() &&
        rowBytes == static_cast<std::size_t>(source.PitchBytes())) {
        // The rectangle is one contiguous block in both surfaces only when rows have no padding
        // (row bytes equal the pitch), the pitches match and there is no column offset. This path
        // is skipped within one surface, where the blocks could overlap.
        std::memcpy(destination.Row(y), source.Row(from.top), rowBytes * static_cast<std::size_t>(from.Height()));
        return;
    }
    // Rows are copied top-down or bottom-up so that a copy within one surface
    // reads each row before it is overwritten.
    const bool upwards = &destination == &source && y > from.top;
    // Example: copying rows 0 to 9 of a surface to y = 5 runs bottom-up, so row 14 is written from
    // row 9 first and rows 5 to 9 are read before they are overwritten.
    for (int i = 0; i < from.Height(); ++i) {
        const int row = upwards ? from.Height() - 1 - i : i;
        std::memmove(destination.Row(y + row) + static_cast<std::size_t>(x) * bytes,
                     source.Row(from.top + row) + static_cast<std::size_t>(from.left) * bytes, rowBytes);
    }
}

void BlitKeyed(Surface& destination, int x, int y, const Surface& source, SurfaceRect from, std::uint32_t key)
{
    if (!ClipCopy(destination, x, y, source, from))
        return;
    // Selects 32-bit pixels for the two same-format paths.
    const bool wide = source.Format() == PixelFormat::Xrgb8888;
    if (destination.Format() != source.Format()) {
        ConvertingCopy(destination, x, y, source, from, &key);
    } else if (&destination == &source) {
        if (wide)
            KeyedRowsInPlace<std::uint32_t>(destination, x, y, from, key);
        else
            KeyedRowsInPlace<std::uint16_t>(destination, x, y, from, static_cast<std::uint16_t>(key));
    } else {
        // A 16-bit key compares on its low bits, as the pixels do.
        const auto runs = source.RunsWithout(wide ? key : (key & 0xFFFFu));
        // A source with no key pixels takes the plain blit, which can use its single-memcpy path.
        if (!runs->hasKeyPixels)
            BlitCopy(destination, x, y, source, from);
        else if (wide)
            KeyedRows<std::uint32_t>(destination, x, y, source, from, *runs);
        else
            KeyedRows<std::uint16_t>(destination, x, y, source, from, *runs);
    }
}

}  // namespace platform
