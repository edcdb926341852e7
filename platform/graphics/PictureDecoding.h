#pragma once
// The decoders behind Images.h, for the code of this folder only. Each
// first tells the size a file declares, so that it is judged against the
// limits before anything is allocated, and then decodes straight into
// memory its caller makes once the size is known: a game picture's pixels
// are written once, into the surface that keeps them.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/graphics/Images.h"
#include "platform/graphics/Surface.h"

namespace platform::decoding {

// Where a decoded picture goes.
class DecodeTarget {
public:
    virtual ~DecodeTarget() = default;
    // Makes the memory for a picture of this size (or for the part of it
    // the target keeps); false when there is no room. The decoder calls it
    // once, when it has found the file whole enough to decode, before it
    // asks for any row.
    virtual bool Make(int width, int height) = 0;
    virtual PixelFormat Format() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The pixels of row y, in Format(); rows follow each other PitchBytes()
    // apart, top row first.
    virtual std::uint8_t* Row(int y) = 0;
    virtual int PitchBytes() const = 0;
};

// An Image's pixels (0x00RRGGBB rows, no gap between them), at most
// keepWidth by keepHeight of the picture's top left corner.
class ImageTarget final : public DecodeTarget {
public:
    explicit ImageTarget(int keepWidth = 0, int keepHeight = 0) : m_keepWidth(keepWidth), m_keepHeight(keepHeight) {}
    bool Make(int width, int height) override;
    PixelFormat Format() const override { return PixelFormat::Xrgb8888; }
    int Width() const override { return m_image.width; }
    int Height() const override { return m_image.height; }
    std::uint8_t* Row(int y) override
    {
        return reinterpret_cast<std::uint8_t*>(m_image.pixels.data() + static_cast<std::size_t>(y) * m_image.width);
    }
    int PitchBytes() const override { return m_image.width * 4; }
    Image Take() { return std::move(m_image); }

private:
    int m_keepWidth;
    int m_keepHeight;
    Image m_image;
};

// A surface of the given format, its pixels written only by the decoder.
class SurfaceTarget : public DecodeTarget {
public:
    explicit SurfaceTarget(PixelFormat format) : m_format(format) {}
    bool Make(int width, int height) override;
    PixelFormat Format() const override { return m_format; }
    int Width() const override { return m_surface ? m_surface->Width() : 0; }
    int Height() const override { return m_surface ? m_surface->Height() : 0; }
    std::uint8_t* Row(int y) override { return m_surface->Row(y); }
    int PitchBytes() const override { return m_surface->PitchBytes(); }
    std::shared_ptr<Surface> Take() { return std::move(m_surface); }

private:
    PixelFormat m_format;
    std::shared_ptr<Surface> m_surface;
};

struct DeclaredSize {
    int width = 0;
    int height = 0;
};

// Asked often during a long decode; when it turns true the decoder stops
// and answers PictureProblem::Abandoned.
using StopFlag = const std::atomic<bool>*;

// The one way in (Images.cpp): the format by the content, the file and
// what it declares against the limits, then the format's decoder.
PictureProblem DecodeInto(std::string_view bytes, const PictureLimits& limits, DecodeTarget& target, StopFlag stop);

// Bitmap files (BmpDecoding.cpp). Decoding keeps the picture's top left
// part that fits the target; the target may be smaller than the picture.
std::optional<DeclaredSize> BmpDeclaredSize(std::string_view bytes);
PictureProblem DecodeBmp(std::string_view bytes, DecodeTarget& target, StopFlag stop);

// JPEG and GIF through Qt's readers (QtDecoding.cpp), turned upright as a
// camera recorded; the target must take 0x00RRGGBB pixels. Once a decode
// is asked to stop, the readers' lines about its cut input go nowhere (the
// first decode puts a filter in front of Qt's message handler).
std::optional<DeclaredSize> QtDeclaredSize(std::string_view bytes, std::string_view format);
PictureProblem DecodeWithQt(std::string_view bytes, std::string_view format, const PictureLimits& limits,
                            DecodeTarget& target, StopFlag stop);

// The number of scans (start-of-scan headers) in a JPEG file, counted up to
// most + 1 (JpegScans.cpp).
int CountJpegScans(std::string_view bytes, int most);

// Writes count xrgb pixels into a row of the format.
void StoreXrgbRow(PixelFormat format, const std::uint32_t* xrgb, std::uint8_t* row, int count);

}  // namespace platform::decoding
