#pragma once
// The demo's patients and shelf tools as a child moves them: a tool taken
// from its shelf onto the bar while the bar has room, a click on a patient
// with a tool from the bar, the hand or the book, and a patient's game won,
// lost or left halfway by the end of the session (then saved as it stands).
// From a start, every world a child can reach is searched, and a world from
// which not every patient can be cured any more is a dead end: a child stuck
// for good; so is a click on a patient in any of them whose hint shows a tool
// where the child cannot find it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/demo/PatientRules.h"

namespace demodata {

// Each patient's state (an index into its state table), and the tools on the
// bar and those gone: a script took them off the bar, and nothing brings a
// tool back to its shelf. Every other shelf tool is on its shelf.
struct World {
    std::vector<std::size_t> states;
    std::set<std::string> bar;
    std::set<std::string> gone;
};

// The shelf tools a hint's bubble shows, by their base names ("antiseptant").
using ToolsShown = std::function<std::vector<std::string>(const std::string& hint)>;

class Clinic {
public:
    explicit Clinic(Difficulty difficulty);

    World NewGame() const;
    // The world a saved game brings back. A patient saved in a state its
    // data no longer has fails the test: the engine would keep it in
    // "default", whatever it had been given.
    World FromSavedGame(const fs::path& file) const;

    // The dead ends a child can reach from start, nearest first, at most
    // most of them, each with the worlds on the way to it.
    std::vector<std::string> DeadEnds(const World& start, std::size_t most = 1) const;

    // The clicks on a patient, in the worlds a child can reach from start,
    // whose hints show a tool out of sight, nearest first, at most most of
    // them, each with the worlds on the way: a hint the patient's script
    // names that shows a shelf tool (a script cannot know whether that is on
    // the bar or on its shelf); a click that asks after a tool which neither
    // the bar nor its shelf holds, so no hint comes, or that both answer; an
    // answer that shows another tool than the one asked after. A tool on the
    // bar answers as the bar's tools' script says to "needed" (scrolled into
    // sight first, when it is out of it), a tool on its shelf as the shelf
    // tools' script says.
    std::vector<std::string> ToolsOutOfSight(const World& start, const ToolsShown& shown, std::size_t most = 1) const;

    // Where the ending goes wrong, in the worlds a child can reach from
    // start, nearest first, at most most of them, each with the worlds on
    // the way: a click or a game's end that cures the last patient without
    // counting the cured, a count that brings the party with a patient still
    // to cure or none with all cured, or a world of all cured in which no
    // click counts them. The party comes when the count of the cured reaches
    // the state of its counter whose script changes to the party screen.
    std::vector<std::string> EndingFaults(const World& start, std::size_t most = 1) const;

private:
    using Key = std::uint64_t;
    struct Move {
        std::size_t next;
        std::uint32_t leaves;
        std::vector<std::size_t> toldToRoom;  // actions
        bool startsGame;
        std::vector<std::string> says;
        std::vector<Ask> asks;
        bool countsTheCured;
    };
    // A world reached, and whether the cured were counted on the way there.
    struct Step {
        Key world;
        bool counted;
    };
    // The worlds reachable from a start, the first the start: each world's
    // index among them, the world it was first reached from, and all that lead to it.
    struct Search {
        std::vector<Key> worlds;
        std::vector<std::uint32_t> cameFrom;
        std::vector<std::vector<std::uint32_t>> ledFromBy;
    };

    // The actions: a click with each tool, then these.
    std::size_t Hand() const { return m_tools.size(); }
    std::size_t Book() const { return m_tools.size() + 1; }
    std::size_t Told(const std::string& action) const;

    Key Pack(const World& world) const;
    std::uint32_t Mask(const std::set<std::string>& tools) const;
    std::vector<Step> Steps(Key key) const;
    std::vector<Key> Next(Key key) const;
    void Click(Key key, std::size_t patient, std::size_t action, std::vector<Step>& next) const;
    Key TellRoom(Key key, const std::string& room, std::size_t action, std::size_t except, bool& counted) const;
    bool AllCured(Key key) const;
    std::size_t CountedAsCured(Key key) const;
    std::string Describe(Key key) const;
    Search Reach(const World& start) const;
    std::string WayTo(const Search& search, std::uint32_t world) const;
    std::vector<std::string> HintFaults(Key key, const Move& move, const ToolsShown& shown) const;

    std::vector<PatientRules> m_patients;
    std::vector<std::string> m_tools;
    std::vector<std::string> m_told;                      // the actions after the hand and the book
    std::vector<std::vector<std::vector<Move>>> m_moves;  // patient, state, action
    std::vector<std::vector<bool>> m_cured;               // patient, state
    std::vector<std::vector<bool>> m_countsAsCured;       // patient, state
    std::size_t m_partyAt = 0;                            // the count that brings the party
    std::vector<std::string> m_actions;                   // their names
    // The hint each tool gives on the bar and on its shelf, asked after.
    std::map<std::pair<Holder, std::string>, std::string> m_answers;
};

}  // namespace demodata
