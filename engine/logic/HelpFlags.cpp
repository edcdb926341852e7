/*
 * Reads and writes the file that records which first-visit help hints have been given. Load and
 * Save both walk the flags in the one order FlagsInFileOrder gives, one line per flag, so a line's
 * position alone says which hint it belongs to. Load never fails: a missing, unreadable or damaged
 * file turns its absent flags to false, so those hints are given again.
 */
#include "engine/logic/HelpFlags.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/globals/FileUtilities.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/globals/Numbers.h"
#include "engine/globals/Text.h"
#include "platform/files/Files.h"
#include "platform/Trace.h"

namespace HelpFlagsFile {

namespace {

constexpr std::size_t kFlagCount = 5;

// A field added to HelpFlags must be added here and to kFlagCount too, or it is neither read nor
// written.
std::array<bool HelpFlags::*, kFlagCount> FlagsInFileOrder()
{
    return {&HelpFlags::m_bHelpMedicalBookShown, &HelpFlags::m_bHelpPatientRoomShown, &HelpFlags::m_bHelpToolRoomShown,
            &HelpFlags::m_bHelpElevatorShown, &HelpFlags::m_bHelpToolItemShown};
}

// "True" or "False" in any case, or a number that is true unless 0.
std::optional<bool> ReadTruthLine(std::string_view line)
{
    if (Text::EqualsNoCase(line, "True"))
        return true;
    if (Text::EqualsNoCase(line, "False"))
        return false;
    // For example "2" reads true and "0" false; a word such as "yes" gives no value, and Load
    // counts the file as damaged.
    if (const auto number = Numbers::Parse(line))
        return *number != 0.0;
    return std::nullopt;
}

}  // namespace

std::string Path() { return GlobalVariables::g_strAppPath + "\\" + kFileName; }

HelpFlags Load()
{
    HelpFlags flags;
    const std::string path = Path();
    if (!GlobalVariables::DoesFileExist(path))
        return flags;
    // Read as every other data file is, so that its lines end where theirs do.
    const std::unique_ptr<platform::TextStream> file =
        platform::OpenTextFile(path, platform::OpenMode::ForReading, false);
    if (!file) {
        platform::Report(path, "cannot be read; every help hint will be given again");
        return flags;
    }
    bool damaged = false;
    for (bool HelpFlags::*flag : FlagsInFileOrder()) {
        // Once the stream ends, each remaining flag reads as absent: a three-line file leaves the
        // last two flags false and marks the file damaged.
        const std::optional<bool> value = file->AtEndOfStream() ? std::nullopt : ReadTruthLine(file->ReadLine());
        damaged = damaged || !value;
        flags.*flag = value.value_or(false);
    }
    file->Close();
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
