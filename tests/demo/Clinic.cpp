#include "tests/demo/Clinic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <deque>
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
constexpr int kBarShift = 16;
constexpr int kGoneShift = 32;
constexpr std::uint64_t kToolBits = 0xFFFF;

const char* const kToldActions[] = {"gamestarts", "gamewon", "gamelost"};

std::uint32_t Bar(std::uint64_t key) { return static_cast<std::uint32_t>((key >> kBarShift) & kToolBits); }
std::uint32_t Gone(std::uint64_t key) { return static_cast<std::uint32_t>((key >> kGoneShift) & kToolBits); }

std::size_t StateOf(std::uint64_t key, std::size_t patient)
{
    return static_cast<std::size_t>((key >> (kStateBits * patient)) & ((1u << kStateBits) - 1));
}

std::uint64_t WithState(std::uint64_t key, std::size_t patient, std::size_t state)
{
    const int shift = kStateBits * static_cast<int>(patient);
    return (key & ~(std::uint64_t{(1u << kStateBits) - 1} << shift)) | (std::uint64_t{state} << shift);
}

// The tools of leaves that are on the bar go; a script that takes off a tool
// the bar does not hold changes nothing.
std::uint64_t WithGone(std::uint64_t key, std::uint32_t leaves)
{
    const std::uint64_t going = leaves & Bar(key);
    return (key & ~(going << kBarShift)) | (going << kGoneShift);
}

}  // namespace

Clinic::Clinic(Difficulty difficulty)
{
    for (const auto& [room, folder] : PatientFolders())
        m_patients.emplace_back(room, folder, difficulty);
    const std::set<std::string> tools = ShelfTools();
    m_tools.assign(tools.begin(), tools.end());
    m_told.assign(std::begin(kToldActions), std::end(kToldActions));
    EXPECT_LE(m_patients.size() * kStateBits, std::size_t{kBarShift});
    EXPECT_LE(m_tools.size(), std::size_t{16});

    std::vector<std::string> actions;
    for (const std::string& tool : m_tools)
        actions.push_back(tool + "mouseclick");
    actions.push_back("handmouseclick");
    actions.push_back("medicalbookmouseclick");
    actions.insert(actions.end(), m_told.begin(), m_told.end());
    for (const PatientRules& patient : m_patients) {
        EXPECT_LT(patient.States().size(), std::size_t{1} << kStateBits) << patient.Name();
        auto& byState = m_moves.emplace_back();
        for (std::size_t state = 0; state < patient.States().size(); ++state) {
            auto& byAction = byState.emplace_back();
            for (const std::string& action : actions) {
                const Reaction reaction = patient.React(state, action);
                Move move{reaction.next, Mask(reaction.leaves), {}, reaction.startsGame};
                for (const std::string& told : reaction.toldToRoom)
                    move.toldToRoom.push_back(Told(told));
                byAction.push_back(move);
            }
            // What a patient is told never sets off more.
            for (const std::string& told : m_told) {
                const Move& answer = byAction[Told(told)];
                EXPECT_TRUE(answer.toldToRoom.empty() && !answer.startsGame)
                    << patient.Name() << " " << patient.States()[state].name << " on " << told;
            }
        }
        // Cured: where a won game leaves it.
        auto& cured = m_cured.emplace_back(patient.States().size(), false);
        for (std::size_t state = 0; state < patient.States().size(); ++state)
            if (const std::size_t next = byState[state][Told("gamewon")].next; next != state)
                cured[next] = true;
    }
}

std::size_t Clinic::Told(const std::string& action) const
{
    const auto at = std::find(m_told.begin(), m_told.end(), action);
    if (at == m_told.end()) {
        ADD_FAILURE() << "a patient tells its room \"" << action << "\", which no patient script answers";
        return Book() + 1;
    }
    return Book() + 1 + static_cast<std::size_t>(at - m_told.begin());
}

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
    for (const PatientRules& patient : m_patients)
        world.states.push_back(patient.StateIndex("default").value_or(0));
    return world;
}

World Clinic::FromSavedGame(const fs::path& file) const
{
    const std::vector<SavedRecord> records = ReadSavedGame(file);
    World world = NewGame();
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
        for (const SavedRecord& child : bar->children)
            if (child.name.ends_with("tool"))
                world.bar.insert(child.name.substr(0, child.name.size() - 4));
    if (const SavedRecord* shelves = FindRecord(records, kToolRoom))
        for (const SavedRecord& item : shelves->children)
            if (!item.visible && !world.bar.contains(item.name) && Mask({item.name}) != 0)
                world.gone.insert(item.name);
    return world;
}

