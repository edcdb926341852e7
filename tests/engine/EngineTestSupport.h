#pragma once
// What the engine's tests share: the headless backend, a fresh program
// folder, globals put back, a recorded trace and a program end that throws.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/logic/GameLogicLayer.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/startup/StartupShutdown.h"
#include "platform/ProgramExit.h"
#include "platform/Trace.h"
#include "tests/platform/TempFolder.h"
#include "platform/headless/HeadlessPlatform.h"

namespace enginetest {

struct ProgramEnded {
    int code;
};

class RecordingTrace final : public platform::TraceSink {
public:
    void Line(std::string_view kind, std::string_view text) override
    {
        lines.push_back(text.empty() ? std::string(kind) : std::string(kind) + " " + std::string(text));
    }
    std::vector<std::string> lines;
};

// A logic layer that writes down what reaches it.
class RecordingLayer final : public GameLogicLayer {
public:
    RecordingLayer() : GameLogicLayer(&GlobalVariables::ShutdownGame) {}
    void MapMouseClick(std::int16_t x, std::int16_t y, GdiHandle) override
    {
        calls.push_back("click " + std::to_string(x) + " " + std::to_string(y));
    }
    void MapMouseCoords(std::int16_t x, std::int16_t y, GdiHandle) override
    {
        calls.push_back("move " + std::to_string(x) + " " + std::to_string(y));
    }
    void HandleMessage(const std::string& message, const GameObjectPtr&, bool, bool&) override
    {
        calls.push_back("message " + message);
        if (onMessage)
            onMessage(message);
    }
    void PlaySound() override { calls.push_back("PlaySound"); }
    void PauseSound() override { calls.push_back("PauseSound"); }
    void TurnOff() override
    {
        calls.push_back("TurnOff");
        if (onTurnOff)
            onTurnOff();
    }
    void Release() override { calls.push_back("Release"); }

    std::vector<std::string> calls;
    std::function<void()> onTurnOff;
    // Called after a message is written down, to act on it as the real
    // layer would (hand it to a screen).
    std::function<void(const std::string&)> onMessage;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalVariables::ResetAllGlobals();
        platform::SetTraceSink(&trace);
        platform::SetExitHandler([](int code) { throw ProgramEnded{code}; });
    }
    void TearDown() override
    {
        platform::SetExitHandler(nullptr);
        platform::SetTraceSink(nullptr);
        platform::ClearFileFaults();
        GlobalVariables::ResetAllGlobals();
    }

    const std::vector<platform::RecordedBox>& Boxes() { return headless.Dialogs().Boxes(); }

    platform::HeadlessPlatform headless;
    platform::testing::TempFolder folder;
    RecordingTrace trace;
};

}  // namespace enginetest
