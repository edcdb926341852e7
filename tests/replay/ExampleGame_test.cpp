// The example game of the authoring guide: played through the replay
// harness, quoted by the guide file for file, and spoilt one authoring
// mistake at a time, each of which must be reported once, naming the file
// and the word, while the game plays on.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/Images.h"
#include "tests/platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// Colours of the example's pictures (games/example/pictures.txt).
constexpr std::uint32_t kDarkShade = 0x7A5C99;
constexpr std::uint32_t kLitShade = 0xFFE640;
constexpr std::uint32_t kFloor = 0xD8A060;
constexpr std::uint32_t kDialogPanel = 0xF0E6D2;
constexpr std::uint32_t kYesButton = 0x3CB44B;
constexpr std::uint32_t kHand = 0xFFE0C0;

// A point on the lamp's shade, and the middle of the dialog's two buttons.
constexpr const char* kLamp = "400 230";
constexpr const char* kYes = "330 510";
constexpr const char* kNo = "470 510";

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Lines SplitLines(const std::string& text)
{
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class ExampleGame : public ::testing::Test {
protected:
    void SetUp() override { fs::copy(TW_EXAMPLE_GAME_DIR, Game(), fs::copy_options::recursive); }

    fs::path Game() const { return fs::path(folder.Path()) / "game"; }
    std::string GameFile(const std::string& name) const { return ReadFile(Game() / name); }

    // Plays the script from the game window, or with frontEnd from the
    // launcher, as the program starts.
    int Run(const std::string& script, bool frontEnd = false)
    {
        folder.Put("script.txt", script);
        const std::string command = std::string("'") + TW_REPLAY_EXE + (frontEnd ? "' --front-end" : "'") +
                                    " --game '" + Game().string() + "' --script '" + folder.Path() +
                                    "/script.txt' --trace '" + folder.Path() + "/trace.txt' --snapshot-dir '" +
                                    folder.Path() + "' 2>/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    Lines TraceLines(const std::string& kind) const
    {
        Lines found;
        for (const std::string& line : SplitLines(folder.Get("trace.txt")))
            if (kind.empty() || line == kind || line.starts_with(kind + " "))
                found.push_back(line);
        return found;
    }

    std::uint32_t PixelOf(const std::string& snapshot, int x, int y) const
    {
        const std::optional<platform::Image> image = platform::DecodeImage(folder.Get(snapshot));
        return image && x < image->width && y < image->height ? image->At(x, y) : 0xFFFFFFFFu;
    }

    platform::testing::TempFolder folder;
};

TEST_F(ExampleGame, TheLampLightsWithItsSoundAndTheExitDialogEndsTheGameSaved)
{
    ASSERT_EQ(Run(std::string("wait 100\nsnapshot start.bmp\n") +                                                     //
                  "click " + kLamp + "\nwait 100\nsnapshot lit.bmp\n" + "key esc\nwait 100\nsnapshot dialog.bmp\n" +  //
                  "click " + kNo + "\nwait 100\nsnapshot nodialog.bmp\n" + "key esc\nclick " + kYes + "\n"),
              0);
    Lines road{"screen introscreen"};
#ifdef TW_WITH_FFMPEG
    road = {"sound \\info\\doodle.wma", "screen introscreen", "sound \\Info\\screens\\introscreen\\lamp\\click.wma"};
#endif
    for (const char* line : {"message exitondemand", "message endexitondemand", "message hideobj_exitdialog",
                             "message hideobj_exitdialog", "message exitondemand", "message exitgame", "end"})
        road.push_back(line);
    // The example is clean: no report, no box.
    EXPECT_EQ(TraceLines(""), road);

    EXPECT_EQ(PixelOf("start.bmp", 380, 230), kDarkShade);
    EXPECT_EQ(PixelOf("lit.bmp", 380, 230), kLitShade);
    EXPECT_EQ(PixelOf("lit.bmp", 400, 234), kHand);  // the hand's tip at the pointer
    EXPECT_EQ(PixelOf("dialog.bmp", 260, 450), kDialogPanel);
    EXPECT_EQ(PixelOf("dialog.bmp", 300, 490), kYesButton);
    EXPECT_EQ(PixelOf("nodialog.bmp", 260, 450), kFloor);

    EXPECT_EQ(GameFile("GameRunning.txt"), "Off\r\n");
    EXPECT_NE(GameFile("userdata.txt").find("lamp\r\nlit\r\n"), std::string::npos);
    // The next start finds the lamp lit.
    ASSERT_EQ(Run("wait 100\nsnapshot again.bmp\nclose\n"), 0);
    EXPECT_EQ(PixelOf("again.bmp", 380, 230), kLitShade);
}

// The example is started as the guide says, from its launcher: every button
// has its pictures (none is reported black), and Play, the age group and
// Play again reach the lamp.
TEST_F(ExampleGame, ItsLauncherShowsItsButtonsAndPlayReachesTheLamp)
{
    ASSERT_EQ(Run(std::string("snapshot launcher.bmp\npress Picture1(1)\npress optHard\npress Picture1(1)\n") +
                      "wait 200\nclick " + kLamp + "\nwait 100\nsnapshot lit.bmp\nclose\n",
                  true),
              0);
    EXPECT_EQ(TraceLines("warn"), Lines{});
    EXPECT_EQ(TraceLines("window Figmont_Game_Screen"), Lines{"window Figmont_Game_Screen shown"});
    EXPECT_EQ(PixelOf("lit.bmp", 380, 230), kLitShade);
}

// --- The guide ---

// The section of the guide whose heading starts with the words given, with
// its subsections.
Lines Section(const std::string& heading)
{
    Lines section;
    bool inside = false;
    for (const std::string& line : SplitLines(ReadFile(fs::path(TW_DOCS_DIR) / "data-format.md"))) {
        if (line.starts_with("## "))
            inside = line.starts_with("## " + heading);
        else if (inside)
            section.push_back(line);
    }
    return section;
}

// The section of the guide that walks through the example.
Lines Walkthrough() { return Section("Walkthrough"); }

// The indented block that starts at lines[at], without its indent.
Lines BlockAt(const Lines& lines, std::size_t at)
{
    Lines block;
    for (; at < lines.size() && lines[at].starts_with("    "); ++at)
        block.push_back(lines[at].substr(4));
    return block;
}

std::string AsGamePath(const fs::path& relative)
{
    std::string path = relative.string();
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

TEST(ExampleGuide, TheListingNamesEveryDataFileOfTheExample)
{
    const Lines walkthrough = Walkthrough();
    std::set<std::string> listed;
    for (std::size_t i = 0; i + 2 < walkthrough.size(); ++i) {
        if (!walkthrough[i].starts_with("The example's data files"))
            continue;
        for (const std::string& line : BlockAt(walkthrough, i + 2)) {
            std::istringstream words(line);
            std::string folderName, fileName;
            words >> folderName;
            while (words >> fileName)
                listed.insert(folderName + fileName);
        }
    }
    const fs::path data = fs::path(TW_EXAMPLE_SOURCE_DIR) / "data";
    std::set<std::string> present;
    for (const auto& entry : fs::recursive_directory_iterator(data))
        if (entry.is_regular_file())
            present.insert(AsGamePath(fs::relative(entry.path(), data)));
    EXPECT_EQ(listed, present);
}

// Every file the section quotes ("`Info\\...`:", a blank line, the file
// indented) against the game's data folder as it stands; answers how many.
int ExpectQuotedFilesAsTheyStand(const Lines& section, const fs::path& data)
{
    int quoted = 0;
    for (std::size_t i = 0; i + 2 < section.size(); ++i) {
        const std::string& line = section[i];
        if (!line.starts_with("`Info\\") || !line.ends_with("`:"))
            continue;
        std::string path = line.substr(1, line.size() - 3);
        for (char& c : path)
            if (c == '\\')
                c = '/';
        const fs::path file = data / path;
        EXPECT_TRUE(fs::exists(file)) << path;
        EXPECT_EQ(BlockAt(section, i + 2), SplitLines(ReadFile(file))) << path;
        ++quoted;
    }
    return quoted;
}

TEST(ExampleGuide, EveryQuotedFileIsTheExamplesFileAsItStands)
{
    EXPECT_GE(ExpectQuotedFilesAsTheyStand(Walkthrough(), fs::path(TW_EXAMPLE_SOURCE_DIR) / "data"), 15);
}

// The sections on the sub-games and on the demo's tools quote the demo's files.
TEST(ExampleGuide, EveryQuotedDemoFileIsTheDemosFileAsItStands)
{
    const fs::path demo = fs::path(TW_DEMO_SOURCE_DIR) / "data";
    EXPECT_GE(ExpectQuotedFilesAsTheyStand(Section("Sub-games"), demo), 15);
    EXPECT_GE(ExpectQuotedFilesAsTheyStand(Section("The demo's tools"), demo), 1);
}

// --- Authoring mistakes ---

struct Mistake {
    const char* name;
    const char* file;     // below the game folder
    const char* written;  // the text as the example has it; empty: the file is deleted
    const char* spoilt;
    const char* report;  // the one report, its path after the game folder
};

void PrintTo(const Mistake& mistake, std::ostream* out) { *out << mistake.name; }

class AuthoringMistakes : public ExampleGame, public ::testing::WithParamInterface<Mistake> {
protected:
    void Spoil(const Mistake& mistake)
    {
        const fs::path file = Game() / mistake.file;
        if (!*mistake.written) {
            fs::remove(file);
            return;
        }
        std::string text = ReadFile(file);
        const std::size_t at = text.find(mistake.written);
        ASSERT_NE(at, std::string::npos) << mistake.file;
        text.replace(at, std::string(mistake.written).size(), mistake.spoilt);
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST_P(AuthoringMistakes, AreReportedOnceNamingTheFileAndTheWord)
{
    const Mistake& mistake = GetParam();
    Spoil(mistake);
    // Three clicks on the lamp and a move: each mistake is met more than once.
    const std::string click = std::string("click ") + kLamp + "\nwait 100\n";
    ASSERT_EQ(Run("wait 100\n" + click + click + click + "move 100 100\nclose\n"), 0);
    EXPECT_EQ(TraceLines("warn"), Lines{std::string("warn ") + mistake.report});
    EXPECT_EQ(TraceLines("box"), Lines{});
    EXPECT_EQ(TraceLines("end"), Lines{"end"});  // the game played on to its end
}

const Mistake kMistakes[] = {
    {"UnknownState", "Info/screens/introscreen/lamp/turnon.txt", "change lit", "change lt",
     "/Info/screens/introscreen/lamp/states.txt: \"lamp\" has no state \"lt\"; it is not entered"},
    {"UnknownSound", "Info/screens/introscreen/lamp/states.txt", "click\n", "clik\n",
     "/Info/screens/introscreen/lamp/sounds.txt: \"lamp\" has no sound \"clik\"; it is not played"},
    {"UnknownAnimation", "Info/screens/introscreen/lamp/states.txt", "click\nlit\n", "click\nglow\n",
     "/Info/screens/introscreen/lamp/anim.txt: \"lamp\" has no animation \"glow\"; it is not started"},
    {"UnknownScript", "Info/screens/introscreen/lamp/states.txt", "dark\nturnon\n", "dark\nturnin\n",
     "/Info/screens/introscreen/lamp/scripts.txt: \"lamp\" has no script \"turnin\"; it is not run"},
    {"UnknownFrame", "Info/screens/introscreen/lamp/anim.txt", "nothing\nlit\n", "nothing\nlite\n",
     "/Info/screens/introscreen/lamp/frames.txt: \"lamp\" has no frame \"lite\"; it is not shown"},
    {"UnknownVerb", "Info/screens/introscreen/lamp/turnon.txt", "change lit", "chnage lit",
     "/Info/screens/introscreen/lamp/turnon.txt: \"chnage\" is not a script verb; the line \"chnage lit\" is "
     "skipped"},
#ifdef TW_WITH_FFMPEG
    {"MissingSoundFile", "Info/screens/introscreen/lamp/click.wma", "", "",
     "/Info/screens/introscreen/lamp/click.wma: is missing; the sound \"click\" stays silent"},
#endif
    {"NoIntroScreen", "Info/screens.txt", "\\Info\\screens\\introscreen\\desc.txt\n", "",
     "/Info/screens.txt: lists no screen \"introscreen\"; the game shows nothing"},
};

INSTANTIATE_TEST_SUITE_P(Example, AuthoringMistakes, ::testing::ValuesIn(kMistakes),
                         [](const ::testing::TestParamInfo<Mistake>& mistake) {
                             return std::string(mistake.param.name);
                         });

}  // namespace
