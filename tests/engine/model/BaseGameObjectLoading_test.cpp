/*
 * Loads objects of the kind "tool" from data, description, children, state, script and sound files
 * the tests write, then checks what was built and what was reported. The ObjectLoading fixture's
 * LoadTool writes a data file and a description into \Info\rooms\hall and creates the object from
 * that description, so <CurrentDirectory> there expands to that folder. ChildCalls builds a parent
 * whose children file lists one probe child and returns the calls the probe recorded while being
 * set up. Warnings() reads reports that went to the trace, and Boxes() reads the dialogs that were
 * shown; each test checks both.
 */
#include <memory>

#include "engine/model/BaseGameObject.h"
#include "engine/model/GlobalTables.h"
#include "engine/scripts/ScriptState.h"
#include "objects/ToolObject.h"
#include "platform/Trace.h"
#include "tests/engine/LoadingTestSupport.h"

using namespace GlobalVariables;
using loadingtest::ProbeObject;

namespace {

// Data lines whose four file lines are each "nothing", so loading reads no further file, plus a
// fifth line.
const std::vector<std::string> kNoFiles = {"nothing", "nothing", "nothing", "nothing", "unused"};

// Tests that drive the loader through files written by the loading support fixture and inspect
// trace warnings and dialog boxes.
class ObjectLoading : public loadingtest::LoadingTest {
protected:
    // An object of the kind "tool" from a data file with the four lines given.
    GameObjectPtr LoadTool(const std::string& name, const std::vector<std::string>& dataLines,
                           const std::string& children = "nothing", const std::string& preferences = "")
    {
        // The data file sits beside the description, which names it through <CurrentDirectory>.
        Write("\\Info\\rooms\\hall\\data.txt", dataLines);
        WriteDescription("\\Info\\rooms\\hall\\desc.txt", "tool", name, "<CurrentDirectory>\\data.txt", children,
                         preferences);
        // Create builds the object from the description path; tests assert it is not null before
        // use.
        return Create("\\Info\\rooms\\hall\\desc.txt");
    }

    // The calls that a children file line makes on a probe child.
    std::vector<std::string> ChildCalls(const std::string& preferences)
    {
        WriteDescription("\\Info\\kid.txt", "probe", "kid", "nothing");
        // A children file line is a description path followed, after a space, by the preferences
        // the child is loaded with.
        Write("\\Info\\kids.txt", {"\\Info\\kid.txt " + preferences});
        const GameObjectPtr parent = LoadTool("parent", kNoFiles, "\\Info\\kids.txt");
        // Find gives a pointer to the stored child pointer, or null; returning "no child" turns a
        // missing child into a readable mismatch of calls.
        const GameObjectPtr* kid = parent->GetChildren()->Find("kid");
        if (!kid)
            return {"no child"};
        // The probe records each setup call in order, so the list shows both which preferences
        // took effect and their order.
        return std::dynamic_pointer_cast<ProbeObject>(*kid)->calls;
    }
};

// An object named "scissorstool" has the root object name "scissors", and "handcursor" gives
// "hand".
TEST_F(ObjectLoading, PathMacros)
{
    const GameObjectPtr object = LoadTool("scissorstool", kNoFiles);
    ASSERT_NE(object, nullptr);
    // Macros match without regard to case. <PreviousDirectory> is one folder above the current
    // one, so \Info\rooms\hall becomes \Info\rooms. Only the first directory macro and the first
    // name macro are replaced, and a path made only of <RootObjectName> is left as written.
    const std::pair<const char*, const char*> cases[] = {
        {"<CurrentDirectory>\\a.txt", "\\Info\\rooms\\hall\\a.txt"},
        {"<currentdirectory>\\a.txt", "\\Info\\rooms\\hall\\a.txt"},
        {"<PreviousDirectory>\\sounds\\a.wav", "\\Info\\rooms\\sounds\\a.wav"},
        {"<GlobalDirectory>\\<RootObjectName>\\pic.bmp", "\\Info\\GlobalReferences\\scissors\\pic.bmp"},
        {"x\\<ObjectName>.txt", "x\\scissorstool.txt"},
        // The replacement of a directory macro goes in front, wherever it stood.
        {"a<CurrentDirectory>\\b.txt", "\\Info\\rooms\\hall\\ab.txt"},
        // One directory macro and one name macro, each the first present.
        {"<CurrentDirectory>\\<GlobalDirectory>\\x", "\\Info\\rooms\\hall\\<GlobalDirectory>\\x"},
        {"<RootObjectName>\\<ObjectName>", "scissors\\<ObjectName>"},
        {"<RootObjectName>", "<RootObjectName>"},
        {"\\Info\\plain.txt", "\\Info\\plain.txt"},
        {"nothing", "nothing"},
    };
    for (const auto& [path, expanded] : cases)
        EXPECT_EQ(object->LoadCurrentDirectory(path), expanded) << path;

    EXPECT_EQ(LoadTool("handcursor", kNoFiles)->LoadCurrentDirectory("<RootObjectName>\\h.bmp"), "hand\\h.bmp");
}

// For a description at the root, the current directory is "\", and the previous-directory form
// leaves just "a.txt" with no leading backslash.
TEST_F(ObjectLoading, PreviousDirectoryOfAnObjectAtTheTop)
{
    Write("\\data.txt", kNoFiles);
    WriteDescription("\\desc.txt", "tool", "top", "\\data.txt");
    const GameObjectPtr object = Create("\\desc.txt");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->LoadCurrentDirectory("<CurrentDirectory>\\a.txt"), "\\a.txt");
    EXPECT_EQ(object->LoadCurrentDirectory("<PreviousDirectory>\\a.txt"), "a.txt");
}

