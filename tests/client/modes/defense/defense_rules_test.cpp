/*
 * Checks the pure rules of the defense mode, which DefenseModeUi offers as static functions and
 * which need no window or server: a floor's waves, power and multiplier, the time until the
 * tickets come back, and the texts of both kinds of clock.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "base/date_time.h"
#include "client/modes/defense/defense_mode_ui.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

TEST(DefenseRules, FloorsHaveTheirWavesPowerAndDifficulty) {
    struct Case {
        int32_t floor;
        int32_t waves;
        int32_t power;
        float multiplier;
    };
    // Each floor adds 25 power and 0.08 to the multiplier, so floor 10 has 250 and 1 + 9 * 0.08 =
    // 1.72. Floor 17 gives 0 waves, meaning no last one. Floor 0 counts as floor 1, while 40 takes
    // the power and multiplier of 17 but 10 waves.
    for (const Case& each :
         {Case{1, 5, 25, 1.0f}, Case{10, 5, 250, 1.72f}, Case{11, 10, 275, 1.8f}, Case{16, 10, 400, 2.2f},
          Case{17, 0, 425, 2.28f}, Case{0, 5, 25, 1.0f}, Case{40, 10, 425, 2.28f}}) {
        SCOPED_TRACE(each.floor);
        EXPECT_EQ(DefenseModeUi::GetWavesForFloor(each.floor), each.waves);
        EXPECT_EQ(DefenseModeUi::GetRecommendedPowerForFloor(each.floor), each.power);
        EXPECT_NEAR(DefenseModeUi::GetDifficultyMultiplier(each.floor), each.multiplier, 1e-5);
    }
}

TEST(DefenseRules, TicketsComeBackAtMidnightOfUtcPlusThree) {
    struct Case {
        DateTime utc;
        std::string shown;
    };
    // 20:59:59 UTC is 23:59:59 at UTC+3, and 21:00 UTC is its midnight.
    for (const Case& each : {Case{DateTime::FromDate(2027, 1, 1, 20, 59, 59), "00:00:01"},
                             Case{DateTime::FromDate(2027, 1, 1, 21, 0, 0), "24:00:00"},
                             Case{DateTime::FromDate(2027, 1, 1, 0, 0, 0), "21:00:00"},
                             Case{DateTime::FromDate(2027, 1, 1, 12, 34, 56), "08:25:04"}}) {
        SCOPED_TRACE(each.shown);
        const TimeSpan left = DefenseModeUi::TimeUntilTicketsResetAt(each.utc);
        // At midnight itself a whole day is left, not zero, so the span lies above 0 and up to 24
        // hours.
        EXPECT_GT(left, TimeSpan::zero());
        EXPECT_LE(left, TimeSpan(24h));
        EXPECT_EQ(DefenseModeUi::FormatSpan(left), each.shown);
    }
}

TEST(DefenseRules, ClocksShowMinutesAndSeconds) {
    EXPECT_EQ(DefenseModeUi::FormatClock(0), "00:00");
    EXPECT_EQ(DefenseModeUi::FormatClock(20), "00:20");
    EXPECT_EQ(DefenseModeUi::FormatClock(125), "02:05");
}

}  // namespace
}  // namespace cinder
