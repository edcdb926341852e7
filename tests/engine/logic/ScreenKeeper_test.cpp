// The screen keeper: the screen list, the cache with its stamps and
// eviction, mementos and the saved game, damaged and failing files.
#include "engine/logic/ScreenKeeper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/globals/FileUtilities.h"
#include "objects/ButtonObject.h"
#include "objects/ScreenObject.h"
#include "objects/ToolObject.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/TestObjects.h"

namespace fs = std::filesystem;

namespace {

// Builds screens from their description files as the factory would, with
// fixed children: the tool bar holds the hand tool and a scroll button,
// every other screen but the cursor screen a lamp and a chair.
class TestScreenBuilder {
public:
    // Reads the screen's type and name from the first two lines of its description file, then adds
    // children by that name, compared without case. Each call bumps the build count, which is how
    // tests tell a cache hit from a fresh build.
    GameObjectPtr operator()(const std::string& fileName, GdiHandle, const std::shared_ptr<ParentObject>& parent)
    {
        auto description =
            GlobalVariables::OpenTextStream(fileName, platform::OpenMode::ForReading, GlobalVariables::Create::No);
        const std::string type = description->ReadLine();
        const std::string name = description->ReadLine();
        auto screen = MakeLoadedObject<ScreenObject>(type, name, parent);
        if (Text::EqualsNoCase(name, "tools")) {
            screen->AddChildObject(MakeLoadedObject<ToolObject>("tool", "handtool", screen));
            screen->AddChildObject(MakeLoadedObject<ButtonObject>("button", "scrollleft", screen));
        } else if (!Text::EqualsNoCase(name, "cursors")) {
            screen->AddChildObject(MakeLoadedObject<ButtonObject>("button", "lamp", screen));
            screen->AddChildObject(MakeLoadedObject<ButtonObject>("button", "chair", screen));
        }
        ++*builds;
        return screen;
    }

    // Held through a shared pointer so every copy of this builder counts into the same number the
    // tests read.
    std::shared_ptr<int> builds = std::make_shared<int>(0);
};

// Answers the keeper's questions about the current and previous screen; tests set the two pointers
// directly, and eviction passes over whatever they hold.
class LayerScreens final : public ScreenKeeper::ShownScreens {
public:
    GameObjectPtr CurrentScreen() override { return current; }
    GameObjectPtr PreviousScreen() override { return previous; }
    GameObjectPtr current;
    GameObjectPtr previous;
};

class ScreenKeeperTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Each test gets its own copy of the fixture tree, so saves and puts never touch the
        // fixtures themselves.
        fs::copy(fs::path(TW_FIXTURES_DIR) / "screen-keeper", folder.Path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        GlobalVariables::g_strAppPath = folder.Path();
        keeper.InitializeScreenKeeper("\\Info\\screens.txt", layer, 7, shown);
    }
    void TearDown() override
    {
        // Tests that already called Release pass through here too; a second Release is shown to be
        // harmless in ReleaseFreesTheCachedScreensOnce.
        keeper.Release();
        EngineTest::TearDown();
    }

    // Names in cache order; tests compare whole lists, so the order in which screens were added
    // and dropped matters.
    std::vector<std::string> CachedNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : keeper.ScreenCache())
            names.push_back(entry->m_ptrGameObject->GetObjectName());
        return names;
    }
    std::vector<std::string> MementoNames() const
    {
        std::vector<std::string> names;
        for (const auto& memento : keeper.Mementos())
            names.push_back(memento->m_strObjectName);
        return names;
    }
    // Dereferences the Find result unchecked, so only call it for a name known to be cached.
    ScreenCacheEntry& Entry(const std::string& name) { return **keeper.ScreenCache().Find(name); }
    // Gives nullptr when the screen has no child of that name.
    GameObjectPtr Child(const GameObjectPtr& screen, const std::string& name)
    {
        GameObjectPtr* child = screen->GetChildren()->Find(name);
        return child ? *child : nullptr;
    }
    int Warnings() const
    {
        // A warning is any trace line starting with "warn".
        return static_cast<int>(std::count_if(trace.lines.begin(), trace.lines.end(),
                                              [](const std::string& line) { return line.starts_with("warn"); }));
    }

    TestScreenBuilder builder;
    std::shared_ptr<enginetest::RecordingLayer> layer = std::make_shared<enginetest::RecordingLayer>();
    std::shared_ptr<LayerScreens> shown = std::make_shared<LayerScreens>();
    ScreenKeeper keeper{builder};
};

