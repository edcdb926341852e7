// Screens and the tool bar: layout, scrolling, emptying, tool admission and
// the order of the message rules.
#include "objects/ScreenObject.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "engine/globals/GlobalVariables.h"
#include "objects/ButtonObject.h"
#include "objects/ToolObject.h"
#include "tests/support/TestObjects.h"

namespace {

using Rule = ScreenObject::MessageRule;

// The default type "overlay" is the one the tool-bar tests use; whether a screen acts as the tool
// bar is decided by its name, as LoadObjectMarksOnlyTheScreenNamedTools shows.
std::shared_ptr<ScreenObject> MakeScreen(const std::string& name, const std::string& type = "overlay")
{
    return MakeLoadedObject<ScreenObject>(type, name);
}

GameObjectPtr MakeTool(const std::string& name) { return MakeLoadedObject<ToolObject>("tool", name); }
GameObjectPtr MakeButton(const std::string& name) { return MakeLoadedObject<ButtonObject>("button", name); }

// Adds children by a pattern: "T" a tool, "B" a scroll button, in order.
void AddChildren(ScreenObject& bar, const std::string& pattern)
{
    // The index counts from 1 and also counts buttons, so each child is named by its position:
    // "BBTTTTTTT" gives scroll1, scroll2, then tool3tool to tool9tool, which are the names later
    // tests send and remove.
    int index = 0;
    for (char kind : pattern) {
        ++index;
        bar.AddChildObject(kind == 'T' ? MakeTool("tool" + std::to_string(index) + "tool")
                                       : MakeButton("scroll" + std::to_string(index)));
    }
}

void Send(ScreenObject& screen, const std::string& message)
{
    // Sends in play mode with no sender; isValid is only an output here and is never checked.
    bool isValid = false;
    screen.HandleMessage(message, nullptr, false, isValid);
}

// The x of each child in order, or -1 for a hidden child; shown children
// must stand on the tool row.
std::vector<int> Layout(ScreenObject& screen)
{
    // A hidden child records -1 whatever its coordinates, so one expected vector checks visibility
    // and x together; a shown child off the row at y 500 fails the test but still records its x.
    std::vector<int> xs;
    for (const GameObjectPtr& child : *screen.GetChildren()) {
        if (!child->GetVisible()) {
            xs.push_back(-1);
            continue;
        }
        EXPECT_EQ(child->Getypos(), 500) << child->GetObjectName();
        xs.push_back(child->Getxpos());
    }
    return xs;
}

std::vector<std::string> ChildNames(ScreenObject& screen)
{
    std::vector<std::string> names;
    for (const GameObjectPtr& child : *screen.GetChildren())
        names.push_back(child->GetObjectName());
    return names;
}

// A test name made of the letters and digits of a text.
std::string TestName(std::string text)
{
    // gtest accepts only letters, digits and underscores in parameter names, so "six tools"
    // becomes "six_tools"; two rows whose texts differ only in punctuation would get the same
    // name.
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return text;
}

struct LayoutCase {
    const char* what;
    const char* children;
    int scrollSteps;  // "inctoolcounter" messages sent after adding
    // One x per child in the order the children were added, with -1 for a hidden child.
    std::vector<int> expected;
};

class ToolBarLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ToolBarLayout, PlacesShowsAndHidesChildren)
{
    const LayoutCase& c = GetParam();
    auto bar = MakeScreen("tools");
    AddChildren(*bar, c.children);
    for (int i = 0; i < c.scrollSteps; ++i)
        Send(*bar, "inctoolcounter");
    EXPECT_EQ(Layout(*bar), c.expected);
}

