/*
 * Turns a script file into the flat list of lines its parse sees and loads that list into a
 * ScriptState. GatherScriptLines reads the stream line by line into a BoundedLines. That object
 * keeps the ordinary lines and counts every line read against kMostScriptLines and
 * kMostScriptBytes, include lines too. AddAll copies an include line's file whole. While
 * gathering, the includes are recorded in ScriptLineOrigins, so ParseScriptFile can turn the
 * gathered position where the parse went too deep back into a file line. A script that is too long
 * or out of memory is parsed from no lines, and one too deep keeps the empty tree Parse gives it,
 * so each of these does nothing.
 */
#include "engine/scripts/ScriptFile.h"

#include <new>

#include "engine/globals/PathUtilities.h"
#include "engine/scripts/ScriptState.h"
#include "engine/globals/Text.h"
#include "platform/files/Files.h"
#include "platform/Trace.h"

void ScriptLineOrigins::AddInclude(std::string fileName, std::int32_t fileLine, std::int32_t firstPos,
                                   std::int32_t count)
{
    // Entries arrive in gathering order, so m_includes stays sorted by firstPos, which the early
    // break in Describe relies on.
    m_includes.push_back({std::move(fileName), fileLine, firstPos, count});
}

std::string ScriptLineOrigins::Describe(std::int32_t pos) const
{
    // Each include line before pos stands for the lines it brought in.
    std::int32_t fileLine = pos;
    for (const Include& include : m_includes) {
        // Includes that begin after pos cannot shift it, and none later in the list can either.
        if (include.firstPos > pos)
            break;
        if (pos < include.firstPos + include.count)
            return "line " + std::to_string(pos - include.firstPos + 1) + " of the included file " + include.fileName +
                   " (included on line " + std::to_string(include.fileLine) + ")";
        fileLine += 1 - include.count;
    }
    return "line " + std::to_string(fileLine);
}

namespace {

// The gathered lines against the bounds. Include lines count too, though
// they are not kept: a file of nothing but include lines would otherwise
// open files without end.
class BoundedLines {
public:
    // Whether the line read keeps within the bounds.
    bool Read(std::string_view line)
    {
        ++m_read;
        // The +1 counts the line end, so even a file of empty lines grows toward kMostScriptBytes.
        m_bytes += line.size() + 1;
        // Both counters only grow, so once this is false every later call is false too.
        return m_read <= kMostScriptLines && m_bytes <= kMostScriptBytes;
    }
    // Whether the line was taken; false once the bounds are passed.
    bool Add(std::string line)
    {
        if (!Read(line))
            return false;
        m_lines.push_back(std::move(line));
        return true;
    }
    std::int32_t Count() const { return static_cast<std::int32_t>(m_lines.size()); }
    ScriptLines Take() { return std::move(m_lines); }

private:
    ScriptLines m_lines;
    std::size_t m_read = 0;
    std::size_t m_bytes = 0;
};

// Copies an included stream as it is, without looking for include lines in it, so includes never
// nest; false at the first line past the bounds.
bool AddAll(platform::TextStream& file, BoundedLines& lines)
{
    while (!file.AtEndOfStream())
        if (!lines.Add(file.ReadLine()))
            return false;
    return true;
}

}  // namespace

std::optional<ScriptLines> GatherScriptLines(platform::TextStream& file, const ScriptIncludeReader& readInclude,
                                             ScriptLineOrigins* origins)
{
    BoundedLines lines;
    std::int32_t fileLine = 0;
    while (!file.AtEndOfStream()) {
        std::string line = file.ReadLine();
        ++fileLine;
        if (!Text::ContainsNoCase(line, "subscript")) {
            if (!lines.Add(std::move(line)))
                return std::nullopt;
            continue;
        }
        if (!lines.Read(line))
            return std::nullopt;
        const std::vector<std::string> words = GlobalVariables::SplitWords(line, " ");
        // The 1-based gathered position the first included line will take, as the parse counts,
        // taken before any line is added.
        const std::int32_t firstPos = lines.Count() + 1;
        // With no second word or no reader, the include line simply vanishes; origins still
        // records it with count 0, so later positions are described right.
        if (words.size() >= 2 && readInclude) {
            const std::unique_ptr<platform::TextStream> included = readInclude(words[1]);
            // A reader that gives no stream counts as an empty file; the stream is closed before a
            // bounds failure is returned.
            const bool whole = !included || AddAll(*included, lines);
            if (included)
                included->Close();
            if (!whole)
                return std::nullopt;
        }
        if (origins)
            origins->AddInclude(words.size() >= 2 ? words[1] : std::string(), fileLine, firstPos,
                                lines.Count() - firstPos + 1);
    }
    return lines.Take();
}

void ParseScriptFile(ScriptState& script, platform::TextStream& file, std::string_view fileName,
                     const ScriptIncludeReader& readInclude)
{
    ScriptLineOrigins origins;
    try {
        const std::optional<ScriptLines> lines = GatherScriptLines(file, readInclude, &origins);
        if (!lines) {
            // Parsing no lines replaces any tree the script held with one that does nothing.
            script.Parse({});
            // The shift gives the byte bound in MiB: 4 << 20 shifted back by 20 is 4.
            platform::ReportMistake(fileName, "is longer than " + std::to_string(kMostScriptLines) + " lines or " +
                                                  std::to_string(kMostScriptBytes >> 20) +
                                                  " MiB with its included files; the script is not loaded and "
                                                  "does nothing");
            return;
        }
        // tooDeepAt is a position among the gathered lines; Describe turns it into a line of the
        // file or of an included file.
        const std::optional<std::int32_t> tooDeepAt = script.Parse(*lines);
        if (tooDeepAt)
            platform::ReportMistake(
                fileName, "nests blocks and conditions more than " + std::to_string(kMostScriptNesting) + " deep at " +
                              origins.Describe(*tooDeepAt) + "; the script is not loaded and does nothing");
    } catch (const std::bad_alloc&) {
        // The lines gathered so far are gone with the stack; the game goes on
        // without this script.
        script.Parse({});
        platform::Report(fileName, "does not fit in memory; the script is not loaded and does nothing");
    }
}
