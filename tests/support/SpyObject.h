/*
 * Each overridden call is logged as "name.Call" before it is forwarded, so spies that share one
 * log show the order of calls across them all. Make builds a spy and loads it as a button that is
 * its own derived object.
 */
#pragma once
// A kind that records the calls it receives from its parent, in order, into
// a shared log, and can run an action when it is turned on or off.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objects/ForwardingObject.h"

class SpyObject final : public ForwardingObject {
public:
    using Log = std::vector<std::string>;

    SpyObject(std::string name, std::shared_ptr<Log> log) : m_log(std::move(log)) { LetObjectName(name); }

    static std::shared_ptr<SpyObject> Make(const std::string& name, std::shared_ptr<Log> log)
    {
        auto spy = std::make_shared<SpyObject>(name, std::move(log));
        // The spy's own width and height fields take the size that LoadObject reports.
        spy->BaseObject()->LoadObject("button", name, "", 0, nullptr, spy->m_width, spy->m_height, "nothing", spy, "",
                                      0);
        return spy;
    }

    void SetParent(const std::shared_ptr<ParentObject>& obj) override
    {
        Record("SetParent");
        ForwardingObject::SetParent(obj);
    }
    void TurnOn() override
    {
        Record("TurnOn");
        ForwardingObject::TurnOn();
        // The hook runs after the forwarded call, so it sees the object already turned on.
        if (m_onTurnOn)
            m_onTurnOn();
    }
    void TurnOff() override
    {
        Record("TurnOff");
        ForwardingObject::TurnOff();
        if (m_onTurnOff)
            m_onTurnOff();
    }
    void Release(bool finalRelease) override
    {
        Record(finalRelease ? "Release(true)" : "Release(false)");
        // Logged before forwarding, so this entry comes ahead of anything the release leads to.
        ForwardingObject::Release(finalRelease);
    }

    std::function<void()> m_onTurnOn;
    std::function<void()> m_onTurnOff;

private:
    void Record(const std::string& call)
    {
        // A spy made with a null log records nothing.
        if (m_log)
            m_log->push_back(GetObjectName() + "." + call);
    }

    std::shared_ptr<Log> m_log;
    std::int16_t m_width = 0;
    std::int16_t m_height = 0;
};
