#include "platform/graphics/Images.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <cstring>
#include <new>
#include <string>

#include "platform/files/Files.h"

namespace platform {

namespace {

std::uint32_t ReadLittleEndian(std::string_view bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// An uncompressed bitmap file must hold every row its header declares; the
// decoder would otherwise fill a cut-off picture with black.
bool IsCutShortBitmap(std::string_view bytes)
{
    if (bytes.size() < 26 || bytes.substr(0, 2) != "BM")
        return false;
    const std::uint32_t dataOffset = ReadLittleEndian(bytes, 10, 4);
    const std::uint32_t headerSize = ReadLittleEndian(bytes, 14, 4);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = 0;
    if (headerSize == 12) {
        width = ReadLittleEndian(bytes, 18, 2);
        height = ReadLittleEndian(bytes, 20, 2);
        bitCount = ReadLittleEndian(bytes, 24, 2);
    } else if (headerSize >= 40 && bytes.size() >= 34) {
        width = static_cast<std::int32_t>(ReadLittleEndian(bytes, 18, 4));
        height = static_cast<std::int32_t>(ReadLittleEndian(bytes, 22, 4));
        bitCount = ReadLittleEndian(bytes, 28, 2);
        compression = ReadLittleEndian(bytes, 30, 4);
    } else {
        return false;
    }
    constexpr std::uint32_t kRgb = 0;
    constexpr std::uint32_t kBitFields = 3;
    if (compression != kRgb && compression != kBitFields)
        return false;  // run-length data: the decoder checks it
    if (height < 0)
        height = -height;
    const std::int64_t rowBytes = (width * bitCount + 31) / 32 * 4;
    return static_cast<std::int64_t>(bytes.size()) < static_cast<std::int64_t>(dataOffset) + rowBytes * height;
}

bool IsAccepted(const QByteArray& format, ImageFormats accepted)
{
    if (format == "bmp")
        return true;
    return accepted == ImageFormats::BmpJpegGif && (format == "jpeg" || format == "jpg" || format == "gif");
}

// The size the file declares, when it is within the limits. A bitmap stored
// top row first declares a negative height (the reader passes it on as it
// stands) and decodes the right way up.
std::optional<QSize> DeclaredSize(QImageReader& reader)
{
    const QSize size = reader.size();
    if (!size.isValid() && !(reader.format() == "bmp" && size.height() < 0))
        return std::nullopt;
    const std::int64_t width = size.width();
    const std::int64_t height = size.height() < 0 ? -static_cast<std::int64_t>(size.height()) : size.height();
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
        width * height > kMaxImagePixels)
        return std::nullopt;
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

std::optional<Image> Decode(const std::string_view bytes, ImageFormats accepted)
{
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&buffer);
    if (!reader.canRead() || !IsAccepted(reader.format(), accepted))
        return std::nullopt;
    // The declared size is checked before the decoder allocates anything.
    const std::optional<QSize> declared = DeclaredSize(reader);
    if (!declared)
        return std::nullopt;
    if (reader.format() == "bmp" && IsCutShortBitmap(bytes))
        return std::nullopt;
    const QImage decoded = reader.read();
    if (decoded.isNull() || decoded.size() != *declared)
        return std::nullopt;
    const QImage rgb = decoded.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull())
        return std::nullopt;  // out of memory

    Image image;
    image.width = rgb.width();
    image.height = rgb.height();
    // Rows are appended rather than written over a cleared picture: the
    // clearing alone cost a quarter of building a screen.
    image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
        const std::size_t start = image.pixels.size();
        image.pixels.insert(image.pixels.end(), row, row + image.width);
        for (std::size_t at = start; at < image.pixels.size(); ++at)
            image.pixels[at] &= 0x00FFFFFFu;
    }
    return image;
}

}  // namespace

std::optional<Image> DecodeImage(const std::string_view bytes, ImageFormats accepted)
{
    // A picture that does not fit in memory is one that cannot be loaded;
    // the game goes on without it. (The decoder itself answers a null image.)
    try {
        return Decode(bytes, accepted);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<Image> LoadImageFile(std::string_view gamePath, ImageFormats accepted)
{
    const std::optional<std::string> bytes = ReadWholeFile(gamePath);
    if (!bytes)
        return std::nullopt;
    return DecodeImage(*bytes, accepted);
}

std::vector<std::uint8_t> EncodeBmp24(const Image& image)
{
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
    const std::uint32_t dataBytes = rowBytes * static_cast<std::uint32_t>(image.height);
    constexpr std::uint32_t kHeaderBytes = 14 + 40;
    std::vector<std::uint8_t> file(kHeaderBytes + dataBytes, 0);
    auto put = [&file](std::size_t at, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put(2, kHeaderBytes + dataBytes, 4);
    put(10, kHeaderBytes, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(image.width), 4);
    put(22, static_cast<std::uint32_t>(image.height), 4);  // bottom row first
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, dataBytes, 4);
    put(38, 2835, 4);  // 72 dots per inch
    put(42, 2835, 4);
    for (int y = 0; y < image.height; ++y) {
        std::size_t at = kHeaderBytes + static_cast<std::size_t>(image.height - 1 - y) * rowBytes;
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t pixel = image.At(x, y);
            file[at++] = static_cast<std::uint8_t>(pixel);
            file[at++] = static_cast<std::uint8_t>(pixel >> 8);
            file[at++] = static_cast<std::uint8_t>(pixel >> 16);
        }
    }
    return file;
}

bool SaveBmp24(const Image& image, std::string_view gamePath)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
        return false;
    const std::vector<std::uint8_t> file = EncodeBmp24(image);
    return ReplaceFileContents(gamePath, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
}

}  // namespace platform
