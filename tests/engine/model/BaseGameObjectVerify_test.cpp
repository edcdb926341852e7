// The self-check: its single checks, seen through the verify mode of the
// messages and statements that use them, and Verify over a small tree whose
// faults leave their warnings in general.txt.
#include <memory>
#include <string>
#include <vector>

#include "engine/globals/GlobalVariables.h"
#include "engine/diagnostics/TestingObject.h"
#include "tests/engine/LoadingTestSupport.h"
#include "tests/objects/RoutingSpies.h"
#include "tests/platform/BmpFixtures.h"

namespace {

using Lines = std::vector<std::string>;

// One 9-line frame record: name, no regions, X and Y lines, picture corner
// 0 0, width, height, an ignored line.
Lines Frame(const std::string& name, const std::string& x, const std::string& y, const std::string& width,
            const std::string& height)
{
    // The nine lines follow the order in the comment above; x and y are passed through as given,
    // so the cases below can mix plain numbers, "stable" and slash pairs.
    return {name, "nothing", x, y, "0", "0", width, height, "-"};
}

// One animation record with the frame sets given, one line each.
Lines Animation(const std::string& name, const Lines& frameSets)
{
    // The four header lines come first, then one line per frame set, and "statedone" closes the
    // record; an empty frameSets gives a record with no frame lines, which is what the noframes
    // animation relies on.
    Lines lines = {name, "100", "nonloop", "nothing"};
    lines.insert(lines.end(), frameSets.begin(), frameSets.end());
    lines.push_back("statedone");
    return lines;
}

// A state record is six lines: name, sound, animation, script (default "nothing"), then two "-"
// lines, so each call adds exactly six lines to a states file.
Lines State(const std::string& name, const std::string& sound, const std::string& animation,
            const std::string& script = "nothing")
{
    return {name, sound, animation, script, "-", "-"};
}

// Concatenates the records in the order given, so a file's records keep the order of the braces.
Lines Joined(std::initializer_list<Lines> records)
{
    Lines lines;
    for (const Lines& record : records)
        lines.insert(lines.end(), record.begin(), record.end());
    return lines;
}

class SelfCheck : public loadingtest::LoadingTest {
protected:
    // Writes the files of an object in \Info\<folder>\ and its description.
    void WriteObject(const std::string& folderName, const std::string& type, const std::string& name,
                     const Lines& states, const Lines& animations, const Lines& frames, const Lines& sounds,
                     const Lines& scripts, const std::string& children = "nothing")
    {
        // Files are written under this folder, while the paths inside them use
        // "<CurrentDirectory>\" so each reference stays relative to the object's own folder.
        const std::string dir = "\\Info\\" + folderName + "\\";
        // An empty list writes no file and puts "nothing" in its slot of data.txt; otherwise the
        // file is written and its relative path is returned.
        auto fileOrNothing = [&](const std::string& file, const Lines& lines) -> std::string {
            if (lines.empty())
                return "nothing";
            Write(dir + file, lines);
            return "<CurrentDirectory>\\" + file;
        };
        Lines anim;
        // The animation file exists only when frames are given: it starts with a 1x1 24-bit bitmap
        // path and the frames file path, then the animation records. Animations passed without
        // frames are dropped and the slot reads "nothing".
        if (!frames.empty()) {
            folder.Put("Info/" + folderName + "/picture.bmp", bmpfixtures::Bmp24(1, 1, {0x00FFFFFF}));
            anim = {"<CurrentDirectory>\\picture.bmp", "<CurrentDirectory>\\frames.txt"};
            anim.insert(anim.end(), animations.begin(), animations.end());
            Write(dir + "frames.txt", frames);
        }
        // data.txt always holds five lines in a fixed order: states, animations, sounds, scripts,
        // then "-".
        Write(dir + "data.txt", {fileOrNothing("states.txt", states), fileOrNothing("anim.txt", anim),
                                 fileOrNothing("sounds.txt", sounds), fileOrNothing("scripts.txt", scripts), "-"});
        // The description points at data.txt and at the children file, or at "nothing" when there
        // is none.
        WriteDescription(dir + "desc.txt", type, name, "<CurrentDirectory>\\data.txt", children);
    }

