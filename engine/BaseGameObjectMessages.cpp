// Messages, script statements and the starting of scripts of a base object.
#include <string>

#include "engine/BaseGameObject.h"

// FIXME: give the message to every child of that type, with this object as sender.
void BaseGameObject::NotifyChild(const std::string&, const std::string&) {}

// The parent is an object kind or, for a screen, the game logic layer; either
// handles the message with this base object as its sender. Without a parent
// the message is dropped.
void BaseGameObject::NotifyParent(const std::string& message, bool verifyMode, bool& isValid)
{
    std::shared_ptr<ParentObject> parent = GetParent();
    if (!parent)
        return;
    parent->HandleMessage(message, KeepAlive(), verifyMode, isValid);
}

// FIXME: the object-level message interpreter.
void BaseGameObject::HandleMessage(const std::string&, const GameObjectPtr&, bool, bool&) {}

// FIXME: the script statement interpreter with its verbs and macros.
void BaseGameObject::Interpret(const std::string&, bool, bool&) {}

// FIXME: run every script of that name with the kind as its object.
void BaseGameObject::RunScript(const std::string&) {}

// FIXME: run the current state's script with the action word.
void BaseGameObject::RunCurrentStateScript(const std::string&) {}

// FIXME: "default" gives "better1", "betterN" gives "betterN+1".
std::string BaseGameObject::IncrementStateName(const std::string& stateName) { return stateName; }

// FIXME: the current state without its first "-highlight", then its first "highlight".
std::string BaseGameObject::GetCurrentRootState() { return GetCurrentState(); }
