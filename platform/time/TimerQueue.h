#pragma once
// The window-less timers of both backends, over a Clock. A backend calls
// RunDuePass whenever a timer may be due (the headless loop when it moves its
// virtual clock, the Qt backend from one QTimer armed for NextDueMs).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/time/Clock.h"
#include "platform/time/Timers.h"

namespace platform {

class TimerQueue final : public Timers {
public:
    static constexpr int kMinimumIntervalMs = 10;
    static constexpr int kLargestId = 32767;

    explicit TimerQueue(const Clock& clock);

    int SetTimer(int intervalMs, TimerProc callback) override;
    bool KillTimer(int timerId) override;

    // Fires every timer due now, once each, earliest first; timers due at the
    // same instant fire in the order they were set. A timer set during the
    // pass waits for a later pass. Answers how many callbacks ran.
    int RunDuePass();
    // When the earliest timer is due, or nothing when none runs.
    std::optional<std::int64_t> NextDueMs() const;
    std::size_t LiveCount() const { return m_timers.size(); }
    bool IsLive(int timerId) const { return m_timers.count(timerId) != 0; }

    // Called after any change of the schedule (set, kill, a pass), so a
    // backend can re-arm its wake-up.
    void SetScheduleListener(std::function<void()> listener) { m_scheduleListener = std::move(listener); }

private:
    struct Entry {
        std::int64_t intervalMs = 0;
        std::int64_t dueMs = 0;
        std::uint64_t setOrder = 0;
        // Shared so that a callback that kills its own timer keeps running.
        std::shared_ptr<TimerProc> callback;
    };

    int TakeFreeId();
    void ScheduleChanged() const;

    const Clock& m_clock;
    std::map<int, Entry> m_timers;
    int m_lastId = 0;
    std::uint64_t m_nextSetOrder = 0;
    std::function<void()> m_scheduleListener;
};

}  // namespace platform
