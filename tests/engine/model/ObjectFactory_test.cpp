/*
 * Tests how a description file becomes an object. The type word picks the concrete class, number
 * lines are parsed and clamped, and data and children paths are expanded. Short, missing, unknown
 * or oversized descriptions give no object. Each test writes a description, calls Create, then
 * checks the result, the recorded boxes and the warnings. The probe kind exposes the values the
 * factory read, so parsing can be checked without a full object.
 */
#include "engine/model/ObjectFactory.h"

#include <fstream>
#include <typeindex>

#include "objects/BodyViewObject.h"
#include "objects/ButtonObject.h"
#include "objects/MenuObject.h"
#include "objects/PatientObject.h"
#include "objects/PointSystemObject.h"
#include "objects/ScreenObject.h"
#include "objects/SubgameObject.h"
#include "objects/ToolObject.h"
#include "platform/files/Files.h"
#include "support/MemoryLimit.h"
#include "tests/engine/LoadingTestSupport.h"

using namespace GlobalVariables;
using loadingtest::ProbeObject;

namespace {

class ObjectFactory : public loadingtest::LoadingTest {
protected:
    // Writes the description two levels under Info, so <CurrentDirectory> and <PreviousDirectory>
    // name different folders. A null result means either no object or an object of another class.
    std::shared_ptr<ProbeObject> CreateProbe(const std::vector<std::string>& lines)
    {
        Write("\\Info\\rooms\\hall\\desc.txt", lines);
        return std::dynamic_pointer_cast<ProbeObject>(Create("\\Info\\rooms\\hall\\desc.txt"));
    }
};

TEST_F(ObjectFactory, EveryTypeWordMakesItsKind)
{
    Write("\\Info\\data.txt", {"nothing", "nothing", "nothing", "nothing", ""});
    // Word lookup ignores case ("HALL", "Key"), several words share one class, and each object
    // keeps its word as written.
    const std::pair<const char*, std::type_index> cases[] = {
        {"hall", typeid(ScreenObject)},
        {"HALL", typeid(ScreenObject)},
        {"overlay", typeid(ScreenObject)},
        {"dialog", typeid(ButtonObject)},
        {"button", typeid(ButtonObject)},
        {"Key", typeid(ButtonObject)},
        {"subgame", typeid(SubgameObject)},
        {"doctor", typeid(PatientObject)},
        {"patient", typeid(PatientObject)},
        {"menu", typeid(MenuObject)},
        {"tool", typeid(ToolObject)},
        {"bodyview", typeid(BodyViewObject)},
        {"PointSystem", typeid(PointSystemObject)},
    };
    for (const auto& [word, kind] : cases) {
        WriteDescription("\\Info\\desc.txt", word, "thing", "\\Info\\data.txt");
        const GameObjectPtr object = Create("\\Info\\desc.txt");
        ASSERT_NE(object, nullptr) << word;
        EXPECT_EQ(std::type_index(typeid(*object)), kind) << word;
        EXPECT_EQ(object->GetObjectType(), word);
        EXPECT_EQ(object->GetObjectName(), "thing");
        EXPECT_EQ(object->Getwidth(), 800);
        EXPECT_EQ(object->Getheight(), 600);
    }
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(ObjectFactory, AWordWithoutKindIsReportedAndMakesNoObject)
{
    // The type word is not trimmed, so "hall " and " tool" are unknown, as are the empty word and
    // near misses.
    for (const char* word : {"playarea", "playareashooters", "hall ", " tool", "screen", ""}) {
        WriteDescription("\\Info\\desc.txt", word, "thing", "\\Info\\data.txt");
        // Cleared on each pass so the count covers only this Create's warnings.
        trace.lines.clear();
        EXPECT_EQ(Create("\\Info\\desc.txt"), nullptr) << '"' << word << '"';
        EXPECT_EQ(Warnings("unknown object kind").size(), 1u) << '"' << word << '"';
    }
    EXPECT_TRUE(Boxes().empty());  // the data file was never opened
}

TEST_F(ObjectFactory, NumberLinesAreRoundedDownAndNonNumbersReadAsZero)
{
    struct Case {
        const char* line;
        std::int16_t value;
        bool reported;
    };
    // Values are floored, not truncated (-1.5 gives -2), and spaces around a number are allowed.
    // 40000 is clamped to the int16_t maximum 32767. A line that is not a number reads as 0 with a
    // warning.
    const Case cases[] = {
        {"2.7", 2, false},       {"-1.5", -2, false}, {"7", 7, false}, {" 12 ", 12, false},
        {"40000", 32767, false}, {"abc", 0, true},    {"", 0, true},
    };
    for (const Case& c : cases) {
        trace.lines.clear();
        // The case line fills description lines three, five and six (depth, width, height). Line
        // four is fixed at 1, so a bad case line gives three warnings.
        auto probe = CreateProbe({"probe", "p", c.line, "1", c.line, c.line, "d.txt", "nothing", ""});
        ASSERT_NE(probe, nullptr) << c.line;
        EXPECT_EQ(probe->depth, c.value) << c.line;
        EXPECT_EQ(probe->widthIn, c.value) << c.line;
        EXPECT_EQ(probe->heightIn, c.value) << c.line;
        EXPECT_EQ(Warnings("is not a number").size(), c.reported ? 3u : 0u) << c.line;
    }
}

TEST_F(ObjectFactory, DataAndChildrenPathsExpandAgainstTheDescriptionsFolder)
{
    // <CurrentDirectory> becomes the description's own folder and <PreviousDirectory> its parent.
    // The data path is then made full, while the children path stays relative and the preferences
    // line stays unexpanded.
    auto probe = CreateProbe({"probe", "p", "0", "0", "0", "0", "<CurrentDirectory>\\halldata.txt",
                              "<PreviousDirectory>\\common\\kids.txt", "visible_off state_<ObjectName>"});
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->type, "probe");
    EXPECT_EQ(probe->dataFile, Full("\\Info\\rooms\\hall\\halldata.txt"));
    EXPECT_EQ(probe->childrenFile, "\\Info\\rooms\\common\\kids.txt");
    EXPECT_EQ(probe->preferences, "visible_off state_<ObjectName>");

    // A path with no placeholder is only made full, and "nothing" passes through as the children
    // word.
    probe = CreateProbe({"probe", "p", "0", "0", "0", "0", "\\Info\\plain.txt", "nothing", ""});
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->dataFile, Full("\\Info\\plain.txt"));
    EXPECT_EQ(probe->childrenFile, "nothing");
}

