// The real program refuses a folder that is no game folder: it says so in a
// box and on its error output, then ends without writing into the folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/RunningProgram.h"
#include "tests/platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Listing(const fs::path& folder)
{
    std::vector<std::string> names;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            names.push_back(entry.path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(GameFolderRefusal, TheBoxNamesTheFolderAndNothingIsWritten)
{
    platform::testing::TempFolder folder;
    folder.Put("photos/holiday.bmp", "BM");
    folder.Put("photos/notes/list.txt", "milk\r\n");
    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {folder.Path() + "/photos", "is no game folder: it holds no folder Info"},
        {folder.Path() + "/nowhere", "There is no folder"},
    };
    for (const auto& c : cases) {
        const auto before = Listing(c.path);
        apptest::RunningProgram program({c.path}, folder.Path() + "/output.txt");
        ASSERT_TRUE(program.Started());
        // The box waits for the player; the message is on the error output
        // first, and a signal answers the box as its close box would.
        ASSERT_TRUE(program.WaitUntil([&] {
            return folder.Get("output.txt").find("A game folder holds the folder Info") != std::string::npos;
        })) << folder.Get("output.txt");
        const std::string output = folder.Get("output.txt");
        EXPECT_NE(output.find(c.path), std::string::npos) << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        EXPECT_EQ(program.WaitForExit(std::chrono::seconds(1)), std::nullopt) << "ended without waiting for the box";
        program.Signal(SIGTERM);
        EXPECT_EQ(program.WaitForExit(), 2) << output;
        EXPECT_EQ(Listing(c.path), before) << c.path;
        EXPECT_EQ(fs::exists(c.path), !before.empty()) << c.path;
    }
}

}  // namespace