// From the cases: the last state_ and runstate_ win, and a state takes only the word up to the
// next underscore. A missing or empty state gives "default", and visible defaults to on. A visible
// word that is neither on nor off gives no visible call. Numbers are rounded with halves going to
// the even side (10.5 to 10, 11.5 to 12) and capped at 32767. Words that are not numbers, unknown
// words and extra spaces are skipped.
TEST_F(ObjectLoading, PreferencesOfAChildrenFileLine)
{
    struct Case {
        const char* preferences;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"", {"state default", "visible on"}},
        {"visible_off state_open", {"visible off", "state open"}},
        {"VISIBLE_ON", {"visible on", "state default"}},
        {"state_a state_b", {"state b", "visible on"}},
        {"state_open_door", {"state open", "visible on"}},
        {"state_", {"state default", "visible on"}},
        {"visible_maybe", {"state default"}},
        {"visible", {"state default"}},
        {"xpos_10.5 ypos_11.5", {"xpos 10", "ypos 12", "state default", "visible on"}},
        {"xpos_-3 ypos_40000", {"xpos -3", "ypos 32767", "state default", "visible on"}},
        {"xpos_left ypos", {"state default", "visible on"}},
        {"runstate_wave", {"state default", "message runstate_wave", "visible on"}},
        {"runstate_a state_b runstate_c", {"state b", "message runstate_c", "visible on"}},
        {"depth_3 colour_red   __", {"state default", "visible on"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChildCalls(c.preferences), c.calls) << '"' << c.preferences << '"';
}

TEST_F(ObjectLoading, PreferencesOfTheDescriptionActOnTheObject)
{
    // Two six-line state records, "default" and "open"; each record is a name followed by five
    // lines.
    Write("\\Info\\rooms\\hall\\states.txt",
          {"default", "nothing", "still", "nothing", "", "", "open", "nothing", "still", "nothing", "", ""});
    const std::vector<std::string> dataLines = {"<CurrentDirectory>\\states.txt", "nothing", "nothing", "nothing", ""};
    // Preferences written in the description act on the loaded object itself, just as a children
    // file line acts on a child.
    GameObjectPtr object = LoadTool("door", dataLines, "nothing", "visible_off state_open xpos_7 ypos_-2");
    EXPECT_EQ(object->GetCurrentState(), "open");
    EXPECT_FALSE(object->GetVisible());
    EXPECT_EQ(object->Getxpos(), 7);
    EXPECT_EQ(object->Getypos(), -2);

    // Without preferences the object falls back to the "default" state, visible, at xpos 0.
    object = LoadTool("door", dataLines, "nothing", "");
    EXPECT_EQ(object->GetCurrentState(), "default");
    EXPECT_TRUE(object->GetVisible());
    EXPECT_EQ(object->Getxpos(), 0);
}

TEST_F(ObjectLoading, StateFiles)
{
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> states;
        std::size_t reports;
    };
    // A first line of "NOTHING" means no states and no report, in any case. A leftover line after
    // a whole record is told once, but a blank last line is not. A record cut short is told and
    // dropped. A second "ONE" clashes with "one" because case is ignored; it is told, and the
    // record after it still loads.
    const Case cases[] = {
        {{"NOTHING", "a", "b", "c", "d", "e"}, {}, 0},
        {{"one", "s", "a", "x", "", "", "lone"}, {"one"}, 1},
        {{"one", "s", "a", "x", "", "", ""}, {"one"}, 0},  // a blank last line
        {{"one", "s", "a", "x", "", "", "two", "s", "a"}, {"one"}, 1},
        {{"one", "s", "a", "x", "", "", "ONE", "t", "b", "y", "", "", "nothing", "s", "a", "x", "", ""},
         {"one", "nothing"},
         1},
    };
    for (const Case& c : cases) {
        // Cleared per case so each report count belongs to that case alone.
        trace.lines.clear();
        Write("\\Info\\rooms\\hall\\states.txt", c.lines);
        const GameObjectPtr object =
            LoadTool("o", {"<CurrentDirectory>\\states.txt", "nothing", "nothing", "nothing", ""});
        std::vector<std::string> states;
        for (const std::string& name : c.states) {
            object->ProcessState(name);
            states.push_back(object->GetCurrentState());
        }
        EXPECT_EQ(states, c.states) << c.lines.front();
        EXPECT_EQ(Warnings().size(), c.reports) << c.lines.front();
    }
    // The first of two states of one name is kept. The same mistake read
    // again is not told again in a run; here it stands for a new run.
    trace.lines.clear();
    // Forgetting the reported mistakes lets the file last written, the fifth case, be told again
    // on a fresh load.
    platform::ForgetReportedMistakes();
    const GameObjectPtr object = LoadTool("o", {"<CurrentDirectory>\\states.txt", "nothing", "nothing", "nothing", ""});
    EXPECT_EQ(Warnings("second state \"ONE\"").size(), 1u);
}

