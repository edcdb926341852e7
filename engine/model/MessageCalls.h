#pragma once
// Handing a message or a script statement on, in one call. Most callers act
// in play and want nothing back, yet the interface asks each of them for a
// verify flag and an answer to write into; the self-check asks in verify
// mode and wants the answer. VerifyMode says which at the call site.

#include <string>

#include "engine/model/GameObject.h"

// Off: the message or statement is carried out. On: it is only checked, and
// the answer says whether it could be.
enum class VerifyMode { Off, On };

namespace MessageCalls {

// receiver.HandleMessage(message, sender, ...). The answer starts false in
// play and true in a check, as the self-check sets it before it asks; a
// handler changes it only where it has something to say.
bool Send(ParentObject& receiver, const std::string& message, const GameObjectPtr& sender, VerifyMode mode);
// object.NotifyParent(message, ...), with the answer as in Send.
bool SendUp(GameObject& object, const std::string& message, VerifyMode mode);
// object.Interpret(statement, ...), with the answer as in Send.
bool Interpret(GameObject& object, const std::string& statement, VerifyMode mode);

}  // namespace MessageCalls
