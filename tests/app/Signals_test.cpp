// A termination signal ends the real program as closing its window does: the
// game is saved and "Off" is written.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "tests/app/RunningProgram.h"
#include "tests/platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class Signals : public ::testing::Test {
protected:
    std::string Game() const { return folder.Path() + "/game"; }
    std::string GameFile(const std::string& name) const { return folder.Get("game/" + name); }

    platform::testing::TempFolder folder;
};

TEST_F(Signals, EachEndsTheGameInOrder)
{
    struct Case {
        int signal;
        const char* name;
        const char* missingFile;  // a box is open when the signal comes
    };
    const Case cases[] = {
        {SIGTERM, "SIGTERM", nullptr},
        {SIGHUP, "SIGHUP", nullptr},
        {SIGINT, "SIGINT", nullptr},
        {SIGTERM, "SIGTERM over a start-up box", "Info/screens.txt"},
    };
    for (const Case& c : cases) {
        fs::remove_all(Game());
        fs::copy(fs::path(TW_FIXTURES_DIR) / "minimal-game", Game(), fs::copy_options::recursive);
        if (c.missingFile)
            fs::remove(fs::path(Game()) / c.missingFile);

        apptest::RunningProgram program({Game()}, folder.Path() + "/output.txt");
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(program.WaitUntil([&] { return GameFile("GameRunning.txt") == "On\r\n"; })) << c.name;
        program.Signal(c.signal);

        EXPECT_EQ(program.WaitForExit(), 0) << c.name << "\n" << folder.Get("output.txt");
        EXPECT_EQ(GameFile("GameRunning.txt"), "Off\r\n") << c.name;
        // The logic layer saved the game as it turned off.
        EXPECT_TRUE(fs::exists(fs::path(Game()) / "userdata.txt")) << c.name;
        EXPECT_TRUE(fs::exists(fs::path(Game()) / "HelpSys.txt")) << c.name;
    }
}

}  // namespace
