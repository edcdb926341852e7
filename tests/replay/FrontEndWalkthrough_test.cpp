// The demo game from its launcher, as a parent and then a child meet it:
// walkthroughs through the replay harness's front-end mode on copies of the
// built demo (scripts and expected results in fixtures/front-end-walkthrough).
// Traces are compared line for line with the expected ones, the settings
// files byte for byte, the front end's snapshots inside the picture buttons
// and the bevel (text and standard controls follow the fonts installed), the
// game's snapshots whole. TW_UPDATE_GOLDENS=1 rewrites the expected traces,
// the golden frames and the wizard's golden pictures from the runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/globals/Text.h"
#include "frontend/WindowLook.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Images.h"
#include "platform/graphics/Surface.h"
#include "support/GoldenFrames.h"
#include "tests/platform/TempFolder.h"
#include "tools/replay/ReplayScript.h"

namespace fs = std::filesystem;

namespace {

fs::path FixtureDir() { return fs::path(TW_FIXTURES_DIR) / "front-end-walkthrough"; }
fs::path DemoWalkthroughDir() { return fs::path(TW_FIXTURES_DIR) / "demo-walkthrough"; }

constexpr const char* kPerson = "Info/GlobalReferences/images/person/";
constexpr const char* kScripts = "Info/GlobalReferences/scripts/";
constexpr std::uint32_t kKeyGrey = 0xC8C8C8u;
// The person cursor's top left stands this far left of and above the pointer.
constexpr int kPersonLeftOfPointer = 82;
constexpr int kPersonAbovePointer = 50;

using Lines = std::vector<std::string>;
using goldens::Area;

// A window's picture buttons, each by its odd index and its normal
// picture's box; the lit twin shows 1 pixel right of and below it.
struct Pair {
    int index;
    Area normal;
};
struct WindowLayout {
    int width;
    int height;
    std::vector<Pair> pairs;
    std::vector<Area> alsoExact = {};  // other parts whose pixels do not follow the fonts
};

// Minimise, maximise and close at the top right.
std::vector<Pair> WithTitleButtons(std::vector<Pair> pairs, int first, int windowWidth)
{
    for (const int fromRight : {105, 73, 41}) {
        pairs.push_back({first, {windowWidth - fromRight, 9, 33, 33}});
        first += 2;
    }
    return pairs;
}

WindowLayout Launcher()
{
    return {411, 532,
            WithTitleButtons({{1, {88, 112, 265, 97}},
                              {13, {88, 220, 265, 97}},
                              {3, {88, 328, 265, 97}},
                              {5, {88, 416, 265, 97}}},  // over More Games' last rows
                             7, 411)};
}
WindowLayout OptionsMenu() { return {411, 581, WithTitleButtons({{1, {72, 440, 265, 97}}}, 3, 411)}; }
WindowLayout AgeGroupMenu() { return {411, 465, WithTitleButtons({{1, {72, 344, 265, 97}}}, 3, 411)}; }
WindowLayout SafeModeWindow() { return {452, 466, WithTitleButtons({{1, {96, 352, 265, 97}}}, 3, 452)}; }
WindowLayout SelectPicture()
{
    return {378, 353,
            WithTitleButtons({{5, {56, 64, 273, 105}}, {1, {40, 280, 153, 65}}, {3, {216, 280, 137, 65}}}, 7, 378)};
}
WindowLayout PartitionPicture()
{
    return {795, 620,
            // clang-format off
            WithTitleButtons({{1, {8, 56, 153, 65}},
                              {5, {232, 56, 153, 65}},
                              {13, {392, 56, 153, 65}},
                              {3, {624, 56, 153, 65}}},
                             7, 795)};
    // clang-format on
}
WindowLayout EditDoctorCursor()
{
    return {352,
            406,
            WithTitleButtons({{5, {128, 64, 89, 49}},
                              {13, {48, 152, 81, 49}},
                              {15, {208, 152, 89, 49}},
                              {17, {128, 248, 89, 49}},
                              {1, {32, 328, 137, 65}},
                              {3, {200, 328, 129, 65}}},
                             7, 352),
            {{137, 113, 64, 128}}};  // the canvas: doctor.bmp as it will be
}
WindowLayout Done() { return {363, 287, WithTitleButtons({{1, {120, 200, 153, 65}}}, 3, 363)}; }

// The parts of the window whose pixels are exact: the picture buttons
// shown (the lit twin for the indexes in lit), the other exact parts and
// every pixel of the bevel.
std::vector<Area> ExactAreas(const WindowLayout& window, std::initializer_list<int> lit = {})
{
    std::vector<Area> areas = window.alsoExact;
    for (const Pair& pair : window.pairs) {
        Area shown = pair.normal;
        if (std::find(lit.begin(), lit.end(), pair.index) != lit.end())
            ++shown.left, ++shown.top;
        areas.push_back(shown);
    }
    for (const auto& line : frontend::BevelLines(window.width, window.height))
        for (const platform::SurfaceRect& run : platform::LinePixels(line.ends, 1))
            areas.push_back({run.left, run.top, run.Width(), run.Height()});
    return areas;
}

// The lines of a text, those of the given kinds (the first word) only when
// kinds are given.
Lines LinesOf(const std::string& text, std::initializer_list<std::string_view> kinds = {})
{
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::string_view kind = std::string_view(line).substr(0, line.find(' '));
        if (kinds.size() == 0 || std::find(kinds.begin(), kinds.end(), kind) != kinds.end())
            lines.push_back(line);
    }
    return lines;
}

