/*
 * Checks GatherScriptLines, which reads a text stream into script lines and hands each line
 * holding the include keyword to a reader callback that appends the named file's lines.
 * IncludeFiles plays that reader: it records every name asked for and appends canned lines from
 * its map, so a test can check both the gathered lines and which names were requested.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ScriptFile.h"
#include "platform/Files.h"

using Lines = std::vector<std::string>;

namespace {

struct IncludeFiles {
    std::map<std::string, Lines> files;
    Lines asked;

    // The lambda captures this, so the IncludeFiles object must outlive every call of the reader;
    // an unknown name gets an empty map entry through operator[] and appends nothing.
    ScriptIncludeReader Reader()
    {
        return [this](const std::string& name, ScriptLines& lines) {
            asked.push_back(name);
            const Lines& included = files[name];
            lines.insert(lines.end(), included.begin(), included.end());
        };
    }
};

}  // namespace

TEST(ScriptFile, IncludesAreFollowedOneLevelDeep)
{
    IncludeFiles includes;
    includes.files["<CurrentDirectory>\\common.txt"] = {"mtp_shared", "SubScript deeper.txt"};
    const auto file =
        platform::MemoryTextStream("begin\r\nsubscript <CurrentDirectory>\\common.txt\r\n\r\nmtp_own\r\nend\r\n");

    // CRLF endings are stripped and the blank line stays as an empty entry, while the included
    // file's own SubScript line is copied through and never asked for.
    const Lines lines = GatherScriptLines(*file, includes.Reader());

    EXPECT_EQ(lines, (Lines{"begin", "mtp_shared", "SubScript deeper.txt", "", "mtp_own", "end"}));
    EXPECT_EQ(includes.asked, Lines{"<CurrentDirectory>\\common.txt"});
}

TEST(ScriptFile, IncludeWordAnywhereInTheLine)
{
    IncludeFiles includes;
    // An action whose message holds the word is read as an include line.
    const auto file = platform::MemoryTextStream("begin\nmtp subscriptions\nSUBSCRIPT\nend");

    // The keyword is found without regard to case, so the uppercase line counts too; neither line
    // reaches the output.
    const Lines lines = GatherScriptLines(*file, includes.Reader());

    EXPECT_EQ(lines, (Lines{"begin", "end"}));
    // The lone keyword names no file and brings in nothing.
    EXPECT_EQ(includes.asked, Lines{"subscriptions"});
}

TEST(ScriptFile, EmptyFileGivesNoLines)
{
    const auto file = platform::MemoryTextStream("");
    // A null reader is accepted when the stream has no lines at all.
    EXPECT_TRUE(GatherScriptLines(*file, nullptr).empty());
}
