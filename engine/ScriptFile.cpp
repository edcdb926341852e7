/*
 * Reads a script stream line by line, replacing each include line with what the reader callback
 * appends.
 */
#include "engine/ScriptFile.h"

#include "engine/PathUtilities.h"
#include "engine/Text.h"
#include "platform/Files.h"

ScriptLines GatherScriptLines(platform::TextStream& file, const ScriptIncludeReader& readInclude)
{
    ScriptLines lines;
    while (!file.AtEndOfStream()) {
        std::string line = file.ReadLine();
        if (!Text::ContainsNoCase(line, "subscript")) {
            lines.push_back(std::move(line));
            continue;
        }
        const std::vector<std::string> words = GlobalVariables::SplitWords(line, " ");
        // An include line without a second word, or read without a reader, is dropped, not kept.
        if (words.size() >= 2 && readInclude)
            readInclude(words[1], lines);
    }
    return lines;
}
