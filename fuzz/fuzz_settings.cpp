// The launcher's settings files. The input holds the four files one after
// another, each ended by a NUL byte; a file whose part is missing is not
// there at all.

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/Settings.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr std::array<const char*, 4> kFiles = {"Personalize.txt", "DifficultyLevel.txt", "GraphicsMode.txt",
                                               "GameMode.txt"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::QuietEngine engine;
    static const fuzz::ScratchFolder folder("settings");
    engine.Reset();
    folder.WriteParts(".", kFiles, fuzz::AsText(data, size));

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
