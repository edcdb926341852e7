// The player's copy of a game they cannot write: made again when the game
// installed changes, the player's own files carried over, a start cut short
// at any step leaving a copy that starts, and a full disk told in the
// player's words.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/PlayerCopy.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/OwnMounts.h"

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

const Files kFirstGame = {
    {"Info/screens.txt", "introscreen\r\n"},
    {"Info/GlobalReferences/images/person/doctor.bmp", "the first default doctor"},
    {"Info/gone.txt", "only in the first"},
};
const Files kSecondGame = {
    {"Info/screens.txt", "introscreen\r\nhall\r\n"},
    {"Info/GlobalReferences/images/person/doctor.bmp", "the second default doctor"},
    {"Info/added.txt", "only in the second"},
};
// What the launcher, the game and the photo wizard wrote into the copy,
// in the letter cases they write them in.
const Files kPlayersFiles = {
    {"personalize.txt", "On\r\n"},
    {"DifficultyLevel.txt", "Hard\r\n"},
    {"GraphicsMode.txt", "16\r\n"},
    {"GameMode.txt", "Safe\r\n"},
    {"DialogMode.txt", "On\r\n"},
    {"GameRunning.txt", "Off\r\n"},
    {"userdata.txt", "the saved game"},
    {"userdata.damaged.txt", "a damaged saved game"},
    {"HelpSys.txt", "True\r\n"},
    {"general.txt", ""},
    {"Info/GlobalReferences/images/person/face.bmp", "the child's face"},
    {"Info/GlobalReferences/images/person/doctor.bmp", "the child as the doctor"},
};

class PlayerCopy : public ::testing::Test {
protected:
    fs::path Installed() const { return fs::path(folder.Path()) / "installed/demo"; }
    fs::path Data() const { return fs::path(folder.Path()) / "data"; }
    fs::path Copy() const { return Data() / "tumblewick/demo"; }

