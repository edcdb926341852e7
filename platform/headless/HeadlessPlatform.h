#pragma once
// The backend for tests and the replay harness: a virtual clock, the timer
// queue, a random generator seeded from the virtual clock (so runs repeat),
// dialogs that never block, a window without a screen and an event
// loop that moves the clock from one due timer to the next. It installs its
// services on construction and takes them back on destruction.

#include <cstdint>
#include <optional>

#include "platform/time/ClockRandom.h"
#include "platform/time/EventLoop.h"
#include "platform/time/TimerQueue.h"
#include "platform/headless/HeadlessDialogs.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/VirtualClock.h"

namespace platform {

class HeadlessPlatform final : public EventLoop {
public:
    // What Run answers when no timer is left to wait for.
    static constexpr int kIdleExitCode = -1;

    explicit HeadlessPlatform(LocalDateTime start = {2004, 6, 1, 12, 0, 0});
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // Runs the timers in due order until Quit, until no timer runs (answers
    // kIdleExitCode) or until the run limit, when one is set, is reached.
    int Run() override;
    void Quit(int exitCode) override;
    void SetRunLimitMs(std::optional<std::int64_t> limitMs) { m_runLimitMs = limitMs; }

    // Moves the clock on by ms, firing every timer due on the way at its due
    // time. Stops where Quit was called and then answers false.
    bool AdvanceMs(std::int64_t ms);
    bool QuitRequested() const { return m_quitCode.has_value(); }
    std::optional<int> QuitCode() const { return m_quitCode; }

    // Events into the window's handler and procedure.
    void MouseDown(MouseButton button, float x, float y) { m_window.MouseDown(button, x, y); }
    void MouseMove(float x, float y) { m_window.MouseMove(x, y); }
    void KeyPress(std::int16_t characterCode) { m_window.KeyPress(characterCode); }
    std::int32_t ActivateApp(bool active) { return m_window.Activate(active); }
    void CloseWindow() { m_window.Close(); }
    void QueueInputAnswer(std::optional<std::string> answer) { m_dialogs.QueueInputAnswer(std::move(answer)); }

    VirtualClock& Clock() { return m_clock; }
    TimerQueue& Timers() { return m_timers; }
    HeadlessDialogs& Dialogs() { return m_dialogs; }
    HeadlessWindow& Window() { return m_window; }

private:
    VirtualClock m_clock;
    TimerQueue m_timers;
    ClockRandom m_random;
    HeadlessDialogs m_dialogs;
    HeadlessWindow m_window;
    std::optional<int> m_quitCode;
    std::optional<std::int64_t> m_runLimitMs;
};

}  // namespace platform
