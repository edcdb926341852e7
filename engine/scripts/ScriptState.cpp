#include "engine/scripts/ScriptState.h"

#include <algorithm>
#include <map>

#include "engine/globals/Text.h"

namespace {

// The trees parsed from each text of lines while any script holds them:
// copies of one object (the cells of a sub-game, a row of doors) run one
// tree, which stays in the processor's caches however many run it.
struct ParsedTree {
    std::weak_ptr<Command> root;
    std::optional<std::int32_t> tooDeepAt;
};

std::map<ScriptLines, ParsedTree>& ParsedTrees()
{
    static std::map<ScriptLines, ParsedTree> trees;
    return trees;
}

// A script that nests too deep keeps an empty tree of its own; the
// answer is the same for every parse of its text.
std::optional<std::int32_t> ParseTree(const ScriptLines& script, CommandPtr& root)
{
    auto parsed = std::make_shared<Command>();
    std::int32_t pos = 1;
    std::string context;
    const std::optional<std::int32_t> tooDeepAt = parsed->Parse(script, pos, context);
    // Half a script could run a branch without the test around it: all or
    // nothing.
    root = tooDeepAt ? std::make_shared<Command>() : std::move(parsed);
    return tooDeepAt;
}

}  // namespace

std::optional<std::int32_t> ScriptState::Parse(const ScriptLines& script)
{
    // Trees never change after their parse (Command.h), so sharing one is
    // running the same script.
    auto& trees = ParsedTrees();
    const auto found = trees.find(script);
    if (found != trees.end()) {
        if (CommandPtr root = found->second.root.lock()) {
            m_ptrRootCommand = std::move(root);
            return found->second.tooDeepAt;
        }
    }
    // Texts whose trees are gone are dropped now and then, when the table
    // has doubled since the last time.
    static std::size_t dropAt = 64;
    if (trees.size() >= dropAt) {
        std::erase_if(trees, [](const auto& entry) { return entry.second.root.expired(); });
        dropAt = 2 * std::max<std::size_t>(trees.size(), 32);
    }
    const std::optional<std::int32_t> tooDeepAt = ParseTree(script, m_ptrRootCommand);
    trees[script] = {m_ptrRootCommand, tooDeepAt};
    return tooDeepAt;
}

void ScriptState::Execute(const ScriptVariables& variables, const std::shared_ptr<ScriptObject>& obj) const
{
    // The run owns its tree: this script may be gone before it returns.
    const CommandPtr root = m_ptrRootCommand;
    if (root)
        root->Execute(variables, obj);
}

void ScriptState::PrintScript(ScriptLines& script) const
{
    if (m_ptrRootCommand)
        m_ptrRootCommand->PrintCommand(script);
}

bool ScriptState::MatchesSourceLines(const ScriptLines& script) const
{
    ScriptLines rebuilt;
    PrintScript(rebuilt);
    if (rebuilt.size() < script.size())
        return false;
    for (std::size_t i = 0; i < script.size(); ++i)
        if (!Text::EqualsNoCase(rebuilt[i], script[i]))
            return false;
    return true;
}
