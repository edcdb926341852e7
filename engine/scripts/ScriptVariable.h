#pragma once
// The script variable record and the collection a script runs with. Each run
// gets a collection of its own; the engine only ever makes "action".

#include <string>
#include <string_view>

#include "engine/globals/KeyedCollection.h"

// One script variable. A record: public fields, no operations.
class variable {
public:
    std::string m_strName;  // also its key in the variables collection
    std::string m_strType;  // always "string"
    std::string m_pValue;   // read as text
};

// Variables keyed by m_strName, without regard to case.
using ScriptVariables = KeyedCollection<variable>;

// The collection a started script receives: the single variable "action"
// holding the action word, or "nothing" for a script run by name.
ScriptVariables MakeActionVariables(std::string_view actionValue);