    void WriteScript(const std::string& gamePath, const Lines& lines) { Write(gamePath, lines); }

    // The answer of a verify-mode message, with isValid set true before, as
    // the self-check sets it.
    static bool Answer(const GameObjectPtr& object, const std::string& message)
    {
        // The message is sent with true as the verify flag and no sender; the answer is whether
        // the handler left isValid true.
        bool isValid = true;
        object->HandleMessage(message, nullptr, true, isValid);
        return isValid;
    }
};

TEST_F(SelfCheck, StatesPassWhenTheirSoundExistsAndTheirFramesFitThePlayField)
{
    // Only chime gets a file in the folder; gone is listed in sounds.txt but has no file, which is
    // why gonesound is expected to fail.
    folder.Put("Info/lamp/chime.wma", "not decoded here");
    WriteObject("lamp", "button", "lamp",
                Joined({State("plain", "nothing", "nothing"), State("fits", "chime", "fits"),
                        State("tall", "nothing", "tall"), State("narrow", "nothing", "narrow"),
                        State("highset", "nothing", "highset"), State("noframes", "NOTHING", "noframes"),
                        State("missingframe", "nothing", "missingframe"), State("gonesound", "gone", "nothing"),
                        State("nosuchsound", "nosuch", "nothing"), State("nosuchanim", "nothing", "nosuch")}),
                Joined({Animation("fits", {"ok edge wideset", "ok"}), Animation("tall", {"ok tall"}),
                        Animation("narrow", {"negwidth"}), Animation("highset", {"highset"}), Animation("noframes", {}),
                        Animation("missingframe", {"ok nosuchframe"})}),
                Joined({Frame("ok", "stable", "stable", "10", "10"),
                        // Negative positions are offset codes: their size counts.
                        Frame("edge", "-700", "600", "800", "600"), Frame("wideset", "0/800", "0/600", "10", "10"),
                        Frame("tall", "0", "0", "10", "601"), Frame("negwidth", "0", "0", "-1", "10"),
                        Frame("highset", "0", "0/601", "10", "10")}),
                {"chime", "<CurrentDirectory>\\chime.wav", "nonloop", "-",  //
                 "gone", "<CurrentDirectory>\\gone.wav", "nonloop", "-"},
                {});
    // Created from its description alone; the lamp is never turned on.
    const GameObjectPtr lamp = Create("\\Info\\lamp\\desc.txt");
    ASSERT_NE(lamp, nullptr);
    // A known starting state, so the last check can show that no question moved the lamp away from
    // it.
    lamp->ProcessState("plain");

    // Expected answers: tall has a height of 601 while edge has 600, narrow has a negative width,
    // highset uses a 601 offset, and missingframe names a frame that does not exist. noframes
    // passes with zero frame sets and the sound "NOTHING". nosuchstate fails, and FITS passes, so
    // the state lookup ignores case.
    const std::pair<const char*, bool> cases[] = {
        {"plain", true},        {"fits", true},        {"tall", false},         {"narrow", false},
        {"highset", false},     {"noframes", true},    {"missingframe", false}, {"gonesound", false},
        {"nosuchsound", false}, {"nosuchanim", false}, {"nosuchstate", false},  {"FITS", true},
    };
    // Both changestate_ and runstate_ must give the same answer for every state.
    for (const auto& [state, passes] : cases) {
        EXPECT_EQ(Answer(lamp, std::string("changestate_") + state), passes) << state;
        EXPECT_EQ(Answer(lamp, std::string("runstate_") + state), passes) << state;
    }
    // Checking switched no state.
    EXPECT_EQ(lamp->GetCurrentState(), "plain");
}

TEST_F(SelfCheck, ScriptsPassWhenEveryConditionTestsAMouseActionAndEveryActionCouldRun)
{
    // ring is the only sound, and it has a file, so runsound ring passes while runsound silence
    // does not.
    folder.Put("Info/bell/ring.wma", "not decoded here");
    // Each script is written to its own file. A condition passes only when it compares action with
    // a mouse word the checker knows, such as *mouseclick or *mouseovernot, or with
    // <incrementstate>. A region test and *mousewheel fail, as do verbs naming a missing sound or
    // state and unknown verbs.
    const std::pair<const char*, Lines> scripts[] = {
        {"click",
         {"if action = *mouseclick", "runsound ring", "elseif action = *mouseovernot", "change rest", "endif"}},
        {"block", {"begin", "change rest", "runstate rest", "end"}},
        {"step", {"if action = <incrementstate>", "change rest", "endif"}},
        {"noaction", {"if region = *mouseclick", "change rest", "endif"}},
        {"otherword", {"if action = *mousewheel", "change rest", "endif"}},
        {"missingsound", {"runsound silence"}},
        {"missingstate", {"begin", "change rest", "change nowhere", "end"}},
        {"unknownverb", {"jump high"}},
        // A branch "else" is printed back as a bare line, which no verb takes.
        {"withelse", {"if action = *mouseclick", "change rest", "else", "change rest", "endif"}},
    };
    // Each script adds three lines to the scripts list: name, relative path, "-".
    Lines scriptList;
    for (const auto& [name, lines] : scripts) {
        WriteScript(std::string("\\Info\\bell\\") + name + ".txt", lines);
        scriptList.insert(scriptList.end(), {name, std::string("<CurrentDirectory>\\") + name + ".txt", "-"});
    }
    // The bell has one state, rest, which every script's change and runstate lines target, and no
    // animations or frames.
    WriteObject("bell", "button", "bell", State("rest", "nothing", "nothing"), {}, {},
                {"ring", "<CurrentDirectory>\\ring.wav", "nonloop", "-"}, scriptList);
    const GameObjectPtr bell = Create("\\Info\\bell\\desc.txt");
    ASSERT_NE(bell, nullptr);

    // "nothing" passes although no script has that name; nosuchscript fails.
    const std::pair<const char*, bool> cases[] = {
        {"click", true},        {"block", true},      {"step", true},          {"nothing", true},
        {"noaction", false},    {"otherword", false}, {"missingsound", false}, {"missingstate", false},
        {"unknownverb", false}, {"withelse", false},  {"nosuchscript", false},
    };
    for (const auto& [script, passes] : cases)
        EXPECT_EQ(Answer(bell, std::string("runscript_") + script), passes) << script;
}

// A ward screen under a spy layer, with a bell whose script sends messages
// that miss their targets, a visible bulb and a hidden curtain.
class VerifyTree : public SelfCheck {
protected:
    void SetUp() override
    {
        SelfCheck::SetUp();
        // The event log is replaced with a TestingObject writing to general.txt, so the warnings
        // that Verify emits can be read back from the folder.
        GlobalVariables::g_ptrEventLog = std::make_shared<TestingObject>();
        GlobalVariables::g_ptrEventLog->Initialize("general", "general.txt", nullptr, 10);

        // ghost, ghosts and nobody exist nowhere, so those four lines warn. bulb and curtain are
        // children of the ward, so hideobj_bulb, removeobj_bulb and showobj_curtain find their
        // targets. The last mtp finds the bulb and then misses filament inside it.
        WriteScript("\\Info\\ward\\bell\\ring.txt",
                    {"begin", "mtp hideobj_ghost", "mtp showtype_ghosts", "mtp totype_nobody_runstate_x",
                     "mtp hidetype_nobody", "mtp hideobj_bulb", "mtp removeobj_bulb", "mtp showobj_curtain",
                     "mtp toobj_bulb_hideobj_filament", "change lit", "end"});
        // Only the bell's default state runs the ring script; lit exists so that "change lit"
        // passes.
        WriteObject("ward\\bell", "button", "bell",
                    Joined({State("default", "nothing", "nothing", "ring"), State("lit", "nothing", "nothing")}), {},
                    {}, {}, {"ring", "<CurrentDirectory>\\ring.txt", "-"});
        WriteObject("ward\\bulb", "button", "bulb", State("default", "nothing", "nothing"), {}, {}, {}, {});
        WriteObject("ward\\curtain", "button", "curtain", State("default", "nothing", "nothing"), {}, {}, {}, {});
        // The curtain is listed with "visible_off", so it starts hidden; the later tests check
        // that Verify leaves it hidden.
        Write("\\Info\\ward\\children.txt", {"\\Info\\ward\\bell\\desc.txt", "\\Info\\ward\\bulb\\desc.txt",
                                             "\\Info\\ward\\curtain\\desc.txt visible_off"});
        WriteObject("ward", "hall", "ward", State("default", "nothing", "nothing"), {}, {}, {}, {},
                    "\\Info\\ward\\children.txt");
        ward = Create("\\Info\\ward\\desc.txt");
        ASSERT_NE(ward, nullptr);
        // With the spy layer as parent, messages the ward cannot place climb to the layer, which
        // records them in log.
        ward->SetParent(layer);
        ward->TurnOn();
        // Cleared after TurnOn, so log holds only what Verify sends upward.
        log->clear();
    }

