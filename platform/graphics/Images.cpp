/*
 * Reads, checks, decodes and writes picture files. DecodeInto tells the format from the first
 * bytes and checks the file size and declared dimensions against the limits. It then hands the
 * bytes to the BMP decoder or the Qt one, which fill a target: ImageTarget builds an Image and
 * SurfaceTarget builds a Surface. ReadPictureFile opens a host path, accepts only a regular file
 * within the byte limit and reads all of it; the load functions chain it to decoding. EncodeBmp24
 * writes a 24-bit BMP, and SaveBmp24 checks an image before storing it.
 */
#include "platform/graphics/Images.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

#include "platform/files/Files.h"
#include "platform/graphics/PictureDecoding.h"

namespace platform {

namespace {

using decoding::DeclaredSize;
using decoding::DecodeTarget;

enum class FileFormat { Unknown, Bmp, Jpeg, Gif };

FileFormat FormatOf(std::string_view bytes)
{
    if (bytes.substr(0, 2) == "BM")
        return FileFormat::Bmp;
    if (bytes.substr(0, 3) == "\xFF\xD8\xFF")
        return FileFormat::Jpeg;
    if (bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a")
        return FileFormat::Gif;
    return FileFormat::Unknown;
}

// Reached only for Jpeg and Gif, because Bmp is handled separately by every caller and Unknown
// ends decoding first.
const char* QtFormatName(FileFormat format) { return format == FileFormat::Jpeg ? "jpeg" : "gif"; }

std::optional<DeclaredSize> SizeDeclaredBy(std::string_view bytes, FileFormat format)
{
    if (format == FileFormat::Bmp)
        return decoding::BmpDeclaredSize(bytes);
    return decoding::QtDeclaredSize(bytes, QtFormatName(format));
}

PictureProblem JudgeDeclared(const DeclaredSize& size, const PictureLimits& limits)
{
    if (size.width <= 0 || size.height <= 0)
        return PictureProblem::NotAPicture;
    // The product is taken in 64 bits, so a 100000 by 100000 declaration gives 10^10 and is judged
    // rather than overflowing int.
    if (size.width > limits.longestSide || size.height > limits.longestSide ||
        std::int64_t{size.width} * size.height > limits.mostPixels)
        return PictureProblem::TooLarge;
    return PictureProblem::None;
}

// Whether a JPEG's scans over its pixels are work the limits allow; the
// scans are counted no further than one past what its size allows.
bool JpegWorkWithinLimits(std::string_view bytes, const DeclaredSize& size, const PictureLimits& limits)
{
    const std::int64_t pixels = std::int64_t{size.width} * size.height;
    // pixels is at least 1 here, since JudgeDeclared refused non-positive sides. For example, a
    // scan-pixel budget of 10,000,000 and a 1000 by 1000 picture allow 10 scans, unless
    // mostJpegScans is lower.
    const auto most =
        static_cast<int>(std::min<std::int64_t>(limits.mostJpegScans, limits.mostJpegScanPixels / pixels));
    return decoding::CountJpegScans(bytes, most) <= most;
}

}  // namespace

PictureProblem decoding::DecodeInto(std::string_view bytes, const PictureLimits& limits, DecodeTarget& target,
                                    StopFlag stop)
{
    const FileFormat format = FormatOf(bytes);
    // BMP is always taken; JPEG and GIF only when the limits accept them.
    if (format == FileFormat::Unknown || (format != FileFormat::Bmp && !limits.takesJpegAndGif))
        return PictureProblem::NotAPicture;
    // The whole file is judged before its header is parsed.
    if (static_cast<std::int64_t>(bytes.size()) > limits.mostFileBytes)
        return PictureProblem::TooLarge;
    // What the file declares is judged before anything is allocated.
    const std::optional<DeclaredSize> declared = SizeDeclaredBy(bytes, format);
    if (!declared)
        return PictureProblem::NotAPicture;
    if (const PictureProblem problem = JudgeDeclared(*declared, limits); problem != PictureProblem::None)
        return problem;
    // Too many scans is reported as NotAPicture, not TooLarge.
    if (format == FileFormat::Jpeg && !JpegWorkWithinLimits(bytes, *declared, limits))
        return PictureProblem::NotAPicture;
    // A picture that does not fit in memory is one that cannot be loaded;
    // the program goes on without it.
    PictureProblem problem = PictureProblem::OutOfMemory;
    try {
        problem = format == FileFormat::Bmp ? decoding::DecodeBmp(bytes, target, stop)
                                            : decoding::DecodeWithQt(bytes, QtFormatName(format), limits, target, stop);
    } catch (const std::bad_alloc&) {
        problem = PictureProblem::OutOfMemory;
    }
    // A decoder stopped midway may take its cut input for a damaged file.
    if (stop && stop->load(std::memory_order_relaxed))
        return PictureProblem::Abandoned;
    // Reached only when stop is null or unset, so Abandoned replaces even a None from a decode
    // that finished.
    return problem;
}

namespace {

// Owns one descriptor and closes it on every return path; copying is deleted so it is closed only
// once.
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

// False when the file ends early (it changed meanwhile: its trouble stays
// None) or the read fails (Failed).
bool ReadAll(int fd, std::string& bytes, FileTrouble& trouble)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // read may deliver fewer bytes than asked, so the loop goes on from done; an interrupted
        // call is retried, and 0 means the file ended early.
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            trouble = FileTrouble::Failed;
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

FileTrouble TroubleOfOpen(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return FileTrouble::Missing;
    case EACCES:
    case EPERM:
        return FileTrouble::NoPermission;
    default:
        return FileTrouble::Failed;
    }
}

}  // namespace

namespace decoding {

bool ImageTarget::Make(int width, int height)
{
    // A keep size of zero or less keeps the decoded size. Otherwise each side is the smaller one:
    // a 640 by 480 file with a keep size of 100 by 50 gives 100 by 50.
    m_image.width = m_keepWidth > 0 ? std::min(width, m_keepWidth) : width;
    m_image.height = m_keepHeight > 0 ? std::min(height, m_keepHeight) : height;
    // A vector that does not fit in memory throws, which the decoding
    // takes as no room.
    m_image.pixels.resize(static_cast<std::size_t>(m_image.width) * m_image.height);
    return true;
}

bool SurfaceTarget::Make(int width, int height)
{
    // An empty surface is dropped and reported as failure, so the target holds no surface.
    m_surface = std::make_shared<Surface>(width, height, m_format, NewPixels::Overwritten);
    if (m_surface->IsEmpty()) {
        m_surface.reset();
        return false;
    }
    return true;
}

}  // namespace decoding

ReadPicture DecodePicture(std::string_view bytes, PictureUse use, const std::atomic<bool>* stop)
{
    decoding::ImageTarget target;
    const PictureProblem problem = decoding::DecodeInto(bytes, LimitsOf(use), target, stop);
    // On any problem the image is empty and the reason is passed on.
    if (problem != PictureProblem::None)
        return {std::nullopt, problem};
    return {target.Take(), PictureProblem::None};
}

std::optional<Image> DecodeImage(std::string_view bytes, PictureUse use) { return DecodePicture(bytes, use).image; }

std::shared_ptr<Surface> DecodeSurface(std::string_view bytes, PixelFormat format)
{
    decoding::SurfaceTarget target(format);
    // Surfaces are always judged by the game limits and cannot be stopped.
    if (decoding::DecodeInto(bytes, kGamePictureLimits, target, nullptr) != PictureProblem::None)
        return nullptr;
    return target.Take();
}

PictureFile ReadPictureFile(const std::string& hostPath, const PictureLimits& limits)
{
    PictureFile file;
    // Non-blocking, so that opening a FIFO without a writer returns at once;
    // the type is then checked on what was opened, not on the name.
    const int opened = hostPath.empty() ? -1 : ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // errno is captured straight after open, before anything else can change it; an empty path
    // counts as missing without calling open.
    const int openError = hostPath.empty() ? ENOENT : errno;
    const FileDescriptor fd(opened);
    struct stat status {};
    if (fd.get() < 0) {
        file.trouble = TroubleOfOpen(openError);
        return file;
    }
    // If fstat fails, status stays zeroed, S_ISDIR is false, and the trouble is NotAFile.
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        file.trouble = S_ISDIR(status.st_mode) ? FileTrouble::Folder : FileTrouble::NotAFile;
        return file;
    }
    // The size fstat reports is checked before allocating; DecodeInto checks the read bytes again.
    if (status.st_size > limits.mostFileBytes) {
        file.problem = PictureProblem::TooLarge;
        return file;
    }
    try {
        file.bytes.resize(static_cast<std::size_t>(status.st_size));
    } catch (const std::bad_alloc&) {
        file.problem = PictureProblem::OutOfMemory;
        return file;
    }
    // A short or failed read leaves file.problem as it was, so only a full read sets None, and no
    // partial bytes are kept.
    if (!ReadAll(fd.get(), file.bytes, file.trouble)) {
        file.bytes.clear();
        return file;
    }
    file.problem = PictureProblem::None;
    return file;
}