// Tools stand 85 apart, starting at x 60. Up to eight children nothing scrolls: buttons are hidden
// and every tool is shown, so eight tools reach 655. From nine children the bar scrolls: there are
// six tool places, further tools are hidden, and the scroll buttons go to 15, 620 and, for a third
// one, 670. With seven tools the offset stops after four steps, which leaves tools 7 to 9 at 60,
// 145 and 230.
INSTANTIATE_TEST_SUITE_P(
    Table, ToolBarLayout,
    ::testing::Values(
        LayoutCase{"six tools", "TTTTTT", 0, {60, 145, 230, 315, 400, 485}},
        LayoutCase{"seven children hide the button", "TTTBTTT", 0, {60, 145, 230, -1, 315, 400, 485}},
        LayoutCase{"eight children, buttons hidden", "BBTTTTTT", 0, {-1, -1, 60, 145, 230, 315, 400, 485}},
        LayoutCase{"eight tools all shown", "TTTTTTTT", 0, {60, 145, 230, 315, 400, 485, 570, 655}},
        LayoutCase{"nine children scroll, six places", "BTTTTTTTB", 0, {15, 60, 145, 230, 315, 400, 485, -1, 620}},
        LayoutCase{"one step hides the first tool", "BBTTTTTTT", 1, {15, 620, -1, 60, 145, 230, 315, 400, 485}},
        LayoutCase{"four steps reach the limit", "BBTTTTTTT", 4, {15, 620, -1, -1, -1, -1, 60, 145, 230}},
        LayoutCase{"a fifth step stays at the limit", "BBTTTTTTT", 5, {15, 620, -1, -1, -1, -1, 60, 145, 230}},
        LayoutCase{"third scroll button", "BTBTTTTTTB", 0, {15, 60, 620, 145, 230, 315, 400, 485, -1, 670}}),
    [](const auto& row) { return TestName(row.param.what); });

TEST(ToolBar, LoadObjectMarksOnlyTheScreenNamedTools)
{
    // Only the exact name counts, regardless of case: "TOOLS" is the bar, while "toolshed", which
    // merely starts with it, is not.
    EXPECT_TRUE(MakeScreen("TOOLS")->IsToolBar());
    EXPECT_FALSE(MakeScreen("toolshed")->IsToolBar());
}

TEST(ToolBar, AddingAGlobalObjectScrollsToTheNewestTool)
{
    auto bar = MakeScreen("tools");
    AddChildren(*bar, "BBTTTTTTT");
    EXPECT_EQ(bar->ToolScrollOffset(), 0);

    // With seven tools and six places, showing the newest tool, tool9tool, needs an offset of one,
    // and that offset hides tool3tool.
    Send(*bar, "addglobalobj_tool9tool");
    EXPECT_EQ(bar->ToolScrollOffset(), 1);
    EXPECT_EQ(Layout(*bar), (std::vector<int>{15, 620, -1, 60, 145, 230, 315, 400, 485}));

    // Anywhere in the message, and set anew rather than stepped.
    bar->AddChildObject(MakeTool("extratool"));
    Send(*bar, "toscreen_addglobalobj");
    EXPECT_EQ(bar->ToolScrollOffset(), 2);
}

TEST(ToolBar, AddingAGlobalObjectToAnotherScreenDoesNotScroll)
{
    auto hall = MakeScreen("floor1hall1", "hall");
    AddChildren(*hall, "BBTTTTTTT");
    // The screen has the same children as the bar, yet the word does not scroll it, even though
    // ChooseMessageRule picks AddGlobalObject for screens other than tools as well.
    Send(*hall, "addglobalobj_x");
    EXPECT_EQ(hall->ToolScrollOffset(), 0);
}

TEST(ToolBar, ScrollingBackStopsAtZeroAndLaysOutAgain)
{
    auto bar = MakeScreen("tools");
    AddChildren(*bar, "BBTTTTTTT");
    Send(*bar, "inctoolcounter");
    // One step forward and two back: the offset does not drop below zero, and the words match
    // regardless of case. At offset zero the first six tools are placed and tool9tool is hidden.
    Send(*bar, "DecToolCounter");
    Send(*bar, "dectoolcounter");
    EXPECT_EQ(bar->ToolScrollOffset(), 0);
    EXPECT_EQ(Layout(*bar), (std::vector<int>{15, 620, 60, 145, 230, 315, 400, 485, -1}));
}

