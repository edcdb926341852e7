// Object states, their sounds and the animation ticks of a base object.
//
// A state names a sound, an animation and a script. Entering it plays the
// sound and starts the animation on a timer of its own; each tick shows the
// next frames, places and sizes the object, and ends the state when the
// animation is done or the sound played last came to its end. An ended state
// goes back to the state remembered by RunState.
//
// A tick can end a state and start the next animation inside the same call
// (UpdateAnimationState, FinishCurrentState, ProcessState,
// StartAnimationState, UpdateAnimationState again); the nesting is bounded
// because the return state is taken out before it is entered.
//
// Names the object does not have (a state naming an unknown animation,
// sound or frame, the previous sound "unchanged", a tick with no animation
// running) skip the step that needs them: these steps run inside timer
// callbacks, where a failure would end the game. The names the data gave
// are reported (BaseGameObjectReports.cpp).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model/AnimationState.h"
#include "engine/model/BaseGameObject.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/model/MessageCalls.h"
#include "engine/globals/Numbers.h"
#include "engine/model/ObjState.h"
#include "engine/sound/SoundState.h"
#include "engine/globals/Text.h"
#include "engine/model/AnimationTimer.h"
#include "platform/time/Timers.h"
#include "platform/Trace.h"

namespace {

// The object that re-enters its current state on "runstate" and plays its
// state sounds even when off.
constexpr std::string_view kDoctorName = "doctor";

// A patient whose painful state ends without success, outside the easy
// level, starts over; in these products one patient also puts its surgery
// machine back to the first stage.
struct SurgeryMachineReset {
    std::int16_t productNumber;
    std::string_view patientName;
    std::string_view machineState;
};
constexpr std::array<SurgeryMachineReset, 2> kSurgeryMachineResets{{
    {1, "scarecrow", "tonsilsStage1"},
    {2, "kangaroo", "tumorStage1"},
}};

// The last record of a collection whose name equals name, or none.
template <class Record, class NameOf>
std::shared_ptr<Record> FindLastNamed(const KeyedCollection<std::shared_ptr<Record>>& records, const std::string& name,
                                      NameOf nameOf)
{
    std::shared_ptr<Record> found;
    for (const std::shared_ptr<Record>& record : records)
        if (record && Text::EqualsNoCase(nameOf(*record), name))
            found = record;
    return found;
}

template <class Record>
std::shared_ptr<Record> FindByKey(KeyedCollection<std::shared_ptr<Record>>& records, const std::string& name)
{
    std::shared_ptr<Record>* found = records.Find(name);
    return found ? *found : nullptr;
}

}  // namespace

// --- Entering states ---

std::string BaseGameObject::ProcessState(const std::string& state)
{
    auto keepAlive = KeepAlive();
    std::shared_ptr<ObjState> next;
    for (const std::shared_ptr<ObjState>& candidate : m_cObjStates) {
        if (candidate && Text::EqualsNoCase(candidate->GetName(), state)) {
            next = candidate;
            break;
        }
    }
    if (!next) {
        // Every object is asked for "default" when it is made, also one that
        // has no states or starts in another state its children line names.
        if (!Text::EqualsNoCase(state, "default"))
            ReportMissingName(NameKind::State, state);
        return "nothing";
    }
    if (m_ptrCurrObjState)
        m_strPrevSoundState = m_ptrCurrObjState->GetSoundState();
    m_ptrCurrObjState = next;
    // The names are read from the state found: the animation's first tick
    // may already have moved the object on to another state.
    if (m_bObjectOn) {
        PlaySoundState(next->GetSoundState());
        StartAnimationState(next->GetAnimationState());
    } else if (Text::EqualsNoCase(m_strObjectName, kDoctorName) &&
               !Text::ContainsNoCase(next->GetSoundState(), "subgame")) {
        // The doctor talks even while its screen is not shown; the state's
        // animation starts when the object is turned on.
        PlaySoundState(next->GetSoundState());
    }
    return "nothing";
}

