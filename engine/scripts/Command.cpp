#include "engine/scripts/Command.h"

#include <limits>

#include "engine/scripts/ScriptObject.h"
#include "engine/globals/Module1.h"
#include "engine/globals/PathUtilities.h"
#include "engine/globals/Text.h"

namespace {

using Text::ContainsNoCase;

std::int32_t LastLine(const ScriptLines& script)
{
    constexpr auto most = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(script.size() < most ? script.size() : most);
}

const std::string& LineAt(const ScriptLines& script, std::int32_t pos)
{
    return script[static_cast<std::size_t>(pos - 1)];
}

std::string FirstWord(std::string_view line)
{
    std::vector<std::string> words = GlobalVariables::SplitWords(line, " ");
    return words.empty() ? std::string() : std::move(words.front());
}

// A branch header's keyword and the request a condition puts in front of the
// context for it. Headers are tested in this order, so "elseif" wins over
// "else" and both over the "if" they contain.
struct BranchHeader {
    std::string_view keyword;
    std::string_view request;
};
constexpr BranchHeader kBranchHeaders[] = {
    {"elseif", "boolelseif1"},
    {"else", "boolelse1"},
    {"if", "boolif1"},
};

const BranchHeader* HeaderFor(std::string_view line)
{
    for (const BranchHeader& header : kBranchHeaders)
        if (ContainsNoCase(line, header.keyword))
            return &header;
    return nullptr;
}

// The order in which a branch node looks for its request in the context.
struct BranchRequest {
    std::string_view word;
    CommandKind kind;
};
constexpr BranchRequest kBranchRequests[] = {
    {"boolif1", CommandKind::BoolIf1},
    {"boolelseif1", CommandKind::BoolElseIf1},
    {"boolelse1", CommandKind::BoolElse1},
};

// Any of these anywhere in a line inside a branch ends the branch.
bool EndsBranch(std::string_view line)
{
    return ContainsNoCase(line, "endif") || ContainsNoCase(line, "elseif") || ContainsNoCase(line, "else");
}

}  // namespace

std::string_view NodeTypeWord(CommandKind kind)
{
    switch (kind) {
    case CommandKind::Begin:
        return "begin";
    case CommandKind::If:
        return "if";
    case CommandKind::BoolIf1:
        return "boolif1";
    case CommandKind::BoolElseIf1:
        return "boolelseif1";
    case CommandKind::BoolElse1:
        return "boolelse1";
    case CommandKind::Action:
        return "action";
    case CommandKind::Empty:
        break;
    }
    return "";
}

bool MatchesPattern(std::string_view value, std::string_view pattern)
{
    const std::size_t star = pattern.find('*');
    if (star == std::string_view::npos)
        return Text::EqualsNoCase(value, pattern);
    if (star == 0) {
        const std::string_view ending = pattern.substr(1);
        if (ending.empty())
            return !value.empty();
        const std::size_t at = Text::FindNoCase(value, ending);
        return at != std::string_view::npos && at + ending.size() == value.size();
    }
    // Only the first "*" goes; what is left is a plain prefix.
    std::string prefix(pattern.substr(0, star));
    prefix += pattern.substr(star + 1);
    return Text::StartsWithNoCase(value, prefix);
}

// --- Parse ---
// Every loop below stops at the last line: a construct still open there ends
// with it, and pos never passes it.

std::optional<std::int32_t> Command::Parse(const ScriptLines& script, std::int32_t& pos, std::string& context)
{
    ParseState state{script, context, 0, std::nullopt};
    ParseNode(state, pos);
    return state.tooDeepAt;
}

Command::ParseEnd Command::ParseNode(ParseState& state, std::int32_t& pos)
{
    const ScriptLines& script = state.script;
    if (pos < 1 || pos > LastLine(script)) {
        m_kind = CommandKind::Empty;
        return ParseEnd::RanOut;
    }
    if (ContainsNoCase(state.context, "bool"))
        return ParseBranch(state, pos);

    const std::string& line = LineAt(script, pos);
    const std::string word = FirstWord(line);
    if (Text::EqualsNoCase(word, "begin"))
        return ParseConstruct(state, pos, CommandKind::Begin);
    if (word == "if")  // only in lower case; "If" starts an action
        return ParseConstruct(state, pos, CommandKind::If);
    m_kind = CommandKind::Action;
    m_strStatement = line;
    return ParseEnd::Closed;
}

// Moving pos to the last line ends every loop of the enclosing nodes at
// once, so a parse stopped deep down unwinds without reading further.
Command::ParseEnd Command::ParseConstruct(ParseState& state, std::int32_t& pos, CommandKind kind)
{
    if (state.nesting >= kMostScriptNesting) {
        state.tooDeepAt = pos;
        pos = LastLine(state.script);
        return ParseEnd::RanOut;
    }
    ++state.nesting;
    if (kind == CommandKind::Begin)
        ParseBlock(state, pos);
    else
        ParseCondition(state, pos);
    --state.nesting;
    return state.tooDeepAt ? ParseEnd::RanOut : ParseEnd::Closed;
}

Command::ParseEnd Command::ParseChild(ParseState& state, std::int32_t& pos)
{
    auto child = std::make_shared<Command>();
    const ParseEnd end = child->ParseNode(state, pos);
    m_cChildren.push_back(std::move(child));
    return end;
}

