/*
 * Tests the loading of the global sound, script and game-object tables and the swapping of patient
 * script variants. Each test writes files into the fixture's folder, calls the loaders or install
 * functions, then checks the tables, the recorded message boxes and the warnings. The GlobalTables
 * fixture loads the three tables in one fixed order and keeps only the text of each shown box.
 * PatientScripts writes files under the global scripts folder and reads an active script back, to
 * see which variant an install call put in place.
 */
#include "engine/model/GlobalTables.h"

#include <filesystem>

#include "engine/scripts/ScriptState.h"
#include "engine/sound/SoundState.h"
#include "tests/engine/LoadingTestSupport.h"

using namespace GlobalVariables;
namespace fs = std::filesystem;

namespace {

class GlobalTables : public loadingtest::LoadingTest {
protected:
    // Every test loads in the same order: sounds, scripts, then objects. That is why missing-file
    // boxes come out in that sequence. The object loader is given 0 and nullptr.
    void LoadAllTables()
    {
        LoadGlobalSoundStates();
        LoadGlobalScriptStates();
        LoadGlobalGameObjects(0, nullptr);
    }

    // Keeps only the text of each recorded box, in the order shown, so a test can compare the
    // whole list at once.
    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const auto& box : Boxes())
            texts.push_back(box.text);
        return texts;
    }
};

TEST_F(GlobalTables, ATwoLevelChildrenFileSharesTheGlobalObject)
{
    // Copies the whole loading-game fixture tree into the test folder, so the loaders read it as
    // the game's own files.
    fs::copy(fs::path(TW_FIXTURES_DIR) / "loading-game", folder.Path(), fs::copy_options::recursive);
    LoadAllTables();

    // The empty line of the object list is skipped.
    ASSERT_EQ(g_cGlobalGameObjects->Count(), 2u);
    // The cursor is listed in the object list and also as a child of both the doctor and the bag;
    // the checks below show all three hold the same pointer.
    const GameObjectPtr cursor = GetGlobalObject("HandCursor");
    const GameObjectPtr doctor = GetGlobalObject("doctor");
    ASSERT_TRUE(cursor && doctor);
    EXPECT_EQ(cursor->Getwidth(), 2);
    EXPECT_EQ(cursor->Getheight(), 2);
    EXPECT_NE(cursor->GetPictureHandle(), 0);
    EXPECT_EQ(cursor->GetCurrentState(), "default");

    // The test expects the shared cursor first and the bag second among the doctor's children.
    const auto children = doctor->GetChildren()->Snapshot();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0], cursor);
    const GameObjectPtr bag = children[1];
    EXPECT_EQ(bag->GetObjectName(), "bag");
    EXPECT_EQ(bag->GetCurrentState(), "open");
    // The bag gets the doctor as its parent, while the cursor is the same global pointer in both
    // child lists.
    EXPECT_EQ(bag->GetParent(), doctor);
    ASSERT_EQ(bag->GetChildren()->Count(), 1u);
    EXPECT_EQ(bag->GetChildren()->At(0), cursor);

    // Both lines act on the one shared object, in loading order: visible_on
    // and xpos_5 from the doctor's file, then ypos_7 from the bag's, which
    // has no visibility word and so makes it visible again.
    EXPECT_TRUE(cursor->GetVisible());
    EXPECT_EQ(cursor->Getxpos(), 5);
    EXPECT_EQ(cursor->Getypos(), 7);

    // Two files named by the fixture do not exist. Each is reported in a box, in loading order,
    // and neither adds a warning.
    const std::vector<std::string> expected = {
        "File " + Shown("\\Info\\GlobalReferences\\scripts\\gone.txt") + " not found",
        "File " + Shown("\\Info\\GlobalReferences\\doctor\\missing\\desc.txt") + " not found",
    };
    EXPECT_EQ(BoxTexts(), expected);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(GlobalTables, SoundAndScriptLists)
{
    // Sound records are four lines here: name, path, loop word, blank. "DING" repeats "ding" in
    // another case, and "cut" stops after two lines, so only two sounds load.
    Write("\\Info\\globalsoundstates.txt",
          {"ding", "<GlobalDirectory>\\sounds\\ding.wav", "loop", "", "plain", "\\Info\\sounds\\plain.wav", "", "",
           "DING", "x.wav", "", "", "cut", "x.wav"});
    // Script records are three lines: name, path, blank. "Wave" repeats "wave" and "cut" is left
    // unfinished.
    Write("\\Info\\globalscriptstates.txt", {"wave", "<GlobalDirectory>\\wave.txt", "", "Wave", "x.txt", "", "cut"});
    // wave.txt includes more.txt through a subscript line.
    Write("\\Info\\GlobalReferences\\wave.txt", {"subscript", "subscript <GlobalDirectory>\\more.txt"});
    Write("\\Info\\GlobalReferences\\more.txt", {"subscript nowhere.txt"});
    Write("\\Info\\globalgameobjects.txt", {});
    LoadAllTables();

    ASSERT_EQ(g_cGlobalSoundStates->Count(), 2u);
    const auto ding = GetGlobalSoundState("DING");
    ASSERT_NE(ding, nullptr);
    EXPECT_EQ(ding->GetName(), "ding");
    // <GlobalDirectory> expands to \Info\GlobalReferences, and the sound comes back with .wma in
    // place of the file's .wav.
    EXPECT_EQ(ding->GetSound(), Full("\\Info\\GlobalReferences\\sounds\\ding.wma"));
    EXPECT_TRUE(ding->GetDoWeLoop());
    EXPECT_EQ(GetGlobalSoundState("plain")->GetSound(), Full("\\Info\\sounds\\plain.wma"));
    EXPECT_EQ(GetGlobalSoundState("none"), nullptr);

    ASSERT_EQ(g_cGlobalScriptStates->Count(), 1u);
    EXPECT_EQ(GetGlobalScriptState("WAVE")->GetName(), "wave");
    // Names match without regard to case, so "DING" and "Wave" are each warned about as a second
    // entry and dropped.
    EXPECT_EQ(Warnings("second sound \"DING\"").size(), 1u);
    EXPECT_EQ(Warnings("second script \"Wave\"").size(), 1u);
    // One warning from the sound list and one from the script list, each ending inside its "cut"
    // record.
    EXPECT_EQ(Warnings("ends inside the record \"cut\"").size(), 2u);
    // One level of includes: "nowhere.txt" inside more.txt is not followed,
    // and the duplicate's missing script file is never opened.
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(GetGlobalPicture("wave"), nullptr);
}