TEST_F(ScreenKeeperTest, ListsEveryScreenByItsDescriptionName)
{
    // The count includes the tool bar and the cursor screen, which the enumeration below leaves
    // out; lookups ignore case, as "INTROSCREEN" shows.
    EXPECT_EQ(keeper.ScreenList().Count(), 10u);
    EXPECT_TRUE(keeper.DoesScreenExist("INTROSCREEN"));
    EXPECT_FALSE(keeper.DoesScreenExist("basement"));
    std::vector<std::string> names{"kept"};
    // Appends to what the vector already holds, keeping "kept", and gives names as written in the
    // description files, such as "DoctorTutorial".
    keeper.EnumerateScreens(names);
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "introscreen", "floor1hall1", "room1", "room2", "room3",
                                               "elevator", "squaregame", "DoctorTutorial"}));
}

TEST_F(ScreenKeeperTest, SkipsEmptyMissingAndDuplicateListEntries)
{
    ScreenKeeper other{builder};
    // The bad list holds an empty, a missing and a duplicate entry: the missing file gives one
    // message box naming it, the duplicate one warning, and the rest load with their paths as
    // listed.
    other.InitializeScreenKeeper("\\Info\\badscreens.txt", layer, 7);
    std::vector<std::string> names;
    other.EnumerateScreens(names);
    EXPECT_EQ(names, (std::vector<std::string>{"introscreen", "room1", "room2"}));
    EXPECT_EQ(other.ScreenList().Find("room1")->m_strScreenFilePath, "\\Info\\screens\\room1.txt");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find("missing.txt"), std::string::npos);
    EXPECT_EQ(Warnings(), 1);  // the duplicate
}

TEST_F(ScreenKeeperTest, BuildsOnceThenFetchesFromTheCache)
{
    GameObjectPtr room = keeper.GetScreen("room1");
    ASSERT_TRUE(room);
    EXPECT_EQ(room->GetParent(), layer);
    // A new entry starts at stamp 0; each later GetScreen raised it by one, whether a hit on this
    // screen (0 to 1) or a miss on an unknown name (1 to 2).
    EXPECT_EQ(Entry("room1").m_nTimeStamp, 0);

    // A different case still finds the cached object, so the builder runs only once.
    EXPECT_EQ(keeper.GetScreen("ROOM1"), room);
    EXPECT_EQ(*builder.builds, 1);
    EXPECT_EQ(Entry("room1").m_nTimeStamp, 1);

    EXPECT_EQ(keeper.GetScreen("basement"), nullptr);
    EXPECT_EQ(Entry("room1").m_nTimeStamp, 2);
}

TEST_F(ScreenKeeperTest, FetchingAScreenClearsItsReleasedMark)
{
    GameObjectPtr room = keeper.GetScreen("room1");
    keeper.FreeToReleaseScreen(room);
    // nullptr is ignored; fetching the screen again clears the mark, so a screen in use is not
    // eligible for eviction.
    keeper.FreeToReleaseScreen(nullptr);
    EXPECT_TRUE(Entry("room1").m_bIsReleased);
    keeper.GetScreen("room1");
    EXPECT_FALSE(Entry("room1").m_bIsReleased);
}

TEST_F(ScreenKeeperTest, TutorialAndSubgameScreensAreNeverCachedOrKept)
{
    // Each fetch builds a new object, and SaveScreen on these leaves no memento, so cache and
    // mementos stay empty.
    for (const char* name : {"doctortutorial", "squaregame"}) {
        GameObjectPtr first = keeper.GetScreen(name);
        GameObjectPtr second = keeper.GetScreen(name);
        ASSERT_TRUE(first && second) << name;
        EXPECT_NE(first, second) << name;
        keeper.SaveScreen(first);
    }
    EXPECT_TRUE(keeper.ScreenCache().IsEmpty());
    EXPECT_TRUE(keeper.Mementos().IsEmpty());
}

