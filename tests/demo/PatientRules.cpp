/*
 * Works out, for the demo tests, how a patient reacts to an action: the constructor reads its
 * state table and one script per state, and React runs the matching branch of the resting state's
 * script. React passes each statement to Carry, which follows "change" through the string it holds
 * for the current state. Carry also sorts "mtp" messages into the Reaction: asks, hints, tools
 * taken off the bar, actions told to the room, and the count of the cured. Anything a patient
 * script should not contain, such as an unknown verb, state, script file or count message, is
 * reported with ADD_FAILURE and the reading goes on.
 */
#include "tests/demo/PatientRules.h"

#include <gtest/gtest.h>

#include <map>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/globals/Text.h"
#include "engine/model/BaseGameObject.h"
#include "engine/scripts/Command.h"
#include "tests/support/BaseGameObjectTestAccess.h"

namespace demodata {

namespace {

constexpr std::string_view kIf = "if action = ";
constexpr std::string_view kElseIf = "elseif action = ";
constexpr std::string_view kClick = "mouseclick";

// Assumes the line starts with head; callers check that first.
std::string Rest(const std::string& line, std::string_view head) { return line.substr(head.size()); }

// The macros of a statement's argument that the patients' scripts use.
std::string Expanded(std::string argument, const std::string& current)
{
    // A fresh object serves only to name the state after current through the engine's own rule.
    BaseGameObject counter;
    // Only the first occurrence of each macro is replaced, and "<incrementstate>" is worked out
    // from current before any replacement.
    for (const auto& [macro, value] :
         {std::pair<std::string, std::string>{"<currentstate>", current},
          {"<incrementstate>", BaseGameObjectTestAccess::IncrementStateName(counter, current)}})
        if (const std::size_t at = argument.find(macro); at != std::string::npos)
            argument.replace(at, macro.size(), value);
    return argument;
}

// "toscreen_<tool room>_toobj_<tool>_useraction_needed" asks the shelf,
// "toscreen_tools_toobj_<tool>tool_useraction_needed" the bar.
std::optional<Ask> AskIn(const std::string& message)
{
    const std::string tail = "_useraction_needed";
    if (!message.ends_with(tail))
        return std::nullopt;
    const std::string body = message.substr(0, message.size() - tail.size());
    // The shelf is tried before the bar, and the size check keeps the tool name from being empty.
    // For example, "toscreen_tools_toobj_scissorstool_useraction_needed" leaves the body
    // "toscreen_tools_toobj_scissorstool", which gives the bar and "scissors".
    for (const auto& [holder, head, suffix] :
         {std::tuple<Holder, std::string, std::string>{Holder::Shelf, "toscreen_" + kToolRoom + "_toobj_", ""},
          {Holder::Bar, "toscreen_tools_toobj_", "tool"}})
        if (body.starts_with(head) && body.ends_with(suffix) && body.size() > head.size() + suffix.size())
            return Ask{holder, body.substr(head.size(), body.size() - head.size() - suffix.size())};
    // Only reached when the message ends in the "needed" tail but matches neither holder; other
    // messages give nullopt with no failure.
    ADD_FAILURE() << "a patient asks after a tool of neither the shelves nor the bar: " << message;
    return std::nullopt;
}

}  // namespace

// The ending's messages: the count of the party screen set back, told one
// more or asked for its sum; a room's patients asked to count themselves,
// those of the patient's own room without a screen message (that would put
// the room's saved state back over the room shown).
bool PatientRules::CountsTheCured(const std::string& message, Reaction& reaction) const
{
    // True means the message was taken here, so Carry tries no other kind on it.
    const std::string toCount = "toscreen_" + kPartyScreen + "_toobj_" + kCureCount + "_";
    const std::string countRoom = "totype_patient_useraction_countcured";
    if (message.starts_with(toCount)) {
        const std::string rest = message.substr(toCount.size());
        if (rest == "useraction_onemore")
            reaction.countsAsCured = true;
        else if (rest == "useraction_counted" || rest == "useraction_wincounted")
            reaction.countsTheCured = true;
        else if (rest != "changestate_default")
            ADD_FAILURE() << m_name << ": an unknown message to the count of the cured: " << message;
        return true;
    }
    if (message == countRoom) {
        reaction.countedRooms.insert(m_room);
        return true;
    }
    const std::string toScreen = "toscreen_";
    if (message.starts_with(toScreen) && message.ends_with("_" + countRoom)) {
        // Strips "toscreen_" and "_" plus countRoom, so
        // "toscreen_roomB_totype_patient_useraction_countcured" gives "roomB".
        const std::string room =
            message.substr(toScreen.size(), message.size() - toScreen.size() - countRoom.size() - 1);
        if (room == m_room)
            ADD_FAILURE() << m_name << ": counts its own room through a screen message: " << message;
        reaction.countedRooms.insert(room);
        return true;
    }
    return false;
}

PatientRules::PatientRules(std::string room, const fs::path& folder, Difficulty difficulty)
    : m_room(std::move(room)), m_name(ObjectName(folder)), m_difficulty(difficulty), m_states(StateTable(folder))
{
    // Scripts are pushed in table order, so m_scripts[i] belongs to m_states[i].
    for (const StateRow& row : m_states)
        m_scripts.push_back(ReadScript(row.script, folder, difficulty));
}

std::optional<std::size_t> PatientRules::StateIndex(const std::string& name) const
{
    // Names are compared without case, and the first matching row wins.
    for (std::size_t i = 0; i < m_states.size(); ++i)
        if (Text::EqualsNoCase(m_states[i].name, name))
            return i;
    return std::nullopt;
}

std::size_t PatientRules::IndexOf(const std::string& name) const
{
    const std::optional<std::size_t> index = StateIndex(name);
    if (!index) {
        ADD_FAILURE() << m_name << ": a script names the state \"" << name << "\", which its table lacks";
        // Returning 0 lets the caller go on after the test has already failed.
        return 0;
    }
    return *index;
}

// The state's script, from its own file, from the global scripts it names
// ("globalscript_<name>"), or none; of the global scripts the engine installs
// a variant of at every start, the variant of the difficulty.
PatientRules::Script PatientRules::ReadScript(const std::string& name, const fs::path& folder,
                                              Difficulty difficulty) const
{
    if (name == "nothing")
        return {};
    fs::path file = ScriptFile(name, folder);
    // The variant sits beside the script file as its stem plus "SafeMode.txt" or "NormalMode.txt",
    // and it replaces the file whenever it exists.
    const fs::path variant =
        file.parent_path() /
        (file.stem().string() + (difficulty == Difficulty::Easy ? "SafeMode" : "NormalMode") + ".txt");
    if (fs::exists(variant))
        file = variant;
    if (!fs::exists(file)) {
        ADD_FAILURE() << m_name << ": no file for the script \"" << name << "\"";
        return {};
    }
    std::vector<std::string> lines;
    for (const std::string& line : Lines(file)) {
        const std::string include = "subscript ";
        if (!line.starts_with(include)) {
            lines.push_back(line);
            continue;
        }
        // Only one level: lines of the included file are copied as they are, even if they are
        // "subscript" lines themselves.
        const fs::path included = DataPath(line.substr(include.size()), folder);
        if (!fs::exists(included))
            ADD_FAILURE() << file << ": no file for " << line;
        for (const std::string& includedLine : Lines(included))
            lines.push_back(includedLine);
    }
    Script script;
    for (const std::string& line : lines) {
        // Each "if" or "elseif" opens a new branch whose pattern is the rest of the line; "endif"
        // only closes, and every other line joins the latest branch.
        if (line.starts_with(kIf) || line.starts_with(kElseIf))
            script.push_back({Rest(line, line.starts_with(kIf) ? kIf : kElseIf), {}});
        else if (line == "endif")
            continue;
        else if (!script.empty())
            script.back().statements.push_back(line);
        else
            ADD_FAILURE() << file << ": a line outside any condition: " << line;
    }
    return script;
}

Reaction PatientRules::React(std::size_t state, const std::string& action) const
{
    // next starts as the state itself and is overwritten below; every other member starts empty or
    // false.
    Reaction reaction{state, {}, {}, false, {}, {}, false, false, {}};
    std::string current = m_states.at(state).name;
    bool startsOver = false;
    // A "nothing" script has no branches, so the patient stays in its state with an empty
    // reaction.
    for (const Branch& branch : m_scripts.at(state)) {
        if (!MatchesPattern(action, branch.pattern))
            continue;
        for (const std::string& statement : branch.statements)
            Carry(statement, action, current, startsOver, reaction);
        // Only the first matching branch runs, as with if/elseif.
        break;
    }
    // When no "change" ran, current is still the state's own name; startsOver beats any change.
    reaction.next = IndexOf(startsOver ? "default" : current);
    return reaction;
}

void PatientRules::Carry(const std::string& statement, const std::string& action, std::string& current,
                         bool& startsOver, Reaction& reaction) const
{
    const std::size_t space = statement.find(' ');
    const std::string verb = statement.substr(0, space);
    // The verb ends at the first space, and a statement with no space gets an empty argument.
    const std::string argument = Expanded(space == std::string::npos ? "" : statement.substr(space + 1), current);
    if (verb == "change") {
        // Checks the name against the table and keeps the table's spelling of it.
        current = m_states.at(IndexOf(argument)).name;
    } else if (verb == "runstate") {
        // Only checks that the state exists; the resting state is not changed.
        IndexOf(argument);
        // The engine's rule for a patient's pain that ends.
        if (m_difficulty == Difficulty::Normal && Text::ContainsNoCase(argument, "-owww"))
            startsOver = true;
    } else if (verb == "mtp") {
        // "removeobj_currenttool" takes the clicked tool, worked out from the action:
        // "scissorsmouseclick" gives "scissors". A removeTool message must end in "tool", and the
        // 4 characters of that suffix are dropped.
        const std::string removeTool = "toscreen_tools_removeobj_";
        const std::string toRoom = "totype_patient_useraction_";
        const std::string toDoctor = "toobj_doctor_runstate_";
        // Tried first so that count messages are never taken for asks, hints or room messages.
        if (CountsTheCured(argument, reaction))
            return;
        if (const std::optional<Ask> ask = AskIn(argument))
            reaction.asks.push_back(*ask);
        else if (argument.starts_with(toDoctor))
            reaction.says.push_back(argument.substr(toDoctor.size()));
        else if (argument.starts_with(removeTool) && argument.ends_with("tool"))
            reaction.leaves.insert(argument.substr(removeTool.size(), argument.size() - removeTool.size() - 4));
        else if (argument == "removeobj_currenttool" && action.ends_with(kClick))
            reaction.leaves.insert(action.substr(0, action.size() - kClick.size()));
        else if (argument.starts_with(toRoom))
            reaction.toldToRoom.push_back(argument.substr(toRoom.size()));
        else if (argument.starts_with("subgame_"))
            reaction.startsGame = true;
        // The bar's scrolling changes no treatment.
    } else if (verb != "runsound") {
        // "runsound" changes nothing in the reaction, so it is the only other verb let through.
        ADD_FAILURE() << m_name << ": a statement of an unknown kind: " << statement;
    }
}

}  // namespace demodata
