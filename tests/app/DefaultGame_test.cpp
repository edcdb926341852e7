// The game the program plays with no folder named: the build tree's demo,
// or, installed, a copy of the installed demo in the user's data folder,
// made once and kept.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/DefaultGame.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/OwnMounts.h"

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
    folder.Put("build/game-demo/Info/screens.txt", "introscreen\r\n");
    const std::string built = (fs::path(folder.Path()) / "build/game-demo").string();
    const auto game = app::ChooseDefaultGame(fs::path(folder.Path()) / "no-such-prefix/demo", Data(), built);
    EXPECT_EQ(game.folder, built);
    EXPECT_TRUE(game.error.empty());
    EXPECT_FALSE(fs::exists(Data()));
}

// An installed program whose demo was removed: the build tree's place for
// it, seen from the installed program's folder (/usr/game-demo), is no
// place a player knows; the demo missing is the one installed.
TEST_F(DefaultGame, AMissingInstalledDemoIsNamedNotTheBuildTreesPlace)
{
    const fs::path removed = fs::path(folder.Path()) / "usr/share/games/tumblewick/demo";
    const std::string buildTreePlace = (fs::path(folder.Path()) / "usr/game-demo").string();
    const auto game = app::ChooseDefaultGame(removed, Data(), buildTreePlace);
    EXPECT_TRUE(game.folder.empty());
    EXPECT_NE(game.error.find("The demo game is not installed: there is no folder " + removed.string()),
              std::string::npos)
        << game.error;
    EXPECT_EQ(game.error.find("game-demo"), std::string::npos) << game.error;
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

TEST_F(DefaultGame, ADataFolderThatIsALinkToNothingIsToldSo)
{
    const fs::path nowhere = fs::path(folder.Path()) / "unplugged-disk/share";
    fs::create_symlink(nowhere, Data());
    const auto game = app::ChooseDefaultGame(Installed(), Data(), "/build/game-demo");
    EXPECT_TRUE(game.folder.empty());
    EXPECT_EQ(game.error, "The demo game cannot be copied to " + Copy().string() + ": the folder " + Data().string() +
                              " is a link to " + nowhere.string() + ", which is not there.");
}

// Every name under a folder with its bytes.
std::vector<std::string> State(const fs::path& at)
{
    std::vector<std::string> state;
    for (const auto& entry : fs::recursive_directory_iterator(at)) {
        std::string line = entry.path().lexically_relative(at).string();
        if (entry.is_regular_file()) {
            std::ifstream file(entry.path(), std::ios::binary);
            line += " " + std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        state.push_back(line);
    }
    std::sort(state.begin(), state.end());
    return state;
}

// Runs body where the player cannot write the folders: their modes (set as
// a system prefix holds them) hold for a player; root, who may write
// anything, gets them mounted read-only. Nothing when that cannot be had.
std::optional<int> WhereNothingCanBeWritten(const std::vector<fs::path>& folders, const std::function<int()>& body)
{
    if (::geteuid() != 0)
        return body();
    return ownmounts::Run([&] {
        for (const fs::path& read : folders)
            if (!ownmounts::MakeReadOnly(read))
                return ownmounts::kCannotMount;
        return body();
    });
}

TEST_F(DefaultGame, AGameFolderThePlayerCannotWriteIsPlayedFromTheirCopy)
{
    const fs::path shelf = fs::path(folder.Path()) / "shelf";
    folder.Put("shelf/zoo/Info/screens.txt", "zoo\r\n");
    folder.Put("mine/Info/screens.txt", "mine\r\n");
    fs::permissions(shelf / "zoo", fs::perms(0555));
    fs::permissions(shelf / "zoo/Info", fs::perms(0555));
    const auto before = State(shelf);
    const fs::path said = fs::path(folder.Path()) / "said.txt";
    const std::string named[] = {(shelf / "zoo").string(), Installed().string(), folder.Path() + "/mine"};
    const auto ran = WhereNothingCanBeWritten({shelf, Installed()}, [&] {
        std::ofstream out(said);
        for (const std::string& game : named) {
            const auto chosen = app::ChooseNamedGame(game, Installed(), Data());
            out << chosen.folder << '|' << chosen.notice << '|' << chosen.error << '\n';
        }
        return 0;
    });
    fs::permissions(shelf / "zoo/Info", fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(shelf / "zoo", fs::perms::owner_all, fs::perm_options::add);
    if (!ran)
        GTEST_SKIP() << "root's folders can be made read-only only with mount namespaces, which are not here";

    const std::string zooCopy = (Data() / "tumblewick/games/zoo").string();
    std::ifstream in(said);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         zooCopy + "|" + named[0] + " cannot be written; you play your copy of it in " + zooCopy + ".|",
                         // The installed demo, named, is played from the demo's own copy.
                         Copy().string() + "||",
                         named[2] + "||",
                     }));
    EXPECT_EQ(folder.Get("data/tumblewick/games/zoo/Info/screens.txt"), "zoo\r\n");
    EXPECT_EQ(State(shelf), before);
}

}  // namespace
