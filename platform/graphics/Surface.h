#pragma once
// A software surface: a block of pixels in one of the three formats the game
// draws in (32-bit 8-8-8 and the two 16-bit layouts), with the copies that
// drawing needs. Pixel values are in the surface's own format; "xrgb" values
// are 0x00RRGGBB whatever the format. Sprites are converted into the format of
// the surface they are drawn on once, when they are made, so the blits of a
// frame are plain row copies. A surface drawn with a colour key remembers
// where its opaque runs are, so that later keyed blits copy them without
// looking at a single key pixel; any write to the surface forgets them.
// Every surface carries a stamp of its contents, so that drawing can tell a
// picture that is the same as before from one that changed.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

enum class PixelFormat { Xrgb8888, Rgb565, Rgb555 };

// The bit layout of a format, as a display reports it.
struct ChannelMasks {
    std::uint32_t bitCount = 0;
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
};
ChannelMasks MasksOf(PixelFormat format);
int BytesPerPixel(PixelFormat format);

// Pixel value of an xrgb colour in a format (the top bits of each channel),
// and back (channel bits repeated into the low bits, so white stays white).
std::uint32_t EncodeXrgb(PixelFormat format, std::uint32_t xrgb);
std::uint32_t DecodeToXrgb(PixelFormat format, std::uint32_t pixel);

// A rectangle whose right and bottom edges are outside it.
struct SurfaceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const SurfaceRect&) const = default;
};

// What a new surface holds: black, or nothing defined, for a caller that
// writes every pixel before any is read (a decoded picture).
enum class NewPixels { Black, Overwritten };

class Surface {
public:
    // The largest side a surface may have; larger requests make an empty one.
    static constexpr int kMaxSide = 8192;

    Surface() = default;
    // Black unless asked for uncleared pixels that the caller overwrites whole.
    // Pixels that do not fit in memory make an empty surface, which callers
    // already take as one that could not be made.
    Surface(int width, int height, PixelFormat format, NewPixels pixels = NewPixels::Black);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    PixelFormat Format() const { return m_format; }
    int PitchBytes() const { return m_nPitch; }
    bool IsEmpty() const { return m_nWidth == 0 || m_nHeight == 0; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight; }
    SurfaceRect Bounds() const { return {0, 0, m_nWidth, m_nHeight}; }

    // The writable row also forgets the keyed runs and the stamp: callers
    // write through it.
    std::uint8_t* Row(int y)
    {
        m_ptrKeyedRuns.reset();
        m_bStampStale = true;
        return m_bytes.data() + static_cast<std::size_t>(y) * m_nPitch;
    }
    const std::uint8_t* Row(int y) const { return m_bytes.data() + static_cast<std::size_t>(y) * m_nPitch; }

    // Single pixels in the surface's format; callers check Contains first.
    std::uint32_t PixelAt(int x, int y) const;
    void SetPixelAt(int x, int y, std::uint32_t pixel);
    std::uint32_t XrgbAt(int x, int y) const { return DecodeToXrgb(m_format, PixelAt(x, y)); }
    void SetXrgbAt(int x, int y, std::uint32_t xrgb) { SetPixelAt(x, y, EncodeXrgb(m_format, xrgb)); }

    void Fill(std::uint32_t pixel);
    void FillRect(const SurfaceRect& rect, std::uint32_t pixel);  // clipped
    // Converts xrgb rows into this surface from its top left (clipped).
    void CopyFromXrgb(const std::uint32_t* xrgb, int width, int height, int pitchPixels);

    // The opaque runs of every row when key is left out, worked out on the
    // first call for that key and kept until the pixels change.
    struct KeyedRuns;
    std::shared_ptr<const KeyedRuns> RunsWithout(std::uint32_t key) const;

    // A number for the pixels as they are: two reads give the same number
    // only when nothing was written in between, and no other surface has
    // that number unless it is a copy holding the same pixels.
    std::uint64_t Stamp() const;

private:
    // Pixel memory straight from the C library: a black surface takes
    // memory that is zero already (calloc), so that pages nothing draws on
    // (a primary surface that only shows its back surface, an unused window
    // context) are never touched; an overwritten one is not cleared at all.
    class PixelMemory {
    public:
        PixelMemory() = default;
        PixelMemory(std::size_t size, NewPixels pixels);
        PixelMemory(const PixelMemory& other);
        PixelMemory& operator=(const PixelMemory& other);
        PixelMemory(PixelMemory&& other) noexcept { swap(other); }
        PixelMemory& operator=(PixelMemory&& other) noexcept
        {
            swap(other);
            return *this;
        }
        ~PixelMemory();

        std::uint8_t* data() { return m_data; }
        const std::uint8_t* data() const { return m_data; }
        std::size_t size() const { return m_size; }

    private:
        void swap(PixelMemory& other) noexcept
        {
            std::swap(m_data, other.m_data);
            std::swap(m_size, other.m_size);
        }
        std::uint8_t* m_data = nullptr;
        std::size_t m_size = 0;
    };

    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nPitch = 0;
    PixelFormat m_format = PixelFormat::Xrgb8888;
    PixelMemory m_bytes;
    // Immutable once made, so copies of the surface may share it.
    mutable std::shared_ptr<const KeyedRuns> m_ptrKeyedRuns;
    // Taken afresh on the first read after a write.
    mutable std::uint64_t m_nStamp = 0;
    mutable bool m_bStampStale = true;
};

struct Surface::KeyedRuns {
    struct Run {
        std::uint16_t start;
        std::uint16_t length;
    };
    std::uint32_t key = 0;
    bool hasKeyPixels = false;                 // false: a keyed copy is a plain one
    std::vector<std::uint32_t> firstRunOfRow;  // height + 1 entries into runs
    std::vector<Run> runs;
};

// Clips a copy of from (in source) to (x, y) in destination against both
// surfaces; answers false when nothing is left to copy.
bool ClipCopy(const Surface& destination, int& x, int& y, const Surface& source, SurfaceRect& from);

// Copies the pixels of from to (x, y), clipped; converts when the formats differ.
void BlitCopy(Surface& destination, int x, int y, const Surface& source, SurfaceRect from);
// The same, leaving out every source pixel equal to key (a pixel value in the
// source's format).
void BlitKeyed(Surface& destination, int x, int y, const Surface& source, SurfaceRect from, std::uint32_t key);

}  // namespace platform