std::string Joined(const Lines& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

std::uint32_t AsShownAtSixteenBits(std::uint32_t xrgb)
{
    using platform::PixelFormat;
    return platform::DecodeToXrgb(PixelFormat::Rgb565, platform::EncodeXrgb(PixelFormat::Rgb565, xrgb));
}
std::uint32_t AsShownAtThirtyTwoBits(std::uint32_t xrgb) { return xrgb; }

// Where the pointer last went before the script's snapshot of that name.
std::optional<std::pair<int, int>> PointerAtSnapshot(const std::string& scriptText, const std::string& snapshot)
{
    const replay::Script script = replay::ParseScript(scriptText);
    std::optional<std::pair<int, int>> pointer;
    for (const replay::Command& command : script.commands) {
        if (const auto* move = std::get_if<replay::Move>(&command.action))
            pointer = {static_cast<int>(move->x), static_cast<int>(move->y)};
        else if (const auto* click = std::get_if<replay::Click>(&command.action))
            pointer = {static_cast<int>(click->x), static_cast<int>(click->y)};
        else if (const auto* shot = std::get_if<replay::Snapshot>(&command.action); shot && shot->fileName == snapshot)
            return pointer;
    }
    return std::nullopt;
}

enum class Outside { Compared, Ignored };

// The frame shows the background, except in the person cursor's box at the
// pointer: there each pixel of doctor.bmp that is not the key grey is drawn
// as the display shows it, and the key grey lets the background through.
void ExpectPersonCursor(const goldens::Frame& frame, const goldens::Frame& background, const platform::Image& doctor,
                        std::pair<int, int> pointer, const std::function<std::uint32_t(std::uint32_t)>& shown,
                        Outside outside)
{
    ASSERT_EQ(frame.width, background.width);
    ASSERT_EQ(frame.height, background.height);
    const int left = pointer.first - kPersonLeftOfPointer;
    const int top = pointer.second - kPersonAbovePointer;
    int differing = 0;
    int drawn = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const bool inBox = x >= left && x < left + doctor.width && y >= top && y < top + doctor.height;
            if (!inBox && outside == Outside::Ignored)
                continue;
            std::uint32_t expected = background.At(x, y);
            if (inBox && doctor.At(x - left, y - top) != kKeyGrey) {
                expected = shown(doctor.At(x - left, y - top));
                ++drawn;
            }
            if (frame.At(x, y) != expected && differing++ < 3)
                ADD_FAILURE() << "(" << x << ", " << y << "): " << std::hex << frame.At(x, y) << " instead of "
                              << expected;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(drawn, 1000);  // the doctor is there, not only the grey around it
}

class FrontEndWalkthrough : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::copy(TW_DEMO_GAME_DIR, Game(), fs::copy_options::recursive);
        for (const char* photo : {"sample-photo.bmp", "sample-photo.jpg"})
            fs::copy_file(fs::path(TW_SAMPLE_PHOTO_DIR) / photo, Work() / photo);
    }

    fs::path Work() const { return folder.Path(); }
    fs::path Game() const { return Work() / "game"; }
    fs::path Shot(const std::string& name) const { return Work() / "shots" / name; }
    fs::path TraceOf(const std::string& run) const { return Work() / (run + ".trace"); }

    // Plays the script beside the sample photos (its picks are relative to
    // its folder); the run's trace is kept under the run's name.
    int Play(const std::string& run, const std::string& script)
    {
        const fs::path scriptPath = Work() / (run + ".txt");
        goldens::WriteFile(scriptPath, script);
        fs::create_directories(Work() / "shots");
        const std::string command = std::string("'") + TW_REPLAY_EXE + "' --front-end --game '" + Game().string() +
                                    "' --script '" + scriptPath.string() + "' --trace '" + TraceOf(run).string() +
                                    "' --snapshot-dir '" + (Work() / "shots").string() + "' 2>/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int Run(const std::string& run) { return Play(run, goldens::ReadFile(FixtureDir() / (run + ".txt"))); }

    void ExpectTrace(const std::string& run, const std::string& expected) const
    {
        goldens::ExpectSameText(TraceOf(run), FixtureDir() / expected);
    }
    void ExpectWindow(const std::string& snapshot, const std::string& golden, const WindowLayout& window,
                      std::initializer_list<int> lit = {}) const
    {
        goldens::ExpectFrame(Shot(snapshot), FixtureDir() / golden, ExactAreas(window, lit));
    }
    void ExpectGameFrame(const std::string& snapshot, const std::string& golden) const
    {
        goldens::ExpectFrame(Shot(snapshot), FixtureDir() / golden);
    }

    // A file of the game folder, its name matched in any case.
    std::optional<std::string> GameFile(const std::string& name) const
    {
        for (const auto& entry : fs::directory_iterator(Game()))
            if (Text::EqualsNoCase(entry.path().filename().string(), name))
                return goldens::ReadFile(entry.path());
        return std::nullopt;
    }
    void ExpectFiles(std::initializer_list<std::pair<const char*, const char*>> files) const
    {
        for (const auto& [name, bytes] : files)
            EXPECT_EQ(GameFile(name), std::optional<std::string>(bytes)) << name;
    }

    // A picture the wizard wrote, byte for byte against its golden copy.
    void ExpectSamePicture(const std::string& name, std::uintmax_t size) const
    {
        const fs::path made = Game() / kPerson / name;
        ASSERT_TRUE(fs::exists(made)) << name;
        EXPECT_EQ(fs::file_size(made), size) << name;
        if (goldens::Updating()) {
            fs::copy_file(made, FixtureDir() / name, fs::copy_options::overwrite_existing);
            return;
        }
        EXPECT_TRUE(goldens::ReadFile(made) == goldens::ReadFile(FixtureDir() / name))
            << name << " differs from " << (FixtureDir() / name).string();
    }

    static goldens::Frame FrameOf(const fs::path& snapshot)
    {
        auto frame = goldens::DecodeSnapshot(goldens::ReadFile(snapshot));
        EXPECT_TRUE(frame) << snapshot;
        return frame.value_or(goldens::Frame{});
    }

    platform::Image DoctorPicture() const
    {
        return platform::LoadImageFile((Game() / kPerson / "doctor.bmp").string()).value_or(platform::Image{});
    }

    platform::testing::TempFolder folder;
};

