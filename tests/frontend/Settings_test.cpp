/*
 * Tests the four one-line settings files. ReadSettingsFiles matches each file's first line in
 * full, without regard to case, and falls back to photo off, "normal", 32 and not safe.
 * SaveSettingsFiles writes each value in fixed spelling with CR LF, replacing only files whose
 * content differs and keeping the name spelling it found. SetGlobalsForPlay and ApplySettings move
 * settings into the globals. A folder that cannot be written is told in one box, with a trace line
 * for each further failed file. A first line longer than 1 KiB is reported once and gives the
 * default.
 */
#include "frontend/Settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/globals/GlobalVariables.h"
#include "support/MemoryLimit.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

// The engine fixture supplies the test folder, the trace and the recorded boxes.
class SettingsFiles : public enginetest::EngineTest {};

TEST_F(SettingsFiles, NoFilesGiveTheDefaults)
{
    const auto settings = frontend::ReadSettingsFiles(folder.Path());
    EXPECT_FALSE(settings.bPersonalize);
    EXPECT_EQ(settings.strDifficulty, "normal");
    EXPECT_EQ(settings.nColorDepth, 32);
    EXPECT_FALSE(settings.bSafeMode);
    EXPECT_TRUE(Boxes().empty());
    // Reading never creates a file, even when every file is missing.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.Path()) / "GameMode.txt"));
}

TEST_F(SettingsFiles, FirstLinesAreMatchedInFullWithoutRegardToCase)
{
    struct Case {
        const char* personalize;
        const char* difficulty;
        const char* graphics;
        const char* gameMode;
        bool bPersonalize;
        const char* strDifficulty;
        std::int16_t nColorDepth;
        bool bSafeMode;
    };
    // Only the first line counts ("easy" then "Hard" gives "Easy"), and no line end is needed. A
    // trailing space, an unknown value such as "24", "medium" or "16 ", or an empty first line
    // gives the default; "Normal" gives the default spelling "normal".
    const Case cases[] = {
        {"ON\r\n", "HARD\r\n", "16\r\n", "SAFE\r\n", true, "Hard", 16, true},
        {"on", "easy\r\nHard\r\n", "32", "Normal", true, "Easy", 32, false},
        {"On \r\n", "Normal\r\n", "24\r\n", "Safe \r\n", false, "normal", 32, false},
        {"", "", "", "", false, "normal", 32, false},
        {"\r\nOn\r\n", "medium", "16 ", "\r\n", false, "normal", 32, false},
    };
    for (const Case& c : cases) {
        folder.Put("Personalize.txt", c.personalize);
        folder.Put("DifficultyLevel.txt", c.difficulty);
        // Written in lower case, yet read: the first case yields 16.
        folder.Put("graphicsmode.txt", c.graphics);
        folder.Put("GameMode.txt", c.gameMode);
        const auto settings = frontend::ReadSettingsFiles(folder.Path());
        EXPECT_EQ(settings.bPersonalize, c.bPersonalize) << c.personalize;
        EXPECT_EQ(settings.strDifficulty, c.strDifficulty) << c.difficulty;
        EXPECT_EQ(settings.nColorDepth, c.nColorDepth) << c.graphics;
        EXPECT_EQ(settings.bSafeMode, c.bSafeMode) << c.gameMode;
    }
}

TEST_F(SettingsFiles, SafeModePlaysEasyAndLeavesTheFilesAsTheyAre)
{
    folder.Put("DifficultyLevel.txt", "Hard\r\n");
    folder.Put("GameMode.txt", "Safe\r\n");

    frontend::SetLauncherGlobals();
    // The globals for play come from what the files hold, after the launcher's globals are set.
    frontend::SetGlobalsForPlay(frontend::ReadSettingsFiles(folder.Path()));
    EXPECT_EQ(GlobalVariables::g_strAppTitle, "Tumblewick");
    EXPECT_EQ(GlobalVariables::g_nProductNumber, 2);
    EXPECT_TRUE(GlobalVariables::g_bSafeMode);
    // Safe mode plays "Easy" although the file says Hard.
    EXPECT_EQ(GlobalVariables::g_strDifficulty, "Easy");
    EXPECT_TRUE(GlobalVariables::g_bUseDirectX && GlobalVariables::g_bFullScreen);

    // Neither file is rewritten by these calls.
    EXPECT_EQ(folder.Get("DifficultyLevel.txt"), "Hard\r\n");
    EXPECT_EQ(folder.Get("GameMode.txt"), "Safe\r\n");
}

