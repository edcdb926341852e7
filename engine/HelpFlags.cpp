/*
 * Keeps five help-hint flags in a text file in the program folder, one truth line per flag. Load
 * and Save both walk one table of member pointers, so they agree on which line belongs to which
 * flag. Load leaves a flag false when the file is missing, unreadable, short or garbled, and
 * reports the file in the last two cases. Save writes the whole file anew.
 */
#include "engine/HelpFlags.h"

#include <array>
#include <optional>
#include <string_view>

#include "engine/FileUtilities.h"
#include "engine/GlobalVariables.h"
#include "engine/Numbers.h"
#include "engine/Text.h"
#include "platform/Files.h"
#include "platform/Trace.h"

namespace HelpFlagsFile {

namespace {

constexpr std::size_t kFlagCount = 5;

// Changing this order would make existing files give their lines to the wrong flags.
std::array<bool HelpFlags::*, kFlagCount> FlagsInFileOrder()
{
    return {&HelpFlags::m_bHelpMedicalBookShown, &HelpFlags::m_bHelpPatientRoomShown,
            &HelpFlags::m_bHelpToolRoomShown, &HelpFlags::m_bHelpElevatorShown,
            &HelpFlags::m_bHelpToolItemShown};
}

// "True" or "False" in any case, or a number that is true unless 0.
std::optional<bool> ReadTruthLine(std::string_view line)
{
    if (Text::EqualsNoCase(line, "True"))
        return true;
    if (Text::EqualsNoCase(line, "False"))
        return false;
    if (const auto number = Numbers::Parse(line))
        return *number != 0.0;
    return std::nullopt;
}

// The next line of text from position at, without its line end.
std::optional<std::string_view> NextLine(std::string_view text, std::size_t& at)
{
    if (at >= text.size())
        return std::nullopt;
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos)
        end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    at = end + 1;
    return line;
}

}  // namespace

std::string Path()
{
    return GlobalVariables::g_strAppPath + "\\" + kFileName;
}

HelpFlags Load()
{
    HelpFlags flags;
    const std::string path = Path();
    // No file means the first run: every flag stays false and nothing is reported.
    if (!GlobalVariables::DoesFileExist(path))
        return flags;
    const std::optional<std::string> text = platform::ReadWholeFile(path);
    if (!text) {
        platform::Report(path, "cannot be read; every help hint will be given again");
        return flags;
    }
    std::size_t at = 0;
    bool damaged = false;
    // A bad or missing line clears only its own flag; the later lines are still read.
    for (bool HelpFlags::*flag : FlagsInFileOrder()) {
        const std::optional<std::string_view> line = NextLine(*text, at);
        const std::optional<bool> value = line ? ReadTruthLine(*line) : std::nullopt;
        damaged = damaged || !value;
        flags.*flag = value.value_or(false);
    }
    if (damaged)
        platform::Report(path, "is damaged; the hints it does not hold will be given again");
    return flags;
}

bool Save(const HelpFlags& flags)
{
    std::string text;
    for (bool HelpFlags::*flag : FlagsInFileOrder())
        text += (flags.*flag) ? "True\r\n" : "False\r\n";
    const std::string path = Path();
    if (platform::ReplaceFileContents(path, text))
        return true;
    platform::Report(path, "could not be written");
    return false;
}

}  // namespace HelpFlagsFile
