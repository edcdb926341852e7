/*
 * Models the clinic of the demo as a graph of packed worlds and searches it for faults. The
 * constructor reads every patient's rules and every shelf tool once and builds a table of moves by
 * patient, state and action. Steps and Click turn one packed world into the worlds that a single
 * pick or click leads to. Reach then walks every world reachable from a start, breadth first.
 * DeadEnds, ToolsOutOfSight and EndingFaults each run their own Reach and check the worlds it
 * found. Each fault they return carries a shortest way to its world from WayTo.
 */
#include "tests/demo/Clinic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <deque>
#include <map>
#include <sstream>
#include <unordered_map>

#include "tests/demo/SavedGameFile.h"

namespace demodata {

namespace {

// The bar holds twelve children: its two arrows, the hand, the book and this
// many tools.
constexpr int kToolPlaces = 8;

// A world packed in a number: four bits for each patient's state, then the
// bar's tools and the gone tools, a bit for each shelf tool.
constexpr int kStateBits = 4;
// Patient states take bits 0 to 15, the bar's tool mask bits 16 to 31 and the gone mask bits 32 to
// 47, so at most four patients and sixteen tools fit, as the constructor checks.
constexpr int kBarShift = 16;
constexpr int kGoneShift = 32;
constexpr std::uint64_t kToolBits = 0xFFFF;

// Actions a patient's script tells the other patients of its room; Told gives their places in each
// move table, right after the book.
const char* const kToldActions[] = {"gamestarts", "gamewon", "gamelost"};

std::uint32_t Bar(std::uint64_t key) { return static_cast<std::uint32_t>((key >> kBarShift) & kToolBits); }
std::uint32_t Gone(std::uint64_t key) { return static_cast<std::uint32_t>((key >> kGoneShift) & kToolBits); }

// Reads the patient's four-bit field: for patient 2 the shift is 8, so a key of 0x0530 gives state
// 5.
std::size_t StateOf(std::uint64_t key, std::size_t patient)
{
    return static_cast<std::size_t>((key >> (kStateBits * patient)) & ((1u << kStateBits) - 1));
}

// Clears the patient's four-bit field and writes the new state there: patient 2, state 5 on key
// 0x0F00 gives 0x0500.
std::uint64_t WithState(std::uint64_t key, std::size_t patient, std::size_t state)
{
    const int shift = kStateBits * static_cast<int>(patient);
    return (key & ~(std::uint64_t{(1u << kStateBits) - 1} << shift)) | (std::uint64_t{state} << shift);
}

// The tools of leaves that are on the bar go; a script that takes off a tool
// the bar does not hold changes nothing.
std::uint64_t WithGone(std::uint64_t key, std::uint32_t leaves)
{
    // With a bar of 0b101 and leaves of 0b011, going is 0b001, so the bar keeps 0b100 and 0b001
    // joins the gone bits.
    const std::uint64_t going = leaves & Bar(key);
    return (key & ~(going << kBarShift)) | (going << kGoneShift);
}

// What the object of the folder answers to "needed": the doctor's state its
// script's branch for it names, the object's macros filled in.
std::string HintOnNeeded(const fs::path& folder, const std::string& tool)
{
    // Only the first state's script of the object is read. The hint is the rest of the first line
    // in the "needed" branch that starts with the doctor's run-state call.
    const std::vector<StateRow> states = StateTable(folder);
    const std::string script = states.empty() ? "" : states[0].script;
    const std::string say = "mtp toobj_doctor_runstate_";
    bool inBranch = false;
    for (std::string line : Lines(ScriptFile(script, folder))) {
        // Each if or elseif line opens a new branch; only the one whose action is "needed" is
        // searched.
        if (line.starts_with("if action = ") || line.starts_with("elseif action = ")) {
            inBranch = line.ends_with("= needed");
        } else if (inBranch && line.starts_with(say)) {
            // Replaces only the first occurrence of each macro.
            for (const auto& [macro, value] :
                 {std::pair<std::string, std::string>{"<rootobjectname>", tool}, {"<objectname>", ObjectName(folder)}})
                if (const std::size_t at = line.find(macro); at != std::string::npos)
                    line.replace(at, macro.size(), value);
            return line.substr(say.size());
        }
    }
    ADD_FAILURE() << folder << ": no hint for \"needed\" in its script \"" << script << "\"";
    return {};
}

// The count of the cured that brings the party: the index of the counter's
// state whose script changes to the party screen.
std::size_t PartyAt()
{
    // The counter object lies in the party screen's folder. Its states are indexed by how many
    // patients count as cured.
    const fs::path counter = kScreens / kPartyScreen / kCureCount;
    const std::vector<StateRow> states = StateTable(counter);
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::vector<std::string> script = Lines(ScriptFile(states[i].script, counter));
        if (std::find(script.begin(), script.end(), "mtp cs_" + kPartyScreen) != script.end())
            return i;
    }
    // On failure the index is states.size(), past every state of the counter.
    ADD_FAILURE() << counter << ": no state of the count changes to the party screen";
    return states.size();
}

}  // namespace