TEST_F(SettingsFiles, WhatIsReadIsWrittenBackInTheWritersWords)
{
    struct Case {
        const char* file;
        const char* content;
        const char* writtenBack;
    };
    // "HARD" comes back as "Hard", "easy" without a line end as "Easy" with CR LF, the unknown
    // "24" as "32", and "16\n32\n" as its first line "16" with CR LF.
    const Case cases[] = {
        {"DifficultyLevel.txt", "HARD\r\n", "Hard\r\n"},
        {"DifficultyLevel.txt", "Normal\r\n", "Normal\r\n"},
        {"DifficultyLevel.txt", "easy", "Easy\r\n"},
        {"GraphicsMode.txt", "24\r\n", "32\r\n"},
        {"GraphicsMode.txt", "16\n32\n", "16\r\n"},
        {"personalize.txt", "ON\r\n", "On\r\n"},
        {"personalize.txt", "On \r\n", "Off\r\n"},
        {"personalize.txt", "", "Off\r\n"},
        // A lone CR does not end the first line.
        {"personalize.txt", "on\rX\r\n", "Off\r\n"},
        {"personalize.txt", "on\r", "Off\r\n"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, so only the one file under test exists.
        platform::testing::TempFolder fresh;
        fresh.Put(c.file, c.content);
        frontend::SaveSettingsFiles(fresh.Path(), frontend::ReadSettingsFiles(fresh.Path()));
        EXPECT_EQ(fresh.Get(c.file), c.writtenBack) << c.file << ": " << c.content;
    }
    EXPECT_TRUE(Boxes().empty());
}

// A file that holds its line already is not replaced (the same file stays,
// so no replacement waited for the disk); one that differs, even by its
// line end or a second line, is.
TEST_F(SettingsFiles, OnlyTheFilesWhoseLineChangedAreReplaced)
{
    folder.Put("personalize.txt", "On\r\n");
    folder.Put("GraphicsMode.txt", "16\n");
    folder.Put("DifficultyLevel.txt", "Hard\r\nHard\r\n");
    // A file replaced by a new one gets a new inode; an unchanged inode shows the file was left
    // alone.
    const auto inode = [this](const char* file) {
        struct stat status {};
        ::stat((folder.Path() + "/" + file).c_str(), &status);
        return status.st_ino;
    };
    const auto kept = inode("personalize.txt");
    frontend::Settings settings;
    settings.bPersonalize = true;
    settings.nColorDepth = 16;
    settings.strDifficulty = "Hard";
    frontend::SaveSettingsFiles(folder.Path(), settings);
    EXPECT_EQ(inode("personalize.txt"), kept);
    // "16\n" differs only by its line end and is rewritten with CR LF; the second line of
    // DifficultyLevel.txt is dropped.
    EXPECT_EQ(folder.Get("GraphicsMode.txt"), "16\r\n");
    EXPECT_EQ(folder.Get("DifficultyLevel.txt"), "Hard\r\n");
}

TEST_F(SettingsFiles, AFileInAnotherCaseIsReplacedNotDoubled)
{
    folder.Put("PERSONALIZE.TXT", "on\r\n");
    frontend::Settings settings = frontend::ReadSettingsFiles(folder.Path());
    EXPECT_TRUE(settings.bPersonalize);
    settings.bPersonalize = false;
    frontend::SaveSettingsFiles(folder.Path(), settings);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // The upper-case name is kept, the two missing files are created with their own spelling, and
    // GameMode.txt is not among the files written.
    EXPECT_EQ(names, (std::vector<std::string>{"DifficultyLevel.txt", "GraphicsMode.txt", "PERSONALIZE.TXT"}));
    EXPECT_EQ(folder.Get("PERSONALIZE.TXT"), "Off\r\n");
}

// Both spellings of the photo's file in one folder: the one read is the one
// written, so that turning the photo on holds at the next start.
TEST_F(SettingsFiles, ThePhotoSettingIsWrittenToTheFileItIsReadFrom)
{
    // With both spellings present, the value is read from Personalize.txt and saved to it, so the
    // re-read sees On.
    folder.Put("Personalize.txt", "off\r\n");
    folder.Put("personalize.txt", "off\r\n");
    frontend::Settings settings = frontend::ReadSettingsFiles(folder.Path());
    settings.bPersonalize = true;
    frontend::SaveSettingsFiles(folder.Path(), settings);
    EXPECT_TRUE(frontend::ReadSettingsFiles(folder.Path()).bPersonalize);
    EXPECT_EQ(folder.Get("Personalize.txt"), "On\r\n");
}

TEST_F(SettingsFiles, AFolderThatCannotBeWrittenIsToldOnceAndTheSettingsStay)
{
    // Every file name fails to be written.
    platform::SetFailingFileNames({"*"});
    GlobalVariables::g_strAppTitle = "Tumblewick";
    frontend::Settings settings;
    settings.strDifficulty = "Hard";
    frontend::ApplySettings(settings);
    frontend::SaveSettingsFiles(folder.Path(), settings);
    // A write that fails returns false.
    EXPECT_FALSE(frontend::WriteSettingsFile(folder.Path(), "DialogMode.txt", "On"));
    // The save and the later write together show a single box, which names personalize.txt.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "The file " + folder.Path() +
                                   "/personalize.txt could not be written. The game goes on, but it cannot keep "
                                   "anything in its folder.");
    // DialogMode.txt's failure goes to the trace once, as a warning.
    EXPECT_EQ(std::count(trace.lines.begin(), trace.lines.end(),
                         "warn " + folder.Path() + "/DialogMode.txt: could not be written"),
              1);
    // Nothing was left in the folder, and the settings applied before the save stay in the
    // globals.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    EXPECT_EQ(GlobalVariables::g_strDifficulty, "Hard");
}