    GameObjectPtr ChildOfWard(const std::string& name)
    {
        // Find returns a pointer to the stored entry, or null when no child has that name.
        const GameObjectPtr* child = ward->GetChildren()->Find(name);
        return child ? *child : nullptr;
    }

    std::string GeneralLog()
    {
        // After this the event log is gone, so GeneralLog can be read only once per test and
        // nothing may log afterwards.
        GlobalVariables::g_ptrEventLog.reset();  // closes general.txt
        return folder.Get("general.txt");
    }

    routingtest::Log log = std::make_shared<std::vector<std::string>>();
    // Answers False, as the game logic layer answers the words it does not know.
    std::shared_ptr<routingtest::SpyParent> layer = std::make_shared<routingtest::SpyParent>(log);
    GameObjectPtr ward;
};

TEST_F(VerifyTree, LeavesTheWarningsOfTheMissedTargetsInTheEventLog)
{
    // The warnings come in the order of the script's lines, all under the ward except the one
    // raised inside the bulb.
    ward->Verify();
    EXPECT_EQ(GeneralLog(),
              "ward Warning: Did not Find the object requested by the message hideobj_ghost\r\n"
              "ward Warning: Did not Find the object requested by the message showtype_ghosts\r\n"
              "ward Warning: Did not Find the type requested by the message totype_nobody_runstate_x\r\n"
              "ward Warning: Did not Find the type requested by the message hidetype_nobody\r\n"
              // The rest handed to the bulb misses there, and climbs back
              // through the ward, which misses it too.
              "bulb Warning: Did not Find the object requested by the message hideobj_filament\r\n"
              "ward Warning: Did not Find the object requested by the message hideobj_filament\r\n");
    // What climbed past the screen did so in verify mode only.
    for (const std::string& entry : *log)
        EXPECT_TRUE(entry.ends_with(" verify")) << entry;
}

TEST_F(VerifyTree, ChangesNothingInTheTree)
{
    // The script hides and removes the bulb, shows the curtain and changes the bell's state, yet
    // none of these may take effect in verify mode.
    ward->Verify();
    ASSERT_NE(ChildOfWard("bulb"), nullptr);
    EXPECT_TRUE(ChildOfWard("bulb")->GetVisible());
    ASSERT_NE(ChildOfWard("curtain"), nullptr);
    EXPECT_FALSE(ChildOfWard("curtain")->GetVisible());
    EXPECT_EQ(ChildOfWard("bell")->GetCurrentState(), "default");
    // All three children remain, even though the script sends removeobj_bulb.
    EXPECT_EQ(ward->GetChildren()->Count(), 3u);
}

TEST_F(VerifyTree, ATreeWithoutFaultsLeavesTheLogEmpty)
{
    // Neither object has a script, so verifying them should write nothing; the ward itself is not
    // verified here.
    ChildOfWard("bulb")->Verify();
    ChildOfWard("curtain")->Verify();
    EXPECT_EQ(GeneralLog(), "");
}

}  // namespace
