// The replay harness on a game folder with global tables and objects.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(LoadingReplay, MissingFilesOfTheGlobalObjectsShowAsBoxes)
{
    platform::testing::TempFolder folder;
    const fs::path game = fs::path(folder.Path()) / "game";
    // The loading game is laid over the minimal one, and overwrite_existing lets its files replace
    // any of the same name while the minimal game supplies the rest.
    fs::copy(fs::path(TW_FIXTURES_DIR) / "minimal-game", game, fs::copy_options::recursive);
    fs::copy(fs::path(TW_FIXTURES_DIR) / "loading-game", game,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    folder.Put("script.txt", "wait 100\nclose\n");
    // Each path sits in single quotes, so the shell keeps a path with spaces as one argument;
    // standard error is discarded.
    const std::string command = std::string("'") + TW_REPLAY_EXE + "' --game '" + game.string() + "' --script '" +
                                folder.Path() + "/script.txt' --trace '" + folder.Path() + "/trace.txt' 2>/dev/null";
    // std::system returns a wait status, not the exit code, so WIFEXITED must hold before
    // WEXITSTATUS means anything; a run killed by a signal fails here.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const std::string trace = folder.Get("trace.txt");
    const std::string scriptBox = "box Tumblewick|File /Info/GlobalReferences/scripts/gone.txt not found\n";
    const std::string objectBox = "box Tumblewick|File /Info/GlobalReferences/doctor/missing/desc.txt not found\n";
    const auto scriptAt = trace.find(scriptBox);
    const auto objectAt = trace.find(objectBox);
    EXPECT_NE(scriptAt, std::string::npos) << trace;
    EXPECT_NE(objectAt, std::string::npos) << trace;
    EXPECT_LT(scriptAt, objectAt);  // global scripts load before global objects
    // Beyond the boxes only what the game lacks is reported: its sound file,
    // the intro screen and the music.
    std::istringstream lines(trace);
    // Only lines that begin with "warn " are checked; box lines and all others pass unexamined.
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("warn "))
            continue;
        EXPECT_TRUE(line.find("ding.wma: is missing") != std::string::npos ||
                    line.find("no screen \"introscreen\"") != std::string::npos ||
                    line.find("doodle.wma: is missing") != std::string::npos)
            << line;
    }
    // The file is read only after the scripted close, once the process has exited.
    EXPECT_EQ(folder.Get("game/GameRunning.txt"), "Off\r\n");
}

}  // namespace