// Files of 100 MB: each is read no further than a first line of settings
// needs, within a few megabytes to spare, and one whose first line runs past
// that is reported once and gives the default.
TEST_F(SettingsFiles, HugeFilesAreReadNoFurtherThanTheirFirstLine)
{
    // 100 << 20 is 100 MiB.
    constexpr std::uintmax_t kHuge = 100u << 20;
    // Each file holds its start and is then extended with zero bytes to 100 MiB.
    const auto put = [this, kHuge](const char* name, const std::string& start) {
        folder.Put(name, start);
        std::filesystem::resize_file(std::filesystem::path(folder.Path()) / name, kHuge);
    };
    // "On" has no line end, so its first line runs past 1 KiB, is reported, and gives off; "Safe"
    // followed by a lone CR fares the same, giving not safe.
    put("Personalize.txt", "On");  // and 100 MB of zero bytes on its line
    put("DifficultyLevel.txt", "Hard\r\n");
    put("GraphicsMode.txt", "16\n");
    put("GameMode.txt", "Safe\r");
    const auto read = [this] {
        const frontend::Settings settings = frontend::ReadSettingsFiles(folder.Path());
        // Returns 0 only when each value is as described above.
        return !settings.bPersonalize && settings.strDifficulty == "Hard" && settings.nColorDepth == 16 &&
                       !settings.bSafeMode
                   ? 0
                   : 1;
    };
    EXPECT_EQ(read(), 0);
    // A second read adds no warning: the trace still holds the two lines from the first read.
    EXPECT_EQ(read(), 0);
    EXPECT_TRUE(Boxes().empty());
    const std::vector<std::string> told = {
        "warn " + folder.Path() + "/Personalize.txt: is longer than 1 KiB; what follows is ignored",
        "warn " + folder.Path() + "/GameMode.txt: is longer than 1 KiB; what follows is ignored"};
    EXPECT_EQ(trace.lines, told);
    if (!memorylimit::kAvailable)
        GTEST_SKIP() << "the address sanitizer reserves address space of its own";
    // The read must succeed with 8 MiB of room, far less than any one of the 100 MiB files.
    EXPECT_EQ(memorylimit::RunWithRoom(8u << 20, read), 0);
}

}  // namespace