// The close test looks at the begin line first, so the line after it is
// always the first statement; from then on any line after a complete
// statement that contains "end" anywhere closes the block.
void Command::ParseBlock(ParseState& state, std::int32_t& pos)
{
    const ScriptLines& script = state.script;
    m_kind = CommandKind::Begin;
    state.context.insert(0, "begin");
    const std::int32_t last = LastLine(script);
    std::string_view closing = LineAt(script, pos);
    const bool hasMoreLines = pos < last;
    if (hasMoreLines)
        ++pos;
    while (hasMoreLines && !ContainsNoCase(closing, "end")) {
        ParseChild(state, pos);
        if (pos >= last)
            break;
        ++pos;
        closing = LineAt(script, pos);
    }
    state.context = Module1::RemoveFirst(state.context, "begin");
}

// The condition line is also the header of the first branch. Each branch
// leaves pos on the line that ended it, which is the next header or the
// closing line; a header that contains "end" anywhere closes the condition.
void Command::ParseCondition(ParseState& state, std::int32_t& pos)
{
    m_kind = CommandKind::If;
    state.context.insert(0, "if");
    std::string_view header = LineAt(state.script, pos);
    while (!ContainsNoCase(header, "end")) {
        const BranchHeader* branch = HeaderFor(header);
        if (!branch)
            break;
        state.context.insert(0, branch->request);
        if (ParseChild(state, pos) == ParseEnd::RanOut)
            break;
        header = LineAt(state.script, pos);
    }
    state.context = Module1::RemoveFirst(state.context, "if");
}

Command::ParseEnd Command::ParseBranch(ParseState& state, std::int32_t& pos)
{
    const ScriptLines& script = state.script;
    m_kind = CommandKind::BoolIf1;
    for (const BranchRequest& request : kBranchRequests) {
        if (ContainsNoCase(state.context, request.word)) {
            m_kind = request.kind;
            state.context = Module1::RemoveFirst(state.context, request.word);
            break;
        }
    }
    const std::string& line = LineAt(script, pos);
    const BranchHeader* header = HeaderFor(line);
    m_strStatement = header ? Module1::RemoveFirst(line, header->keyword) : line;
    std::vector<std::string> words = GlobalVariables::SplitWords(m_strStatement, " ");
    if (words.size() >= 3)
        m_condition.emplace(std::move(words[0]), std::move(words[2]));

    const std::int32_t last = LastLine(script);
    while (pos < last) {
        ++pos;
        if (EndsBranch(LineAt(script, pos)))
            return ParseEnd::Closed;
        ParseChild(state, pos);
    }
    return ParseEnd::RanOut;
}

// --- Execute ---

std::string Command::Execute(const ScriptVariables& variables, const std::shared_ptr<ScriptObject>& obj) const
{
    // An action may release the script's object and with it the script (a
    // screen change): the run keeps both until it is over.
    const std::shared_ptr<const Command> heldTree = weak_from_this().lock();
    const std::shared_ptr<ScriptObject> heldObject = obj;
    switch (Run(variables, heldObject.get())) {
    case Outcome::Ran:
        return "true";
    case Outcome::Skipped:
        return "false";
    case Outcome::None:
        break;
    }
    return "";
}

Command::Outcome Command::Run(const ScriptVariables& variables, ScriptObject* obj) const
{
    switch (m_kind) {
    case CommandKind::Begin:
        RunChildren(variables, obj);
        return Outcome::None;
    case CommandKind::If:
        // Exactly one branch runs: the first that holds.
        for (const CommandPtr& branch : m_cChildren)
            if (branch->Run(variables, obj) == Outcome::Ran)
                break;
        return Outcome::Ran;
    case CommandKind::BoolIf1:
    case CommandKind::BoolElseIf1:
        if (!ConditionHolds(variables))
            return Outcome::Skipped;
        RunChildren(variables, obj);
        return Outcome::Ran;
    case CommandKind::BoolElse1:
        RunChildren(variables, obj);
        return Outcome::Ran;
    case CommandKind::Action:
        if (obj) {
            // In play: carried out, its answer not looked at.
            bool isValid = false;
            obj->Interpret(m_strStatement, false, isValid);
        }
        return Outcome::None;
    case CommandKind::Empty:
        break;
    }
    return Outcome::None;
}

void Command::RunChildren(const ScriptVariables& variables, ScriptObject* obj) const
{
    for (const CommandPtr& child : m_cChildren)
        child->Run(variables, obj);
}

// "name word pattern": the second word is not looked at and words after the
// pattern are ignored. Too few words or an unknown name make it false.
bool Command::ConditionHolds(const ScriptVariables& variables) const
{
    if (!m_condition)
        return false;
    const variable* named = variables.Find(m_condition->first);
    return named && MatchesPattern(named->m_pValue, m_condition->second);
}

// --- Print ---

void Command::PrintCommand(ScriptLines& script) const
{
    switch (m_kind) {
    case CommandKind::Begin:
        script.emplace_back("begin");
        break;
    case CommandKind::BoolIf1:
        script.push_back("if" + m_strStatement);
        break;
    case CommandKind::BoolElseIf1:
        script.push_back("elseif" + m_strStatement);
        break;
    case CommandKind::BoolElse1:
        script.push_back("else" + m_strStatement);
        break;
    case CommandKind::Action:
        script.push_back(m_strStatement);
        break;
    case CommandKind::If:
    case CommandKind::Empty:
        break;
    }
    for (const CommandPtr& child : m_cChildren)
        child->PrintCommand(script);
    if (m_kind == CommandKind::Begin)
        script.emplace_back("end");
    else if (m_kind == CommandKind::If)
        script.emplace_back("endif");
}
