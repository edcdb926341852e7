/*
 * Drives the timer queue through a headless platform, whose virtual clock only moves when a test
 * advances it, so every tick time is exact. The fixture names each timer it starts, and its shared
 * recorder logs every tick as "name@time", which lets whole runs be compared as lists. The tests
 * cover firing order, late ticks, the lowest interval, killing and starting timers inside
 * callbacks, how ids are handed out, and how the headless loop ends.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/time/TimerQueue.h"
#include "platform/headless/HeadlessPlatform.h"

namespace platform {
namespace {

class TimerQueueTest : public ::testing::Test {
protected:
    // Ticks as "id@time".
    TimerProc Recorder()
    {
        // The name is looked up at tick time, so a timer can be named after it starts, as the
        // snapshot test does.
        return [this](int id, std::int64_t now) { m_ticks.push_back(Name(id) + "@" + std::to_string(now)); };
    }
    std::string Name(int id) const
    {
        // A linear search is enough here; an id that has no name yet logs as "?".
        for (const auto& [name, timerId] : m_names) {
            if (timerId == id)
                return name;
        }
        return "?";
    }
    int Start(const std::string& name, int intervalMs)
    {
        // The order of calls to Start fixes the order in which timers due at the same instant
        // fire.
        const int id = m_platform.Timers().SetTimer(intervalMs, Recorder());
        m_names.emplace_back(name, id);
        return id;
    }

    HeadlessPlatform m_platform;
    std::vector<std::pair<std::string, int>> m_names;
    std::vector<std::string> m_ticks;
};

using Ticks = std::vector<std::string>;

TEST_F(TimerQueueTest, FiresInDueOrderAndSameInstantInSetOrder)
{
    Start("b", 30);
    Start("a", 20);
    Start("c", 20);
    m_platform.AdvanceMs(60);
    // At 20, a fires before c because it was set first; at 60 all three are due together, so they
    // fire in set order: b, a, c.
    EXPECT_EQ(m_ticks, (Ticks{"a@20", "c@20", "b@30", "a@40", "c@40", "b@60", "a@60", "c@60"}));
}

TEST_F(TimerQueueTest, LateTicksAreDeliveredOnce)
{
    Start("a", 50);
    // The clock jumps by 1000 ms with no pass run; the next pass delivers the missed ticks as one
    // tick at 1000, and later ticks count on from there: 1050, 1100.
    m_platform.Clock().Advance(1000);  // the loop did not run for a second
    m_platform.AdvanceMs(0);
    EXPECT_EQ(m_ticks, (Ticks{"a@1000"}));
    m_platform.AdvanceMs(100);
    EXPECT_EQ(m_ticks, (Ticks{"a@1000", "a@1050", "a@1100"}));
}

TEST_F(TimerQueueTest, IntervalsBelowTenMillisecondsAreRaised)
{
    struct Case {
        int intervalMs;
        int ticksIn100Ms;
    };
    // Intervals of 1, 0 and -5 are raised to 10 ms, giving 10 ticks in 100 ms; an interval of 11
    // ticks at 11, 22, ..., 99, which is 9 times.
    for (const Case c : {Case{1, 10}, Case{0, 10}, Case{-5, 10}, Case{10, 10}, Case{11, 9}}) {
        HeadlessPlatform platform;
        int ticks = 0;
        platform.Timers().SetTimer(c.intervalMs, [&](int, std::int64_t) { ++ticks; });
        platform.AdvanceMs(100);
        EXPECT_EQ(ticks, c.ticksIn100Ms) << c.intervalMs;
    }
}

TEST_F(TimerQueueTest, KillAndStartInsideACallback)
{
    TimerQueue& timers = m_platform.Timers();
    int victim = 0;
    int started = 0;
    int self = 0;
    self = timers.SetTimer(10, [&](int id, std::int64_t now) {
        m_ticks.push_back("self@" + std::to_string(now));
        EXPECT_TRUE(timers.KillTimer(id));  // kills itself while running
        EXPECT_TRUE(timers.KillTimer(victim));
        started = timers.SetTimer(10, [&](int, std::int64_t t) { m_ticks.push_back("new@" + std::to_string(t)); });
    });
    victim = timers.SetTimer(10, [&](int, std::int64_t t) { m_ticks.push_back("victim@" + std::to_string(t)); });
    // At 10, self fires, kills itself and the victim that was due in the same pass, then starts a
    // timer that becomes due at 20 and 30.
    m_platform.AdvanceMs(30);
    // The victim was due in the same pass but was killed first; the new
    // timer waits for a later pass.
    EXPECT_EQ(m_ticks, (Ticks{"self@10", "new@20", "new@30"}));
    EXPECT_FALSE(timers.IsLive(self));
    EXPECT_TRUE(timers.IsLive(started));
    EXPECT_FALSE(timers.KillTimer(self));
}

TEST_F(TimerQueueTest, TimerSetDuringAPassDoesNotFireInThatPass)
{
    TimerQueue& timers = m_platform.Timers();
    int inner = 0;
    timers.SetTimer(10, [&](int, std::int64_t) {
        if (inner == 0)
            inner = timers.SetTimer(10, Recorder());
    });
    m_names.emplace_back("inner", 0);
    // After a 50 ms jump, the pass runs only the outer timer (it returns 1); the inner timer is
    // set at 50 and is therefore due at 60.
    m_platform.Clock().Advance(50);  // the new timer would be due at once if passes did not snapshot
    EXPECT_EQ(timers.RunDuePass(), 1);
    // The inner timer's id is known only now, after the callback has run.
    m_names.back().second = inner;
    EXPECT_TRUE(m_ticks.empty());
    m_platform.AdvanceMs(10);
    EXPECT_EQ(m_ticks, (Ticks{"inner@60"}));
}

TEST_F(TimerQueueTest, IdsStayInRangeAndAreNotReusedSoon)
{
    TimerQueue& timers = m_platform.Timers();
    const auto noop = [](int, std::int64_t) {};
    std::set<int> seen;
    // Start and kill timers so that the ids go round more than once.
    for (int i = 0; i < 40000; ++i) {
        const int id = timers.SetTimer(10, noop);
        ASSERT_GE(id, 1);
        ASSERT_LE(id, 32767);
        if (i < 32767) {
            ASSERT_TRUE(seen.insert(id).second) << "id " << id << " came back after " << i;
        }
        timers.KillTimer(id);
    }
    // A live id is skipped when the ids come round to it.
    HeadlessPlatform fresh;
    const int kept = fresh.Timers().SetTimer(10, noop);
    // 70000 starts go round the range more than twice, and the id that stays live is never handed
    // out again.
    for (int i = 0; i < 70000; ++i) {
        const int id = fresh.Timers().SetTimer(10, noop);
        ASSERT_NE(id, kept);
        fresh.Timers().KillTimer(id);
    }
    EXPECT_EQ(timers.SetTimer(10, TimerProc()), 0);  // no callback, no timer
}

TEST_F(TimerQueueTest, AnswersZeroWhenEveryIdIsTaken)
{
    TimerQueue& timers = m_platform.Timers();
    // These starts fill all 32767 ids, so the next start answers 0; killing 77 leaves 77 as the
    // only free id.
    for (int i = 0; i < 32767; ++i)
        ASSERT_NE(timers.SetTimer(10, [](int, std::int64_t) {}), 0);
    EXPECT_EQ(timers.SetTimer(10, [](int, std::int64_t) {}), 0);
    timers.KillTimer(77);
    EXPECT_EQ(timers.SetTimer(10, [](int, std::int64_t) {}), 77);
}

TEST(HeadlessLoopTest, RunEndsAtQuitOrWhenNothingIsLeft)
{
    HeadlessPlatform platform;
    int ticks = 0;
    platform.Timers().SetTimer(50, [&](int, std::int64_t) {
        // The third tick comes at 150 ms; Run answers the quit code and clears the request.
        if (++ticks == 3)
            GetEventLoop().Quit(7);
    });
    EXPECT_EQ(platform.Run(), 7);
    EXPECT_EQ(platform.Clock().NowMs(), 150);
    EXPECT_FALSE(platform.QuitRequested());

    HeadlessPlatform idle;
    // With no timers, Run ends at once with the idle code; with a timer and a run limit, it stops
    // at the limit.
    EXPECT_EQ(idle.Run(), HeadlessPlatform::kIdleExitCode);
    idle.Timers().SetTimer(100, [](int, std::int64_t) {});
    idle.SetRunLimitMs(1000);
    EXPECT_EQ(idle.Run(), HeadlessPlatform::kIdleExitCode);
    EXPECT_EQ(idle.Clock().NowMs(), 1000);
}

TEST(HeadlessLoopTest, AdvanceStopsWhereQuitWasCalled)
{
    HeadlessPlatform platform;
    platform.Timers().SetTimer(40, [&](int, std::int64_t) { platform.Quit(0); });
    // AdvanceMs answers false and stops the clock at the quit, at 40 rather than 100.
    EXPECT_FALSE(platform.AdvanceMs(100));
    EXPECT_EQ(platform.Clock().NowMs(), 40);
    EXPECT_EQ(platform.QuitCode(), 0);
}

TEST(VirtualClockTest, StartsAtNoonAndCarriesIntoTheNextDay)
{
    HeadlessPlatform platform;
    const LocalDateTime start = GetClock().LocalTime();
    EXPECT_EQ(start.hour, 12);
    EXPECT_EQ(start.minute, 0);
    EXPECT_EQ(start.second, 0);
    // From noon, 12 hours, 61 seconds and 999 ms reach 00:01:01.999 the next day.
    platform.Clock().Advance((12 * 3600 + 61) * 1000 + 999);
    const LocalDateTime later = GetClock().LocalTime();
    EXPECT_EQ(later.day, start.day + 1);
    EXPECT_EQ(later.hour, 0);
    EXPECT_EQ(later.minute, 1);
    EXPECT_EQ(later.second, 1);
}

}  // namespace
}  // namespace platform
