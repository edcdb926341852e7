// The puzzle's settings file: its numbers, its piece names, and the files
// that make no board.
#include "subgames/puzzle/SquareSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/Files.h"

namespace {

using Lines = std::vector<std::string>;

// Joins the lines with CR LF endings, as a saved settings file has them, and reads them from
// memory, so each case needs no file on disk.
SquareSettingsRead Read(const Lines& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    const auto stream = platform::MemoryTextStream(text);
    return ReadSquareSettings(*stream);
}

// A 2 by 2 board with the number line (2 to 6) given.
Lines TwoByTwo(int line, const std::string& number)
{
    // The base file: tile data file, time limit 60, board size 2, pitch 100, corner (0, 0), and
    // then the three piece names that the reader asks of a 2 by 2 board.
    Lines lines = {"tile.txt", "60", "2", "100", "0", "0", "a", "b", "c"};
    // The line number counts from 1, so TwoByTwo(4, "7") replaces the pitch "100" at index 3.
    lines[static_cast<std::size_t>(line - 1)] = number;
    return lines;
}

TEST(SquareSettings, NumbersAreTheLeadingNumberOfTheirLineRoundedHalfToEven)
{
    struct Case {
        const char* text;
        int value;
    };
    // Half to even: 2.5 gives 2 and 3.5 gives 4. A line with no leading number, empty ones
    // included, gives 0. "-0.5" rounds to 0. Leading spaces are skipped before the number is read.
    for (const Case& c : {Case{"2.5", 2}, Case{"3.5", 4}, Case{"abc", 0}, Case{"12abc", 12}, Case{"", 0},
                          Case{"-0.5", 0}, Case{" 7 pixels", 7}}) {
        SCOPED_TRACE(c.text);
        const SquareSettingsRead read = Read(TwoByTwo(4, c.text));
        EXPECT_EQ(read.settings.nPitch, c.value);
        EXPECT_EQ(read.problem, "");
    }
    // A file of exactly six lines is read with no piece names. The path is kept as written,
    // backslash and placeholder included, and 90.5 rounds down to the even 90.
    const SquareSettings s = Read({"<CurrentDirectory>\\t.txt", "90.5", "3", "4", "-5", "6"}).settings;
    EXPECT_EQ(s.strTileDataFile, "<CurrentDirectory>\\t.txt");
    EXPECT_EQ(s.nTimeLimit, 90);
    EXPECT_EQ(s.nBoardSize, 3);
    EXPECT_EQ(s.nOriginX, -5);
    EXPECT_EQ(s.nOriginY, 6);
}

TEST(SquareSettings, EveryLineAfterTheSixthIsAPieceNameAsWritten)
{
    // Names keep their spaces and blank lines, in file order, and names past the three a 2 by 2
    // board needs are kept as well.
    const SquareSettingsRead read = Read({"t", "1", "2", "1", "0", "0", "Piece One", "", " c ", "beyond", ""});
    EXPECT_EQ(read.settings.cPieceNames, (Lines{"Piece One", "", " c ", "beyond", ""}));
    EXPECT_EQ(read.problem, "");
}

TEST(SquareSettings, FilesThatMakeNoBoardSayWhy)
{
    struct Case {
        const char* what;
        Lines lines;
        const char* problem;
    };
    // The 16-bit cases: 40000 and -32769 each lie outside -32768 to 32767. A corner x of 32700
    // with pitch 100 puts the second tile at 32800. Below, 32667 puts it at 32767, the last value
    // that fits. A board of 182 by 182 is 33124 squares, past 16 bits, but the screen bound is the
    // one reported.
    const std::vector<Case> cases = {
        {"empty", {}, "has fewer than six lines"},
        {"five lines", {"t", "1", "2", "1", "0"}, "has fewer than six lines"},
        {"one by one", {"t", "1", "1", "1", "0", "0", "a"}, "names a board of 1 by 1; it must be 2 by 2 or more"},
        {"no size", {"t", "1", "size", "1", "0", "0", "a"}, "names a board of 0 by 0; it must be 2 by 2 or more"},
        {"too few names", {"t", "1", "2", "1", "0", "0", "a", "b"}, "names 2 pieces; a board of 2 by 2 needs 3"},
        {"a twice", {"t", "1", "2", "1", "0", "0", "a", "b", "a"}, "names the piece \"a\" twice"},
        {"pitch beyond 16 bits", TwoByTwo(4, "40000"), "gives a pitch or a corner outside 16 bits"},
        {"corner beyond 16 bits", TwoByTwo(6, "-32769"), "gives a pitch or a corner outside 16 bits"},
        {"last tile beyond 16 bits", TwoByTwo(5, "32700"), "places tiles outside 16 bits"},
        {"more than a screen can show",
         {"t", "1", "17", "1", "0", "0"},
         "names a board of 17 by 17, more than a screen can show (16 by 16 at most)"},
        {"more positions than 16 bits",
         {"t", "1", "182", "1", "0", "0"},
         "names a board of 182 by 182, more than a screen can show (16 by 16 at most)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read(c.lines).problem, c.problem);
    }
    // Names beyond the last piece may repeat one: only a click could meet them.
    EXPECT_EQ(Read({"t", "1", "2", "1", "0", "0", "a", "b", "c", "a"}).problem, "");
    EXPECT_EQ(Read(TwoByTwo(5, "32667")).problem, "");
    // The largest board accepted: 16 by 16, with the 255 names it needs.
    Lines largest = {"t", "1", "16", "1", "0", "0"};
    for (int piece = 1; piece < 16 * 16; ++piece)
        largest.push_back("p" + std::to_string(piece));
    EXPECT_EQ(Read(largest).problem, "");
}

}  // namespace