struct StampSetup {
    std::int64_t stamp;
    bool released;
};

struct EvictionCase {
    const char* what;
    StampSetup room1, room2, room3;
    const char* current;
    const char* previous;
    std::vector<std::string> cachedAfter;
};

class ScreenEviction : public ScreenKeeperTest, public ::testing::WithParamInterface<EvictionCase> {};

TEST_P(ScreenEviction, DropsTheLongestWaitingReleasedScreen)
{
    const EvictionCase& c = GetParam();
    // Five cached screens; the elevator fetch below then drops one only if a released, unshown
    // room qualifies.
    for (const char* name : {"tools", "cursors", "room1", "room2", "room3"})
        keeper.GetScreen(name);
    const std::pair<const char*, StampSetup> setups[] = {{"room1", c.room1}, {"room2", c.room2}, {"room3", c.room3}};
    for (const auto& [name, setup] : setups) {
        // Marks are written directly so each row sets its own order without many calls.
        Entry(name).m_nTimeStamp = setup.stamp;
        Entry(name).m_bIsReleased = setup.released;
    }
    // The bar and the cursors are excluded by name whatever their marks.
    Entry("tools").m_bIsReleased = Entry("cursors").m_bIsReleased = true;
    Entry("tools").m_nTimeStamp = Entry("cursors").m_nTimeStamp = 100000;
    if (c.current)
        shown->current = *keeper.ScreenCache().Find(c.current) ? Entry(c.current).m_ptrGameObject : nullptr;
    if (c.previous)
        shown->previous = Entry(c.previous).m_ptrGameObject;

    GameObjectPtr dropped;
    // The expected victim is whichever room is missing from cachedAfter; moving its lamp to 33
    // lets the memento check prove state was taken at drop time.
    for (const char* name : {"room1", "room2", "room3"})
        if (std::find(c.cachedAfter.begin(), c.cachedAfter.end(), name) == c.cachedAfter.end())
            dropped = Entry(name).m_ptrGameObject;
    if (dropped)
        Child(dropped, "lamp")->Letxpos(33);

    keeper.GetScreen("elevator");
    EXPECT_EQ(CachedNames(), c.cachedAfter);
    if (dropped) {
        // The dropped screen's children are freed, and its memento, the only one, keeps the lamp
        // at 33.
        EXPECT_TRUE(dropped->GetChildren()->IsEmpty()) << "released";
        ASSERT_EQ(MementoNames(), (std::vector<std::string>{dropped->GetObjectName()}));
        EXPECT_EQ(keeper.Mementos().At(0)->m_ptrMementoChildren.Find("lamp")->get()->m_nCurrentX, 33);
    } else {
        EXPECT_TRUE(keeper.Mementos().IsEmpty());
    }
}

// Rows trace the choice: with room2 and room3 both released at 7, room2 goes, the largest stamp
// and first in cache order. With room1 unreleased at 9, released room2 at 2 goes. Marking room2
// current sends room1 at 3 instead. When both released rooms are the shown ones, nothing goes and
// the cache grows to six.
INSTANTIATE_TEST_SUITE_P(Table, ScreenEviction,
                         ::testing::Values(EvictionCase{"largest_stamp_first_of_equals",
                                                        {3, true},
                                                        {7, true},
                                                        {7, true},
                                                        nullptr,
                                                        nullptr,
                                                        {"tools", "cursors", "room1", "room3", "elevator"}},
                                           EvictionCase{"none_released_cache_grows",
                                                        {3, false},
                                                        {7, false},
                                                        {7, false},
                                                        nullptr,
                                                        nullptr,
                                                        {"tools", "cursors", "room1", "room2", "room3", "elevator"}},
                                           EvictionCase{"only_released_ones",
                                                        {9, false},
                                                        {2, true},
                                                        {7, false},
                                                        nullptr,
                                                        nullptr,
                                                        {"tools", "cursors", "room1", "room3", "elevator"}},
                                           EvictionCase{"current_screen_passed_over",
                                                        {3, true},
                                                        {7, true},
                                                        {5, false},
                                                        "room2",
                                                        nullptr,
                                                        {"tools", "cursors", "room2", "room3", "elevator"}},
                                           EvictionCase{"previous_screen_passed_over",
                                                        {3, false},
                                                        {7, true},
                                                        {7, true},
                                                        nullptr,
                                                        "room2",
                                                        {"tools", "cursors", "room1", "room2", "elevator"}},
                                           EvictionCase{"shown_screens_only",
                                                        {1, false},
                                                        {7, true},
                                                        {7, true},
                                                        "room3",
                                                        "room2",
                                                        {"tools", "cursors", "room1", "room2", "room3", "elevator"}}),
                         [](const auto& row) { return std::string(row.param.what); });