TEST_F(ObjectLoading, ScriptsWithIncludesAndGlobalScripts)
{
    auto global = std::make_shared<ScriptState>();
    global->LetName("wave");
    // A global script registered as "wave" is found by "globalscript_WAVE" although the case
    // differs; the line after that name is not read as a file.
    g_cGlobalScriptStates->Add(global, "wave");
    Write("\\Info\\rooms\\hall\\scripts.txt", {"click", "<CurrentDirectory>\\click.txt", "", "globalscript_WAVE",
                                               "ignored", "", "globalscript_gone", "x", "", "click", "x", ""});
    Write("\\Info\\rooms\\hall\\click.txt",
          {"subscript <CurrentDirectory>\\more.txt", "mtp subscriptions", "subscript", "mtp cs_hall"});
    // more.txt includes click.txt back, yet only one box is expected, so this cycle is not
    // reported.
    Write("\\Info\\rooms\\hall\\more.txt", {"mtp showobj_a", "subscript <CurrentDirectory>\\click.txt"});
    const GameObjectPtr object =
        LoadTool("o", {"nothing", "nothing", "nothing", "<CurrentDirectory>\\scripts.txt", ""});
    ASSERT_NE(object, nullptr);
    // "mtp subscriptions" is an include line naming the missing file
    // "subscriptions"; the lone "subscript" names none and brings in nothing.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "File " + Shown("subscriptions") + " not found");
    // An unregistered global script name and a repeated script name are each warned once.
    EXPECT_EQ(Warnings("unknown global script \"globalscript_gone\"").size(), 1u);
    EXPECT_EQ(Warnings("second script \"click\"").size(), 1u);
}

