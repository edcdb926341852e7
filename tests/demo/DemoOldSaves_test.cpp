// Games saved with the demo's data of before the kitten and the calf needed
// a third tool (fixtures/demo-old-saves), and a new game: whatever a child
// does next, at either difficulty, every patient can still be cured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/demo/Clinic.h"
#include "tests/demo/SavedGameFile.h"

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

TEST(DemoOldSaves, EveryPatientCanStillBeCuredWhateverTheChildDoesNext)
{
    for (const Difficulty difficulty : {Difficulty::Normal, Difficulty::Easy}) {
        const Clinic clinic(difficulty);
        for (const Start& start : kStarts) {
            const std::string name = start.savedGame ? start.savedGame : "a new game";
            SCOPED_TRACE(name + (difficulty == Difficulty::Easy ? " at Easy" : " at Normal"));
            if (start.savedGame) {
                const std::vector<SavedRecord> saved = ReadSavedGame(kOldSaves / start.savedGame);
                for (const auto& [room, patient] : {std::pair{"floor1room1", "kitten"}, {"floor2room1", "calf"}}) {
                    const SavedRecord* roomRecord = FindRecord(saved, room);
                    const SavedRecord* record = roomRecord ? FindRecord(roomRecord->children, patient) : nullptr;
                    EXPECT_EQ(record ? record->state : "default", start.kittenAndCalf) << patient;
                }
            }
            const World world = start.savedGame ? clinic.FromSavedGame(kOldSaves / start.savedGame) : clinic.NewGame();
            EXPECT_EQ(clinic.DeadEnds(world), std::vector<std::string>{});
        }
    }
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

}  // namespace
