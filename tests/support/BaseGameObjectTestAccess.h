#pragma once
// Reaches the private fields of a base object, so that tests can give it
// states and look at what loading and animation would otherwise fill.

#include <memory>
#include <string>

#include "engine/BaseGameObject.h"
#include "engine/ObjState.h"

class BaseGameObjectTestAccess {
public:
    static void AddState(BaseGameObject& object, const std::string& name)
    {
        auto state = std::make_shared<ObjState>();
        state->LetName(name);
        state->LetSoundState("nothing");
        state->LetAnimationState("nothing");
        state->LetScriptState("nothing");
        object.m_cObjStates.Add(state, name);
    }
    static void SetReturnState(BaseGameObject& object, const std::string& name)
    {
        object.m_cReturnStates = {name};
    }
    static std::size_t ReturnStateCount(const BaseGameObject& object) { return object.m_cReturnStates.size(); }
    static std::size_t ObjStateCount(const BaseGameObject& object) { return object.m_cObjStates.Count(); }
    static const std::string& PrevSoundState(const BaseGameObject& object) { return object.m_strPrevSoundState; }
    static bool HasDerivedObject(const BaseGameObject& object) { return !object.m_ptrDerivedObject.expired(); }
    static std::shared_ptr<GameObject> DerivedObject(const BaseGameObject& object)
    {
        return object.m_ptrDerivedObject.lock();
    }
};
