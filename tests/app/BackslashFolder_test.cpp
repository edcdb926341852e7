// A game folder whose name holds a backslash is played as it stands: the
// launcher and the game read and write that folder, never the one the
// backslash would name were it a separator, as it is in the data's own
// paths.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/app/RunningProgram.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/RunReplay.h"

namespace fs = std::filesystem;

namespace {

class BackslashFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Its own lock folder, so that no other copy of the program on this
        // machine counts as a running one.
        fs::create_directory(folder.Path() + "/runtime");
        ::setenv("XDG_RUNTIME_DIR", (folder.Path() + "/runtime").c_str(), 1);
        // The folder the backslash would name, a game as well.
        fs::create_directories(Other().parent_path());
        fs::copy(fs::path(TW_FIXTURES_DIR) / "minimal-game", Other(), fs::copy_options::recursive);
    }

    fs::path Named() const { return fs::path(folder.Path()) / "back\\slash"; }
    fs::path Other() const { return fs::path(folder.Path()) / "back/slash"; }
    bool OtherHas(const char* name) const { return fs::exists(Other() / name); }

    platform::testing::TempFolder folder;
};

TEST_F(BackslashFolder, TheLauncherReadsAndWritesTheFolderNamed)
{
    fs::copy(fs::path(TW_FIXTURES_DIR) / "minimal-game", Named(), fs::copy_options::recursive);
    apptest::RunningProgram program({Named().string()}, folder.Path() + "/output.txt");
    ASSERT_TRUE(program.Started());
    // The launcher's load makes GameMode.txt before it shows a window.
    ASSERT_TRUE(program.WaitUntil([&] { return fs::exists(Named() / "GameMode.txt"); })) << folder.Get("output.txt");
    program.Signal(SIGTERM);
    EXPECT_EQ(program.WaitForExit(), 0) << folder.Get("output.txt");
    // The launcher's close saved its settings there.
    EXPECT_TRUE(fs::exists(Named() / "DifficultyLevel.txt"));
    for (const char* name : {"GameMode.txt", "DifficultyLevel.txt", "GraphicsMode.txt", "personalize.txt"})
        EXPECT_FALSE(OtherHas(name)) << name;
}

TEST_F(BackslashFolder, TheGameLoadsAndWritesTheFolderNamed)
{
    fs::copy(TW_DEMO_GAME_DIR, Named(), fs::copy_options::recursive);
    folder.Put("script.txt", "wait 200\nclick 400 300\nwait 300\n");
    ASSERT_EQ(RunReplay(Named().string(), folder.Path() + "/script.txt", folder.Path() + "/trace.txt",
                        folder.Path() + "/errors.txt"),
              0)
        << folder.Get("errors.txt");
    const std::string trace = folder.Get("trace.txt");
    EXPECT_NE(trace.find("screen introscreen\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("screen floor1hall1\n"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("box "), std::string::npos) << trace;
    EXPECT_EQ(folder.Get("errors.txt"), "");
    EXPECT_TRUE(fs::exists(Named() / "GameRunning.txt"));
    for (const char* name : {"GameRunning.txt", "general.txt", "HelpSys.txt", "userdata.txt"})
        EXPECT_FALSE(OtherHas(name)) << name;
}

}  // namespace
