// The base object's message table, script statements and their macros.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/model/BaseGameObject.h"
#include "engine/model/GlobalTables.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/model/MessageNesting.h"
#include "engine/diagnostics/TestingObject.h"
#include "tests/support/BaseGameObjectTestAccess.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/MessageTestKinds.h"

namespace {

using messagetest::Adopt;
using messagetest::Log;
using messagetest::RecordingKind;
using Access = BaseGameObjectTestAccess;

// A spy parent above the room; in the room a visible "bag" and a hidden
// "Lamp" of type tool and a patient "kanga" holding a "pouch"; a global
// "doctor" outside the tree.
class MessageTree : public enginetest::EngineTest {
protected:
    // Each call builds the whole tree again from nothing, and the table-driven tests rely on that
    // by calling TearDown and SetUp once per case. Every recording object and the spy parent
    // append to the one shared log, so the order of its lines is the order of delivery across the
    // tree.
    void SetUp() override
    {
        EngineTest::SetUp();
        // The verify test opens the event log as "general.txt" and reads that name back through
        // folder.Get, so the app path must point at the test folder before anything is written.
        GlobalVariables::g_strAppPath = folder.Path();
        log = std::make_shared<Log>();
        parent = std::make_shared<messagetest::SpyParent>(log);
        room = RecordingKind::Make("room", "room", log);
        room->SetParent(parent);
        bag = RecordingKind::Make("bag", "tool", log);
        lamp = RecordingKind::Make("Lamp", "tool", log);
        // Lamp is the only object hidden at the start, which is what kAsBuilt records as "Lamp-".
        // showobj and showtype cases show their effect by turning it into "Lamp+".
        lamp->LetVisible(false);
        kanga = RecordingKind::Make("kanga", "patient", log);
        pouch = RecordingKind::Make("pouch", "part", log);
        Adopt(room, bag);
        Adopt(room, lamp);
        Adopt(room, kanga);
        Adopt(kanga, pouch);
        doctor = RecordingKind::Make("doctor", "doctor", log);
        // A fresh collection on each SetUp holds only the doctor. The doctor is never adopted, so
        // it stays out of the room's children until an addglobalobj_doctor message appends it.
        GlobalVariables::g_cGlobalGameObjects = std::make_unique<GameObjectCollection>();
        GlobalVariables::g_cGlobalGameObjects->Add(doctor, "doctor");

        // The table expects runscript_nothing to log nothing, even though a script named "nothing"
        // exists here. runscript_greet, by contrast, logs the script's line and then its mtp
        // reaching the parent.
        Access::AddScript(room->Base(), "greet", {"begin", "mtp ran_greet", "end"});
        Access::AddScript(room->Base(), "nothing", {"begin", "mtp ran_nothing", "end"});
        Access::AddState(room->Base(), "open");
        // Only the room and kanga echo gamewon. That is why useraction_gamewon logs those two
        // lines, room first, and totype_patient_useraction_gamewon logs kanga alone.
        messagetest::EchoActions(room->Base(), {"gamewon"});
        messagetest::EchoActions(kanga->Base(), {"gamewon"});
    }

    // Visibility of the room's children and the pouch, "+" shown, "-" hidden.
    std::string Shown()
    {
        // The order is fixed as bag, Lamp, kanga, pouch, each name followed by "+" or "-" and a
        // space. A fresh tree reads exactly kAsBuilt, and hiding kanga alone reads "bag+ Lamp-
        // kanga- pouch+ ".
        std::string shown;
        for (const auto& object : {bag, lamp, kanga, pouch})
            shown += object->GetObjectName() + (object->GetVisible() ? "+ " : "- ");
        return shown;
    }
    // Names follow the room's own child order, joined by commas with none in front. Removing the
    // bag gives "Lamp,kanga", and adding the doctor appends ",doctor".
    std::string ChildNames()
    {
        std::string names;
        for (const GameObjectPtr& child : *room->GetChildren())
            names += (names.empty() ? "" : ",") + child->GetObjectName();
        return names;
    }

