// Reports of the names an object is asked for and does not have: a state, a
// sound, an animation, a script or a frame that its files do not hold, and
// the script lines whose verb no object knows. The engine skips each of them
// and goes on, so without a report a misspelt name in hand-written data only
// shows as something that does not happen. Each is told once per object and
// name: most are met again at every click or animation tick.
#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model/BaseGameObject.h"
#include "engine/scripts/Command.h"
#include "engine/globals/DataRecords.h"
#include "engine/globals/PathUtilities.h"
#include "engine/scripts/ScriptState.h"
#include "engine/globals/Text.h"
#include "platform/Trace.h"

namespace {

void ReportOnce(std::set<std::string>& reported, const std::string& key, const std::string& file,
                const std::string& problem)
{
    if (reported.insert(Text::Fold(key)).second)
        platform::ReportMistake(file, problem);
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
    struct KindRow {
        NameKind kind;
        std::string_view word;
        // The object's file that would hold the name.
        std::string LoadedFiles::*file;
        // What the engine does instead.
        std::string_view skipped;
    };
    static constexpr KindRow kKinds[] = {
        {NameKind::State, "state", &LoadedFiles::states, "it is not entered"},
        {NameKind::Sound, "sound", &LoadedFiles::sounds, "it is not played"},
        {NameKind::Animation, "animation", &LoadedFiles::animations, "it is not started"},
        {NameKind::Script, "script", &LoadedFiles::scripts, "it is not run"},
        {NameKind::Frame, "frame", &LoadedFiles::frames, "it is not shown"},
    };
    if (name.empty())
        return;
    const KindRow& row = *std::find_if(std::begin(kKinds), std::end(kKinds),
                                       [kind](const KindRow& candidate) { return candidate.kind == kind; });
    // An object whose data names no file of that kind is told by its data
    // file; one made in code has none and is told by its name.
    std::string file = m_LoadedFiles.*row.file;
    if (file.empty())
        file = m_LoadedFiles.data;
    if (file.empty())
        file = m_strObjectName;
    const std::string word(row.word);
    ReportOnce(m_cReportedNames, word + ' ' + name, file,
               "\"" + m_strObjectName + "\" has no " + word + " \"" + name + "\"; " + std::string(row.skipped));
}

void BaseGameObject::ReportFramePastPicture(const AnimationFrame& frame, int pictureWidth, int pictureHeight)
{
    std::string file = m_LoadedFiles.frames;
    if (file.empty())
        file = m_strObjectName;
    ReportOnce(m_cReportedNames, "frame past picture " + frame.Name, file,
               "the frame \"" + frame.Name + "\" of \"" + m_strObjectName + "\" reaches past its picture (" +
                   std::to_string(pictureWidth) + " by " + std::to_string(pictureHeight) + "); it is not drawn");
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
                   "\"" + words.front() + "\" is not a script verb; the line \"" + DataRecords::TrimBlanks(statement) +
                       "\" is skipped");
    }
}
