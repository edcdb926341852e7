// The sub-game fixture with its sub-games' files crafted past what a screen
// can show, played by tumblewick-replay with its address space bounded as
// `ulimit -v` bounds it: a puzzle of 100 by 100 tiles, formations of
// thousands of enemies, a formation file of 100 MB and settings files and a
// cell list of as much. Each ends in order, says what it left out, and stays
// small.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/MemoryLimit.h"
#include "tests/replay/SubgameFixture.h"

namespace {

namespace fs = std::filesystem;
using fixturegame::Lines;

// Room for the fixture game several times over, far from what the
// crafted files would take if they were read as written.
constexpr std::size_t kAddressSpace = std::size_t{1024} << 20;
constexpr long kMostResidentKilobytes = 300 * 1024;

constexpr const char* kSquareSettings = "Info/screens/puzzlescreen/playarea/squaresettings.txt";
constexpr const char* kFormations = "Info/shooterdata.txt";
constexpr const char* kShooterSettings = "Info/screens/shooterscreen/playarea/settings.txt";
constexpr const char* kCellList = "Info/screens/shooterscreen/playarea/cells.txt";

struct CraftedCase {
    const char* name;
    int region;  // of the patient, the way into the sub-game
    std::function<void(const fs::path& game)> craft;
    const char* told;
};

void Write(const fs::path& file, const std::function<void(std::ofstream&)>& put)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    put(out);
}

// So many mebibytes of two characters over and over.
void PutMebibytes(std::ofstream& out, const char (&two)[3], int count)
{
    std::string mebibyte;
    for (int pair = 0; pair < (1 << 19); ++pair)
        mebibyte += two;
    for (int written = 0; written < count; ++written)
        out << mebibyte;
}

const CraftedCase kCases[] = {
    {"a puzzle of 100 by 100 tiles", 1,
     [](const fs::path& game) {
         Write(game / kSquareSettings, [](std::ofstream& out) {
             out << "<CurrentDirectory>\\tile\\data.txt\r\n60\r\n100\r\n5\r\n0\r\n0\r\n";
             for (int piece = 1; piece < 100 * 100; ++piece)
                 out << 'p' << piece << "\r\n";
         });
     },
     "squaresettings.txt: names a board of 100 by 100, more than a screen can show"},
    {"a formation of 100,000 enemies in 600 KB", 0,
     [](const fs::path& game) {
         Write(game / kFormations, [](std::ofstream& out) {
             for (int enemy = 0; enemy < 100000; ++enemy)
                 out << "10 20 ";
             out << "*";
         });
     },
     "shooterdata.txt: is longer than 64 KiB"},
    {"a formation of 5,000 enemies", 0,
     [](const fs::path& game) {
         Write(game / kFormations, [](std::ofstream& out) {
             for (int enemy = 0; enemy < 5000; ++enemy)
                 out << "10 20 ";
             out << "*";
         });
     },
     "shooterdata.txt: has a formation of more than 100 enemies"},
    {"a formation file of 100 MB of stars", 0,
     [](const fs::path& game) { Write(game / kFormations, [](std::ofstream& out) { PutMebibytes(out, "* ", 100); }); },
     "shooterdata.txt: is longer than 64 KiB"},
    {"a puzzle's settings of 90 MB, its names made huge", 1,
     [](const fs::path& game) {
         Write(game / kSquareSettings, [](std::ofstream& out) {
             out << "<CurrentDirectory>\\tile\\data.txt\r\n60\r\n3\r\n100\r\n250\r\n150\r\n";
             for (int piece = 1; piece <= 8; ++piece)
                 out << 'p' << piece << "\r\n";
             const std::string name(64 * 1024, 'q');
             for (int line = 0; line < 1440; ++line)
                 out << name << "\r\n";
         });
     },
     "squaresettings.txt: is longer than 64 KiB"},
    {"a shooter's game settings of 100 MB on one line", 0,
     [](const fs::path& game) {
         Write(game / kShooterSettings, [](std::ofstream& out) { PutMebibytes(out, "xx", 100); });
     },
     "shooterscreen/playarea/settings.txt: is longer than 64 KiB"},
    {"a cell list of 100 MB of blank lines", 0,
     [](const fs::path& game) {
         std::ifstream in(game / kCellList, std::ios::binary);
         const std::string cells((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
         Write(game / kCellList, [&cells](std::ofstream& out) {
             out << cells;
             PutMebibytes(out, "\r\n", 100);
         });
     },
     "cells.txt: is longer than 64 KiB"},
};

class CraftedSubgames : public subgamefixture::SubgameFixtureTest {
protected:
    // Plays the script in a process whose address space is bounded (where
    // the sanitizer's own reservations allow it); its output to output.txt.
    memorylimit::Ended PlayBounded(const std::string& script)
    {
        folder.Put("script.txt", script);
        return memorylimit::RunProgram(
            {TW_REPLAY_EXE, "--game", Game(), "--script", folder.Path() + "/script.txt", "--trace",
             folder.Path() + "/trace.txt"},
            folder.Path() + "/output.txt",
            memorylimit::kAvailable ? std::optional<std::size_t>(kAddressSpace) : std::nullopt);
    }
};

TEST_F(CraftedSubgames, EachGameStartsWithWhatAScreenCanShowAndSaysWhatItLeftOut)
{
    for (const CraftedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Game());
        CopyAndPaint();
        c.craft(Game());
        // Into the sub-game, Play1, a second of play.
        const memorylimit::Ended ended = PlayBounded(EnterSubgame(c.region) + "click 400 300\nwait 1000\nclose\n");
        EXPECT_EQ(ended.status, 0) << folder.Get("output.txt");
        const Lines trace = TraceLines({"warn", "screen", "end"});
        ASSERT_FALSE(trace.empty());
        EXPECT_EQ(trace.back(), "end");
        int told = 0;
        for (const std::string& line : trace)
            told += line.starts_with("warn ") && line.find(c.told) != std::string::npos ? 1 : 0;
        EXPECT_EQ(told, 1) << ::testing::PrintToString(trace);
        if (memorylimit::kAvailable) {
            EXPECT_LT(ended.residentKilobytes, kMostResidentKilobytes);
        }
    }
}

}  // namespace
