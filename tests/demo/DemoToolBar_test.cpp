// The demo's tool bar as its data drives it, on the engine's scroll rules:
// a tool a patient needs that is on the bar comes into sight as the doctor's
// bubble shows it, wherever the bar was scrolled to; one on its shelf makes
// the doctor show the way to the tool room; and a tool taken from a shelf,
// or a patient room entered, leaves the book in sight, which the doctor's
// bubbles then show on the bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/globals/GlobalVariables.h"
#include "platform/headless/HeadlessMedia.h"
#include "platform/sound/Media.h"
#include "platform/sound/SoundDecoder.h"
#include "tests/demo/DemoDataFiles.h"
#include "tests/demo/LoadedDemo.h"
#include "tests/demo/PatientRules.h"
#include "tests/support/SoundFixtures.h"

namespace {

using namespace demodata;

// The bar holds twelve children: its two arrows, the hand, the book and this
// many tools; the engine scrolls it no further than this.
constexpr std::size_t kToolPlaces = 8;
constexpr int kFurthestScroll = 7;

class DemoToolBar : public demotest::LoadedDemo {
protected:
    void SetUp() override
    {
        // Every sound lasts a second of the virtual clock, so the doctor is
        // still saying his hint when the test looks.
        for (const auto& file : fs::recursive_directory_iterator(TW_DEMO_GAME_DIR))
            if (file.path().extension() == ".wma")
                decoder.Lasts(file.path().filename().string(), 1.0);
        platform::SetSoundDecoder(&decoder);
        platform::SetMedia(media.get());
        LoadedDemo::SetUp();
        bar = Screen("tools");
        shelves = Screen(kToolRoom);
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(shelves, nullptr);
        bar->TurnOn();
        // What the logic layer does with a message for a screen, and with a
        // message for an object, which goes to the screen the child is on.
        // The screen's saved state is not put back here (DemoTreatments
        // checks the order of the messages that needs).
        layer->onMessage = [this](const std::string& message) {
            if (message.starts_with("toobj_") && current)
                Send(current, message);
            for (const GameObjectPtr& screen : screens) {
                const std::string head = "toscreen_" + screen->GetObjectName() + "_";
                if (message.starts_with(head))
                    Send(screen, message.substr(head.size()));
            }
        };
    }

    void TearDown() override
    {
        LoadedDemo::TearDown();
        platform::SetMedia(nullptr);
        platform::SetSoundDecoder(nullptr);
    }

    static void Send(const GameObjectPtr& to, const std::string& message)
    {
        bool isValid = true;
        to->HandleMessage(message, nullptr, false, isValid);
    }

    void GoTo(const std::string& screen)
    {
        current = Screen(screen);
        ASSERT_NE(current, nullptr) << screen;
        current->TurnOn();
    }

    // The bar with these tools after the hand and the book, taken in this
    // order, then scrolled back to its start and on by scroll.
    void Fill(const std::vector<std::string>& tools, int scroll)
    {
        Send(bar, "removechildren");
        for (const std::string& tool : tools)
            Send(bar, "addglobalobj_" + tool + "tool");
        Scroll(scroll);
    }

    void Scroll(int scroll)
    {
        for (int i = 0; i < kFurthestScroll; ++i)
            Send(bar, "dectoolcounter");
        for (int i = 0; i < scroll; ++i)
            Send(bar, "inctoolcounter");
    }

    // The bar's tools a child sees, from the left.
    std::vector<std::string> InSight() const
    {
        std::vector<std::string> tools;
        for (const GameObjectPtr& child : bar->GetChildren()->Snapshot())
            if (child->GetObjectType() == "tool" && child->GetVisible())
                tools.push_back(child->GetObjectName());
        return tools;
    }

    bool IsInSight(const std::string& tool) const
    {
        const std::vector<std::string> tools = InSight();
        return std::find(tools.begin(), tools.end(), tool + "tool") != tools.end();
    }

    static GameObjectPtr Doctor() { return GlobalVariables::GetGlobalObject("doctor"); }
    // The doctor's state: the hint he is saying, or "default".
    static std::string DoctorSays() { return Doctor()->GetCurrentState(); }
    static void Hush() { Doctor()->ProcessState("default"); }

