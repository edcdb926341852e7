// Reports of the names an object is asked for and does not have: a state, a
// sound, an animation, a script or a frame that its files do not hold, and
// the script lines whose verb no object knows. The engine skips each of them
// and goes on, so without a report a misspelt name in hand-written data only
// shows as something that does not happen. Each is told once per object and
// name: most are met again at every click or animation tick.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BaseGameObject.h"
#include "engine/Command.h"
#include "engine/DataRecords.h"
#include "engine/PathUtilities.h"
#include "engine/ScriptState.h"
#include "engine/Text.h"
#include "platform/Trace.h"

namespace {

struct NameKindRow {
    std::string_view word;
    // What the engine does instead.
    std::string_view skipped;
};

// Indexed by BaseGameObject::NameKind.
constexpr NameKindRow kNameKinds[] = {
    {"state", "it is not entered"},     {"sound", "it is not played"}, {"animation", "it is not started"},
    {"script", "it is not run"},        {"frame", "it is not shown"},
};

void ReportOnce(std::set<std::string>& reported, const std::string& key, const std::string& file,
                const std::string& problem)
{
    if (reported.insert(Text::Fold(key)).second)
        platform::Report(file, problem);
}

void CollectActions(const CommandPtr& node, std::vector<std::string>& statements)
{
    if (!node)
        return;
    if (node->GetKind() == CommandKind::Action)
        statements.push_back(node->GetStatement());
    for (const CommandPtr& child : node->GetChildren())
        CollectActions(child, statements);
}

}  // namespace

void BaseGameObject::ReportMissingName(NameKind kind, const std::string& name)
{
    if (name.empty())
        return;
    const NameKindRow& row = kNameKinds[static_cast<int>(kind)];
    const std::string* files[] = {&m_LoadedFiles.states, &m_LoadedFiles.sounds, &m_LoadedFiles.animations,
                                  &m_LoadedFiles.scripts, &m_LoadedFiles.frames};
    // An object whose data names no file of that kind is told by its data
    // file; one made in code has none and is told by its name.
    std::string file = *files[static_cast<int>(kind)];
    if (file.empty())
        file = m_LoadedFiles.data;
    if (file.empty())
        file = m_strObjectName;
    ReportOnce(m_cReportedNames, std::string(row.word) + ' ' + name, file,
               "\"" + m_strObjectName + "\" has no " + std::string(row.word) + " \"" + name + "\"; " +
                   std::string(row.skipped));
}

void BaseGameObject::ReportUnknownVerbs(const ScriptState& script, const std::string& fileName)
{
    std::vector<std::string> statements;
    CollectActions(script.GetRootCommand(), statements);
    std::set<std::string> reported;
    for (const std::string& statement : statements) {
        const std::vector<std::string> words = GlobalVariables::SplitWords(statement, " ");
        if (words.empty() || KnowsVerb(words.front()))
            continue;
        ReportOnce(reported, words.front(), fileName,
                   "\"" + words.front() + "\" is not a script verb; the line \"" +
                       DataRecords::TrimBlanks(statement) + "\" is skipped");
    }
}
