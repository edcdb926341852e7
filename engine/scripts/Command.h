#pragma once
// One node of a parsed script: a block ("begin" ... "end"), a condition ("if"
// with its branches ... "endif"), one branch of a condition, or an action
// line handed whole to the script object's Interpret. A tree never changes
// after its parse, so runs may share it and nest freely.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scripts/ScriptVariable.h"

class ScriptObject;
class Command;

// A script's lines in file order; positions into it are 1-based.
using ScriptLines = std::vector<std::string>;
using CommandPtr = std::shared_ptr<Command>;

// Blocks and conditions nest at most this deep. No real script comes near
// it; a crafted one nested thousands deep would overflow the stack of the
// parse and of every later walk over its tree.
inline constexpr int kMostScriptNesting = 256;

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
    // node it makes; a caller starts it empty. A construct that would nest
    // deeper than kMostScriptNesting stops the parse: pos goes to the last
    // line and the answer is the line that construct begins on (nothing
    // when the parse was whole). The tree is then unfinished.
    std::optional<std::int32_t> Parse(const ScriptLines& script, std::int32_t& pos, std::string& context);

    // Runs the node: actions go to obj's Interpret (none when obj is none).
    // Returns "true" or "false" for a branch, "true" for a condition and
    // the empty text otherwise. Re-entrant; the run holds this node's tree
    // (when it is shared) and obj until it returns.
    std::string Execute(const ScriptVariables& variables, const std::shared_ptr<ScriptObject>& obj) const;

    // Appends the node's lines, rebuilt from the tree.
    void PrintCommand(ScriptLines& script) const;

private:
    enum class Outcome { None, Ran, Skipped };
    enum class ParseEnd { Closed, RanOut };
    // What every node of one parse shares.
    struct ParseState {
        const ScriptLines& script;
        std::string& context;
        int nesting = 0;                        // constructs open around the node
        std::optional<std::int32_t> tooDeepAt;  // set once the parse has stopped
    };

    ParseEnd ParseNode(ParseState& state, std::int32_t& pos);
    ParseEnd ParseConstruct(ParseState& state, std::int32_t& pos, CommandKind kind);
    void ParseBlock(ParseState& state, std::int32_t& pos);
    void ParseCondition(ParseState& state, std::int32_t& pos);
    ParseEnd ParseBranch(ParseState& state, std::int32_t& pos);
    ParseEnd ParseChild(ParseState& state, std::int32_t& pos);

    Outcome Run(const ScriptVariables& variables, ScriptObject* obj) const;
    void RunChildren(const ScriptVariables& variables, ScriptObject* obj) const;
    bool ConditionHolds(const ScriptVariables& variables) const;

    std::vector<CommandPtr> m_cChildren;
    std::string m_strStatement;
    CommandKind m_kind = CommandKind::Empty;
    // A branch's condition "name word pattern", split once at the parse:
    // the name and the pattern, none with fewer than three words.
    std::optional<std::pair<std::string, std::string>> m_condition;
};
