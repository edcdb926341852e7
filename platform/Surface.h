#pragma once
// A software surface: a block of pixels in one of the three formats the game
// draws in (32-bit 8-8-8 and the two 16-bit layouts), with the copies that
// drawing needs. Pixel values are in the surface's own format; "xrgb" values
// are 0x00RRGGBB whatever the format. Sprites are converted into the format of
// the surface they are drawn on once, when they are made, so the blits of a
// frame are plain row copies. A surface drawn with a colour key remembers
// where its opaque runs are, so that later keyed blits copy them without
// looking at a single key pixel; any write to the surface forgets them.

#include <cstdint>
#include <memory>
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
};

// Rows of 0x00RRGGBB pixels, as a window presents them.
struct XrgbView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitchPixels = 0;
};

class Surface {
public:
    // The largest side a surface may have; larger requests make an empty one.
    static constexpr int kMaxSide = 8192;

    Surface() = default;
    // All pixels 0 (black). Pixels that do not fit in memory make an empty
    // surface too, which callers already take as one that could not be made.
    Surface(int width, int height, PixelFormat format);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    PixelFormat Format() const { return m_format; }
    int PitchBytes() const { return m_nPitch; }
    bool IsEmpty() const { return m_nWidth == 0 || m_nHeight == 0; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight; }
    SurfaceRect Bounds() const { return {0, 0, m_nWidth, m_nHeight}; }

    // The writable row also forgets the keyed runs: callers write through it.
    std::uint8_t* Row(int y)
    {
        m_ptrKeyedRuns.reset();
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
    // The pixels as xrgb rows: this surface's own memory when it is 32-bit,
    // otherwise converted into scratch.
    XrgbView AsXrgb(std::vector<std::uint32_t>& scratch) const;

    // The opaque runs of every row when key is left out, worked out on the
    // first call for that key and kept until the pixels change.
    struct KeyedRuns;
    std::shared_ptr<const KeyedRuns> RunsWithout(std::uint32_t key) const;

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nPitch = 0;
    PixelFormat m_format = PixelFormat::Xrgb8888;
    std::vector<std::uint8_t> m_bytes;
    // Immutable once made, so copies of the surface may share it.
    mutable std::shared_ptr<const KeyedRuns> m_ptrKeyedRuns;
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
void BlitKeyed(Surface& destination, int x, int y, const Surface& source, SurfaceRect from,
               std::uint32_t key);

}  // namespace platform