// The bar and the cursor screen are never fetched again once the game runs:
// their stamps pass any 16-bit limit, and so may a released screen's.
TEST_F(ScreenKeeperTest, StampsBeyondSixteenBitsKeepTheEvictionOrder)
{
    // Fetched once and never again, so their stamps rise with every later call.
    keeper.GetScreen("tools");
    keeper.GetScreen("cursors");
    keeper.FreeToReleaseScreen(keeper.GetScreen("room1"));
    // Forty thousand misses push room1's stamp past 40000, while room2 is released later with a
    // far smaller stamp; the elevator fetch must still drop room1.
    for (int i = 0; i < 40000; ++i)
        keeper.GetScreen("basement");
    keeper.FreeToReleaseScreen(keeper.GetScreen("room2"));
    keeper.GetScreen("room3");
    EXPECT_GT(Entry("room1").m_nTimeStamp, 40000);

    keeper.GetScreen("elevator");
    EXPECT_EQ(CachedNames(), (std::vector<std::string>{"tools", "cursors", "room2", "room3", "elevator"}));
}

TEST_F(ScreenKeeperTest, ADroppedScreenIsRebuiltWithItsMemento)
{
    // room2 is moved and its chair hidden, then released as the only candidate, so the elevator
    // fetch drops it and stores its memento.
    for (const char* name : {"tools", "cursors", "room1", "room2", "room3"})
        keeper.GetScreen(name);
    GameObjectPtr room2 = Entry("room2").m_ptrGameObject;
    Child(room2, "lamp")->Letxpos(-40);
    Child(room2, "lamp")->Letypos(12);
    Child(room2, "chair")->LetVisible(false);
    keeper.FreeToReleaseScreen(room2);
    keeper.GetScreen("elevator");
    ASSERT_FALSE(keeper.ScreenCache().Contains("room2"));

    // A fresh build, with the memento's positions and visibility laid back on; the lamp, never
    // hidden, stays visible.
    GameObjectPtr rebuilt = keeper.GetScreen("room2");
    ASSERT_NE(rebuilt, room2);
    EXPECT_EQ(Child(rebuilt, "lamp")->Getxpos(), -40);
    EXPECT_EQ(Child(rebuilt, "lamp")->Getypos(), 12);
    EXPECT_FALSE(Child(rebuilt, "chair")->GetVisible());
    EXPECT_TRUE(Child(rebuilt, "lamp")->GetVisible());
}

TEST_F(ScreenKeeperTest, SaveScreenByNameStoresTheMementoOfTheCachedScreenOfThatName)
{
    GameObjectPtr room = keeper.GetScreen("room1");
    keeper.GetScreen("room2");
    Child(room, "lamp")->Letxpos(33);
    // Matched without case; unknown names and screens never cached add nothing.
    keeper.SaveScreenByName("ROOM1");
    keeper.SaveScreenByName("basement");
    keeper.SaveScreenByName("squaregame");  // built anew each time, never cached
    ASSERT_EQ(MementoNames(), std::vector<std::string>{"room1"});
    EXPECT_EQ(keeper.Mementos().Find("room1")->get()->m_ptrMementoChildren.Find("lamp")->get()->m_nCurrentX, 33);
}

