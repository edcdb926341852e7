#pragma once
// Spies for the message routing of the object kinds: a parent and children
// that write down every message reaching them, in one shared log, so that a
// test sees where a message went and in which order.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/GameObject.h"
#include "support/FakeGameObject.h"

namespace routingtest {

using Log = std::shared_ptr<std::vector<std::string>>;

// "<receiver> <message>", with " verify" when it came in verify mode.
inline std::string Entry(const std::string& receiver, const std::string& message, bool verifyMode)
{
    return receiver + " " + message + (verifyMode ? " verify" : "");
}

// Stands where the game logic layer stands above a screen. In verify mode it
// answers `answer`, as the layer answers for the words it does not know.
class SpyParent final : public ParentObject {
public:
    explicit SpyParent(Log log) : m_log(std::move(log)) {}
    void HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode, bool& isValid) override
    {
        m_log->push_back(Entry("parent", message, verifyMode));
        senderName = child ? child->GetObjectName() : "";
        if (verifyMode)
            isValid = answer;
    }
    bool answer = false;
    std::string senderName;

private:
    Log m_log;
};

// A child that starts hidden, so that a test sees it being shown.
class SpyChild final : public FakeGameObject {
public:
    SpyChild(Log log, const std::string& name, const std::string& type) : m_log(std::move(log))
    {
        LetObjectName(name);
        LetObjectType(type);
        LetVisible(false);
    }
    void HandleMessage(const std::string& message, const GameObjectPtr&, bool verifyMode, bool&) override
    {
        m_log->push_back(Entry(GetObjectName(), message, verifyMode));
    }

private:
    Log m_log;
};

}  // namespace routingtest
