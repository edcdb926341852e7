#pragma once
// What a demo patient does when a child clicks it, or when its room's game
// ends, as its state table and scripts say: the state it rests in
// afterwards, the tools its script takes off the bar, what it tells the
// other patients of its room, whether it starts its game, and the doctor's
// hints it names or the tools it asks the shelves and the bar after. The engine's
// own rules for names are used (the branch patterns, "<incrementstate>");
// a pain state ("-owww") that ends outside the easy level sends the patient
// back to "default", as the engine does; a "subscript" line is replaced by
// the lines of its file. Only what patient scripts are made of is
// understood: a line of another kind fails the test that reads it.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/demo/DemoDataFiles.h"

namespace demodata {

enum class Difficulty { Normal, Easy };

// Where a patient's script asks after a tool: its shelf in the tool room, or
// the bar. Whichever holds it answers, each with a hint of its own.
enum class Holder { Shelf, Bar };

struct Ask {
    Holder holder;
    std::string tool;
    bool operator==(const Ask&) const = default;
};

struct Reaction {
    std::size_t next = 0;          // the state it rests in afterwards
    std::set<std::string> leaves;  // the tools its script takes off the bar
    // The actions its script sends to every patient of its room, in order.
    std::vector<std::string> toldToRoom;
    bool startsGame = false;
    std::vector<std::string> says;  // the doctor's hints it names, whatever the world
    std::vector<Ask> asks;          // in order
    // The ending: whether it answers the count of the cured with one more,
    // and whether it counts the cured (of the rooms it asks) for the party.
    bool countsAsCured = false;
    bool countsTheCured = false;
    std::set<std::string> countedRooms;
};

class PatientRules {
public:
    PatientRules(std::string room, const fs::path& folder, Difficulty difficulty);

    const std::string& Name() const { return m_name; }
    const std::string& Room() const { return m_room; }
    const std::vector<StateRow>& States() const { return m_states; }
    std::optional<std::size_t> StateIndex(const std::string& name) const;

    // What the patient resting in the state does on the action: a click
    // ("<tool>mouseclick", "handmouseclick", "medicalbookmouseclick") or what
    // its room is told ("gamestarts", "gamewon", "gamelost", "countcured").
    Reaction React(std::size_t state, const std::string& action) const;

private:
    struct Branch {
        std::string pattern;
        std::vector<std::string> statements;
    };
    using Script = std::vector<Branch>;

    Script ReadScript(const std::string& name, const fs::path& folder, Difficulty difficulty) const;
    void Carry(const std::string& statement, const std::string& action, std::string& current, bool& startsOver,
               Reaction& reaction) const;
    std::size_t IndexOf(const std::string& name) const;
    bool CountsTheCured(const std::string& message, Reaction& reaction) const;

    std::string m_room;
    std::string m_name;
    Difficulty m_difficulty;
    std::vector<StateRow> m_states;
    std::vector<Script> m_scripts;  // one per state
};

}  // namespace demodata
