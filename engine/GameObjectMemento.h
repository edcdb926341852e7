#pragma once
// The saved state of an object and its children: name, current state,
// position, visibility and one memento per child, keyed by the child's name.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/KeyedCollection.h"

namespace platform {
class TextStream;
}

class GameObjectMemento {
public:
    // Reads the record after its "begin" line: name, state, x, y, visible
    // flag, then child records up to "end".
    void LoadFromFile(platform::TextStream& savedFile);
    // Writes "begin", the fields, the child records and "end".
    void SaveToFile(platform::TextStream& savedFile) const;

    std::string m_strObjectName;
    std::string m_strCurrentState;
    std::int16_t m_nCurrentX = 0;
    std::int16_t m_nCurrentY = 0;
    bool m_bIsVisible = false;
    KeyedCollection<std::shared_ptr<GameObjectMemento>> m_ptrMementoChildren;
};
