// The demo's treatments, read from its data: every tool a child can take
// from the shelves is one some patient needs, the bar never fills with tools
// that leave no patient curable, and the doctor's bubbles show the tool the
// patient needs and never a tool that hurts the patient a child copies them on.
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/demo/DemoDataFiles.h"
#include "tools/artgen/HintBubbles.h"

namespace {

using namespace demodata;

// The word before "mouseclick" in the first condition of a script: the tool
// that makes this step of a treatment; empty for a script no tool moves on.
std::string ToolOfStep(const std::vector<std::string>& script)
{
    const std::string head = "if action = *";
    const std::string tail = "mouseclick";
    if (script.empty() || !script[0].starts_with(head) || !script[0].ends_with(tail))
        return {};
    return script[0].substr(head.size(), script[0].size() - head.size() - tail.size());
}

// What the book on the patient in this step makes its script send.
std::vector<std::string> BookLines(const std::vector<std::string>& script)
{
    auto line = std::find(script.begin(), script.end(), "elseif action = *medicalbookmouseclick");
    std::vector<std::string> lines;
    if (line != script.end())
        for (++line; line != script.end() && !line->starts_with("elseif") && *line != "endif"; ++line)
            lines.push_back(*line);
    return lines;
}

struct Step {
    std::string tool;
    std::vector<std::string> book;
};

struct Patient {
    std::string name;
    std::vector<Step> steps;  // its tools in the order it needs them
};

// A patient's steps: its states "default", "better1", ... whose scripts
// name a tool, in that order.
Patient ReadPatient(const fs::path& folder)
{
    const std::map<std::string, fs::path> scripts = ScriptFiles(folder);
    std::map<std::string, std::string> scriptOfState;
    for (const StateRow& row : StateTable(folder))
        scriptOfState[row.name] = row.script;
    Patient patient{ObjectName(folder), {}};
    for (int n = 0;; ++n) {
        const auto state = scriptOfState.find(n == 0 ? "default" : "better" + std::to_string(n));
        if (state == scriptOfState.end() || !scripts.contains(state->second))
            break;
        const std::vector<std::string> script = Lines(scripts.at(state->second));
        const std::string tool = ToolOfStep(script);
        if (tool.empty())
            break;
        patient.steps.push_back({tool, BookLines(script)});
    }
    return patient;
}

std::vector<Patient> Patients()
{
    std::vector<Patient> patients;
    for (const auto& [room, folder] : PatientFolders())
        patients.push_back(ReadPatient(folder));
    return patients;
}

// The tool bar holds twelve children: its two arrows, the hand, the book and
// this many tools.
constexpr std::size_t kToolPlaces = 8;

// Whether every patient can still be cured, whatever tools are taken first:
// a full bar must hold all the tools of some patient still to treat, whose
// cure takes them off the bar again.
bool CurableInAnyOrder(const std::vector<std::set<std::string>>& patients)
{
    std::set<std::string> needed;
    for (const std::set<std::string>& tools : patients)
        needed.insert(tools.begin(), tools.end());
    if (needed.size() <= kToolPlaces)
        return true;
    const std::vector<std::string> all(needed.begin(), needed.end());
    // Every choice of kToolPlaces of the tools, as a mask over them.
    std::vector<bool> taken(all.size(), false);
    std::fill(taken.begin(), taken.begin() + kToolPlaces, true);
    do {
        std::set<std::string> bar;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (taken[i])
                bar.insert(all[i]);
        bool someoneCurable = false;
        for (std::size_t p = 0; p < patients.size() && !someoneCurable; ++p) {
            if (!std::includes(bar.begin(), bar.end(), patients[p].begin(), patients[p].end()))
                continue;
            std::vector<std::set<std::string>> rest = patients;
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(p));
            someoneCurable = CurableInAnyOrder(rest);
        }
        if (!someoneCurable)
            return false;
    } while (std::prev_permutation(taken.begin(), taken.end()));
    return true;
}