void BaseGameObject::RunState(const std::string& state)
{
    auto keepAlive = KeepAlive();
    const std::string current = GetCurrentState();
    const bool isDoctor = Text::EqualsNoCase(m_strObjectName, kDoctorName);
    if (Text::EqualsNoCase(state, current) && !isDoctor)
        return;
    // Only the first of a chain of run states is remembered, so the chain
    // comes back to where it started. Without a current state there is
    // nothing to come back to.
    if (m_cReturnStates.empty() && m_ptrCurrObjState)
        m_cReturnStates.push_back(current);
    Outer()->ProcessState(state);
}

void BaseGameObject::FinishCurrentState()
{
    if (m_cReturnStates.empty())
        return;
    auto keepAlive = KeepAlive();
    const std::string returnState = m_cReturnStates.back();
    m_cReturnStates.pop_back();

    const bool painEnds =
        Text::EqualsNoCase(m_strObjectType, "patient") && Text::ContainsNoCase(GetCurrentState(), "-owww");
    if (!painEnds) {
        ProcessState(returnState);
        return;
    }
    if (Text::EqualsNoCase(GlobalVariables::g_strDifficulty, "Easy")) {
        MessageCalls::SendUp(*this, "toobj_doctor_runstate_tryagain", VerifyMode::Off);
        ProcessState(returnState);
        return;
    }
    // Outside the easy level the treatment starts over and the return state
    // is not entered.
    ProcessState("default");
    MessageCalls::SendUp(*this, "toobj_doctor_runstate_startover", VerifyMode::Off);
    for (const SurgeryMachineReset& reset : kSurgeryMachineResets) {
        if (GlobalVariables::g_nProductNumber != reset.productNumber ||
            !Text::EqualsNoCase(m_strObjectName, reset.patientName))
            continue;
        MessageCalls::SendUp(*this, "hideobj_surgerymachine", VerifyMode::Off);
        MessageCalls::SendUp(*this, "toobj_surgerymachine_changestate_" + std::string(reset.machineState),
                             VerifyMode::Off);
    }
}

// --- Sounds ---

void BaseGameObject::PlaySoundState(const std::string& name)
{
    if (Text::EqualsNoCase(name, "unchanged"))
        return;
    // The previous name may be "unchanged", which names no sound: then
    // nothing is stopped.
    if (!Text::IsNothing(m_strPrevSoundState))
        StopSoundState(m_strPrevSoundState);
    if (Text::IsNothing(name))
        return;
    std::shared_ptr<SoundState> sound = FindByKey(m_cSoundStates, name);
    if (!sound) {
        ReportMissingName(NameKind::Sound, name);
        return;
    }
    sound->PlaySound();
    m_strCurrSoundState = name;
}

void BaseGameObject::StopSoundState(const std::string& name)
{
    if (std::shared_ptr<SoundState> sound = FindByKey(m_cSoundStates, name))
        sound->StopSound();
}

// --- Animation ---

void BaseGameObject::StartAnimationState(const std::string& name)
{
    if (Text::EqualsNoCase(name, "unchanged"))
        return;
    if (Text::IsNothing(name)) {
        KillAnimationTimer();
        return;
    }
    // The animation already running goes on; it is not restarted.
    if (Text::EqualsNoCase(name, m_strCurrAnimationState))
        return;
    KillAnimationTimer();
    // The frames shown and the animation name stay.
    if (Text::EqualsNoCase(name, "terminate"))
        return;
    m_strCurrAnimationState = name;
    std::shared_ptr<AnimationState> animation = FindByKey(m_cAnimationStates, name);
    if (!animation) {
        ReportMissingName(NameKind::Animation, name);
        return;
    }
    animation->Reset();
    if (animation->GetNumFrames() > 1) {
        m_nTimerID = platform::GetTimers().SetTimer(animation->GetInterval(), GlobalVariables::AnimationTimerProc);
        std::shared_ptr<BaseGameObject> self = KeepAlive();
        if (m_nTimerID != 0 && self && GlobalVariables::g_cAnimatedObjects)
            GlobalVariables::g_cAnimatedObjects->Add(self, std::to_string(m_nTimerID));
    }
    // The first frames are chosen now, and a single-frame animation that
    // does not loop ends its state before the caller goes on.
    UpdateAnimationState();
}

