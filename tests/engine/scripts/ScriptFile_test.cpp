/*
 * Checks GatherScriptLines and ParseScriptFile. They read a script stream, replace each line
 * holding the include word with the lines of the file it names, and parse the result into a
 * ScriptState. IncludeFiles plays the include reader: it serves lines from a map and records every
 * name it is asked for. RecordingReports captures warnings, so the tests can check the single
 * report given when a script nests too deep, grows too long with its includes, or cannot be
 * allocated.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scripts/ScriptFile.h"
#include "engine/scripts/ScriptState.h"
#include "platform/files/Files.h"
#include "platform/Trace.h"

using Lines = std::vector<std::string>;

namespace {

struct IncludeFiles {
    // Included file contents by the exact name an include line passes.
    std::map<std::string, Lines> files;
    // Every name asked for, repeats included, in call order.
    Lines asked;

    ScriptIncludeReader Reader()
    {
        // The reader captures this object, so the IncludeFiles must outlive every use of the
        // reader.
        return [this](const std::string& name) {
            asked.push_back(name);
            std::string text;
            // files[name] adds an empty entry for an unknown name, so such a name yields empty
            // text rather than an error. Lines are joined with "\r\n", as a file on disk would be.
            for (const std::string& line : files[name])
                text += line + "\r\n";
            return platform::MemoryTextStream(text);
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

    // The include line is replaced by common.txt's two lines. The "SubScript deeper.txt" line that
    // common.txt brings in is kept as plain text and is not opened. The blank line stays as an
    // empty string.
    const Lines lines = GatherScriptLines(*file, includes.Reader()).value();

    EXPECT_EQ(lines, (Lines{"begin", "mtp_shared", "SubScript deeper.txt", "", "mtp_own", "end"}));
    EXPECT_EQ(includes.asked, Lines{"<CurrentDirectory>\\common.txt"});
}

TEST(ScriptFile, IncludeWordAnywhereInTheLine)
{
    IncludeFiles includes;
    // An action whose message holds the word is read as an include line.
    const auto file = platform::MemoryTextStream("begin\nmtp subscriptions\nSUBSCRIPT\nend");

    // Both include lines are dropped. Only "mtp subscriptions" asks the reader for a name, and
    // that name is absent from the map, so it brings in no lines.
    const Lines lines = GatherScriptLines(*file, includes.Reader()).value();

    EXPECT_EQ(lines, (Lines{"begin", "end"}));
    // The lone keyword names no file and brings in nothing.
    EXPECT_EQ(includes.asked, Lines{"subscriptions"});
}

TEST(ScriptFile, EmptyFileGivesNoLines)
{
    const auto file = platform::MemoryTextStream("");
    // With no include lines the reader is never needed, so a null one is accepted, and an empty
    // stream gives an empty list rather than no value.
    EXPECT_EQ(GatherScriptLines(*file, nullptr), Lines{});
}

namespace {

// Installs itself as the global trace sink for its lifetime and keeps only "warn" lines. Only one
// instance should be alive at a time, because the destructor clears the sink for everyone.
class RecordingReports final : public platform::TraceSink {
public:
    // Each recording stands for a run of its own, where every mistake is new.
    RecordingReports()
    {
        platform::ForgetReportedMistakes();
        platform::SetTraceSink(this);
    }
    ~RecordingReports() override { platform::SetTraceSink(nullptr); }
    void Line(std::string_view kind, std::string_view text) override
    {
        if (kind == "warn")
            lines.emplace_back(text);
    }
    Lines lines;
};

std::string Repeated(const std::string& line, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line + "\r\n";
    return text;
}

}  // namespace

// The line named is the one in the file its author wrote, also when
// include lines before it brought in lines of their own, or when it is in
// an included file.
TEST(ScriptFile, AScriptNestedTooDeepIsReportedByFileAndLine)
{
    IncludeFiles includes;
    includes.files["three.txt"] = {"mtp_a", "mtp_b", "mtp_c"};
    // With the bound at 256, as the report text shows, deep.txt's 256 begins pass it only when the
    // including file already has a block open.
    includes.files["deep.txt"] = Lines(static_cast<std::size_t>(kMostScriptNesting), "begin");
    struct DeepCase {
        const char* name;
        std::string text;
        const char* where;
    };
    const DeepCase cases[] = {
        {"in the file", Repeated("begin", kMostScriptNesting + 1), "at line 257;"},
        {"after includes", "begin\r\nsubscript three.txt\r\nsubscript\r\n" + Repeated("begin", kMostScriptNesting),
         "at line 259;"},
        {"in an included file", "begin\r\nsubscript three.txt\r\nsubscript deep.txt\r\nend\r\n",
         "at line 256 of the included file deep.txt (included on line 3);"},
    };
    for (const DeepCase& c : cases) {
        RecordingReports reports;
        const auto file = platform::MemoryTextStream(c.text);
        ScriptState script;
        // The path is given with mixed separators; the expected report shows it with forward
        // slashes only.
        ParseScriptFile(script, *file, "/game\\Info\\deep.txt", includes.Reader());
        ASSERT_EQ(reports.lines.size(), 1u) << c.name;
        // rfind with position 0 only matches at the start, so this asserts that the report begins
        // with the path and the depth text.
        EXPECT_EQ(reports.lines[0].rfind("/game/Info/deep.txt: nests blocks and conditions more than 256 deep ", 0), 0u)
            << reports.lines[0];
        EXPECT_NE(reports.lines[0].find(c.where), std::string::npos) << c.name << ": " << reports.lines[0];
    }

    RecordingReports reports;
    // Exactly 256 nested begins reach the bound without passing it, so no warning is given.
    const auto whole = platform::MemoryTextStream(Repeated("begin", kMostScriptNesting));
    ScriptState script;
    ParseScriptFile(script, *whole, "whole.txt", includes.Reader());
    EXPECT_EQ(reports.lines, Lines{});
}

// A script too long once its includes are in is refused whole, and the
// reading stops where the bound is passed: include lines after it open
// nothing.
TEST(ScriptFile, AScriptTooLongWithItsIncludesIsNotLoaded)
{
    IncludeFiles includes;
    includes.files["long.txt"] = Lines(50000, "mtp showobj_a");
    struct LongCase {
        const char* name;
        std::string text;
        std::size_t includesOpened;
    };
    // For the first case, each include adds 50,000 lines, so after four the script holds 1 +
    // 200,000 lines and no fifth name is asked for. Bare include lines open nothing but still
    // count as lines of the file. Seventy lines of 60,000 characters come to 4,200,000 bytes, over
    // 4 MiB (4,194,304 bytes).
    const LongCase cases[] = {
        {"include lines naming a long file", "begin\r\n" + Repeated("subscript long.txt", 2000) + "end\r\n", 4},
        {"lines of its own", Repeated("mtp showobj_a", static_cast<int>(kMostScriptLines) + 1), 0},
        {"include lines alone", Repeated("subscript", static_cast<int>(kMostScriptLines) + 1), 0},
        {"long lines", Repeated(std::string(60000, 'x'), 70), 0},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE(c.name);
        // asked is shared by all cases, so it is cleared before each one.
        includes.asked.clear();
        RecordingReports reports;
        const auto file = platform::MemoryTextStream(c.text);
        ScriptState script;
        ParseScriptFile(script, *file, "long.txt", includes.Reader());
        EXPECT_EQ(reports.lines, Lines{"long.txt: is longer than 200000 lines or 4 MiB with its included files; the "
                                       "script is not loaded and does nothing"});
        EXPECT_EQ(includes.asked.size(), c.includesOpened);
        ScriptLines printed;
        script.PrintScript(printed);
        // A refused script prints nothing, just as a script that was never parsed.
        EXPECT_EQ(printed, ScriptLines{});
    }

    RecordingReports reports;
    const auto longest = platform::MemoryTextStream(Repeated("mtp showobj_a", static_cast<int>(kMostScriptLines)));
    // A script of exactly kMostScriptLines lines is still accepted in full.
    EXPECT_EQ(GatherScriptLines(*longest, nullptr).value().size(), kMostScriptLines);
}

TEST(ScriptFile, AScriptThatDoesNotFitInMemoryIsNotLoadedAndTheGameGoesOn)
{
    RecordingReports reports;
    const auto file = platform::MemoryTextStream("begin\r\nsubscript huge.txt\r\nend\r\n");
    ScriptState script;
    // The reader throws as a failed allocation would. ParseScriptFile must absorb it and turn it
    // into the warning below, otherwise the test itself would end with the exception.
    const ScriptIncludeReader outOfMemory = [](const std::string&) -> std::unique_ptr<platform::TextStream> {
        throw std::bad_alloc();
    };
    ParseScriptFile(script, *file, "huge.txt", outOfMemory);
    EXPECT_EQ(reports.lines, Lines{"huge.txt: does not fit in memory; the script is not loaded and does nothing"});
}
