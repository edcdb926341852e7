#pragma once
// What a script runs on, as the script sees it: every action line the run
// reaches is handed whole to the object's Interpret. GameObject is one; the
// script language knows no more of the object model than this.

#include <string>

class ScriptObject {
public:
    virtual ~ScriptObject() = default;
    // Carries the statement out, or with verifyMode only checks it and
    // writes the answer into isValid.
    virtual void Interpret(const std::string& statement, bool verifyMode, bool& isValid) = 0;
};
