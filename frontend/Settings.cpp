#include "frontend/Settings.h"

#include <filesystem>
#include <optional>

#include "engine/FileUtilities.h"
#include "engine/GlobalVariables.h"
#include "engine/Text.h"

namespace frontend {

namespace {

// The first line of a settings file, or nothing when the file is missing or
// empty. Existence is checked first, so a missing file shows no message.
std::optional<std::string> FirstLine(std::string_view programFolder, std::string_view fileName)
{
    const std::string path = std::string(programFolder) + "\\" + std::string(fileName);
    if (!GlobalVariables::DoesFileExist(path))
        return std::nullopt;
    auto stream = GlobalVariables::OpenTextStream(path, GlobalVariables::OpenMode::ForReading,
                                                  GlobalVariables::Create::No);
    if (stream->AtEndOfStream())
        return std::nullopt;
    std::string line = stream->ReadLine();
    stream->Close();
    return line;
}

// Words match in full, without regard to case and without trimming.
bool Is(const std::optional<std::string>& line, std::string_view word)
{
    return line && Text::EqualsNoCase(*line, word);
}

}  // namespace

std::string ProgramFolderFrom(const std::string& dir)
{
    // A path that cannot be made absolute (an empty one) stays as given and
    // is refused as no folder.
    std::error_code problem;
    const std::filesystem::path absolute = std::filesystem::absolute(dir, problem);
    if (problem)
        return dir;
    std::string folder = absolute.lexically_normal().string();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

Settings ReadSettingsFiles(std::string_view programFolder)
{
    Settings settings;
    settings.bPersonalize = Is(FirstLine(programFolder, "Personalize.txt"), "on");

    const auto difficulty = FirstLine(programFolder, "DifficultyLevel.txt");
    if (Is(difficulty, "easy"))
        settings.strDifficulty = "Easy";
    else if (Is(difficulty, "hard"))
        settings.strDifficulty = "Hard";

    const auto graphics = FirstLine(programFolder, "GraphicsMode.txt");
    settings.nColorDepth = Is(graphics, "16") ? 16 : 32;

    settings.bSafeMode = Is(FirstLine(programFolder, "GameMode.txt"), "safe");
    return settings;
}

void SetLauncherGlobals()
{
    GlobalVariables::g_bSafeMode = false;
    GlobalVariables::g_nProductNumber = 2;
    GlobalVariables::g_strAppTitle = "Tumblewick";
}

void SetGlobalsForPlay(const Settings& settings)
{
    GlobalVariables::g_bPersonalize = settings.bPersonalize;
    GlobalVariables::g_strDifficulty = settings.strDifficulty;
    GlobalVariables::g_nColorDepth = settings.nColorDepth;
    GlobalVariables::g_bSafeMode = settings.bSafeMode;
    if (settings.bSafeMode)
        GlobalVariables::g_strDifficulty = "Easy";
    GlobalVariables::g_bUseDirectX = true;
    GlobalVariables::g_bFullScreen = true;
}

}  // namespace frontend
