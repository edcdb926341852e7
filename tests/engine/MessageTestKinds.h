#pragma once
// Test doubles for messages, scripts and mouse actions: a kind that writes
// down what reaches it before its base object handles it, a parent that
// writes down what climbs to it, and a script that says which action word
// it was run with.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scripts/Command.h"
#include "objects/ForwardingObject.h"
#include "tests/support/BaseGameObjectTestAccess.h"

namespace messagetest {

using Log = std::vector<std::string>;

inline std::string NameOf(const GameObjectPtr& object) { return object ? object->GetObjectName() : "none"; }

class RecordingKind final : public ForwardingObject {
public:
    static std::shared_ptr<RecordingKind> Make(const std::string& name, const std::string& type,
                                               std::shared_ptr<Log> log)
    {
        auto kind = std::make_shared<RecordingKind>(std::move(log));
        kind->LetObjectName(name);
        kind->LetObjectType(type);
        BaseGameObjectTestAccess::SetDerivedObject(*kind->m_ptrBaseObject, kind);
        BaseGameObjectTestAccess::AddState(*kind->m_ptrBaseObject, "default");
        BaseGameObjectTestAccess::SetCurrentState(*kind->m_ptrBaseObject, "default");
        return kind;
    }
    explicit RecordingKind(std::shared_ptr<Log> log) : m_log(std::move(log)) {}

    void HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode, bool& isValid) override
    {
        m_log->push_back(GetObjectName() + " <- " + message + " from " + NameOf(child));
        ForwardingObject::HandleMessage(message, child, verifyMode, isValid);
    }
    std::string ProcessState(const std::string& state) override
    {
        m_log->push_back(GetObjectName() + " enters " + state);
        return ForwardingObject::ProcessState(state);
    }
    void Interpret(const std::string& statement, bool verifyMode, bool& isValid) override
    {
        m_log->push_back(GetObjectName() + " says " + statement);
        ForwardingObject::Interpret(statement, verifyMode, isValid);
    }

    BaseGameObject& Base() { return *m_ptrBaseObject; }

private:
    std::shared_ptr<Log> m_log;
};

// Makes child a child of parent, as loading does.
inline void Adopt(const std::shared_ptr<GameObject>& parent, const std::shared_ptr<GameObject>& child)
{
    parent->AddChildObject(child);
    child->SetParent(parent);
}

// The top of a test tree: writes down what climbs to it.
class SpyParent final : public ParentObject {
public:
    explicit SpyParent(std::shared_ptr<Log> log) : m_log(std::move(log)) {}
    void HandleMessage(const std::string& message, const GameObjectPtr& child, bool, bool&) override
    {
        m_log->push_back("parent <- " + message + " from " + NameOf(child));
    }

private:
    std::shared_ptr<Log> m_log;
};

// A script that says "saw " and the action word when it is one of words,
// and "saw other" otherwise.
inline ScriptLines EchoScript(const std::vector<std::string>& words)
{
    ScriptLines lines = {"begin"};
    for (std::size_t i = 0; i < words.size(); ++i) {
        lines.push_back((i == 0 ? "if action is " : "elseif action is ") + words[i]);
        lines.push_back("saw " + words[i]);
    }
    if (words.empty()) {
        lines.push_back("saw other");
    } else {
        lines.push_back("else");
        lines.push_back("saw other");
        lines.push_back("endif");
    }
    lines.push_back("end");
    return lines;
}

// Gives an object a state "default" whose script echoes the action word.
inline void EchoActions(BaseGameObject& object, const std::vector<std::string>& words)
{
    BaseGameObjectTestAccess::AddScript(object, "echo", EchoScript(words));
    BaseGameObjectTestAccess::AddStateWithScript(object, "listening", "echo");
    BaseGameObjectTestAccess::SetCurrentState(object, "listening");
}

}  // namespace messagetest
