#pragma once
// The saved state of an object and its children: name, current state,
// position, visibility and one memento per child, keyed by the child's name.
// A record in the saved game is "begin", the name, the state, x, y, "True"
// or "False", the child records and "end", one line each.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/globals/KeyedCollection.h"

namespace platform {
class TextStream;
}

// What reading a saved game found damaged: the first problem, in words, and
// how many there were.
struct SavedGameDamage {
    std::string firstProblem;
    int problemCount = 0;

    bool Any() const { return problemCount > 0; }
    void Note(std::string problem);
};

class GameObjectMemento {
public:
    // The deepest nesting of records read; deeper records count as damage,
    // so that a damaged file cannot exhaust the stack.
    static constexpr int kMaxDepth = 64;

    // Reads the record after its opening line: name, state, x, y, visible
    // flag, then child records up to "end". A record that holds a number
    // that is not a 16-bit number, a visible line that is neither a truth
    // word nor a number, or is nested too deep is damaged: it is read past
    // up to its own "end" (counting the "begin" and "end" lines inside it)
    // and left out with everything it holds. A damaged child, or a second
    // child of a name already read, is left out and the rest of the record
    // kept. A record cut off by the end of the file is left out too. Answers
    // whether this record is kept; each problem is noted in damage.
    bool LoadFromFile(platform::TextStream& savedFile, SavedGameDamage& damage);
    // Writes "begin", the fields, the child records and "end".
    void SaveToFile(platform::TextStream& savedFile) const;

    std::string m_strObjectName;
    std::string m_strCurrentState;
    std::int16_t m_nCurrentX = 0;
    std::int16_t m_nCurrentY = 0;
    bool m_bIsVisible = false;
    KeyedCollection<std::shared_ptr<GameObjectMemento>> m_ptrMementoChildren;

private:
    enum class Outcome { Kept, LeftOut, CutOff };
    Outcome Load(platform::TextStream& savedFile, SavedGameDamage& damage, int depth);
    Outcome LoadFields(platform::TextStream& savedFile, SavedGameDamage& damage);
    Outcome LoadChildren(platform::TextStream& savedFile, SavedGameDamage& damage, int depth);
};
