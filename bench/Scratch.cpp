#include "bench/Scratch.h"

#include <unistd.h>

#include <string>
#include <system_error>

namespace bench {

namespace {

namespace fs = std::filesystem;

// Removes the folder at the program's end, also when a benchmark stopped
// with an error.
class OwnedFolder {
public:
    OwnedFolder() : m_path(fs::temp_directory_path() / ("tumblewick-bench-" + std::to_string(::getpid())))
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
        fs::create_directories(m_path);
    }
    ~OwnedFolder()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    OwnedFolder(const OwnedFolder&) = delete;
    OwnedFolder& operator=(const OwnedFolder&) = delete;

    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

}  // namespace

const fs::path& ScratchFolder()
{
    static const OwnedFolder folder;
    return folder.Path();
}

}  // namespace bench