Clinic::Key Clinic::Pack(const World& world) const
{
    Key key = (std::uint64_t{Mask(world.bar)} << kBarShift) | (std::uint64_t{Mask(world.gone)} << kGoneShift);
    for (std::size_t p = 0; p < world.states.size(); ++p)
        key = WithState(key, p, world.states[p]);
    return key;
}

std::vector<Clinic::Key> Clinic::Next(Key key) const
{
    std::vector<Key> next;
    const std::uint32_t bar = Bar(key);
    const std::uint32_t taken = bar | Gone(key);
    if (std::popcount(bar) < kToolPlaces)
        for (std::size_t t = 0; t < m_tools.size(); ++t)
            if ((taken & (1u << t)) == 0)
                next.push_back(key | (std::uint64_t{1} << (kBarShift + t)));
    for (std::size_t p = 0; p < m_patients.size(); ++p) {
        for (std::size_t t = 0; t < m_tools.size(); ++t)
            if (bar & (1u << t))
                Click(key, p, t, next);
        Click(key, p, Hand(), next);
        Click(key, p, Book(), next);
    }
    return next;
}

// A started game ends three ways: won, lost, or left halfway when the session
// ends, the patient saved in the state it plays in.
void Clinic::Click(Key key, std::size_t patient, std::size_t action, std::vector<Key>& next) const
{
    const Move& move = m_moves[patient][StateOf(key, patient)][action];
    const std::string& room = m_patients[patient].Room();
    Key after = key;
    for (std::size_t told : move.toldToRoom)
        after = TellRoom(after, room, told, patient);
    after = WithGone(WithState(after, patient, move.next), move.leaves);
    next.push_back(after);
    if (!move.startsGame)
        return;
    for (const char* result : {"gamewon", "gamelost"})
        next.push_back(TellRoom(after, room, Told(result), m_patients.size()));
}

Clinic::Key Clinic::TellRoom(Key key, const std::string& room, std::size_t action, std::size_t except) const
{
    for (std::size_t q = 0; q < m_patients.size(); ++q) {
        if (q == except || m_patients[q].Room() != room)
            continue;
        const Move& move = m_moves[q][StateOf(key, q)][action];
        key = WithGone(WithState(key, q, move.next), move.leaves);
    }
    return key;
}

bool Clinic::AllCured(Key key) const
{
    for (std::size_t p = 0; p < m_patients.size(); ++p)
        if (!m_cured[p][StateOf(key, p)])
            return false;
    return true;
}

std::string Clinic::Describe(Key key) const
{
    std::ostringstream text;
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

std::vector<std::string> Clinic::DeadEnds(const World& start, std::size_t most) const
{
    std::unordered_map<Key, std::uint32_t> index;
    std::vector<Key> worlds{Pack(start)};
    std::vector<std::uint32_t> cameFrom{0};
    std::vector<std::vector<std::uint32_t>> ledFromBy(1);
    index.emplace(worlds[0], 0);
    for (std::uint32_t i = 0; i < worlds.size(); ++i) {
        for (Key next : Next(worlds[i])) {
            if (next == worlds[i])
                continue;
            const auto [at, isNew] = index.try_emplace(next, static_cast<std::uint32_t>(worlds.size()));
            if (isNew) {
                worlds.push_back(next);
                cameFrom.push_back(i);
                ledFromBy.emplace_back();
            }
            ledFromBy[at->second].push_back(i);
        }
    }
    // Back from every world where all are cured.
    std::vector<bool> curable(worlds.size(), false);
    std::deque<std::uint32_t> queue;
    for (std::uint32_t i = 0; i < worlds.size(); ++i)
        if (AllCured(worlds[i])) {
            curable[i] = true;
            queue.push_back(i);
        }
    for (; !queue.empty(); queue.pop_front())
        for (std::uint32_t before : ledFromBy[queue.front()])
            if (!curable[before]) {
                curable[before] = true;
                queue.push_back(before);
            }
    std::vector<std::string> deadEnds;
    for (std::uint32_t i = 0; i < worlds.size() && deadEnds.size() < most; ++i) {
        if (curable[i])
            continue;
        std::vector<std::uint32_t> way{i};
        while (way.back() != 0)
            way.push_back(cameFrom[way.back()]);
        std::string text = Describe(worlds[i]) + ", reached by:";
        for (auto step = way.rbegin(); step != way.rend(); ++step)
            text += "\n    " + Describe(worlds[*step]);
        deadEnds.push_back(text);
    }
    return deadEnds;
}

}  // namespace demodata
