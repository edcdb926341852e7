// The program from its launcher through the replay harness's front-end mode,
// on a small game whose buttons are flat colours: the windows seen in the
// trace, the settings files left in the game folder, and the launcher's
// pixels inside its buttons and its bevel.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/globals/Text.h"
#include "frontend/WindowLook.h"
#include "platform/files/InstanceLock.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Images.h"
#include "support/MemoryLimit.h"
#include "tests/platform/BmpFixtures.h"
#include "tests/platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Each entry stands for two files under Info/FrontEnd, name.bmp and name_lit.bmp, both one flat
// colour at the button's box size, so a snapshot pixel tells which button is drawn there and in
// which state.
struct Art {
    const char* name;
    int width;
    int height;
    std::uint32_t normal;
    std::uint32_t lit;
};

// Each button gets its own normal and lit colours, so no two pictures can be mistaken for each
// other in a snapshot. The pixel test lists these same colours by hand, so changing one here means
// changing it there too: for example, Game Options lit is 0x6060FF at (89, 417).
constexpr Art kArt[] = {
    {"play", 265, 97, 0xC00000, 0xFF6060},    {"moregames", 265, 97, 0x00C000, 0x60FF60},
    {"options", 265, 97, 0x0000C0, 0x6060FF}, {"personalize", 265, 97, 0xC0C000, 0xFFFF60},
    {"ok", 265, 97, 0x00C0C0, 0x60FFFF},      {"minimise", 33, 33, 0x800000, 0xA00000},
    {"maximise", 33, 33, 0x008000, 0x00A000}, {"close", 33, 33, 0x000080, 0x0000A0},
};

// The expected traces show how the launcher uses the four CRLF lines. The first is the page opened
// by Label2 and by the options window's web label. The second is the page opened by More Games.
// The third is the mail address, opened with mailto: put in front. The fourth is the text that
// Label2 shows.
constexpr const char* kLinks =
    "https://example.org/vet\r\nhttp://games.example.org:8080/more?from=vet\r\nhelp@example.org\r\nExample Vet\r\n";
// Both illness-state variants are written here. The launcher installs one of them as
// GrapesPatientIllnessState.txt, and InstalledScript reads which one it was.
constexpr const char* kScripts = "Info/GlobalReferences/scripts/";
// Above the largest process id Linux hands out (2^22).
constexpr long kNoSuchProcess = 4194305;

