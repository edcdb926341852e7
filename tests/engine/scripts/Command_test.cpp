/*
 * Checks how script lines become a tree of Command nodes and which statements that tree hands out
 * when run against an action value. RunScript parses lines into a ScriptState and runs it with
 * variables from MakeActionVariables. It collects, in order, every statement an InterpretSpy
 * receives. Describe flattens a parsed tree into one string, so a parse can be compared with a
 * single expected text. The tables cover MatchesPattern, branch choice, how keywords are found
 * inside lines, where Command::Parse leaves its position, and the nesting bound
 * kMostScriptNesting, past which a script is refused whole.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scripts/Command.h"
#include "engine/scripts/ScriptState.h"
#include "engine/scripts/ScriptVariable.h"
#include "support/InterpretSpy.h"

using Lines = std::vector<std::string>;

namespace {

// The statements a script hands to Interpret when run with this action.
Lines RunScript(const Lines& lines, const std::string& action)
{
    ScriptState script;
    script.Parse(lines);
    // The log is shared with the spy, so every statement the spy receives lands in the vector this
    // function returns.
    auto log = std::make_shared<Lines>();
    auto spy = std::make_shared<InterpretSpy>(log);
    script.Execute(MakeActionVariables(action), spy);
    // The spy counts calls it flags. Every table case goes through here, so each one also asserts
    // that no such call happened.
    EXPECT_EQ(spy->flaggedCalls, 0);
    return *log;
}

// The tree in a compact form: 'statement' for an action, kind<header>[...]
// for a branch, kind[...] for a block or a condition.
std::string Describe(const Command& node)
{
    std::string text;
    // An action is a leaf: its statement in quotes and no children.
    if (node.GetKind() == CommandKind::Action)
        return "'" + node.GetStatement() + "'";
    // Begin and If nodes show only their type. Every other non-action kind is a branch and also
    // shows its header in angle brackets, for example "boolif1< action is x>", where the header
    // keeps the space after the keyword.
    text = std::string(node.GetNodeType());
    if (node.GetKind() != CommandKind::Begin && node.GetKind() != CommandKind::If)
        text += "<" + node.GetStatement() + ">";
    text += "[";
    // Children are described recursively and joined by ", ". An if with two branches reads
    // "if[boolif1<...>[...], boolelse1<>[...]]".
    for (std::size_t i = 0; i < node.GetChildren().size(); ++i)
        text += (i ? ", " : "") + Describe(*node.GetChildren()[i]);
    return text + "]";
}

std::string ParseTree(const Lines& lines)
{
    ScriptState script;
    script.Parse(lines);
    return Describe(*script.GetRootCommand());
}

}  // namespace

// One MatchesPattern check: the value, the pattern it is tried against, and the expected answer.
struct PatternCase {
    const char* value;
    const char* pattern;
    bool matches;
};

TEST(ScriptPattern, Rules)
{
    // The table shows the rules. Case is ignored. A leading "*" asks for an ending and a trailing
    // one for a prefix. An empty value matches only an empty pattern, so "" against "*" is false
    // while "nothing" against "*" is true.
    const PatternCase cases[] = {
        {"headmouseclick", "*mouseclick", true},
        {"headmouseclick", "head*", true},
        {"HEADmouseclick", "head*", true},
        {"headmouseclick", "mouseclick", false},
        {"mouseclicknot", "*mouseclick", false},
        // The first occurrence has to end the value.
        {"mouseclickmouseclick", "*mouseclick", false},
        {"mouseclick", "MouseClick", true},
        {"mouseclick", "mouseclic", false},
        {"nothing", "nothing", true},
        {"nothing", "*", true},
        {"", "*", false},
        {"", "", true},
        // A "*" between letters is not a wildcard: "ab*c" is the prefix "abc".
        {"abcd", "ab*c", true},
        {"abxc", "ab*c", false},
        // Only the first "*" goes.
        {"ab*cd", "ab*c*d", false},
        {"abc*d", "ab*c*d", true},
        {"x*y", "**y", true},
    };
    for (const PatternCase& c : cases)
        EXPECT_EQ(MatchesPattern(c.value, c.pattern), c.matches) << c.value << " ~ " << c.pattern;
}

// One run: a name for failure messages, the script lines, the action value, and the statements
// expected to reach Interpret, in order.
struct RunCase {
    const char* name;
    Lines lines;
    const char* action;
    Lines calls;
};

// A three-way branch on the action, shared by the first three run cases so each of its branches is
// reached once.
const Lines kClickScript = {
    "begin",
    "if action is *mouseclick",
    "mtp_cs_hall",
    "elseif action is *mouseover",
    "change highlight",
    "else",
    "change default",
    "endif",
    "end",
};

TEST(ScriptRun, ActionsReachedInOrder)
{
    // Among the rules shown: only the first holding branch runs, and a lowercase "if" opens a
    // condition while "If" is an action. "end" inside a begin closes it unless it is the block's
    // first statement. Parsing stops after the first top-level construct, and a condition with
    // fewer than four words is false.
    const RunCase cases[] = {
        {"click branch", kClickScript, "headmouseclick", {"mtp_cs_hall"}},
        {"elseif branch", kClickScript, "headmouseover", {"change highlight"}},
        {"else branch", kClickScript, "mouseclicknot", {"change default"}},
        {"only the first branch that holds",
         {"if action is *mouseclick", "mtp_a", "elseif action is head*", "mtp_b", "else", "mtp_c", "endif"},
         "headmouseclick",
         {"mtp_a"}},
        {"a failing lone if runs nothing", {"if action is x", "mtp_a", "endif"}, "y", {}},
        {"variable names ignore case", {"if ACTION is x", "mtp_a", "endif"}, "X", {"mtp_a"}},
        {"If with a capital is an action", {"begin", "If action is x", "end"}, "x", {"If action is x"}},
        {"BEGIN in capitals opens a block", {"BEGIN", "mtp_a", "END"}, "x", {"mtp_a"}},
        {"first statement containing end stays",
         {"begin", "mtp_endexitondemand", "mtp_b", "end"},
         "x",
         {"mtp_endexitondemand", "mtp_b"}},
        {"a later statement containing end closes the block",
         {"begin", "mtp_a", "mtp_endexitondemand", "mtp_b", "end"},
         "x",
         {"mtp_a"}},
        {"end inside a branch is an action", {"if action is *", "mtp_a", "end", "endif"}, "x", {"mtp_a", "end"}},
        {"lines after the first construct are ignored",
         {"begin", "mtp_a", "end", "begin", "mtp_b", "end"},
         "x",
         {"mtp_a"}},
        {"a lone action is the whole script", {"mtp_a", "mtp_b"}, "x", {"mtp_a"}},
        {"a header containing else is unconditional", {"if action is elsewhere", "mtp_a", "endif"}, "x", {"mtp_a"}},
        {"a condition line containing end has no branches",
         {"begin", "if action is endgame", "mtp_a", "endif", "mtp_b", "end"},
         "endgame",
         {"mtp_a"}},
        {"nested conditions and blocks",
         {"begin", "if action is *mouseclick", "begin", "mtp_a", "if action is head*", "mtp_b", "endif", "end", "endif",
          "mtp_c", "end"},
         "headmouseclick",
         {"mtp_a", "mtp_b", "mtp_c"}},
        {"empty and blank lines are empty actions", {"begin", "", "  ", "mtp_a", "end"}, "x", {"", "  ", "mtp_a"}},
        {"fewer than three words is false", {"if action", "mtp_a", "else", "mtp_b", "endif"}, "x", {"mtp_b"}},
        {"keyword and name only is false", {"if action is", "mtp_a", "endif"}, "x", {}},
        {"an unknown variable is false", {"if region is head", "mtp_a", "else", "mtp_b", "endif"}, "head", {"mtp_b"}},
        {"words after the pattern are ignored", {"if action is x and more", "mtp_a", "endif"}, "x", {"mtp_a"}},
        {"no lines do nothing", {}, "x", {}},
    };
    for (const RunCase& c : cases)
        EXPECT_EQ(RunScript(c.lines, c.action), c.calls) << c.name;
}

// Script lines and the Describe text their parse should give.
struct TreeCase {
    Lines lines;
    const char* tree;
};

// A construct still open at the last line ends there.
TEST(ScriptParse, OpenConstructsEndAtTheLastLine)
{
    // An open construct gets no closing line and simply ends at the last line. For example, a lone
    // "if action is x" gives an if with one boolif1 branch whose children are empty.
    const TreeCase cases[] = {
        {{"begin"}, "begin[]"},
        {{"begin", "mtp_a"}, "begin['mtp_a']"},
        {{"begin", "begin"}, "begin[begin[]]"},
        {{"if action is x"}, "if[boolif1< action is x>[]]"},
        {{"if action is x", "mtp_a"}, "if[boolif1< action is x>['mtp_a']]"},
        {{"if action is x", "mtp_a", "else"}, "if[boolif1< action is x>['mtp_a'], boolelse1<>[]]"},
        {{"if action is x", "elseif action is y"}, "if[boolif1< action is x>[], boolelseif1< action is y>[]]"},
        {{"begin", "if action is *", "mtp_a"}, "begin[if[boolif1< action is *>['mtp_a']]]"},
        {{"if action is x", "begin", "mtp_a"}, "if[boolif1< action is x>[begin['mtp_a']]]"},
        {{"begin", "if action is x", "mtp_a", "endif"}, "begin[if[boolif1< action is x>['mtp_a']]]"},
    };
    for (const TreeCase& c : cases)
        EXPECT_EQ(ParseTree(c.lines), c.tree) << c.lines.front() << " (" << c.lines.size() << " lines)";
}

TEST(ScriptParse, BranchKindsAndHeaders)
{
    // An elseif with no lines after it gets an empty child list, and an else carries an empty
    // header.
    EXPECT_EQ(ParseTree({"if action is a", "mtp_a", "elseif action is b", "else", "mtp_c", "endif"}),
              "if[boolif1< action is a>['mtp_a'], boolelseif1< action is b>[], boolelse1<>['mtp_c']]");
    // Branch words are found anywhere in a line, in any case.
    EXPECT_EQ(ParseTree({"if action is a", "mtp_elsewhere", "endif"}),
              "if[boolif1< action is a>[], boolelse1<mtp_where>[]]");
}

TEST(ScriptParse, LeavesPositionOnTheLastLineUsed)
{
    const Lines lines = {"mtp_before", "begin", "if action is x", "mtp_a", "endif", "end", "mtp_after"};
    Command node;
    std::int32_t pos = 2;
    std::string context;
    node.Parse(lines, pos, context);
    // Parse moves the position in place to the line that closed the construct, not past it.
    EXPECT_EQ(pos, 6);
    EXPECT_EQ(context, "");

    Command open;
    pos = 2;
    // The begin here never closes, so parsing runs to the last line and the position ends at 3,
    // the number of lines.
    open.Parse(Lines{"mtp_before", "begin", "if action is x"}, pos, context);
    EXPECT_EQ(pos, 3);
}

namespace {

// count constructs, each inside the one before, around one action; opens
// and closes take turns through the pairs given.
Lines Nested(const std::vector<std::pair<std::string, std::string>>& pairs, int count)
{
    // Opens are pushed first, then the single action, then closings in reverse order so each one
    // matches its open. For example, count 3 with {block, condition} gives begin, if action is *,
    // begin, mtp_deep, end, endif, end.
    Lines lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(pairs[static_cast<std::size_t>(i) % pairs.size()].first);
    lines.push_back("mtp_deep");
    for (int i = count - 1; i >= 0; --i)
        lines.push_back(pairs[static_cast<std::size_t>(i) % pairs.size()].second);
    return lines;
}

}  // namespace

TEST(ScriptParse, ADeeperScriptThanTheNestingBoundIsRefusedWhole)
{
    const std::pair<std::string, std::string> block{"begin", "end"};
    const std::pair<std::string, std::string> condition{"if action is *", "endif"};
    struct NestingCase {
        const char* name;
        Lines lines;
        // What Parse should return: empty when the nesting stays within the bound, otherwise the
        // depth at which the script was refused.
        std::optional<std::int32_t> tooDeepAt;
    };
    // At exactly kMostScriptNesting the script parses and prints back unchanged. One level more is
    // refused, and the 50,000- and 20,000-level cases still report kMostScriptNesting + 1, so
    // parsing stops at the first construct past the bound.
    const NestingCase cases[] = {
        {"blocks at the bound", Nested({block}, kMostScriptNesting), std::nullopt},
        {"conditions at the bound", Nested({condition}, kMostScriptNesting), std::nullopt},
        {"both, taking turns, at the bound", Nested({block, condition}, kMostScriptNesting), std::nullopt},
        {"one block more", Nested({block}, kMostScriptNesting + 1), kMostScriptNesting + 1},
        {"one condition more", Nested({condition}, kMostScriptNesting + 1), kMostScriptNesting + 1},
        // Deep enough to overflow the stack of a parse without a bound.
        {"50,000 blocks", Nested({block}, 50000), kMostScriptNesting + 1},
        {"20,000 conditions", Nested({condition}, 20000), kMostScriptNesting + 1},
    };
    for (const NestingCase& c : cases) {
        ScriptState script;
        // Parse is called on its own script here; RunScript below parses the same lines again into
        // a fresh ScriptState.
        EXPECT_EQ(script.Parse(c.lines), c.tooDeepAt) << c.name;
        Lines printed;
        script.PrintScript(printed);
        // A refused script keeps nothing: running it reaches no statement and printing it adds no
        // lines.
        if (c.tooDeepAt) {
            EXPECT_EQ(RunScript(c.lines, "mouseclick"), Lines{}) << c.name;
            EXPECT_EQ(printed, Lines{}) << c.name;
        } else {
            EXPECT_EQ(RunScript(c.lines, "mouseclick"), Lines{"mtp_deep"}) << c.name;
            EXPECT_EQ(printed, c.lines) << c.name;
        }
    }
}