TEST(ToolBar, RemovingAToolKeepsTheOffsetUntilTheBarScrollsAgain)
{
    auto bar = MakeScreen("tools");
    AddChildren(*bar, "BBTTTTTTT");
    Send(*bar, "inctoolcounter");
    // Removing tool3tool leaves eight children, which fit without scrolling, so all six tools show
    // and both buttons hide, even though the offset stays at one.
    bar->RemoveChild("tool3tool");
    EXPECT_EQ(bar->ToolScrollOffset(), 1);
    EXPECT_EQ(Layout(*bar), (std::vector<int>{-1, -1, 60, 145, 230, 315, 400, 485}));

    // A ninth child brings scrolling back, and the offset of one that was kept now hides
    // tool4tool.
    bar->AddChildObject(MakeTool("newtool"));
    EXPECT_EQ(Layout(*bar), (std::vector<int>{15, 620, -1, 60, 145, 230, 315, 400, 485}));
}

TEST(ToolBar, TurningOnLaysOutChildrenThatCameWithoutAdding)
{
    auto bar = MakeScreen("tools");
    // Adding to the collection directly skips the layout that AddChildObject does, so nothing is
    // placed until TurnOn lays the children out: the tool at 60, and the button hidden because two
    // children do not scroll.
    bar->GetChildren()->Add(MakeTool("handtool"), "handtool");
    bar->GetChildren()->Add(MakeButton("scrollleft"), "scrollleft");
    bar->TurnOn();
    EXPECT_EQ(Layout(*bar), (std::vector<int>{60, -1}));
}

TEST(ToolBar, AnotherScreenLaysOutOnlyOnTheScrollWords)
{
    auto hall = MakeScreen("floor1hall1", "hall");
    hall->AddChildObject(MakeTool("scalpeltool"));
    // On a screen other than the bar, adding does not lay out, so the tool keeps x 0 until a
    // scroll word arrives.
    EXPECT_EQ(hall->GetChildren()->At(0)->Getxpos(), 0);
    Send(*hall, "inctoolcounter");
    EXPECT_EQ(Layout(*hall), (std::vector<int>{60}));
}

TEST(ToolBar, RemoveChildrenKeepsHandMedicalBookAndScrollButtons)
{
    auto bar = MakeScreen("tools");
    bar->AddChildObject(MakeButton("scrollleft"));
    bar->AddChildObject(MakeTool("handtool"));
    bar->AddChildObject(MakeTool("scalpeltool"));
    bar->AddChildObject(MakeTool("MedicalBookTool"));
    bar->AddChildObject(MakeButton("fooltool"));  // named like a tool, but a button
    bar->AddChildObject(MakeTool("bandagetool"));
    bar->AddChildObject(MakeButton("scrollright"));

    // removechildren takes out the plain tools, scalpel and bandage, but keeps the hand, the
    // medical book whatever the case of its name, and every button, including one whose name ends
    // in tool.
    Send(*bar, "removechildren");
    EXPECT_EQ(ChildNames(*bar),
              (std::vector<std::string>{"scrollleft", "handtool", "MedicalBookTool", "fooltool", "scrollright"}));
    // Five children do not scroll, so every button is hidden and only the two remaining tools are
    // placed.
    EXPECT_EQ(Layout(*bar), (std::vector<int>{-1, 60, 145, -1, -1}));

    // removeallchildren also takes the medical book; the hand and the buttons stay.
    Send(*bar, "removeallchildren");
    EXPECT_EQ(ChildNames(*bar), (std::vector<std::string>{"scrollleft", "handtool", "fooltool", "scrollright"}));
}

TEST(ToolBar, EmptyingKeepsTheOffset)
{
    auto bar = MakeScreen("tools");
    AddChildren(*bar, "BBTTTTTTT");
    Send(*bar, "inctoolcounter");
    Send(*bar, "inctoolcounter");
    Send(*bar, "removeallchildren");
    EXPECT_EQ(bar->ToolScrollOffset(), 2);
}

