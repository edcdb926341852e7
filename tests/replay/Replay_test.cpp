// The replay harness run as a program on a small game folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Each test works on a fresh copy of the minimal-game fixture in its own temporary folder, so the
// files the harness writes start from the fixture's state.
class Replay : public ::testing::Test {
protected:
    // The copy goes to game inside the temporary folder, the path that every helper below
    // addresses.
    void SetUp() override { fs::copy(fs::path(TW_FIXTURES_DIR) / "minimal-game", Game(), fs::copy_options::recursive); }

    std::string Game() const { return folder.Path() + "/game"; }
    std::string GameFile(const std::string& name) const { return folder.Get("game/" + name); }
    bool GameHas(const std::string& name) const { return fs::exists(fs::path(Game()) / name); }

    // Runs the harness with the script and answers its exit status.
    int Run(const std::string& script, const std::string& extra = "")
    {
        folder.Put("script.txt", script);
        // Paths are wrapped in single quotes for the shell, so they may hold spaces but not a
        // single quote.
        return RunWith("--game '" + Game() + "' --script '" + folder.Path() + "/script.txt' --trace '" + folder.Path() +
                       "/trace.txt' " + extra);
    }

    int RunWith(const std::string& arguments)
    {
        // Standard error is discarded; only the exit status and the files written are checked.
        const std::string command = std::string("'") + TW_REPLAY_EXE + "' " + arguments + " 2>/dev/null";
        const int status = std::system(command.c_str());
        // A run ended by a signal rather than an exit answers -1, which no expectation here
        // matches.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The trace without its reports, which tell what this bare game lacks:
    // the intro screen and, where sounds can be played, the music.
    std::string Trace() const
    {
        std::istringstream trace(folder.Get("trace.txt"));
        std::string kept;
        // Lines that start with "warn " are dropped; every other line is kept with its newline
        // restored.
        for (std::string line; std::getline(trace, line);)
            if (!line.starts_with("warn "))
                kept += line + "\n";
        return kept;
    }

    platform::testing::TempFolder folder;
};

TEST_F(Replay, CloseEndsTheGameInOrder)
{
    // Esc then Enter end the game in order: GameRunning.txt is set to Off, general.txt is written
    // empty, and the trace holds the exitondemand message before end.
    EXPECT_EQ(Run("# Esc asks for the exit dialog\nwait 200\nmove 10 10\nkey esc\nkey 13\nclose\n"), 0);
    EXPECT_EQ(GameFile("GameRunning.txt"), "Off\r\n");
    EXPECT_TRUE(GameHas("general.txt"));
    EXPECT_EQ(GameFile("general.txt"), "");
    EXPECT_EQ(Trace(), "message exitondemand\nend\n");
}

TEST_F(Replay, AScriptWithoutCloseLeavesTheGameAsKilled)
{
    // With no close the harness still exits 0, but GameRunning.txt stays On and nothing is traced.
    EXPECT_EQ(Run("wait 1000\ndeactivate\nactivate\nclick 3 4 right\n"), 0);
    EXPECT_EQ(GameFile("GameRunning.txt"), "On\r\n");
    EXPECT_TRUE(GameHas("general.txt"));
    EXPECT_EQ(Trace(), "");
}

TEST_F(Replay, ABadScriptLineIsAnErrorBeforeTheGameStarts)
{
    // Status 1 is a script error, found before the game starts, so GameRunning.txt is never
    // written.
    EXPECT_EQ(Run("wait 10\nclick here\n"), 1);
    EXPECT_FALSE(GameHas("GameRunning.txt"));
}

TEST_F(Replay, BadUsage)
{
    folder.Put("script.txt", "close\n");
    const std::string script = " --script '" + folder.Path() + "/script.txt'";
    // Status 2 is bad usage: no --game or no --script, a game folder or script that does not
    // exist, or an option it does not know such as --speed.
    EXPECT_EQ(RunWith(""), 2);
    EXPECT_EQ(RunWith(script), 2);
    EXPECT_EQ(RunWith("--game '" + Game() + "'"), 2);
    EXPECT_EQ(RunWith("--game '" + folder.Path() + "/nowhere'" + script), 2);
    EXPECT_EQ(RunWith("--game '" + Game() + "' --script '" + folder.Path() + "/none.txt'"), 2);
    EXPECT_EQ(RunWith("--game '" + Game() + "'" + script + " --speed 2"), 2);
    EXPECT_FALSE(GameHas("GameRunning.txt"));
}

TEST_F(Replay, SnapshotWritesTheLastFrameShown)
{
    EXPECT_EQ(Run("snapshot first.bmp\n", "--snapshot-dir '" + folder.Path() + "/shots'"), 0);
    const std::string bmp = folder.Get("shots/first.bmp");
    // A 24-bit BMP of the 800 by 600 frame is 54 header bytes and 3 bytes a pixel, with no row
    // padding because 800 times 3 is a multiple of 4.
    ASSERT_EQ(bmp.size(), 54u + 800u * 600u * 3u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 24);  // bits per pixel
    // Nothing draws yet: the frame is black.
    EXPECT_EQ(bmp.find_first_not_of('\0', 54), std::string::npos);
}

// The harness reads the settings files as the launcher does, writing none:
// "Safe" in GameMode.txt plays "Easy", whose patient scripts are installed.
TEST_F(Replay, SafeModeInTheGameFolderPlaysEasy)
{
    const std::string scripts = "game/Info/GlobalReferences/scripts/";
    // Both variants of the patient script are put in place; each run installs one of them as
    // GrapesPatientIllnessState.txt.
    folder.Put(scripts + "GrapesPatientIllnessStateNormalMode.txt", "normal\r\n");
    folder.Put(scripts + "GrapesPatientIllnessStateSafeMode.txt", "safe\r\n");
    struct Case {
        const char* gameMode;  // nullptr: no GameMode.txt
        const char* difficulty;
        const char* installed;
    };
    // Safe matches in any case and without CRLF but not with a trailing space; without Safe the
    // difficulty chooses, Hard giving normal and Easy giving safe.
    const Case cases[] = {
        {nullptr, "Hard\r\n", "normal\r\n"},     {"Safe\r\n", "Hard\r\n", "safe\r\n"},
        {"SAFE", "Normal\r\n", "safe\r\n"},      {"Normal\r\n", "Easy\r\n", "safe\r\n"},
        {"Safe \r\n", "Hard\r\n", "normal\r\n"},
    };
    for (const Case& c : cases) {
        // GameMode.txt is removed first, so a case without one sees none left by the case before.
        fs::remove(fs::path(Game()) / "GameMode.txt");
        if (c.gameMode)
            folder.Put("game/GameMode.txt", c.gameMode);
        folder.Put("game/DifficultyLevel.txt", c.difficulty);
        const std::string label = std::string(c.gameMode ? c.gameMode : "none") + " / " + c.difficulty;

        EXPECT_EQ(Run("close\n"), 0) << label;
        EXPECT_EQ(GameFile("Info/GlobalReferences/scripts/GrapesPatientIllnessState.txt"), c.installed) << label;
        // Neither settings file is rewritten by the run.
        EXPECT_EQ(GameFile("DifficultyLevel.txt"), c.difficulty) << label;
        EXPECT_EQ(GameHas("GameMode.txt") ? GameFile("GameMode.txt") : "none", c.gameMode ? c.gameMode : "none")
            << label;
    }
}

}  // namespace
