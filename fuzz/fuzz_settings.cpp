// The launcher's settings files. The input holds the four files one after
// another, each ended by a NUL byte; a file whose part is missing is not
// there at all.

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/globals/GlobalVariables.h"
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

    const frontend::Settings settings = frontend::ReadSettingsFiles(folder.Path());
    // An input that never reached the reader would read as no files at all.
    const std::string_view input = fuzz::AsText(data, size);
    const std::string_view personalize = input.substr(0, input.find('\0'));
    for (const std::string_view on : {"on", "ON", "On\r\n", "oN\n"})
        if (personalize == on)
            fuzz::Check(settings.bPersonalize, "Personalize.txt was not read");
    fuzz::Check(settings.nColorDepth == 16 || settings.nColorDepth == 32, "a colour depth other than 16 or 32");
    fuzz::Check(
        settings.strDifficulty == "Easy" || settings.strDifficulty == "Hard" || settings.strDifficulty == "normal",
        "a difficulty that is no word of the launcher's");
    frontend::SetGlobalsForPlay(settings);
    fuzz::Check(!settings.bSafeMode || GlobalVariables::g_strDifficulty == "Easy", "safe mode that does not play Easy");
    return 0;
}
