// The player's copy of a game they cannot write: made again when the game
// installed changes, the player's own files carried over, a start cut short
// at any step leaving a copy that starts, a full disk told in the player's
// words, and a copy made hostile (links out, unreadable folders, a stamp or
// a lock that is no plain file) refreshed with every file of the player's or
// not at all.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/PlayerCopy.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/OwnMounts.h"

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

const Files kFirstGame = {
    {"Info/screens.txt", "introscreen\r\n"},
    {"Info/GlobalReferences/images/person/doctor.bmp", "the first default doctor"},
    {"Info/gone.txt", "only in the first"},
    {"Info/Screens/hall.txt", "the hall"},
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
    app::CopyOutcome Keep() const { return app::KeepPlayerCopy(Installed(), Copy(), "The demo game").outcome; }
    // A copy of the first game that the player played, with the second
    // installed over the first.
    void PlayedFirstThenSecondInstalled(const Files& played) const
    {
        fs::remove_all(Data());
        Install(kFirstGame);
        ASSERT_EQ(Keep(), app::CopyOutcome::Ready);
        Put(Copy(), played);
        Install(kSecondGame);
    }

    platform::testing::TempFolder folder;
};

TEST_F(PlayerCopy, IsMadeAgainFromANewGameWithThePlayersFilesKept)
{
    PlayedFirstThenSecondInstalled(With(kPlayersFiles, {{"Info/screens.txt", "edited by hand"}}));
    ASSERT_EQ(Keep(), app::CopyOutcome::Ready);
    // The game's own files are the second game's, the edit to one of them
    // and a file the second game lacks gone; every file of the player's stays.
    EXPECT_EQ(Held(Copy()), With(kSecondGame, kPlayersFiles));
    EXPECT_EQ(BesideTheCopy(), (std::vector<std::string>{".demo.lock", "demo"}));

    // Nothing changed since: the copy stays as it is.
    Put(Copy(), {{"Info/screens.txt", "edited again"}});
    ASSERT_EQ(Keep(), app::CopyOutcome::Ready);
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
        ASSERT_EQ(Keep(), app::CopyOutcome::Ready);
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
        ASSERT_EQ(Keep(), app::CopyOutcome::Ready);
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
        const auto kept = app::KeepPlayerCopy(Installed(), Copy(), "The demo game");
        std::ofstream(message) << (kept.problems.empty() ? "no problem" : kept.problems.front()) << '\n'
                               << BesideTheCopy().size();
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

// Folders a case took the rights to away get them back, so that the next
// case, and the end of the test, may remove them.
void GiveBackRights(const fs::path& folder)
{
    std::error_code ignored;
    if (!fs::is_directory(fs::symlink_status(folder, ignored)))
        return;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const auto& entry : fs::directory_iterator(folder, ignored))
        GiveBackRights(entry.path());
}

void MakeLink(const fs::path& link, const fs::path& target)
{
    fs::remove(link);
    fs::create_symlink(target, link);
}

// The refresh as a player runs it, who may not read what a mode forbids
// (root may), with an alarm that ends a refresh that hangs. Nothing when
// root's rights cannot be dropped here.
struct Refreshed {
    app::CopyOutcome outcome = app::CopyOutcome::NoCopy;
    std::string problems;
    std::string notes;
};

std::optional<Refreshed> RefreshAsAPlayer(const fs::path& installed, const fs::path& copy, const fs::path& said)
{
    EXPECT_TRUE(ordinaryuser::GiveTree(said.parent_path()));
    const auto ran = ordinaryuser::Run([&] {
        ::alarm(120);
        const app::PlayerCopyResult kept = app::KeepPlayerCopy(installed, copy, "The demo game");
        std::ofstream out(said);
        out << static_cast<int>(kept.outcome) << '\n';
        for (const std::string& problem : kept.problems)
            out << "problem " << problem << '\n';
        for (const std::string& note : kept.notes)
            out << "note " << note << '\n';
        return 0;
    });
    if (!ran)
        return std::nullopt;
    EXPECT_EQ(*ran, 0) << "the refresh did not end by itself";
    Refreshed refreshed;
    std::ifstream in(said);
    int outcome = 0;
    in >> outcome;
    refreshed.outcome = static_cast<app::CopyOutcome>(outcome);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("problem "))
            refreshed.problems += line.substr(8) + "\n";
        if (line.starts_with("note "))
            refreshed.notes += line.substr(5) + "\n";
    }
    return refreshed;
}

Files Without(Files files, const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        files.erase(name);
    return files;
}