TEST(ToolBar, EmptyingWordsAreNotForOtherScreens)
{
    auto hall = MakeScreen("floor1hall1", "hall");
    hall->AddChildObject(MakeTool("scalpeltool"));
    // Neither emptying word removes anything from a screen that is not the bar.
    Send(*hall, "removeallchildren");
    Send(*hall, "removechildren");
    EXPECT_EQ(ChildNames(*hall), (std::vector<std::string>{"scalpeltool"}));
}

// Records each message passed up and ignores the sender and the mode, so the test sees which
// messages reached the parent and in what order.
class RecordingParent final : public ParentObject {
public:
    void HandleMessage(const std::string& message, const GameObjectPtr&, bool, bool&) override
    {
        messages.push_back(message);
    }
    std::vector<std::string> messages;
};

TEST(ToolBar, AnswersAndToolMessagesReachTheParent)
{
    auto parent = std::make_shared<RecordingParent>();
    // The bar gets this parent when it is loaded, so every message it passes up lands in messages.
    auto bar = MakeLoadedObject<ScreenObject>("overlay", "tools", parent);
    bar->AddChildObject(MakeTool("handtool"));
    // The request is answered by a message to the parent: tool_yes followed by the name as it was
    // written, Scalpel; for HAND the answer is tool_alreadyhavetool, because the hand tool is
    // present and names match regardless of case.
    Send(*bar, "Addchild?_Scalpel");
    Send(*bar, "addchild?_HAND");
    Send(*bar, "showobj_handtool");
    Send(*bar, "subgame_squaregame");
    // Passed up, the logic layer would send it straight back down.
    Send(*bar, "toobj_lamp_subgame_squaregame");
    EXPECT_EQ(parent->messages, (std::vector<std::string>{"tool_yes_Scalpel", "tool_alreadyhavetool",
                                                          "showobj_handtool", "subgame_squaregame"}));
    // The hand tool is the only child, and the layout done when it was added already shows it, so
    // this check alone does not prove that showobj acted on it.
    EXPECT_TRUE(bar->GetChildren()->At(0)->GetVisible());
}

TEST(ToolBar, ProcessStateAnswersEmptyText) { EXPECT_EQ(MakeScreen("tools")->ProcessState("default"), ""); }

struct AdmissionCase {
    const char* what;
    std::vector<std::string> children;  // names; those ending in "tool" are tools
    std::string message;
    // std::nullopt means the request gets no answer at all.
    std::optional<std::string> answer;
};

class ToolAdmission : public ::testing::TestWithParam<AdmissionCase> {};

std::vector<std::string> Numbered(int count)
{
    std::vector<std::string> names;
    // Names such as thing1tool all end in tool, so each one becomes a tool in the collection.
    for (int i = 1; i <= count; ++i)
        names.push_back("thing" + std::to_string(i) + "tool");
    return names;
}

std::vector<std::string> With(std::vector<std::string> names, const std::string& name)
{
    // Takes the list by value and returns it with one more name, so calls can be nested.
    names.push_back(name);
    return names;
}

TEST_P(ToolAdmission, Answers)
{
    const AdmissionCase& c = GetParam();
    GameObjectCollection children;
    for (const std::string& name : c.children)
        children.Add(name.ends_with("tool") ? MakeTool(name) : MakeButton(name), name);
    EXPECT_EQ(ScreenObject::AnswerToolRequest(c.message, children), c.answer);
}