    soundtest::ScriptedDecoder decoder;
    std::unique_ptr<platform::Media> media = platform::MakeHeadlessMedia();
    GameObjectPtr bar;
    GameObjectPtr shelves;
    GameObjectPtr current;  // the screen the child is on
};

std::vector<std::string> Tools()
{
    const std::set<std::string> tools = ShelfTools();
    return {tools.begin(), tools.end()};
}

// Every number of tools the bar holds, every place among them and every
// scroll: asked after, the tool is in sight as the doctor says he needs it.
TEST_F(DemoToolBar, AToolOnTheBarAskedAfterComesIntoSight)
{
    GoTo("floor1room1");
    const std::vector<std::string> tools = Tools();
    ASSERT_GE(tools.size(), kToolPlaces);
    for (std::size_t count = 1; count <= kToolPlaces; ++count) {
        const std::vector<std::string> taken(tools.begin(), tools.begin() + static_cast<std::ptrdiff_t>(count));
        std::set<std::vector<std::string>> views;
        for (int scroll = 0; scroll <= kFurthestScroll; ++scroll) {
            Fill(taken, scroll);
            const std::vector<std::string> view = InSight();
            if (!views.insert(view).second)
                continue;
            for (const std::string& tool : taken) {
                SCOPED_TRACE(std::to_string(count) + " tools, scrolled " + std::to_string(scroll) + ", " + tool);
                Scroll(scroll);
                ASSERT_EQ(InSight(), view);
                Hush();
                Send(bar, "toobj_" + tool + "tool_useraction_needed");
                EXPECT_TRUE(IsInSight(tool));
                EXPECT_EQ(DoctorSays(), "need" + tool);
            }
        }
        // The full bar scrolls, and some of it is out of sight.
        if (count == kToolPlaces) {
            EXPECT_GT(views.size(), 1u);
        }
    }
}

// The book on each patient, in each state where it asks after a tool: with
// that tool on its shelf the doctor shows the way to the tool room and it;
// with it on a full bar, out of sight, it comes into sight as he says it.
TEST_F(DemoToolBar, TheBookOnAPatientShowsTheToolItNeedsWhereItIs)
{
    const std::vector<std::string> tools = Tools();
    std::set<std::string> asked;
    for (const auto& [room, folder] : PatientFolders()) {
        const PatientRules rules(room, folder, Difficulty::Normal);
        GoTo(room);
        for (std::size_t state = 0; state < rules.States().size(); ++state) {
            const Reaction reaction = rules.React(state, "medicalbookmouseclick");
            if (reaction.asks.empty())
                continue;
            const std::string& tool = reaction.asks.front().tool;
            const std::string& stateName = rules.States()[state].name;
            SCOPED_TRACE(rules.Name() + " " + stateName + ", " + tool);
            asked.insert(tool);
            const std::string patient = "toobj_" + rules.Name();
            Send(current, patient + "_changestate_" + stateName);

            Fill({}, 0);
            Send(shelves, "showobj_" + tool);
            Hush();
            Send(current, patient + "_useraction_medicalbookmouseclick");
            EXPECT_EQ(DoctorSays(), "fetch" + tool);

            // The tool last of a full bar, scrolled back to the start.
            std::vector<std::string> taken;
            for (const std::string& other : tools)
                if (other != tool && taken.size() + 1 < kToolPlaces)
                    taken.push_back(other);
            taken.push_back(tool);
            Fill(taken, 0);
            Send(shelves, "hideobj_" + tool);
            ASSERT_FALSE(IsInSight(tool));
            Hush();
            Send(current, patient + "_useraction_medicalbookmouseclick");
            EXPECT_TRUE(IsInSight(tool));
            EXPECT_EQ(DoctorSays(), "need" + tool);
        }
    }
    EXPECT_EQ(asked, ShelfTools());
}

// The doctor's bubble for a tool refused ("toomany") and the patient room's
// first-visit bubble show the book on the bar: a click on a shelf, and on a
// patient room's door, scroll the bar back to where the book is in sight.
TEST_F(DemoToolBar, AClickOnAShelfOrAPatientRoomsDoorLeavesTheBookInSight)
{
    std::vector<std::string> taken = Tools();
    const std::string refused = taken.back();
    taken.resize(kToolPlaces);
    struct Click {
        const char* screen;
        std::string object;
        std::string message;  // what then reaches the logic layer
    };
    for (const Click& click : {Click{kToolRoom.c_str(), refused, "tool_" + refused},
                               Click{"floor1hall1", "patientroomdoor", "cs_floor1room1"},
                               Click{"floor2hall1", "patientroomdoor", "cs_floor2room1"}}) {
        SCOPED_TRACE(std::string(click.screen) + " " + click.object);
        GoTo(click.screen);
        Fill(taken, kFurthestScroll);
        ASSERT_FALSE(IsInSight("medicalbook"));
        layer->calls.clear();
        Send(current, "toobj_" + click.object + "_useraction_handmouseclick");
        EXPECT_TRUE(IsInSight("medicalbook"));
        EXPECT_EQ(layer->calls.empty() ? "" : layer->calls.back(), "message " + click.message);
    }
}

}  // namespace
