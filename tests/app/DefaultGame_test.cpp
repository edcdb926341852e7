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

#include "app/CopyName.h"
#include "app/DefaultGame.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/OwnMounts.h"

namespace fs = std::filesystem;

namespace {

// What a test's child wrote, a line at a time.
std::vector<std::string> LinesOf(const fs::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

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

    const fs::path zooCopy = Data() / "tumblewick/copies" / app::CopyNameOf(fs::canonical(shelf / "zoo").string());
    const std::vector<std::string> lines = LinesOf(said);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         zooCopy.string() + "|" + named[0] + " cannot be written; you play your copy of it in " +
                             zooCopy.string() + ".|",
                         // The installed demo, named, is played from the demo's own copy.
                         Copy().string() + "||",
                         named[2] + "||",
                     }));
    EXPECT_EQ(folder.Get((zooCopy.lexically_relative(folder.Path()) / "Info/screens.txt").string()), "zoo\r\n");
    EXPECT_EQ(State(shelf), before);
}

TEST(CopyName, IsTheGamesWholePathWrittenSoThatNoTwoGamesShareOne)
{
    const struct {
        std::string path;
        std::string name;
    } cases[] = {
        {"/opt/alt/othergame", "opt-alt-othergame"},
        {"/usr/share/games/othergame", "usr-share-games-othergame"},
        {"/x/my-game", "x-my%2Dgame"},
        {"/x/my/game", "x-my-game"},
        {"/home/pat/.games/zoo.v2", "home-pat-%2Egames-zoo%2Ev2"},
        // Nothing beside a copy is named so: its lock, its half-made copy.
        {"/x/.y.lock", "x-%2Ey%2Elock"},
        {"/x/y.partial-12", "x-y%2Epartial%2D12"},
        {"/x/back\\slash", "x-back%5Cslash"},
        {"/x/100%", "x-100%25"},
        {"/x/a\nb", "x-a%0Ab"},
        {"/x/caf\xc3\xa9", "x-caf\xc3\xa9"},
        {"/x//y/", "x-y"},
        {"/", "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::CopyNameOf(c.path), c.name) << c.path;

    // A path too long for one name keeps its start and ends in a digest of
    // the whole path, which tells two such paths apart.
    std::string deep;
    for (int folders = 0; folders < 60; ++folders)
        deep += "/folder-" + std::to_string(folders);
    const std::string one = app::CopyNameOf(deep + "/a");
    const std::string other = app::CopyNameOf(deep + "/b");
    EXPECT_NE(one, other);
    for (const std::string& name : {one, other}) {
        EXPECT_LE(name.size(), app::kLongestCopyName);
        EXPECT_EQ(name.rfind("folder%2D0-folder%2D1-", 0), 0u) << name;
        EXPECT_EQ(name.find_first_of("/"), std::string::npos) << name;
        EXPECT_EQ(name.size() - name.rfind('.'), 17u) << name;
    }
    // Never cut inside an escape or inside a character.
    const auto repeated = [](const std::string& text, int times) {
        std::string all;
        for (int i = 0; i < times; ++i)
            all += text;
        return all;
    };
    const auto start = [](const std::string& name) { return name.substr(0, name.rfind('.')); };
    EXPECT_EQ(start(app::CopyNameOf("/a" + std::string(70, '-'))), "a" + repeated("%2D", 59));
    EXPECT_EQ(start(app::CopyNameOf("/" + std::string(59, '-') + repeated("\xc3\xa9", 100))),
              repeated("%2D", 59) + "\xc3\xa9");
}

// The copies of two games whose folders have one name, played in turn:
// each keeps its own saved game, and neither is made again.
TEST_F(DefaultGame, TwoGamesOfOneFolderNameHaveACopyEach)
{
    const fs::path games[] = {fs::path(folder.Path()) / "x/a/mygame", fs::path(folder.Path()) / "x/b/mygame"};
    folder.Put("x/a/mygame/Info/screens.txt", "a\r\n");
    folder.Put("x/b/mygame/Info/screens.txt", "b\r\n");
    for (const fs::path& game : games)
        fs::permissions(game, fs::perms(0555));
    ASSERT_TRUE(ordinaryuser::GiveTree(folder.Path()));
    const fs::path said = fs::path(folder.Path()) / "said.txt";
    const auto ran = ordinaryuser::Run([&] {
        std::ofstream out(said);
        for (int round = 0; round < 2; ++round)
            for (const fs::path& game : games) {
                const auto chosen = app::ChooseNamedGame(game.string(), Installed(), Data());
                out << chosen.folder << '|' << chosen.error << '|' << chosen.warning << '\n';
                if (round == 0) {
                    // The player saves; the copy holds a file of the game's no refresh keeps.
                    std::ofstream(fs::path(chosen.folder) / "userdata.txt") << "saved in " << game.string();
                    std::ofstream(fs::path(chosen.folder) / "Info/kept-while-not-made-again.txt") << "";
                }
            }
        return 0;
    });
    for (const fs::path& game : games)
        fs::permissions(game, fs::perms::owner_all, fs::perm_options::add);
    if (!ran)
        GTEST_SKIP() << "root's rights to write every folder cannot be dropped here";
    ASSERT_EQ(ran, 0);

    const std::vector<std::string> lines = LinesOf(said);
    std::vector<std::string> expected;
    for (int round = 0; round < 2; ++round)
        for (const fs::path& game : games)
            expected.push_back((Data() / "tumblewick/copies" / app::CopyNameOf(game.string())).string() + "||");
    EXPECT_EQ(lines, expected);
    for (const fs::path& game : games) {
        const fs::path copy = Data() / "tumblewick/copies" / app::CopyNameOf(game.string());
        EXPECT_TRUE(copy.filename().string().ends_with("-x-" + game.parent_path().filename().string() + "-mygame"))
            << copy;
        EXPECT_EQ(folder.Get((copy.lexically_relative(folder.Path()) / "userdata.txt").string()),
                  "saved in " + game.string());
        EXPECT_TRUE(fs::exists(copy / "Info/kept-while-not-made-again.txt")) << copy;
    }
}

// A copy an earlier version made under the folder's last name stays the
// copy of the game it was made from, with the player's files in it; another
// game of that name gets a copy of its own.
TEST_F(DefaultGame, ACopyMadeUnderTheOldNameIsKeptForTheGameItCameFrom)
{
    const fs::path mine = fs::path(folder.Path()) / "x/a/mygame";
    const fs::path other = fs::path(folder.Path()) / "x/b/mygame";
    folder.Put("x/a/mygame/Info/screens.txt", "a, as it is now\r\n");
    folder.Put("x/b/mygame/Info/screens.txt", "b\r\n");
    const fs::path earlier = Data() / "tumblewick/games/mygame";
    folder.Put("data/tumblewick/games/mygame/Info/screens.txt", "a, as it was\r\n");
    folder.Put("data/tumblewick/games/mygame/userdata.txt", "the saved game of a");
    folder.Put("data/tumblewick/games/mygame/.tumblewick-copy",
               "version 0.9\nfrom " + mine.string() + "\nfiles 1234\n");
    for (const fs::path& game : {mine, other})
        fs::permissions(game, fs::perms(0555));
    ASSERT_TRUE(ordinaryuser::GiveTree(folder.Path()));
    const fs::path said = fs::path(folder.Path()) / "said.txt";
    const auto ran = ordinaryuser::Run([&] {
        std::ofstream out(said);
        for (const fs::path& game : {mine, other, mine})
            out << app::ChooseNamedGame(game.string(), Installed(), Data()).folder << '\n';
        return 0;
    });
    for (const fs::path& game : {mine, other})
        fs::permissions(game, fs::perms::owner_all, fs::perm_options::add);
    if (!ran)
        GTEST_SKIP() << "root's rights to write every folder cannot be dropped here";
    ASSERT_EQ(ran, 0);
    const std::vector<std::string> lines = LinesOf(said);
    const fs::path otherCopy = Data() / "tumblewick/copies" / app::CopyNameOf(other.string());
    EXPECT_EQ(lines, (std::vector<std::string>{earlier.string(), otherCopy.string(), earlier.string()}));
    // Made again from the game as it is now, the player's saved game kept.
    EXPECT_EQ(folder.Get("data/tumblewick/games/mygame/Info/screens.txt"), "a, as it is now\r\n");
    EXPECT_EQ(folder.Get("data/tumblewick/games/mygame/userdata.txt"), "the saved game of a");
    EXPECT_FALSE(fs::exists(otherCopy / "userdata.txt"));
}

// What keeps a copy from being made, or made again, is told in the player's
// words: as the reason the game cannot start, or, when the copy made before
// is played, as a warning the player sees.
TEST_F(DefaultGame, WhatStandsInTheWayOfACopyIsToldInThePlayersWords)
{
    folder.Put("data/tumblewick/demo", "a file where the copy goes");
    const auto blocked = app::ChooseDefaultGame(Installed(), Data(), "/build/game-demo");
    EXPECT_EQ(blocked.folder, "");
    EXPECT_EQ(blocked.error, "The demo game cannot be copied to " + Copy().string() +
                                 ": a file of that name is in the way; move it elsewhere and start the game again.");
    EXPECT_EQ(folder.Get("data/tumblewick/demo"), "a file where the copy goes");

    // A new version of the demo that no longer fits on the player's disk.
    fs::remove(Data() / "tumblewick/demo");
    const fs::path said = fs::path(folder.Path()) / "said.txt";
    const auto ended = ownmounts::Run([&] {
        fs::create_directories(Data());
        if (!ownmounts::MountSmallDisk(Data(), 1'000'000))
            return ownmounts::kCannotMount;
        const auto first = app::ChooseDefaultGame(Installed(), Data(), "/build/game-demo");
        std::ofstream(Installed() / "Info/music.wma") << std::string(2'500'000, 'm');
        const auto upgraded = app::ChooseDefaultGame(Installed(), Data(), "/build/game-demo");
        std::ofstream(said) << first.folder << '|' << first.warning << '\n'
                            << upgraded.folder << '|' << upgraded.error << '|' << upgraded.warning << '\n';
        return 0;
    });
    if (!ended)
        GTEST_SKIP() << "no small disk can be mounted here (that needs root and mount namespaces)";
    std::ifstream in(said);
    std::string first;
    std::string upgraded;
    std::getline(in, first);
    std::getline(in, upgraded);
    EXPECT_EQ(first, Copy().string() + "|");
    EXPECT_EQ(upgraded, Copy().string() + "||The demo game cannot be copied to " + Copy().string() +
                            " again: the disk is full. The copy needs 3 MB; make that much room in " +
                            Copy().parent_path().string() +
                            " and start the game again. The copy made before is "
                            "played.");
}

}  // namespace
