/*
 * Checks how a menu built from description files treats its children and routes messages. SetUp
 * writes the files, creates the menu through the factory and hangs it under a spy parent. The
 * spies append "name message" lines to one shared log, which Route clears before each
 * HandleMessage and returns afterwards. The children file's new object is expected not to be kept,
 * while the global doctor still takes its xpos preference. Score messages go to the scoring
 * children, and every other message follows the inner object's rules.
 */
#include "objects/MenuObject.h"

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/LoadingTestSupport.h"
#include "tests/objects/RoutingSpies.h"

using routingtest::SpyChild;
using routingtest::SpyParent;

namespace {

using Lines = std::vector<std::string>;

// A menu made by the factory under a spy parent. Its children file lists a
// new object and the global doctor; states "default" and "lit".
class Menu : public loadingtest::LoadingTest {
protected:
    void SetUp() override
    {
        LoadingTest::SetUp();
        // The doctor spy shares the log and is put in the global collection, so the children
        // file's GlobalObject_doctor line finds it.
        doctor = std::make_shared<SpyChild>(log, "doctor", "doctor");
        GlobalVariables::g_cGlobalGameObjects->Add(doctor, "doctor");
        WriteDescription("\\Info\\kid.txt", "probe", "kid", "nothing");
        // The new object is offered visible, and the global doctor is given xpos 37, which the
        // first test expects to be applied.
        Write("\\Info\\menu\\children.txt", {"\\Info\\kid.txt visible_on", "GlobalObject_doctor xpos_37"});
        Write("\\Info\\menu\\states.txt", {"default", "nothing", "nothing", "nothing", "-", "-",  //
                                           "lit", "nothing", "nothing", "nothing", "-", "-"});
        // <CurrentDirectory> is expected to resolve to the menu's own folder, where states.txt was
        // written.
        Write("\\Info\\menu\\data.txt", {"<CurrentDirectory>\\states.txt", "nothing", "nothing", "nothing", "unused"});
        WriteDescription("\\Info\\menu\\desc.txt", "menu", "scoremenu", "<CurrentDirectory>\\data.txt",
                         "\\Info\\menu\\children.txt");
        menu = Create("\\Info\\menu\\desc.txt");
        ASSERT_NE(menu, nullptr);
        menu->SetParent(parent);
    }

    Lines Route(const std::string& message, bool verifyMode = false)
    {
        log->clear();
        // Reset before each call, so a false left by one message cannot leak into the next.
        isValid = true;
        menu->HandleMessage(message, nullptr, verifyMode, isValid);
        return *log;
    }

    // Children placed past the menu's own AddChildObject, as a saved game
    // not written by the engine could attach them.
    void GiveChildren(std::initializer_list<std::pair<const char*, const char*>> namesAndTypes)
    {
        auto collection = std::make_shared<GameObjectCollection>();
        for (const auto& [name, type] : namesAndTypes)
            collection->Add(std::make_shared<SpyChild>(log, name, type), name);
        // Replaces the collection outright and so bypasses AddChildObject, which adds nothing for
        // a menu.
        menu->SetChildren(collection);
    }

    routingtest::Log log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<SpyParent> parent = std::make_shared<SpyParent>(log);
    std::shared_ptr<SpyChild> doctor;
    GameObjectPtr menu;
    bool isValid = true;
};

TEST_F(Menu, KeepsNoChildOfItsChildrenFileButAppliesTheGlobalObjectsPreferences)
{
    ASSERT_NE(std::dynamic_pointer_cast<MenuObject>(menu), nullptr);
    EXPECT_TRUE(menu->GetChildren()->IsEmpty());
    EXPECT_EQ(doctor->Getxpos(), 37);
}

TEST_F(Menu, AddsNothingOfferedToIt)
{
    menu->AddChildObject(std::make_shared<SpyChild>(log, "late", "button"));
    EXPECT_EQ(Route("addglobalobj_doctor"), Lines{});
    EXPECT_TRUE(menu->GetChildren()->IsEmpty());
}

TEST_F(Menu, RoutesEachMessageByItsRule)
{
    // Tally2, of type SCORING, checks that the scoring type matches in any case.
    GiveChildren({{"tally", "scoring"}, {"inner", "menu"}, {"Tally2", "SCORING"}});
    struct Case {
        const char* message;
        Lines reached;
    };
    const Case cases[] = {
        // Score messages go whole to the scoring children, nowhere else.
        {"scorevalue_40", {"tally scorevalue_40", "Tally2 scorevalue_40"}},
        {"cs_ScoreValue_won", {"tally cs_ScoreValue_won", "Tally2 cs_ScoreValue_won"}},
        // The rest is the inner object's: it climbs or finds no child.
        {"showobj_ghost", {}},
        {"hideobj_ghost", {"parent hideobj_ghost"}},
        {"subgame_won", {"parent subgame_won"}},
        {"toobj_inner_runstate_x", {"inner runstate_x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Route(c.message), c.reached) << c.message;
}

TEST_F(Menu, InVerifyModeAScoreMessageGoesDownAsInPlayAndAnswersNothing)
{
    GiveChildren({{"tally", "scoring"}});
    EXPECT_EQ(Route("scorevalue_1", true), Lines{"tally scorevalue_1"});
    EXPECT_TRUE(isValid);
    // The inner object's rules still answer.
    EXPECT_EQ(Route("showobj_ghost", true), Lines{});
    // In verify mode, a target with no matching child is expected to mark the message invalid.
    EXPECT_FALSE(isValid);
}

TEST_F(Menu, ProcessStateSwitchesTheStateAndAnswersTheEmptyText)
{
    // The empty text is expected as the answer even though the switch succeeds.
    EXPECT_EQ(menu->ProcessState("lit"), "");
    EXPECT_EQ(menu->GetCurrentState(), "lit");
}

}  // namespace
