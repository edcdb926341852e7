/*
 * Checks the whole start-up and shutdown of the engine through a Figmont_Game_Screen on a headless
 * window. SetUp writes empty global tables so that loading finds them. Load builds the screen,
 * attaches it and fires the window's load, while Close closes the window and returns the exit code
 * that shutdown ends with. The tests cover the globals that start-up sets, the GameRunning.txt
 * marker, stale temporary files, the choice of safe-mode scripts, the order of shutdown and the
 * reporting of unwritable files.
 */
#include "engine/startup/StartupShutdown.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/startup/Figmont_Game_Screen.h"
#include "engine/diagnostics/TestingObject.h"
#include "tests/engine/EngineTestSupport.h"

using namespace GlobalVariables;
using enginetest::ProgramEnded;
using enginetest::RecordingLayer;

namespace {

class StartUp : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        g_strAppTitle = "Tumblewick";
        g_nProductNumber = 2;
        g_strDifficulty = "normal";
        for (const char* table : {"screens", "globalsoundstates", "globalscriptstates", "globalgameobjects"})
            folder.Put(std::string("Info/") + table + ".txt", "");
    }

    void Load(const std::string& programFolder)
    {
        // A new screen is built for each Load, so a test can point the engine at a folder other
        // than the fixture's.
        screen = std::make_unique<Figmont_Game_Screen>(headless.Window(), programFolder);
        headless.Window().SetEventHandler(screen.get());
        headless.Window().Load();
    }

    int Close()
    {
        try {
            // Shutdown is expected to end the program. The exit handler turns that into
            // ProgramEnded, so returning normally counts as a failure.
            headless.CloseWindow();
        } catch (const ProgramEnded& ended) {
            return ended.code;
        }
        ADD_FAILURE() << "shutdown did not end the program";
        return -1;
    }

    std::unique_ptr<Figmont_Game_Screen> screen;
};

TEST_F(StartUp, LoadStartsTheEngine)
{
    g_bUseDirectX = false;
    // Both flags start false, so the checks below show that Load itself turned them on.
    g_bAppActive = false;
    Load(folder.Path());

    EXPECT_EQ(headless.Window().Caption(), "Tumblewick");
    EXPECT_EQ(g_hGameWindow, &headless.Window());
    EXPECT_EQ(g_strAppPath, folder.Path());
    EXPECT_EQ(folder.Get("GameRunning.txt"), "On\r\n");
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder.Path()) / "general.txt"));
    EXPECT_TRUE(g_bUseDirectX && g_bFullScreen && g_bAppActive);
    EXPECT_FALSE(g_bReleasingGlobals);
    EXPECT_NE(g_ptrEventLog, nullptr);
    EXPECT_NE(g_ptrGameLogicLayer, nullptr);
    EXPECT_TRUE(g_cGlobalGameObjects && g_cGlobalSoundStates && g_cGlobalScriptStates && g_cGlobalPictures &&
                g_cAnimatedObjects);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(StartUp, TemporaryFilesOfAKilledSaveGoBeforeTheGameWrites)
{
    // The name follows the userdata temporary-file pattern with this process's id, and start-up
    // must delete the file before writing the marker.
    const std::string stale = "userdata.txt.tw-" + std::to_string(::getpid()) + "-1.tmp";
    folder.Put(stale, "begin\r\nbeg");
    Load(folder.Path());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.Path()) / stale));
    EXPECT_EQ(folder.Get("GameRunning.txt"), "On\r\n");
}

TEST_F(StartUp, EasyInstallsTheSafeModeScripts)
{
    struct Case {
        const char* difficulty;
        std::int16_t product;
        bool normalModeScripts;
    };
    const Case cases[] = {
        {"Easy", 2, false}, {"easy", 2, false}, {"EASY", 1, false}, {"normal", 2, true},
        {"Hard", 2, true},  {"Easy ", 2, true}, {"Easy", 3, true},
    };
    for (const Case& c : cases) {
        g_strDifficulty = c.difficulty;
        g_nProductNumber = c.product;
        // InitializeGame runs again for each row on the same folder, so each row's flag comes only
        // from that row's values.
        InitializeGame(&headless.Window(), 0, folder.Path());
        EXPECT_EQ(g_bNormalModeScripts, c.normalModeScripts) << c.difficulty << " " << c.product;
    }
}

TEST_F(StartUp, ShutdownWritesOffOnceTheLogicLayerHasSaved)
{
    Load(folder.Path());
    g_ptrEventLog->LogEvent("a warning", 10, "General");
    auto layer = std::make_shared<RecordingLayer>();
    std::string runningAtTurnOff;
    // Captures the marker at the moment the layer saves, to prove that "Off" is written only after
    // TurnOff.
    layer->onTurnOff = [&] { runningAtTurnOff = folder.Get("GameRunning.txt"); };
    g_ptrGameLogicLayer = layer;

    EXPECT_EQ(Close(), kOrderlyExit);

    EXPECT_EQ(layer->calls, (std::vector<std::string>{"TurnOff", "Release"}));
    EXPECT_EQ(runningAtTurnOff, "On\r\n");
    EXPECT_EQ(folder.Get("GameRunning.txt"), "Off\r\n");
    // The warning logged before closing must be written to general.txt during shutdown.
    EXPECT_EQ(folder.Get("general.txt"), "a warning\r\n");
    EXPECT_EQ(g_ptrGameLogicLayer, nullptr);
    EXPECT_EQ(g_ptrEventLog, nullptr);
    EXPECT_EQ(g_cGlobalGameObjects, nullptr);
    ASSERT_FALSE(trace.lines.empty());
    // The trace must end with "end", so no other traced step may come after it.
    EXPECT_EQ(trace.lines.back(), "end");
}

TEST_F(StartUp, AFolderThatCannotBeWrittenIsToldAndTheGameGoesOn)
{
    const std::string missing = folder.Path() + "/not-there";
    Load(missing);

    // The global tables are missing too and get their "not found" boxes.
    ASSERT_FALSE(Boxes().empty());
    EXPECT_NE(Boxes()[0].text.find("GameRunning.txt could not be written"), std::string::npos);
    EXPECT_EQ(Boxes()[0].title, "Tumblewick");
    EXPECT_NE(g_ptrGameLogicLayer, nullptr);
    EXPECT_EQ(Close(), kOrderlyExit);
    const auto toldUnwritable = std::count_if(Boxes().begin(), Boxes().end(), [](const platform::RecordedBox& box) {
        return box.text.find("could not be written") != std::string::npos;
    });
    // Shutdown may not report the unwritable marker a second time when it tries to write "Off".
    EXPECT_EQ(toldUnwritable, 1);  // told once, at the start
}

TEST_F(StartUp, ALostWriteOfTheMarkerIsTold)
{
    platform::FileFaults faults;
    faults.failWritesTo = "GameRunning.txt";
    // Only writes to GameRunning.txt fail, so the single box expected must be the marker's.
    platform::SetFileFaults(faults);
    Load(folder.Path());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find("could not be written"), std::string::npos);
}

}  // namespace
