/*
 * Reads and writes the front end's one-line settings files and turns them into globals. Each
 * reader goes through FirstLine, which reads at most kLongestSettingsRead bytes and keeps the text
 * before the first line feed, and then through a ...From function that matches a whole word
 * without regard to case or falls back to a default. The writers pair the ...Word functions with
 * WriteSettingsFile, and SaveSettingsFiles skips any file that already holds its line.
 * ApplySettings writes the four setting globals, and SetGlobalsForPlay adds DirectX and full
 * screen.
 */
#include "frontend/Settings.h"

#include <filesystem>

#include "engine/globals/FileUtilities.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/startup/StartupShutdown.h"
#include "engine/globals/Text.h"
#include "platform/Trace.h"
#include "platform/files/Files.h"

namespace frontend {

namespace {

bool Is(const std::optional<std::string>& line, std::string_view word)
{
    // A missing line never matches.
    return line && Text::EqualsNoCase(*line, word);
}

// The photo setting is written under another spelling of the name it is
// read by, which a folder may hold beside the read one: the read one is
// written then, or a photo turned on would be off again at the next start.
std::string_view PersonalizeFileToWrite(std::string_view programFolder)
{
    // A folder holding "Personalize.txt" gets that file rewritten; otherwise
    // kPersonalizeWrittenFile is written.
    return GlobalVariables::DoesFileExist(ProgramFile(programFolder, kPersonalizeFile)) ? kPersonalizeFile
                                                                                        : kPersonalizeWrittenFile;
}

}  // namespace

std::string ProgramFolderFrom(const std::string& dir)
{
    // A path that cannot be made absolute (an empty one) stays as given and
    // is refused as no folder.
    std::error_code problem;
    // The error_code overload reports failure instead of throwing.
    const std::filesystem::path absolute = std::filesystem::absolute(dir, problem);
    if (problem)
        return dir;
    // lexically_normal drops "." and ".." parts, and the loop strips trailing '/' but keeps a lone
    // root "/", so "/games/x/" gives "/games/x".
    std::string folder = absolute.lexically_normal().string();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string ProgramFile(std::string_view programFolder, std::string_view fileName)
{
    // The two parts are always joined with a backslash, whatever the platform.
    return std::string(programFolder) + "\\" + std::string(fileName);
}

std::optional<std::string> FirstLine(std::string_view programFolder, std::string_view fileName)
{
    const std::string path = ProgramFile(programFolder, fileName);
    if (!GlobalVariables::DoesFileExist(path))
        return std::nullopt;
    const GlobalVariables::TextFileStart start = GlobalVariables::OpenTextStreamStart(path, kLongestSettingsRead);
    // Read whole: a lone CR does not end the line here.
    std::string text = start.stream->ReadAll();
    start.stream->Close();
    // For "Easy\r\nx" the line is "Easy", because the CR before the LF is dropped below; "Easy\r"
    // with no LF stays as it is and matches no word.
    const std::size_t end = text.find('\n');
    // A cut read is reported only when no line feed was found within the bytes read.
    if (end == std::string::npos && start.cut)
        GlobalVariables::ReportReadNoFurther(path, kLongestSettingsRead);
    // A file that starts with a line feed gives an empty string, not nothing.
    if (text.empty())
        return std::nullopt;
    if (end == std::string::npos)
        return text;
    text.resize(end > 0 && text[end - 1] == '\r' ? end - 1 : end);
    return text;
}

bool PersonalizeFrom(const std::optional<std::string>& line) { return Is(line, "on"); }

std::string DifficultyFrom(const std::optional<std::string>& line)
{
    if (Is(line, "easy"))
        return "Easy";
    if (Is(line, "hard"))
        return "Hard";
    // The default is "normal" in lower case while DifficultyWord writes "Normal"; both compare
    // equal, since matching ignores case.
    return "normal";
}

std::int16_t ColorDepthFrom(const std::optional<std::string>& line)
{
    if (Is(line, "32"))
        return 32;
    if (Is(line, "16"))
        return 16;
    // Anything other than "32" or "16" gives 32.
    return 32;
}

bool SafeModeFrom(const std::optional<std::string>& line) { return Is(line, "safe"); }

std::string_view PersonalizeWord(bool bPersonalize) { return bPersonalize ? "On" : "Off"; }

std::string_view ColorDepthWord(std::int16_t nColorDepth) { return nColorDepth == 32 ? "32" : "16"; }

std::string_view DifficultyWord(std::string_view strDifficulty)
{
    if (Text::EqualsNoCase(strDifficulty, "easy"))
        return "Easy";
    if (Text::EqualsNoCase(strDifficulty, "hard"))
        return "Hard";
    return "Normal";
}

Settings ReadSettingsFiles(std::string_view programFolder)
{
    Settings settings;
    settings.bPersonalize = PersonalizeFrom(FirstLine(programFolder, kPersonalizeFile));
    settings.strDifficulty = DifficultyFrom(FirstLine(programFolder, kDifficultyFile));
    settings.nColorDepth = ColorDepthFrom(FirstLine(programFolder, kGraphicsFile));
    // Unlike the launcher's load, this reads GameMode.txt into bSafeMode.
    settings.bSafeMode = SafeModeFrom(FirstLine(programFolder, kGameModeFile));
    return settings;
}

bool WriteSettingsFile(std::string_view programFolder, std::string_view fileName, std::string_view word)
{
    const std::string path = ProgramFile(programFolder, fileName);
    auto stream =
        GlobalVariables::OpenTextStream(path, GlobalVariables::OpenMode::ForWriting, GlobalVariables::Create::Yes);
    stream->WriteLine(word);
    // Success needs the stream open and its Close to succeed; otherwise the failure is reported
    // and the player is told.
    if (stream->IsOpen() && stream->Close())
        return true;
    platform::Report(path, "could not be written");
    GlobalVariables::TellFolderNotWritable(path);
    return false;
}

void SaveSettingsFiles(std::string_view programFolder, const Settings& settings)
{
    const auto save = [programFolder](std::string_view fileName, std::string_view word) {
        // The file is equal only when it holds exactly the word and one line end; for example "On"
        // plus a CR LF line end is compared with the file's first five bytes.
        const std::string line = std::string(word) + std::string(platform::kLineEnd);
        // One byte more than the line: a longer file is no match.
        if (platform::ReadFileStart(ProgramFile(programFolder, fileName), line.size() + 1) == line)
            return;
        WriteSettingsFile(programFolder, fileName, word);
    };
    save(PersonalizeFileToWrite(programFolder), PersonalizeWord(settings.bPersonalize));
    save(kGraphicsFile, ColorDepthWord(settings.nColorDepth));
    save(kDifficultyFile, DifficultyWord(settings.strDifficulty));
}

void SetLauncherGlobals()
{
    GlobalVariables::g_nProductNumber = 2;
    GlobalVariables::g_strAppTitle = "Tumblewick";
}

void ApplySettings(const Settings& settings, SettingsUse use)
{
    // For example, with bSafeMode set and Play, g_strDifficulty becomes "Easy" even though "Hard"
    // was chosen; with Launcher the chosen level is kept.
    const bool easyForSafeMode = use == SettingsUse::Play && settings.bSafeMode;
    GlobalVariables::g_bPersonalize = settings.bPersonalize;
    GlobalVariables::g_strDifficulty = easyForSafeMode ? "Easy" : settings.strDifficulty;
    GlobalVariables::g_nColorDepth = settings.nColorDepth;
    GlobalVariables::g_bSafeMode = settings.bSafeMode;
}

void SetGlobalsForPlay(const Settings& settings)
{
    ApplySettings(settings, SettingsUse::Play);
    GlobalVariables::g_bUseDirectX = true;
    GlobalVariables::g_bFullScreen = true;
}

}  // namespace frontend