TEST_F(ObjectFactory, AMissingOrShortDescriptionMakesNoObject)
{
    // A missing description shows a box, while a short one only warns, so the box count stays at
    // one.
    EXPECT_EQ(Create("\\Info\\none.txt"), nullptr);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "File " + Shown("\\Info\\none.txt") + " not found");

    Write("\\Info\\short.txt", {"probe", "p", "0", "0", "0", "0", "d.txt", "nothing"});
    EXPECT_EQ(Create("\\Info\\short.txt"), nullptr);
    EXPECT_EQ(Warnings("has 8 of its nine lines").size(), 1u);
    EXPECT_EQ(Boxes().size(), 1u);
}

// A states file whose states do not fit in the memory left: the object is
// not made and the game goes on, where the failed allocation used to end it.
TEST_F(ObjectFactory, AnObjectWhoseDataDoesNotFitInMemoryIsNotMade)
{
    if (!memorylimit::kAvailable)
        GTEST_SKIP() << "the address sanitizer reserves address space of its own";
    // 100,000 states of 41 bytes each in the file, under the bound a data
    // file is read to, and several times that once read into states. Written
    // a line at a time: a large block freed here would stay mapped and give
    // the tests after this one room they lack.
    constexpr int kStates = 100000;
    // Checked at compile time, so it is the memory limit and not the file-size bound that stops
    // this load.
    static_assert(std::size_t{kStates} * 41 < platform::kLongestDataFile);
    Write("\\Info\\big\\data.txt", {"<CurrentDirectory>\\states.txt", "nothing", "nothing", "nothing", ""});
    {
        std::ofstream states(folder.Path() + "/Info/big/states.txt", std::ios::binary);
        // Each record is 's' and a seven-digit number (8 bytes), CRLF (2), three "nothing" lines
        // (27) and two blank lines (4): 41 bytes.
        for (int i = 0; i < kStates; ++i)
            states << 's' << 1000000 + i << "\r\nnothing\r\nnothing\r\nnothing\r\n\r\n\r\n";
    }
    WriteDescription("\\Info\\big\\desc.txt", "tool", "big", "<CurrentDirectory>\\data.txt");
    // RunWithRoom runs the lambda with kStates * 41 * 3 bytes of room and returns its answer: 0
    // passes, 2 means an object was made, 3 means the warning was missing.
    const int answer = memorylimit::RunWithRoom(std::size_t{kStates} * 41 * 3, [this] {
        if (Create("\\Info\\big\\desc.txt"))
            return 2;
        return Warnings("big/desc.txt: does not fit in memory; no object is made").size() == 1 ? 0 : 3;
    });
    EXPECT_EQ(answer, 0);
}

}  // namespace
