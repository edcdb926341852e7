// A menu's own handling: no children, score messages go down.
#include "objects/MenuObject.h"

#include "engine/globals/Text.h"

// The menu switches state like every object; only its answer differs.
std::string MenuObject::ProcessState(const std::string& state)
{
    m_ptrBaseObject->ProcessState(state);
    return "";
}

void MenuObject::AddChildObject(const GameObjectPtr&) {}

void MenuObject::HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode, bool& isValid)
{
    // Handed down as in play whatever the mode, isValid left as it was.
    if (Text::ContainsNoCase(message, "scorevalue")) {
        m_ptrBaseObject->NotifyChild(message, "scoring");
        return;
    }
    m_ptrBaseObject->HandleMessage(message, child, verifyMode, isValid);
}
