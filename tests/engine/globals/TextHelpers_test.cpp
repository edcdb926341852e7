/*
 * Tests string and path helpers used across the engine: SplitWords and JoinWords for underscore
 * messages, Text::IsNothing, the Module1 search and replace helpers, the path helpers that depend
 * on g_strAppPath, and KeyedCollection's case-insensitive keys. PathHelpers resets all globals
 * before and after each test because several path helpers read the application path.
 */
#include <gtest/gtest.h>

#include "engine/globals/GlobalVariables.h"
#include "engine/globals/KeyedCollection.h"
#include "engine/globals/Module1.h"
#include "engine/globals/PathUtilities.h"
#include "engine/globals/Text.h"

using GlobalVariables::SplitWords;
using Words = std::vector<std::string>;

TEST(SplitWords, DropsEmptyParts)
{
    // Separators at either end or in runs give no empty words, so an empty or all-separator string
    // yields an empty list.
    EXPECT_EQ(SplitWords("", "_"), Words{});
    EXPECT_EQ(SplitWords("___", "_"), Words{});
    EXPECT_EQ(SplitWords("_cs__hall_", "_"), (Words{"cs", "hall"}));
    EXPECT_EQ(SplitWords("hall", "_"), Words{"hall"});
    EXPECT_EQ(SplitWords("a b  c", " "), (Words{"a", "b", "c"}));
}

TEST(JoinWords, GivesTheRestOfAMessageAgain)
{
    const Words words = SplitWords("toobj_doctor_cs__hall_", "_");
    // JoinWords starts at the given index; the empty word from "__" is already gone, so index 2
    // gives "cs_hall", and an index at or past the count of 4 gives an empty string.
    EXPECT_EQ(GlobalVariables::JoinWords(words, 2, "_"), "cs_hall");
    EXPECT_EQ(GlobalVariables::JoinWords(words, 0, " "), "toobj doctor cs hall");
    EXPECT_EQ(GlobalVariables::JoinWords(words, 3, "_"), "hall");
    EXPECT_EQ(GlobalVariables::JoinWords(words, 4, "_"), "");
    EXPECT_EQ(GlobalVariables::JoinWords(words, 9, "_"), "");
}

TEST(Text, NothingIsTheWholeWordInAnyCase)
{
    EXPECT_TRUE(Text::IsNothing("nothing"));
    EXPECT_TRUE(Text::IsNothing("NoThInG"));
    EXPECT_FALSE(Text::IsNothing("nothing "));
    EXPECT_FALSE(Text::IsNothing("nothings"));
    EXPECT_FALSE(Text::IsNothing(""));
}

TEST(Module1, FindLast)
{
    // FindLast returns the 1-based position of the last match, or 0 when nothing matches or either
    // string is empty; in "\Info\a\b.txt" the last backslash is the 8th character. Matches ignore
    // case ("ab" is found at 1 in "AB") and may overlap ("aa" last starts at 2 in "aaa").
    EXPECT_EQ(Module1::FindLast("\\Info\\a\\b.txt", "\\"), 8);
    EXPECT_EQ(Module1::FindLast("abc", ""), 0);
    EXPECT_EQ(Module1::FindLast("", "a"), 0);
    EXPECT_EQ(Module1::FindLast("abc", "z"), 0);
    EXPECT_EQ(Module1::FindLast("aXbx", "x"), 4);
    EXPECT_EQ(Module1::FindLast("aaa", "aa"), 2);
    EXPECT_EQ(Module1::FindLast("AB", "ab"), 1);
}

struct FirstOccurrenceCase {
    const char* text;
    const char* sought;
    const char* before;
    const char* after;
};

TEST(Module1, TextBeforeAndAfter)
{
    // Both helpers split at the first match, ignoring case; with no match, or an empty sought
    // text, each returns the whole text.
    const FirstOccurrenceCase cases[] = {
        // clang-format off
        {"cs_hall", "_", "cs", "hall"},
        {"abc", "A", "", "bc"},
        {"abc", "C", "ab", ""},
        {"abc", "z", "abc", "abc"},
        {"abc", "", "abc", "abc"},
        // clang-format on
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Module1::TextBefore(c.text, c.sought), c.before) << c.text << " / " << c.sought;
        EXPECT_EQ(Module1::TextAfter(c.text, c.sought), c.after) << c.text << " / " << c.sought;
    }
}

TEST(Module1, RemoveAndReplaceFirst)
{
    // Both match without regard to case and touch only the first occurrence; the replacement is
    // written as given, so ".WAV" becomes ".wma".
    EXPECT_EQ(Module1::RemoveFirst("toolhandtool", "TOOL"), "handtool");
    EXPECT_EQ(Module1::RemoveFirst("abc", ""), "abc");
    EXPECT_EQ(Module1::ReplaceFirst("bark.WAV", ".wav", ".wma"), "bark.wma");
    EXPECT_EQ(Module1::ReplaceFirst("a.B", ".b", ".B"), "a.B");
    // A single space is not empty text.
    EXPECT_FALSE(Module1::IsEmptyText(" "));
    EXPECT_TRUE(Module1::IsEmptyText(""));
}

class PathHelpers : public ::testing::Test {
protected:
    void SetUp() override { GlobalVariables::ResetAllGlobals(); }
    void TearDown() override { GlobalVariables::ResetAllGlobals(); }
};

