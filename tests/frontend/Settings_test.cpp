#include "frontend/Settings.h"

#include "engine/GlobalVariables.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

class SettingsFiles : public enginetest::EngineTest {};

TEST_F(SettingsFiles, NoFilesGiveTheDefaults)
{
    const auto settings = frontend::ReadSettingsFiles(folder.Path());
    EXPECT_FALSE(settings.bPersonalize);
    EXPECT_EQ(settings.strDifficulty, "normal");
    EXPECT_EQ(settings.nColorDepth, 32);
    EXPECT_FALSE(settings.bSafeMode);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.Path()) / "GameMode.txt"));
}

TEST_F(SettingsFiles, FirstLinesAreMatchedInFullWithoutRegardToCase)
{
    struct Case {
        const char* personalize;
        const char* difficulty;
        const char* graphics;
        const char* gameMode;
        bool bPersonalize;
        const char* strDifficulty;
        std::int16_t nColorDepth;
        bool bSafeMode;
    };
    const Case cases[] = {
        {"ON\r\n", "HARD\r\n", "16\r\n", "SAFE\r\n", true, "Hard", 16, true},
        {"on", "easy\r\nHard\r\n", "32", "Normal", true, "Easy", 32, false},
        {"On \r\n", "Normal\r\n", "24\r\n", "Safe \r\n", false, "normal", 32, false},
        {"", "", "", "", false, "normal", 32, false},
        {"\r\nOn\r\n", "medium", "16 ", "\r\n", false, "normal", 32, false},
    };
    for (const Case& c : cases) {
        folder.Put("Personalize.txt", c.personalize);
        folder.Put("DifficultyLevel.txt", c.difficulty);
        folder.Put("graphicsmode.txt", c.graphics);
        folder.Put("GameMode.txt", c.gameMode);
        const auto settings = frontend::ReadSettingsFiles(folder.Path());
        EXPECT_EQ(settings.bPersonalize, c.bPersonalize) << c.personalize;
        EXPECT_EQ(settings.strDifficulty, c.strDifficulty) << c.difficulty;
        EXPECT_EQ(settings.nColorDepth, c.nColorDepth) << c.graphics;
        EXPECT_EQ(settings.bSafeMode, c.bSafeMode) << c.gameMode;
    }
}

TEST_F(SettingsFiles, SafeModePlaysEasyAndLeavesTheFilesAsTheyAre)
{
    folder.Put("DifficultyLevel.txt", "Hard\r\n");
    folder.Put("GameMode.txt", "Safe\r\n");

    frontend::SetLauncherGlobals();
    frontend::SetGlobalsForPlay(frontend::ReadSettingsFiles(folder.Path()));
    EXPECT_EQ(GlobalVariables::g_strAppTitle, "Tumblewick");
    EXPECT_EQ(GlobalVariables::g_nProductNumber, 2);
    EXPECT_TRUE(GlobalVariables::g_bSafeMode);
    EXPECT_EQ(GlobalVariables::g_strDifficulty, "Easy");
    EXPECT_TRUE(GlobalVariables::g_bUseDirectX && GlobalVariables::g_bFullScreen);

    EXPECT_EQ(folder.Get("DifficultyLevel.txt"), "Hard\r\n");
    EXPECT_EQ(folder.Get("GameMode.txt"), "Safe\r\n");
}

}  // namespace