void BaseGameObject::SetCurrentFrameSet(const std::vector<std::string>& frameNames)
{
    FrameList frames;
    frames.reserve(frameNames.size());
    for (const std::string& frameName : frameNames) {
        if (std::shared_ptr<AnimationFrame> frame = FindByKey(m_cAnimationFrames, frameName))
            frames.push_back(std::move(frame));
        else
            ReportMissingName(NameKind::Frame, frameName);
    }
    if (frames != m_cCurrentFrameSet)
        platform::DrawnStateChanged();
    m_cCurrentFrameSet = std::move(frames);
}

void BaseGameObject::UpdateAnimationState()
{
    auto keepAlive = KeepAlive();
    std::shared_ptr<AnimationState> animation = FindByKey(m_cAnimationStates, m_strCurrAnimationState);
    if (!animation)
        return;
    const std::vector<std::string> names = animation->GetCurrAnimationPos();
    SetCurrentFrameSet(names);

    // A frame the object does not have is left out of the frames shown; when
    // it is the first one, the object keeps its place and size at this tick.
    std::shared_ptr<AnimationFrame> first = names.empty() ? nullptr : FindByKey(m_cAnimationFrames, names.front());
    if (first && !m_cCurrentFrameSet.empty() && m_cCurrentFrameSet.front() == first) {
        animation->PostProcess(m_cCurrentFrameSet);
        m_nCurrentTextureXCoord = first->textureX;
        m_nCurrentTextureYCoord = first->textureY;
        // An object moved by a relative code for long stops at the edge of
        // the 16-bit range instead of wrapping round to the other side.
        SetDrawn(m_nXPos, Numbers::SaturateToInt16(GetFramePosition(m_nXPos, first->ScreenX)));
        SetDrawn(m_nYPos, Numbers::SaturateToInt16(GetFramePosition(m_nYPos, first->ScreenY)));
        const bool frameSize = first->FrameSetWidth == 0 && first->FrameSetHeight == 0;
        m_nWidth = Numbers::SaturateToInt16(frameSize ? first->width : first->FrameSetWidth);
        m_nHeight = Numbers::SaturateToInt16(frameSize ? first->height : first->FrameSetHeight);
    }
    animation->UpdateAnimationPos();

    if (animation->IsLoopDone() || SoundPlayedLastHasEnded()) {
        KillAnimationTimer();
        FinishCurrentState();
    }
}

bool BaseGameObject::SoundPlayedLastHasEnded()
{
    if (m_strCurrSoundState.empty())
        return false;
    std::shared_ptr<SoundState> sound = FindByKey(m_cSoundStates, m_strCurrSoundState);
    return sound && !sound->IsPlaying();
}

// --- Lookups ---

std::shared_ptr<ObjState> BaseGameObject::QueryObjState(const std::string& state)
{
    return FindLastNamed(m_cObjStates, state, [](const ObjState& record) { return record.GetName(); });
}

std::shared_ptr<SoundState> BaseGameObject::QuerySoundState(const std::string& state)
{
    return FindLastNamed(m_cSoundStates, state, [](const SoundState& record) { return record.GetName(); });
}

std::shared_ptr<AnimationState> BaseGameObject::QueryAnimationState(const std::string& state)
{
    return FindLastNamed(m_cAnimationStates, state, [](const AnimationState& record) { return record.GetName(); });
}

std::shared_ptr<AnimationFrame> BaseGameObject::QueryFrameState(const std::string& state)
{
    return FindLastNamed(m_cAnimationFrames, state, [](const AnimationFrame& record) { return record.Name; });
}
