/*
 * Runs the game headless on a virtual clock. The constructor installs the clock, timers, random
 * source, dialogs, window and the platform itself as the active services, and the destructor
 * removes them in reverse order. Time moves only in AdvanceMs or Run, which jump to each due timer
 * and run its pass.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "platform/Platform.h"
#include "platform/graphics/MemoryReuse.h"

namespace platform {

HeadlessPlatform::HeadlessPlatform(LocalDateTime start) : m_clock(start), m_timers(m_clock), m_random(m_clock)
{
    KeepFreedBlocksForReuse();
    SetClock(&m_clock);
    SetTimers(&m_timers);
    SetRandom(&m_random);
    SetDialogs(&m_dialogs);
    SetGameWindow(&m_window);
    SetEventLoop(this);
}

HeadlessPlatform::~HeadlessPlatform()
{
    SetEventLoop(nullptr);
    SetGameWindow(nullptr);
    SetDialogs(nullptr);
    SetRandom(nullptr);
    SetTimers(nullptr);
    SetClock(nullptr);
}

void HeadlessPlatform::Quit(int exitCode)
{
    // The first code wins until Run clears it.
    if (!m_quitCode)
        m_quitCode = exitCode;
}

bool HeadlessPlatform::AdvanceMs(std::int64_t ms)
{
    // A negative ms advances nothing.
    const std::int64_t target = m_clock.NowMs() + (ms > 0 ? ms : 0);
    while (!m_quitCode) {
        const auto next = m_timers.NextDueMs();
        if (!next || *next > target)
            break;
        m_clock.AdvanceTo(*next);
        m_timers.RunDuePass();
    }
    // A quit during a pass leaves the clock at that pass's time.
    if (m_quitCode)
        return false;
    m_clock.AdvanceTo(target);
    return true;
}

int HeadlessPlatform::Run()
{
    const std::optional<std::int64_t> endMs =
        m_runLimitMs ? std::optional<std::int64_t>(m_clock.NowMs() + *m_runLimitMs) : std::nullopt;
    while (!m_quitCode) {
        const auto next = m_timers.NextDueMs();
        if (!next)
            return kIdleExitCode;
        if (endMs && *next > *endMs) {
            m_clock.AdvanceTo(*endMs);
            return kIdleExitCode;
        }
        m_clock.AdvanceTo(*next);
        m_timers.RunDuePass();
    }
    const int code = *m_quitCode;
    // Cleared so that a later Run starts afresh.
    m_quitCode.reset();
    return code;
}

}  // namespace platform
