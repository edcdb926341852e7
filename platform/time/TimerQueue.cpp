#include "platform/time/TimerQueue.h"

#include <algorithm>
#include <vector>

namespace platform {

TimerQueue::TimerQueue(const Clock& clock) : m_clock(clock) {}

// Ids go round 1..32767 and skip the live ones, so an id comes back only
// after every other id has been handed out: a late KillTimer or a stale id
// kept by a play area never hits a newer timer.
int TimerQueue::TakeFreeId()
{
    if (m_timers.size() >= static_cast<std::size_t>(kLargestId))
        return 0;
    int id = m_lastId;
    do {
        id = id >= kLargestId ? 1 : id + 1;
    } while (m_timers.count(id) != 0);
    m_lastId = id;
    return id;
}

int TimerQueue::SetTimer(int intervalMs, TimerProc callback)
{
    if (!callback)
        return 0;
    const int id = TakeFreeId();
    if (id == 0)
        return 0;
    Entry entry;
    entry.intervalMs = std::max(intervalMs, kMinimumIntervalMs);
    entry.dueMs = m_clock.NowMs() + entry.intervalMs;
    entry.setOrder = m_nextSetOrder++;
    entry.callback = std::make_shared<TimerProc>(std::move(callback));
    m_timers.emplace(id, std::move(entry));
    ScheduleChanged();
    return id;
}

bool TimerQueue::KillTimer(int timerId)
{
    const bool killed = m_timers.erase(timerId) != 0;
    if (killed)
        ScheduleChanged();
    return killed;
}

int TimerQueue::RunDuePass()
{
    const std::int64_t now = m_clock.NowMs();
    struct Due {
        int id;
        std::int64_t dueMs;
        std::uint64_t setOrder;
    };
    std::vector<Due> due;
    for (const auto& [id, entry] : m_timers) {
        if (entry.dueMs <= now)
            due.push_back({id, entry.dueMs, entry.setOrder});
    }
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.setOrder < b.setOrder;
    });

    int fired = 0;
    for (const Due& tick : due) {
        auto it = m_timers.find(tick.id);
        // Killed by an earlier callback of this pass (ids are not reused
        // soon, so a live id is still the same timer).
        if (it == m_timers.end())
            continue;
        Entry& entry = it->second;
        // However late, one tick: the next is one interval on from the due
        // time, or from now when that has passed already.
        entry.dueMs += entry.intervalMs;
        if (entry.dueMs <= now)
            entry.dueMs = now + entry.intervalMs;
        const std::shared_ptr<TimerProc> callback = entry.callback;
        (*callback)(tick.id, now);
        ++fired;
    }
    ScheduleChanged();
    return fired;
}

std::optional<std::int64_t> TimerQueue::NextDueMs() const
{
    std::optional<std::int64_t> next;
    for (const auto& [id, entry] : m_timers) {
        if (!next || entry.dueMs < *next)
            next = entry.dueMs;
    }
    return next;
}

void TimerQueue::ScheduleChanged() const
{
    if (m_scheduleListener)
        m_scheduleListener();
}

}  // namespace platform
