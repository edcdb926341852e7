#pragma once
// A timer service that fires nothing and records what is started and killed;
// installed for the life of the object. With refuse set it makes no timer,
// as a system out of timers answers.

#include <map>
#include <vector>

#include "platform/time/Timers.h"

class FakeTimers final : public platform::Timers {
public:
    FakeTimers() { platform::SetTimers(this); }
    ~FakeTimers() override { platform::SetTimers(nullptr); }
    FakeTimers(const FakeTimers&) = delete;
    FakeTimers& operator=(const FakeTimers&) = delete;

    int SetTimer(int intervalMs, platform::TimerProc callback) override
    {
        if (refuse)
            return 0;
        int id = m_nextId++;
        m_live[id] = {intervalMs, std::move(callback)};
        return id;
    }
    bool KillTimer(int timerId) override
    {
        m_killed.push_back(timerId);
        return m_live.erase(timerId) > 0;
    }

    struct Live {
        int intervalMs;
        platform::TimerProc callback;
    };
    std::map<int, Live> m_live;
    std::vector<int> m_killed;
    bool refuse = false;

private:
    int m_nextId = 1;
};
