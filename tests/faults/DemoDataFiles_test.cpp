// The demo game with one data file gone, or with a folder standing where
// the file should be (which no reader can read, whoever runs the test): the
// engine starts, loads its global tables and objects and builds every
// screen, and the file is named in a message box or a report line. Nothing
// crashes and nothing hangs. A sound file is the one exception: a sound
// whose file is not there is simply never played, without a word, and the
// rest of the game loads as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/logic/ScreenKeeper.h"
#include "engine/startup/StartupShutdown.h"
#include "engine/globals/Text.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/StartedSubgames.h"

namespace fs = std::filesystem;
using namespace GlobalVariables;

namespace {

enum class Damage { Deleted, FolderInItsPlace };

// What the player sees of the damage.
enum class Seen { FileNamed, Nothing };

struct DataFile {
    const char* kind;
    const char* path;  // under the program folder
    Seen seen = Seen::FileNamed;
};

// One file of each kind, from screens, their children, global objects and
// the sub-games.
constexpr DataFile kDataFiles[] = {
    {"screen list", "Info/screens.txt"},
    {"global object list", "Info/globalgameobjects.txt"},
    {"global script list", "Info/globalscriptstates.txt"},
    {"global sound list", "Info/globalsoundstates.txt"},
    {"screen description", "Info/screens/elevator/desc.txt"},
    {"child description", "Info/screens/floor1room1/puppy/desc.txt"},
    {"global object description", "Info/GlobalReferences/objects/doctor/desc.txt"},
    {"data", "Info/screens/floor1room1/data.txt"},
    {"states", "Info/screens/floor1hall1/states.txt"},
    {"sounds list", "Info/screens/floor1room1/kitten/sounds.txt"},
    {"script list", "Info/screens/floor1room1/kitten/scripts.txt"},
    {"script", "Info/GlobalReferences/scripts/toolonbar.txt"},
    {"children", "Info/screens/elevator/children.txt"},
    {"animation", "Info/screens/floor1room1/kitten/anim.txt"},
    {"frames", "Info/screens/floor1room1/kitten/frames.txt"},
    {"regions", "Info/screens/floor1room1/kitten/regions.txt"},
    {"picture", "Info/screens/floor2hall1/picture.bmp"},
    {"global sound", "Info/GlobalReferences/sounds/arrive.wma", Seen::Nothing},
    {"object sound", "Info/GlobalReferences/sounds/kittenhello.wma", Seen::Nothing},
    // The sub-games' files, read when their screens are built, turned on and started.
    {"game-settings file", "Info/screens/shooterscreen/playarea/settings.txt"},
    {"cell list", "Info/screens/shooterscreen/playarea/cells.txt"},
    {"formation file", "Info/shooterdata.txt"},
    {"square settings", "Info/screens/puzzlescreen/playarea/squaresettings.txt"},
    {"puzzle tile data", "Info/screens/puzzlescreen/playarea/tile/data.txt"},
    {"brick cell file", "Info/bricksscreen/cell1data.txt"},
    {"click cell file", "Info/germscreen/gooddata.txt"},
};

// Game paths in messages use backslashes and any letter case.
std::string AsGamePath(std::string text)
{
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

class DemoDataFiles : public enginetest::EngineTest {
protected:
    void LayDemo(const DataFile* damaged, Damage damage)
    {
        fs::remove_all(Game());
        fs::copy(TW_DEMO_GAME_DIR, Game(), fs::copy_options::recursive);
        if (damaged) {
            const fs::path file = Game() / damaged->path;
            ASSERT_TRUE(fs::remove(file)) << file;
            if (damage == Damage::FolderInItsPlace)
                fs::create_directory(file);
        }
        platform::ForgetCachedListings();
    }

    // Starts the game, builds every listed screen (a sub-game screen is also
    // turned on and its game started, so that its cells load) and shuts down.
    void Play()
    {
        headless.Dialogs().ClearRecords();
        trace.lines.clear();
        InitializeGame(&headless.Window(), 0, Game().string());
        {
            ScreenKeeper keeper;
            keeper.InitializeScreenKeeper("\\Info\\screens.txt", g_ptrGameLogicLayer, 0);
            for (const ScreenInfoEntry& entry : keeper.ScreenList()) {
                const GameObjectPtr screen = keeper.GetScreen(entry.m_strScreenName);
                if (!startedsubgames::Start(screen).empty())
                    screen->TurnOff();
            }
            keeper.Release();
        }
        try {
            ShutdownGame();
        } catch (const enginetest::ProgramEnded&) {
        }
    }

    // The message boxes and report lines of the run.
    std::vector<std::string> Complaints()
    {
        std::vector<std::string> found;
        for (const platform::RecordedBox& box : headless.Dialogs().Boxes())
            found.push_back("box " + box.text);
        for (const std::string& line : trace.lines)
            if (line.starts_with("warn "))
                found.push_back(line);
        return found;
    }

    bool Names(const std::vector<std::string>& complaints, const char* path) const
    {
        return std::any_of(complaints.begin(), complaints.end(), [&](const std::string& complaint) {
            return Text::ContainsNoCase(AsGamePath(complaint), AsGamePath(path));
        });
    }

    fs::path Game() const { return fs::path(folder.Path()) / "game"; }
};

TEST_F(DemoDataFiles, TheWholeDemoLoadsWithoutAComplaint)
{
    LayDemo(nullptr, Damage::Deleted);
    Play();
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

TEST_F(DemoDataFiles, AMissingOrUnreadableFileIsNamed)
{
    for (const DataFile& file : kDataFiles) {
        for (Damage damage : {Damage::Deleted, Damage::FolderInItsPlace}) {
            SCOPED_TRACE(std::string(file.kind) + " " + file.path +
                         (damage == Damage::Deleted ? " deleted" : " a folder"));
            LayDemo(&file, damage);
            Play();
            const std::vector<std::string> complaints = Complaints();
            if (file.seen == Seen::FileNamed)
                EXPECT_TRUE(Names(complaints, file.path)) << ::testing::PrintToString(complaints);
            else
                EXPECT_EQ(complaints, std::vector<std::string>{});
        }
    }
}

}  // namespace
