// The help flags file: what loads from it, and its crash-safe replacement.
#include "engine/logic/HelpFlags.h"

#include "tests/engine/EngineTestSupport.h"

using namespace GlobalVariables;

namespace {

class HelpFlagsFileTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Load and Save find HelpSys.txt under the app path, so it must point at this test's
        // folder before any case runs; otherwise the files written with folder.Put would never be
        // read.
        g_strAppPath = folder.Path();
    }
    // Flags as five characters in the order of the file's lines: medical book and tool item set
    // gives "10001", which is what Save writes as True, False, False, False, True.
    static std::string Bits(const HelpFlags& f)
    {
        std::string bits;
        for (bool flag : {f.m_bHelpMedicalBookShown, f.m_bHelpPatientRoomShown, f.m_bHelpToolRoomShown,
                          f.m_bHelpElevatorShown, f.m_bHelpToolItemShown})
            bits += flag ? '1' : '0';
        return bits;
    }
    // Counts trace lines naming HelpSys.txt; a damaged file is expected to give exactly one, a
    // good or missing file none.
    int Reports() const
    {
        int count = 0;
        for (const std::string& line : trace.lines)
            count += line.find("HelpSys.txt") != std::string::npos;
        return count;
    }
};

TEST_F(HelpFlagsFileTest, WhatLoads)
{
    struct Case {
        const char* text;
        const char* bits;
        bool reported;
    };
    // Each row is written as the file, then loaded. In the second row words match in any case, -1
    // and 2 read as true and 0 as false, giving "10101". A short file leaves its missing flags
    // false and is reported; "yes" is no truth word, so that flag stays false while the other four
    // load.
    const Case cases[] = {
        {"True\r\nFalse\r\nFalse\r\nFalse\r\nTrue\r\n", "10001", false},
        {"true\nFALSE\n-1\n0\n2", "10101", false},
        {"True\r\nTrue\r\n", "11000", true},                         // short
        {"", "00000", true},                                         // empty
        {"True\r\nyes\r\nTrue\r\nTrue\r\nTrue\r\n", "10111", true},  // another word
        {"True\rFalse\rTrue\rFalse\rTrue\r", "10101", false},        // the line ends of other readers
        {"\xEF\xBB\xBFTrue\r\nFalse\r\nFalse\r\nTrue\r\nTrue\r\n", "10011", false},
        {"1e308\nTrue\nTrue\nTrue\nTrue\n", "01111", true},  // numbers are decimal text, as elsewhere
        {" 1 \n0.0\n-0.5\nTrue\nTrue\n", "10111", false},
    };
    for (const Case& c : cases) {
        folder.Put("HelpSys.txt", c.text);
        // Cleared per row so Reports counts only this row's load.
        trace.lines.clear();
        EXPECT_EQ(Bits(HelpFlagsFile::Load()), c.bits) << c.text;
        EXPECT_EQ(Reports() == 1, c.reported) << c.text;
    }
}

TEST_F(HelpFlagsFileTest, AMissingFileGivesFiveFalseFlagsQuietly)
{
    // Unlike the empty file in the table, a missing file is not reported.
    EXPECT_EQ(Bits(HelpFlagsFile::Load()), "00000");
    EXPECT_EQ(Reports(), 0);
}

TEST_F(HelpFlagsFileTest, SaveWritesFiveLinesAndAFailedWriteKeepsTheOldFile)
{
    HelpFlags flags;
    flags.m_bHelpMedicalBookShown = true;
    flags.m_bHelpToolItemShown = true;
    EXPECT_TRUE(HelpFlagsFile::Save(flags));
    EXPECT_EQ(folder.Get("HelpSys.txt"), "True\r\nFalse\r\nFalse\r\nFalse\r\nTrue\r\n");

    // A full disk makes Save fail after the good save above; the file must still hold those five
    // lines, and the failure is reported once.
    platform::SetFileFaults({.failWritesTo = "", .failAfterBytes = 0, .failRenamesTo = "", .diskFull = true});
    EXPECT_FALSE(HelpFlagsFile::Save(HelpFlags{}));
    platform::ClearFileFaults();
    EXPECT_EQ(folder.Get("HelpSys.txt"), "True\r\nFalse\r\nFalse\r\nFalse\r\nTrue\r\n");
    EXPECT_EQ(Reports(), 1);
}

}  // namespace
