// The installed program's start on the player's copy of its demo: a signal
// ends a start that waits for another's copy at once, and what keeps a copy
// from being made is told in the box a start uses and on standard error.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/RunningProgram.h"
#include "tests/platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class PlayerCopyStart : public ::testing::Test {
protected:
    // The program laid out as an install lays it out, with a small demo: it
    // plays the player's copy of that demo in XDG_DATA_HOME.
    void SetUp() override
    {
        fs::create_directories(Program().parent_path());
        std::error_code linked;
        fs::create_hard_link(TW_GAME_EXE, Program(), linked);
        if (linked)
            fs::copy_file(TW_GAME_EXE, Program());
        fs::create_directories(Demo());
        fs::copy(fs::path(TW_FIXTURES_DIR) / "minimal-game", Demo(), fs::copy_options::recursive);
        fs::create_directories(Data() / "tumblewick");
        fs::create_directory(folder.Path() + "/runtime");
        ::setenv("XDG_RUNTIME_DIR", (folder.Path() + "/runtime").c_str(), 1);
        ::setenv("XDG_DATA_HOME", Data().c_str(), 1);
    }
    void TearDown() override { ::unsetenv("XDG_DATA_HOME"); }

    fs::path Program() const { return fs::path(folder.Path()) / "prefix/games/tumblewick"; }
    fs::path Demo() const { return (Program().parent_path() / TW_DEMO_FROM_PROGRAM).lexically_normal(); }
    fs::path Data() const { return fs::path(folder.Path()) / "data"; }
    fs::path Copy() const { return Data() / "tumblewick/demo"; }
    std::vector<std::string> BesideTheCopy() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Copy().parent_path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    platform::testing::TempFolder folder;
};

TEST_F(PlayerCopyStart, ASignalEndsAStartWaitingForAnotherStartsCopy)
{
    const struct {
        int signal;
        const char* name;
    } cases[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}};
    for (const auto& c : cases) {
        // Another start makes the copy: it holds the lock.
        const int other = ::open((Data() / "tumblewick/.demo.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(other, 0);
        ASSERT_EQ(::flock(other, LOCK_EX), 0);
        apptest::RunningProgram program({}, folder.Path() + "/output.txt", Program().string());
        ASSERT_TRUE(program.Started());
        EXPECT_EQ(program.WaitForExit(std::chrono::seconds(1)), std::nullopt) << "ended without waiting its turn";
        program.Signal(c.signal);
        EXPECT_EQ(program.WaitForExit(std::chrono::seconds(20)), 128 + c.signal) << c.name << "\n"
                                                                                 << folder.Get("output.txt");
        ::close(other);
        // Nothing made, nothing half made.
        EXPECT_EQ(BesideTheCopy(), std::vector<std::string>{".demo.lock"}) << c.name;
    }
}

TEST_F(PlayerCopyStart, AFileInTheCopysPlaceIsToldInTheBox)
{
    folder.Put("data/tumblewick/demo", "the player's notes");
    apptest::RunningProgram program({}, folder.Path() + "/output.txt", Program().string());
    ASSERT_TRUE(program.Started());
    const std::string told = "tumblewick: The demo game cannot be copied to " + Copy().string() +
                             ": a file of that name is in the way; move it elsewhere and start the game again.\n";
    // The box waits for the player; the message is on the error output
    // first, and a signal answers the box as its close box would.
    ASSERT_TRUE(program.WaitUntil([&] { return folder.Get("output.txt").find(told) != std::string::npos; }))
        << folder.Get("output.txt");
    EXPECT_EQ(program.WaitForExit(std::chrono::seconds(1)), std::nullopt) << "ended without waiting for the box";
    program.Signal(SIGTERM);
    EXPECT_EQ(program.WaitForExit(), 2);
    EXPECT_EQ(folder.Get("data/tumblewick/demo"), "the player's notes");
}

}  // namespace
