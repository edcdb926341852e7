// The files the game replaces whole, against the platform's write faults:
// a write that stops part-way, a full disk and a rename that fails. After
// each fault the old file is there byte for byte, no temporary file is left
// beside it and the failure is reported; once the fault is gone the same
// call writes the file, so the fault was the only thing in its way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/model/GlobalTables.h"
#include "engine/logic/HelpFlags.h"
#include "engine/logic/ScreenKeeper.h"
#include "engine/startup/StartupShutdown.h"
#include "frontend/Settings.h"
#include "tests/engine/EngineTestSupport.h"

using namespace GlobalVariables;

namespace {

// Whether the writer answers a failure (the patient-script install only
// reports it and goes on with the next script).
enum class Answer { FalseOnFailure, None };

struct ReplacedFile {
    const char* name;
    Answer answer;
    // The file in the program folder, as the host names it.
    std::string relativePath;
    std::string oldContents;
    // Lays down whatever else the writer reads.
    std::function<void(const platform::testing::TempFolder&)> prepare;
    // Replaces the file; answers whether the writer said it succeeded
    // (true for a writer that answers nothing).
    std::function<bool(const platform::testing::TempFolder&)> replace;
};

constexpr const char* kScripts = "Info/GlobalReferences/scripts/";

std::vector<ReplacedFile> FilesReplacedWhole()
{
    return {
        {"the saved game", Answer::FalseOnFailure, "userdata.txt",
         // Written by an older version with bare line feeds: saving it
         // again gives other bytes.
         "older\nbegin\nfloor1room1\nstill\n0\n0\nTrue\nbegin\npuppy\nsick1\n190\n250\nTrue\nend\nend\nend\n", nullptr,
         [](const platform::testing::TempFolder&) {
             ScreenKeeper keeper{ScreenKeeper::ScreenBuilder{}};
             keeper.LoadGame("userdata.txt");
             return keeper.SaveGame("userdata.txt");
         }},
        {"the running marker", Answer::FalseOnFailure, kGameRunningFile, "On\r\n", nullptr,
         [](const platform::testing::TempFolder& folder) { return WriteGameRunning(folder.Path(), "Off"); }},
        {"an installed patient script", Answer::None, std::string(kScripts) + "antiseptantPatientIllnessState.txt",
         "the active script before the install\r\n",
         [](const platform::testing::TempFolder& folder) {
             folder.Put(std::string(kScripts) + "antiseptantPatientIllnessStateNormalMode.txt",
                        "the normal-mode script\r\n");
         },
         [](const platform::testing::TempFolder&) {
             InstallFirstPatientScriptSet(true);
             return true;
         }},
        {"the help flags", Answer::FalseOnFailure, HelpFlagsFile::kFileName,
         // Bare line feeds again, so that the same flags saved are other bytes.
         "True\nFalse\nTrue\nFalse\nTrue\n", nullptr,
         [](const platform::testing::TempFolder&) { return HelpFlagsFile::Save(HelpFlagsFile::Load()); }},
    };
}

struct Fault {
    const char* name;
    // The fault for a file whose name is given.
    std::function<platform::FileFaults(const std::string& fileName)> make;
};

std::vector<Fault> Faults()
{
    return {
        {"a write that fails part-way",
         [](const std::string& fileName) {
             platform::FileFaults faults;
             faults.failWritesTo = fileName;
             faults.failAfterBytes = 3;
             return faults;
         }},
        {"a full disk",
         [](const std::string&) {
             platform::FileFaults faults;
             faults.diskFull = true;
             return faults;
         }},
        {"a rename that fails",
         [](const std::string& fileName) {
             platform::FileFaults faults;
             faults.failRenamesTo = fileName;
             return faults;
         }},
    };
}

class ReplacedFiles : public enginetest::EngineTest {
protected:
    bool Reported(const std::string& fileName) const
    {
        return std::any_of(trace.lines.begin(), trace.lines.end(), [&](const std::string& line) {
            return line.starts_with("warn ") && line.find(fileName) != std::string::npos;
        });
    }

    std::vector<std::string> TemporaryFiles() const
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
            if (entry.path().extension() == ".tmp")
                found.push_back(entry.path().string());
        return found;
    }
};

TEST_F(ReplacedFiles, EveryFaultLeavesTheOldFileWholeAndIsReported)
{
    g_strAppPath = folder.Path();
    for (const ReplacedFile& file : FilesReplacedWhole()) {
        const std::string fileName = std::filesystem::path(file.relativePath).filename().string();
        for (const Fault& fault : Faults()) {
            SCOPED_TRACE(std::string(file.name) + ", " + fault.name);
            trace.lines.clear();
            folder.Put(file.relativePath, file.oldContents);
            if (file.prepare)
                file.prepare(folder);
            platform::ForgetCachedListings();

            platform::SetFileFaults(fault.make(fileName));
            const bool succeeded = file.replace(folder);
            platform::ClearFileFaults();

            EXPECT_EQ(folder.Get(file.relativePath), file.oldContents);
            EXPECT_TRUE(Reported(fileName));
            EXPECT_EQ(succeeded, file.answer == Answer::None);
            EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});

            EXPECT_TRUE(file.replace(folder));
            EXPECT_NE(folder.Get(file.relativePath), file.oldContents);
        }
    }
}

// A file the folder did not hold yet, whose first write fails: no file is
// left, neither an empty one nor a temporary one, so that a reader takes it
// as missing rather than as written.
TEST_F(ReplacedFiles, AFileWhoseFirstWriteFailsIsNotLeftEmpty)
{
    g_strAppPath = folder.Path();
    struct Made {
        const char* name;
        std::function<bool()> write;
    };
    const Made files[] = {
        {kGameRunningFile, [this] { return WriteGameRunning(folder.Path(), "On"); }},
        {frontend::kDifficultyFile,
         [this] { return frontend::WriteSettingsFile(folder.Path(), frontend::kDifficultyFile, "Hard"); }},
    };
    for (const Made& file : files) {
        for (const Fault& fault : Faults()) {
            SCOPED_TRACE(std::string(file.name) + ", " + fault.name);
            platform::SetFileFaults(fault.make(file.name));
            EXPECT_FALSE(file.write());
            platform::ClearFileFaults();
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.Path()) / file.name));
            EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
        }
    }
}

}  // namespace
