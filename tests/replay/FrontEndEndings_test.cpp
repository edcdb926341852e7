// An end that nobody chose answers nothing: a termination signal, or the
// launcher closed behind the window that asks, ends the program as the
// launcher's close does, whatever the window shown asks, so the settings
// files keep what they held.
#include <string>
#include <vector>

#include "tests/replay/FrontEndGame.h"

namespace {

using frontendgame::Lines;

class FrontEndEndings : public frontendgame::FrontEndGame {
protected:
    void PutSettings()
    {
        for (const auto& [name, line] : kSettings)
            Put(name, line);
        std::filesystem::remove(std::filesystem::path(Game()) / "DialogMode.txt");
    }

    // Each settings file as the run left it ("-": none).
    Lines Settings() const
    {
        Lines files;
        for (const auto& [name, line] : kSettings)
            files.push_back(name + ": " + GameFile(name).value_or("-"));
        files.push_back(std::string("DialogMode.txt: ") + GameFile("DialogMode.txt").value_or("-"));
        return files;
    }

    // What the launcher reads and writes, as it writes it, and the saved game.
    inline static const std::vector<std::pair<std::string, std::string>> kSettings = {
        {"personalize.txt", "Off\r\n"}, {"GraphicsMode.txt", "32\r\n"}, {"DifficultyLevel.txt", "Normal\r\n"},
        {"GameMode.txt", "Normal\r\n"}, {"userdata.txt", "saved\r\n"},
    };
};

TEST_F(FrontEndEndings, NoEndingAnswersTheWindowThatAsks)
{
    const std::string toStage1 = "press Picture1(13)\npick photo.bmp\npress Picture1(5)\n";
    const std::string toStage2 = toStage1 + "press Picture1(3)\nclick 10 141\nclick 42 141\nclick 42 173\n";
    const std::string toStage3 = toStage2 + "click 10 173\npress Picture1(3)\npress Picture1(15)\n";
    struct Window {
        const char* name;
        std::string script;  // opens the window and half answers it
    };
    const Window windows[] = {
        {"frmSafeMode", ""},  // "Safe Mode" is chosen when it opens
        {"frmDifficultyMenu", "press Picture1(1)\npress optHard\n"},
        {"frmOptionsMenu", "press Picture1(5)\npress optEasy\npress optOn\npress opt16Bit\npress chkResetGame\n"},
        {"frmSelectPicture", toStage1},
        {"frmPartitionPicture", toStage2},
        {"frmEditDoctorCursor", toStage3},
        {"frmDone", toStage3 + "press Picture1(3)\n"},
    };
    const char* const endings[] = {"signal term", "signal int", "signal hup", "close QuorrinPrompt"};
    for (const Window& window : windows) {
        for (const char* ending : endings) {
            const std::string label = std::string(window.name) + ", " + ending;
            PutSettings();
            const bool safeMode = std::string(window.name) == "frmSafeMode";
            if (safeMode)
                Put("GameRunning.txt", "On\r\n");
            else
                std::filesystem::remove(std::filesystem::path(Game()) / "GameRunning.txt");
            const Lines before = Settings();

            ASSERT_EQ(Run(window.script + "inspect\n" + ending + "\ninspect\n"), 0) << label;
            EXPECT_EQ(TraceOf({"inspect"}), Lines{std::string("inspect ") + window.name + " enabled"}) << label;
            EXPECT_EQ(Trace().back(), "end") << label;
            EXPECT_EQ(Settings(), before) << label;
            EXPECT_EQ(GameFile("GameRunning.txt"), safeMode ? std::optional<std::string>("On\r\n") : std::nullopt)
                << label;
        }
    }
}

// What was accepted in another window before the end is still written, as
// the launcher's close writes it.
TEST_F(FrontEndEndings, ChoicesAcceptedBeforeTheEndAreKept)
{
    PutSettings();
    ASSERT_EQ(Run("press Picture1(5)\npress optHard\npress optOn\npress Picture1(1)\n"
                  "press Picture1(1)\npress optEasy\nsignal term\n"),
              0);
    EXPECT_EQ(GameFile("DifficultyLevel.txt"), "Hard\r\n");
    EXPECT_EQ(GameFile("personalize.txt"), "On\r\n");
    EXPECT_FALSE(GameFile("DialogMode.txt"));
}

// Once the game shows, a signal ends it as closing its window does.
TEST_F(FrontEndEndings, ASignalDuringTheGameRunsItsShutdown)
{
    PutSettings();
    Put("DialogMode.txt", "On\r\n");
    ASSERT_EQ(Run("press Picture1(1)\nsignal term\n"), 0);
    EXPECT_EQ(TraceOf({"window Figmont", "end"}), (Lines{"window Figmont_Game_Screen shown", "end"}));
    EXPECT_EQ(GameFile("GameRunning.txt"), "Off\r\n");
}

}  // namespace