TEST_F(PlayerCopy, AHostileCopyIsRefreshedWithEveryFileOfThePlayersOrNotAtAll)
{
    const fs::path outside = fs::path(folder.Path()) / "outside";
    const std::string person = "Info/GlobalReferences/images/person";
    const Files old = With(kFirstGame, kPlayersFiles);
    const Files refreshed = With(kSecondGame, kPlayersFiles);
    using Spoil = std::function<void(const fs::path& copy)>;
    const struct {
        const char* name;
        Spoil spoil;
        app::CopyOutcome outcome;
        std::string problem;  // told; empty: nothing
        Files held;           // what the copy holds after
        std::string noteHas;  // a note that holds this is told; empty: none
    } cases[] = {
        {"an unreadable folder on the way to the player's files",
         [&](const fs::path& copy) { fs::permissions(copy / person, fs::perms::none); },
         app::CopyOutcome::OldCopyKept,
         "The demo game cannot be copied to " + Copy().string() + " again: the folder " + (Copy() / person).string() +
             " cannot be read (Permission denied), so your files in it cannot be kept. The copy made before is "
             "played.\n",
         old,
         {}},
        {"an unreadable folder of the game's",
         [&](const fs::path& copy) { fs::permissions(copy / "Info/Screens", fs::perms::none); },
         app::CopyOutcome::Ready,
         {},
         refreshed,
         {}},
        {"read-only folders",
         [&](const fs::path& copy) {
             for (const char* read : {"Info/GlobalReferences/images/person", "Info/Screens", "Info", ""})
                 fs::permissions(copy / read, fs::perms(0555));
         },
         app::CopyOutcome::Ready,
         {},
         refreshed,
         {}},
        {"an unreadable saved game",
         [&](const fs::path& copy) { fs::permissions(copy / "userdata.txt", fs::perms::none); },
         app::CopyOutcome::OldCopyKept,
         "The demo game cannot be copied to " + Copy().string() + " again: your file " +
             (Copy() / "userdata.txt").string() +
             " cannot be read (Permission denied). The copy made before is played.\n",
         old,
         {}},
        {"a saved game that links out",
         [&](const fs::path& copy) { MakeLink(copy / "userdata.txt", outside / "secret.txt"); },
         app::CopyOutcome::Ready,
         {},
         Without(refreshed, {"userdata.txt"}),
         (Copy() / "userdata.txt").string() + ": leads outside your copy"},
        {"the photo's folder a link out",
         [&](const fs::path& copy) {
             fs::rename(copy / person, outside / "person");
             fs::create_symlink(outside / "person", copy / person);
         },
         app::CopyOutcome::Ready,
         {},
         With(Without(refreshed, {person + "/face.bmp"}), {{person + "/doctor.bmp", "the second default doctor"}}),
         (Copy() / person / "face.bmp").string() + ": leads outside your copy"},
        {"a link loop in the copy",
         [&](const fs::path& copy) { fs::create_symlink("loop", copy / "Info/loop"); },
         app::CopyOutcome::Ready,
         {},
         refreshed,
         {}},
        {"the stamp a FIFO",
         [&](const fs::path& copy) {
             fs::remove(copy / ".tumblewick-copy");
             ::mkfifo((copy / ".tumblewick-copy").c_str(), 0644);
         },
         app::CopyOutcome::Ready,
         {},
         refreshed,
         {}},
        {"the stamp a sparse file of 3 GB",
         [&](const fs::path& copy) { fs::resize_file(copy / ".tumblewick-copy", std::uintmax_t{3} << 30); },
         app::CopyOutcome::Ready,
         {},
         refreshed,
         {}},
        {"the stamp a link to an endless device",
         [&](const fs::path& copy) { MakeLink(copy / ".tumblewick-copy", "/dev/zero"); },
         app::CopyOutcome::Ready,
         {},
         refreshed,
         {}},
        {"the lock a link to nothing outside",
         [&](const fs::path& copy) { MakeLink(copy.parent_path() / ".demo.lock", outside / "made-by-the-lock"); },
         app::CopyOutcome::Ready,
         {},
         refreshed,
         {}},
    };
    for (const auto& c : cases) {
        PlayedFirstThenSecondInstalled(kPlayersFiles);
        fs::remove_all(outside);
        Put(outside, {{"secret.txt", "not the player's"}});
        c.spoil(Copy());
        const auto kept = RefreshAsAPlayer(Installed(), Copy(), fs::path(folder.Path()) / "said.txt");
        GiveBackRights(folder.Path());
        if (!kept)
            GTEST_SKIP() << "root's rights to read every file cannot be dropped here";
        EXPECT_EQ(kept->outcome, c.outcome) << c.name << "\n" << kept->problems;
        EXPECT_EQ(kept->problems, c.problem) << c.name;
        EXPECT_EQ(Held(Copy()), c.held) << c.name;
        if (c.noteHas.empty())
            EXPECT_EQ(kept->notes, "") << c.name;
        else
            EXPECT_NE(kept->notes.find(c.noteHas), std::string::npos) << c.name << "\n" << kept->notes;
        // Nothing left beside the copy, and nothing written through a link.
        EXPECT_EQ(BesideTheCopy(), (std::vector<std::string>{".demo.lock", "demo"})) << c.name;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Data() / "tumblewick/.demo.lock"))) << c.name;
        EXPECT_EQ(Held(outside).count("secret.txt"), 1u) << c.name;
        EXPECT_EQ(Held(outside).at("secret.txt"), "not the player's") << c.name;
        EXPECT_FALSE(fs::exists(outside / "made-by-the-lock")) << c.name;
    }
}

