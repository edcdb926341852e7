#include "platform/graphics/PictureStore.h"

#include <sys/stat.h>

#include <compare>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/Trace.h"
#include "platform/files/Files.h"
#include "platform/graphics/Images.h"
#include "platform/graphics/PictureDecoding.h"

namespace platform {

namespace {

// What tells one file from another, and one version of it from another.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const std::string& hostPath)
{
    struct stat status {};
    if (hostPath.empty() || ::stat(hostPath.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino, status.st_size,
                        std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec};
}

struct Entry {
    FileIdentity identity;
    std::weak_ptr<const Surface> pixels;
    bool undecodable = false;
    // The pixels a picture refused for the total would take.
    std::int64_t refusedPixels = 0;
};

// The file itself: every name of it (another letter case, "..", a link)
// finds the one entry.
struct EntryKey {
    dev_t device = 0;
    ino_t inode = 0;
    PixelFormat format = PixelFormat::Xrgb8888;
    auto operator<=>(const EntryKey&) const = default;
};

struct Store {
    std::map<EntryKey, Entry> entries;
    std::int64_t held = 0;
    bool refusalReported = false;
};

// Never destroyed: a surface let go while the program ends still finds it.
Store& TheStore()
{
    static Store* const store = new Store;
    return *store;
}

void ReportRefusal(std::string_view hostPath)
{
    Store& store = TheStore();
    if (store.refusalReported)
        return;
    store.refusalReported = true;
    Report(hostPath, "cannot be loaded: the game's pictures would take more than " +
                         std::to_string(kMostPicturePixelsHeld / 1'000'000) +
                         " megapixels in all; no picture beyond that is loaded");
}

// A surface whose memory is made only when the picture fits in the total.
class BudgetedTarget final : public decoding::SurfaceTarget {
public:
    using SurfaceTarget::SurfaceTarget;

    bool Make(int width, int height) override
    {
        const std::int64_t pixels = std::int64_t{width} * height;
        if (TheStore().held + pixels > kMostPicturePixelsHeld) {
            m_refusedPixels = pixels;
            return false;
        }
        return SurfaceTarget::Make(width, height);
    }

    std::int64_t RefusedPixels() const { return m_refusedPixels; }

private:
    std::int64_t m_refusedPixels = 0;
};

// Shares the decoded surface; its pixels leave the total when the last
// holder lets it go.
std::shared_ptr<const Surface> Held(std::shared_ptr<Surface> decoded)
{
    const std::int64_t pixels = std::int64_t{decoded->Width()} * decoded->Height();
    TheStore().held += pixels;
    Surface* const surface = decoded.get();
    return std::shared_ptr<const Surface>(surface, [pixels, keep = std::move(decoded)](const Surface*) mutable {
        Store& store = TheStore();
        store.held -= pixels;
        if (store.held == 0)
            store.refusalReported = false;
        keep.reset();
    });
}

std::shared_ptr<const Surface> Decode(const std::string& hostPath, PixelFormat format, Entry& entry)
{
    const PictureFile file = ReadPictureFile(hostPath, kGamePictureLimits);
    if (file.problem != PictureProblem::None && file.problem != PictureProblem::OutOfMemory) {
        entry.undecodable = true;
        return nullptr;
    }
    BudgetedTarget target(format);
    const PictureProblem problem = file.problem == PictureProblem::None
                                       ? decoding::DecodeInto(file.bytes, kGamePictureLimits, target, nullptr)
                                       : file.problem;
    if (target.RefusedPixels() > 0) {
        entry.refusedPixels = target.RefusedPixels();
        ReportRefusal(hostPath);
        return nullptr;
    }
    // Running out of memory may pass; anything else stays as it is.
    entry.undecodable = problem != PictureProblem::None && problem != PictureProblem::OutOfMemory;
    if (problem != PictureProblem::None)
        return nullptr;
    std::shared_ptr<const Surface> shared = Held(target.Take());
    entry.pixels = shared;
    return shared;
}

}  // namespace

std::shared_ptr<const Surface> SharedPicture(std::string_view gamePath, PixelFormat format)
{
    const std::string hostPath = ResolvePath(gamePath);
    const std::optional<FileIdentity> identity = IdentityOf(hostPath);
    if (!identity)
        return nullptr;
    Store& store = TheStore();
    Entry& entry = store.entries[{identity->device, identity->inode, format}];
    if (entry.identity != *identity)
        entry = Entry{*identity, {}, false, 0};
    if (auto shared = entry.pixels.lock())
        return shared;
    if (entry.undecodable)
        return nullptr;
    if (entry.refusedPixels > 0 && store.held + entry.refusedPixels > kMostPicturePixelsHeld) {
        ReportRefusal(hostPath);
        return nullptr;
    }
    entry.refusedPixels = 0;
    return Decode(hostPath, format, entry);
}

std::int64_t PicturePixelsHeld() { return TheStore().held; }

}  // namespace platform
