/*
 * Checks that a simulated clock keeps elapsed time apart from the date, and that pending work
 * lasts as long as a copy of its token.
 */
#include "base/clock.h"

#include <gtest/gtest.h>

#include "base/date_time.h"

namespace cinder {
namespace {

TEST(SimulatedClock, SettingTheDateLeavesElapsedTimeAlone) {
    SimulatedClock clock;
    clock.Advance(90s);
    clock.SetUtcNow(std::chrono::sys_days(2030y / 1 / 1));
    clock.Advance(0.25s);
    EXPECT_EQ(clock.Elapsed(), 90.25s);
    EXPECT_EQ(clock.UtcNow(), DateTime::FromDate(2030, 1, 1) + 250ms);
}

TEST(PendingWork, CountsUntilTheLastCopyOfATokenIsGone) {
    PendingWork::Token survivor;
    PendingWork work;
    auto token = work.Begin();
    auto copy = token;
    token.reset();
    EXPECT_FALSE(work.IsIdle());
    copy.reset();
    EXPECT_TRUE(work.IsIdle());
    // `work` is declared after `survivor` and so destroyed before it: this token outlives its
    // counter.
    survivor = work.Begin();
}

}  // namespace
}  // namespace cinder
