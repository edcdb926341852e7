/*
 * Tests starting a game. PlayGameFolder reads the settings files and starts the game in the
 * headless window, while StartGame takes a Settings value as it is handed over. Each test checks
 * the globals that were set, then closes the window, which ends the program by throwing
 * ProgramEnded with its exit code. The fixture puts four empty Info tables so the folder can be
 * played, and PutSettings leaves only the settings files a case names.
 */
#include "frontend/GameStart.h"

#include <filesystem>
#include <map>
#include <string>

#include "engine/startup/StartupShutdown.h"
#include "tests/engine/EngineTestSupport.h"

using namespace GlobalVariables;

namespace {

// The four settings files; after each start, any of them a case did not give must still be absent.
constexpr const char* kSettingsFiles[] = {"Personalize.txt", "DifficultyLevel.txt", "GraphicsMode.txt", "GameMode.txt"};

class GameStart : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Empty tables are enough for the folder to be played.
        for (const char* table : {"screens", "globalsoundstates", "globalscriptstates", "globalgameobjects"})
            folder.Put(std::string("Info/") + table + ".txt", "");
    }

    // Closing is expected to throw ProgramEnded; a close that returns records a failure and gives
    // -1, which no exit code check accepts.
    int Close()
    {
        try {
            headless.CloseWindow();
        } catch (const enginetest::ProgramEnded& ended) {
            return ended.code;
        }
        ADD_FAILURE() << "shutdown did not end the program";
        return -1;
    }

    // Removing all four first keeps one case's files from carrying into the next.
    void PutSettings(const std::map<std::string, std::string>& files)
    {
        for (const char* name : kSettingsFiles)
            std::filesystem::remove(std::filesystem::path(folder.Path()) / name);
        for (const auto& [name, text] : files)
            folder.Put(name, text);
    }
};

TEST_F(GameStart, PlayingAFolderStartsItsGameWithTheSettingsItsFilesHold)
{
    struct Case {
        std::map<std::string, std::string> files;
        const char* strDifficulty;
        bool bSafeMode;
        std::int16_t nColorDepth;
        bool bPersonalize;
    };
    // No files give "normal" and 32; Safe plays "Easy" though the file says Hard; "hard" read
    // without regard to case gives "Hard".
    const Case cases[] = {
        {{}, "normal", false, 32, false},
        {{{"GameMode.txt", "Safe\r\n"}, {"DifficultyLevel.txt", "Hard\r\n"}, {"GraphicsMode.txt", "16\r\n"}},
         "Easy",
         true,
         16,
         false},
        {{{"GameMode.txt", "Normal\r\n"}, {"DifficultyLevel.txt", "hard\r\n"}, {"Personalize.txt", "On\r\n"}},
         "Hard",
         false,
         32,
         true},
    };
    for (const Case& c : cases) {
        // Each start sets the globals, so they are reset before the next case.
        ResetAllGlobals();
        PutSettings(c.files);
        // screen is held until the end of the iteration, past Close.
        const frontend::GameScreen screen = frontend::PlayGameFolder(headless.Window(), folder.Path());

        // The map is sorted by name, so in the second case the label is DifficultyLevel.txt's
        // "Hard\r\n", not GameMode.txt's text.
        const std::string label = c.files.empty() ? "no settings files" : c.files.begin()->second;
        EXPECT_EQ(g_strAppTitle, "Tumblewick") << label;
        EXPECT_EQ(g_nProductNumber, 2) << label;
        EXPECT_EQ(g_strDifficulty, c.strDifficulty) << label;
        EXPECT_EQ(g_bSafeMode, c.bSafeMode) << label;
        EXPECT_EQ(g_nColorDepth, c.nColorDepth) << label;
        EXPECT_EQ(g_bPersonalize, c.bPersonalize) << label;
        EXPECT_TRUE(g_bUseDirectX && g_bFullScreen) << label;
        EXPECT_TRUE(headless.Window().IsVisible()) << label;
        EXPECT_EQ(g_strAppPath, folder.Path()) << label;
        EXPECT_NE(g_ptrGameLogicLayer, nullptr) << label;

        // The window goes on calling the handler handed back: closing it is the orderly end.
        EXPECT_EQ(Close(), kOrderlyExit) << label;
        // An orderly end leaves GameRunning.txt holding "Off" and CR LF.
        EXPECT_EQ(folder.Get("GameRunning.txt"), "Off\r\n") << label;
        for (const char* name : kSettingsFiles) {
            const auto given = c.files.find(name);
            // A given file keeps its exact text (Hard stays in safe mode), and no file that was
            // not given is created.
            if (given != c.files.end())
                EXPECT_EQ(folder.Get(name), given->second) << name << " was written";
            else
                EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.Path()) / name)) << name;
        }
    }
    // No message box is shown in any of the three cases.
    EXPECT_TRUE(Boxes().empty());
}

// The launcher hands over what it holds in memory, which may differ from
// its files (a folder it could not write).
TEST_F(GameStart, StartingTheGameTakesTheSettingsHandedOverNotTheFiles)
{
    // The files say Easy and Safe, while the Settings handed over say Hard, not safe, and colour
    // depth 16.
    PutSettings({{"DifficultyLevel.txt", "Easy\r\n"}, {"GameMode.txt", "Safe\r\n"}});
    frontend::Settings settings;
    settings.strDifficulty = "Hard";
    settings.nColorDepth = 16;
    frontend::SetLauncherGlobals();
    const frontend::GameScreen screen = frontend::StartGame(headless.Window(), folder.Path(), settings);

    EXPECT_EQ(g_strDifficulty, "Hard");
    EXPECT_FALSE(g_bSafeMode);
    EXPECT_EQ(g_nColorDepth, 16);
    // Normal-mode scripts are on because the handed-over settings are not safe mode.
    EXPECT_TRUE(g_bNormalModeScripts);
    EXPECT_TRUE(headless.Window().IsVisible());

    // Set after the first start, so it changes only the second; in safe mode the difficulty
    // becomes "Easy" despite strDifficulty "Hard", and normal-mode scripts go off.
    settings.bSafeMode = true;
    EXPECT_EQ(Close(), kOrderlyExit);
    ResetAllGlobals();
    frontend::SetLauncherGlobals();
    const frontend::GameScreen again = frontend::StartGame(headless.Window(), folder.Path(), settings);
    EXPECT_EQ(g_strDifficulty, "Easy");
    EXPECT_FALSE(g_bNormalModeScripts);
    EXPECT_EQ(Close(), kOrderlyExit);
}

// The window is shown with the game's picture in it, not black until the
// draw timer's first tick; that frame is not one of the frames the music's
// restarts count.
TEST_F(GameStart, TheWindowShowsTheFirstFrameAsItIsShown)
{
    // The example game's files are copied over the fixture's empty tables.
    std::filesystem::copy(TW_EXAMPLE_GAME_DIR, folder.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const frontend::GameScreen screen = frontend::PlayGameFolder(headless.Window(), folder.Path());
    // 800 * 600 = 480000 pixels presented means the whole window was drawn once at the start.
    EXPECT_EQ(headless.Window().PresentedPixels(), std::int64_t{800} * 600);
    ASSERT_NE(g_ptrGameLogicLayer, nullptr);
    // The first shown frame leaves the frame count at 0.
    EXPECT_EQ(g_ptrGameLogicLayer->FrameCount(), 0);
    EXPECT_EQ(Close(), kOrderlyExit);
}

}  // namespace
