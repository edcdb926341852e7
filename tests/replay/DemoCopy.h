#pragma once
// A fresh copy of the built demo in a temporary folder, played through the
// replay harness with the scripts of one fixture folder (a name may lead into
// a neighbouring fixture folder: "../demo-subgames/germs-win.txt"). Each run's trace is
// compared line for line with the expected trace there, chosen snapshots
// pixel for pixel with its golden frames (support/GoldenFrames.h;
// TW_UPDATE_GOLDENS=1 rewrites both from the runs).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/GoldenFrames.h"
#include "tests/demo/Clinic.h"
#include "tests/platform/TempFolder.h"

namespace democopy {

class DemoCopy {
public:
    explicit DemoCopy(const std::string& fixtureFolder)
        : fixtures(std::filesystem::path(TW_FIXTURES_DIR) / fixtureFolder)
    {
        std::filesystem::copy(TW_DEMO_GAME_DIR, Game(), std::filesystem::copy_options::recursive);
    }

    std::filesystem::path Game() const { return std::filesystem::path(folder.Path()) / "game"; }

    // Plays the fixture's scripts one after the other, as one script (the
    // harness has no include), with the numbers of the fixture's random
    // file when one is named; answers the harness's exit status, or -1 when
    // it did not exit.
    int Run(const std::vector<std::string>& scripts, const std::string& randomFile = "")
    {
        std::string script;
        for (const std::string& name : scripts)
            script += goldens::ReadFile(fixtures / name);
        return RunScript(script, std::filesystem::path(scripts.back()).stem().string(), randomFile);
    }

    // Plays a script made by the test, its run named run (its trace is
    // run.trace), as Run plays the fixture's.
    int RunScript(const std::string& script, const std::string& run, const std::string& randomFile = "")
    {
        const std::filesystem::path scriptPath = Work() / (run + ".txt");
        goldens::WriteFile(scriptPath, script);
        trace = Work() / (run + ".trace");
        std::string command = std::string("'") + TW_REPLAY_EXE + "' --game '" + Game().string() + "' --script '" +
                              scriptPath.string() + "' --trace '" + trace.string() + "' --snapshot-dir '" +
                              Snapshots().string() + "'";
        if (!randomFile.empty())
            command += " --random '" + (fixtures / randomFile).string() + "'";
        const int status = std::system((command + " 2>/dev/null").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The last run's trace.
    void ExpectTrace(const std::string& expectedName) const { goldens::ExpectSameText(trace, fixtures / expectedName); }

    void ExpectFrame(const std::string& snapshotName, const std::string& goldenName) const
    {
        goldens::ExpectFrame(Snapshots() / snapshotName, fixtures / goldenName);
    }

    // The object's state in the copy's saved game, where an object's record
    // is "begin", its name, its state.
    std::string SavedState(const std::string& object) const
    {
        std::istringstream lines(goldens::ReadFile(Game() / "userdata.txt"));
        std::string previous, line;
        while (std::getline(lines, line)) {
            line = WithoutCarriageReturn(line);
            if (previous == "begin" && line == object)
                return std::getline(lines, line) ? WithoutCarriageReturn(line) : "(no state)";
            previous = line;
        }
        return "(not saved)";
    }

    // Whether the copy's saved game holds what a new game holds: every
    // patient at its start, every tool on its shelf and none on the bar.
    void ExpectSavedAsANewGame() const
    {
        const demodata::Clinic clinic(demodata::Difficulty::Normal);
        const demodata::World saved = clinic.FromSavedGame(Game() / "userdata.txt");
        const demodata::World fresh = clinic.NewGame();
        EXPECT_EQ(saved.states, fresh.states);
        EXPECT_EQ(saved.bar, fresh.bar);
        EXPECT_EQ(saved.gone, fresh.gone);
    }

    // The last run's trace holds the line.
    bool TraceHas(const std::string& line) const
    {
        std::istringstream lines(goldens::ReadFile(trace));
        for (std::string each; std::getline(lines, each);)
            if (WithoutCarriageReturn(each) == line)
                return true;
        return false;
    }

private:
    static std::string WithoutCarriageReturn(std::string line)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line;
    }

    std::filesystem::path Work() const { return folder.Path(); }
    std::filesystem::path Snapshots() const { return Work() / "snapshots"; }

    std::filesystem::path fixtures;
    platform::testing::TempFolder folder;
    std::filesystem::path trace;
};

}  // namespace democopy