TEST_F(FrontEndWalkthrough, TheFirstPlayAsksForTheAgeGroupOnceAndWritesTheSettingsFiles)
{
    for (const char* name : {"DialogMode.txt", "DifficultyLevel.txt", "personalize.txt", "GraphicsMode.txt",
                             "GameMode.txt", "GameRunning.txt"})
        ASSERT_FALSE(GameFile(name)) << "the demo as built holds " << name;
    ASSERT_EQ(Run("first-play"), 0);
    ExpectTrace("first-play", "first-play.trace");
    ExpectWindow("launcher.bmp", "launcher.rle", Launcher());
    ExpectWindow("age-group.bmp", "age-group.rle", AgeGroupMenu());
    ExpectGameFrame("intro.bmp", "intro.rle");
    ExpectFiles({{"DialogMode.txt", "On\r\n"},
                 {"DifficultyLevel.txt", "Hard\r\n"},
                 {"personalize.txt", "Off\r\n"},
                 {"GraphicsMode.txt", "32\r\n"},
                 {"GameMode.txt", "Normal\r\n"},
                 {"GameRunning.txt", "Off\r\n"}});

    ASSERT_EQ(Run("second-play"), 0);
    ExpectTrace("second-play", "second-play.trace");  // no age-group window
}

TEST_F(FrontEndWalkthrough, OptionsHoldInTheNextRunAndTheResetStartsTheGameAnew)
{
    ASSERT_EQ(Run("options"), 0);
    ExpectTrace("options", "options.trace");
    ExpectWindow("options.bmp", "options.rle", OptionsMenu());
    ExpectFiles({{"DifficultyLevel.txt", "Easy\r\n"}, {"GraphicsMode.txt", "16\r\n"}, {"personalize.txt", "On\r\n"}});

    // The age group was chosen once before, so Play starts the game at the
    // options' level. The demo walkthrough's commands are played as they
    // stand in the tree, and what the game does is compared with the Easy
    // walkthrough's trace as it stands there.
    goldens::WriteFile(Game() / "DialogMode.txt", "On\r\n");
    const std::string walkthrough = goldens::ReadFile(DemoWalkthroughDir() / "walkthrough.txt");
    ASSERT_FALSE(walkthrough.empty());
    ASSERT_EQ(Play("options-next-run", goldens::ReadFile(FixtureDir() / "options-next-run.txt") + walkthrough), 0);
    const std::string trace = goldens::ReadFile(TraceOf("options-next-run"));
    goldens::WriteFile(Work() / "front-end.trace",
                       Joined(LinesOf(trace, {"window", "inspect", "control", "field", "open", "beep", "pick"})));
    goldens::ExpectSameText(Work() / "front-end.trace", FixtureDir() / "options-next-run.trace");
    Lines played = LinesOf(trace, {"message", "screen"});
    // With the photo on the game also shows and hides the person cursor
    // around every sub-game; the rest is the same.
    std::erase_if(played, [](const std::string& line) { return Text::ContainsNoCase(line, "obj_personcursor"); });
    EXPECT_EQ(played,
              LinesOf(goldens::ReadFile(DemoWalkthroughDir() / "walkthrough-easy.trace"), {"message", "screen"}));

    // The room is the Easy walkthrough's golden frame as 16 bits show it,
    // with the default doctor picture beside the pointer.
    const auto pointer = PointerAtSnapshot(walkthrough, "room.bmp");
    ASSERT_TRUE(pointer) << "walkthrough.txt takes no snapshot room.bmp after a move";
    const goldens::Frame room = FrameOf(Shot("room.bmp"));
    auto golden = goldens::DecodeRuns(goldens::ReadFile(DemoWalkthroughDir() / "room-easy.rle"), room.pixels.size());
    ASSERT_TRUE(golden && golden->size() == room.pixels.size());
    goldens::Frame easy{room.width, room.height, std::move(*golden)};
    std::transform(easy.pixels.begin(), easy.pixels.end(), easy.pixels.begin(), AsShownAtSixteenBits);
    ExpectPersonCursor(room, easy, DoctorPicture(), *pointer, AsShownAtSixteenBits, Outside::Compared);
    ASSERT_TRUE(GameFile("userdata.txt")) << "the walkthrough's orderly end saves the game";

    ASSERT_EQ(Run("options-reset"), 0);
    ExpectTrace("options-reset", "options-reset.trace");
    EXPECT_FALSE(GameFile("userdata.txt"));
    ExpectGameFrame("fresh-room.bmp", "fresh-room.rle");  // no patient cured, no tool on the bar
}