TEST_F(PathHelpers, UseWmaExtension)
{
    // The first ".wav" after any leading application path becomes ".wma", so a doubled extension
    // keeps its last ".wav", and a path without ".wav" is unchanged.
    EXPECT_EQ(GlobalVariables::UseWmaExtension("\\s\\x.wav.wav"), "\\s\\x.wma.wav");
    EXPECT_EQ(GlobalVariables::UseWmaExtension("\\s\\x.mp3"), "\\s\\x.mp3");
    // The install folder's own name is never touched.
    GlobalVariables::g_strAppPath = "/games/my.wav.folder";
    EXPECT_EQ(GlobalVariables::UseWmaExtension("/games/my.wav.folder\\s\\bark.wav"),
              "/games/my.wav.folder\\s\\bark.wma");
}

TEST_F(PathHelpers, GetRelativeDirectory)
{
    // Returns the text up to and including the last backslash, or empty when there is none; a
    // leading application path is removed without regard to case, leaving the path relative to it.
    EXPECT_EQ(GlobalVariables::GetRelativeDirectory("\\Info\\Screens\\hall1.txt"), "\\Info\\Screens\\");
    EXPECT_EQ(GlobalVariables::GetRelativeDirectory("hall1.txt"), "");
    GlobalVariables::g_strAppPath = "C:\\Game";
    EXPECT_EQ(GlobalVariables::GetRelativeDirectory("c:\\game\\Info\\a.txt"), "\\Info\\");
    // Only a leading application folder is removed.
    EXPECT_EQ(GlobalVariables::GetRelativeDirectory("\\x\\C:\\Game\\a.txt"), "\\x\\C:\\Game\\");
}

TEST_F(PathHelpers, ExpandDirectoryMacros)
{
    const std::string current = "\\Info\\Screens\\Hall\\";
    EXPECT_EQ(GlobalVariables::ExpandDirectoryMacros(current, "<CurrentDirectory>\\data.txt"),
              "\\Info\\Screens\\Hall\\data.txt");
    // <PreviousDirectory> matches in any case and drops the last folder of the current directory;
    // <GlobalDirectory> maps to \Info\GlobalReferences.
    EXPECT_EQ(GlobalVariables::ExpandDirectoryMacros(current, "<previousdirectory>\\x.txt"), "\\Info\\Screens\\x.txt");
    EXPECT_EQ(GlobalVariables::ExpandDirectoryMacros(current, "<GlobalDirectory>\\sounds\\a.wav"),
              "\\Info\\GlobalReferences\\sounds\\a.wav");
    EXPECT_EQ(GlobalVariables::ExpandDirectoryMacros(current, "ab<CurrentDirectory>\\c.txt"),
              "\\Info\\Screens\\Hall\\abc.txt");
    EXPECT_EQ(GlobalVariables::ExpandDirectoryMacros(current, "nothing"), "nothing");
    EXPECT_EQ(GlobalVariables::ExpandDirectoryMacros(current, "\\Info\\a.txt"), "\\Info\\a.txt");
    // From the root "\" the previous directory is empty, leaving a bare file name; a macro not
    // followed by a backslash is left as it is.
    EXPECT_EQ(GlobalVariables::ExpandDirectoryMacros("\\", "<PreviousDirectory>\\x.txt"), "x.txt");
    EXPECT_EQ(GlobalVariables::ExpandDirectoryMacros(current, "<CurrentDirectory>data.txt"),
              "<CurrentDirectory>data.txt");
}

TEST_F(PathHelpers, GetBaseItemName)
{
    // A "tool" prefix, or a "cursor" or "tool" suffix, is stripped to give the item's base name.
    EXPECT_EQ(GlobalVariables::GetBaseItemName("toolbox"), "box");
    EXPECT_EQ(GlobalVariables::GetBaseItemName("bandagecursor"), "bandage");
    EXPECT_EQ(GlobalVariables::GetBaseItemName("bandagetool"), "bandage");
}

TEST(KeyedCollection, KeysCompareWithoutCaseAndRefuseDuplicates)
{
    KeyedCollection<int> items;
    // Add returns false for a key already present in another case; Add without a key still stores
    // the item, so items 1, 3 and 4 make a count of 3.
    EXPECT_TRUE(items.Add(1, "Hall"));
    EXPECT_FALSE(items.Add(2, "HALL"));
    items.Add(3);
    EXPECT_TRUE(items.Add(4, "room"));
    ASSERT_EQ(items.Count(), 3u);
    ASSERT_NE(items.Find("hall"), nullptr);
    EXPECT_EQ(*items.Find("hall"), 1);
    // RemoveAt(0) drops the first stored item and frees its key; Snapshot returns the rest in the
    // order they were added.
    items.RemoveAt(0);
    EXPECT_EQ(items.Find("hall"), nullptr);
    ASSERT_NE(items.Find("ROOM"), nullptr);
    EXPECT_EQ(*items.Find("ROOM"), 4);
    EXPECT_EQ(items.Snapshot(), (std::vector<int>{3, 4}));
}

TEST_F(PathHelpers, ExpansionLeavesTheApplicationFolderAlone)
{
    // A folder name that happens to hold a macro's text is not data.
    GlobalVariables::g_strAppPath = "/home/kid/<GlobalDirectory>\\games";
    // Expansion skips a leading application path, so macro text inside it stays as it is, while a
    // macro after it is still expanded.
    const std::string app = GlobalVariables::g_strAppPath;
    EXPECT_EQ(GlobalVariables::ExpandDirectoryMacros("\\Info\\", app + "\\Info\\a.txt"), app + "\\Info\\a.txt");
    EXPECT_EQ(GlobalVariables::ExpandDirectoryMacros("\\Info\\Hall\\", app + "<CurrentDirectory>\\a.txt"),
              app + "\\Info\\Hall\\a.txt");
}
