#include "platform/graphics/PhotoFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform {

namespace {

// Qt refuses pictures whose decoded pixels take more than this; the photo
// limit is in pixels, so the allowance leaves room for 40 megapixels at 4
// bytes each, plus the turned copy an orientation makes.
constexpr int kDecodeAllowanceMiB = 400;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

PhotoRead Problem(PhotoProblem problem) { return {nullptr, problem}; }

bool ReadAll(int fd, std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

PhotoRead Decode(const std::string& bytes)
{
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return Problem(PhotoProblem::NotAPicture);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kDecodeAllowanceMiB);
    const QByteArray format = reader.format();
    if (format != "jpeg" && format != "bmp" && format != "gif")
        return Problem(PhotoProblem::NotAPicture);
    // The declared size is judged before the decoder allocates anything.
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.width() <= 0 || declared.height() <= 0)
        return Problem(PhotoProblem::NotAPicture);
    if (std::int64_t{declared.width()} * declared.height() > kMaxPhotoPixels)
        return Problem(PhotoProblem::TooLarge);
    const QImage decoded = reader.read();
    if (decoded.isNull())
        return Problem(PhotoProblem::NotAPicture);
    const QImage rgb = decoded.convertToFormat(QImage::Format_RGB32);

    auto image = std::make_shared<Image>();
    image->width = rgb.width();
    image->height = rgb.height();
    image->pixels.resize(static_cast<std::size_t>(image->width) * image->height);
    for (int y = 0; y < image->height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
        std::uint32_t* out = image->pixels.data() + static_cast<std::size_t>(y) * image->width;
        for (int x = 0; x < image->width; ++x)
            out[x] = row[x] & 0x00FFFFFFu;
    }
    return {std::move(image), PhotoProblem::None};
}

}  // namespace

PhotoRead ReadPhotoFile(const std::string& hostPath)
{
    // Non-blocking, so that opening a FIFO without a writer returns at once;
    // the type is then checked on what was opened, not on the name.
    const FileDescriptor file(::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return Problem(PhotoProblem::NotAPicture);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return Problem(PhotoProblem::NotAPicture);
    if (status.st_size > kMaxPhotoFileBytes)
        return Problem(PhotoProblem::TooLarge);
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    if (!ReadAll(file.get(), bytes))
        return Problem(PhotoProblem::NotAPicture);
    return Decode(bytes);
}

}  // namespace platform