TEST_F(FrontEndWalkthrough, AfterAnUncleanEndSafeModeIsOfferedAndThenHoldsForGood)
{
    ASSERT_EQ(Run("unclean-end"), 0);
    ExpectTrace("unclean-end", "unclean-end.trace");
    ExpectFiles({{"GameRunning.txt", "On\r\n"}, {"GameMode.txt", "Normal\r\n"}, {"DifficultyLevel.txt", "Hard\r\n"}});

    ASSERT_EQ(Run("safe-mode"), 0);
    ExpectTrace("safe-mode", "safe-mode.trace");  // the safe-mode window first, never the launcher before it
    ExpectWindow("safe-mode.bmp", "safe-mode.rle", SafeModeWindow());
    ExpectFiles({{"GameMode.txt", "Safe\r\n"}, {"DifficultyLevel.txt", "Hard\r\n"}, {"GameRunning.txt", "On\r\n"}});
    // The game ran at Easy: the safe variants of the patient scripts.
    for (const char* script :
         {"antiseptantPatientIllnessState", "fleapowderPatientIllnessState", "FootAndMouthVaccinePatientIllnessState",
          "FleaCollarPatientSecondToLastIllnessState", "CalciumShotPatientSecondToLastIllnessState",
          "RabiesVaccinePatientSecondToLastIllnessState", "AntibioticPatientSecondToLastIllnessState",
          "GrapesPatientIllnessState"}) {
        const fs::path scripts = Game() / kScripts;
        const std::string safe = goldens::ReadFile(scripts / (std::string(script) + "SafeMode.txt"));
        EXPECT_NE(safe, goldens::ReadFile(scripts / (std::string(script) + "NormalMode.txt"))) << script;
        EXPECT_EQ(goldens::ReadFile(scripts / (std::string(script) + ".txt")), safe) << script;
    }

    ASSERT_EQ(Run("look"), 0);
    ExpectTrace("look", "look-safe-mode-kept.trace");  // GameRunning.txt still says "On": no question
}