Clinic::Clinic(Difficulty difficulty)
{
    for (const auto& [room, folder] : PatientFolders())
        m_patients.emplace_back(room, folder, difficulty);
    const std::set<std::string> tools = ShelfTools();
    m_tools.assign(tools.begin(), tools.end());
    m_told.assign(std::begin(kToldActions), std::end(kToldActions));
    // The state fields must stay below the bar bits, and the tool masks are sixteen bits wide.
    EXPECT_LE(m_patients.size() * kStateBits, std::size_t{kBarShift});
    EXPECT_LE(m_tools.size(), std::size_t{16});

    // One answer for each tool and holder: the shelf copy from the tool room's object, the bar
    // copy from the global "<tool>tool" object. HintFaults looks these up with at().
    for (const std::string& tool : m_tools) {
        m_answers[{Holder::Shelf, tool}] = HintOnNeeded(kScreens / kToolRoom / tool, tool);
        m_answers[{Holder::Bar, tool}] = HintOnNeeded(kGlobalReferences / "objects" / (tool + "tool"), tool);
    }

    std::set<std::string> rooms;
    for (const PatientRules& patient : m_patients)
        rooms.insert(patient.Room());
    m_partyAt = PartyAt();

    // Action order in every move table: one click per tool by tool index, then hand, then book,
    // then the told actions. Told and Steps depend on this order.
    std::vector<std::string>& actions = m_actions;
    for (const std::string& tool : m_tools)
        actions.push_back(tool + "mouseclick");
    actions.push_back("handmouseclick");
    actions.push_back("medicalbookmouseclick");
    actions.insert(actions.end(), m_told.begin(), m_told.end());
    for (const PatientRules& patient : m_patients) {
        // Four bits hold states 0 to 15 only.
        EXPECT_LT(patient.States().size(), std::size_t{1} << kStateBits) << patient.Name();
        auto& byState = m_moves.emplace_back();
        for (std::size_t state = 0; state < patient.States().size(); ++state) {
            auto& byAction = byState.emplace_back();
            for (const std::string& action : actions) {
                const Reaction reaction = patient.React(state, action);
                Move move{reaction.next, Mask(reaction.leaves),  {}, reaction.startsGame, reaction.says,
                          reaction.asks, reaction.countsTheCured};
                // A move that counts the cured must count in every patient room, or the count
                // would miss patients.
                if (reaction.countsTheCured) {
                    EXPECT_EQ(reaction.countedRooms, rooms)
                        << patient.Name() << " " << patient.States()[state].name << " on " << action;
                }
                for (const std::string& told : reaction.toldToRoom)
                    move.toldToRoom.push_back(Told(told));
                byAction.push_back(move);
            }
            // What a patient is told never sets off more.
            for (const std::string& told : m_told) {
                // TellRoom applies a told move without following its own tells or games. This
                // check makes that single level enough.
                const Move& answer = byAction[Told(told)];
                EXPECT_TRUE(answer.toldToRoom.empty() && !answer.startsGame)
                    << patient.Name() << " " << patient.States()[state].name << " on " << told;
            }
        }
        // For each state, whether that patient counts as cured when asked with "countcured".
        // CountedAsCured adds these up.
        auto& counts = m_countsAsCured.emplace_back();
        for (std::size_t state = 0; state < patient.States().size(); ++state)
            counts.push_back(patient.React(state, "countcured").countsAsCured);
        // Cured: where a won game leaves it.
        auto& cured = m_cured.emplace_back(patient.States().size(), false);
        // A state is cured if "gamewon" moves some other state into it; a state that "gamewon"
        // leaves unchanged is not marked by itself.
        for (std::size_t state = 0; state < patient.States().size(); ++state)
            if (const std::size_t next = byState[state][Told("gamewon")].next; next != state)
                cured[next] = true;
    }
}

