// The self-check of a base object and its sub-tree.
#include <string>

#include "engine/BaseGameObject.h"

// FIXME: check every state of this object and its sub-tree.
void BaseGameObject::Verify() {}

// FIXME: "nothing", or a sound state whose file exists.
bool BaseGameObject::VerifySoundState(const std::string&) { return true; }

// FIXME: a frame of that name within the play field.
bool BaseGameObject::VerifyAnimationFrame(const std::string&) { return true; }

// FIXME: "nothing", or an animation whose frames all pass.
bool BaseGameObject::VerifyAnimationState(const std::string&) { return true; }

// FIXME: "nothing", or a script whose lines all pass.
bool BaseGameObject::VerifyScriptState(const std::string&) { return true; }

// FIXME: a state whose sound and animation pass.
bool BaseGameObject::VerifyObjectState(const std::string&) { return true; }

// FIXME: VerifyObjectState of "info" followed by the name.
bool BaseGameObject::VerifyInfoState(const std::string&) { return true; }

// FIXME: an object state of that name exists.
bool BaseGameObject::StateExists(const std::string&) { return true; }

// FIXME: the state's script is "nothing".
bool BaseGameObject::StateHasNoScript(const std::string&) { return true; }

// FIXME: the state's animation does not loop.
bool BaseGameObject::StateAnimationEnds(const std::string&) { return true; }

// FIXME: VerifySoundState of every sound state.
void BaseGameObject::VerifyAllSoundStates() {}

// FIXME: VerifyAnimationState of every animation state.
void BaseGameObject::VerifyAllAnimationStates() {}
