// The demo game with one file crafted to hurt, played by tumblewick-replay:
// scripts nested thousands deep or made long by their includes, a door that
// tells itself to press, a children file that lists its own object by
// another spelling, objects nested a folder deeper each, a name line of
// 100 MB, and data paths that lead out of the game folder. Each run ends
// in order (exit status 0, the trace's last line "end"), a report or a box
// names the file or the message, nothing from outside the game folder shows,
// and the run stays below 300 MB.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/TempFolder.h"
#include "tests/support/RunReplay.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kHall = "Info/screens/floor1hall1";
constexpr const char* kIntro = "Info/screens/introscreen";
constexpr const char* kDoor = "Info/screens/floor1hall1/patientroomdoor";
constexpr const char* kSecret = "SECRET-LINE";

// Into the hall, the pointer over the patient room's door, a click on it.
constexpr const char* kVisitDoor =
    "wait 500\nclick 100 100\nwait 500\nmove 110 300\nwait 200\nclick 110 300\nwait 500\nclose\n";

void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Rewrites the file's lines (LF or CR LF) with line number `line` (1-based)
// put out by writeLine instead.
void ReplaceLine(const fs::path& path, std::size_t line, const std::function<void(std::ostream&)>& writeLine)
{
    std::istringstream in(ReadFile(path));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string current;
    for (std::size_t number = 1; std::getline(in, current); ++number) {
        if (!current.empty() && current.back() == '\r')
            current.pop_back();
        if (number == line)
            writeLine(out);
        else
            out << current;
        out << "\r\n";
    }
}

void ReplaceLine(const fs::path& path, std::size_t line, const std::string& text)
{
    ReplaceLine(path, line, [&text](std::ostream& out) { out << text; });
}

// Writes a line of `mebibytes` MiB a piece at a time: a child process starts
// as large as this one, and the replay's memory is what is measured.
void WriteLongLine(std::ostream& out, std::size_t mebibytes)
{
    const std::string piece(1u << 20, 'n');
    for (std::size_t i = 0; i < mebibytes; ++i)
        out << piece;
}

// A script of count constructs, each inside the one before, around one action.
std::string Nested(const std::string& open, const std::string& close, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += open + "\r\n";
    text += "mtp cs_floor1hall1\r\n";
    for (int i = 0; i < count; ++i)
        text += close + "\r\n";
    return text;
}

