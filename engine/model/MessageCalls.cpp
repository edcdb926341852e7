/*
 * Each wrapper presets the answer to the verify flag, passes both to the object call and returns
 * whatever the call left in it.
 */
#include "engine/model/MessageCalls.h"

namespace MessageCalls {

namespace {

bool IsCheck(VerifyMode mode) { return mode == VerifyMode::On; }

}  // namespace

bool Send(ParentObject& receiver, const std::string& message, const GameObjectPtr& sender, VerifyMode mode)
{
    // For example, VerifyMode::On starts isValid at true, so a handler that never writes it leaves
    // the check passing.
    bool isValid = IsCheck(mode);
    receiver.HandleMessage(message, sender, IsCheck(mode), isValid);
    return isValid;
}

bool SendUp(GameObject& object, const std::string& message, VerifyMode mode)
{
    bool isValid = IsCheck(mode);
    object.NotifyParent(message, IsCheck(mode), isValid);
    return isValid;
}

bool Interpret(GameObject& object, const std::string& statement, VerifyMode mode)
{
    bool isValid = IsCheck(mode);
    object.Interpret(statement, IsCheck(mode), isValid);
    return isValid;
}

}  // namespace MessageCalls
