#pragma once
// One node of a parsed script: a block ("begin" ... "end"), a condition ("if"
// with its branches ... "endif"), one branch of a condition, or an action
// line handed whole to the script object's Interpret. A tree never changes
// after its parse, so runs may share it and nest freely.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ScriptVariable.h"

class GameObject;
class Command;

// A script's lines in file order; positions into it are 1-based.
using ScriptLines = std::vector<std::string>;
using CommandPtr = std::shared_ptr<Command>;

// The kinds of node; NodeTypeWord gives each its type word.
enum class CommandKind {
    Begin,        // "begin": a block
    If,           // "if": a condition; its children are its branches
    BoolIf1,      // "boolif1": the first branch
    BoolElseIf1,  // "boolelseif1": a further conditional branch
    BoolElse1,    // "boolelse1": the unconditional last branch
    Action,       // "action": one statement for Interpret
    Empty,        // "": a script without lines; runs and prints nothing
};
std::string_view NodeTypeWord(CommandKind kind);

// The pattern test of a branch condition, without regard to case: a pattern
// without "*" equals the value; "*q" holds when the first occurrence of q
// ends the value (a lone "*" holds for any non-empty value); a pattern with
// its first "*" elsewhere is the prefix it makes with that "*" removed.
bool MatchesPattern(std::string_view value, std::string_view pattern);

class Command : public std::enable_shared_from_this<Command> {
public:
    Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    const std::vector<CommandPtr>& GetChildren() const { return m_cChildren; }
    // An action's whole line, or a branch header without its keyword.
    const std::string& GetStatement() const { return m_strStatement; }
    std::string_view GetNodeType() const { return NodeTypeWord(m_kind); }
    CommandKind GetKind() const { return m_kind; }

    // Builds this node from the line at pos (1-based) and the lines after
    // it; pos is left on the last line the node used, never past the last
    // line. context carries a condition's branch request to the branch
    // node it makes; a caller starts it empty.
    void Parse(const ScriptLines& script, std::int32_t& pos, std::string& context);

    // Runs the node: actions go to obj's Interpret (none when obj is none).
    // Returns "true" or "false" for a branch, "true" for a condition and
    // the empty text otherwise. Re-entrant; the run holds this node's tree
    // (when it is shared) and obj until it returns.
    std::string Execute(const ScriptVariables& variables, const std::shared_ptr<GameObject>& obj) const;

    // Appends the node's lines, rebuilt from the tree.
    void PrintCommand(ScriptLines& script) const;

private:
    enum class Outcome { None, Ran, Skipped };
    enum class ParseEnd { Closed, RanOut };

    ParseEnd ParseNode(const ScriptLines& script, std::int32_t& pos, std::string& context);
    void ParseBlock(const ScriptLines& script, std::int32_t& pos, std::string& context);
    void ParseCondition(const ScriptLines& script, std::int32_t& pos, std::string& context);
    ParseEnd ParseBranch(const ScriptLines& script, std::int32_t& pos, std::string& context);
    ParseEnd ParseChild(const ScriptLines& script, std::int32_t& pos, std::string& context);

    Outcome Run(const ScriptVariables& variables, GameObject* obj) const;
    void RunChildren(const ScriptVariables& variables, GameObject* obj) const;
    bool ConditionHolds(const ScriptVariables& variables) const;

    std::vector<CommandPtr> m_cChildren;
    std::string m_strStatement;
    CommandKind m_kind = CommandKind::Empty;
};