    void Install(const Files& game) const
    {
        fs::remove_all(Installed());
        Put(Installed(), game);
    }
    static void Put(const fs::path& into, const Files& files)
    {
        for (const auto& [name, text] : files) {
            fs::create_directories((into / name).parent_path());
            std::ofstream(into / name, std::ios::binary) << text;
        }
    }
    // Every file of a folder but the stamp, with its bytes.
    static Files Held(const fs::path& at)
    {
        Files held;
        for (const auto& entry : fs::recursive_directory_iterator(at)) {
            if (!entry.is_regular_file() || entry.path().filename() == ".tumblewick-copy")
                continue;
            std::ifstream file(entry.path(), std::ios::binary);
            held[entry.path().lexically_relative(at).generic_string()] =
                std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        return held;
    }
    static Files With(Files files, const Files& over)
    {
        for (const auto& [name, text] : over)
            files[name] = text;
        return files;
    }
    std::vector<std::string> BesideTheCopy() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Copy().parent_path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // A copy of the first game that the player played, with the second
    // installed over the first.
    void PlayedFirstThenSecondInstalled(const Files& played) const
    {
        fs::remove_all(Data());
        Install(kFirstGame);
        ASSERT_EQ(app::KeepPlayerCopy(Installed(), Copy(), "The demo game"), std::nullopt);
        Put(Copy(), played);
        Install(kSecondGame);
    }

    platform::testing::TempFolder folder;
};

TEST_F(PlayerCopy, IsMadeAgainFromANewGameWithThePlayersFilesKept)
{
    PlayedFirstThenSecondInstalled(With(kPlayersFiles, {{"Info/screens.txt", "edited by hand"}}));
    ASSERT_EQ(app::KeepPlayerCopy(Installed(), Copy(), "The demo game"), std::nullopt);
    // The game's own files are the second game's, the edit to one of them
    // and a file the second game lacks gone; every file of the player's stays.
    EXPECT_EQ(Held(Copy()), With(kSecondGame, kPlayersFiles));
    EXPECT_EQ(BesideTheCopy(), (std::vector<std::string>{".demo.lock", "demo"}));

    // Nothing changed since: the copy stays as it is.
    Put(Copy(), {{"Info/screens.txt", "edited again"}});
    ASSERT_EQ(app::KeepPlayerCopy(Installed(), Copy(), "The demo game"), std::nullopt);
    EXPECT_EQ(Held(Copy()).at("Info/screens.txt"), "edited again");
}

TEST_F(PlayerCopy, TheDefaultDoctorIsTheGamesUntilTheWizardHasMadeAFace)
{
    const std::string doctor = "Info/GlobalReferences/images/person/doctor.bmp";
    const std::string face = "Info/GlobalReferences/images/person/face.bmp";
    const struct {
        Files played;
        std::string doctorAfter;
    } cases[] = {
        {{{doctor, "the child as the doctor"}, {face, "the child's face"}}, "the child as the doctor"},
        {{{"GameMode.txt", "Normal\r\n"}}, "the second default doctor"},
    };
    for (const auto& c : cases) {
        PlayedFirstThenSecondInstalled(c.played);
        ASSERT_EQ(app::KeepPlayerCopy(Installed(), Copy(), "The demo game"), std::nullopt);
        EXPECT_EQ(Held(Copy()).at(doctor), c.doctorAfter);
    }
}

TEST_F(PlayerCopy, AStartCutShortAtAnyStepLeavesACopyThatStarts)
{
    for (int killedAt = 1;; ++killedAt) {
        PlayedFirstThenSecondInstalled(kPlayersFiles);
        const pid_t child = ::fork();
        if (child == 0) {
            int steps = 0;
            app::KeepPlayerCopy(Installed(), Copy(), "The demo game", [&steps, killedAt] {
                if (++steps == killedAt)
                    ::raise(SIGKILL);
            });
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const bool finished = WIFEXITED(status);

        // The old copy or the new one, whole, with the player's files.
        ASSERT_TRUE(fs::is_directory(Copy())) << "killed at step " << killedAt;
        const Files held = Held(Copy());
        const Files old = With(kFirstGame, kPlayersFiles);
        const Files refreshed = With(kSecondGame, kPlayersFiles);
        EXPECT_TRUE(held == old || held == refreshed) << "killed at step " << killedAt;
        EXPECT_TRUE(!finished || held == refreshed);

        // The next start mends what was left and makes the new copy.
        ASSERT_EQ(app::KeepPlayerCopy(Installed(), Copy(), "The demo game"), std::nullopt);
        EXPECT_EQ(Held(Copy()), refreshed) << "killed at step " << killedAt;
        EXPECT_EQ(BesideTheCopy(), (std::vector<std::string>{".demo.lock", "demo"})) << "killed at step " << killedAt;
        if (finished)
            break;
    }
}

TEST_F(PlayerCopy, AFullDiskIsToldWithTheFolderAndWhatTheCopyNeeds)
{
    Install({{"Info/screens.txt", "introscreen\r\n"}, {"Info/music.wma", std::string(2'500'000, 'm')}});
    const fs::path message = fs::path(folder.Path()) / "message.txt";
    const auto ended = ownmounts::Run([&] {
        fs::create_directories(Data());
        if (!ownmounts::MountSmallDisk(Data(), 1'000'000))
            return ownmounts::kCannotMount;
        const auto problem = app::KeepPlayerCopy(Installed(), Copy(), "The demo game");
        std::ofstream(message) << problem.value_or("no problem") << '\n' << BesideTheCopy().size();
        return 0;
    });
    if (!ended)
        GTEST_SKIP() << "no small disk can be mounted here (that needs root and mount namespaces)";
    std::ifstream said(message);
    std::string text;
    std::getline(said, text);
    EXPECT_EQ(text, "The demo game cannot be copied to " + Copy().string() +
                        ": the disk is full. The copy needs 3 MB; make that much room in " +
                        Copy().parent_path().string() + " and start the game again.");
    // No half copy is left to fill the disk: only the lock beside the copy.
    std::string left;
    std::getline(said, left);
    EXPECT_EQ(left, "1");
}

}  // namespace