// Every listed screen built once, in list order, each marked free at once:
// the cache keeps the tool bar, the cursor screen and the last three cached,
// and the screens dropped meanwhile leave their mementos.
TEST_F(ScreenKeeperTest, LoadAllScreensBuildsEveryScreenAndKeepsWhatFits)
{
    // Ten builds, one per listed screen; all end released, and the three dropped meanwhile leave
    // mementos in the order they were dropped.
    keeper.LoadAllScreens();
    EXPECT_EQ(*builder.builds, 10);
    EXPECT_EQ(CachedNames(), (std::vector<std::string>{"tools", "cursors", "room2", "room3", "elevator"}));
    for (const auto& entry : keeper.ScreenCache())
        EXPECT_TRUE(entry->m_bIsReleased) << entry->m_ptrGameObject->GetObjectName();
    EXPECT_EQ(MementoNames(), (std::vector<std::string>{"introscreen", "floor1hall1", "room1"}));
}

TEST_F(ScreenKeeperTest, ReleaseFreesTheCachedScreensOnce)
{
    GameObjectPtr room = keeper.GetScreen("room1");
    // Release frees the screen's children, empties the cache and clears the list too, so later
    // lookups fail; calling it again is harmless.
    keeper.Release();
    EXPECT_TRUE(room->GetChildren()->IsEmpty());
    EXPECT_TRUE(keeper.ScreenCache().IsEmpty());
    EXPECT_FALSE(keeper.DoesScreenExist("room1"));
    keeper.Release();
    EXPECT_EQ(keeper.GetScreen("room1"), nullptr);
}

TEST_F(ScreenKeeperTest, SavedGameHoldsTheExactRecords)
{
    // The fixture game loads four records, none for introscreen; after its lamp changes, the saved
    // file must match expected-userdata.txt byte for byte.
    keeper.LoadGame("userdata.txt");
    EXPECT_EQ(MementoNames(), (std::vector<std::string>{"room2", "cursors", "squaregame", "tools"}));
    GameObjectPtr intro = keeper.GetScreen("introscreen");
    GameObjectPtr tools = keeper.GetScreen("tools");
    Child(intro, "lamp")->Letxpos(7);
    Child(intro, "lamp")->Letypos(-8);
    Child(intro, "lamp")->LetVisible(false);

    ASSERT_TRUE(keeper.SaveGame("userdata.txt"));
    EXPECT_EQ(folder.Get("userdata.txt"), folder.Get("expected-userdata.txt"));
}

