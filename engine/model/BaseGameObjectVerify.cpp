// The self-check of a base object and its sub-tree. The checks only answer:
// a missing file, state, frame or script makes one answer false and is never
// an error. Verify keeps none of their answers; what lasts are the warnings
// that the receivers of its verify-mode messages write to the event log.
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/model/AnimationFrame.h"
#include "engine/model/AnimationState.h"
#include "engine/model/BaseGameObject.h"
#include "engine/scripts/Command.h"
#include "engine/globals/Field.h"
#include "engine/globals/FileUtilities.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/model/MessageCalls.h"
#include "engine/model/ObjState.h"
#include "engine/globals/PathUtilities.h"
#include "engine/scripts/ScriptState.h"
#include "engine/sound/SoundState.h"
#include "engine/globals/Text.h"

namespace {

bool FitsField(const AnimationFrame& frame)
{
    // Screen positions may be negative codes for offsets, so their size counts.
    return std::abs(frame.ScreenX) <= kFieldWidth && std::abs(frame.ScreenY) <= kFieldHeight && frame.height >= 0 &&
           frame.height <= kFieldHeight && frame.width >= 0 && frame.width <= kFieldWidth &&
           std::abs(frame.FrameSetWidth) <= kFieldWidth && std::abs(frame.FrameSetHeight) <= kFieldHeight;
}

// Block and branch ends are not judged.
bool IsBlockLine(std::string_view line)
{
    return Text::ContainsNoCase(line, "begin") || Text::ContainsNoCase(line, "end");
}

bool IsConditionLine(std::string_view line) { return Text::ContainsNoCase(line, "if "); }

// A condition may only test the action word for a mouse action or the
// state-increment action.
bool IsAcceptedCondition(std::string_view line)
{
    bool testsKnownAction = Text::ContainsNoCase(line, "mouseclick") || Text::ContainsNoCase(line, "mouseover") ||
                            Text::ContainsNoCase(line, "incrementstate");
    return testsKnownAction && Text::ContainsNoCase(line, "action");
}

// A patient's resting state ("default", "betterN") has a pain companion
// named like it followed by "-owww".
bool HasPainCompanion(std::string_view stateName)
{
    return (Text::ContainsNoCase(stateName, "default") || Text::ContainsNoCase(stateName, "better")) &&
           !Text::ContainsNoCase(stateName, "owww");
}

}  // namespace

void BaseGameObject::Verify()
{
    auto self = KeepAlive();
    for (const auto& state : m_cObjStates.Snapshot()) {
        VerifySoundState(state->GetSoundState());
        VerifyAnimationState(state->GetAnimationState());
        VerifyScriptState(state->GetScriptState());
    }
    // The doctor holds an "info" state for every tool, told when the tool is
    // used on it: for scalpeltool the state infoscalpel.
    if (Text::EqualsNoCase(m_strObjectName, "doctor") && GlobalVariables::g_cGlobalGameObjects) {
        for (const auto& global : GlobalVariables::g_cGlobalGameObjects->Snapshot()) {
            if (global && Text::EqualsNoCase(global->GetObjectType(), "tool"))
                VerifyInfoState(GlobalVariables::GetBaseItemName(global->GetObjectName()));
        }
    }
    if (m_cChildren) {
        for (const auto& child : m_cChildren->Snapshot()) {
            if (child)
                child->Verify();
        }
    }
}

bool BaseGameObject::VerifySoundState(const std::string& name)
{
    if (Text::IsNothing(name))
        return true;
    bool answer = false;
    for (const auto& sound : m_cSoundStates) {
        if (sound && Text::EqualsNoCase(sound->GetName(), name))
            answer = GlobalVariables::DoesFileExist(sound->GetSound());
    }
    return answer;
}

bool BaseGameObject::VerifyAnimationFrame(const std::string& name)
{
    bool found = false;
    for (const auto& frame : m_cAnimationFrames) {
        if (!frame || !Text::EqualsNoCase(frame->Name, name))
            continue;
        if (!FitsField(*frame))
            return false;
        found = true;
    }
    return found;
}

