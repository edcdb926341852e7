// JPEG and GIF photos through Qt's readers. A colour JPEG that needs no
// turning is decoded straight into the target's memory; any other picture
// is decoded into Qt's own image, turned upright and then written into the
// target once.
#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QImageReader>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/graphics/PictureDecoding.h"

namespace platform::decoding {

namespace {

// Set on a thread whose decode was asked to stop, until the decode returns:
// the readers' lines about the input cut on purpose ("premature end of data
// segment") tell nothing, and a stop asked for by a termination signal
// should end the program quietly.
thread_local bool t_decodeStopping = false;
std::atomic<QtMessageHandler> g_passedOnTo{nullptr};

void DropLinesOfStoppedDecodes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (t_decodeStopping)
        return;
    if (const QtMessageHandler next = g_passedOnTo.load())
        next(type, context, message);
}

// Once, before the first decode; every other message goes where it went.
void QuietStoppedDecodes()
{
    static const bool installed = [] {
        g_passedOnTo = qInstallMessageHandler(DropLinesOfStoppedDecodes);
        return true;
    }();
    (void)installed;
}

class StoppingQuietly {
public:
    StoppingQuietly() { QuietStoppedDecodes(); }
    ~StoppingQuietly() { t_decodeStopping = false; }
    StoppingQuietly(const StoppingQuietly&) = delete;
    StoppingQuietly& operator=(const StoppingQuietly&) = delete;
};

// Qt refuses pictures whose decoded pixels take more than this: room for
// the largest photo at 4 bytes a pixel.
constexpr int kDecodeAllowanceMiB = 400;

// The file's bytes for the reader, read in place. Once stop turns true the
// device reads as ended, which a GIF decoder takes as a file cut short: it
// finishes at once with what it has. A JPEG decoder would instead go on
// through a whole output pass (a second or more for a camera's photo), so
// it is served markers of a second frame from then on, which it refuses at
// once as a damaged file.
class StoppableBytes final : public QIODevice {
public:
    StoppableBytes(std::string_view bytes, std::string_view format, StopFlag stop)
        : m_bytes(bytes),
          m_afterStop(format == "jpeg" ? std::string_view("\xFF\xC0", 2) : std::string_view()),
          m_stop(stop)
    {
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return static_cast<qint64>(m_bytes.size()); }

protected:
    qint64 readData(char* data, qint64 most) override
    {
        if (m_stop && m_stop->load(std::memory_order_relaxed)) {
            t_decodeStopping = true;
            return Repeat(m_afterStop, data, most);
        }
        const qint64 at = pos();
        const qint64 count = std::clamp<qint64>(size() - at, 0, most);
        std::memcpy(data, m_bytes.data() + at, static_cast<std::size_t>(count));
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    static qint64 Repeat(std::string_view pattern, char* data, qint64 most)
    {
        if (pattern.empty())
            return 0;
        for (qint64 i = 0; i < most; ++i)
            data[i] = pattern[static_cast<std::size_t>(i) % pattern.size()];
        return most;
    }

    std::string_view m_bytes;
    std::string_view m_afterStop;
    StopFlag m_stop;
};

bool Stopped(StopFlag stop) { return stop && stop->load(std::memory_order_relaxed); }

void ClearTopBytes(DecodeTarget& target)
{
    const int width = target.Width();
    const int height = target.Height();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(target.Row(y));
        for (int x = 0; x < width; ++x)
            row[x] &= 0x00FFFFFFu;
    }
}

bool WithinLimits(const QSize& size, const PictureLimits& limits)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= limits.longestSide &&
           size.height() <= limits.longestSide && std::int64_t{size.width()} * size.height() <= limits.mostPixels;
}

