/*
 * Checks how a parsed ScriptState prints back to lines, how it compares with given source lines,
 * and how Execute behaves. Printed parses and prints in one step. ParsedScript returns a named,
 * shared script that a test can hold, run again from inside an action, or release during a run.
 * The Execute cases cover a run nested inside its own action, an action that drops the outside
 * references to its script and object, a null object, and a script that was never parsed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scripts/ScriptState.h"
#include "engine/scripts/ScriptVariable.h"
#include "support/InterpretSpy.h"

using Lines = std::vector<std::string>;

namespace {

Lines Printed(const Lines& lines)
{
    ScriptState script;
    script.Parse(lines);
    Lines printed;
    script.PrintScript(printed);
    return printed;
}

std::shared_ptr<ScriptState> ParsedScript(const Lines& lines)
{
    auto script = std::make_shared<ScriptState>();
    script->LetName("test");
    script->Parse(lines);
    return script;
}

}  // namespace

TEST(ScriptPrint, WellFormedScriptPrintsBackUnchanged)
{
    const Lines lines = {
        "begin",
        "if action is *mouseclick",
        "mtp_cs_hall",
        "elseif action is head*",
        "begin",
        "runsound ouch",
        "end",
        "else",
        "change default",
        "endif",
        "mtp_done",
        "end",
    };
    // A script that is already lowercase and closed prints back exactly as given.
    EXPECT_EQ(Printed(lines), lines);
}

TEST(ScriptPrint, RebuildsKeywordsAndClosings)
{
    // Keywords print in lower case, closing lines are always written, and
    // lines after the construct are gone.
    EXPECT_EQ(Printed({"BEGIN", "if action is x", "mtp_a", "ENDIF", "End", "mtp_lost"}),
              (Lines{"begin", "if action is x", "mtp_a", "endif", "end"}));
    // Constructs left open are printed with their closings added, endif inside and then end.
    EXPECT_EQ(Printed({"begin", "if action is x", "mtp_a"}),
              (Lines{"begin", "if action is x", "mtp_a", "endif", "end"}));
    // A capitalised "If" parses as an action, so it prints back as one line with no endif.
    EXPECT_EQ(Printed({"If action is x"}), Lines{"If action is x"});
    EXPECT_EQ(Printed({}), Lines{});
}

TEST(ScriptPrint, AppendsToWhatIsThere)
{
    Lines printed = {"before"};
    ParsedScript({"mtp_a"})->PrintScript(printed);
    // PrintScript appends after the lines already present instead of replacing them.
    EXPECT_EQ(printed, (Lines{"before", "mtp_a"}));
}

TEST(ScriptPrint, MatchesSourceLinesComparesTheRebuiltLinesWithoutRegardToCase)
{
    const auto script = ParsedScript({"BEGIN", "if action is x", "mtp_a", "ENDIF", "End", "mtp_lost"});
    struct Case {
        Lines given;
        bool matches;
    };
    // The rebuilt lines are begin, if action is x, mtp_a, endif, end. Given lines are compared
    // with them one by one, ignoring case. Fewer given lines, even none, still match, but six
    // given lines cannot.
    const Case cases[] = {
        {{"begin", "IF ACTION IS X", "mtp_A", "endif", "end"}, true},
        // Rebuilt lines beyond the given ones do not count.
        {{"begin", "if action is x"}, true},
        {{}, true},
        {{"begin", "if action is y"}, false},
        // The line after the construct is not kept, so the rebuilt script
        // is shorter than these lines.
        {{"begin", "if action is x", "mtp_a", "endif", "end", "mtp_lost"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(script->MatchesSourceLines(c.given), c.matches) << ::testing::PrintToString(c.given);
}

TEST(ScriptExecute, NestedRunOfTheSameScript)
{
    auto log = std::make_shared<Lines>();
    auto spy = std::make_shared<InterpretSpy>(log);
    auto script = ParsedScript({"begin", "if action is outer", "mtp_again", "endif", "mtp_done", "end"});
    // Re-enters the same script with action "inner" while the outer run is inside its mtp_again
    // statement.
    spy->onInterpret = [&](const std::string& statement) {
        if (statement == "mtp_again")
            script->Execute(MakeActionVariables("inner"), spy);
    };
    script->Execute(MakeActionVariables("outer"), spy);
    // The statement is logged before the hook re-enters. The inner run's condition fails, so it
    // logs only mtp_done, and then the outer run goes on to its own mtp_done.
    EXPECT_EQ(*log, (Lines{"mtp_again", "mtp_done", "mtp_done"}));
}

// A screen change inside an action releases the object whose script runs,
// and its scripts with it; the run finishes on what it holds.
TEST(ScriptExecute, ActionThatReleasesItsOwnObject)
{
    auto log = std::make_shared<Lines>();
    struct Owner {
        std::shared_ptr<InterpretSpy> object;
        std::shared_ptr<ScriptState> script;
    } owner;
    owner.object = std::make_shared<InterpretSpy>(log);
    owner.script =
        ParsedScript({"begin", "mtp_cs_elsewhere", "if action is *", "mtp_after", "endif", "mtp_last", "end"});
    std::weak_ptr<InterpretSpy> watchObject = owner.object;
    std::weak_ptr<ScriptState> watchScript = owner.script;
    // Dropping both owner references during the action leaves the run to finish on references it
    // holds itself. The later statements still arrive, and both objects are freed once Execute
    // returns.
    owner.object->onInterpret = [&owner](const std::string& statement) {
        if (statement == "mtp_cs_elsewhere") {
            owner.script.reset();
            owner.object.reset();
        }
    };

    // Both arguments are the owner's own references, which the run outlives.
    owner.script->Execute(MakeActionVariables("x"), owner.object);

    EXPECT_EQ(*log, (Lines{"mtp_cs_elsewhere", "mtp_after", "mtp_last"}));
    EXPECT_TRUE(watchObject.expired());
    EXPECT_TRUE(watchScript.expired());
}

TEST(ScriptExecute, WithoutAnObjectActionsGoNowhere)
{
    auto script = ParsedScript({"begin", "mtp_a", "end"});
    // With a null object, the statements have nowhere to go; the run must still finish without a
    // crash.
    script->Execute(MakeActionVariables("x"), nullptr);
    SUCCEED();
}

TEST(ScriptExecute, BeforeParseDoesNothing)
{
    auto log = std::make_shared<Lines>();
    ScriptState script;
    script.Execute(MakeActionVariables("x"), std::make_shared<InterpretSpy>(log));
    EXPECT_TRUE(log->empty());
    // Before Parse there is no root command, so Execute has nothing to walk.
    EXPECT_EQ(script.GetRootCommand(), nullptr);
}
