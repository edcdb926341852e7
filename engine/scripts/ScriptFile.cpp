#include "engine/scripts/ScriptFile.h"

#include "engine/globals/PathUtilities.h"
#include "engine/scripts/ScriptState.h"
#include "engine/globals/Text.h"
#include "platform/files/Files.h"
#include "platform/Trace.h"

namespace {

std::int32_t Count(const ScriptLines& lines) { return static_cast<std::int32_t>(lines.size()); }

}  // namespace

void ScriptLineOrigins::AddInclude(std::string fileName, std::int32_t fileLine, std::int32_t firstPos,
                                   std::int32_t count)
{
    m_includes.push_back({std::move(fileName), fileLine, firstPos, count});
}

std::string ScriptLineOrigins::Describe(std::int32_t pos) const
{
    // Each include line before pos stands for the lines it brought in.
    std::int32_t fileLine = pos;
    for (const Include& include : m_includes) {
        if (include.firstPos > pos)
            break;
        if (pos < include.firstPos + include.count)
            return "line " + std::to_string(pos - include.firstPos + 1) + " of the included file " +
                   include.fileName + " (included on line " + std::to_string(include.fileLine) + ")";
        fileLine += 1 - include.count;
    }
    return "line " + std::to_string(fileLine);
}

ScriptLines GatherScriptLines(platform::TextStream& file, const ScriptIncludeReader& readInclude,
                              ScriptLineOrigins* origins)
{
    ScriptLines lines;
    std::int32_t fileLine = 0;
    while (!file.AtEndOfStream()) {
        std::string line = file.ReadLine();
        ++fileLine;
        if (!Text::ContainsNoCase(line, "subscript")) {
            lines.push_back(std::move(line));
            continue;
        }
        const std::vector<std::string> words = GlobalVariables::SplitWords(line, " ");
        const std::int32_t firstPos = Count(lines) + 1;
        if (words.size() >= 2 && readInclude)
            readInclude(words[1], lines);
        if (origins)
            origins->AddInclude(words.size() >= 2 ? words[1] : std::string(), fileLine, firstPos,
                                Count(lines) - firstPos + 1);
    }
    return lines;
}

void ParseScriptFile(ScriptState& script, platform::TextStream& file, std::string_view fileName,
                     const ScriptIncludeReader& readInclude)
{
    ScriptLineOrigins origins;
    const std::optional<std::int32_t> tooDeepAt = script.Parse(GatherScriptLines(file, readInclude, &origins));
    if (tooDeepAt)
        platform::Report(fileName, "nests blocks and conditions more than " + std::to_string(kMostScriptNesting) +
                                       " deep at " + origins.Describe(*tooDeepAt) +
                                       "; the script is not loaded and does nothing");
}
