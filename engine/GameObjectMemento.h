#pragma once
// The saved state of an object and its children: name, current state,
// position, visibility and one memento per child, keyed by the child's name.
// A record in the saved game is "begin", the name, the state, x, y, "True"
// or "False", the child records and "end", one line each.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/KeyedCollection.h"

namespace platform {
class TextStream;
}

class GameObjectMemento {
public:
    // The deepest nesting of records read; deeper records count as damage,
    // so that a damaged file cannot exhaust the stack.
    static constexpr int kMaxDepth = 64;

    // Reads the record after its opening line: name, state, x, y, visible
    // flag, then child records up to "end". Answers false with what is wrong
    // in problem when the record is cut off, holds a number that is not a
    // 16-bit number, a visible line that is neither a truth word nor a
    // number, two children of one name, or is nested too deep; the memento
    // is then incomplete and is not to be used.
    bool LoadFromFile(platform::TextStream& savedFile, std::string& problem);
    // Writes "begin", the fields, the child records and "end".
    void SaveToFile(platform::TextStream& savedFile) const;

    std::string m_strObjectName;
    std::string m_strCurrentState;
    std::int16_t m_nCurrentX = 0;
    std::int16_t m_nCurrentY = 0;
    bool m_bIsVisible = false;
    KeyedCollection<std::shared_ptr<GameObjectMemento>> m_ptrMementoChildren;

private:
    bool LoadFromFile(platform::TextStream& savedFile, std::string& problem, int depth);
};
