// The forwarding of the six cells where it differs from other kinds.
#include "subgames/common/CellObject.h"

#include "engine/globals/GlobalVariables.h"
#include "engine/model/MessageCalls.h"
#include "engine/globals/Text.h"

// The preferences choice is fixed here, and LoadObject reads it on each load.
CellObject::CellObject(CellPreferences preferences) : m_preferences(preferences) {}

void CellObject::LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
                            std::int16_t depth, const std::shared_ptr<ParentObject>& Parent, std::int16_t& width,
                            std::int16_t& height, const std::string& Children, const GameObjectPtr& derivedObject,
                            const std::string& preferences, GdiHandle DrawingSurfaceNew)
{
    // Callers such as PlayAreaFrame::LoadCell pass a path relative to the program folder, because
    // g_strAppPath is put in front of it here.
    m_ptrBaseObject->LoadObject(objType, objName, GlobalVariables::g_strAppPath + dataFileName, depth, Parent, width,
                                height, Children, derivedObject,
                                m_preferences == CellPreferences::AsGiven ? preferences : "unused", DrawingSurfaceNew);
}

void CellObject::TurnOff() {}

// The object passed in is dropped, not stored.
void CellObject::AddChildObject(const GameObjectPtr&) {}

void CellObject::HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode, bool& isValid)
{
    // EqualsNoCase compares the whole message, so "reset now" is not caught here and goes on to
    // the inner object.
    if (Text::EqualsNoCase(message, "reset")) {
        m_ptrBaseObject->ProcessState("default");
        // The inner object never sees a "reset", and isValid stays as the caller set it.
        return;
    }
    m_ptrBaseObject->HandleMessage(message, child, verifyMode, isValid);
}

// The play areas hand their cells "runsound" statements, which must play
// whatever mode the caller was in.
void CellObject::Interpret(const std::string& statement, bool, bool&)
{
    // The caller's verify flag is ignored and isValid is never written.
    MessageCalls::Interpret(*m_ptrBaseObject, statement, VerifyMode::Off);
}

std::string CellObject::ProcessState(const std::string& state)
{
    m_ptrBaseObject->ProcessState(state);
    // Whatever the inner ProcessState answered is discarded.
    return "";
}
