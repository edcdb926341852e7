/*
 * Tests the file layer that maps game paths, written with Windows separators and any letter case,
 * onto host files. It covers text streams and their line ends, the bounds on line and data-file
 * length with their one-time reports, replacement through a temporary file under injected faults,
 * reads under a memory limit, and the start-up removal of stale temporary files. FilesTest gives
 * each test a fresh folder and clears faults after it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Files.h"
#include "platform/files/GatheringTextStream.h"
#include "platform/Trace.h"
#include "support/MemoryLimit.h"
#include "tests/platform/TempFolder.h"

namespace platform {
namespace {

using testing::TempFolder;

class FilesTest : public ::testing::Test {
protected:
    // Runs even after a failed ASSERT, so faults set by SetFileFaults never leak into the next
    // test.
    void TearDown() override { ClearFileFaults(); }
    // The game's way of naming a file: the folder, then a Windows path.
    std::string Game(const std::string& windowsPath) const { return m_folder.Path() + windowsPath; }

    TempFolder m_folder;
};

TEST_F(FilesTest, ResolvesSeparatorsAndLetterCase)
{
    m_folder.Put("Info/Screens/Hall1.txt", "x");
    struct Case {
        const char* gamePath;
        const char* hostRelative;
    };
    // Slashes, backslashes and doubled separators all resolve onto the spelling on disk, and a
    // trailing separator is dropped.
    const Case cases[] = {
        {"\\Info\\Screens\\Hall1.txt", "/Info/Screens/Hall1.txt"},
        {"\\info\\screens\\HALL1.TXT", "/Info/Screens/Hall1.txt"},
        {"\\\\Info\\\\Screens\\hall1.txt", "/Info/Screens/Hall1.txt"},
        {"/INFO/Screens\\hall1.txt", "/Info/Screens/Hall1.txt"},
        {"\\Info\\", "/Info"},
        // A missing name keeps its spelling, and so does all below it.
        {"\\info\\Missing\\Screens\\A.txt", "/Info/Missing/Screens/A.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolvePath(Game(c.gamePath)), m_folder.Path() + c.hostRelative) << c.gamePath;
}

TEST_F(FilesTest, PrefersTheExactSpellingWhenTwoNamesDifferInCase)
{
    m_folder.Put("a.txt", "lower");
    m_folder.Put("A.txt", "upper");
    EXPECT_EQ(*ReadWholeFile(Game("\\A.txt")), "upper");
    EXPECT_EQ(*ReadWholeFile(Game("\\a.txt")), "lower");
}

TEST_F(FilesTest, FileCreatedAnewReusesTheNameInAnotherCase)
{
    m_folder.Put("Info/UserData.txt", "old");
    // This read fills the listing cache, so the write below must still find the existing name
    // through it instead of making a second file in another case.
    ASSERT_EQ(ReadWholeFile(Game("\\info\\userdata.txt")), "old");  // fills the listing cache
    auto stream = OpenTextFile(Game("\\INFO\\USERDATA.TXT"), OpenMode::ForWriting, true);
    ASSERT_TRUE(stream);
    stream->WriteLine("new");
    EXPECT_TRUE(stream->Close());
    // WriteLine ends each line with CR LF.
    EXPECT_EQ(m_folder.Get("Info/UserData.txt"), "new\r\n");
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path() + "/Info")) {
        (void)entry;
        ++count;
    }
    EXPECT_EQ(count, 1);
}

TEST_F(FilesTest, SeesChangesMadeThroughTheLayerAndOutsideIt)
{
    EXPECT_FALSE(FileExists(Game("\\Info\\a.txt")));
    // ReplaceFileContents does not create the missing Info folder.
    EXPECT_FALSE(ReplaceFileContents(Game("\\Info\\a.txt"), "x"));  // no folder yet
    std::filesystem::create_directory(m_folder.Path() + "/Info");
    ASSERT_TRUE(ReplaceFileContents(Game("\\info\\A.txt"), "x"));
    EXPECT_TRUE(FileExists(Game("\\INFO\\a.TXT")));
    EXPECT_TRUE(RenameFile(Game("\\info\\a.txt"), Game("\\info\\b.txt")));
    EXPECT_FALSE(FileExists(Game("\\info\\a.txt")));
    EXPECT_TRUE(FileExists(Game("\\info\\B.txt")));
    // A file added behind the layer is still found, so a cached listing does not hide new files.
    m_folder.Put("Info/Outside.txt", "o");  // made behind the layer's back
    EXPECT_TRUE(FileExists(Game("\\info\\outside.txt")));
    EXPECT_TRUE(DeleteFile(Game("\\info\\b.txt")));
    EXPECT_FALSE(FileExists(Game("\\info\\b.txt")));
}

TEST_F(FilesTest, ExistsAnswersForFilesOnly)
{
    m_folder.Put("Info/a.txt", "");
    EXPECT_TRUE(FileExists(Game("\\info\\a.txt")));
    // FileExists answers false for a folder, and DeleteFile at 704 refuses one.
    EXPECT_FALSE(FileExists(Game("\\info")));
    EXPECT_TRUE(DirectoryExists(Game("\\info")));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(DeleteFile(Game("\\info")));
}

TEST_F(FilesTest, DeletesReadOnlyFileAndCopiesOverExisting)
{
    m_folder.Put("ro.txt", "r");
    // The file is made read-only to its owner, and the test expects DeleteFile to remove it
    // anyway.
    std::filesystem::permissions(m_folder.Path() + "/ro.txt", std::filesystem::perms::owner_read);
    EXPECT_TRUE(DeleteFile(Game("\\RO.txt")));
    EXPECT_FALSE(DeleteFile(Game("\\RO.txt")));

    m_folder.Put("from.txt", "new content");
    m_folder.Put("To.txt", "old");
    // "to.txt" resolves to the existing To.txt, which is overwritten.
    EXPECT_TRUE(CopyFile(Game("\\from.txt"), Game("\\to.txt")));
    EXPECT_EQ(m_folder.Get("To.txt"), "new content");
    // A failed copy leaves the destination as it was.
    EXPECT_FALSE(CopyFile(Game("\\missing.txt"), Game("\\to.txt")));
    EXPECT_EQ(m_folder.Get("To.txt"), "new content");
}

std::vector<std::string> ReadLines(TextStream& stream)
{
    std::vector<std::string> lines;
    // Depends on AtEndOfStream turning true right after the last line; otherwise the loop would
    // add empty lines or never end.
    while (!stream.AtEndOfStream())
        lines.push_back(stream.ReadLine());
    return lines;
}

TEST(TextStreamTest, LineEndsAndTheEndOfTheStream)
{
    using Lines = std::vector<std::string>;
    struct Case {
        std::string text;
        Lines lines;
    };
    // CR LF, LF and a lone CR each end one line, and a line end at the very end adds no empty
    // line. For example, "a\n\r\nb\r\r" reads as "a", "", "b", "". A byte-order mark is skipped
    // only at the very start.
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},  // last line without an end
        {"a\n\r\nb\r\r", {"a", "", "b", ""}},
        {"\r\n", {""}},
        {"x\n\n", {"x", ""}},
        {"a\r", {"a"}},                                  // CR at the very end
        {"\xe9t\xe9\n", {"\xe9t\xe9"}},                  // 8-bit text passes untouched
        {"\xEF\xBB\xBFTrue\rFalse", {"True", "False"}},  // a byte-order mark is no text
        {"\xEF\xBB\xBF", {}},
        {"a\n\xEF\xBB\xBF", {"a", "\xEF\xBB\xBF"}},  // only at the start
    };
    for (const Case& c : cases) {
        auto stream = MemoryTextStream(c.text);
        EXPECT_EQ(ReadLines(*stream), c.lines) << ::testing::PrintToString(c.text);
        // Reading past the end gives an empty line.
        EXPECT_EQ(stream->ReadLine(), "");
    }
}

// Installs itself as the trace sink for its lifetime and keeps only "warn" lines.
class RecordedReports final : public TraceSink {
public:
    RecordedReports() { SetTraceSink(this); }
    ~RecordedReports() override { SetTraceSink(nullptr); }
    void Line(std::string_view kind, std::string_view text) override
    {
        if (kind == "warn")
            lines.emplace_back(text);
    }
    std::vector<std::string> lines;
};

TEST_F(FilesTest, ALineLongerThanTheBoundIsCutThereAndReportedOnce)
{
    const std::string atTheBound(kLongestTextLine, 'a');
    const std::string longer = std::string(kLongestTextLine, 'b') + "-the rest";
    const std::string longest = std::string(3 * kLongestTextLine, 'c');
    m_folder.Put("long.txt", "first\r\n" + atTheBound + "\r\n" + longer + "\r\n" + longest + "\nlast");
    RecordedReports reports;
    auto stream = OpenTextFile(Game("\\long.txt"), OpenMode::ForReading, false);
    ASSERT_TRUE(stream);
    // A line exactly at the bound is kept whole. A longer one is cut to the bound, and its
    // remainder never comes back as a line of its own.
    EXPECT_EQ(ReadLines(*stream), (std::vector<std::string>{"first", atTheBound, std::string(kLongestTextLine, 'b'),
                                                            std::string(kLongestTextLine, 'c'), "last"}));
    EXPECT_EQ(reports.lines,
              std::vector<std::string>{Game("/long.txt") + ": line 3 is longer than 64 KiB; it is cut there"});
}

// A file is read a piece at a time; its lines are those of its text read
// whole, however the pieces cut them: a line across two pieces, a CR at the
// end of one and its LF at the start of the next, lines longer than a line
// may be.
TEST_F(FilesTest, AFileReadAPieceAtATimeGivesTheLinesOfTheWholeText)
{
    const char* const ends[] = {"\r\n", "\n", "\r"};
    std::string varied = "\xEF\xBB\xBF";
    // Line lengths are spread by i*7919 % 70000, up to 69999 bytes, so some exceed the line bound.
    // The three line ends take turns, and lines are added until the text reaches six times the
    // line bound.
    for (std::size_t i = 0; varied.size() < 6 * kLongestTextLine; ++i)
        varied += std::string(i * 7919 % 70000, static_cast<char>('a' + i % 26)) + ends[i % 3];
    // These texts put a CR LF just before, at and past the line bound, and end with half a
    // byte-order mark, which is not skipped.
    const std::string texts[] = {
        varied,
        std::string(kLongestTextLine - 1, 'x') + "\r\nafter",
        std::string(kLongestTextLine, 'x') + "\r\nafter\r",
        std::string(3 * kLongestTextLine - 1, 'y') + "\r\n\r\n",
        "\xEF\xBB",
    };
    for (const std::string& text : texts) {
        m_folder.Put("pieces.txt", text);
        // With -1 the loop reads every line one at a time, with 0 everything goes to ReadAll, and
        // with 3 three lines come before ReadAll.
        for (const int wholeAfter : {-1, 0, 3}) {
            auto file = OpenTextFile(Game("\\pieces.txt"), OpenMode::ForReading, false);
            // The in-memory stream of the same text is the reference the file must match.
            auto memory = MemoryTextStream(text);
            ASSERT_TRUE(file);
            for (int line = 0; line != wholeAfter && !memory->AtEndOfStream(); ++line) {
                ASSERT_FALSE(file->AtEndOfStream()) << text.size() << " bytes, line " << line;
                ASSERT_EQ(file->ReadLine(), memory->ReadLine()) << text.size() << " bytes, line " << line;
            }
            EXPECT_EQ(file->ReadAll(), memory->ReadAll()) << text.size() << " bytes";
            EXPECT_TRUE(file->AtEndOfStream());
        }
    }
}

// A data file is read as far as its lines are asked for, and never past its
// bound: the last line torn there goes, and the rest is told once a run. A
// file the game keeps for the player is read whole.
TEST_F(FilesTest, ADataFileIsReadNoFurtherThanItsBound)
{
    // Each line is 1022 bytes plus CR LF, 1024 in all, and the loop stops exactly at
    // kLongestDataFile, as the ASSERT checks.
    const std::string line = std::string(1022, 'x') + "\r\n";
    std::string bound;
    while (bound.size() < kLongestDataFile)
        bound += line;
    ASSERT_EQ(bound.size(), kLongestDataFile);
    const std::size_t lines = kLongestDataFile / line.size();
    const std::string told = "is longer than 4096 KiB; what follows is ignored";
    const struct {
        const char* name;
        std::string text;
        ReadLength length;
        std::size_t lines;
        bool toldOfTheBound;
    } cases[] = {
        {"up to the bound", bound, ReadLength::DataFile, lines, false},
        {"a line past it", bound + "past\r\n", ReadLength::DataFile, lines, true},
        {"a line torn by it", bound.substr(0, bound.size() - 2) + "torn\r\n", ReadLength::DataFile, lines - 1, true},
        {"a CR at the bound, its LF past it", bound.substr(0, bound.size() - 1) + "\nnext", ReadLength::DataFile, lines,
         true},
        {"the player's, read whole", bound + "past\r\n", ReadLength::Whole, lines + 1, false},
    };
    for (const auto& c : cases) {
        // Resets the once-a-run record, so each case can report afresh.
        ForgetReportedMistakes();
        m_folder.Put("data.txt", c.text);
        RecordedReports reports;
        // The file is read twice, but the bound is reported only once.
        for (int read = 0; read < 2; ++read) {
            auto stream = OpenTextFile(Game("\\data.txt"), OpenMode::ForReading, false, c.length);
            ASSERT_TRUE(stream) << c.name;
            EXPECT_EQ(ReadLines(*stream).size(), c.lines) << c.name;
        }
        EXPECT_EQ(reports.lines, c.toldOfTheBound ? std::vector<std::string>{Game("/data.txt") + ": " + told}
                                                  : std::vector<std::string>{})
            << c.name;
    }
}

// Gigabytes after the lines a reader takes cost it nothing: the lines are
// read, and no more, in a process that has little memory to spare.
TEST_F(FilesTest, AReaderOfAFewLinesReadsNoFurther)
{
    m_folder.Put("grown.txt", "first\r\nsecond\r\n");
    // 3 << 29 bytes is 1.5 GiB, zeros after the two lines.
    std::filesystem::resize_file(m_folder.Path() + "/grown.txt", std::uintmax_t{3} << 29);
    const auto read = [&] {
        auto stream = OpenTextFile(Game("\\grown.txt"), OpenMode::ForReading, false, ReadLength::Whole);
        return stream && stream->ReadLine() == "first" && stream->ReadLine() == "second" ? 0 : 1;
    };
    // Where a memory limit can be set, the read runs with 16 MiB of room; the answer checked is
    // the lambda's 0 or 1.
    EXPECT_EQ(memorylimit::kAvailable ? memorylimit::RunWithRoom(16 << 20, read) : read(), 0);
}

TEST(TextStreamTest, ReadAllGivesTheRestAsItStands)
{
    auto stream = MemoryTextStream("one\r\ntwo\rthree");
    EXPECT_EQ(stream->ReadLine(), "one");
    // The rest keeps its CR as it stands; line ends are not translated.
    EXPECT_EQ(stream->ReadAll(), "two\rthree");
    EXPECT_TRUE(stream->AtEndOfStream());
}

TEST(TextStreamTest, GatheredTextReadsBackLineForLine)
{
    GatheringTextStream gathered;
    gathered.WriteLine("first");
    // Write adds no line end, so "se" and "cond" form one line.
    gathered.Write("se");
    gathered.WriteLine("cond");
    gathered.WriteLine("");
    EXPECT_TRUE(gathered.AtEndOfStream());
    EXPECT_TRUE(gathered.Close());
    // Writes after Close are dropped, so Text below holds only the three lines.
    gathered.WriteLine("after the close");
    EXPECT_FALSE(gathered.IsOpen());

    EXPECT_EQ(gathered.Text(), "first\r\nsecond\r\n\r\n");
    auto reread = MemoryTextStream(gathered.Text());
    EXPECT_EQ(ReadLines(*reread), (std::vector<std::string>{"first", "second", ""}));
}

TEST(TextStreamTest, UnopenedStreamIsAtItsEndAndTakesNoWrites)
{
    auto stream = UnopenedTextStream();
    EXPECT_FALSE(stream->IsOpen());
    EXPECT_TRUE(stream->AtEndOfStream());
    EXPECT_EQ(stream->ReadLine(), "");
    stream->WriteLine("lost");
    // Close on a stream that was never opened answers false.
    EXPECT_FALSE(stream->Close());
}

TEST_F(FilesTest, OpeningAMissingFile)
{
    EXPECT_EQ(OpenTextFile(Game("\\missing.txt"), OpenMode::ForReading, false), nullptr);
    EXPECT_FALSE(FileExists(Game("\\missing.txt")));
    // With the last argument true, a missing file is created empty.
    auto created = OpenTextFile(Game("\\missing.txt"), OpenMode::ForReading, true);
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->AtEndOfStream());
    EXPECT_TRUE(FileExists(Game("\\missing.txt")));
    // A folder cannot be opened as a text file even when creation is allowed.
    EXPECT_EQ(OpenTextFile(Game("\\"), OpenMode::ForReading, true), nullptr);  // a folder
}

TEST_F(FilesTest, WritingReplacesTheContentWithCrLfLines)
{
    m_folder.Put("GameRunning.txt", "Off\r\nand a much longer old tail\r\n");
    auto stream = OpenTextFile(Game("\\gamerunning.txt"), OpenMode::ForWriting, true);
    ASSERT_TRUE(stream);
    stream->WriteLine("On");
    EXPECT_TRUE(stream->Close());
    // ForWriting drops the longer old tail entirely.
    EXPECT_EQ(m_folder.Get("GameRunning.txt"), "On\r\n");

    auto append = OpenTextFile(Game("\\gamerunning.txt"), OpenMode::ForAppending, false);
    ASSERT_TRUE(append);
    append->Write("x");
    // Destroying the stream closes it and stores "x", which is appended with no line end.
    append.reset();  // closing on destruction stores too
    EXPECT_EQ(m_folder.Get("GameRunning.txt"), "On\r\nx");
}

TEST_F(FilesTest, FailedReplacementLeavesTheOldFileIntact)
{
    const std::string old = "line one\r\nline two\r\n";
    m_folder.Put("Info/userdata.txt", old);
    struct Case {
        const char* name;
        FileFaults faults;
    };
    // Each case names one fault: a write failing after some bytes or at once, a full disk, or a
    // failed rename.
    const Case cases[] = {
        {"write fails part-way", {"userdata", 5, "", false}},
        {"write fails at once", {"userdata", 0, "", false}},
        {"disk full", {"", 0, "", true}},
        {"rename fails", {"", 0, "userdata.txt", false}},
    };
    for (const Case& c : cases) {
        SetFileFaults(c.faults);
        EXPECT_FALSE(ReplaceFileContents(Game("\\Info\\UserData.txt"), "a new and longer content")) << c.name;
        auto stream = OpenTextFile(Game("\\Info\\UserData.txt"), OpenMode::ForWriting, false);
        ASSERT_TRUE(stream) << c.name;
        stream->WriteLine("replacement");
        // A stream opened ForWriting reports the same fault from Close.
        EXPECT_FALSE(stream->Close()) << c.name;
        ClearFileFaults();
        EXPECT_EQ(m_folder.Get("Info/userdata.txt"), old) << c.name;
        // No temporary file is left behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Path() + "/Info"),
                                std::filesystem::directory_iterator()),
                  1)
            << c.name;
    }
    // With faults cleared, the same replacement succeeds.
    EXPECT_TRUE(ReplaceFileContents(Game("\\Info\\UserData.txt"), "fine"));
    EXPECT_EQ(m_folder.Get("Info/userdata.txt"), "fine");
}

TEST_F(FilesTest, FaultsOnlyHitTheNamedFile)
{
    SetFileFaults({"userdata", 0, "userdata", false});
    EXPECT_TRUE(ReplaceFileContents(Game("\\HelpSys.txt"), "ok"));
    EXPECT_TRUE(RenameFile(Game("\\HelpSys.txt"), Game("\\Help2.txt")));
    // The rename fault matches the target name, so this rename fails and Help2.txt keeps its
    // content.
    EXPECT_FALSE(RenameFile(Game("\\Help2.txt"), Game("\\userdata.txt")));
    EXPECT_EQ(m_folder.Get("Help2.txt"), "ok");
}

TEST_F(FilesTest, AFileIsReadIntoOneBufferAndOneThatDoesNotFitIsNotRead)
{
    if (!memorylimit::kAvailable)
        GTEST_SKIP() << "the address sanitizer reserves address space of its own";
    // 48 MiB; 72 MiB of room reads the whole file, and 24 MiB leaves the read refused. An answer
    // of 2 would mean the file was read but came back wrong.
    constexpr std::size_t kSize = 48u << 20;
    std::string contents(kSize, 'x');
    contents.back() = 'z';
    m_folder.Put("big.bmp", contents);
    // Releases the test's own 48 MiB copy before the limited reads.
    contents = {};
    const std::string path = Game("\\big.bmp");
    const struct {
        std::size_t room;
        int answer;  // 0 read whole, 1 not read
    } cases[] = {{kSize + kSize / 2, 0}, {kSize / 2, 1}};
    for (const auto& c : cases) {
        const int answer = memorylimit::RunWithRoom(c.room, [&] {
            const std::optional<std::string> bytes = ReadWholeFile(path);
            if (!bytes)
                return 1;
            return bytes->size() == kSize && bytes->back() == 'z' ? 0 : 2;
        });
        EXPECT_EQ(answer, c.answer) << (c.room >> 20) << " MB to spare";
    }
}

// A process id no process has now: that of a child already waited for.
pid_t FinishedProcess()
{
    // The child exits at once, and waitpid reaps it so its id belongs to no running process.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(FilesTest, StaleTemporaryFilesOfReplacementsGoAtStart)
{
    namespace fs = std::filesystem;
    const std::string dead = std::to_string(FinishedProcess());
    const std::string mine = std::to_string(::getpid());
    // The parent process is alive, so its temporary files must stay.
    const std::string running = std::to_string(::getppid());
    const struct {
        const char* what;
        std::string name;
        bool removed;
    } cases[] = {
        {"left by a killed run", "userdata.txt.tw-" + dead + "-3.tmp", true},
        {"deep in the game", "Info/GlobalReferences/scripts/a.txt.tw-" + dead + "-1.tmp", true},
        {"an earlier run with this run's id", "HelpSys.txt.tw-" + mine + "-12.tmp", true},
        {"another run still writing", "GameRunning.txt.tw-" + running + "-1.tmp", false},
        {"the game's own file", "Info/notes.tmp", false},
        {"not a process id", "userdata.txt.tw-x1-3.tmp", false},
        {"no count", "userdata.txt.tw-" + dead + "-.tmp", false},
        {"no file it replaced", ".tw-" + dead + "-3.tmp", false},
        {"another ending", "userdata.txt.tw-" + dead + "-3.tmp.bak", false},
    };
    for (const auto& c : cases)
        m_folder.Put(c.name, "part of a save");
    // A link of that name leads out of the game: neither it nor its file goes.
    TempFolder outside;
    outside.Put("precious.txt", "kept");
    fs::create_symlink(outside.Path() + "/precious.txt",
                       fs::path(m_folder.Path()) / ("link.txt.tw-" + dead + "-1.tmp"));

    // Three files are removed: the two left by the dead process and the one with this run's id.
    // The link is neither counted nor followed.
    EXPECT_EQ(RemoveStaleTemporaryFiles(m_folder.Path()), 3);
    for (const auto& c : cases)
        EXPECT_EQ(!fs::exists(fs::path(m_folder.Path()) / c.name), c.removed) << c.what;
    EXPECT_TRUE(fs::is_symlink(fs::path(m_folder.Path()) / ("link.txt.tw-" + dead + "-1.tmp")));
    EXPECT_EQ(outside.Get("precious.txt"), "kept");
    // A folder that does not exist removes nothing.
    EXPECT_EQ(RemoveStaleTemporaryFiles(m_folder.Path() + "/nowhere"), 0);
}

// The launcher cleans the folder and the game's start asks again in the same
// run: the second walk of the whole game is not made.
TEST_F(FilesTest, AFolderIsCleanedOnceARun)
{
    const std::string dead = std::to_string(FinishedProcess());
    m_folder.Put("userdata.txt.tw-" + dead + "-1.tmp", "part of a save");
    EXPECT_EQ(RemoveStaleTemporaryFiles(m_folder.Path()), 1);
    m_folder.Put("HelpSys.txt.tw-" + dead + "-2.tmp", "part of a save");
    // The same folder was already cleaned this run, so the new stale file is not looked for.
    EXPECT_EQ(RemoveStaleTemporaryFiles(m_folder.Path()), 0);
}

}  // namespace
}  // namespace platform
