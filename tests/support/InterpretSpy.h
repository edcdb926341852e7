#pragma once
// A fake object that records every statement handed to its Interpret, and
// can run a hook inside the call (to release itself, or to start another
// script, as real actions do).

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/FakeGameObject.h"

class InterpretSpy : public FakeGameObject {
public:
    // The log outlives the spy, which a test may release during a run.
    explicit InterpretSpy(std::shared_ptr<std::vector<std::string>> log) : m_log(std::move(log)) {}

    std::function<void(const std::string& statement)> onInterpret;
    // Calls that came in verify mode or with isValid already set.
    int flaggedCalls = 0;

    void Interpret(const std::string& statement, bool verifyMode, bool& isValid) override
    {
        if (verifyMode || isValid)
            ++flaggedCalls;
        m_log->push_back(statement);
        if (onInterpret)
            onInterpret(statement);
    }

private:
    std::shared_ptr<std::vector<std::string>> m_log;
};