TEST_F(ObjectLoading, SoundLists)
{
    auto ding = std::make_shared<SoundState>();
    ding->LetName("Ding");
    g_cGlobalSoundStates->Add(ding, "Ding");
    Write("\\Info\\rooms\\hall\\sounds.txt",
          {"knock", "<CurrentDirectory>\\knock.wav", "noloop", "load_now", "globalsound_ding", "x", "x", "x",
           "globalsound_none", "x", "x", "x", "KNOCK", "x.wav", "loop", "", "cut", "x.wav"});
    const GameObjectPtr object = LoadTool("o", {"nothing", "nothing", "<CurrentDirectory>\\sounds.txt", "nothing", ""});
    ASSERT_NE(object, nullptr);
    // After a sound list is read the object holds a DirectShow object, even though knock.wav was
    // never written.
    EXPECT_NE(object->GetDShowObj(), nullptr);
    EXPECT_TRUE(Boxes().empty());  // a missing sound file is silent
    EXPECT_EQ(Warnings("unknown global sound \"globalsound_none\"").size(), 1u);
    EXPECT_EQ(Warnings("second sound \"KNOCK\"").size(), 1u);
    EXPECT_EQ(Warnings("ends inside the record \"cut\"").size(), 1u);
}

TEST_F(ObjectLoading, MissingFilesAreToldAndLoadNothing)
{
    const GameObjectPtr object = LoadTool("o",
                                          {"<CurrentDirectory>\\s.txt", "<CurrentDirectory>\\a.txt",
                                           "<CurrentDirectory>\\w.txt", "<CurrentDirectory>\\c.txt", ""},
                                          "\\Info\\k.txt");
    ASSERT_NE(object, nullptr);
    std::vector<std::string> texts;
    for (const auto& box : Boxes())
        texts.push_back(box.text);
    // One box per missing file, in data-line order (states, then lines two to four), then the
    // children file.
    const std::vector<std::string> expected = {
        "File " + Shown("\\Info\\rooms\\hall\\s.txt") + " not found",
        "File " + Shown("\\Info\\rooms\\hall\\a.txt") + " not found",
        "File " + Shown("\\Info\\rooms\\hall\\w.txt") + " not found",
        "File " + Shown("\\Info\\rooms\\hall\\c.txt") + " not found",
        "File " + Shown("\\Info\\k.txt") + " not found",
    };
    EXPECT_EQ(texts, expected);
    // Nothing was loaded, so the object keeps a width of 800 and has no current state.
    EXPECT_EQ(object->Getwidth(), 800);
    EXPECT_EQ(object->GetCurrentState(), "");
}

TEST_F(ObjectLoading, AShortDataFileReadsTheLinesItHas)
{
    Write("\\Info\\rooms\\hall\\states.txt", {"default", "nothing", "nothing", "nothing", "", ""});
    // A data file with only its first line still loads the states named there and warns once
    // instead of showing a box.
    const GameObjectPtr object = LoadTool("o", {"<CurrentDirectory>\\states.txt"});
    EXPECT_EQ(object->GetCurrentState(), "default");
    EXPECT_EQ(Warnings("ends before line 2").size(), 1u);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ObjectLoading, ChildrenFileLines)
{
    auto cursor = std::make_shared<ToolObject>();
    cursor->LetObjectName("handcursor");
    g_cGlobalGameObjects->Add(cursor, "handcursor");
    WriteDescription("\\Info\\rooms\\hall\\kid.txt", "probe", "kid", "nothing");
    // Blank and whitespace-only lines are skipped and the text around each line is trimmed.
    // "GlobalObject_handcursor" adds the registered object itself and applies visible_off to it.
    // An unknown global name or a bare "GlobalObject" adds nothing. The kid appears twice, and a
    // missing description is boxed.
    Write("\\Info\\kids.txt",
          {"", "   GlobalObject_handcursor visible_off  ", "\tGlobalObject_nobody", "GlobalObject",
           "<CurrentDirectory>\\kid.txt xpos_4", "  ", "<CurrentDirectory>\\kid.txt", "\\Info\\rooms\\hall\\none.txt"});
    const GameObjectPtr parent = LoadTool("parent", kNoFiles, "\\Info\\kids.txt");
    const auto children = parent->GetChildren()->Snapshot();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0], cursor);
    EXPECT_FALSE(cursor->GetVisible());
    auto kid = std::dynamic_pointer_cast<ProbeObject>(children[1]);
    ASSERT_NE(kid, nullptr);
    // The child holds a weak link back to the parent that loaded it.
    EXPECT_EQ(kid->parent.lock(), parent);
    EXPECT_EQ(kid->calls, (std::vector<std::string>{"xpos 4", "state default", "visible on"}));
    // The second line naming "kid" is warned and not added, so only two children remain.
    EXPECT_EQ(Warnings("second child \"kid\"").size(), 1u);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "File " + Shown("\\Info\\rooms\\hall\\none.txt") + " not found");
}