// What the game would read is copied: its links that lead inside it, as
// links to the same place of the copy. One that leads out, or nowhere, is
// left out and told, as the game refuses it.
TEST_F(PlayerCopy, LinksOfTheGameAreCopiedOnlyWhereTheyLeadInsideIt)
{
    const fs::path outside = fs::path(folder.Path()) / "outside";
    Put(outside, {{"secret.txt", "not the game's"}});
    Install(kFirstGame);
    fs::create_symlink("screens.txt", Installed() / "Info/inside.txt");
    fs::create_symlink(Installed() / "Info/screens.txt", Installed() / "Info/absolute.txt");
    fs::create_symlink("GlobalReferences", Installed() / "Info/References");
    fs::create_symlink(outside / "secret.txt", Installed() / "Info/out.txt");
    fs::create_symlink(outside, Installed() / "Info/Outside");
    fs::create_symlink("missing.txt", Installed() / "Info/nowhere.txt");
    fs::create_symlink("loop", Installed() / "Info/loop");

    const app::PlayerCopyResult kept = app::KeepPlayerCopy(Installed(), Copy(), "The demo game");
    ASSERT_EQ(kept.outcome, app::CopyOutcome::Ready);
    const fs::path realCopy = fs::canonical(Copy());
    for (const char* inside : {"Info/inside.txt", "Info/absolute.txt", "Info/References"}) {
        EXPECT_TRUE(fs::is_symlink(Copy() / inside)) << inside;
        const fs::path leadsTo = fs::canonical(Copy() / inside);
        EXPECT_EQ(leadsTo.lexically_relative(realCopy).begin()->string(), "Info") << inside << " leads to " << leadsTo;
    }
    EXPECT_EQ(Held(Copy()).at("Info/inside.txt"), "introscreen\r\n");
    std::ifstream throughTheLink(Copy() / "Info/References/images/person/doctor.bmp", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(throughTheLink), std::istreambuf_iterator<char>()),
              "the first default doctor");
    std::vector<std::string> toldOf;
    for (const char* left : {"Info/out.txt", "Info/Outside", "Info/nowhere.txt", "Info/loop"}) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(Copy() / left))) << left;
        toldOf.push_back((Installed() / left).string() +
                         ": leads outside the game folder (through a symbolic link) or nowhere; it is left out of "
                         "your copy");
    }
    std::sort(toldOf.begin(), toldOf.end());
    std::vector<std::string> notes = kept.notes;
    std::sort(notes.begin(), notes.end());
    EXPECT_EQ(notes, toldOf);
}

// A stop asked while another start holds the lock, or while the copy is
// made, ends the start at once: the copy made before stays whole, and
// nothing of the new one is left.
TEST_F(PlayerCopy, AStopEndsAStartWaitingForTheLockOrCopying)
{
    const Files old = With(kFirstGame, kPlayersFiles);
    PlayedFirstThenSecondInstalled(kPlayersFiles);
    {
        // Another start's lock: a lock of another open of the file.
        const int other = ::open((Data() / "tumblewick/.demo.lock").c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(other, 0);
        ASSERT_EQ(::flock(other, LOCK_EX), 0);
        int asked = 0;
        const auto kept =
            app::KeepPlayerCopy(Installed(), Copy(), "The demo game", {}, [&asked] { return ++asked > 3; });
        ::close(other);
        EXPECT_EQ(kept.outcome, app::CopyOutcome::Stopped);
        EXPECT_GT(asked, 3) << "the stop was not asked while the start waited";
        EXPECT_EQ(Held(Copy()), old);
    }
    for (const int stopAfter : {1, 2, 4}) {
        int steps = 0;
        const auto kept = app::KeepPlayerCopy(
            Installed(), Copy(), "The demo game", [&steps] { ++steps; },
            [&steps, stopAfter] { return steps >= stopAfter; });
        EXPECT_EQ(kept.outcome, app::CopyOutcome::Stopped) << "stopped after " << stopAfter;
        EXPECT_EQ(Held(Copy()), old) << "stopped after " << stopAfter;
        EXPECT_EQ(BesideTheCopy(), (std::vector<std::string>{".demo.lock", "demo"})) << "stopped after " << stopAfter;
    }
}

}  // namespace
