#include "engine/model/ObjectFactory.h"

#include <array>
#include <new>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/globals/FileUtilities.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/globals/Numbers.h"
#include "engine/globals/PathUtilities.h"
#include "engine/globals/Text.h"
#include "platform/Trace.h"

namespace GlobalVariables {

namespace {

std::unordered_map<std::string, ObjectKindCreator>& Kinds()
{
    static std::unordered_map<std::string, ObjectKindCreator> kinds;
    return kinds;
}

// The nine lines of a description file, in their order.
enum DescriptionLine : std::size_t {
    kTypeWord,
    kName,
    kDepth,
    kUnusedNumber,
    kWidth,
    kHeight,
    kDataFile,
    kChildrenFile,
    kPreferences,
    kDescriptionLineCount
};

using DescriptionLines = std::array<std::string, kDescriptionLineCount>;

// The numbers of a description file are rounded down; a line that is not a
// number reads as 0.
std::int16_t ReadDescriptionNumber(const std::string& fileName, const std::string& line, int lineNumber)
{
    const std::optional<double> value = Numbers::Parse(line);
    if (!value) {
        platform::ReportMistake(fileName,
                                "line " + std::to_string(lineNumber) + " \"" + line + "\" is not a number; 0 is used");
        return 0;
    }
    return Numbers::FloorToInt16(*value);
}

}  // namespace

void RegisterObjectKind(std::string_view typeWord, ObjectKindCreator creator)
{
    Kinds().emplace(Text::Fold(typeWord), std::move(creator));
}

bool IsObjectKindRegistered(std::string_view typeWord) { return Kinds().contains(Text::Fold(typeWord)); }

GameObjectPtr CreateGameObject(const std::string& fileName, GdiHandle surface,
                               const std::shared_ptr<ParentObject>& parent)
{
    const std::string directory = GetRelativeDirectory(fileName);
    auto file = OpenTextStream(fileName, OpenMode::ForReading, Create::No);
    if (!file->IsOpen())
        return nullptr;

    DescriptionLines lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (file->AtEndOfStream()) {
            platform::ReportMistake(fileName, "has " + std::to_string(i) + " of its nine lines; no object is made");
            return nullptr;
        }
        lines[i] = file->ReadLine();
    }

    const auto kind = Kinds().find(Text::Fold(lines[kTypeWord]));
    if (kind == Kinds().end()) {
        platform::ReportMistake(fileName,
                                "names the unknown object kind \"" + lines[kTypeWord] + "\"; no object is made");
        return nullptr;
    }

    const std::int16_t depth = ReadDescriptionNumber(fileName, lines[kDepth], 3);
    ReadDescriptionNumber(fileName, lines[kUnusedNumber], 4);
    std::int16_t width = ReadDescriptionNumber(fileName, lines[kWidth], 5);
    std::int16_t height = ReadDescriptionNumber(fileName, lines[kHeight], 6);
    const std::string dataFile = ExpandDirectoryMacros(directory, lines[kDataFile]);
    const std::string childrenFile = ExpandDirectoryMacros(directory, lines[kChildrenFile]);

    GameObjectPtr object = kind->second();
    if (!object)
        return nullptr;
    // The description file stays open while the object and all its
    // descendants load.
    try {
        object->LoadObject(lines[kTypeWord], lines[kName], g_strAppPath + dataFile, depth, parent, width, height,
                           childrenFile, object, lines[kPreferences], surface);
    } catch (const std::bad_alloc&) {
        // Data too large for the memory left costs this object, not the
        // game. It is not anyone's child yet, so dropping it frees it and
        // the children it had made, before the report needs memory again.
        object.reset();
        platform::Report(fileName, "does not fit in memory; no object is made");
        return nullptr;
    }
    file->Close();
    return object;
}

}  // namespace GlobalVariables
