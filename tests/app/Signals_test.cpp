// A termination signal ends the real program as closing its launcher does:
// the launcher keeps its settings and the program ends in order, and no
// other window's question is answered by it.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/app/RunningProgram.h"
#include "tests/platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class Signals : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Its own lock folder, so that no other copy of the program on this
        // machine counts as a running one.
        fs::create_directory(folder.Path() + "/runtime");
        ::setenv("XDG_RUNTIME_DIR", (folder.Path() + "/runtime").c_str(), 1);
    }

    std::string Game() const { return folder.Path() + "/game"; }
    bool Has(const std::string& name) const { return fs::exists(fs::path(Game()) / name); }
    std::string GameFile(const std::string& name) const { return folder.Get("game/" + name); }

    platform::testing::TempFolder folder;
};

TEST_F(Signals, EachClosesTheFrontEndInOrder)
{
    struct Case {
        int signal;
        const char* name;
        const char* running;  // GameRunning.txt at the start, nullptr: none
        const char* gameModeAfter;
    };
    const Case cases[] = {
        {SIGTERM, "SIGTERM", nullptr, "Normal\r\n"},
        {SIGHUP, "SIGHUP", nullptr, "Normal\r\n"},
        {SIGINT, "SIGINT", nullptr, "Normal\r\n"},
        // The safe-mode question stays unanswered, though "Safe Mode" is chosen.
        {SIGTERM, "SIGTERM at the safe-mode window", "On\r\n", "Normal\r\n"},
    };
    for (const Case& c : cases) {
        fs::remove_all(Game());
        fs::copy(fs::path(TW_FIXTURES_DIR) / "minimal-game", Game(), fs::copy_options::recursive);
        if (c.running)
            folder.Put("game/GameRunning.txt", c.running);

        apptest::RunningProgram program({Game()}, folder.Path() + "/output.txt");
        ASSERT_TRUE(program.Started());
        // The launcher's load makes GameMode.txt before it shows a window.
        ASSERT_TRUE(program.WaitUntil([&] { return Has("GameMode.txt"); })) << c.name;
        program.Signal(c.signal);

        EXPECT_EQ(program.WaitForExit(), 0) << c.name << "\n" << folder.Get("output.txt");
        EXPECT_EQ(GameFile("GameMode.txt"), c.gameModeAfter) << c.name;
        // The launcher's close saved its three settings.
        EXPECT_EQ(GameFile("DifficultyLevel.txt"), "Normal\r\n") << c.name;
        EXPECT_EQ(GameFile("GraphicsMode.txt"), "32\r\n") << c.name;
        EXPECT_TRUE(Has("personalize.txt")) << c.name;
        // The game never started.
        EXPECT_EQ(GameFile("GameRunning.txt"), c.running ? c.running : "") << c.name;
    }
}

}  // namespace