// Index of a told action in the move tables. An unknown action fails the test and falls back to
// the first told index, so table lookups stay in range.
std::size_t Clinic::Told(const std::string& action) const
{
    const auto at = std::find(m_told.begin(), m_told.end(), action);
    if (at == m_told.end()) {
        ADD_FAILURE() << "a patient tells its room \"" << action << "\", which no patient script answers";
        return Book() + 1;
    }
    return Book() + 1 + static_cast<std::size_t>(at - m_told.begin());
}

// Bit i stands for m_tools[i]. Names that are not shelf tools add nothing, so Mask({name}) != 0
// serves as a test for a known tool.
std::uint32_t Clinic::Mask(const std::set<std::string>& tools) const
{
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < m_tools.size(); ++i)
        if (tools.contains(m_tools[i]))
            mask |= 1u << i;
    return mask;
}

World Clinic::NewGame() const
{
    World world;
    // Each patient starts in its "default" state, or in state 0 if it has none.
    for (const PatientRules& patient : m_patients)
        world.states.push_back(patient.StateIndex("default").value_or(0));
    return world;
}

World Clinic::FromSavedGame(const fs::path& file) const
{
    const std::vector<SavedRecord> records = ReadSavedGame(file);
    World world = NewGame();
    // Patients missing from the save keep their new-game state. A saved state that the data lacks
    // fails the test and is also left as new.
    for (std::size_t p = 0; p < m_patients.size(); ++p) {
        const SavedRecord* room = FindRecord(records, m_patients[p].Room());
        const SavedRecord* saved = room ? FindRecord(room->children, m_patients[p].Name()) : nullptr;
        if (!saved)
            continue;
        if (const std::optional<std::size_t> state = m_patients[p].StateIndex(saved->state))
            world.states[p] = *state;
        else
            ADD_FAILURE() << file.filename() << ": " << m_patients[p].Name() << " is saved in \"" << saved->state
                          << "\", a state its data does not have";
    }
    if (const SavedRecord* bar = FindRecord(records, "tools"))
        for (const SavedRecord& child : bar->children) {
            // Bar children are named after the tool plus "tool". Only those whose stripped name is
            // a shelf tool go on the bar.
            const std::string tool = child.name.substr(0, child.name.size() - 4);
            if (child.name.ends_with("tool") && Mask({tool}) != 0)
                world.bar.insert(tool);
        }
    // A shelf item that is hidden and not on the bar has been used up and counts as gone.
    if (const SavedRecord* shelves = FindRecord(records, kToolRoom))
        for (const SavedRecord& item : shelves->children)
            if (!item.visible && !world.bar.contains(item.name) && Mask({item.name}) != 0)
                world.gone.insert(item.name);
    return world;
}