// Writes a picture Qt decoded into the target a row at a time, so that
// no whole converted copy is made beside it.
PictureProblem CopyIntoTarget(const QImage& decoded, const PictureLimits& limits, DecodeTarget& target)
{
    if (!WithinLimits(decoded.size(), limits))
        return PictureProblem::TooLarge;
    if (!target.Make(decoded.width(), decoded.height()))
        return PictureProblem::OutOfMemory;
    const int width = target.Width();
    const int height = target.Height();
    const QList<QRgb> colours = decoded.colorTable();
    std::vector<std::uint32_t> row(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        QImage line(decoded.constScanLine(y), decoded.width(), 1, decoded.bytesPerLine(), decoded.format());
        if (!colours.isEmpty())
            line.setColorTable(colours);
        const QImage rgb = line.convertToFormat(QImage::Format_RGB32);
        if (rgb.isNull())
            return PictureProblem::OutOfMemory;
        const auto* in = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(0));
        for (int x = 0; x < width; ++x)
            row[static_cast<std::size_t>(x)] = in[x] & 0x00FFFFFFu;
        StoreXrgbRow(target.Format(), row.data(), target.Row(y), width);
    }
    return PictureProblem::None;
}

bool TakesPixelsInPlace(const DecodeTarget& target, const QSize& size)
{
    return target.Format() == PixelFormat::Xrgb8888 && target.Width() == size.width() &&
           target.Height() == size.height() && target.PitchBytes() % 4 == 0;
}

// A colour JPEG decoded into the target itself: no second copy of a
// camera's photo is ever made.
PictureProblem DecodeInPlace(QImageReader& reader, const QSize& size, const PictureLimits& limits, DecodeTarget& target,
                             StopFlag stop)
{
    if (!target.Make(size.width(), size.height()))
        return PictureProblem::OutOfMemory;
    if (!TakesPixelsInPlace(target, size)) {
        QImage decoded;
        if (!reader.read(&decoded))
            return PictureProblem::NotAPicture;
        return Stopped(stop) ? PictureProblem::Abandoned : CopyIntoTarget(decoded, limits, target);
    }
    std::uint8_t* const pixels = target.Row(0);
    QImage view(pixels, size.width(), size.height(), target.PitchBytes(), QImage::Format_RGB32);
    if (!reader.read(&view))
        return PictureProblem::NotAPicture;
    if (Stopped(stop))
        return PictureProblem::Abandoned;
    if (view.constBits() != pixels) {
        // The reader made an image of its own after all.
        if (view.size() != size)
            return PictureProblem::NotAPicture;
        return CopyIntoTarget(view, limits, target);
    }
    ClearTopBytes(target);
    return PictureProblem::None;
}

}  // namespace

std::optional<DeclaredSize> QtDeclaredSize(std::string_view bytes, std::string_view format)
{
    StoppableBytes device(bytes, format, nullptr);
    if (!device.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    QImageReader reader(&device, QByteArray(format.data(), static_cast<qsizetype>(format.size())));
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    return DeclaredSize{size.width(), size.height()};
}

PictureProblem DecodeWithQt(std::string_view bytes, std::string_view format, const PictureLimits& limits,
                            DecodeTarget& target, StopFlag stop)
{
    const StoppingQuietly quiet;
    StoppableBytes device(bytes, format, stop);
    if (!device.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return PictureProblem::NotAPicture;
    QImageReader reader(&device, QByteArray(format.data(), static_cast<qsizetype>(format.size())));
    reader.setAllocationLimit(kDecodeAllowanceMiB);
    if (!reader.canRead())
        return PictureProblem::NotAPicture;
    const QSize size = reader.size();
    if (format == "jpeg" && reader.transformation() == QImageIOHandler::TransformationNone &&
        reader.imageFormat() == QImage::Format_RGB32 && size.isValid())
        return DecodeInPlace(reader, size, limits, target, stop);
    reader.setAutoTransform(true);
    QImage decoded;
    if (!reader.read(&decoded))
        return PictureProblem::NotAPicture;
    return Stopped(stop) ? PictureProblem::Abandoned : CopyIntoTarget(decoded, limits, target);
}

}  // namespace platform::decoding