// A game path as a data file writes it: backslashes.
std::string AsDataPath(std::string path)
{
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// A chain of count objects, each in a folder inside the one before, below
// folder, whose children file lists the first of them.
void NestedFolders(const fs::path& folder, int count)
{
    WriteFile(folder / "children.txt", "<CurrentDirectory>\\n\\desc.txt\r\n");
    fs::path at = folder / "n";
    for (int level = 0; level < count; ++level, at /= "n") {
        fs::create_directories(at);
        WriteFile(at / "desc.txt", "button\r\nn" + std::to_string(level) +
                                       "\r\n0\r\n0\r\n10\r\n10\r\n<CurrentDirectory>\\data.txt\r\n"
                                       "<CurrentDirectory>\\kids.txt\r\n\r\n");
        WriteFile(at / "data.txt", "nothing\r\nnothing\r\nnothing\r\nnothing\r\n-\r\n");
        WriteFile(at / "kids.txt", "<CurrentDirectory>\\n\\desc.txt\r\n");
    }
}

struct CraftedCase {
    const char* name;
    // Changes the copy of the demo; outside is a folder beside it that
    // holds a file with secret lines.
    std::function<void(const fs::path& game, const fs::path& outside)> craft;
    // What a report ("warn") or a box line of the trace holds.
    const char* named;
};

const CraftedCase kCases[] = {
    {"20,000 nested conditions",
     [](const fs::path& game, const fs::path&) {
         WriteFile(game / kIntro / "enter.txt", Nested("if action = *mouseclick", "endif", 20000));
     },
     "introscreen/enter.txt: nests blocks and conditions more than 256 deep at line 257"},
    {"50,000 nested blocks",
     [](const fs::path& game, const fs::path&) {
         WriteFile(game / kIntro / "enter.txt", Nested("begin", "end", 50000));
     },
     "introscreen/enter.txt: nests blocks and conditions more than 256 deep at line 257"},
    {"a door that tells itself twice to press",
     [](const fs::path& game, const fs::path&) {
         const std::string line = "mtp toobj_patientroomdoor_runscript_press\r\n";
         WriteFile(game / kDoor / "press.txt", "begin\r\n" + line + line + "end\r\n");
     },
     "\"toobj_patientroomdoor_runscript_press\" is dropped"},
    {"a children file that lists its own object twice by another spelling",
     [](const fs::path& game, const fs::path&) {
         ReplaceLine(game / kDoor / "desc.txt", 8, "<CurrentDirectory>\\children.txt");
         WriteFile(game / kDoor / "children.txt",
                   "<CurrentDirectory>\\.\\desc.txt\r\n"
                   "<CurrentDirectory>\\.\\desc.txt xpos_10\r\n");
     },
     "patientroomdoor/./children.txt lists itself"},
    {"2,000 include lines naming a file of 50,000 lines",
     [](const fs::path& game, const fs::path&) {
         std::string script = "begin\r\n";
         for (int i = 0; i < 2000; ++i)
             script += "subscript <CurrentDirectory>\\long.txt\r\n";
         WriteFile(game / kIntro / "enter.txt", script + "end\r\n");
         std::string lines;
         for (int i = 0; i < 50000; ++i)
             lines += "mtp showobj_nothing\r\n";
         WriteFile(game / kIntro / "long.txt", lines);
     },
     "introscreen/enter.txt: is longer than 200000 lines or 4 MiB with its included files"},
    {"1,500 objects each in a folder inside the one before",
     [](const fs::path& game, const fs::path&) {
         ReplaceLine(game / kDoor / "desc.txt", 8, "<CurrentDirectory>\\children.txt");
         NestedFolders(game / kDoor, 1500);
     },
     "/kids.txt: lies more than 64 children files deep"},
    {"an object name of 100 MB",
     [](const fs::path& game, const fs::path&) {
         ReplaceLine(game / kDoor / "desc.txt", 2, [](std::ostream& out) { WriteLongLine(out, 100); });
     },
     "patientroomdoor/desc.txt: line 2 is longer than 64 KiB; it is cut there"},
    {"a data path up and out of the game folder",
     [](const fs::path& game, const fs::path& outside) {
         std::string upAndOut = "<CurrentDirectory>";
         for (int i = 0; i < 40; ++i)
             upAndOut += "\\..";
         ReplaceLine(game / kIntro / "desc.txt", 8, upAndOut + AsDataPath((outside / "secret.txt").string()));
     },
     "secret.txt: leads outside the game folder"},
    {"a symbolic link out of the game folder",
     [](const fs::path& game, const fs::path& outside) {
         fs::remove(game / kHall / "children.txt");
         fs::create_symlink(outside / "secret.txt", game / kHall / "children.txt");
     },
     "floor1hall1/children.txt: leads outside the game folder"},
};

class CraftedData : public ::testing::Test {
protected:
    fs::path Game() const { return fs::path(folder.Path()) / "game"; }
    fs::path Outside() const { return fs::path(folder.Path()) / "outside"; }

    void LayDemo()
    {
        fs::remove_all(Game());
        fs::copy(TW_DEMO_GAME_DIR, Game(), fs::copy_options::recursive);
        fs::create_directories(Outside());
        WriteFile(Outside() / "secret.txt", std::string(kSecret) + "-1\r\n" + kSecret + "-2\r\n");
    }

    // Plays the script on the game; answers the exit status.
    int Play(const std::string& script)
    {
        WriteFile(fs::path(folder.Path()) / "script.txt", script);
        return RunReplay(Game().string(), folder.Path() + "/script.txt", folder.Path() + "/trace.txt");
    }

    std::vector<std::string> TraceLines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(folder.Get("trace.txt"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    platform::testing::TempFolder folder;
};

bool Complains(const std::string& line) { return line.starts_with("warn ") || line.starts_with("box "); }

// Under the address sanitizer its shadow memory and quarantine would count.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kMemoryIsMeasured = false;
#else
constexpr bool kMemoryIsMeasured = true;
#endif

// The largest resident size any finished child reached, in kB.
long LargestChildKilobytes()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

TEST_F(CraftedData, EachCaseEndsInOrderAndNamesWhatItRefused)
{
    for (const CraftedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        LayDemo();
        c.craft(Game(), Outside());
        ASSERT_EQ(Play(kVisitDoor), 0);
        const std::vector<std::string> lines = TraceLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "end");
        int named = 0;
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
            if (Complains(line) && line.find(c.named) != std::string::npos)
                ++named;
        }
        EXPECT_GE(named, 1) << ::testing::PrintToString(lines);
    }
    if (kMemoryIsMeasured) {
        EXPECT_LT(LargestChildKilobytes(), 300L * 1024);
    }
}

}  // namespace