TEST_F(GlobalTables, ObjectList)
{
    // A small data file of four "nothing" lines and a blank, shared by all three descriptions.
    Write("\\Info\\data.txt", {"nothing", "nothing", "nothing", "nothing", ""});
    WriteDescription("\\Info\\a.txt", "tool", "Hammer", "\\Info\\data.txt");
    WriteDescription("\\Info\\b.txt", "tool", "hammer", "\\Info\\data.txt");
    WriteDescription("\\Info\\c.txt", "rocket", "shooter", "\\Info\\data.txt");
    // Blank lines are skipped. b.txt's "hammer" repeats a.txt's "Hammer" in another case, c.txt
    // has an unknown kind and none.txt is absent, which leaves one object.
    Write("\\Info\\globalgameobjects.txt",
          {"", "\\Info\\a.txt", "", "\\Info\\b.txt", "\\Info\\c.txt", "\\Info\\none.txt"});
    LoadAllTables();

    ASSERT_EQ(g_cGlobalGameObjects->Count(), 1u);
    // Lookup ignores case, but the stored name keeps the spelling from the first file.
    EXPECT_EQ(GetGlobalObject("hammer")->GetObjectName(), "Hammer");
    EXPECT_TRUE(DoesGlobalObjectExist("HAMMER"));
    EXPECT_FALSE(DoesGlobalObjectExist("shooter"));
    // While g_bReleasingGlobals is set, even a loaded object is reported as absent. The flag is a
    // global, so it is cleared again to keep it from reaching later tests.
    g_bReleasingGlobals = true;
    EXPECT_FALSE(DoesGlobalObjectExist("hammer"));
    g_bReleasingGlobals = false;
    EXPECT_EQ(Warnings("second global object \"hammer\"").size(), 1u);
    EXPECT_EQ(Warnings("unknown object kind \"rocket\"").size(), 1u);
    // Neither the sound nor the script list was written here, so both are reported before the
    // missing object file.
    std::vector<std::string> missing = {"File " + Shown("\\Info\\globalsoundstates.txt") + " not found",
                                        "File " + Shown("\\Info\\globalscriptstates.txt") + " not found",
                                        "File " + Shown("\\Info\\none.txt") + " not found"};
    EXPECT_EQ(BoxTexts(), missing);
}

class PatientScripts : public loadingtest::LoadingTest {
protected:
    // The scripts folder in the game's backslash form; Active reads the same folder through the
    // slash form of the test folder.
    static constexpr const char* kScripts = "\\Info\\GlobalReferences\\scripts\\";

