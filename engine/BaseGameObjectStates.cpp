// Object states, their sounds and the animation ticks of a base object.
#include <string>
#include <vector>

#include "engine/BaseGameObject.h"
#include "engine/ObjState.h"

// FIXME: play the state's sound and start its animation; this stub only switches the current state.
std::string BaseGameObject::ProcessState(const std::string& state)
{
    if (std::shared_ptr<ObjState>* found = m_cObjStates.Find(state))
        m_ptrCurrObjState = *found;
    return "nothing";
}

// FIXME: the last object state of that name.
std::shared_ptr<ObjState> BaseGameObject::QueryObjState(const std::string&) { return nullptr; }

// FIXME: the last sound state of that name.
std::shared_ptr<SoundState> BaseGameObject::QuerySoundState(const std::string&) { return nullptr; }

// FIXME: the last animation state of that name.
std::shared_ptr<AnimationState> BaseGameObject::QueryAnimationState(const std::string&) { return nullptr; }

// FIXME: the last frame of that name.
std::shared_ptr<AnimationFrame> BaseGameObject::QueryFrameState(const std::string&) { return nullptr; }

// FIXME: one animation tick: frames, spline, position, size, end of state.
void BaseGameObject::UpdateAnimationState() {}

// FIXME: remember the return state and switch through the kind.
void BaseGameObject::RunState(const std::string&) {}

// FIXME: go back to the return state (with the patient rule).
void BaseGameObject::FinishCurrentState() {}

// FIXME: start the named animation's timer and run its first tick.
void BaseGameObject::StartAnimationState(const std::string&) {}

// FIXME: stop the previous state's sound and play the named one.
void BaseGameObject::PlaySoundState(const std::string&) {}

// FIXME: StopSound on the object's sound state of that name.
void BaseGameObject::StopSoundState(const std::string&) {}

// FIXME: the frames of the given names become the frames shown.
void BaseGameObject::SetCurrentFrameSet(const std::vector<std::string>&) {}
