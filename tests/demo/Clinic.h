#pragma once
// The demo's patients and shelf tools as a child moves them: a tool taken
// from its shelf onto the bar while the bar has room, a click on a patient
// with a tool from the bar, the hand or the book, and a patient's game won,
// lost or left halfway by the end of the session (then saved as it stands).
// From a start, every world a child can reach is searched, and a world from
// which not every patient can be cured any more is a dead end: a child stuck
// for good.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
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

private:
    using Key = std::uint64_t;
    struct Move {
        std::size_t next;
        std::uint32_t leaves;
        std::vector<std::size_t> toldToRoom;  // actions
        bool startsGame;
    };

    // The actions: a click with each tool, then these.
    std::size_t Hand() const { return m_tools.size(); }
    std::size_t Book() const { return m_tools.size() + 1; }
    std::size_t Told(const std::string& action) const;

    Key Pack(const World& world) const;
    std::uint32_t Mask(const std::set<std::string>& tools) const;
    std::vector<Key> Next(Key key) const;
    void Click(Key key, std::size_t patient, std::size_t action, std::vector<Key>& next) const;
    Key TellRoom(Key key, const std::string& room, std::size_t action, std::size_t except) const;
    bool AllCured(Key key) const;
    std::string Describe(Key key) const;

    std::vector<PatientRules> m_patients;
    std::vector<std::string> m_tools;
    std::vector<std::string> m_told;                      // the actions after the hand and the book
    std::vector<std::vector<std::vector<Move>>> m_moves;  // patient, state, action
    std::vector<std::vector<bool>> m_cured;               // patient, state
};

}  // namespace demodata