    // Lines take three forms: "X <- message from Y" for a delivery, "X says ..." for script or
    // echo output, and "X enters state" for a state change. Tests compare whole logs, so order
    // matters.
    std::shared_ptr<Log> log;
    std::shared_ptr<messagetest::SpyParent> parent;
    std::shared_ptr<RecordingKind> room, bag, lamp, kanga, pouch, doctor;
};

constexpr const char* kAsBuilt = "bag+ Lamp- kanga+ pouch+ ";
constexpr const char* kAllChildren = "bag,Lamp,kanga";

// A case that leaves out shown and children expects both to stay exactly as SetUp built them.
struct PlayCase {
    const char* message;
    Log expected;
    const char* shown = kAsBuilt;
    const char* children = kAllChildren;
};

// One case per row of the table, in its order, then the words that are
// missing their target or rest.
const PlayCase kPlayCases[] = {
    {"showobj_lamp", {}, "bag+ Lamp+ kanga+ pouch+ "},
    {"xSHOWOBJx_LAMP", {}, "bag+ Lamp+ kanga+ pouch+ "},
    {"runscript_greet", {"room says mtp ran_greet", "parent <- ran_greet from room"}},
    {"runscriptcs_greet", {"room says mtp ran_greet", "parent <- ran_greet from room"}},
    {"runscript_nothing", {}},
    {"runscript_missing", {}},
    {"useraction_gamewon", {"room says saw gamewon", "kanga says saw gamewon"}},
    {"hidetype_tool", {"parent <- hidetype_tool from room"}, "bag- Lamp- kanga+ pouch+ "},
    {"hideobj_kanga", {"parent <- hideobj_kanga from room"}, "bag+ Lamp- kanga- pouch+ "},
    {"hideobjcs_kanga", {"parent <- hideobjcs_kanga from room"}, "bag+ Lamp- kanga- pouch+ "},
    {"addglobalobj_doctor", {}, kAsBuilt, "bag,Lamp,kanga,doctor"},
    {"addglobalobj_ghost", {}},
    {"showtype_TOOL", {}, "bag+ Lamp+ kanga+ pouch+ "},
    {"totype_patient_useraction_gamewon", {"kanga <- useraction_gamewon from room", "kanga says saw gamewon"}},
    {"toobj_bag_changestate_open", {"bag <- changestate_open from room", "bag enters open"}},
    {"toobj_kanga_hideobj_pouch",
     {"kanga <- hideobj_pouch from room", "room <- hideobj_pouch from kanga", "parent <- hideobj_pouch from room"},
     "bag+ Lamp- kanga+ pouch- "},
    {"toobj_doctor_runstate_tryagain", {"doctor <- runstate_tryagain from room", "doctor enters tryagain"}},
    {"toobj_nobody_changestate_open", {}},
    {"toscreen_hall", {"parent <- toscreen_hall from room"}},
    {"runstate_open", {"room enters open"}},
    {"changestate_open", {"room enters open"}},
    {"PROCESSSTATE_open", {"room enters open"}},
    {"cs_hall", {"parent <- cs_hall from room"}},
    {"docs", {"parent <- docs from room"}},
    {"removeobj_BAG", {}, kAsBuilt, "Lamp,kanga"},
    {"removeobj_ghost", {"parent <- removeobj_ghost from room"}},
    {"playmusic", {"parent <- playmusic from room"}},
    // Words missing: the message is dropped, not passed up.
    {"showobj", {}},
    {"hidetype", {}},
    {"toobj_bag", {}},
    {"totype_patient", {}},
    {"removeobj", {}},
};

// Each row is checked on a freshly built tree. From the table: the verb is matched whatever its
// case, even inside other letters ("xSHOWOBJx_LAMP" acts like showobj_lamp). toobj and totype hand
// the rest of the message to their target, which logs it as coming from the room. A target that is
// not found makes removeobj climb to the parent. An unknown word such as playmusic climbs too. A
// message that lacks its target or its rest is dropped outright. isValid stays false in every row,
// since nothing here runs in verify mode.
TEST_F(MessageTree, EachRowOfTheMessageTable)
{
    for (const PlayCase& c : kPlayCases) {
        // TearDown comes before SetUp so each row starts from the built tree, not from the
        // previous row's hidden objects, removed children or added doctor.
        TearDown();
        SetUp();
        bool isValid = false;
        // The false third argument means the message acts rather than being only checked.
        room->Base().HandleMessage(c.message, nullptr, false, isValid);
        EXPECT_EQ(*log, c.expected) << c.message;
        EXPECT_EQ(Shown(), c.shown) << c.message;
        EXPECT_EQ(ChildNames(), c.children) << c.message;
        EXPECT_FALSE(isValid) << c.message;
    }
}

TEST_F(MessageTree, ToObjDoctorWithoutAGlobalDoctorIsLost)
{
    // With the collection reset to null, toobj finds no global doctor. The message then reaches no
    // one and does not climb to the parent either.
    GlobalVariables::g_cGlobalGameObjects.reset();
    bool isValid = false;
    room->Base().HandleMessage("toobj_doctor_changestate_tryagain", nullptr, false, isValid);
    EXPECT_TRUE(log->empty());
}

// validBefore is what isValid holds going in, so a case can show whether the message sets it,
// clears it or leaves it. warning is the single line expected in general.txt; an empty warning
// expects an empty file.
struct VerifyCase {
    const char* message;
    bool validBefore;
    bool validAfter;
    Log expected;
    const char* warning = "";
    const char* children = kAllChildren;
};

// From the rows: a message that finds what it names turns false into true (useraction_gamewon,
// addglobalobj_doctor, changestate_open, removeobj_bag). One that names nothing found, or lacks
// its word, turns true into false (showobj_ghost, hideobj_ghost, showtype_ghost, showobj).
// hidetype, totype_ghost, toobj_nobody and removeobj_ghost leave the value as it was. The two
// hidetype_ghost rows write their warning only when isValid came in false.
const VerifyCase kVerifyCases[] = {
    {"showobj_lamp", true, true, {}},
    {"showobj_ghost", true, false, {}},
    {"useraction", true, false, {}},
    {"useraction_gamewon", false, true, {}},
    {"hidetype_tool", false, false, {"parent <- hidetype_tool from room"}},
    {"hidetype_ghost",
     false,
     false,
     {"parent <- hidetype_ghost from room"},
     "room Warning: Did not Find the type requested by the message hidetype_ghost"},
    {"hidetype_ghost", true, true, {"parent <- hidetype_ghost from room"}},
    {"hideobj_ghost",
     true,
     false,
     {"parent <- hideobj_ghost from room"},
     "room Warning: Did not Find the object requested by the message hideobj_ghost"},
    {"addglobalobj_doctor", false, true, {}},
    {"addglobalobj_ghost", true, false, {}},
    {"showtype_ghost",
     true,
     false,
     {},
     "room Warning: Did not Find the object requested by the message showtype_ghost"},
    {"totype_ghost_x", true, true, {}, "room Warning: Did not Find the type requested by the message totype_ghost_x"},
    {"toobj_bag_showobj_ghost", true, false, {"bag <- showobj_ghost from room"}},
    {"toobj_nobody_x", true, true, {}},
    {"changestate_open", false, true, {}},
    {"runstate_open", false, true, {}},
    {"removeobj_bag", false, true, {}},
    {"removeobj_ghost", true, true, {"parent <- removeobj_ghost from room"}},
    {"showobj", true, false, {}},
};

// In verify mode nothing is hidden, shown, added or removed, so visibility is always kAsBuilt.
// Even so, messages still climb to the parent (hidetype_tool, removeobj_ghost), and toobj still
// delivers to its target, which gives its own answer.
TEST_F(MessageTree, VerifyModeAnswersAndChangesNothing)
{
    for (const VerifyCase& c : kVerifyCases) {
        TearDown();
        SetUp();
        // A new event log for each case means general.txt holds at most that case's warning.
        GlobalVariables::g_ptrEventLog = std::make_shared<TestingObject>();
        GlobalVariables::g_ptrEventLog->Initialize("general", "general.txt", nullptr, 10);
        bool isValid = c.validBefore;
        room->Base().HandleMessage(c.message, nullptr, true, isValid);
        GlobalVariables::g_ptrEventLog.reset();
        EXPECT_EQ(isValid, c.validAfter) << c.message;
        EXPECT_EQ(*log, c.expected) << c.message;
        EXPECT_EQ(Shown(), kAsBuilt) << c.message;
        EXPECT_EQ(ChildNames(), c.children) << c.message;
        // A warning is written as one line ending in "\r\n". For example, hideobj_ghost gives
        // "room Warning: Did not Find the object requested by the message hideobj_ghost\r\n".
        EXPECT_EQ(folder.Get("general.txt"), *c.warning ? std::string(c.warning) + "\r\n" : "") << c.message;
    }
}

// The message starts at kanga, the pouch's parent, and every level passes it on. The room hides
// secondPouch only because it shares the name, so hideobj matches by name at each level it passes
// through.
TEST_F(MessageTree, HideObjClimbsAndHidesOnEveryLevel)
{
    // The room's own child named like the grandchild is hidden on the way up.
    auto secondPouch = RecordingKind::Make("pouch", "part", log);
    Adopt(room, secondPouch);
    bool isValid = false;
    pouch->Base().NotifyParent("hideobj_pouch", false, isValid);
    EXPECT_FALSE(secondPouch->GetVisible());
    EXPECT_EQ(*log, (Log{"kanga <- hideobj_pouch from pouch", "room <- hideobj_pouch from kanga",
                         "parent <- hideobj_pouch from room"}));
}

// The type matches without regard to case ("TOOL" reaches type "tool"), and the hidden Lamp is
// reached too, while kanga and its pouch are not. Each child enters the state before the next one
// is told, in child order.
TEST_F(MessageTree, NotifyChildReachesOnlyChildrenOfTheType)
{
    room->Base().NotifyChild("changestate_open", "TOOL");
    EXPECT_EQ(*log, (Log{"bag <- changestate_open from room", "bag enters open", "Lamp <- changestate_open from room",
                         "Lamp enters open"}));
}

TEST_F(MessageTree, WithoutAParentAMessageIsDropped)
{
    room->SetParent(nullptr);
    bool isValid = false;
    // With no parent, the message goes nowhere and nothing at all is logged.
    room->Base().NotifyParent("cs_hall", false, isValid);
    EXPECT_TRUE(log->empty());
}

// The bag's script tells the bag, through the room, to run that script
// again, twice: unbounded, the recursion overflows the stack, and each level
// doubles the work of the one before.
TEST_F(MessageTree, AMessageThatSetsItselfOffIsCutAtTheNestingBound)
{
    using GlobalVariables::kMostNestedDeliveries;
    Access::AddScript(bag->Base(), "press",
                      {"begin", "mtp toobj_bag_runscript_press", "mtp toobj_bag_runscript_press", "end"});
    // The chain runs twice against the same bound. Equal counts in both rounds show the nesting
    // depth is back to zero after a cut, and the empty trace in round two shows the warning is
    // given only once.
    for (int round = 1; round <= 2; ++round) {
        log->clear();
        trace.lines.clear();
        bool isValid = false;
        room->Base().HandleMessage("toobj_bag_runscript_press", nullptr, false, isValid);
        std::size_t delivered = 0;
        for (const std::string& line : *log)
            delivered += line.starts_with("bag <- ") ? 1 : 0;
        // Two deliveries a round trip (the room, then the bag), down to the
        // bound; then the rest of the chain is dropped as it unwinds.
        EXPECT_EQ(delivered, static_cast<std::size_t>(kMostNestedDeliveries / 2)) << round;
        // The log may hold fewer than eight lines per allowed delivery. This linear bound would be
        // exceeded by the doubling chain if the second mtp at each level were still delivered
        // after the cut.
        EXPECT_LT(log->size(), static_cast<std::size_t>(8 * kMostNestedDeliveries)) << round;
        // Reported the first time only.
        const std::vector<std::string> expected = {
            "warn room: messages nest more than 256 deep: \"toobj_bag_runscript_press\" is dropped, with every "
            "message it would still set off"};
        EXPECT_EQ(trace.lines, round == 1 ? expected : std::vector<std::string>{}) << round;
    }

    // Once the chain has returned, messages are delivered as before.
    log->clear();
    bool isValid = false;
    room->Base().HandleMessage("runscript_greet", nullptr, false, isValid);
    EXPECT_EQ(*log, (Log{"room says mtp ran_greet", "parent <- ran_greet from room"}));
}

// --- Script statements ---

class Statements : public MessageTree {
protected:
    // Runs one statement on the room and answers what reached the parent.
    Log Climbed(const std::string& statement)
    {
        // The log is cleared first so only this statement's lines are read. Of those, only
        // deliveries to the spy parent are kept, trimmed down to the message itself.
        log->clear();
        bool isValid = false;
        room->Interpret(statement, false, isValid);
        Log climbed;
        for (const std::string& line : *log)
            if (line.rfind("parent <- ", 0) == 0)
                climbed.push_back(line.substr(10, line.find(" from ") - 10));
        return climbed;
    }
};

// From the cases: the verb matches in any case ("MTP"), but tags match only in lower case, so
// "<ObjectName>" stays as written. After "<currentstate>" is put in, a following
// "<currentrootstate>" stays as written, whereas "<objecttype>" and "<currentregion>" both expand.
// "<incrementstate>" leaves "better2-highlight" as it is. An argument ends at the first space, so
// "a  b" climbs as "a".
TEST_F(Statements, MacrosPutInTheirFirstOccurrence)
{
    room->LetObjectName("toolroom");
    Access::AddState(room->Base(), "better2-highlight");
    // A current state carrying the highlight part makes "<currentstate>" and "<currentrootstate>"
    // give different text.
    Access::SetCurrentState(room->Base(), "better2-highlight");
    Access::SetCurrentRegion(room->Base(), "head");
    struct Case {
        const char* statement;
        const char* climbs;
    };
    const Case cases[] = {
        {"mtp hello_<objectname>_<ObjectName>", "hello_toolroom_<ObjectName>"},
        {"MTP <objecttype>_<currentregion>", "room_head"},
        {"mtp <currentstate>", "better2-highlight"},
        {"mtp <currentrootstate>", "better2"},
        {"mtp <currentstate>_<currentrootstate>", "better2-highlight_<currentrootstate>"},
        {"mtp <incrementstate>", "better2-highlight"},
        {"mtp a  b", "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Climbed(c.statement), (Log{c.climbs})) << c.statement;
}

// "default" in any case counts as better0, and betterN becomes betterN+1 in lower case ("Better9"
// gives "better10"). A name that is not better plus a number stays as it is. The count stops at
// 32767: "better32766" rises to it, while 32767 and anything above stay unchanged.
TEST_F(Statements, IncrementStateNameCountsBetterStates)
{
    struct Case {
        const char* state;
        const char* next;
    };
    const Case cases[] = {
        {"default", "better1"},
        {"DEFAULT", "better1"},
        {"better1", "better2"},
        {"Better9", "better10"},
        {"open", "open"},
        // No number to count on: the name stays.
        {"betterx", "betterx"},
        {"better", "better"},
        {"better32767", "better32767"},
        {"better99999", "better99999"},
        {"better32766", "better32767"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Access::IncrementStateName(room->Base(), c.state), c.next) << c.state;
}

// The highlight part is dropped with or without a hyphen and whatever its case ("HIGHLIGHTdefault"
// gives "default"). A name without it comes back unchanged.
TEST_F(Statements, CurrentRootStateDropsTheHighlight)
{
    for (const auto& [state, root] : std::vector<std::pair<std::string, std::string>>{
             {"default-highlight", "default"}, {"HIGHLIGHTdefault", "default"}, {"open", "open"}}) {
        Access::AddState(room->Base(), state);
        Access::SetCurrentState(room->Base(), state);
        EXPECT_EQ(Access::GetCurrentRootState(room->Base()), root) << state;
    }
}

// From default, "<incrementstate>" names better1, the state added here. The upper-case RUNSTATE
// verb still works.
TEST_F(Statements, StateVerbsGoThroughTheKind)
{
    Access::AddState(room->Base(), "better1");
    Access::SetCurrentState(room->Base(), "default");
    log->clear();
    bool isValid = false;
    room->Base().Interpret("change <incrementstate>", false, isValid);
    room->Base().Interpret("RUNSTATE open", false, isValid);
    EXPECT_EQ(*log, (Log{"room enters better1", "room enters open"}));
    // runstate remembers only the state that was current when it ran, which is better1 after the
    // change; the change itself remembers nothing.
    EXPECT_EQ(Access::ReturnStates(room->Base()), (std::vector<std::string>{"better1"}));
}

TEST_F(Statements, UnknownVerbsAndMissingArgumentsDoNothing)
{
    // The list covers an empty statement, blanks only, an unknown verb, and known verbs with no
    // argument.
    for (const char* statement : {"", "   ", "jump high", "mtp", "change", "runsound", "runstate"}) {
        log->clear();
        bool isValid = false;
        room->Base().Interpret(statement, false, isValid);
        EXPECT_TRUE(log->empty()) << statement;
        EXPECT_FALSE(isValid) << statement;
        isValid = true;
        // Verify mode clears a true isValid for each of these, so a bad statement is reported even
        // when earlier ones passed.
        room->Base().Interpret(statement, true, isValid);
        EXPECT_FALSE(isValid) << "verify " << statement;
    }
}

TEST_F(Statements, VerifyModeChecksInsteadOfActing)
{
    struct Case {
        const char* statement;
        bool validBefore;
        bool validAfter;
        Log expected;
    };
    // change, runstate and runsound are only checked, with nothing logged, and they set isValid
    // true; "runsound nothing" passes as well. mtp still climbs in verify mode, and this parent
    // leaves isValid as it came in.
    const Case cases[] = {
        {"change open", false, true, {}},
        {"runstate open", false, true, {}},
        {"runsound nothing", false, true, {}},
        // The message climbs in verify mode; the parent answers (here: leaves it).
        {"mtp cs_hall", true, true, {"parent <- cs_hall from room"}},
        {"mtp cs_hall", false, false, {"parent <- cs_hall from room"}},
    };
    for (const Case& c : cases) {
        log->clear();
        bool isValid = c.validBefore;
        room->Base().Interpret(c.statement, true, isValid);
        EXPECT_EQ(isValid, c.validAfter) << c.statement;
        EXPECT_EQ(*log, c.expected) << c.statement;
    }
}

// Before any collection exists, lookups answer null. Among entries whose names differ only in
// case, the first one added is found. Sound- and script-state lookups answer null here. The
// globals are reset at both ends so neighbouring tests start clean.
TEST(GlobalLookups, FirstEntryByNameWithoutRegardToCase)
{
    GlobalVariables::ResetAllGlobals();
    auto log = std::make_shared<Log>();
    auto first = RecordingKind::Make("Doctor", "doctor", log);
    auto second = RecordingKind::Make("doctor", "doctor", log);
    EXPECT_EQ(GlobalVariables::GetGlobalObject("doctor"), nullptr);
    GlobalVariables::g_cGlobalGameObjects = std::make_unique<GameObjectCollection>();
    GlobalVariables::g_cGlobalGameObjects->Add(first);
    GlobalVariables::g_cGlobalGameObjects->Add(second);
    EXPECT_EQ(GlobalVariables::GetGlobalObject("DOCTOR"), first);
    EXPECT_EQ(GlobalVariables::GetGlobalObject("nurse"), nullptr);
    EXPECT_EQ(GlobalVariables::GetGlobalSoundState("x"), nullptr);
    EXPECT_EQ(GlobalVariables::GetGlobalScriptState("x"), nullptr);
    GlobalVariables::ResetAllGlobals();
}

}  // namespace