TEST_F(ScreenKeeperTest, LoadThenSaveGivesTheSameRecords)
{
    fs::copy_file(fs::path(folder.Path()) / "roundtrip-userdata.txt", fs::path(folder.Path()) / "userdata.txt",
                  fs::copy_options::overwrite_existing);
    // Loading then saving a whole file must reproduce it exactly, with no warning.
    keeper.LoadGame("userdata.txt");
    ASSERT_TRUE(keeper.SaveGame("userdata.txt"));
    EXPECT_EQ(folder.Get("userdata.txt"), folder.Get("roundtrip-userdata.txt"));
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(ScreenKeeperTest, NoSavedGameLoadsNothingSilently)
{
    // A missing saved game is quiet, unlike an empty one, which warns once.
    keeper.LoadGame("nosuchfile.txt");
    EXPECT_TRUE(keeper.Mementos().IsEmpty());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(ScreenKeeperTest, FieldsReadAsNumbersAndTruthWords)
{
    // The first line is "x", not begin, and both records still load. 2.5 reads as 2 and -3.5 as
    // -4; "false" and "0" read as false, "-1" as true; " 7 " reads as 7 despite its spaces; "END"
    // closes a record like "end".
    folder.Put("userdata.txt",
               "x\nbegin\nroom1\ns\n2.5\n-3.5\nfalse\nbegin\nlamp\nt\n100\n0\n-1\nend\nEND\n"
               "begin\nroom2\ns\n 7 \n0\n0\nend\nend\n");
    keeper.LoadGame("userdata.txt");
    ASSERT_EQ(keeper.Mementos().Count(), 2u);
    const GameObjectMemento& room1 = *keeper.Mementos().At(0);
    EXPECT_EQ(room1.m_nCurrentX, 2);
    EXPECT_EQ(room1.m_nCurrentY, -4);
    EXPECT_FALSE(room1.m_bIsVisible);
    EXPECT_TRUE(room1.m_ptrMementoChildren.At(0)->m_bIsVisible);
    EXPECT_EQ(keeper.Mementos().At(1)->m_nCurrentX, 7);
    EXPECT_FALSE(keeper.Mementos().At(1)->m_bIsVisible);
}

// One record: begin, name, state, x, y, True, then any child records, then end; Record("lamp") is
// "begin\nlamp\nstate\n0\n0\nTrue\nend\n".
std::string Record(const std::string& name, const std::string& inner = "", const std::string& x = "0")
{
    return "begin\n" + name + "\nstate\n" + x + "\n0\nTrue\n" + inner + "end\n";
}

// Records inside one another, depth levels deep, built in one pass.
std::string Nested(int depth)
{
    // All opening lines first, then all end lines, so each level sits inside the one before it.
    std::string opening;
    std::string closing;
    for (int level = 1; level <= depth; ++level) {
        opening += "begin\nlevel" + std::to_string(level) + "\nstate\n0\n0\nTrue\n";
        closing += "end\n";
    }
    return opening + closing;
}

// Records as names, each followed by its children in brackets:
// "room1 room2(lamp chair)".
std::string Tree(const GameObjectMemento& memento)
{
    // For a room holding a lamp that holds a bulb: "room(lamp(bulb))".
    std::string text = memento.m_strObjectName;
    if (memento.m_ptrMementoChildren.IsEmpty())
        return text;
    text += '(';
    for (std::size_t i = 0; i < memento.m_ptrMementoChildren.Count(); ++i)
        text += (i ? " " : "") + Tree(*memento.m_ptrMementoChildren.At(i));
    return text + ')';
}

std::string NestedTree(int depth)
{
    std::string text;
    for (int level = 1; level <= depth; ++level)
        text += (level > 1 ? "(" : "") + std::string("level") + std::to_string(level);
    // NestedTree(3) gives "level1(level2(level3))", matching what Tree prints for Nested(3).
    return text + std::string(static_cast<std::size_t>(depth - 1), ')');
}

struct DamageCase {
    const char* what;
    std::string content;
    std::string kept;
};

class DamagedSavedGame : public ScreenKeeperTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    std::string KeptRecords() const
    {
        std::string text;
        for (const auto& memento : keeper.Mementos())
            text += (text.empty() ? "" : " ") + Tree(*memento);
        return text;
    }
};

// In every row the damage warns once and shows no message box, and only whole records remain.
TEST_P(DamagedSavedGame, KeepsEveryWholeRecordAndReportsOnce)
{
    const DamageCase& c = GetParam();
    folder.Put("userdata.txt", c.content);
    keeper.LoadGame("userdata.txt");
    EXPECT_EQ(KeptRecords(), c.kept);
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(Boxes().empty());
}

// Two whole records and the closing end, placed after a damaged first record to show loading
// carries on past it.
const std::string kLaterRecords = Record("room2", Record("lamp")) + Record("tools", Record("handtool")) + "end\n";

// A file cut short keeps the records completed before the cut. A bad x, y or truth word drops that
// record with its children; a bad child drops only itself and what it holds. A lost line shifts
// fields, so "True" is read as y and room1 goes. A second "ROOM1" or "Lamp" is dropped and the
// first kept. Nesting past kMaxDepth is cut at that depth, and room2 after it still loads.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedSavedGame,
    ::testing::Values(
        DamageCase{"empty_file", "", ""},
        DamageCase{"cut_in_the_fields", "begin\n" + Record("room1") + "begin\nroom2\nstate\n4\n", "room1"},
        DamageCase{"cut_in_a_child", "begin\n" + Record("room1") + "begin\nroom2\ns\n0\n0\nTrue\nbegin\nlamp\n",
                   "room1"},
        DamageCase{"cut_before_the_end_line", "begin\n" + Record("room1") + "begin\nroom2\ns\n0\n0\nTrue\n", "room1"},
        DamageCase{"no_final_end", "begin\n" + Record("room1") + Record("room2"), "room1 room2"},
        DamageCase{"x_not_a_number",
                   "begin\n" + Record("room1") + Record("room2", "", "left") + Record("room3") + "end\n",
                   "room1 room3"},
        DamageCase{"x_out_of_range_in_the_first_record",
                   "begin\n" + Record("room1", Record("chair"), "99999") + kLaterRecords,
                   "room2(lamp) tools(handtool)"},
        DamageCase{"x_nan_in_the_first_record", "begin\n" + Record("room1", "", "nan") + kLaterRecords,
                   "room2(lamp) tools(handtool)"},
        DamageCase{"y_out_of_range", "begin\n" + Record("room1") + "begin\nroom2\ns\n0\n-40000\nTrue\nend\nend\n",
                   "room1"},
        DamageCase{"visible_not_a_truth", "begin\nbegin\nroom1\ns\n0\n0\nyes\nend\n" + kLaterRecords,
                   "room2(lamp) tools(handtool)"},
        DamageCase{"damaged_child_leaves_its_parent",
                   "begin\n" + Record("room1", Record("lamp", Record("bulb"), "x") + Record("chair")) + kLaterRecords,
                   "room1(chair) room2(lamp) tools(handtool)"},
        DamageCase{"a_line_lost_in_the_first_record", "begin\nbegin\nroom1\ns\n0\nTrue\nend\n" + kLaterRecords,
                   "room2(lamp) tools(handtool)"},
        DamageCase{"duplicate_screens",
                   "begin\n" + Record("room1") + Record("ROOM1", "", "5") + Record("room2") + "end\n", "room1 room2"},
        DamageCase{"duplicate_children_in_the_first_record",
                   "begin\n" + Record("room1", Record("lamp") + Record("Lamp") + Record("chair")) + kLaterRecords,
                   "room1(lamp chair) room2(lamp) tools(handtool)"},
        DamageCase{"nested_too_deep", "begin\n" + Record("room1") + Nested(65) + Record("room2") + "end\n",
                   "room1 " + NestedTree(GameObjectMemento::kMaxDepth) + " room2"},
        DamageCase{"nested_far_too_deep", "begin\n" + Nested(100000) + "end\n",
                   NestedTree(GameObjectMemento::kMaxDepth)}),
    [](const auto& row) { return std::string(row.param.what); });

