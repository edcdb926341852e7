// The launcher's settings files. The input holds the four files one after
// another, each ended by a NUL byte; a file whose part is missing is not
// there at all.
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "frontend/Settings.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr std::array<const char*, 4> kFiles = {"Personalize.txt", "DifficultyLevel.txt", "GraphicsMode.txt",
                                               "GameMode.txt"};

// One program folder for the whole run, removed when the process ends.
class ProgramFolder {
public:
    ProgramFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-fuzz-settings-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            fuzz::Fail("no temporary folder for the settings files");
        m_path = pattern;
    }
    ~ProgramFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::string& Path() const { return m_path; }

    void Lay(std::string_view input) const
    {
        std::size_t at = 0;
        for (const char* name : kFiles) {
            const auto file = std::filesystem::path(m_path) / name;
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
            if (at > input.size())
                continue;
            const std::size_t end = std::min(input.find('\0', at), input.size());
            std::ofstream(file, std::ios::binary) << input.substr(at, end - at);
            at = end + 1;
        }
        platform::ForgetCachedListings();
    }

private:
    std::string m_path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::QuietEngine engine;
    static ProgramFolder folder;
    engine.Reset();
    folder.Lay(fuzz::AsText(data, size));

    for (auto gameMode : {frontend::GameModeFile::Read, frontend::GameModeFile::Ignore}) {
        const frontend::Settings settings = frontend::ReadSettingsFiles(folder.Path(), gameMode);
        fuzz::Check(settings.nColorDepth == 16 || settings.nColorDepth == 32, "a colour depth other than 16 or 32");
        fuzz::Check(settings.strDifficulty == "Easy" || settings.strDifficulty == "Hard" ||
                        settings.strDifficulty == "normal",
                    "a difficulty that is no word of the launcher's");
        fuzz::Check(gameMode == frontend::GameModeFile::Read || !settings.bSafeMode,
                    "safe mode read from a file that is to be ignored");
        frontend::SetGlobalsForPlay(settings);
    }
    return 0;
}