// The limit is twelve children of any kind: eleven children take one more, twelve are full, and
// scroll buttons count. A name already present is reported before fullness is checked, matched
// regardless of case and also against a child named by the tool name plus cursor, as with
// bandagecursor for bandage. Only the word after "?_" is the tool name, and a request without one
// gets no answer.
INSTANTIATE_TEST_SUITE_P(
    Table, ToolAdmission,
    ::testing::Values(
        AdmissionCase{"room_left", Numbered(11), "Addchild?_Scalpel", "tool_yes_Scalpel"},
        AdmissionCase{"full_at_twelve", Numbered(12), "Addchild?_scalpel", "tool_toomany"},
        AdmissionCase{"scroll_buttons_count", With(Numbered(10), "scrollleft"), "Addchild?_x", "tool_yes_x"},
        AdmissionCase{"buttons_fill_too", With(With(Numbered(10), "scrollleft"), "scrollright"), "Addchild?_x",
                      "tool_toomany"},
        AdmissionCase{"already_before_full", With(Numbered(11), "handtool"), "Addchild?_HaNd", "tool_alreadyhavetool"},
        AdmissionCase{"base_name_of_a_cursor", {"bandagecursor"}, "addchild?_bandage", "tool_alreadyhavetool"},
        AdmissionCase{"further_words_ignored", {}, "Addchild?_Bandage_extra", "tool_yes_Bandage"},
        AdmissionCase{"no_tool_name", {}, "Addchild?", std::nullopt}),
    [](const auto& row) { return std::string(row.param.what); });

struct RuleCase {
    const char* message;
    const char* screen;
    Rule rule;
};

class MessageRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(MessageRules, FirstMatchingRuleDecides)
{
    const RuleCase& c = GetParam();
    // ChooseMessageRule is static and takes the screen name, so the rules are checked without
    // building a screen.
    EXPECT_EQ(ScreenObject::ChooseMessageRule(c.message, c.screen), c.rule) << c.message << " to " << c.screen;
}

// Rules are tried in order and the first match wins. addglobalobj anywhere in a message picks
// AddGlobalObject on any screen; the scroll words match only as whole messages, regardless of
// case. A message starting with toobj or removeobj stays with the inner object even when it holds
// tool or subgame words. The emptying and Addchild? words act only on the screen named tools, in
// any case.
INSTANTIATE_TEST_SUITE_P(Table, MessageRules,
                         ::testing::Values(RuleCase{"addglobalobj_scalpeltool", "tools", Rule::AddGlobalObject},
                                           RuleCase{"x_addglobalobj_tool", "room1", Rule::AddGlobalObject},
                                           RuleCase{"INCTOOLCOUNTER", "room1", Rule::IncreaseScroll},
                                           RuleCase{"dectoolcounter", "tools", Rule::DecreaseScroll},
                                           // Only the whole word scrolls; with more it is a tool message.
                                           RuleCase{"inctoolcounter_now", "tools", Rule::PassToParent},
                                           RuleCase{"tool_scalpel", "room1", Rule::PassToParent},
                                           RuleCase{"showobj_handtool", "room1", Rule::PassToParent},
                                           RuleCase{"resettools", "tools", Rule::PassToParent},
                                           RuleCase{"subgame_squaregame", "room1", Rule::PassToParent},
                                           RuleCase{"hideobj_x_subgamewon", "room1", Rule::PassToParent},
                                           RuleCase{"toobj_scalpel_runscript_toolwon", "room1", Rule::InnerObject},
                                           RuleCase{"removeobj_currenttool", "room1", Rule::InnerObject},
                                           // Sent up, the logic layer would hand it straight back.
                                           RuleCase{"toobj_patient_subgame_square", "room1", Rule::InnerObject},
                                           RuleCase{"TOOBJ_doctor_runstate_subgamehelp", "room1", Rule::InnerObject},
                                           RuleCase{"removeallchildren", "Tools", Rule::RemoveAllTools},
                                           RuleCase{"removeallchildren", "room1", Rule::InnerObject},
                                           RuleCase{"removechildren", "tools", Rule::RemoveTools},
                                           RuleCase{"Addchild?_scalpel", "tools", Rule::AnswerToolRequest},
                                           RuleCase{"Addchild?_scalpel", "room1", Rule::InnerObject},
                                           RuleCase{"showobj_lamp", "tools", Rule::InnerObject}),
                         [](const auto& row) {
                             // For example, Addchild?_scalpel sent to tools gives
                             // Addchild__scalpel_to_tools; the screen is part of the name because
                             // the same message appears with two screens.
                             return TestName(std::string(row.param.message) + "_to_" + row.param.screen);
                         });

}  // namespace
