// Games saved with the demo's data of before the kitten and the calf needed
// a third tool (fixtures/demo-old-saves), and a new game: whatever a child
// does next, at either difficulty, every patient can still be cured, no hint
// shows a tool where the child cannot find it, and the last cure brings the
// party.
#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

#include "tests/demo/Clinic.h"
#include "tests/demo/SavedGameFile.h"
#include "tools/artgen/HintBubbles.h"

namespace {

using namespace demodata;

const fs::path kOldSaves = fs::path(TW_FIXTURES_DIR) / "demo-old-saves";

// Each old save, and the state it keeps the kitten and the calf in: every
// state the earlier data let them rest in.
struct Start {
    const char* savedGame;  // none: a new game
    const char* kittenAndCalf;
};
const Start kStarts[] = {
    {nullptr, "default"},
    {"sick-bar-full.userdata.txt", "default"},
    {"first-tools-bar-full.userdata.txt", "better1"},
    {"ready-to-play.userdata.txt", "better2"},
    {"games-left-halfway.userdata.txt", "better2-playing"},
    {"cured.userdata.txt", "better3"},
};

// Calls check with the clinic and the world of every start, at Normal and at
// Easy, each under its own trace.
template <typename Check>
void ForEveryStart(Check check)
{
    for (const Difficulty difficulty : {Difficulty::Normal, Difficulty::Easy}) {
        const Clinic clinic(difficulty);
        for (const Start& start : kStarts) {
            SCOPED_TRACE(std::string(start.savedGame ? start.savedGame : "a new game") +
                         (difficulty == Difficulty::Easy ? " at Easy" : " at Normal"));
            const World world = start.savedGame ? clinic.FromSavedGame(kOldSaves / start.savedGame) : clinic.NewGame();
            check(clinic, start, world);
        }
    }
}

TEST(DemoOldSaves, EveryPatientCanStillBeCuredWhateverTheChildDoesNext)
{
    ForEveryStart([](const Clinic& clinic, const Start& start, const World& world) {
        if (start.savedGame) {
            const std::vector<SavedRecord> saved = ReadSavedGame(kOldSaves / start.savedGame);
            for (const auto& [room, patient] : {std::pair{"floor1room1", "kitten"}, {"floor2room1", "calf"}}) {
                const SavedRecord* roomRecord = FindRecord(saved, room);
                const SavedRecord* record = roomRecord ? FindRecord(roomRecord->children, patient) : nullptr;
                EXPECT_EQ(record ? record->state : "default", start.kittenAndCalf) << patient;
            }
        }
        EXPECT_EQ(clinic.DeadEnds(world), std::vector<std::string>{});
    });
}

// The tools the doctor's bubble of a hint shows, as its pictures draw them.
std::vector<std::string> ToolsShownByBubble(const std::string& hint)
{
    std::vector<std::string> tools;
    for (const QString& tool : artgen::ToolsShownBy(QString::fromStdString(hint)))
        tools.push_back(tool.toStdString());
    return tools;
}

// Wherever a child has taken the tools, the book or the hand on a patient
// makes the doctor show the tool it needs where it is: on the bar, or on its
// shelf, from the tool room's door.
TEST(DemoOldSaves, NoHintShowsAToolOutOfSightWhateverTheChildDoesNext)
{
    ForEveryStart([](const Clinic& clinic, const Start&, const World& world) {
        EXPECT_EQ(clinic.ToolsOutOfSight(world, ToolsShownByBubble), std::vector<std::string>{});
    });
}

// Whatever the order of the cures, the fourth brings the party and no
// earlier one does; a game saved with all four cured brings it at a click on
// any of them.
TEST(DemoOldSaves, TheLastCureAndNoOtherBringsTheParty)
{
    ForEveryStart([](const Clinic& clinic, const Start&, const World& world) {
        EXPECT_EQ(clinic.EndingFaults(world), std::vector<std::string>{});
    });
}

// A kitten that still needs a tool no shelf and no bar holds any more can
// never be cured, and the search finds that world.
TEST(DemoOldSaves, APatientShortOfAToolThatIsGoneIsADeadEnd)
{
    const Clinic clinic(Difficulty::Easy);
    World world = clinic.NewGame();
    world.gone.insert("antiseptant");
    EXPECT_EQ(clinic.DeadEnds(world).size(), 1u);
}

// The search finds a tool asked after that nothing holds (no hint comes), a
// hint that a script names and that shows a shelf tool, and an answer that
// shows another tool than the one asked after.
TEST(DemoOldSaves, TheSearchFindsAHintOutOfSight)
{
    const Clinic clinic(Difficulty::Easy);
    World world = clinic.NewGame();
    world.gone.insert("antiseptant");
    const std::vector<std::string> noHint = clinic.ToolsOutOfSight(world, ToolsShownByBubble);
    ASSERT_EQ(noHint.size(), 1u);
    EXPECT_NE(noHint[0].find("nothing holds antiseptant"), std::string::npos) << noHint[0];

    const auto welldoneShowsGrapes = [](const std::string& hint) {
        return hint == "welldone" ? std::vector<std::string>{"grapes"} : ToolsShownByBubble(hint);
    };
    const std::vector<std::string> named = clinic.ToolsOutOfSight(clinic.NewGame(), welldoneShowsGrapes);
    ASSERT_EQ(named.size(), 1u);
    EXPECT_NE(named[0].find("\"welldone\", named by its script, shows grapes"), std::string::npos) << named[0];

    const auto fetchShowsTwo = [](const std::string& hint) {
        std::vector<std::string> tools = ToolsShownByBubble(hint);
        if (hint.starts_with("fetch"))
            tools.push_back("bandage");
        return tools;
    };
    EXPECT_EQ(clinic.ToolsOutOfSight(clinic.NewGame(), fetchShowsTwo).size(), 1u);
}

}  // namespace