TEST_F(FrontEndWalkthrough, NormalModeWritesNothingAndTheNextStartAsksAgain)
{
    ASSERT_EQ(Run("unclean-end"), 0);
    ASSERT_EQ(Run("normal-mode"), 0);
    ExpectTrace("normal-mode", "normal-mode.trace");
    ExpectFiles({{"GameMode.txt", "Normal\r\n"}, {"GameRunning.txt", "On\r\n"}});
    ASSERT_EQ(Run("look"), 0);
    ExpectTrace("look", "look-asks-again.trace");
}

TEST_F(FrontEndWalkthrough, APhotoBecomesTheDoctorBesideThePointer)
{
    ASSERT_EQ(Run("photo"), 0);
    ExpectTrace("photo", "photo.trace");
    ExpectWindow("select.bmp", "select.rle", SelectPicture(), {5});
    ExpectWindow("outline.bmp", "outline.rle", PartitionPicture());
    ExpectWindow("suit.bmp", "suit.rle", EditDoctorCursor(), {17});
    ExpectWindow("done.bmp", "done.rle", Done());
    ExpectSamePicture("face.bmp", 3126);
    ExpectSamePicture("doctor.bmp", 24630);
    ExpectFiles({{"personalize.txt", "On\r\n"}, {"DifficultyLevel.txt", "Normal\r\n"}});
    // The pointer at (400, 300): doctor.bmp from (318, 250), its grey letting
    // the intro through.
    ASSERT_EQ(kPersonLeftOfPointer, 400 - 318);
    ASSERT_EQ(kPersonAbovePointer, 300 - 250);
    ExpectPersonCursor(FrameOf(Shot("person.bmp")), FrameOf(Shot("before.bmp")), DoctorPicture(), {400, 300},
                       AsShownAtThirtyTwoBits, Outside::Ignored);
}

TEST_F(FrontEndWalkthrough, TheSameCourseWithTheJpegMakesAFaceToo)
{
    std::string script = goldens::ReadFile(FixtureDir() / "photo.txt");
    const std::string bmp = "pick sample-photo.bmp";
    const auto at = script.find(bmp);
    ASSERT_NE(at, std::string::npos);
    script.replace(at, bmp.size(), "pick sample-photo.jpg");
    ASSERT_EQ(Play("photo-jpeg", script), 0);
    ExpectTrace("photo-jpeg", "photo.trace");
    EXPECT_EQ(fs::file_size(Game() / kPerson / "face.bmp"), 3126u);
    EXPECT_EQ(fs::file_size(Game() / kPerson / "doctor.bmp"), 24630u);
    // The JPEG's pixels are libjpeg's, so the face is compared loosely with
    // the one the bitmap gives: most of it is face, not the grey of the cut.
    const auto face = platform::LoadImageFile((Game() / kPerson / "face.bmp").string());
    const auto fromBitmap = platform::LoadImageFile((FixtureDir() / "face.bmp").string());
    ASSERT_TRUE(face && fromBitmap);
    ASSERT_EQ(face->pixels.size(), fromBitmap->pixels.size());
    const auto notGrey =
        std::count_if(face->pixels.begin(), face->pixels.end(), [](std::uint32_t pixel) { return pixel != kKeyGrey; });
    EXPECT_GT(notGrey, 600);
    long difference = 0;
    for (std::size_t i = 0; i < face->pixels.size(); ++i)
        for (const int shift : {0, 8, 16})
            difference += std::abs(static_cast<int>(face->pixels[i] >> shift & 0xFF) -
                                   static_cast<int>(fromBitmap->pixels[i] >> shift & 0xFF));
    EXPECT_LT(difference / static_cast<long>(face->pixels.size() * 3), 8);
}

TEST_F(FrontEndWalkthrough, TheLinksOpenTheDemosAddresses)
{
    ASSERT_EQ(Run("open-links"), 0);
    ExpectTrace("open-links", "open-links.trace");
    EXPECT_EQ(LinesOf(goldens::ReadFile(TraceOf("open-links")), {"open"}),
              (Lines{"open https://www.example.org/tumblewick/more/", "open https://www.example.org/tumblewick/",
                     "open https://www.example.org/tumblewick/", "open mailto:support@example.org"}));
}

}  // namespace
