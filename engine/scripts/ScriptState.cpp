#include "engine/scripts/ScriptState.h"

#include "engine/globals/Text.h"

std::optional<std::int32_t> ScriptState::Parse(const ScriptLines& script)
{
    auto root = std::make_shared<Command>();
    std::int32_t pos = 1;
    std::string context;
    const std::optional<std::int32_t> tooDeepAt = root->Parse(script, pos, context);
    // Half a script could run a branch without the test around it: all or
    // nothing.
    m_ptrRootCommand = tooDeepAt ? std::make_shared<Command>() : std::move(root);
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
