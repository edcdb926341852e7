// The random source: numbers of 24 bits below 1, the same run on the same
// clock, re-seeding that mixes instead of starting over, the scripted source,
// and the clock's milliseconds the seed is made of.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "platform/time/ClockRandom.h"
#include "platform/time/RealClock.h"
#include "platform/time/ScriptedRandom.h"
#include "platform/headless/VirtualClock.h"

namespace {

using platform::ClockRandom;
using platform::LocalDateTime;
using platform::VirtualClock;

// Collects count successive Next() results in order, so two vectors compare equal only when the
// runs match draw for draw.
std::vector<float> Draw(platform::Random& random, int count)
{
    std::vector<float> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back(random.Next());
    return numbers;
}

TEST(ClockRandom, NumbersLieBelowOneAndAreMadeOf24Bits)
{
    VirtualClock clock;
    ClockRandom random(clock);
    float lowest = 1, highest = 0;
    for (float r : Draw(random, 10000)) {
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        // A number made of 24 bits is a whole multiple of 1/16777216 (2 to the 24th), so scaling
        // it back must leave no fraction; 0.5, for example, scales to exactly 8388608.
        const float scaled = r * 16777216.0f;
        ASSERT_EQ(scaled, std::floor(scaled)) << r;
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    // Across 10000 draws, extremes this close to 0 and 1 show that the whole range below 1 is
    // reached.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

TEST(ClockRandom, TheSameClockGivesTheSameRunAndAnotherTimeAnother)
{
    VirtualClock clock;
    ClockRandom first(clock);
    ClockRandom second(clock);
    EXPECT_EQ(Draw(first, 20), Draw(second, 20));

    // A clock at another moment gives a different seed, and so a run that differs from the first.
    VirtualClock later(LocalDateTime{2004, 6, 1, 12, 0, 0, 1});
    ClockRandom third(later);
    ClockRandom fourth(clock);
    EXPECT_NE(Draw(third, 20), Draw(fourth, 20));
}

TEST(ClockRandom, ReseedingInOneMillisecondStillGivesNewNumbers)
{
    VirtualClock clock;
    ClockRandom random(clock);
    std::set<float> firsts;
    for (int i = 0; i < 30; ++i) {
        // Every reseed here reads the same clock millisecond, yet all 30 first numbers must
        // differ: reseeding mixes the clock into the current state instead of starting over.
        random.ReseedFromClock();
        firsts.insert(random.Next());
    }
    EXPECT_EQ(firsts.size(), 30u);

    // Two generators with different pasts, re-seeded at the same moment,
    // stay apart.
    ClockRandom fresh(clock);
    ClockRandom used(clock);
    // One draw is enough to give this generator a past that differs from fresh's.
    Draw(used, 1);
    fresh.ReseedFromClock();
    used.ReseedFromClock();
    EXPECT_NE(Draw(fresh, 5), Draw(used, 5));
}

TEST(ScriptedRandom, GivesItsListInOrderAgainAndAgainWhateverTheReseeding)
{
    platform::ScriptedRandom scripted({0.5f, 0.25f, 0.0f});
    EXPECT_EQ(scripted.Next(), 0.5f);
    scripted.ReseedFromClock();
    // Reseeding neither restarts nor skips the list: it goes on at 0.25 and wraps back to the
    // start after 0.0.
    EXPECT_EQ(Draw(scripted, 4), (std::vector<float>{0.25f, 0.0f, 0.5f, 0.25f}));
    // An empty list answers 0.
    EXPECT_EQ(platform::ScriptedRandom({}).Next(), 0.0f);
}

TEST(Clocks, TheTimeOfDayHasMilliseconds)
{
    VirtualClock clock(LocalDateTime{2004, 12, 31, 23, 59, 59, 500});
    // 23:59:59.500 plus 1234 ms is 00:00:00.734, which carries through the day, the month and the
    // year.
    clock.Advance(1234);
    const LocalDateTime time = clock.LocalTime();
    EXPECT_EQ(time.year, 2005);
    EXPECT_EQ(time.day, 1);
    EXPECT_EQ(time.hour, 0);
    EXPECT_EQ(time.second, 0);
    EXPECT_EQ(time.millisecond, 734);

    // The real clock's milliseconds must also lie in 0 to 999.
    const LocalDateTime now = platform::RealClock().LocalTime();
    EXPECT_GE(now.millisecond, 0);
    EXPECT_LT(now.millisecond, 1000);
}

}  // namespace