TEST_F(ObjectLoading, AChildrenFileThatListsItselfIsRefused)
{
    // a lists b, b lists a again through its own children file.
    Write("\\Info\\a\\data.txt", kNoFiles);
    WriteDescription("\\Info\\a\\desc.txt", "tool", "a", "<CurrentDirectory>\\data.txt", "\\Info\\a\\kids.txt");
    Write("\\Info\\a\\kids.txt", {"\\Info\\b\\desc.txt"});
    WriteDescription("\\Info\\b\\desc.txt", "tool", "b", "\\Info\\a\\data.txt", "\\Info\\b\\kids.txt");
    Write("\\Info\\b\\kids.txt", {"\\Info\\a\\desc.txt", "\\Info\\c\\desc.txt"});
    WriteDescription("\\Info\\c\\desc.txt", "tool", "c", "\\Info\\a\\data.txt");

    // Loading a brings in b, and b's file names a again and then c.
    const GameObjectPtr a = Create("\\Info\\a\\desc.txt");
    ASSERT_NE(a, nullptr);
    const GameObjectPtr* b = a->GetChildren()->Find("b");
    ASSERT_NE(b, nullptr);
    // The inner a is made, but its children file is not read again; the
    // next line of b's file still is.
    const auto grandchildren = (*b)->GetChildren()->Snapshot();
    ASSERT_EQ(grandchildren.size(), 2u);
    EXPECT_EQ(grandchildren[0]->GetObjectName(), "a");
    EXPECT_TRUE(grandchildren[0]->GetChildren()->IsEmpty());
    EXPECT_EQ(grandchildren[1]->GetObjectName(), "c");
    ASSERT_EQ(Boxes().size(), 1u);
    // The loop is shown once in a box; the test also checks the box's title.
    EXPECT_NE(Boxes()[0].text.find("lists itself"), std::string::npos);
    EXPECT_EQ(Boxes()[0].title, "Tumblewick");

    // The same children file under two parents side by side is no loop.
    Write("\\Info\\d\\kids.txt", {"\\Info\\c\\desc.txt"});
    WriteDescription("\\Info\\d\\one.txt", "tool", "one", "\\Info\\a\\data.txt", "\\Info\\d\\kids.txt");
    Write("\\Info\\d\\both.txt", {"\\Info\\d\\one.txt", "\\Info\\d\\one2.txt"});
    WriteDescription("\\Info\\d\\one2.txt", "tool", "two", "\\Info\\a\\data.txt", "\\Info\\d\\kids.txt");
    WriteDescription("\\Info\\d\\desc.txt", "tool", "d", "\\Info\\a\\data.txt", "\\Info\\d\\both.txt");
    const GameObjectPtr d = Create("\\Info\\d\\desc.txt");
    ASSERT_EQ(d->GetChildren()->Count(), 2u);
    for (const GameObjectPtr& child : d->GetChildren()->Snapshot())
        EXPECT_EQ(child->GetChildren()->Count(), 1u);
    EXPECT_EQ(Boxes().size(), 1u);
}