Clinic::Key Clinic::Pack(const World& world) const
{
    // Tools named in the sets but not on the shelf drop out of the masks.
    Key key = (std::uint64_t{Mask(world.bar)} << kBarShift) | (std::uint64_t{Mask(world.gone)} << kGoneShift);
    for (std::size_t p = 0; p < world.states.size(); ++p)
        key = WithState(key, p, world.states[p]);
    return key;
}

std::vector<Clinic::Step> Clinic::Steps(Key key) const
{
    std::vector<Step> next;
    const std::uint32_t bar = Bar(key);
    const std::uint32_t taken = bar | Gone(key);
    // A shelf tool that is neither on the bar nor gone may be picked while fewer than eight tools
    // are on the bar. Picking counts no one.
    if (std::popcount(bar) < kToolPlaces)
        for (std::size_t t = 0; t < m_tools.size(); ++t)
            if ((taken & (1u << t)) == 0)
                next.push_back({key | (std::uint64_t{1} << (kBarShift + t)), false});
    // Each patient may be clicked with each tool on the bar, the hand or the book.
    for (std::size_t p = 0; p < m_patients.size(); ++p) {
        for (std::size_t t = 0; t < m_tools.size(); ++t)
            if (bar & (1u << t))
                Click(key, p, t, next);
        Click(key, p, Hand(), next);
        Click(key, p, Book(), next);
    }
    return next;
}

// Keeps only the worlds of Steps; Reach has no use for the counted flag.
std::vector<Clinic::Key> Clinic::Next(Key key) const
{
    std::vector<Key> next;
    for (const Step& step : Steps(key))
        next.push_back(step.world);
    return next;
}

// A started game ends three ways: won, lost, or left halfway when the session
// ends, the patient saved in the state it plays in.
void Clinic::Click(Key key, std::size_t patient, std::size_t action, std::vector<Step>& next) const
{
    // The room's other patients hear the told actions first, reacting in the world before the
    // click. The clicked patient, skipped by TellRoom, then takes its next state and its leaves
    // go.
    const Move& move = m_moves[patient][StateOf(key, patient)][action];
    const std::string& room = m_patients[patient].Room();
    Key after = key;
    bool counted = move.countsTheCured;
    for (std::size_t told : move.toldToRoom)
        after = TellRoom(after, room, told, patient, counted);
    after = WithGone(WithState(after, patient, move.next), move.leaves);
    next.push_back({after, counted});
    if (!move.startsGame)
        return;
    // A started game adds two more outcomes on top of the halfway one. The room, the player
    // included, hears "gamewon" or "gamelost".
    for (const char* result : {"gamewon", "gamelost"}) {
        // The flag starts fresh, so an end is counted only if the room's answer to the result
        // counts the cured.
        bool countedAtTheEnd = false;
        const Key ended = TellRoom(after, room, Told(result), m_patients.size(), countedAtTheEnd);
        next.push_back({ended, countedAtTheEnd});
    }
}

Clinic::Key Clinic::TellRoom(Key key, const std::string& room, std::size_t action, std::size_t except,
                             bool& counted) const
{
    // Every patient of the room except the one at except takes its move for the action, in patient
    // order. Passing m_patients.size() skips no one.
    for (std::size_t q = 0; q < m_patients.size(); ++q) {
        if (q == except || m_patients[q].Room() != room)
            continue;
        const Move& move = m_moves[q][StateOf(key, q)][action];
        key = WithGone(WithState(key, q, move.next), move.leaves);
        counted = counted || move.countsTheCured;
    }
    return key;
}

// True only if every patient's state in the key is one that a won game leads to.
bool Clinic::AllCured(Key key) const
{
    for (std::size_t p = 0; p < m_patients.size(); ++p)
        if (!m_cured[p][StateOf(key, p)])
            return false;
    return true;
}