    void WriteScript(const std::string& name, const std::string& text) { Write(kScripts + name, {text}); }
    // Returns the stored text, in which each written line ends in CRLF; hence the "\r\n" in the
    // expectations.
    std::string Active(const std::string& script) const
    {
        return folder.Get("Info/GlobalReferences/scripts/" + script + ".txt");
    }
};

TEST_F(PatientScripts, TheChosenVariantReplacesTheActiveScript)
{
    // Both passes use the same folder, so the second also checks that an install overwrites an
    // active script the first pass already replaced.
    for (const bool normal : {true, false}) {
        WriteScript("GrapesPatientIllnessState.txt", "active");
        WriteScript("GrapesPatientIllnessStateNormalMode.txt", "normal");
        WriteScript("GrapesPatientIllnessStateSafeMode.txt", "safe");
        // true brings in the NormalMode copy and false the SafeMode copy.
        InstallSecondPatientScriptSet(normal);
        EXPECT_EQ(Active("GrapesPatientIllnessState"), normal ? "normal\r\n" : "safe\r\n");
    }
    WriteScript("waterPatientIllnessStateSafeMode.txt", "first set");
    // With false, the first set's water script is taken from its SafeMode copy.
    InstallFirstPatientScriptSet(false);
    EXPECT_EQ(Active("waterPatientIllnessState"), "first set\r\n");
}

TEST_F(PatientScripts, AMissingVariantIsReportedInCopyOrderAndChangesNothing)
{
    // Only the three active scripts exist and none has a SafeMode copy, so each should draw one
    // warning and keep its text.
    for (const char* script :
         {"GrapesPatientIllnessState", "AntibioticPatientSecondToLastIllnessState", "antiseptantPatientIllnessState"})
        WriteScript(script + std::string(".txt"), "active");
    InstallSecondPatientScriptSet(false);
    EXPECT_EQ(Active("GrapesPatientIllnessState"), "active\r\n");
    const auto warnings = Warnings("is missing; the active script stays as it was");
    // Only the scripts the game has are told of, in the safe set's order.
    ASSERT_EQ(warnings.size(), 3u);
    // The expected order differs from the order the scripts were written here.
    EXPECT_NE(warnings[0].find("antiseptantPatientIllnessStateSafeMode.txt"), std::string::npos);
    EXPECT_NE(warnings[1].find("GrapesPatientIllnessStateSafeMode.txt"), std::string::npos);
    EXPECT_NE(warnings[2].find("AntibioticPatientSecondToLastIllnessStateSafeMode.txt"), std::string::npos);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PatientScripts, AGameWithoutPatientScriptsIsNotToldOfTheirVariants)
{
    // With no active scripts in the folder, neither install reports anything.
    InstallSecondPatientScriptSet(true);
    InstallFirstPatientScriptSet(false);
    EXPECT_TRUE(Warnings().empty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PatientScripts, AnActiveScriptThatHoldsItsVariantIsNotWrittenAgain)
{
    WriteScript("GrapesPatientIllnessState.txt", "normal");
    WriteScript("GrapesPatientIllnessStateNormalMode.txt", "normal");
    WriteScript("antiseptantPatientIllnessState.txt", "older");
    WriteScript("antiseptantPatientIllnessStateNormalMode.txt", "newer");
    // A rename onto either active script would fail: only the changed one is tried.
    platform::FileFaults faults;
    // Grapes already holds its NormalMode text and draws no warning. After the faults are cleared,
    // a second install brings in antiseptant's newer text.
    faults.failRenamesTo = "PatientIllnessState.txt";
    platform::SetFileFaults(faults);
    InstallSecondPatientScriptSet(true);
    const auto failed = Warnings("could not be replaced");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("antiseptantPatientIllnessState.txt"), std::string::npos) << failed[0];
    platform::SetFileFaults({});
    InstallSecondPatientScriptSet(true);
    EXPECT_EQ(Active("antiseptantPatientIllnessState"), "newer\r\n");
}

TEST_F(PatientScripts, AFailedCopyLeavesTheActiveScriptWhole)
{
    WriteScript("GrapesPatientIllnessState.txt", "active");
    WriteScript("GrapesPatientIllnessStateNormalMode.txt", "normal");
    platform::FileFaults faults;
    faults.failRenamesTo = "GrapesPatientIllnessState.txt";
    platform::SetFileFaults(faults);
    // With the rename refused, the active script keeps its old text and one warning names it.
    InstallSecondPatientScriptSet(true);
    EXPECT_EQ(Active("GrapesPatientIllnessState"), "active\r\n");
    EXPECT_EQ(Warnings("GrapesPatientIllnessState.txt: could not be replaced").size(), 1u);
}

}  // namespace