std::optional<Image> LoadImageFile(std::string_view gamePath, PictureUse use)
{
    const PictureFile file = ReadPictureFile(ResolvePath(gamePath), LimitsOf(use));
    if (file.problem != PictureProblem::None)
        return std::nullopt;
    return DecodeImage(file.bytes, use);
}

std::optional<Image> LoadImagePart(std::string_view gamePath, int width, int height)
{
    const PictureFile file = ReadPictureFile(ResolvePath(gamePath), kGamePictureLimits);
    // The part size is checked only after the file has been read.
    if (file.problem != PictureProblem::None || width <= 0 || height <= 0)
        return std::nullopt;
    decoding::ImageTarget target(width, height);
    if (decoding::DecodeInto(file.bytes, kGamePictureLimits, target, nullptr) != PictureProblem::None)
        return std::nullopt;
    return target.Take();
}

std::vector<std::uint8_t> EncodeBmp24(const Image& image)
{
    std::vector<std::uint8_t> file;
    EncodeBmp24(image, file);
    return file;
}

void EncodeBmp24(const Image& image, std::vector<std::uint8_t>& file)
{
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets 16.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
    const std::uint32_t dataBytes = rowBytes * static_cast<std::uint32_t>(image.height);
    constexpr std::uint32_t kHeaderBytes = 14 + 40;
    file.assign(kHeaderBytes + dataBytes, 0);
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
        // Image row y goes to file row height - 1 - y, so the top row is stored last.
        std::size_t at = kHeaderBytes + static_cast<std::size_t>(image.height - 1 - y) * rowBytes;
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t pixel = image.At(x, y);
            file[at++] = static_cast<std::uint8_t>(pixel);
            file[at++] = static_cast<std::uint8_t>(pixel >> 8);
            file[at++] = static_cast<std::uint8_t>(pixel >> 16);
        }
    }
}

bool SaveBmp24(const Image& image, std::string_view gamePath)
{
    // EncodeBmp24 checks nothing, so an empty image or a pixel buffer that does not match width
    // times height is refused here.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
        return false;
    const std::vector<std::uint8_t> file = EncodeBmp24(image);
    // The answer is whatever ReplaceFileContents reports for the finished BMP bytes.
    return ReplaceFileContents(gamePath, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
}

}  // namespace platform
