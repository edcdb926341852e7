#pragma once
// A named script: its lines parsed once, at load, into a tree of Command
// nodes that every run of the script shares, and every script of the same
// lines too (the game's thread parses them all); the lines are kept beside
// the tree only while a script holds it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/scripts/Command.h"
#include "engine/scripts/ScriptObject.h"
#include "engine/scripts/ScriptVariable.h"

class ScriptState {
public:
    // The key under which the script is kept (an object's or the global table).
    const std::string& GetName() const { return m_strName; }
    void LetName(std::string name) { m_strName = std::move(name); }

    // Parses the construct that begins on the first line; the lines after
    // it are never looked at. No lines give a script that does nothing, and
    // so does a script that nests deeper than kMostScriptNesting: none of
    // it is kept, and the answer is the line where it goes too deep.
    std::optional<std::int32_t> Parse(const ScriptLines& script);

    // Runs the script for obj, the object kind whose script it is: each
    // action line reached goes to its Interpret. Safe when an action
    // releases obj or this script.
    void Execute(const ScriptVariables& variables, const std::shared_ptr<ScriptObject>& obj) const;

    // Appends the script's lines, rebuilt from the tree.
    void PrintScript(ScriptLines& script) const;
    // Whether the script rebuilt from the tree gives back these lines, each
    // compared without regard to case; lines rebuilt beyond the last of them
    // do not count, and a rebuilt script shorter than they are does not
    // match. Nothing in the game calls it.
    bool MatchesSourceLines(const ScriptLines& script) const;

    // The parsed tree; none before Parse.
    const CommandPtr& GetRootCommand() const { return m_ptrRootCommand; }

private:
    std::string m_strName;
    CommandPtr m_ptrRootCommand;
};