std::size_t Clinic::CountedAsCured(Key key) const
{
    std::size_t count = 0;
    for (std::size_t p = 0; p < m_patients.size(); ++p)
        count += m_countsAsCured[p][StateOf(key, p)] ? 1 : 0;
    return count;
}

std::string Clinic::Describe(Key key) const
{
    std::ostringstream text;
    // Gives each patient's name and state, then the names of the tools on the bar and the gone
    // ones.
    for (std::size_t p = 0; p < m_patients.size(); ++p)
        text << m_patients[p].Name() << " " << m_patients[p].States()[StateOf(key, p)].name << ", ";
    for (const auto& [label, mask] :
         {std::pair<const char*, std::uint32_t>{"bar:", Bar(key)}, {"; gone:", Gone(key)}}) {
        text << label;
        for (std::size_t t = 0; t < m_tools.size(); ++t)
            if (mask & (1u << t))
                text << " " << m_tools[t];
    }
    return text.str();
}

Clinic::Search Clinic::Reach(const World& start) const
{
    // worlds[0] is the start. cameFrom holds the world each one was first found from, and
    // ledFromBy holds every world with a step into it.
    Search search{{Pack(start)}, {0}, {{}}};
    std::unordered_map<Key, std::uint32_t> index{{search.worlds[0], 0}};
    for (std::uint32_t i = 0; i < search.worlds.size(); ++i) {
        for (Key next : Next(search.worlds[i])) {
            // A click that changes nothing adds no edge.
            if (next == search.worlds[i])
                continue;
            // A new key gets the next free index, so the vectors and the map stay in step.
            const auto [at, isNew] = index.try_emplace(next, static_cast<std::uint32_t>(search.worlds.size()));
            if (isNew) {
                search.worlds.push_back(next);
                search.cameFrom.push_back(i);
                search.ledFromBy.emplace_back();
            }
            // Both new and known worlds record this edge. A predecessor may be listed more than
            // once if several steps lead the same way.
            search.ledFromBy[at->second].push_back(i);
        }
    }
    return search;
}

std::string Clinic::WayTo(const Search& search, std::uint32_t world) const
{
    // cameFrom comes from the breadth-first order, so the way runs back to the start along a
    // shortest path. It is reversed so it reads from the start and ends at the world itself.
    std::vector<std::uint32_t> way{world};
    while (way.back() != 0)
        way.push_back(search.cameFrom[way.back()]);
    std::string text = Describe(search.worlds[world]) + ", reached by:";
    for (auto step = way.rbegin(); step != way.rend(); ++step)
        text += "\n    " + Describe(search.worlds[*step]);
    return text;
}

std::vector<std::string> Clinic::DeadEnds(const World& start, std::size_t most) const
{
    const Search search = Reach(start);
    // Back from every world where all are cured.
    std::vector<bool> curable(search.worlds.size(), false);
    std::deque<std::uint32_t> queue;
    for (std::uint32_t i = 0; i < search.worlds.size(); ++i)
        if (AllCured(search.worlds[i])) {
            curable[i] = true;
            queue.push_back(i);
        }
    for (; !queue.empty(); queue.pop_front())
        for (std::uint32_t before : search.ledFromBy[queue.front()])
            if (!curable[before]) {
                curable[before] = true;
                queue.push_back(before);
            }
    std::vector<std::string> deadEnds;
    // Reports in search order, at most most of them.
    for (std::uint32_t i = 0; i < search.worlds.size() && deadEnds.size() < most; ++i)
        if (!curable[i])
            deadEnds.push_back(WayTo(search, i));
    return deadEnds;
}

