// The game the program plays with no folder named: the build tree's demo,
// or, installed, a copy of the installed demo in the user's data folder,
// made once and kept.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/DefaultGame.h"
#include "tests/platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class DefaultGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.Put("installed/demo/Info/screens.txt", "introscreen\r\n");
        folder.Put("installed/demo/Info/FrontEnd/links.txt", "");
        // The installed files as a system prefix holds them: nobody may write.
        for (const auto& entry : fs::recursive_directory_iterator(Installed()))
            fs::permissions(entry.path(), entry.is_directory() ? fs::perms(0555) : fs::perms(0444));
        fs::permissions(Installed(), fs::perms(0555));
    }
    void TearDown() override
    {
        fs::permissions(Installed(), fs::perms::owner_all, fs::perm_options::add);
        for (const auto& entry : fs::recursive_directory_iterator(Installed()))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }

    fs::path Installed() const { return fs::path(folder.Path()) / "installed/demo"; }
    fs::path Data() const { return fs::path(folder.Path()) / "data"; }
    fs::path Copy() const { return Data() / "tumblewick/demo"; }

    platform::testing::TempFolder folder;
};

// A process id that runs no process any more.
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(UserDataFolder, IsXdgDataHomeWhenAbsoluteElseHomesLocalShare)
{
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<fs::path> folder;
    };
    const Case cases[] = {
        {"/srv/data", "/home/pat", fs::path("/srv/data")},
        {"relative/data", "/home/pat", fs::path("/home/pat/.local/share")},
        {nullptr, "/home/pat", fs::path("/home/pat/.local/share")},
        {"", "/home/pat", fs::path("/home/pat/.local/share")},
        {nullptr, nullptr, std::nullopt},
        {"relative", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::UserDataFolder(c.xdg, c.home), c.folder) << (c.xdg ? c.xdg : "(unset)");
}

TEST_F(DefaultGame, TheBuildTreePlaysItsOwnDemo)
{
    const auto game =
        app::ChooseDefaultGame(fs::path(folder.Path()) / "no-such-prefix/demo", Data(), "/build/game-demo");
    EXPECT_EQ(game.folder, "/build/game-demo");
    EXPECT_TRUE(game.error.empty());
    EXPECT_FALSE(fs::exists(Data()));
}

TEST_F(DefaultGame, TheInstalledProgramPlaysAWritableCopyMadeOnceAndKept)
{
    const auto first = app::ChooseDefaultGame(Installed(), Data(), "/build/game-demo");
    ASSERT_TRUE(first.error.empty()) << first.error;
    EXPECT_EQ(first.folder, Copy().string());
    EXPECT_EQ(folder.Get("data/tumblewick/demo/Info/screens.txt"), "introscreen\r\n");
    for (const auto& entry : fs::recursive_directory_iterator(Copy()))
        EXPECT_NE(fs::status(entry.path()).permissions() & fs::perms::owner_write, fs::perms::none) << entry.path();

    // What the game wrote into its copy stays at the next start.
    folder.Put("data/tumblewick/demo/userdata.txt", "saved");
    folder.Put("data/tumblewick/demo/Info/screens.txt", "changed");
    const auto second = app::ChooseDefaultGame(Installed(), Data(), "/build/game-demo");
    EXPECT_EQ(second.folder, Copy().string());
    EXPECT_EQ(folder.Get("data/tumblewick/demo/userdata.txt"), "saved");
    EXPECT_EQ(folder.Get("data/tumblewick/demo/Info/screens.txt"), "changed");
}

TEST_F(DefaultGame, ACopyCutShortIsRemovedAndMadeAgain)
{
    const std::string abandoned = "data/tumblewick/demo.partial-" + std::to_string(EndedProcess());
    const std::string ours = "data/tumblewick/demo.partial-" + std::to_string(::getppid());
    folder.Put(abandoned + "/Info/screens.txt", "half");
    folder.Put(ours + "/Info/screens.txt", "under way");

    const auto game = app::ChooseDefaultGame(Installed(), Data(), "/build/game-demo");
    ASSERT_TRUE(game.error.empty()) << game.error;
    EXPECT_EQ(folder.Get("data/tumblewick/demo/Info/screens.txt"), "introscreen\r\n");
    EXPECT_FALSE(fs::exists(fs::path(folder.Path()) / abandoned));
    // A copy another running start is making is left to it.
    EXPECT_TRUE(fs::exists(fs::path(folder.Path()) / ours));
}

TEST_F(DefaultGame, TellsWhyNoCopyCanBeMade)
{
    const auto nowhere = app::ChooseDefaultGame(Installed(), std::nullopt, "/build/game-demo");
    EXPECT_TRUE(nowhere.folder.empty());
    EXPECT_NE(nowhere.error.find("neither XDG_DATA_HOME nor HOME is set"), std::string::npos) << nowhere.error;

    // The data folder's place is taken by a file.
    folder.Put("data", "a file");
    const auto blocked = app::ChooseDefaultGame(Installed(), Data(), "/build/game-demo");
    EXPECT_TRUE(blocked.folder.empty());
    EXPECT_NE(blocked.error.find("The demo game cannot be copied to " + Copy().string()), std::string::npos)
        << blocked.error;
}

}  // namespace