TEST(DemoTreatments, EveryToolOnTheShelvesIsOneSomePatientNeeds)
{
    const std::vector<Patient> patients = Patients();
    ASSERT_EQ(patients.size(), 4u);
    std::set<std::string> needed;
    for (const Patient& patient : patients) {
        EXPECT_GE(patient.steps.size(), 2u) << patient.name;
        for (const Step& step : patient.steps)
            EXPECT_TRUE(needed.insert(step.tool).second) << step.tool << " is needed twice";
    }
    const std::set<std::string> shelves = ShelfTools();
    EXPECT_EQ(shelves.size(), 10u);
    EXPECT_EQ(shelves, needed);
}

TEST(DemoTreatments, EveryPatientCanBeCuredWhateverOrderTheToolsAreTakenIn)
{
    std::vector<std::set<std::string>> patients;
    for (const Patient& patient : Patients()) {
        std::set<std::string> tools;
        for (const Step& step : patient.steps)
            tools.insert(step.tool);
        patients.push_back(tools);
    }
    EXPECT_TRUE(CurableInAnyOrder(patients));
    // Four patients of three tools each: a full bar can hold two tools of
    // each and cure none, and the check finds it.
    EXPECT_FALSE(CurableInAnyOrder({{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}, {"j", "k", "l"}}));
}

// The book on a patient asks after the tool it needs now: its shelf in the
// tool room, then the bar (a message to another screen puts back what that
// screen saved, the doctor among it, so the shelf goes first and the bar's
// answer stays). The bar's answer, the doctor's "need", shows that tool; the
// shelf's, "fetch", shows it too, after the tool room's door.
TEST(DemoTreatments, TheBookOnAPatientAsksAfterTheToolItNeedsNow)
{
    const std::vector<QString>& hints = artgen::DoctorHints();
    for (const Patient& patient : Patients()) {
        for (const Step& step : patient.steps) {
            EXPECT_EQ(step.book, (std::vector<std::string>{
                                     "mtp toscreen_" + kToolRoom + "_toobj_" + step.tool + "_useraction_needed",
                                     "mtp toscreen_tools_toobj_" + step.tool + "tool_useraction_needed"}))
                << patient.name;
            for (const std::string& hint : {"need" + step.tool, "fetch" + step.tool}) {
                const QString name = QString::fromStdString(hint);
                EXPECT_NE(std::find(hints.begin(), hints.end(), name), hints.end()) << hint;
                EXPECT_EQ(artgen::ToolsShownBy(name), std::vector<QString>{QString::fromStdString(step.tool)}) << hint;
            }
        }
    }
}

// A child copies what a bubble shows. Where the doctor says it in a patient
// room, or anywhere, a shelf tool in it is one that hurts some patient, so
// those bubbles show none (the book never hurts and tells the tool needed,
// which is in sight: DemoOldSaves_test);
// the tool room's shows putting on the bar a tool that some patient needs
// first.
TEST(DemoTreatments, NoBubbleShowsTheChildAToolThatHurts)
{
    std::set<std::string> firstTools;
    for (const Patient& patient : Patients())
        firstTools.insert(patient.steps.front().tool);
    const std::set<std::string> shelves = ShelfTools();
    for (const QString& hint : artgen::DoctorHints()) {
        if (hint.startsWith("need") || hint.startsWith("fetch"))
            continue;
        std::vector<std::string> shown;
        for (const QString& tool : artgen::ToolsShownBy(hint))
            if (shelves.contains(tool.toStdString()))
                shown.push_back(tool.toStdString());
        if (hint != "helptoolroom") {
            EXPECT_EQ(shown, std::vector<std::string>{}) << hint.toStdString();
            continue;
        }
        ASSERT_EQ(shown.size(), 1u) << hint.toStdString();
        EXPECT_TRUE(firstTools.contains(shown[0])) << shown[0];
    }
    EXPECT_EQ(artgen::ToolsShownBy("helppatientroom"), std::vector<QString>{"medicalbook"});
}

}  // namespace