// What is wrong with the hints of one click in the world (ToolsOutOfSight).
std::vector<std::string> Clinic::HintFaults(Key key, const Move& move, const ToolsShown& shown) const
{
    // First, a hint the click says must show no shelf tool at all.
    std::vector<std::string> faults;
    for (const std::string& hint : move.says)
        for (const std::string& tool : shown(hint))
            if (Mask({tool}) != 0)
                faults.push_back("\"" + hint + "\", named by its script, shows " + tool);
    std::map<std::string, int> answers;  // by the tool asked after
    for (const Ask& ask : move.asks) {
        const std::uint32_t tool = Mask({ask.tool});
        const bool onBar = (Bar(key) & tool) != 0;
        // The count is created even for an ask that is skipped below. A tool asked after that
        // nothing holds then stays at 0 and is reported.
        int& count = answers[ask.tool];
        // A bar answer counts only while the tool is on the bar. A shelf answer counts only while
        // the tool is neither on the bar nor gone.
        if (tool == 0 || !(ask.holder == Holder::Bar ? onBar : !onBar && (Gone(key) & tool) == 0))
            continue;
        ++count;
        const std::string& hint = m_answers.at({ask.holder, ask.tool});
        // The answer must show exactly the tool asked after, and nothing else.
        if (shown(hint) != std::vector<std::string>{ask.tool})
            faults.push_back("\"" + hint + "\", the answer about " + ask.tool + ", shows another");
    }
    for (const auto& [tool, count] : answers)
        if (count != 1)
            faults.push_back(count == 0 ? "nothing holds " + tool + ", asked after: no hint"
                                        : "the bar and a shelf both answer about " + tool);
    return faults;
}

std::vector<std::string> Clinic::ToolsOutOfSight(const World& start, const ToolsShown& shown, std::size_t most) const
{
    const Search search = Reach(start);
    std::vector<std::string> found;
    for (std::uint32_t i = 0; i < search.worlds.size(); ++i) {
        const Key key = search.worlds[i];
        for (std::size_t p = 0; p < m_patients.size(); ++p) {
            const std::size_t state = StateOf(key, p);
            for (std::size_t action = 0; action < m_actions.size(); ++action) {
                // A tool's click is tried only while that tool is on the bar. Hand, book and told
                // actions are always tried.
                if (action < m_tools.size() && (Bar(key) & (1u << action)) == 0)
                    continue;
                for (const std::string& fault : HintFaults(key, m_moves[p][state][action], shown)) {
                    found.push_back(m_patients[p].Name() + " " + m_patients[p].States()[state].name + " on " +
                                    m_actions[action] + ": " + fault + "; in " + WayTo(search, i));
                    // Stops as soon as most faults are found.
                    if (found.size() >= most)
                        return found;
                }
            }
        }
    }
    return found;
}

std::vector<std::string> Clinic::EndingFaults(const World& start, std::size_t most) const
{
    const Search search = Reach(start);
    std::vector<std::string> found;
    // Faults past most are dropped; the loop below also stops once the limit is reached.
    auto fault = [&](const std::string& what, Key world, std::uint32_t from) {
        if (found.size() < most)
            found.push_back(what + ": " + Describe(world) + ", from " + WayTo(search, from));
    };
    for (std::uint32_t i = 0; i < search.worlds.size() && found.size() < most; ++i) {
        const Key key = search.worlds[i];
        bool partyReachable = false;
        for (const Step& step : Steps(key)) {
            const bool allCured = AllCured(step.world);
            // An uncounted step brings no party. It is a fault only if it cures the last patient.
            if (!step.counted) {
                if (allCured && !AllCured(key))
                    fault("the last cure counts no one", step.world, i);
                continue;
            }
            // A counted step brings the party when the count of the cured equals PartyAt. That
            // must happen exactly when everyone is cured.
            const bool party = CountedAsCured(step.world) == m_partyAt;
            partyReachable = partyReachable || party;
            if (party != allCured)
                fault(party ? "the party with a patient still to cure" : "all cured and no party", step.world, i);
        }
        // A world that is already all cured still needs some counted click to bring the party.
        if (AllCured(key) && !partyReachable)
            fault("all cured, and no click brings the party", key, i);
    }
    return found;
}

}  // namespace demodata