// Each test gets a fresh TempFolder holding the minimal game under game/. Run drives the replay
// executable against that folder, and the trace helpers read the trace.txt it leaves. The loops
// compare whole traces after several runs, so each run's trace replaces the one before.
class FrontEndReplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy must come first: the game folder does not exist yet, and a copy without
        // overwrite_existing fails on any file that is already there.
        fs::copy(fs::path(TW_FIXTURES_DIR) / "minimal-game", Game(), fs::copy_options::recursive);
        // The art is written over the fixture's copy, so every test starts from the colours in
        // kArt.
        for (const Art& art : kArt) {
            Put(std::string("Info/FrontEnd/") + art.name + ".bmp", Flat(art, art.normal));
            Put(std::string("Info/FrontEnd/") + art.name + "_lit.bmp", Flat(art, art.lit));
        }
        Put("Info/FrontEnd/links.txt", kLinks);
        // Variants that tell which set the engine installed.
        Put(std::string(kScripts) + "GrapesPatientIllnessStateNormalMode.txt", "normal\r\n");
        Put(std::string(kScripts) + "GrapesPatientIllnessStateSafeMode.txt", "safe\r\n");
    }

    // For example, play gets 265 * 97 = 25705 pixels, all of one xrgb value.
    static std::string Flat(const Art& art, std::uint32_t xrgb)
    {
        return bmpfixtures::Bmp24(art.width, art.height,
                                  std::vector<std::uint32_t>(static_cast<std::size_t>(art.width * art.height), xrgb));
    }

    std::string Game() const { return folder.Path() + "/game"; }
    // The name is relative to the game folder.
    void Put(const std::string& name, const std::string& bytes) const { folder.Put("game/" + name, bytes); }

    // A file of the game folder, its name matched in any case.
    std::optional<std::string> GameFile(const std::string& name) const
    {
        // Only the top level of the game folder is searched, so a name with a folder in it never
        // matches. The first entry that matches without regard to case is returned. This lets a
        // test ask for personalize.txt and find PERSONALIZE.TXT. When nothing matches, the result
        // is nullopt, which EXPECT_FALSE accepts and which never equals an expected string.
        for (const auto& entry : fs::directory_iterator(Game()))
            if (Text::EqualsNoCase(entry.path().filename().string(), name))
                return folder.Get("game/" + entry.path().filename().string());
        return std::nullopt;
    }

    std::string InstalledScript() const
    {
        // Comparing this against "normal\r\n" or "safe\r\n" tells which variant the launcher
        // installed.
        return folder.Get(std::string("game/") + kScripts + "GrapesPatientIllnessState.txt");
    }

    int Run(const std::string& script, const std::string& extra = "")
    {
        folder.Put("script.txt", script);
        // Every path is single-quoted for the shell. The extra arguments are pasted in unquoted,
        // so callers quote their own values, as in "--runtime-dir '...'". Snapshots land in
        // shots/, stderr is discarded, and a run killed by a signal gives -1.
        const std::string command = std::string("'") + TW_REPLAY_EXE + "' --front-end --game '" + Game() +
                                    "' --script '" + folder.Path() + "/script.txt' --trace '" + folder.Path() +
                                    "/trace.txt' --snapshot-dir '" + folder.Path() + "/shots' " + extra +
                                    " 2>/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::string> Trace() const
    {
        std::vector<std::string> lines;
        std::istringstream text(folder.Get("trace.txt"));
        // Each entry is one trace line without its newline.
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

    // The trace's lines of these kinds, in order.
    std::vector<std::string> TraceOf(std::initializer_list<const char*> kinds) const
    {
        // A kind matches a line that equals it or that starts with it followed by a space. So
        // "window" takes "window QuorrinPrompt shown", and a kind of several words such as
        // "control Label2" works the same way. A line that matches two of the kinds is added
        // twice; the tests pass kinds that don't overlap.
        std::vector<std::string> picked;
        for (const std::string& line : Trace())
            for (const char* kind : kinds)
                if (line == kind || line.rfind(std::string(kind) + " ", 0) == 0)
                    picked.push_back(line);
        return picked;
    }

    // Only a whole line matches.
    bool TraceHas(const std::string& line) const
    {
        const auto lines = Trace();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // This is a plain prefix match with no word boundary, so Count("box") and Count("box ") both
    // count every box line.
    long Count(const std::string& prefix) const
    {
        const auto lines = Trace();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }

    platform::testing::TempFolder folder;
};

using Lines = std::vector<std::string>;

// The cases show the rule. The safe-mode window opens only when GameRunning.txt holds On, in any
// case and with or without CRLF; "ON " with a trailing space and an empty file do not count. It
// also needs GameMode.txt not to hold Safe in any case. A missing GameMode.txt comes back as
// "Normal\r\n", while an empty or unknown one is left as it was.
TEST_F(FrontEndReplay, TheRunningMarkerAsksForSafeModeUnlessSafeModeIsKept)
{
    struct Case {
        const char* gameMode;  // nullptr: no file
        const char* running;
        const char* shown;
        const char* gameModeAfter;
    };
    // In the first case neither file exists.
    const Case cases[] = {
        {nullptr, nullptr, "QuorrinPrompt", "Normal\r\n"},
        {nullptr, "On\r\n", "frmSafeMode", "Normal\r\n"},
        {"Normal\r\n", "on", "frmSafeMode", "Normal\r\n"},
        {"Normal\r\n", "Off\r\n", "QuorrinPrompt", "Normal\r\n"},
        {"Normal\r\n", "ON \r\n", "QuorrinPrompt", "Normal\r\n"},
        {"Normal\r\n", "", "QuorrinPrompt", "Normal\r\n"},
        {"", "On\r\n", "frmSafeMode", ""},
        {"SAFE\r\n", "On\r\n", "QuorrinPrompt", "SAFE\r\n"},
        {"Whatever\r\n", nullptr, "QuorrinPrompt", "Whatever\r\n"},
    };
    // Both files are removed each time so that no case inherits the one before.
    for (const Case& c : cases) {
        fs::remove(fs::path(Game()) / "GameMode.txt");
        fs::remove(fs::path(Game()) / "GameRunning.txt");
        if (c.gameMode)
            Put("GameMode.txt", c.gameMode);
        if (c.running)
            Put("GameRunning.txt", c.running);
        const std::string label = std::string(c.gameMode ? c.gameMode : "-") + "/" + (c.running ? c.running : "-");
        EXPECT_EQ(Run("inspect\n"), 0) << label;
        // The script ends without closing, so the trace holds only the first window and its
        // inspection.
        EXPECT_EQ(TraceOf({"window", "inspect"}),
                  (Lines{std::string("window ") + c.shown + " shown", std::string("inspect ") + c.shown + " enabled"}))
            << label;
        EXPECT_EQ(GameFile("GameMode.txt"), c.gameModeAfter) << label;
    }
}

// While this process holds the lock in the runtime folder, the program sees another instance,
// shows its box and ends. When the held lock goes out of scope, the lock is free again. A lock
// file that cannot be created only adds a warning.
TEST_F(FrontEndReplay, ASecondStartSaysSoAndEndsWithoutTouchingAFile)
{
    const std::string runtime = folder.Path() + "/runtime";
    fs::create_directory(runtime);
    platform::InstanceLock::Outcome outcome{};
    {
        // held keeps the lock until the end of the block; outcome must read Taken, or the run
        // below would prove nothing.
        const auto held = platform::InstanceLock::Take(runtime + "/tumblewick.lock", outcome);
        ASSERT_EQ(outcome, platform::InstanceLock::Outcome::Taken);
        // The script's press is never reached, so the trace is only the box and end.
        EXPECT_EQ(Run("press Picture1(1)\n", "--runtime-dir '" + runtime + "'"), 0);
        EXPECT_EQ(Trace(), (Lines{"box Tumblewick|Another version of Tumblewick is already running", "end"}));
        EXPECT_FALSE(GameFile("GameMode.txt"));
    }
    // Once the first program is gone the lock is free again.
    EXPECT_EQ(Run("inspect\n", "--runtime-dir '" + runtime + "'"), 0);
    EXPECT_TRUE(TraceHas("window QuorrinPrompt shown"));
    // A lock that cannot be made is reported and the program goes on.
    EXPECT_EQ(Run("inspect\n", "--runtime-dir '" + folder.Path() + "/missing'"), 0);
    EXPECT_EQ(Count("warn " + folder.Path() + "/missing/tumblewick.lock: could not be locked"), 1);
    EXPECT_TRUE(TraceHas("window QuorrinPrompt shown"));
}

// With --os-major 4 the question box comes first. Replying no ends the run with only the box in
// the trace and no GameMode.txt. Replying yes goes on to the launcher, which then writes Normal.
// Version 5 shows no box. Version 0 shows the box too, since its "ok" reply is refused as a script
// error.
TEST_F(FrontEndReplay, AnOldSystemIsAskedAboutAndNoEndsWithoutWriting)
{
    const std::string question =
        "box Tumblewick|Tumblewick is designed to run on Windows 2000 and Windows XP. At this time, the game is not "
        "guaranteed to run on Windows 95/98/ME. Contact help@example.org with any questions. Would you like to "
        "continue trying to run the game?";
    EXPECT_EQ(Run("reply no\ninspect\n", "--os-major 4"), 0);
    EXPECT_EQ(Trace(), (Lines{question, "end"}));
    EXPECT_FALSE(GameFile("GameMode.txt"));

    EXPECT_EQ(Run("reply yes\ninspect\n", "--os-major 4"), 0);
    EXPECT_EQ(TraceOf({"box", "window", "inspect"}),
              (Lines{question, "window QuorrinPrompt shown", "inspect QuorrinPrompt enabled"}));
    EXPECT_EQ(GameFile("GameMode.txt"), "Normal\r\n");

    EXPECT_EQ(Run("inspect\n", "--os-major 5"), 0);
    EXPECT_EQ(Count("box"), 0);
    // A reply that is not one of the box's buttons is the script's fault.
    EXPECT_EQ(Run("reply ok\ninspect\n", "--os-major 0"), 1);
}

// The first run has no DialogMode.txt, so Play opens the age-group window. Its inspection shows
// that Hard is not preselected. Choosing Hard then writes DialogMode On, DifficultyLevel Hard and
// the normal script, and GameRunning.txt reads Off once the game window closes. The second run
// finds DialogMode.txt and goes straight to the game.
TEST_F(FrontEndReplay, TheFirstPlayAsksForTheAgeGroupLaterPlaysStartAtOnce)
{
    EXPECT_EQ(Run("press Picture1(1)\ninspect\npress optHard\npress Picture1(2)\nclose\n"), 0);
    const Lines first = TraceOf({"window", "control optHard", "end"});
    EXPECT_EQ(first, (Lines{"window QuorrinPrompt shown", "window QuorrinPrompt hidden",
                            "window frmDifficultyMenu shown", "control optHard off", "window frmDifficultyMenu hidden",
                            "window Figmont_Game_Screen shown", "end"}));
    EXPECT_EQ(GameFile("DialogMode.txt"), "On\r\n");
    EXPECT_EQ(GameFile("DifficultyLevel.txt"), "Hard\r\n");
    EXPECT_EQ(GameFile("GameRunning.txt"), "Off\r\n");
    EXPECT_EQ(InstalledScript(), "normal\r\n");

    EXPECT_EQ(Run("press Picture1(1)\nclose\n"), 0);
    EXPECT_EQ(TraceOf({"window", "end"}), (Lines{"window QuorrinPrompt shown", "window QuorrinPrompt hidden",
                                                 "window Figmont_Game_Screen shown", "end"}));
    EXPECT_EQ(GameFile("DifficultyLevel.txt"), "Hard\r\n");

    // The age-group window closed without a choice plays "Normal".
    fs::remove(fs::path(Game()) / "DialogMode.txt");
    // With DialogMode.txt removed, the age-group window opens again. Here it is closed with no
    // choice made.
    EXPECT_EQ(Run("press Picture1(1)\nclose\n"), 0);
    EXPECT_TRUE(TraceHas("window Figmont_Game_Screen shown"));
    EXPECT_EQ(GameFile("DifficultyLevel.txt"), "Normal\r\n");
}

// The empty DialogMode.txt exists, so Play skips the age-group window. In the options window, Hard
// shows as chosen, read from the file. The safe variant is installed, yet the file keeps Hard and
// GameMode stays Safe.
TEST_F(FrontEndReplay, SafeModePlaysEasyAndKeepsTheChosenLevelInItsFile)
{
    Put("GameMode.txt", "Safe\r\n");
    Put("DifficultyLevel.txt", "Hard\r\n");
    Put("DialogMode.txt", "");
    EXPECT_EQ(Run("press Picture1(5)\ninspect\npress Picture1(1)\npress Picture1(1)\nclose\n"), 0);
    EXPECT_TRUE(TraceHas("control optHard on"));
    EXPECT_TRUE(TraceHas("window Figmont_Game_Screen shown"));
    EXPECT_EQ(InstalledScript(), "safe\r\n");
    EXPECT_EQ(GameFile("DifficultyLevel.txt"), "Hard\r\n");
    EXPECT_EQ(GameFile("GameMode.txt"), "Safe\r\n");
}

// Each of the three closings rewrites the files in the same way. "ON" is read without regard to
// case and written back as "On". A graphics mode of 24 comes back as 32. A missing difficulty
// becomes Normal.
TEST_F(FrontEndReplay, ClosingTheLauncherWritesItsThreeFiles)
{
    Put("PERSONALIZE.TXT", "ON\r\n");
    Put("GraphicsMode.txt", "24\r\n");
    for (const char* close : {"close\n", "press Picture1(11)\n", "press Picture1(12)\n"}) {
        EXPECT_EQ(Run(close), 0) << close;
        EXPECT_EQ(TraceOf({"window", "end"}), (Lines{"window QuorrinPrompt shown", "end"})) << close;
        EXPECT_EQ(GameFile("personalize.txt"), "On\r\n");
        EXPECT_EQ(GameFile("GraphicsMode.txt"), "32\r\n");
        EXPECT_EQ(GameFile("DifficultyLevel.txt"), "Normal\r\n");
    }
    // The upper-case file is rewritten in place; no lower-case twin is created.
    EXPECT_TRUE(fs::exists(fs::path(Game()) / "PERSONALIZE.TXT"));
    EXPECT_FALSE(fs::exists(fs::path(Game()) / "personalize.txt"));
    // A script that ends first leaves the program as a killed one: nothing saved.
    fs::remove(fs::path(Game()) / "DifficultyLevel.txt");
    // A script that ends first leaves DifficultyLevel.txt absent.
    EXPECT_EQ(Run("inspect\n"), 0);
    EXPECT_FALSE(GameFile("DifficultyLevel.txt"));
}

TEST_F(FrontEndReplay, TheOptionsChangeTheSettingsAndTheResetDeletesTheSavedGame)
{
    struct Case {
        const char* name;
        bool savedGame;
        bool readOnly;
        const char* extra;
        bool deletedAfter;
        long boxes;
    };
    const Case cases[] = {
        {"read-only", true, true, "", true, 0},
        {"missing", false, false, "", false, 0},
        {"undeletable", true, false, "--fail-files USERDATA.TXT", false, 1},
    };
    for (const Case& c : cases) {
        // saved is used even in the case where no saved game was written.
        const fs::path saved = fs::path(Game()) / "userdata.txt";
        fs::remove(saved);
        if (c.savedGame)
            Put("userdata.txt", "saved\r\n");
        // Only the file's own permissions change, so the folder stays writable.
        if (c.readOnly)
            fs::permissions(saved, fs::perms::owner_read | fs::perms::group_read);
        EXPECT_EQ(Run("press Picture1(5)\npress optEasy\npress optOn\npress opt16Bit\npress chkResetGame\n"
                      "press Picture1(1)\ninspect\nclose\n",
                      c.extra),
                  0)
            << c.name;
        // The file should remain only if there was one to start with and it was not deleted.
        EXPECT_EQ(fs::exists(saved), c.savedGame && !c.deletedAfter) << c.name;
        EXPECT_EQ(Count("box Tumblewick|The saved game userdata.txt could not be deleted."), c.boxes) << c.name;
        EXPECT_TRUE(TraceHas("inspect QuorrinPrompt enabled")) << c.name;
        EXPECT_EQ(GameFile("DifficultyLevel.txt"), "Easy\r\n") << c.name;
        EXPECT_EQ(GameFile("personalize.txt"), "On\r\n") << c.name;
        EXPECT_EQ(GameFile("GraphicsMode.txt"), "16\r\n") << c.name;
    }
    // Opened and accepted untouched, a level "normal" read at start comes back as "Normal".
    Put("DifficultyLevel.txt", "medium\r\n");
    EXPECT_EQ(Run("press Picture1(5)\ninspect\npress Picture1(7)\nclose\n"), 0);
    EXPECT_TRUE(TraceHas("control optMedium on"));
    EXPECT_TRUE(TraceHas("control chkResetGame off"));
    EXPECT_EQ(GameFile("DifficultyLevel.txt"), "Normal\r\n");
}

// All four answers lead on to the launcher. Only choosing Normal Mode writes Normal; the other
// three write Safe.
TEST_F(FrontEndReplay, TheSafeModeWindowIsAcceptedByOkByNormalModeAndByTheSystemsClose)
{
    struct Case {
        const char* script;
        const char* gameModeAfter;
    };
    const Case cases[] = {
        {"press Picture1(1)\n", "Safe\r\n"},
        {"press optNormal\npress Picture1(2)\n", "Normal\r\n"},
        {"close\n", "Safe\r\n"},
        {"press Picture1(7)\n", "Safe\r\n"},
    };
    for (const Case& c : cases) {
        // Both files are set again before every case, because each run may rewrite them.
        Put("GameMode.txt", "Normal\r\n");
        Put("GameRunning.txt", "On\r\n");
        EXPECT_EQ(Run(std::string(c.script) + "inspect\n"), 0) << c.script;
        EXPECT_EQ(TraceOf({"window", "inspect"}),
                  (Lines{"window frmSafeMode shown", "window frmSafeMode hidden", "window QuorrinPrompt shown",
                         "inspect QuorrinPrompt enabled"}))
            << c.script;
        EXPECT_EQ(GameFile("GameMode.txt"), c.gameModeAfter) << c.script;
    }
    // Left in normal mode, the next start asks again.
    Put("GameMode.txt", "Normal\r\n");
    // This run ends without closing. With GameMode.txt at Normal, the next start shows the
    // safe-mode window again.
    EXPECT_EQ(Run("press optNormal\npress Picture1(1)\n"), 0);
    EXPECT_EQ(Run("inspect\n"), 0);
    EXPECT_TRUE(TraceHas("window frmSafeMode shown"));
}

TEST_F(FrontEndReplay, LinksOpenAsGivenOnlyWhenTheyAreSafe)
{
    // Hovering marks Label2 and moving off makes it plain again. A double press opens the page
    // twice. In the options window, Label3 opens nothing and Label2 opens the first page. That is
    // why five opens are expected.
    EXPECT_EQ(Run("hover Label2\ninspect\npress Label2 double\npress Label3\npress Picture1(3)\nhover window\n"
                  "inspect\npress Picture1(5)\npress Label3\npress Label2\nclose\n"),
              0);
    EXPECT_EQ(TraceOf({"open"}),
              (Lines{"open https://example.org/vet", "open https://example.org/vet", "open mailto:help@example.org",
                     "open http://games.example.org:8080/more?from=vet", "open https://example.org/vet"}));
    EXPECT_EQ(TraceOf({"control Label2", "control Label3"}),
              (Lines{"control Label2 marked Example Vet", "control Label3 plain help@example.org",
                     "control Label2 plain Example Vet", "control Label3 plain help@example.org"}));

    // Every line of this file breaks one of the launcher's rules. No link opens, each of the three
    // links gives one warning, and the name is shown as plain text exactly as given. Label3, with
    // no usable address, is left empty.
    Put("Info/FrontEnd/links.txt",
        "https://example.org/vet\" onclick\r\nfile:///bin/sh\r\nhelp@example.org?bcc=all@example.org\r\n"
        "Tom & Jerry <b>Vets</b>\r\n");
    EXPECT_EQ(Run("inspect\npress Label2\npress Label3\npress Picture1(3)\nclose\n"), 0);
    EXPECT_EQ(TraceOf({"open"}), Lines{});
    EXPECT_EQ(Count("warn /Info/FrontEnd/links.txt: the "), 3);
    EXPECT_TRUE(TraceHas("control Label2 plain Tom & Jerry <b>Vets</b>"));
    EXPECT_TRUE(TraceHas("control Label3 plain"));
}

// The launcher confines its files to the game folder as the game does: a
// links file that is a link to a file elsewhere is refused and reported.
TEST_F(FrontEndReplay, ALinksFileLeadingOutsideTheGameFolderIsNotRead)
{
    folder.Put("outside/links.txt", "https://example.org/out\r\n\r\nout@example.org\r\nSECRET-NAME\r\n");
    fs::remove(fs::path(Game()) / "Info/FrontEnd/links.txt");
    // The links file is swapped for a symbolic link that leads outside the game folder.
    fs::create_symlink(fs::path(folder.Path()) / "outside/links.txt", fs::path(Game()) / "Info/FrontEnd/links.txt");
    EXPECT_EQ(Run("inspect\npress Label2\nclose\n"), 0);
    // No text from the outside file may reach the trace.
    for (const std::string& line : Trace())
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    EXPECT_EQ(TraceOf({"open"}), Lines{});
    EXPECT_EQ(Count("warn /Info/FrontEnd/links.txt: leads outside the game folder"), 1);
}

// Temporary files of a launcher killed while it saved go at the next start,
// though the game itself is not started; those of a running process stay.
TEST_F(FrontEndReplay, TheLauncherRemovesTheTemporaryFilesOfAKilledRun)
{
    // The temporary-file name holds a process id and a number. kNoSuchProcess names no living
    // process, so its files count as stale. This test process is alive, so the file carrying its
    // id must stay.
    const std::string stale = "GameMode.txt.tw-" + std::to_string(kNoSuchProcess) + "-3.tmp";
    const std::string running = "DifficultyLevel.txt.tw-" + std::to_string(::getpid()) + "-1.tmp";
    Put(stale, "Saf");
    // Stale files in subfolders go as well.
    Put("Info/" + stale, "Saf");
    Put(running, "Ha");
    EXPECT_EQ(Run("close\n"), 0);
    EXPECT_FALSE(fs::exists(fs::path(Game()) / stale));
    EXPECT_FALSE(fs::exists(fs::path(Game()) / "Info" / stale));
    EXPECT_TRUE(fs::exists(fs::path(Game()) / running));
}

// On a desktop with no program for web pages or mail, each link says so in
// a box and shows its address; the options window's web label too.
TEST_F(FrontEndReplay, ALinkThatNoProgramTakesIsToldWithItsAddress)
{
    // With --refuse-links, each open is followed by a box that gives the address. The press order
    // is More Games, then Label2, then Label3, then the options window's Label2.
    EXPECT_EQ(Run("press Picture1(3)\npress Label2\npress Label3\npress Picture1(5)\npress Label2\nclose\n",
                  "--refuse-links"),
              0);
    const std::string web = "box Tumblewick|The page could not be opened: no web browser was found.  ";
    const std::string typeIt = "  You can type this address into a web browser yourself.";
    EXPECT_EQ(TraceOf({"open", "box"}),
              (Lines{"open http://games.example.org:8080/more?from=vet",
                     web + "http://games.example.org:8080/more?from=vet" + typeIt, "open https://example.org/vet",
                     web + "https://example.org/vet" + typeIt, "open mailto:help@example.org",
                     "box Tumblewick|A new mail could not be started: no mail program was found.  help@example.org  "
                     "You can write to this address from a mail program yourself.",
                     "open https://example.org/vet", web + "https://example.org/vet" + typeIt}));
}

TEST_F(FrontEndReplay, TheTitleButtonsMinimiseBeepAndTheNextCommandRestores)
{
    // Picture1(7) on the launcher and Picture1(4) on the options window minimise it. The next
    // command shows it again. Picture1(10) and Picture1(6) only beep.
    EXPECT_EQ(Run("press Picture1(7)\ninspect\npress Picture1(10)\npress Picture1(5)\npress Picture1(4)\n"
                  "press Picture1(6)\ninspect\n"),
              0);
    EXPECT_EQ(TraceOf({"window", "beep", "inspect"}),
              (Lines{"window QuorrinPrompt shown", "window QuorrinPrompt minimised", "window QuorrinPrompt shown",
                     "inspect QuorrinPrompt enabled", "beep", "window QuorrinPrompt hidden",
                     "window frmOptionsMenu shown", "window frmOptionsMenu minimised", "window frmOptionsMenu shown",
                     "beep", "inspect frmOptionsMenu enabled"}));
}

TEST_F(FrontEndReplay, ThePersonalizeButtonLiesBetweenPlayAndMoreGames)
{
    // While Picture1(13) is hovered it is hidden and its lit twin, Picture1(14), is shown one
    // pixel right and down, at (89, 221). Moving off swaps them back. Pressing the twin opens the
    // photo wizard.
    EXPECT_EQ(Run("hover Picture1(13)\ninspect\nhover window\ninspect\npress Picture1(14)\n"), 0);
    const Lines pictures =
        TraceOf({"control Picture1(1)", "control Picture1(3)", "control Picture1(13)", "control Picture1(14)"});
    EXPECT_EQ(pictures, (Lines{"control Picture1(1) shown 88 112", "control Picture1(3) shown 88 328",
                               "control Picture1(13) hidden 88 220", "control Picture1(14) shown 89 221",
                               "control Picture1(1) shown 88 112", "control Picture1(3) shown 88 328",
                               "control Picture1(13) shown 88 220", "control Picture1(14) hidden 89 221"}));
    // Its lit twin opens the photo wizard in the launcher's place.
    EXPECT_EQ(TraceOf({"window"}),
              (Lines{"window QuorrinPrompt shown", "window QuorrinPrompt hidden", "window frmSelectPicture shown"}));
}

TEST_F(FrontEndReplay, AFolderThatCannotBeWrittenIsToldOnceAndPlayGoesOn)
{
    // When every file fails, only the first failure, GameMode.txt, gets a box. Later failures are
    // warnings, play still reaches the game, and none of the four files exists afterwards.
    EXPECT_EQ(Run("press Picture1(1)\npress optEasy\npress Picture1(1)\nclose\n", "--fail-files '*'"), 0);
    EXPECT_EQ(Count("box "), 1);
    EXPECT_TRUE(
        TraceHas("box Tumblewick|The file /GameMode.txt could not be written. The game goes on, but it "
                 "cannot keep anything in its folder."));
    EXPECT_EQ(Count("window frmDifficultyMenu shown"), 1);
    EXPECT_TRUE(TraceHas("window Figmont_Game_Screen shown"));
    EXPECT_TRUE(TraceHas("warn /DialogMode.txt: could not be written"));
    EXPECT_TRUE(TraceHas("warn /GameRunning.txt: could not be written"));
    EXPECT_EQ(Trace().back(), "end");
    for (const char* name : {"GameMode.txt", "DialogMode.txt", "DifficultyLevel.txt", "GameRunning.txt"})
        EXPECT_FALSE(GameFile(name)) << name;

    // The engine's write is the first to fail: its box is the one.
    Put("DialogMode.txt", "On\r\n");
    Put("GameMode.txt", "Normal\r\n");
    // The lower-case name still catches GameRunning.txt, so --fail-files matches without regard to
    // case. DifficultyLevel.txt is written after that failure.
    EXPECT_EQ(Run("press Picture1(1)\nclose\n", "--fail-files gamerunning.txt"), 0);
    EXPECT_EQ(TraceOf({"box"}), (Lines{"box Tumblewick|The file /GameRunning.txt could not be written. The game "
                                       "goes on, but it cannot keep anything in its folder."}));
    EXPECT_EQ(GameFile("DifficultyLevel.txt"), "Normal\r\n");
}

TEST_F(FrontEndReplay, SafeModeChosenHoldsForTheRunWhenItCannotBeKept)
{
    Put("GameMode.txt", "Normal\r\n");
    Put("GameRunning.txt", "On\r\n");
    Put("DialogMode.txt", "");
    // Choosing safe mode cannot be kept in GameMode.txt, which stays Normal. The run still
    // installs the safe script.
    EXPECT_EQ(Run("press Picture1(1)\npress Picture1(1)\nclose\n", "--fail-files GameMode.txt"), 0);
    EXPECT_EQ(Count("box Tumblewick|The file /GameMode.txt could not be written."), 1);
    EXPECT_EQ(GameFile("GameMode.txt"), "Normal\r\n");
    EXPECT_EQ(InstalledScript(), "safe\r\n");
}

TEST_F(FrontEndReplay, CommandsOutsideTheirWindowAreScriptErrors)
{
    const char* const errors[] = {
        "press optHard\n",       // no such control on the launcher
        "press Picture1(15)\n",  // nor such a picture
        "close frmNoSuch\n",     // no such window
        "activate\n",
        "scroll HScroll1 1\n",
        "press Picture1(5)\nscroll Label1 0\n",
        "press Picture1(1)\npress Picture1(1)\ninspect\n",  // the game window is on top
    };
    // Each script must end with exit status 1, not 0 and not a crash.
    for (const char* script : errors)
        EXPECT_EQ(Run(script), 1) << script;
    Put("GameRunning.txt", "On\r\n");
    // Behind the safe-mode window the launcher cannot be reached.
    EXPECT_EQ(Run("press Label2\n"), 1);
    // The front end's commands need the front end.
    folder.Put("script.txt", "inspect\n");
    // The same script is run without --front-end, so inspect has no window to act on.
    const std::string gameOnly = std::string("'") + TW_REPLAY_EXE + "' --game '" + Game() + "' --script '" +
                                 folder.Path() + "/script.txt' 2>/dev/null";
    const int status = std::system(gameOnly.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
}

// The launcher's pixels are compared where they are exact: inside the
// picture buttons and on the bevel.
TEST_F(FrontEndReplay, TheLauncherShowsItsButtonsAndItsBevel)
{
    // Hovering Game Options shows its lit picture at (89, 417).
    ASSERT_EQ(Run("hover Picture1(5)\nsnapshot launcher.bmp\n"), 0);
    const auto shot = platform::DecodeImage(folder.Get("shots/launcher.bmp"));
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 411);
    ASSERT_EQ(shot->height, 532);

    // What each pixel of a button shows: the topmost shown box there.
    struct Box {
        int left, top, width, height;
        std::uint32_t xrgb;
    };
    // Later boxes overwrite earlier ones in the map. So the lit Game Options box, rows 417 to 513,
    // takes rows 417 to 424 from More Games, whose rows run 328 to 424.
    const Box shown[] = {
        {88, 112, 265, 97, 0xC00000},  // Play
        {88, 328, 265, 97, 0x00C000},  // More Games
        {89, 417, 265, 97, 0x6060FF},  // Game Options, lit
        {306, 9, 33, 33, 0x800000},   {338, 9, 33, 33, 0x008000},
        {370, 9, 33, 33, 0x000080},   {88, 220, 265, 97, 0xC0C000},  // Personalize
    };
    std::map<std::pair<int, int>, std::uint32_t> expected;
    for (const Box& box : shown)
        for (int y = box.top; y < box.top + box.height; ++y)
            for (int x = box.left; x < box.left + box.width; ++x)
                expected[{x, y}] = box.xrgb;
    // Bevel pixels are written last, so they override any box pixel under them.
    for (const auto& line : frontend::BevelLines(411, 532))
        for (const platform::SurfaceRect& run : platform::LinePixels(line.ends, 1))
            for (int x = run.left; x < run.right; ++x)
                expected[{x, run.top}] = line.xrgb;
    // Every mismatch is counted, but only the first five are reported, so a wrong picture does not
    // flood the output.
    int differing = 0;
    for (const auto& [at, xrgb] : expected)
        if (shot->At(at.first, at.second) != xrgb && differing++ < 5)
            ADD_FAILURE() << "(" << at.first << ", " << at.second << "): " << std::hex << shot->At(at.first, at.second)
                          << " instead of " << xrgb;
    EXPECT_EQ(differing, 0);
    // The window itself is black where nothing lies.
    EXPECT_EQ(shot->At(60, 300), 0u);
}

// A button's picture shows its top left corner in its box; the rest of a
// larger file is never held, so that files of any size within the picture
// limits cost the launcher no more than its boxes.
TEST_F(FrontEndReplay, ButtonPicturesLargerThanTheirBoxesKeepOnlyWhatTheBoxShows)
{
    // Every button gets a 4096 by 4096 file, and then Play alone is replaced with a picture twice
    // its box's size.
    const std::string huge = bmpfixtures::Rle8EndingAtOnce(4096, 4096);
    for (const Art& art : kArt) {
        Put(std::string("Info/FrontEnd/") + art.name + ".bmp", huge);
        Put(std::string("Info/FrontEnd/") + art.name + "_lit.bmp", huge);
    }
    // Play twice as large as its box each way: red where the box shows it.
    std::vector<std::uint32_t> play;
    for (int y = 0; y < 2 * 97; ++y)
        for (int x = 0; x < 2 * 265; ++x)
            play.push_back(x < 265 && y < 97 ? 0xC00000u : 0x00FF00u);
    Put("Info/FrontEnd/play.bmp", bmpfixtures::Bmp24(2 * 265, 2 * 97, play));
    folder.Put("script.txt", "snapshot launcher.bmp\nclose\n");
    // RunProgram is used instead of Run so the program's resident memory can be measured.
    const memorylimit::Ended ended = memorylimit::RunProgram(
        {TW_REPLAY_EXE, "--front-end", "--game", Game(), "--script", folder.Path() + "/script.txt", "--trace",
         folder.Path() + "/trace.txt", "--snapshot-dir", folder.Path() + "/shots"},
        folder.Path() + "/output.txt");
    ASSERT_EQ(ended.status, 0);
    // Where memory cannot be measured, only the exit status and the pixels are checked.
    if (memorylimit::kAvailable) {
        EXPECT_LT(ended.residentKilobytes, 300 * 1024);
    }
    const auto shot = platform::DecodeImage(folder.Get("shots/launcher.bmp"));
    ASSERT_TRUE(shot);
    // These are the four corners of Play's box: 88 + 265 - 1 = 352 and 112 + 97 - 1 = 208. All of
    // them lie in the red quarter.
    for (const auto& [x, y] : {std::pair{88, 112}, {352, 112}, {88, 208}, {352, 208}})
        EXPECT_EQ(shot->At(x, y), 0xC00000u) << x << ", " << y;
}

}  // namespace
