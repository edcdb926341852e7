#include "objects/SubgameObject.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/LoadingTestSupport.h"
#include "tests/objects/RoutingSpies.h"

using routingtest::SpyChild;
using routingtest::SpyParent;

namespace {

using Lines = std::vector<std::string>;

// A sub-game screen made by the factory, under a spy parent, with spy
// children: two buttons named as the play areas name them, one whose name
// holds "won", a picture, and two menus.
class SubgameScreen : public loadingtest::LoadingTest {
protected:
    void SetUp() override
    {
        LoadingTest::SetUp();
        Write("\\Info\\shooterscreen\\data.txt", {"nothing", "nothing", "nothing", "nothing", "unused"});
        WriteDescription("\\Info\\shooterscreen\\desc.txt", "subgame", "shooterscreen", "<CurrentDirectory>\\data.txt");
        screen = MakeScreen();
        for (const auto& [name, type] : {std::pair{"Play1", "button"},
                                         {"HOK1", "button"},
                                         {"wonbutton", "button"},
                                         {"frame", "bodyview"},
                                         {"scores", "menu"},
                                         {"points", "MENU"}}) {
            auto child = std::make_shared<SpyChild>(log, name, type);
            children.push_back(child);
            screen->AddChildObject(child);
        }
        Child("HOK1").LetVisible(true);
    }

    GameObjectPtr MakeScreen()
    {
        GameObjectPtr made = Create("\\Info\\shooterscreen\\desc.txt");
        if (made)
            made->SetParent(parent);
        return made;
    }

    SpyChild& Child(const std::string& name)
    {
        for (const auto& child : children)
            if (child->GetObjectName() == name)
                return *child;
        throw std::runtime_error("no spy child " + name);
    }

    // Where the message went, in order; isValid starts true, as the
    // self-check sets it.
    Lines Route(const GameObjectPtr& target, const std::string& message, bool verifyMode = false)
    {
        log->clear();
        isValid = true;
        target->HandleMessage(message, nullptr, verifyMode, isValid);
        return *log;
    }

    routingtest::Log log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<SpyParent> parent = std::make_shared<SpyParent>(log);
    std::vector<std::shared_ptr<SpyChild>> children;
    GameObjectPtr screen;
    bool isValid = true;
};

TEST_F(SubgameScreen, TheFactoryMakesItForTheTypeWordSubgame)
{
    ASSERT_NE(std::dynamic_pointer_cast<SubgameObject>(screen), nullptr);
    EXPECT_EQ(screen->GetObjectType(), "subgame");
}

TEST_F(SubgameScreen, RoutesEachMessageByItsRules)
{
    struct Case {
        const char* message;
        Lines reached;
    };
    const Case cases[] = {
        // The play areas' end-of-game messages climb unchanged.
        {"subgame_won", {"parent subgame_won"}},
        {"subgame_lost", {"parent subgame_lost"}},
        {"subgamedone", {"parent subgamedone"}},
        {"SubGame_WON", {"parent SubGame_WON"}},
        // Any message holding one of the words climbs, also one for a child.
        {"showobj_wonbutton", {"parent showobj_wonbutton"}},
        {"runstate_xlostx", {"parent runstate_xlostx"}},
        // Score messages go to the menus only, also one that holds "won".
        {"scorevalue_12", {"scores scorevalue_12", "points scorevalue_12"}},
        {"x_SCOREVALUE_won", {"points x_SCOREVALUE_won", "scores x_SCOREVALUE_won"}},
        // The rest is the inner object's.
        {"showobj_Play1", {}},
        {"hideobj_HOK1", {"parent hideobj_HOK1"}},
        {"cs_elevator", {"parent cs_elevator"}},
        {"totype_menu_showobj_x", {"scores showobj_x", "points showobj_x"}},
        // A message for a child stays down, whatever words it holds: the
        // layer would send it straight back to this screen.
        {"toobj_wonbutton_runscript_go", {"wonbutton runscript_go"}},
        {"TOOBJ_frame_lost", {"frame lost"}},
        {"toobj_nobody_subgame_won", {}},
    };
    for (const Case& c : cases) {
        Lines reached = Route(screen, c.message);
        Lines expected = c.reached;
        // The menus are told in the order of the children; compare as sets
        // where the case lists them the other way round.
        std::sort(reached.begin(), reached.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(reached, expected) << c.message;
    }
}

TEST_F(SubgameScreen, TellsTheMenusInTheOrderOfItsChildrenAndNamesItselfAsSender)
{
    EXPECT_EQ(Route(screen, "scorevalue_3"), (Lines{"scores scorevalue_3", "points scorevalue_3"}));
    Route(screen, "subgame_won");
    EXPECT_EQ(parent->senderName, "shooterscreen");
}

TEST_F(SubgameScreen, ShowsAndHidesItsChildrenForThePlayAreas)
{
    Route(screen, "showobj_Play1");
    Route(screen, "hideobj_HOK1");
    Route(screen, "showobj_wonbutton");
    EXPECT_TRUE(Child("Play1").GetVisible());
    EXPECT_FALSE(Child("HOK1").GetVisible());
    // Climbed instead of being acted on.
    EXPECT_FALSE(Child("wonbutton").GetVisible());
}

TEST_F(SubgameScreen, AScoreMessageWithoutMenusGoesNowhere)
{
    GameObjectPtr bare = MakeScreen();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(Route(bare, "scorevalue_7"), Lines{});
}

TEST_F(SubgameScreen, InVerifyModePassesTheParentsAnswerBackAndScoresDownAsInPlay)
{
    // A score message goes down to the menus as in play; the answer stays.
    EXPECT_EQ(Route(screen, "scorevalue_1", true), (Lines{"scores scorevalue_1", "points scorevalue_1"}));
    EXPECT_TRUE(isValid);

    parent->answer = false;
    EXPECT_EQ(Route(screen, "subgame_won", true), Lines{"parent subgame_won verify"});
    EXPECT_FALSE(isValid);

    EXPECT_EQ(Route(screen, "showobj_Play1", true), Lines{});
    EXPECT_TRUE(isValid);
    EXPECT_FALSE(Child("Play1").GetVisible());

    EXPECT_EQ(Route(screen, "toobj_wonbutton_runscript_go", true), Lines{"wonbutton runscript_go verify"});
}

TEST_F(SubgameScreen, ProcessStateAnswersTheEmptyText) { EXPECT_EQ(screen->ProcessState("default"), ""); }

}  // namespace