// Each spelling names a's own description again: with the children file
// compared by its text, every level would read a longer path to the same
// file, thousands deep, and two such lines would double the work at each.
TEST_F(ObjectLoading, AChildrenFileReachedByAnotherSpellingIsTheSameFile)
{
    for (const char* spelling :
         {"<CurrentDirectory>\\.\\desc.txt", "<CurrentDirectory>\\..\\a\\desc.txt", "\\INFO\\A\\.\\.\\Desc.txt"}) {
        SCOPED_TRACE(spelling);
        // Restarting the fixture gives each spelling a clean file system and report record.
        TearDown();
        SetUp();
        headless.Dialogs().ClearRecords();
        trace.lines.clear();
        Write("\\Info\\a\\data.txt", kNoFiles);
        WriteDescription("\\Info\\a\\desc.txt", "tool", "a", "<CurrentDirectory>\\data.txt",
                         "<CurrentDirectory>\\kids.txt");
        // Both lines name a's own description, the second with a preference added.
        Write("\\Info\\a\\kids.txt", {spelling, std::string(spelling) + " xpos_10"});

        const GameObjectPtr a = Create("\\Info\\a\\desc.txt");
        ASSERT_NE(a, nullptr);
        // The inner a is made, its children file is not read again, and the
        // second line gives the same name again.
        ASSERT_EQ(a->GetChildren()->Count(), 1u);
        EXPECT_TRUE(a->GetChildren()->Snapshot()[0]->GetChildren()->IsEmpty());
        // Two boxes come up, and the first tells of the loop.
        ASSERT_EQ(Boxes().size(), 2u);
        EXPECT_NE(Boxes()[0].text.find("lists itself"), std::string::npos);
        EXPECT_EQ(Warnings("second child \"a\"").size(), 1u);
    }
}

// Thirty objects of one description, whose states file repeats one state
// two hundred times: each mistake is told once, not once per object and
// record.
TEST_F(ObjectLoading, AMistakeInAFileManyObjectsReadIsToldOnce)
{
    std::vector<std::string> states;
    // Two hundred copies of the same six-line "default" record, then a line that starts a record
    // it never finishes.
    for (int i = 0; i < 200; ++i)
        states.insert(states.end(), {"default", "nothing", "nothing", "nothing", "", ""});
    states.push_back("cut short");
    Write("\\Info\\cell\\states.txt", states);
    Write("\\Info\\cell\\data.txt", {"<CurrentDirectory>\\states.txt", "nothing", "nothing", "nothing", ""});
    WriteDescription("\\Info\\cell\\desc.txt", "tool", "cell", "<CurrentDirectory>\\data.txt");
    std::vector<GameObjectPtr> cells;
    // Thirty objects read the same files, yet only two warnings in total are expected.
    for (int i = 0; i < 30; ++i)
        cells.push_back(Create("\\Info\\cell\\desc.txt"));
    EXPECT_EQ(Warnings().size(), 2u);
    EXPECT_EQ(Warnings("has a second state \"default\"").size(), 1u);
    EXPECT_EQ(Warnings("ends inside the record \"cut short\"").size(), 1u);
    // The first of the repeated records is kept, so the state can still be entered.
    cells.front()->ProcessState("default");
    EXPECT_EQ(cells.front()->GetCurrentState(), "default");
}

// Each folder's object lists the next folder's: past the bound the children
// file is not read, once told, and the objects above it stand.
TEST_F(ObjectLoading, ChildrenFilesNestedPastTheBoundAreNotRead)
{
    // Seventy folders, each nested in the last, with each kids.txt naming the next folder's
    // description.
    constexpr int kLevels = 70;
    std::string folderPath = "\\Info\\n";
    for (int level = 0; level < kLevels; ++level) {
        Write(folderPath + "\\data.txt", kNoFiles);
        WriteDescription(folderPath + "\\desc.txt", "tool", "n" + std::to_string(level), "<CurrentDirectory>\\data.txt",
                         "<CurrentDirectory>\\kids.txt");
        Write(folderPath + "\\kids.txt", {"<CurrentDirectory>\\n\\desc.txt"});
        folderPath += "\\n";
    }
    const GameObjectPtr top = Create("\\Info\\n\\desc.txt");
    ASSERT_NE(top, nullptr);
    int depth = 0;
    // Counts the objects that have exactly one child, walking down from the top; the chain stops
    // where a children file went unread.
    for (GameObjectPtr object = top; object->GetChildren()->Count() == 1; object = object->GetChildren()->At(0))
        ++depth;
    // Sixty-four levels are built; the level beyond the bound is not read and is warned once,
    // without a box.
    EXPECT_EQ(depth, 64);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("kids.txt: lies more than 64 children files deep"), std::string::npos)
        << Warnings()[0];
    EXPECT_EQ(Boxes().size(), 0u);
}

}  // namespace