TEST_F(ScreenKeeperTest, TheFirstSaveOverADamagedGameKeepsACopyOfIt)
{
    // A damaged file is loaded over an older damaged copy, which the first save must replace with
    // this file's text.
    const std::string damaged = "begin\n" + Record("room1", "", "nan") + kLaterRecords;
    folder.Put("userdata.txt", damaged);
    folder.Put("userdata.damaged.txt", "an older copy\n");
    keeper.LoadGame("userdata.txt");

    ASSERT_TRUE(keeper.SaveGame("userdata.txt"));
    EXPECT_EQ(folder.Get("userdata.damaged.txt"), damaged);
    const std::string saved = folder.Get("userdata.txt");
    // The later records survive into the new file, while the bad "nan" record does not.
    EXPECT_NE(saved.find("handtool"), std::string::npos);
    EXPECT_EQ(saved.find("nan"), std::string::npos);

    // The file is whole now: later saves leave the copy alone.
    keeper.GetScreen("room1");
    ASSERT_TRUE(keeper.SaveGame("userdata.txt"));
    EXPECT_EQ(folder.Get("userdata.damaged.txt"), damaged);
    // The one warning is the load's; neither save adds another.
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(ScreenKeeperTest, AWholeSavedGameIsReplacedWithoutACopy)
{
    keeper.LoadGame("userdata.txt");
    ASSERT_TRUE(keeper.SaveGame("userdata.txt"));
    // Only a damaged load leads to a copy.
    EXPECT_FALSE(fs::exists(fs::path(folder.Path()) / "userdata.damaged.txt"));
}

TEST_F(ScreenKeeperTest, NestingUpToTheCapLoads)
{
    // Exactly kMaxDepth levels is within the cap: it loads with no warning.
    folder.Put("userdata.txt", "begin\n" + Nested(GameObjectMemento::kMaxDepth) + "end\n");
    keeper.LoadGame("userdata.txt");
    EXPECT_EQ(MementoNames(), (std::vector<std::string>{"level1"}));
    EXPECT_EQ(Warnings(), 0);
}

struct WriteFault {
    const char* what;
    platform::FileFaults faults;
};

class FailingSave : public ScreenKeeperTest, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(FailingSave, LeavesTheOldSavedGameIntact)
{
    const std::string old = folder.Get("userdata.txt");
    keeper.GetScreen("room1");
    // Each row fails the save a different way; the old file must stay as it was, with one warning.
    platform::SetFileFaults(GetParam().faults);
    EXPECT_FALSE(keeper.SaveGame("userdata.txt"));
    platform::ClearFileFaults();
    EXPECT_EQ(folder.Get("userdata.txt"), old);
    EXPECT_EQ(Warnings(), 1);
    // Nothing was lost on the keeper's side: the next save writes it all.
    ASSERT_TRUE(keeper.SaveGame("userdata.txt"));
    EXPECT_NE(folder.Get("userdata.txt").find("room1"), std::string::npos);
}

// Fields follow the order failWritesTo, failAfterBytes, failRenamesTo, diskFull, so the first row
// fails writes to "userdata" after 20 bytes.
INSTANTIATE_TEST_SUITE_P(Faults, FailingSave,
                         ::testing::Values(WriteFault{"write_fails_half_way", {"userdata", 20, "", false}},
                                           WriteFault{"rename_fails", {"", 0, "userdata", false}},
                                           WriteFault{"disk_full", {"", 0, "", true}}),
                         [](const auto& row) { return std::string(row.param.what); });

// A game ended and started again: the screens come back as they were left,
// the tools collected on the bar included.
TEST_F(ScreenKeeperTest, SavedAndLoadedAgainGivesBackTheScreens)
{
    // The scalpel is registered in the global collection under its name; after reload the bar must
    // hold this same object, not a new one.
    GlobalVariables::g_cGlobalGameObjects = std::make_unique<GameObjectCollection>();
    auto scalpel = MakeLoadedObject<ToolObject>("tool", "scalpeltool");
    GlobalVariables::g_cGlobalGameObjects->Add(scalpel, "scalpeltool");

    GameObjectPtr tools = keeper.GetScreen("tools");
    tools->AddChildObject(scalpel);
    GameObjectPtr room = keeper.GetScreen("room1");
    room->Letxpos(5);
    Child(room, "lamp")->Letxpos(300);
    Child(room, "lamp")->Letypos(-20);
    Child(room, "chair")->LetVisible(false);
    const std::string lampState = Child(room, "lamp")->GetCurrentState();
    ASSERT_TRUE(keeper.SaveGame("userdata.txt"));
    // The first keeper is released before a second one, with a new builder, reads the saved game.
    keeper.Release();

    ScreenKeeper next{TestScreenBuilder{}};
    next.InitializeScreenKeeper("\\Info\\screens.txt", layer, 7);
    next.LoadGame("userdata.txt");
    GameObjectPtr room2 = next.GetScreen("room1");
    GameObjectPtr tools2 = next.GetScreen("tools");
    ASSERT_NE(room2, room);
    EXPECT_EQ(room2->Getxpos(), 5);
    EXPECT_EQ(Child(room2, "lamp")->Getxpos(), 300);
    EXPECT_EQ(Child(room2, "lamp")->Getypos(), -20);
    EXPECT_EQ(Child(room2, "lamp")->GetCurrentState(), lampState);
    EXPECT_FALSE(Child(room2, "chair")->GetVisible());
    ASSERT_EQ(Child(tools2, "scalpeltool"), scalpel);
    tools2->TurnOn();
    EXPECT_EQ(scalpel->Getxpos(), 145);
    EXPECT_EQ(scalpel->Getypos(), 500);
    next.Release();
    // Reset so later tests start without the scalpel.
    GlobalVariables::g_cGlobalGameObjects.reset();
}

}  // namespace