bool BaseGameObject::VerifyAnimationState(const std::string& name)
{
    if (Text::IsNothing(name))
        return true;
    bool answer = false;
    for (const auto& animation : m_cAnimationStates) {
        if (!animation || !Text::EqualsNoCase(animation->GetName(), name))
            continue;
        std::vector<std::string> frameNames;
        animation->EnumerateAllFrames(frameNames);
        bool allFramesPass = true;
        for (const std::string& frameName : frameNames)
            allFramesPass = allFramesPass && VerifyAnimationFrame(frameName);
        if (allFramesPass)
            answer = true;
    }
    return answer;
}

bool BaseGameObject::VerifyScriptState(const std::string& name)
{
    if (Text::IsNothing(name))
        return true;
    auto self = KeepAlive();
    bool answer = false;
    for (const auto& script : m_cScriptStates.Snapshot()) {
        if (!script || !Text::EqualsNoCase(script->GetName(), name))
            continue;
        ScriptLines lines;
        script->PrintScript(lines);
        answer = true;
        // Every line is judged, also after a failure, so that the messages of
        // all action lines are routed and their receivers can warn.
        for (const std::string& line : lines) {
            if (IsBlockLine(line))
                continue;
            const bool linePasses = IsConditionLine(line) ? IsAcceptedCondition(line)
                                                          : MessageCalls::Interpret(*this, line, VerifyMode::On);
            if (!linePasses)
                answer = false;
        }
    }
    return answer;
}

bool BaseGameObject::VerifyObjectState(const std::string& name)
{
    bool isPatient = Text::EqualsNoCase(m_strObjectType, "patient") && !Text::EqualsNoCase(m_strObjectName, "doctor");
    bool answer = false;
    for (const auto& state : m_cObjStates.Snapshot()) {
        if (!state || !Text::EqualsNoCase(state->GetName(), name))
            continue;
        if (isPatient && HasPainCompanion(name)) {
            // The companion's findings are looked at but count for nothing:
            // no verdict of the self-check depends on them.
            std::string companion = name + "-owww";
            [[maybe_unused]] bool companionFits =
                StateExists(companion) && StateAnimationEnds(companion) && StateHasNoScript(companion);
        }
        if (VerifySoundState(state->GetSoundState()) && VerifyAnimationState(state->GetAnimationState()))
            answer = true;
    }
    return answer;
}

bool BaseGameObject::VerifyInfoState(const std::string& name) { return VerifyObjectState("info" + name); }

namespace {

// The last object state of that name, or none.
std::shared_ptr<ObjState> FindLastState(const KeyedCollection<std::shared_ptr<ObjState>>& states, std::string_view name)
{
    std::shared_ptr<ObjState> found;
    for (const auto& state : states) {
        if (state && Text::EqualsNoCase(state->GetName(), name))
            found = state;
    }
    return found;
}

}  // namespace

bool BaseGameObject::StateExists(const std::string& name) { return FindLastState(m_cObjStates, name) != nullptr; }

bool BaseGameObject::StateHasNoScript(const std::string& name)
{
    auto state = FindLastState(m_cObjStates, name);
    return state && Text::IsNothing(state->GetScriptState());
}

bool BaseGameObject::StateAnimationEnds(const std::string& name)
{
    auto state = FindLastState(m_cObjStates, name);
    if (!state)
        return false;
    std::shared_ptr<AnimationState> animation;
    for (const auto& candidate : m_cAnimationStates) {
        if (candidate && Text::EqualsNoCase(candidate->GetName(), state->GetAnimationState()))
            animation = candidate;
    }
    return animation && !animation->GetLoopState();
}

void BaseGameObject::VerifyAllSoundStates()
{
    for (const auto& sound : m_cSoundStates.Snapshot()) {
        if (sound)
            VerifySoundState(sound->GetName());
    }
}

void BaseGameObject::VerifyAllAnimationStates()
{
    for (const auto& animation : m_cAnimationStates.Snapshot()) {
        if (animation)
            VerifyAnimationState(animation->GetName());
    }
}
